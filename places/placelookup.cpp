#include "places/placelookup.h"

#include <algorithm>

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsZip(std::string_view text) {
    return text.size() == 5 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsTwoLetters(std::string_view text) {
    return text.size() == 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// The part of a shown place after its name: "FL", "PR", "Argentina".
std::string Region(const Gazetteer& gazetteer, const Place& place) {
    if (place.country == "US")
        return place.division.empty() ? std::string("US") : place.division;
    if (gazetteer.InUnitedStates(place.country))
        return place.country;
    return gazetteer.CountryName(place.country);
}

bool InState(const UsState& state, const Place& place) {
    return place.country == state.country &&
           (state.country != "US" || place.division == state.code);
}

// The preferred place first: the US and its territories, then the most populous.
void Order(const Gazetteer& gazetteer, std::vector<Place>* places) {
    std::stable_sort(places->begin(), places->end(), [&](const Place& a, const Place& b) {
        const bool usA = gazetteer.InUnitedStates(a.country);
        const bool usB = gazetteer.InUnitedStates(b.country);
        return usA != usB ? usA : a.population > b.population;
    });
}

std::string QuotedList(const Gazetteer& gazetteer, const std::vector<Place>& places,
                       std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < places.size() && i < count; ++i)
        out += (i == 0 ? "'" : ", '") + ShownPlace(gazetteer, places[i]) + "'";
    return out;
}

// The places of the region the qualifier names; false when it names none.
bool FilterByRegion(const Gazetteer& gazetteer, std::string_view qualifier,
                    std::vector<Place>* places, std::string* regionName, std::string* error) {
    const UsState* state = nullptr;
    const Country* country = nullptr;
    if (IsTwoLetters(qualifier)) {
        state = gazetteer.StateByCode(qualifier);
        country = gazetteer.CountryByCode(qualifier);
    } else {
        state = gazetteer.StateByName(qualifier);
        if (state == nullptr)
            country = gazetteer.CountryByName(qualifier);
    }
    if (state == nullptr && country == nullptr) {
        *error =
            "'" + std::string(qualifier) + "' is neither a US state or territory nor a country";
        return false;
    }
    std::vector<Place> kept;
    if (state != nullptr) {
        std::copy_if(places->begin(), places->end(), std::back_inserter(kept),
                     [&](const Place& place) { return InState(*state, place); });
        *regionName = state->name;
    }
    // Two letters are a state first; a country of the same code ("AR") when the state has no such
    // place.
    if (kept.empty() && country != nullptr) {
        std::copy_if(places->begin(), places->end(), std::back_inserter(kept),
                     [&](const Place& place) { return place.country == country->code; });
        *regionName = country->names.empty() ? country->code : country->names.front();
    }
    *places = std::move(kept);
    return true;
}

} // namespace

