#pragma once

#include "cli/archiveargs.h"
#include "tracks/nearsearch.h"
#include "tracks/units.h"

#include <string>
#include <vector>

// What near prints of the storms that passed a place, nearest first: a table,
// CSV with a header row, or a JSON object. Winds in the unit given, the
// distance in the radius's own unit.

std::string NearTable(const std::vector<NearPass>& passes, const RadiusArg& radius,
                      const std::string& place, WindUnit unit);

std::string NearCsv(const std::vector<NearPass>& passes, const RadiusArg& radius, WindUnit unit);

std::string NearJson(const std::vector<NearPass>& passes, const RadiusArg& radius,
                     const NearQuery& query, const std::string& place, WindUnit unit);
