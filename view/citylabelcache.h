#pragma once

#include "model/citytable.h"

#include <cstddef>
#include <string>
#include <vector>

// Each city line's fields and the label it is shown with ("O name" with the
// marker), parsed again only when the line has changed: the grid draws every
// city at every paint.
class CCityLabelCache {
public:
    struct Entry {
        std::string line;
        CityFields fields;
        std::string label;
    };
    // The entry of the city at this index of the table, for its line as it is now.
    const Entry& Parsed(std::size_t index, const std::string& line);

private:
    std::vector<Entry> m_entries;
};
