#include "view/citylabelcache.h"

const CCityLabelCache::Entry& CCityLabelCache::Parsed(std::size_t index, const std::string& line) {
    if (index >= m_entries.size())
        m_entries.resize(index + 1);
    Entry& city = m_entries[index];
    if (city.line != line || city.label.empty()) {
        city.line = line;
        city.fields = ParseCityLine(line);
        // Labels are drawn from UTF-8, whatever the city file's own encoding.
        const std::string name = CityNameFromTable(city.fields.name);
        city.label = city.fields.marker == 1 ? "O " + name : name;
    }
    return city;
}
