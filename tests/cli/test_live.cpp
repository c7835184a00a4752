#include "tests/cli/runtool.h"
#include "tests/net/nhcserver.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// galeplot-tool live against the loopback server, with a cache of its own.
class LiveTest : public ToolFolderTest {
protected:
    virtual const char* Fixture() const = 0;
    void SetUp() override {
        ToolFolderTest::SetUp();
        m_server = std::make_unique<NhcTestServer>(Fixture());
        ASSERT_TRUE(m_server->Ready()) << "the test server did not start";
        setenv("XDG_CACHE_HOME", Path("cache").c_str(), 1);
        setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
        unsetenv("GALEPLOT_NHC_URL");
        unsetenv("CURL_CA_BUNDLE");
    }
    void TearDown() override {
        m_server.reset();
        ToolFolderTest::TearDown();
    }
    ToolRun Live(std::vector<std::string> args, const char* command = "live") const {
        args.insert(args.begin(), command);
        args.insert(args.end(), {"--source", m_server->Trusted(), "--ca-file", m_server->CaFile()});
        return RunTool(args, m_dir.string());
    }
    fs::path Cached(const std::string& name) const { return m_dir / "cache/galeplot/nhc" / name; }
    // Makes the cached copy of name as old as hours, so that it is asked about again.
    void Age(const std::string& name, int hours) const {
        const long long then = std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count() -
                               hours * 3600LL;
        std::ofstream(Cached(name + ".meta"))
            << "fetched " << then << "\nchecked " << then << "\netag \nlast-modified \n";
    }

    std::unique_ptr<NhcTestServer> m_server;
};

class LiveList : public LiveTest {
    const char* Fixture() const override { return "sample"; }
};

class LiveStorm : public LiveTest {
    const char* Fixture() const override { return "ian"; }
};

