// The city-file reader on any text. A table that loads is written and loaded
// again to the same lines, count and order.
#include "model/citytable.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ResetCityTable();
    if (ReadCityText(text) != 0)
        return 0;
    if (g_cityCount < 0 || g_cityCount > kCitySlots)
        std::abort();
    for (int i = 0; i < g_cityCount; ++i)
        ParseCityLine(g_cityLines[std::size_t(i)]);

    const std::array<std::string, kCitySlots> lines = g_cityLines;
    const std::int16_t count = g_cityCount;
    const std::string written = CityFileText();
    ResetCityTable();
    if (ReadCityText(written) != 0 || g_cityCount != count)
        std::abort();
    for (int i = 0; i < count; ++i)
        if (g_cityLines[std::size_t(i)] != lines[std::size_t(i)])
            std::abort();
    if (CityFileText() != written)
        std::abort();
    return 0;
}
