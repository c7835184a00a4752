#pragma once

// Knots to whole miles per hour (rounded); a missing wind (negative) is 0.
int KnotsToMph(int knots);
