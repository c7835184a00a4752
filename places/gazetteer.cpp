#include "places/gazetteer.h"

#include "places/gazetteerformat.h"
#include "places/placefold.h"

#include <algorithm>
#include <limits>

namespace {

// Reads numbers and texts off a span of bytes; past the end it reads zeros and
// empty texts and remembers that it ran out.
class Cursor {
public:
    explicit Cursor(std::string_view bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at) {
        if (m_at > m_bytes.size()) {
            m_at = m_bytes.size();
            m_failed = true;
        }
    }
    bool Failed() const { return m_failed; }
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    std::uint32_t Unsigned(std::size_t bytes) {
        if (m_bytes.size() - m_at < bytes) {
            m_failed = true;
            m_at = m_bytes.size();
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < bytes; ++k)
            value |= std::uint32_t{static_cast<unsigned char>(m_bytes[m_at + k])} << (8 * k);
        m_at += bytes;
        return value;
    }
    std::int32_t Signed24() {
        const std::uint32_t value = Unsigned(3);
        return static_cast<std::int32_t>(value ^ 0x800000u) - 0x800000;
    }
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint32_t byte = Unsigned(1);
            value |= std::uint64_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80u) == 0)
                return value;
        }
        m_failed = true;
        return value;
    }
    std::string_view Text(std::size_t length) {
        if (m_bytes.size() - m_at < length) {
            m_failed = true;
            m_at = m_bytes.size();
            return {};
        }
        const std::string_view text = m_bytes.substr(m_at, length);
        m_at += length;
        return text;
    }
    std::string_view ShortText() { return Text(Unsigned(1)); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

double Degrees(std::int32_t units) {
    return units / kPositionScale;
}

// Levenshtein distance of a and b, or limit + 1 when it is more than limit.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit)
        return limit + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        if (best > limit)
            return limit + 1;
    }
    return std::min(row[b.size()], limit + 1);
}

} // namespace

Gazetteer::Gazetteer(std::string_view bytes) : m_bytes(bytes) {
    if (bytes.substr(0, kGazetteerMagic.size()) != kGazetteerMagic)
        return;
    Cursor header(bytes, kGazetteerMagic.size());
    std::size_t offsets[kGazetteerSections + 1];
    for (std::size_t i = 0; i < kGazetteerSections; ++i)
        offsets[i] = header.Unsigned(4);
    offsets[kGazetteerSections] = bytes.size();
    if (header.Failed())
        return;
    for (std::size_t i = 0; i < kGazetteerSections; ++i) {
        if (offsets[i] > offsets[i + 1])
            return;
    }
    auto section = [&](std::size_t i) {
        return bytes.substr(offsets[i], offsets[i + 1] - offsets[i]);
    };

    m_fold = section(kFoldSection);

    Cursor countries(section(kCountrySection));
    for (std::uint32_t n = countries.Unsigned(4); n > 0 && !countries.Failed(); --n) {
        Country country;
        country.code = std::string(countries.Text(2));
        for (std::uint32_t names = countries.Unsigned(1); names > 0; --names)
            country.names.emplace_back(countries.ShortText());
        m_countries.push_back(std::move(country));
    }
    Cursor states(section(kStateSection));
    for (std::uint32_t n = states.Unsigned(4); n > 0 && !states.Failed(); --n) {
        UsState state;
        state.code = std::string(states.Text(2));
        state.country = std::string(states.Text(2));
        state.name = std::string(states.ShortText());
        m_states.push_back(std::move(state));
    }

    Cursor divisions(section(kDivisionSection));
    m_divisionCount = divisions.Unsigned(4);
    m_divisions = section(kDivisionSection).substr(4);
    m_divisionCount = std::min(m_divisionCount, m_divisions.size() / kDivisionEntryBytes);

    m_places = section(kPlaceSection);
    Cursor places(m_places);
    m_placeCount = places.Unsigned(4);
    m_blockCount = places.Unsigned(4);
    if (places.Failed() || (m_places.size() - 8) / 8 < m_blockCount)
        return;

    m_zips = section(kZipSection);
    Cursor zips(m_zips);
    m_zipCount = zips.Unsigned(4);
    m_zipCount = std::min(m_zipCount, m_zips.empty() ? 0 : (m_zips.size() - 4) / kZipEntryBytes);

    m_valid = !countries.Failed() && !states.Failed() && !divisions.Failed() && !zips.Failed();
    if (!m_valid) {
        m_countries.clear();
        m_states.clear();
        m_placeCount = m_blockCount = m_zipCount = m_divisionCount = 0;
    }
}

