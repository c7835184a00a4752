#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The track fixtures live beside the tests in the source tree.
inline std::filesystem::path TrackFixturePath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "tracks" /
           name;
}

inline std::string ReadTrackFixture(const std::string& name) {
    std::ifstream in(TrackFixturePath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ReadForecastFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" /
                         "forecast" / name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
