#pragma once

#include "places/gazetteer.h"

#include <string>
#include <string_view>
#include <vector>

// A place asked for by name: "Key West", "Key West, FL", "Key West, Florida",
// "San Juan, PR", "San Juan, Argentina", a name in double quotes when it holds a
// comma ("\"Basford, Stoke-on-Trent\", GB"), or a five-digit US ZIP code. Case and
// accents do not matter. After the last comma, two letters are a US state or
// territory code (AR is Arkansas) and then an ISO country code; a longer text is
// the name of a US state and then of a country.
struct PlaceMatches {
    std::string name;          // the name asked for, as typed (quotes off)
    std::string qualifier;     // what followed the comma, as typed
    std::vector<Place> places; // the preferred first (see below)
    bool zip = false;          // the text was a ZIP code
    bool prefixed = false;     // no place has the name: these have names that begin with it
};

// Every place the text names, the one to take first: a bare name prefers the US
// and its territories (the people who read NHC's data), then the most populous;
// the rest follow in that order. When no place has the very name, the places
// whose names begin with it and a blank or a comma stand for it ("New York" for
// New York City, "Washington, DC" for Washington, D.C.). False with the reason when the text names
// none (the nearest spellings among the names of the gazetteer included).
bool MatchPlaces(const Gazetteer& gazetteer, std::string_view text, PlaceMatches* matches,
                 std::string* error);

// How the tool writes a place: "Key West, FL", "San Juan, PR", "San Juan, Argentina",
// "ZIP 33040".
std::string ShownPlace(const Gazetteer& gazetteer, const Place& place);

// 418140 as "418,140".
std::string GroupedNumber(std::int64_t value);

// What to say when the text named more than one place, empty when it named one:
// "San Juan, PR (pop. 418,140), one of 27 places named San Juan; say 'San Juan,
// Argentina', ... for another".
std::string ChoiceNote(const Gazetteer& gazetteer, const PlaceMatches& matches);
