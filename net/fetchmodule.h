#pragma once

#include "net/httpfetch.h"

// The transfers are made by libcurl in a module of their own, loaded at the
// first fetch: libcurl and the thirty libraries it needs took every start of
// the tool about eight milliseconds, and most commands fetch nothing. The
// module lies beside the program, or in the folder of the drawing program.
inline constexpr const char* kFetchModuleFile = "galeplot-fetch.so";
inline constexpr const char* kFetchModuleEntry = "GaleplotFetchByCurl";
using FetchModuleEntry = void (*)(const FetchRequest& request, FetchResponse* response);
