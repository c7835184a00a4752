#include "net/fetchcache.h"
#include "net/httpfetch.h"
#include "tests/net/nhcserver.h"
#include "tracks/currentstorms.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kName[] = "CurrentStorms.json";
const char kHeldCopy[] = "{\"activeStorms\": []}";

class NetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new NhcTestServer("sample"); }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_server->Ready()) << "the test server did not start";
        std::string pattern = (fs::temp_directory_path() / "galeplot-cache-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_cache = pattern;
    }
    void TearDown() override { fs::remove_all(m_cache); }

    FetchRequest Request(const std::string& url) const {
        FetchRequest r;
        r.url = url;
        r.maxBytes = 1 << 20;
        r.caFile = s_server->CaFile();
        r.limits.connectSeconds = 2;
        r.limits.transferSeconds = 2; // the stalling server is given up on quickly
        return r;
    }
    static bool IsStormList(std::string_view body, std::string* error) {
        std::vector<ActiveStorm> storms;
        return ParseCurrentStorms(body, &storms, error);
    }
    // Every file of the cache folder and its bytes.
    std::map<std::string, std::string> CacheFiles() const {
        std::map<std::string, std::string> files;
        if (!fs::exists(m_cache))
            return files;
        for (const auto& entry : fs::directory_iterator(m_cache)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().filename().string()] = bytes.str();
        }
        return files;
    }
    // A copy fetched two minutes ago, old enough to be asked about again.
    void HoldCopy() const {
        CachedFile held{kHeldCopy, Clock::now() - std::chrono::minutes(2),
                        Clock::now() - std::chrono::minutes(2), "\"old\"", ""};
        std::string error;
        ASSERT_EQ(StoreCached(m_cache.string(), kName, held, &error), 0) << error;
    }

    static NhcTestServer* s_server;
    fs::path m_cache;
};

NhcTestServer* NetTest::s_server = nullptr;

struct FaultCase {
    const char* name;
    const char* server; // "trusted", "self-signed", "wrong-host", or a plain http:// root
    const char* path;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

const FaultCase kFaults[] = {
    {"not found", "trusted", "/fault/404", "the server answered 404 Not Found"},
    {"server error", "trusted", "/fault/500", "the server answered 500 Internal Server Error"},
    {"304 with nothing cached", "trusted", "/fault/304", "304 Not Modified, but nothing is cached"},
    {"truncated body", "trusted", "/fault/truncated", "the answer was cut short"},
    {"body over its bound", "trusted", "/fault/huge", "over its bound of 1024 KB"},
    {"stalling server", "trusted", "/fault/stall", "no answer in time"},
    {"redirect loop", "trusted", "/fault/loop", "more than 5 redirects"},
    {"redirect to plain http", "trusted", "/fault/to-plain", "a redirect to a scheme"},
    {"self-signed certificate", "self-signed", "/CurrentStorms.json",
     "the server's certificate is not trusted"},
    {"certificate of another host", "wrong-host", "/CurrentStorms.json",
     "the server's certificate is not trusted"},
    {"plain http not asked for", "http://127.0.0.1:9", "/CurrentStorms.json",
     "only https:// addresses are fetched"},
    {"invalid JSON", "trusted", "/fault/badjson", "not valid JSON"},
    {"JSON of another shape", "trusted", "/fault/echo", "not valid JSON"},
};

class NetFault : public NetTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    std::string Url() const {
        const FaultCase& c = GetParam();
        const std::string server = c.server;
        const std::string root = server == "trusted"       ? s_server->Trusted()
                                 : server == "self-signed" ? s_server->SelfSigned()
                                 : server == "wrong-host"  ? s_server->WrongHost()
                                                           : server;
        return root + c.path;
    }
};

// With nothing cached, the fault is the answer, and nothing is written.
TEST_P(NetFault, IsReportedAndNothingIsCached) {
    const CacheAnswer answer = FetchCached(m_cache.string(), kName, Request(Url()), IsStormList);
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error.find(GetParam().message), std::string::npos) << answer.error;
    EXPECT_TRUE(CacheFiles().empty());
}

// With a copy cached, the copy answers, says why, and stays as it was.
TEST_P(NetFault, LeavesTheCachedCopyAsItWas) {
    HoldCopy();
    const auto before = CacheFiles();
    const CacheAnswer answer = FetchCached(m_cache.string(), kName, Request(Url()), IsStormList);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.body, kHeldCopy);
    if (std::string(GetParam().path) == "/fault/304") {
        // With a copy to stand for, 304 is no fault but the answer asked for.
        EXPECT_EQ(answer.source, CacheSource::unchanged);
        return;
    }
    EXPECT_EQ(answer.source, CacheSource::offline);
    EXPECT_NE(answer.error.find(GetParam().message), std::string::npos) << answer.error;
    EXPECT_EQ(CacheFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, NetFault, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST_F(NetTest, AFetchedFileIsCachedWithItsValidators) {
    const CacheAnswer answer = FetchCached(
        m_cache.string(), kName, Request(s_server->Trusted() + "/CurrentStorms.json"), IsStormList);
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.source, CacheSource::network);
    EXPECT_NE(answer.body.find("\"al062023\""), std::string::npos);
    CachedFile held;
    ASSERT_TRUE(LoadCached(m_cache.string(), kName, &held));
    EXPECT_EQ(held.body, answer.body);
    EXPECT_FALSE(held.etag.empty());
    EXPECT_FALSE(held.lastModified.empty());
}

