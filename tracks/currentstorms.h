#pragma once

#include <string>
#include <string_view>
#include <vector>

// NHC's list of the storms it is advising on now (CurrentStorms.json), as far
// as the tool shows it. Numbers the file leaves out or writes as text that
// does not read are -1; texts it leaves out are empty.
struct ActiveStorm {
    std::string id;             // "al092022" as NHC writes it
    std::string binNumber;      // "AT4": the advisory bin
    std::string name;           // "Ian"
    std::string classification; // "HU", "TS", "TD", "PTC", "STS", ...
    int windKnots = -1;         // "intensity"
    int pressureMb = -1;
    std::string latitude;          // "25.6N", as NHC writes it
    std::string longitude;         // "82.9W"
    double latitudeDegrees = 0.0;  // north positive
    double longitudeDegrees = 0.0; // east positive
    bool havePosition = false;
    int movementDegrees = -1; // toward
    int movementKnots = -1;
    std::string lastUpdate;          // ISO 8601 UTC as given
    std::string advisoryNumber;      // of the forecast advisory: "023", "41A"
    std::string forecastAdvisoryUrl; // the page of the latest forecast advisory
};

// Reads CurrentStorms.json. False with a message when the text is not JSON or
// has no "activeStorms" list; an entry that is not an object is skipped.
bool ParseCurrentStorms(std::string_view text, std::vector<ActiveStorm>* storms,
                        std::string* error);

// What NHC's classification letters stand for: "HU" "hurricane", ... The
// letters themselves for one not known.
std::string ClassificationName(const std::string& classification);