const Gazetteer& Gazetteer::BuiltIn() {
    static const Gazetteer gazetteer(BuiltInGazetteerBytes());
    return gazetteer;
}

std::string Gazetteer::Fold(std::string_view text) const {
    return FoldPlaceText(text, m_fold);
}

std::string_view Gazetteer::BlockKey(std::size_t block) const {
    Cursor index(m_places, 8 + block * 8);
    Cursor key(m_places, index.Unsigned(4));
    return key.ShortText();
}

void Gazetteer::DecodeBlock(std::size_t block, std::vector<Place>* places) const {
    Cursor index(m_places, 8 + block * 8 + 4);
    Cursor records(m_places, index.Unsigned(4));
    const std::size_t count =
        std::min(kBlockPlaces, m_placeCount - std::min(m_placeCount, block * kBlockPlaces));
    std::string name;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t shared = records.Unsigned(1);
        name.resize(std::min(shared, name.size()));
        name += records.ShortText();
        Place place;
        place.name = name;
        const std::size_t division = records.Unsigned(2);
        if (division < m_divisionCount) {
            const std::string_view entry =
                m_divisions.substr(division * kDivisionEntryBytes, kDivisionEntryBytes);
            place.country = std::string(entry.substr(0, 2));
            const std::string_view code = entry.substr(2);
            place.division = std::string(code.substr(0, code.find('\0')));
        }
        const std::uint64_t population = records.Varint();
        place.population = static_cast<std::int64_t>(
            std::min<std::uint64_t>(population, std::numeric_limits<std::int64_t>::max()));
        place.latitude = Degrees(records.Signed24());
        place.longitude = Degrees(records.Signed24());
        if (records.Failed())
            return;
        places->push_back(std::move(place));
    }
}

