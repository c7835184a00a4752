#include "tracks/advisorypage.h"
#include "tracks/currentstorms.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    const char* name;
    const char* page;
    bool found;
    const char* text;
};

const PageCase kPages[] = {
    {"plain", "<html><pre>\nA\nB\n</pre></html>", true, "\nA\nB\n"},
    {"attributes and case", "<PRE class=\"x\">TEXT</PRE>", true, "TEXT"},
    {"references", "<pre>A &amp; B &lt;C&gt; &#39;D&#39; &amp;amp;</pre>", true,
     "A & B <C> 'D' &amp;"},
    {"carriage returns", "<pre>A\r\nB\r\n</pre>", true, "A\nB\n"},
    {"first of two", "<pre>one</pre><pre>two</pre>", true, "one"},
    {"no pre", "<html><body>Not yet</body></html>", false, ""},
    {"unclosed", "<pre>cut short", false, ""},
};

TEST(AdvisoryPage, TheTextOfTheFirstPre) {
    for (const PageCase& c : kPages) {
        std::string text;
        EXPECT_EQ(AdvisoryPageText(c.page, &text), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(text, c.text) << c.name;
        }
    }
}

TEST(AdvisoryPage, WatchesAndWarningsUpToThePresentPosition) {
    const char* product = "HURRICANE IAN FORECAST/ADVISORY NUMBER  23\n\n"
                          "CHANGES IN WATCHES AND WARNINGS WITH THIS ADVISORY...\n\nNONE.\n\n"
                          "A HURRICANE WARNING IS IN EFFECT FOR...\n* DRY TORTUGAS\n\n"
                          "HURRICANE CENTER LOCATED NEAR 25.6N  82.9W AT 28/0900Z\n"
                          "REPEAT...CENTER LOCATED NEAR 25.6N  82.9W AT 28/0900Z\n";
    EXPECT_EQ(WatchesAndWarnings(product),
              "CHANGES IN WATCHES AND WARNINGS WITH THIS ADVISORY...\n\nNONE.\n\n"
              "A HURRICANE WARNING IS IN EFFECT FOR...\n* DRY TORTUGAS\n");
    EXPECT_EQ(WatchesAndWarnings("REMNANTS OF CENTER LOCATED NEAR 13.6N  84.8W\n"), "");
}

TEST(CurrentStorms, ReadsNumbersWrittenEitherWay) {
    std::vector<ActiveStorm> storms;
    std::string error;
    ASSERT_TRUE(ParseCurrentStorms(
        R"({"activeStorms": [{"id": "al092022", "name": "Ian", "intensity": "135",
            "pressure": 937, "latitudeNumeric": 25.6, "longitudeNumeric": -82.9,
            "movementDir": 15, "movementSpeed": "9x",
            "forecastAdvisory": {"advNum": "023", "url": "https://www.nhc.noaa.gov/text/MIATCMAT4.shtml"}},
            "not a storm", {"id": "ep142022", "latitudeNumeric": 95.0, "longitudeNumeric": 0}]})",
        &storms, &error))
        << error;
    ASSERT_EQ(storms.size(), 2u);
    EXPECT_EQ(storms[0].windKnots, 135);
    EXPECT_EQ(storms[0].pressureMb, 937);
    EXPECT_EQ(storms[0].movementKnots, -1);
    EXPECT_TRUE(storms[0].havePosition);
    EXPECT_EQ(storms[0].advisoryNumber, "023");
    EXPECT_FALSE(storms[1].havePosition); // 95 N is no latitude
    EXPECT_EQ(storms[1].windKnots, -1);
}

TEST(CurrentStorms, RefusesWhatIsNotTheList) {
    for (const char* text : {"", "{\"activeStorms\": [", "[]", "{\"activeStorms\": {}}", "{}"}) {
        std::vector<ActiveStorm> storms;
        std::string error;
        EXPECT_FALSE(ParseCurrentStorms(text, &storms, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
