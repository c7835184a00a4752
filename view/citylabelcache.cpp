#include "view/citylabelcache.h"

#include "view/cappedformat.h"

const CCityLabelCache::Entry& CCityLabelCache::Parsed(std::size_t index, const std::string& line) {
    if (index >= m_entries.size())
        m_entries.resize(index + 1);
    Entry& city = m_entries[index];
    if (city.line != line || city.label.empty()) {
        city.line = line;
        city.fields = ParseCityLine(line);
        city.label = city.fields.marker == 1 ? FormatCapped("O %s", city.fields.name.c_str())
                                             : city.fields.name;
    }
    return city;
}
