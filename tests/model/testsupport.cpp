#include "tests/model/testsupport.h"

#include "model/stormutil.h"

#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "galeplot-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_root, ec);
}

std::string TempDir::Path(const std::string& name) const {
    return (m_root / name).string();
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir)
    : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(m_old, ec);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

CoordInfo* MakeTrack(const std::vector<double>& keys) {
    CStormUtil util;
    CoordInfo* last = nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CoordInfo* r = util.AppendRecord(&last);
        r->longitude = 80.0 + static_cast<double>(i) / 10.0;
        r->latitude = 25.0 + static_cast<double>(i) / 100.0;
        r->stormType = static_cast<std::int16_t>(i % 3);
        r->direction = static_cast<std::int16_t>(i % 17);
        r->travelSpeed = static_cast<std::int16_t>(i % 30);
        r->windSpeed = static_cast<std::int16_t>(30 + i % 120);
        r->pressure = 990.5 - static_cast<double>(i % 50);
        SetText(r->dateText, "08/24/92");
        SetText(r->timeText, "11:30");
        r->isPM = static_cast<std::int16_t>(i % 2);
        r->timeKey = keys[i];
    }
    return last;
}

std::vector<CoordInfo*> Records(CoordInfo* record) {
    std::vector<CoordInfo*> out;
    for (CoordInfo* r = record ? record->head : nullptr; r; r = r->next)
        out.push_back(r);
    return out;
}

std::vector<double> Keys(CoordInfo* record) {
    std::vector<double> out;
    for (CoordInfo* r : Records(record))
        out.push_back(r->timeKey);
    return out;
}

std::string ListProblem(CoordInfo* record) {
    if (!record)
        return "";
    CoordInfo* first = record->head;
    if (!first || first->prev)
        return "head is not a first record";
    CoordInfo* prev = nullptr;
    bool found = false;
    for (CoordInfo* r = first; r; r = r->next) {
        if (r->head != first)
            return "a record has another head";
        if (r->prev != prev)
            return "a prev link is wrong";
        found = found || r == record;
        prev = r;
    }
    return found ? "" : "record is not in its own list";
}

void ResetTrack() {
    CStormUtil util;
    util.FreeList(&g_currentRecord);
    util.FreeList(&g_backupRecord);
}