std::size_t Gazetteer::FirstBlockFrom(std::string_view folded) const {
    // The first block whose first key is not below folded; matches may start in the one before.
    std::size_t low = 0;
    std::size_t high = m_blockCount;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (BlockKey(middle) < folded)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::vector<Place>
Gazetteer::FindInBlocks(std::string_view folded,
                        const std::function<bool(std::string_view)>& blockGoesOn,
                        const std::function<bool(const std::string&)>& matches) const {
    std::vector<Place> found;
    if (folded.empty() || m_blockCount == 0)
        return found;
    const std::size_t low = FirstBlockFrom(folded);
    std::vector<Place> block;
    for (std::size_t b = low == 0 ? 0 : low - 1; b < m_blockCount; ++b) {
        if (b >= low && !blockGoesOn(BlockKey(b)))
            break;
        block.clear();
        DecodeBlock(b, &block);
        for (Place& place : block) {
            if (matches(Fold(place.name)))
                found.push_back(std::move(place));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Place& a, const Place& b) { return a.population > b.population; });
    return found;
}

std::vector<Place> Gazetteer::FindFolded(std::string_view folded) const {
    return FindInBlocks(
        folded, [&](std::string_view firstKey) { return firstKey <= folded; },
        [&](const std::string& key) { return key == folded; });
}

std::vector<Place> Gazetteer::FindFoldedPrefix(std::string_view folded) const {
    // Names that begin with folded come together, right after folded itself.
    return FindInBlocks(
        folded,
        [&](std::string_view firstKey) { return firstKey.substr(0, folded.size()) == folded; },
        [&](const std::string& key) {
            return key.size() > folded.size() && key.compare(0, folded.size(), folded) == 0 &&
                   (key[folded.size()] == ' ' || key[folded.size()] == ',');
        });
}

void Gazetteer::ForEachPlace(const std::function<void(Place&&)>& visit) const {
    std::vector<Place> block;
    for (std::size_t b = 0; b < m_blockCount; ++b) {
        block.clear();
        DecodeBlock(b, &block);
        for (Place& place : block)
            visit(std::move(place));
    }
}

std::vector<Place> Gazetteer::NearestSpellings(std::string_view folded, std::size_t count) const {
    struct Candidate {
        std::size_t distance;
        std::string key;
        Place place;
    };
    const std::size_t limit = std::clamp<std::size_t>(folded.size() / 4, 1, 3);
    std::vector<Candidate> candidates;
    ForEachPlace([&](Place&& place) {
        std::string key = Fold(place.name);
        const std::size_t distance = EditDistance(folded, key, limit);
        if (distance > limit)
            return;
        // Places of one name come together, the most populous first: keep that one.
        if (!candidates.empty() && candidates.back().key == key)
            return;
        candidates.push_back({distance, std::move(key), std::move(place)});
    });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         return a.distance != b.distance ? a.distance < b.distance
                                                         : a.place.population > b.place.population;
                     });
    std::vector<Place> nearest;
    for (std::size_t i = 0; i < candidates.size() && nearest.size() < count; ++i)
        nearest.push_back(std::move(candidates[i].place));
    return nearest;
}

namespace {

// The first entry of a table that the test accepts, or nullptr.
template <typename Entry, typename Test>
const Entry* FirstWhere(const std::vector<Entry>& table, Test test) {
    const auto found = std::find_if(table.begin(), table.end(), test);
    return found == table.end() ? nullptr : &*found;
}

} // namespace

const UsState* Gazetteer::StateByCode(std::string_view code) const {
    const std::string wanted = Upper(code);
    return FirstWhere(m_states, [&](const UsState& state) { return state.code == wanted; });
}

const Country* Gazetteer::CountryByCode(std::string_view code) const {
    const std::string wanted = Upper(code);
    return FirstWhere(m_countries, [&](const Country& country) { return country.code == wanted; });
}

const UsState* Gazetteer::StateByName(std::string_view name) const {
    const std::string wanted = Fold(name);
    return FirstWhere(m_states, [&](const UsState& state) { return Fold(state.name) == wanted; });
}

const Country* Gazetteer::CountryByName(std::string_view name) const {
    const std::string wanted = Fold(name);
    for (const Country& country : m_countries) {
        for (const std::string& alias : country.names) {
            if (Fold(alias) == wanted)
                return &country;
        }
    }
    return nullptr;
}

std::string Gazetteer::CountryName(std::string_view code) const {
    const Country* country = CountryByCode(code);
    return country != nullptr && !country->names.empty() ? country->names.front()
                                                         : std::string(code);
}

bool Gazetteer::InUnitedStates(std::string_view country) const {
    return std::any_of(m_states.begin(), m_states.end(),
                       [&](const UsState& state) { return state.country == country; });
}

std::optional<Place> Gazetteer::FindZip(std::string_view zip) const {
    if (zip.size() != 5 ||
        !std::all_of(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::uint32_t wanted = static_cast<std::uint32_t>(std::stoul(std::string(zip)));
    std::size_t low = 0;
    std::size_t high = m_zipCount;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        Cursor entry(m_zips, 4 + middle * kZipEntryBytes);
        const std::uint32_t code = entry.Unsigned(3);
        if (code == wanted) {
            Place place;
            place.name = std::string(zip);
            place.country = "US";
            place.zip = true;
            place.latitude = Degrees(entry.Signed24());
            place.longitude = Degrees(entry.Signed24());
            return place;
        }
        if (code < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}
