#pragma once

// The string table. LoadResString returns an empty string for an id that has
// no string.
const char* LoadResString(unsigned id);
