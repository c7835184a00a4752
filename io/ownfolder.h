#pragma once

#include <string>

// The folder of the running program's own file, found through the kernel, so
// that the build tree and any installed prefix work alike; empty when the
// kernel does not tell.
std::string OwnFolder();
