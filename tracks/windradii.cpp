#include "tracks/windradii.h"

#include "io/textfields.h"

#include <cctype>

namespace {

// The first field of a b-deck line's radii (RAD); the four radii follow the code.
constexpr std::size_t kBDeckRadField = 11;
constexpr std::size_t kBDeckRadiiEnd = 17;

// Larger than any storm's wind field; a bound on what a file may claim.
constexpr int kMaxRadiusNm = 1500;

int* QuadrantOf(QuadrantRadii& radii, int quadrant) {
    int* const quadrants[] = {&radii.northEast, &radii.southEast, &radii.southWest,
                              &radii.northWest};
    return quadrants[quadrant];
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    out.append(text.substr(0, 40));
    out += '\'';
    return out;
}

} // namespace

int WindRadiiIndex(int knots) {
    for (std::size_t i = 0; i < kWindRadiiKnots.size(); ++i) {
        if (kWindRadiiKnots[i] == knots)
            return static_cast<int>(i);
    }
    return -1;
}

int QuadrantRadius(const QuadrantRadii& radii, int quadrant) {
    const int values[] = {radii.northEast, radii.southEast, radii.southWest, radii.northWest};
    return values[quadrant];
}

std::string ReadBDeckRadii(const std::vector<std::string_view>& fields, BestTrackFix* fix) {
    for (std::size_t i = 0; i < kWindRadiiKnots.size(); ++i) {
        if (fix->windKnots >= 0 && kWindRadiiKnots[i] > fix->windKnots)
            fix->windRadii[i] = QuadrantRadii{0, 0, 0, 0};
    }
    if (fields.size() < kBDeckRadiiEnd)
        return {};
    const std::string_view rad = fields[kBDeckRadField];
    int knots = 0;
    if (rad.empty())
        return {};
    if (!ParseWholeInt(rad, &knots))
        return "wind radius threshold (RAD) " + Quoted(rad) + " is not a number of knots";
    // Old decks wrote 35 and 65 for the 34 and 64 kt radii; 0 is a line without radii.
    const int index = WindRadiiIndex(knots == 35 ? 34 : knots == 65 ? 64 : knots);
    if (index < 0)
        return {};
    std::array<int, 4> given{};
    for (std::size_t q = 0; q < 4; ++q) {
        const std::string_view text = fields[kBDeckRadField + 2 + q];
        if (!ParseWholeInt(text, &given[q]) || given[q] < 0 || given[q] > kMaxRadiusNm)
            return "wind radius " + Quoted(text) + " is not 0 to 1500 nautical miles";
    }
    const std::string_view code = fields[kBDeckRadField + 1];
    std::array<int, 4> quadrants{}; // NE, SE, SW, NW
    if (code == "NEQ")
        quadrants = given;
    else if (code == "AAA")
        quadrants = {given[0], given[0], given[0], given[0]};
    else if (code == "NNS") // north and south semicircles
        quadrants = {given[0], given[1], given[1], given[0]};
    else if (code == "EEW") // east and west semicircles
        quadrants = {given[0], given[0], given[1], given[1]};
    else
        return "wind radius code (WINDCODE) " + Quoted(code) + " is not NEQ, AAA, NNS or EEW";
    QuadrantRadii& radii = fix->windRadii[static_cast<std::size_t>(index)];
    for (int q = 0; q < 4; ++q)
        *QuadrantOf(radii, q) = quadrants[static_cast<std::size_t>(q)];
    return {};
}

bool ReadAdvisoryRadii(std::string_view line, int* index, QuadrantRadii* radii,
                       std::string* error) {
    error->clear();
    std::size_t digits = 0;
    while (digits < line.size() && digits < 3 &&
           std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    int knots = 0;
    if (digits == 0 || line.substr(digits, 4) != " KT." ||
        !ParseWholeInt(line.substr(0, digits), &knots))
        return false;
    std::string_view rest = line.substr(digits + 3);
    while (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == '.')
        rest.remove_suffix(1);
    const std::vector<std::string_view> words = SplitBlankFields(rest);
    static constexpr std::array<std::string_view, 4> kQuadrants = {"NE", "SE", "SW", "NW"};
    QuadrantRadii read;
    for (std::size_t q = 0; q < kQuadrants.size(); ++q) {
        int radius = -1;
        const std::string_view word = q < words.size() ? words[q] : std::string_view();
        if (words.size() != kQuadrants.size() || word.size() < 3 ||
            word.substr(word.size() - 2) != kQuadrants[q] ||
            !ParseWholeInt(word.substr(0, word.size() - 2), &radius) || radius < 0 ||
            radius > kMaxRadiusNm) {
            *error = "wind radii " + Quoted(line) +
                     " are not four radii of 0 to 1500 nm: NNNE NNSE NNSW NNNW";
            return true;
        }
        *QuadrantOf(read, static_cast<int>(q)) = radius;
    }
    *index = WindRadiiIndex(knots);
    *radii = read;
    return true;
}

void MergeGivenRadii(const BestTrackFix& from, BestTrackFix* into) {
    for (std::size_t i = 0; i < kWindRadiiKnots.size(); ++i) {
        for (int q = 0; q < 4; ++q) {
            const int value = QuadrantRadius(from.windRadii[i], q);
            if (value >= 0)
                *QuadrantOf(into->windRadii[i], q) = value;
        }
    }
}

void CIbtracsRadiiColumns::Find(const std::vector<std::string_view>& heading) {
    static constexpr std::array<std::string_view, 4> kQuadrants = {"NE", "SE", "SW", "NW"};
    m_column.fill(-1);
    for (std::size_t i = 0; i < kWindRadiiKnots.size(); ++i) {
        for (std::size_t q = 0; q < 4; ++q) {
            const std::string name =
                "USA_R" + std::to_string(kWindRadiiKnots[i]) + "_" + std::string(kQuadrants[q]);
            for (std::size_t c = 0; c < heading.size(); ++c) {
                if (heading[c] == name) {
                    m_column[i * 4 + q] = static_cast<int>(c);
                    break;
                }
            }
        }
    }
}

std::string CIbtracsRadiiColumns::Read(const std::vector<std::string_view>& row,
                                       BestTrackFix* fix) const {
    for (std::size_t k = 0; k < m_column.size(); ++k) {
        if (m_column[k] < 0 || static_cast<std::size_t>(m_column[k]) >= row.size())
            continue;
        const std::string_view text = row[static_cast<std::size_t>(m_column[k])];
        if (text.empty())
            continue;
        int radius = 0;
        if (!ParseWholeInt(text, &radius) || radius < 0 || radius > kMaxRadiusNm)
            return "wind radius " + Quoted(text) + " is not 0 to 1500 nautical miles";
        *QuadrantOf(fix->windRadii[k / 4], static_cast<int>(k % 4)) = radius;
    }
    return {};
}
