#pragma once

#include <ctime>
#include <functional>

// The local date and time offered for a new record. Tests install a fixed
// clock; an empty one restores the system clock. Returns the old clock.
using LocalClock = std::function<std::tm()>;
std::tm LocalNow();
LocalClock SetLocalClock(LocalClock clock);
