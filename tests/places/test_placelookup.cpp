#include "places/placelookup.h"

#include <gtest/gtest.h>

namespace {

const Gazetteer& Places() {
    return Gazetteer::BuiltIn();
}

struct NameCase {
    const char* text;
    const char* shown; // the place taken
    const char* country;
    double latitude;
    double longitude;
};

TEST(PlaceLookup, NamesInEveryFormFindTheirPlace) {
    const NameCase cases[] = {
        {"Key West", "Key West, FL", "US", 24.5552, -81.7816},
        {"key west", "Key West, FL", "US", 24.5552, -81.7816},
        {"  KEY   WEST ", "Key West, FL", "US", 24.5552, -81.7816},
        {"Key West, FL", "Key West, FL", "US", 24.5552, -81.7816},
        {"Key West, fl", "Key West, FL", "US", 24.5552, -81.7816},
        {"Key West, Florida", "Key West, FL", "US", 24.5552, -81.7816},
        {"SAN JUAN", "San Juan, PR", "PR", 18.4663, -66.1057},
        {"San Juan, PR", "San Juan, PR", "PR", 18.4663, -66.1057},
        {"San Juan, Puerto Rico", "San Juan, PR", "PR", 18.4663, -66.1057},
        {"San Juan, TX", "San Juan, TX", "US", 26.1892, -98.1553},
        {"San Juan, Argentina", "San Juan, Argentina", "AR", -31.5375, -68.5364},
        {"Paris, TX", "Paris, TX", "US", 33.6609, -95.5555},
        {"Paris, France", "Paris, France", "FR", 48.8534, 2.3488},
        {"Paris, FR", "Paris, France", "FR", 48.8534, 2.3488},
        {"Mayagüez", "Mayagüez, PR", "PR", 18.2011, -67.1396},
        {"Mayaguez", "Mayagüez, PR", "PR", 18.2011, -67.1396},
        {"MAYAGÜEZ", "Mayagüez, PR", "PR", 18.2011, -67.1396},
        {"Mayagu\xcc\x88"
         "ez",
         "Mayagüez, PR", "PR", 18.2011, -67.1396},         // decomposed accent
        {"Bogota", "Bogota, NJ", "US", 40.8762, -74.0299}, // the US first
        {"Bogota, Colombia", "Bogotá, Colombia", "CO", 4.6097, -74.0818},
        {"\"Basford, Stoke-on-Trent\"", "Basford, Stoke-on-Trent, United Kingdom", "GB", 53.0206,
         -2.2085},
        {"\"Basford, Stoke-on-Trent\", GB", "Basford, Stoke-on-Trent, United Kingdom", "GB",
         53.0206, -2.2085},
        {"Basford, Stoke-on-Trent", "Basford, Stoke-on-Trent, United Kingdom", "GB", 53.0206,
         -2.2085},
        {"33040", "ZIP 33040", "US", 24.5446, -81.9217},
        // Abbreviations and hyphens.
        {"St Augustine", "Saint Augustine, FL", "US", 29.8947, -81.3145},
        {"Ft. Lauderdale", "Fort Lauderdale, FL", "US", 26.1223, -80.1434},
        {"Saint Petersburg, FL", "St. Petersburg, FL", "US", 27.7709, -82.6793},
        {"Port au Prince", "Port-au-Prince, Haiti", "HT", 18.5435, -72.3388},
        // No place has the very name: the one whose name begins with it.
        {"New York", "New York City, NY", "US", 40.7143, -74.006},
        {"Washington, DC", "Washington, D.C., DC", "US", 38.8951, -77.0364},
    };
    for (const NameCase& c : cases) {
        PlaceMatches matches;
        std::string error;
        ASSERT_TRUE(MatchPlaces(Places(), c.text, &matches, &error)) << c.text << ": " << error;
        ASSERT_FALSE(matches.places.empty()) << c.text;
        const Place& place = matches.places.front();
        EXPECT_EQ(ShownPlace(Places(), place), c.shown) << c.text;
        EXPECT_EQ(place.country, c.country) << c.text;
        EXPECT_NEAR(place.latitude, c.latitude, 0.01) << c.text;
        EXPECT_NEAR(place.longitude, c.longitude, 0.01) << c.text;
    }
}

TEST(PlaceLookup, AnAmbiguousNameTakesTheUsFirstAndSaysWhichItTook) {
    PlaceMatches matches;
    std::string error;
    ASSERT_TRUE(MatchPlaces(Places(), "San Juan", &matches, &error)) << error;
    EXPECT_GT(matches.places.size(), 20u);
    EXPECT_EQ(matches.places[0].country, "PR");
    EXPECT_EQ(matches.places[1].country, "US"); // San Juan, TX: the US before the larger ones
    EXPECT_EQ(ChoiceNote(Places(), matches),
              "San Juan, PR (pop. 418,140), one of " + std::to_string(matches.places.size()) +
                  " places named San Juan; say 'San Juan, TX', 'San Juan, Argentina' or 'San "
                  "Juan, Philippines' for another");

    // Outside the US the most populous is taken.
    ASSERT_TRUE(MatchPlaces(Places(), "San Juan, Philippines", &matches, &error)) << error;
    EXPECT_EQ(ChoiceNote(Places(), matches),
              "San Juan, Philippines (pop. 121,430), the most populous of " +
                  std::to_string(matches.places.size()) + " places named San Juan in Philippines");
    // A name found at the start of others says which it took.
    ASSERT_TRUE(MatchPlaces(Places(), "new york", &matches, &error)) << error;
    EXPECT_EQ(ChoiceNote(Places(), matches),
              "New York City, NY (pop. 8,175,133) for 'new york': no place has that very name; "
              "the first of " +
                  std::to_string(matches.places.size()) + " places whose names begin so");
    ASSERT_TRUE(MatchPlaces(Places(), "Washington, DC", &matches, &error)) << error;
    EXPECT_EQ(ChoiceNote(Places(), matches),
              "Washington, D.C., DC (pop. 601,723) for 'Washington, DC': no place has that very "
              "name");
    // A single match says nothing.
    ASSERT_TRUE(MatchPlaces(Places(), "Key West", &matches, &error)) << error;
    EXPECT_EQ(ChoiceNote(Places(), matches), "");
}

TEST(PlaceLookup, TwoLettersAreAStateBeforeACountry) {
    PlaceMatches matches;
    std::string error;
    // AR is Arkansas; a place of Argentina when Arkansas has no place of that name.
    ASSERT_TRUE(MatchPlaces(Places(), "Little Rock, AR", &matches, &error)) << error;
    EXPECT_EQ(ShownPlace(Places(), matches.places.front()), "Little Rock, AR");
    ASSERT_TRUE(MatchPlaces(Places(), "Mendoza, AR", &matches, &error)) << error;
    EXPECT_EQ(ShownPlace(Places(), matches.places.front()), "Mendoza, Argentina");
}

struct RefusedCase {
    const char* text;
    const char* error; // the start of the message
};

TEST(PlaceLookup, UnknownNamesAreRefusedWithTheNearestSpellings) {
    const RefusedCase cases[] = {
        {"Kee West", "no place is named 'Kee West'; the nearest spellings: 'Key West, FL'"},
        {"Mayaguex", "no place is named 'Mayaguex'; the nearest spellings: 'Mayagüez, PR'"},
        {"Key West, TX", "no place named 'Key West' is in Texas; there is 'Key West, FL'"},
        {"Key West, Atlantis", "'Atlantis' is neither a US state or territory nor a country"},
        {"Key West, QQ", "'QQ' is neither a US state or territory nor a country"},
        {"\"Key West", "the quote before 'Key West' is not closed"},
        {"\"Key West\" FL", "after the quoted name \"Key West\" comes a comma"},
        {", FL", "', FL' has no name before the comma"},
        {"00000", "'00000' is not a US ZIP code the tool knows"},
        {"   ", "the place is empty"},
    };
    for (const RefusedCase& c : cases) {
        PlaceMatches matches;
        std::string error;
        EXPECT_FALSE(MatchPlaces(Places(), c.text, &matches, &error)) << c.text;
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text << ": " << error;
    }
}

TEST(PlaceLookup, GroupedNumbers) {
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(418140), "418,140");
    EXPECT_EQ(GroupedNumber(22315474), "22,315,474");
}

} // namespace