// Within the interval the cache answers without asking; after it, the server
// is asked with the copy's ETag and its 304 keeps the copy and its time.
TEST_F(NetTest, TheServerIsAskedAgainOnlyAfterTheIntervalAndConditionally) {
    const std::string url = s_server->Trusted() + "/CurrentStorms.json";
    const CacheAnswer first = FetchCached(m_cache.string(), kName, Request(url), IsStormList);
    ASSERT_TRUE(first.ok) << first.error;

    CachePolicy soon;
    soon.now = first.fetched + std::chrono::seconds(30);
    // Were the server asked, this address would fail.
    const CacheAnswer fresh = FetchCached(
        m_cache.string(), kName, Request(s_server->Trusted() + "/fault/500"), IsStormList, soon);
    ASSERT_TRUE(fresh.ok);
    EXPECT_EQ(fresh.source, CacheSource::fresh);

    CachePolicy later;
    later.now = first.fetched + std::chrono::minutes(2);
    const CacheAnswer again =
        FetchCached(m_cache.string(), kName, Request(url), IsStormList, later);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.source, CacheSource::unchanged);
    EXPECT_EQ(again.body, first.body);
    // The copy keeps the time it was received (the cache keeps whole seconds).
    EXPECT_EQ(again.fetched, std::chrono::time_point_cast<std::chrono::seconds>(first.fetched));
    CachedFile held;
    ASSERT_TRUE(LoadCached(m_cache.string(), kName, &held));
    EXPECT_EQ(held.checked, std::chrono::time_point_cast<std::chrono::seconds>(later.now));
}

TEST_F(NetTest, RequestsNameTheProgramAndCarryTheValidators) {
    FetchRequest request = Request(s_server->Trusted() + "/fault/echo");
    request.etag = "\"abc\"";
    request.lastModified = "Mon, 28 Sep 2026 21:04:00 GMT";
    const FetchResponse response = Fetch(request);
    ASSERT_EQ(response.status, FetchStatus::ok) << response.error;
    EXPECT_NE(response.body.find("User-Agent: galeplot-tool/"), std::string::npos) << response.body;
    EXPECT_NE(response.body.find("If-None-Match: \"abc\""), std::string::npos);
    EXPECT_NE(response.body.find("If-Modified-Since: Mon, 28 Sep 2026 21:04:00 GMT"),
              std::string::npos);
}

TEST_F(NetTest, ARedirectWithinTheBoundIsFollowed) {
    const FetchResponse response = Fetch(Request(s_server->Trusted() + "/fault/redirect"));
    ASSERT_EQ(response.status, FetchStatus::ok) << response.error;
    EXPECT_NE(response.body.find("activeStorms"), std::string::npos);
}

TEST_F(NetTest, OfflineNeverGoesOut) {
    CachePolicy offline;
    offline.offline = true;
    const std::string url = s_server->Trusted() + "/CurrentStorms.json";
    const CacheAnswer none =
        FetchCached(m_cache.string(), kName, Request(url), IsStormList, offline);
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("no copy of CurrentStorms.json in the cache"), std::string::npos);
    HoldCopy();
    const CacheAnswer held =
        FetchCached(m_cache.string(), kName, Request(url), IsStormList, offline);
    ASSERT_TRUE(held.ok);
    EXPECT_EQ(held.source, CacheSource::offline);
    EXPECT_EQ(held.body, kHeldCopy);
}

// A transfer over a second shows its progress on stderr, when that is a terminal.
TEST_F(NetTest, ASlowTransferShowsItsProgressOnATerminal) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(terminal, STDERR_FILENO);
    FetchRequest request = Request(s_server->Trusted() + "/fault/slow");
    request.progress = true;
    const FetchResponse response = Fetch(request);
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    close(terminal);
    char shown[4096] = {};
    fcntl(master, F_SETFL, O_NONBLOCK);
    const ssize_t n = read(master, shown, sizeof shown - 1);
    close(master);
    ASSERT_EQ(response.status, FetchStatus::ok) << response.error;
    EXPECT_EQ(response.body.size(), 4096u);
    ASSERT_GT(n, 0);
    EXPECT_NE(std::string(shown, static_cast<std::size_t>(n)).find(" of 4 KB"), std::string::npos)
        << shown;
}

TEST(NetPlain, PlainHttpIsFetchedWhenAskedFor) {
    NhcTestServer server("sample", true);
    ASSERT_TRUE(server.Ready());
    FetchRequest request;
    request.url = server.Trusted() + "/CurrentStorms.json";
    request.maxBytes = 1 << 20;
    request.allowPlainHttp = true;
    const FetchResponse response = Fetch(request);
    ASSERT_EQ(response.status, FetchStatus::ok) << response.error;
    EXPECT_NE(response.body.find("activeStorms"), std::string::npos);
}

TEST(NetCacheNames, OnlyPlainFileNames) {
    EXPECT_TRUE(IsCacheName("bal092022.dat"));
    EXPECT_TRUE(IsCacheName("MIATCMAT4.shtml"));
    for (const char* bad : {"", ".meta", "../x", "a/b", "a b", "x\n"})
        EXPECT_FALSE(IsCacheName(bad)) << bad;
}

} // namespace