bool MatchPlaces(const Gazetteer& gazetteer, std::string_view text, PlaceMatches* matches,
                 std::string* error) {
    *matches = {};
    const std::string_view whole = Trimmed(text);
    if (whole.empty()) {
        *error = "the place is empty";
        return false;
    }
    if (IsZip(whole)) {
        const std::optional<Place> zip = gazetteer.FindZip(whole);
        if (!zip) {
            *error = "'" + std::string(whole) + "' is not a US ZIP code the tool knows";
            return false;
        }
        matches->name = std::string(whole);
        matches->places = {*zip};
        matches->zip = true;
        return true;
    }
    bool quoted = false;
    std::string_view name = whole;
    std::string_view qualifier;
    if (whole.front() == '"') {
        const std::size_t close = whole.find('"', 1);
        if (close == std::string_view::npos) {
            *error = "the quote before '" + std::string(whole.substr(1)) + "' is not closed";
            return false;
        }
        quoted = true;
        name = Trimmed(whole.substr(1, close - 1));
        const std::string_view rest = Trimmed(whole.substr(close + 1));
        if (!rest.empty() && rest.front() != ',') {
            *error = "after the quoted name \"" + std::string(name) +
                     "\" comes a comma and a state or country, not '" + std::string(rest) + "'";
            return false;
        }
        if (!rest.empty())
            qualifier = Trimmed(rest.substr(1));
    } else if (const std::size_t comma = whole.rfind(','); comma != std::string_view::npos) {
        name = Trimmed(whole.substr(0, comma));
        qualifier = Trimmed(whole.substr(comma + 1));
    }
    if (name.empty()) {
        *error = "'" + std::string(whole) + "' has no name before the comma";
        return false;
    }
    const std::string folded = gazetteer.Fold(name);
    std::vector<Place> places = gazetteer.FindFolded(folded);
    bool prefixed = false;
    if (!qualifier.empty()) {
        const std::vector<Place> named = places;
        std::string regionName;
        std::string regionError;
        if (!FilterByRegion(gazetteer, qualifier, &places, &regionName, &regionError)) {
            // A name that holds a comma itself, given without quotes.
            std::vector<Place> wholeName =
                quoted ? std::vector<Place>{} : gazetteer.FindFolded(gazetteer.Fold(whole));
            if (wholeName.empty()) {
                *error = regionError;
                return false;
            }
            places = std::move(wholeName);
            name = whole;
            qualifier = {};
        } else if (places.empty()) {
            // "Washington, DC" is GeoNames' "Washington, D.C.".
            places = gazetteer.FindFoldedPrefix(folded);
            FilterByRegion(gazetteer, qualifier, &places, &regionName, &regionError);
            prefixed = !places.empty();
            if (places.empty() && !named.empty()) {
                std::vector<Place> elsewhere = named;
                Order(gazetteer, &elsewhere);
                *error =
                    "no place named '" + std::string(name) + "' is in " + regionName +
                    "; there is " + QuotedList(gazetteer, elsewhere, 3) +
                    (elsewhere.size() > 3 ? " and " + std::to_string(elsewhere.size() - 3) + " more"
                                          : "");
                return false;
            }
        }
    } else if (places.empty()) {
        // "New York" is GeoNames' "New York City".
        places = gazetteer.FindFoldedPrefix(folded);
        prefixed = !places.empty();
    }
    if (places.empty()) {
        const std::vector<Place> nearest = gazetteer.NearestSpellings(gazetteer.Fold(name), 5);
        *error =
            "no place is named '" + std::string(name) + "'" +
            (nearest.empty() ? std::string()
                             : "; the nearest spellings: " + QuotedList(gazetteer, nearest, 5));
        return false;
    }
    Order(gazetteer, &places);
    matches->name = std::string(name);
    matches->qualifier = std::string(qualifier);
    matches->places = std::move(places);
    matches->prefixed = prefixed;
    return true;
}

std::string ShownPlace(const Gazetteer& gazetteer, const Place& place) {
    if (place.zip)
        return "ZIP " + place.name;
    return place.name + ", " + Region(gazetteer, place);
}

std::string GroupedNumber(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return value < 0 ? "-" + digits : digits;
}

std::string ChoiceNote(const Gazetteer& gazetteer, const PlaceMatches& matches) {
    if (matches.zip || (matches.places.size() < 2 && !matches.prefixed))
        return {};
    const Place& chosen = matches.places.front();
    std::string note = ShownPlace(gazetteer, chosen);
    if (chosen.population > 0)
        note += " (pop. " + GroupedNumber(chosen.population) + ")";
    if (matches.prefixed) {
        note += " for '" + matches.name +
                (matches.qualifier.empty() ? std::string() : ", " + matches.qualifier) +
                "': no place has that very name";
        return matches.places.size() < 2
                   ? note
                   : note + "; the first of " + std::to_string(matches.places.size()) +
                         " places whose names begin so";
    }
    // Another region for each of the others, as the user would say it.
    const std::string chosenRegion = Region(gazetteer, chosen);
    std::vector<std::string> others;
    for (const Place& place : matches.places) {
        const std::string region = Region(gazetteer, place);
        if (region != chosenRegion &&
            std::find(others.begin(), others.end(), region) == others.end())
            others.push_back(region);
    }
    const std::string count = std::to_string(matches.places.size());
    if (!matches.qualifier.empty() || others.empty())
        return note + ", the most populous of " + count + " places named " + chosen.name +
               (matches.qualifier.empty() ? std::string() : " in " + chosenRegion);
    note += ", one of " + count + " places named " + chosen.name + "; say ";
    const std::size_t shown = std::min<std::size_t>(others.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0)
            note += i + 1 == shown ? " or " : ", ";
        note += "'" + chosen.name + ", " + others[i] + "'";
    }
    return note + " for another";
}