TEST_F(LiveList, ListsNhcsActiveStorms) {
    const ToolRun run = Live({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "ID        NAME        CLASS   WIND PRESSURE  POSITION"));
    EXPECT_TRUE(Has(run.out, "AL082023  Franklin    TS     45 kt  1002 mb  14.5N 70.2W   "
                             "335 deg 5 kt    006  2023-08-22 03:00 UTC\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "EP092023  Hilary      PTC    25 kt  1005 mb  44.6N 115.5W"));
    EXPECT_EQ(run.err, "");
}

TEST_F(LiveList, JsonHasEveryStorm) {
    const ToolRun run = Live({"--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    ASSERT_EQ(json["activeStorms"].size(), 4u);
    const auto& gert = json["activeStorms"][0];
    EXPECT_EQ(gert["id"], "AL062023");
    EXPECT_EQ(gert["windKt"], 25);
    EXPECT_EQ(gert["pressureMb"], 1008);
    EXPECT_DOUBLE_EQ(gert["longitudeEast"].get<double>(), -58.4);
    EXPECT_EQ(gert["advisory"], "011");
    EXPECT_EQ(gert["lastUpdate"], "2023-08-22T03:00:00.000Z");
}

TEST_F(LiveList, OffSeasonTheEmptyListSaysSo) {
    std::ofstream(m_server->Root() / "CurrentStorms.json") << "{\"activeStorms\": []}\n";
    const ToolRun run = Live({});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "No active storms: NHC is advising on none now.\n");
}

// Within the minute the cache answers; with the network gone, the copy
// answers and says how old it is; --offline never goes out.
TEST_F(LiveList, TheCacheAnswersAndSaysSo) {
    const ToolRun first = Live({});
    ASSERT_EQ(first.status, 0) << first.err;
    const ToolRun again = Live({});
    EXPECT_EQ(again.out, first.out);
    EXPECT_TRUE(again.err.starts_with("from the cache: CurrentStorms.json of ")) << again.err;
    EXPECT_TRUE(Has(again.err, " s old\n")) << again.err;

    Age("CurrentStorms.json", 3);
    m_server->Stop();
    const ToolRun offline = Live({});
    EXPECT_EQ(offline.status, 0) << offline.err;
    EXPECT_EQ(offline.out, first.out);
    EXPECT_TRUE(Has(offline.err, "cannot reach the server")) << offline.err;
    EXPECT_TRUE(Has(offline.err, "\noffline: CurrentStorms.json of 20")) << offline.err;
    EXPECT_TRUE(Has(offline.err, " UTC, 3 h old\n")) << offline.err;

    const ToolRun told = Live({"--offline"});
    EXPECT_EQ(told.out, first.out);
    EXPECT_TRUE(told.err.starts_with("offline: CurrentStorms.json of ")) << told.err;
}

TEST_F(LiveList, NothingCachedAndOfflineIsAnError) {
    const ToolRun run = Live({"--offline"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.err, "no copy of CurrentStorms.json in the cache")) << run.err;
}

TEST_F(LiveList, SourcesOtherThanHttpsAreRefused) {
    const ToolRun run = RunTool({"live", "--source", "ftp://127.0.0.1/"}, m_dir.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Has(run.err, "is not an https:// (or http://) address")) << run.err;
    // The system's certificates do not vouch for the test server.
    const ToolRun untrusted = RunTool({"live", "--source", m_server->Trusted()}, m_dir.string());
    EXPECT_EQ(untrusted.status, 1);
    EXPECT_TRUE(Has(untrusted.err, "the server's certificate is not trusted")) << untrusted.err;
}

TEST_F(LiveStorm, PrintsTheBestTrackTheForecastAndItsWarnings) {
    const ToolRun run = Live({"al092022", "--near", "27.6,-81.9"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("AL092022 Ian: best track, 3 fixes\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "\n2022-09-28 06:00  25.2N 83.0W     135   937  HU\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "HURRICANE IAN (AL092022), forecast/advisory 23, issued "
                             "2022-09-28T09:00Z\n"));
    EXPECT_TRUE(Has(run.out, "\nWATCHES AND WARNINGS\nCHANGES IN WATCHES AND WARNINGS"));
    EXPECT_TRUE(Has(run.out, "* CHOKOLOSKEE TO ANCLOTE RIVER...INCLUDING TAMPA BAY\n"));
    EXPECT_TRUE(Has(run.out, "27.6N 81.9W lies in the forecast cone from forecast hour 24 "
                             "(2022-09-29T06:00Z).\n"))
        << run.out;
    // 131 nm north-east of the present centre (34 kt reach 150 there), 58 nm
    // north-east of the 12 h one (50 kt 70, 64 kt 35), 16 nm west of the 24 h one (64 kt 20).
    EXPECT_TRUE(Has(run.out, "Forecast 34 kt winds reach it from forecast hour 0 "
                             "(2022-09-28T09:00Z), 50 kt winds from hour 12 (2022-09-28T18:00Z), "
                             "64 kt winds from hour 24 (2022-09-29T06:00Z).\n"))
        << run.out;
    const ToolRun mph = Live({"AL092022", "--units", "mph"});
    EXPECT_TRUE(Has(mph.out, "\n2022-09-28 06:00  25.2N 83.0W     155   937  HU\n")) << mph.out;
    EXPECT_TRUE(Has(mph.out, ", wind 155 mph, gusts 190 mph\n")) << mph.out;
    const ToolRun far = Live({"AL092022", "--near", "18.0,-66.0"});
    EXPECT_TRUE(Has(far.out, "18.0N 66.0W lies outside the forecast cone.\n"
                             "No forecast 34 kt, 50 kt, 64 kt winds reach it.\n"))
        << far.out;
    const ToolRun json = Live({"AL092022", "--near", "27.6,-81.9", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json near = nlohmann::json::parse(json.out).at("near");
    EXPECT_EQ(near.at("fromHour"), 24);
    EXPECT_EQ(near.at("winds")[1].at("fromHour"), 12);
    EXPECT_EQ(near.at("winds")[2].at("hours"), (std::vector<int>{24}));
}

// exposure --live asks the storm's latest advisory what live --near does.
TEST_F(LiveStorm, ExposureAsksTheLatestAdvisory) {
    const ToolRun run = Live({"--live", "AL092022", "--place", "27.6,-81.9", "--json"}, "exposure");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json forecast =
        nlohmann::json::parse(run.out).at("places").at(0).at("forecasts").at(0);
    EXPECT_EQ(forecast.at("id"), "AL092022");
    EXPECT_EQ(forecast.at("coneFromHour"), 24);
    EXPECT_EQ(forecast.at("winds")[0].at("fromHour"), 0);
    const ToolRun absent = Live({"--live", "AL012022", "--place", "0,0"}, "exposure");
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(Has(absent.err, "AL012022 is not among the storms NHC is advising on now"))
        << absent.err;
}

TEST_F(LiveStorm, WritesTheStormFileAndGeoJson) {
    ToolRun run = Live({"AL092022", "-o", "ian.glw"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "ian.glw: 3 reports of the best track on the window's map"));
    const ToolRun info = RunTool({"info", "ian.glw"}, m_dir.string());
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(Has(info.out, "3")) << info.out;

    run = Live({"AL092022", "-o", "ian.geojson"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(Read("ian.geojson"));
    std::set<std::string> kinds;
    for (const auto& f : json["features"])
        kinds.insert(f["geometry"]["type"].get<std::string>());
    EXPECT_EQ(kinds, (std::set<std::string>{"LineString", "Point", "Polygon"}));
    EXPECT_EQ(json["features"].back()["geometry"]["coordinates"].size(), 3u);
}

struct MissingCase {
    const char* name;
    const char* file;    // of the served folder
    const char* content; // what it becomes; null: removed
    const char* what;    // what is said to be missing
    const char* reason;  // and why
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

const MissingCase kMissing[] = {
    {"bdeck", "atcf/btk/bal092022.dat", nullptr, "the best track (atcf/btk/bal092022.dat)",
     "the server answered 404 Not Found"},
    {"advisory", "text/MIATCMAT4.shtml", nullptr, "the forecast advisory (text/MIATCMAT4.shtml)",
     "the server answered 404 Not Found"},
    {"pageWithoutPre", "text/MIATCMAT4.shtml", "<html><body>Not yet</body></html>\n",
     "the forecast advisory (text/MIATCMAT4.shtml)",
     "the advisory page has no text product in it (no <pre> element)"},
    {"bdeckOfAnotherStorm", "atcf/btk/bal092022.dat",
     "AL, 10, 2023082600,   , BEST,   0, 180N,  862W,  25, 1006, DB,\n",
     "the best track (atcf/btk/bal092022.dat)", "the b-deck holds no track of al092022"},
};

class LiveMissing : public LiveStorm, public ::testing::WithParamInterface<MissingCase> {};

// The storm is listed with what is missing; nothing of the bad file is cached.
TEST_P(LiveMissing, SaysWhatIsMissing) {
    const MissingCase& c = GetParam();
    const fs::path file = m_server->Root() / c.file;
    if (c.content == nullptr)
        fs::remove(file);
    else
        std::ofstream(file) << c.content;
    const ToolRun run = Live({"AL092022"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.out, "AL092022  Ian         HU    135 kt   937 mb  25.6N 82.9W"))
        << run.out;
    EXPECT_TRUE(
        run.err.starts_with(std::string("galeplot-tool live: AL092022 Ian: missing ") + c.what))
        << run.err;
    EXPECT_TRUE(Has(run.err, c.reason)) << run.err;
    EXPECT_FALSE(fs::exists(Cached(fs::path(c.file).filename().string())));
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveMissing, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveStorm, AStormNotInTheListIsNamed) {
    // Every command that asks NHC's list says which storms it holds.
    const struct {
        const char* command;
        std::vector<std::string> args;
    } runs[] = {{"live", {"AL012030"}},
                {"plot", {"--live", "AL012030", "-o", "x.png"}},
                {"exposure", {"--live", "AL012030", "--place", "0,0"}}};
    for (const auto& r : runs) {
        const ToolRun run = Live(r.args, r.command);
        EXPECT_EQ(run.status, 1) << r.command;
        EXPECT_TRUE(
            Has(run.err, "AL012030 is not among the storms NHC is advising on now (AL092022)"))
            << r.command << ": " << run.err;
    }
}

TEST_F(LiveStorm, PlotDrawsTheForecastOverTheBestTrack) {
    const ToolRun run = Live({"--live", "AL092022", "-o", "ian.png"}, "plot");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Read("ian.png").starts_with("\x89PNG")) << run.err;
    const ToolRun missing = Live({"--live", "AL012030", "-o", "x.png"}, "plot");
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(fs::exists(Path("x.png")));
}

// update keeps the newest file of each basin the data page names, and the
// archive commands read them when given no FILE.
TEST_F(LiveStorm, UpdateKeepsTheNewestFilesForTheArchiveCommands) {
    const ToolRun run = Live({}, "update");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "/galeplot/hurdat2-atlantic.txt: hurdat2-1851-2022-050423.txt, 3 "
                             "storms, 1933-2022\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "/galeplot/hurdat2-nepac.txt: hurdat2-nepac-1949-2022-050423.txt, 1 "
                             "storm, 2022-2022\n"));
    const ToolRun list = RunTool({"list"}, m_dir.string());
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(Has(list.out, "AL092022  IAN ")) << list.out;
    EXPECT_TRUE(Has(list.out, "EP142022  MADELINE ")) << list.out;
    EXPECT_TRUE(
        Has(list.err, "galeplot-tool list: reading " + Path("data") +
                          "/galeplot/hurdat2-atlantic.txt (kept by 'galeplot-tool update')"))
        << list.err;
    const ToolRun season = RunTool({"season", "2022"}, m_dir.string());
    EXPECT_EQ(season.status, 0) << season.err;
    EXPECT_TRUE(Has(season.out, "AL092022       IAN ")) << season.out;
    EXPECT_FALSE(Has(season.out, "MADELINE"));
    const ToolRun near = RunTool({"near", "21.9,-112.1", "--radius", "50mi"}, m_dir.string());
    EXPECT_TRUE(Has(near.out, "EP142022")) << near.out << near.err;
}

struct UpdateFault {
    const char* name;
    const char* atlantic; // what the served Atlantic file becomes
    const char* message;
};

void PrintTo(const UpdateFault& c, std::ostream* out) {
    *out << c.name;
}

const UpdateFault kUpdateFaults[] = {
    {"olderSeason",
     "AL201933,            UNNAMED,      1,\n"
     "19331101, 0000,  , TS, 14.0N,  73.0W,  40, -999,    0,    0,    0,    0,    0,    0,    0,"
     "    0,    0,    0,    0,    0, -999\n",
     "its newest season, 1933, is older than the one held (2022)"},
    {"notHurdat2", "<html>Service unavailable</html>\n", "hurdat2-1851-2022-050423.txt:1:"},
};

class LiveUpdateFault : public LiveStorm, public ::testing::WithParamInterface<UpdateFault> {};

// A bad file replaces neither held file.
TEST_P(LiveUpdateFault, LeavesTheHeldFilesAsTheyWere) {
    ASSERT_EQ(Live({}, "update").status, 0);
    const std::string atlantic = Read("data/galeplot/hurdat2-atlantic.txt");
    const std::string pacific = Read("data/galeplot/hurdat2-nepac.txt");
    std::ofstream(m_server->Root() / "data/hurdat/hurdat2-1851-2022-050423.txt")
        << GetParam().atlantic;
    for (const char* name :
         {"data.html", "hurdat2-1851-2022-050423.txt", "hurdat2-nepac-1949-2022-050423.txt"})
        Age(name, 1);
    const ToolRun run = Live({}, "update");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.err, GetParam().message)) << run.err;
    EXPECT_EQ(Read("data/galeplot/hurdat2-atlantic.txt"), atlantic);
    EXPECT_EQ(Read("data/galeplot/hurdat2-nepac.txt"), pacific);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveUpdateFault, ::testing::ValuesIn(kUpdateFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
