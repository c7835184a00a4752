#include "tracks/currentstorms.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::string Text(const Json& storm, const char* key) {
    const auto it = storm.find(key);
    return it != storm.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// NHC writes some numbers as numbers and some as text ("intensity": "135").
int WholeNumber(const Json& storm, const char* key) {
    const auto it = storm.find(key);
    if (it == storm.end())
        return -1;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_number())
        return static_cast<int>(it->get<double>());
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (end != text.c_str() && *end == '\0' && value >= 0 && value < 100000)
            return static_cast<int>(value);
    }
    return -1;
}

bool Number(const Json& storm, const char* key, double* value) {
    const auto it = storm.find(key);
    if (it == storm.end() || !it->is_number())
        return false;
    *value = it->get<double>();
    return true;
}

} // namespace

bool ParseCurrentStorms(std::string_view text, std::vector<ActiveStorm>* storms,
                        std::string* error) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *error = "not valid JSON";
        return false;
    }
    const auto list = root.is_object() ? root.find("activeStorms") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        *error = "not NHC's list of active storms: it has no \"activeStorms\" list";
        return false;
    }
    storms->clear();
    for (const Json& entry : *list) {
        if (!entry.is_object())
            continue;
        ActiveStorm s;
        s.id = Text(entry, "id");
        s.binNumber = Text(entry, "binNumber");
        s.name = Text(entry, "name");
        s.classification = Text(entry, "classification");
        s.windKnots = WholeNumber(entry, "intensity");
        s.pressureMb = WholeNumber(entry, "pressure");
        s.latitude = Text(entry, "latitude");
        s.longitude = Text(entry, "longitude");
        s.havePosition = Number(entry, "latitudeNumeric", &s.latitudeDegrees) &&
                         Number(entry, "longitudeNumeric", &s.longitudeDegrees) &&
                         s.latitudeDegrees >= -90 && s.latitudeDegrees <= 90 &&
                         s.longitudeDegrees >= -180 && s.longitudeDegrees <= 180;
        s.movementDegrees = WholeNumber(entry, "movementDir");
        s.movementKnots = WholeNumber(entry, "movementSpeed");
        s.lastUpdate = Text(entry, "lastUpdate");
        const auto advisory = entry.find("forecastAdvisory");
        if (advisory != entry.end() && advisory->is_object()) {
            s.advisoryNumber = Text(*advisory, "advNum");
            s.forecastAdvisoryUrl = Text(*advisory, "url");
        }
        storms->push_back(std::move(s));
    }
    return true;
}

std::string ClassificationName(const std::string& classification) {
    static const struct {
        const char* code;
        const char* name;
    } kNames[] = {
        {"TD", "tropical depression"},
        {"TS", "tropical storm"},
        {"HU", "hurricane"},
        {"STD", "subtropical depression"},
        {"STS", "subtropical storm"},
        {"PTC", "post-tropical cyclone"},
        {"PC", "potential tropical cyclone"},
        {"TY", "typhoon"},
    };
    for (const auto& n : kNames)
        if (classification == n.code)
            return n.name;
    return classification;
}
