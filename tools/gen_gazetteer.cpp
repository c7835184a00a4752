// Writes the gazetteer that galeplot-tool compiles in (places/data/gazetteer.bin, in
// the form places/gazetteerformat.h describes) from the tab-separated sources that
// tools/gazetteer-sources.js writes: GeoNames places of at least 1,000 people, ISO
// country names, the US states and territories, the Census Bureau's ZIP code areas.
//
// usage: gen_gazetteer SOURCE_DIR OUT_FILE
//
// Names are sorted by the form in which they are compared (places/placefold.h), and
// that form is made here by the very code that folds a name typed on the command
// line, through the fold table this generator makes with Qt's Unicode data.

#include "places/gazetteerformat.h"
#include "places/placefold.h"

#include <QChar>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Row = std::vector<std::string>;

std::vector<Row> ReadTsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "gen_gazetteer: cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    std::vector<Row> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        Row row;
        for (const QByteArray& field : line.split('\t'))
            row.push_back(field.toStdString());
        rows.push_back(std::move(row));
    }
    return rows;
}

void PutUnsigned(std::string* out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out->push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

void PutVarint(std::string* out, std::uint64_t value) {
    while (value >= 0x80) {
        out->push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out->push_back(static_cast<char>(value));
}

void PutShortText(std::string* out, const std::string& text) {
    if (text.size() > 255) {
        std::fprintf(stderr, "gen_gazetteer: text longer than 255 bytes: %s\n", text.c_str());
        std::exit(1);
    }
    out->push_back(static_cast<char>(text.size()));
    *out += text;
}

std::int32_t PositionUnits(const std::string& degrees) {
    return static_cast<std::int32_t>(std::lround(std::stod(degrees) * kPositionScale));
}

void PutPosition(std::string* out, const std::string& latitude, const std::string& longitude) {
    PutUnsigned(out, static_cast<std::uint32_t>(PositionUnits(latitude)) & 0xFFFFFFu, 3);
    PutUnsigned(out, static_cast<std::uint32_t>(PositionUnits(longitude)) & 0xFFFFFFu, 3);
}

// Letters that do not decompose into a base letter and accents.
QString SpecialFold(char32_t c) {
    switch (c) {
    case U'ß':
        return "ss";
    case U'æ':
        return "ae";
    case U'œ':
        return "oe";
    case U'ø':
        return "o";
    case U'đ':
        return "d";
    case U'ð':
        return "d";
    case U'þ':
        return "th";
    case U'ł':
        return "l";
    case U'ı':
        return "i";
    case U'ħ':
        return "h";
    case U'ŧ':
        return "t";
    case U'ŀ':
        return "l";
    case U'ŉ':
        return "n";
    case U'ĸ':
        return "k";
    case U'ŋ':
        return "n";
    case U'ʻ': // Hawaiian okina
    case U'ʼ':
    case U'‘':
    case U'’':
    case U'`':
        return "'";
    default:
        return {};
    }
}

// What a character folds to: lower case, compatibility decomposition, accents off.
QString FoldOf(char32_t c) {
    QString out;
    const QString lower =
        QString::fromUcs4(&c, 1).toLower().normalized(QString::NormalizationForm_KD);
    for (const char32_t part : lower.toUcs4()) {
        const QString special = SpecialFold(part);
        if (!special.isEmpty())
            out += special;
        else if (QChar::category(part) != QChar::Mark_NonSpacing &&
                 QChar::category(part) != QChar::Mark_SpacingCombining &&
                 QChar::category(part) != QChar::Mark_Enclosing)
            out += QString::fromUcs4(&part, 1);
    }
    return out;
}

// The fold section: every character of the sources' texts, in both cases, and the
// combining accents that a decomposed input may hold.
std::string FoldTable(const std::vector<std::string>& texts) {
    std::set<char32_t> characters;
    for (const std::string& text : texts) {
        for (const char32_t c : QString::fromStdString(text).toUcs4()) {
            if (c < 0x80)
                continue;
            characters.insert(c);
            characters.insert(QChar::toUpper(c));
            characters.insert(QChar::toLower(c));
        }
    }
    for (char32_t c = 0x300; c < 0x370; ++c)
        characters.insert(c);
    for (const char32_t c : {U'ʻ', U'ʼ', U'‘', U'’'})
        characters.insert(c);
    std::string entries;
    std::uint32_t count = 0;
    for (const char32_t c : characters) {
        if (c < 0x80)
            continue;
        const std::string folded = FoldOf(c).toStdString();
        const std::string same = QString::fromUcs4(&c, 1).toStdString();
        if (folded == same || folded.size() > kFoldTextBytes)
            continue;
        PutUnsigned(&entries, c, 4);
        PutUnsigned(&entries, folded.size(), 1);
        entries += folded;
        entries.append(kFoldTextBytes - folded.size(), '\0');
        ++count;
    }
    std::string section;
    PutUnsigned(&section, count, 4);
    return section + entries;
}

struct Division {
    std::string country;
    std::string code;
    bool operator<(const Division& other) const {
        return std::tie(country, code) < std::tie(other.country, other.code);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_gazetteer SOURCE_DIR OUT_FILE\n");
        return 2;
    }
    const QString sources = QString::fromLocal8Bit(argv[1]);
    const std::vector<Row> cities = ReadTsv(sources + "/cities.tsv");
    const std::vector<Row> countries = ReadTsv(sources + "/countries.tsv");
    const std::vector<Row> states = ReadTsv(sources + "/states.tsv");
    const std::vector<Row> zips = ReadTsv(sources + "/zips.tsv");

    std::vector<std::string> texts;
    for (const Row& row : cities)
        texts.push_back(row.at(1));
    for (const Row& row : countries)
        texts.insert(texts.end(), row.begin() + 1, row.end());
    for (const Row& row : states)
        texts.push_back(row.at(1));
    const std::string fold = FoldTable(texts);

    std::string countrySection;
    std::set<std::string> countryCodes;
    PutUnsigned(&countrySection, countries.size(), 4);
    for (const Row& row : countries) {
        if (row.at(0).size() != 2 || row.size() < 2 || row.size() > 256)
            return std::fprintf(stderr, "gen_gazetteer: bad country row %s\n", row.at(0).c_str()),
                   1;
        countrySection += row[0];
        PutUnsigned(&countrySection, row.size() - 1, 1);
        for (std::size_t i = 1; i < row.size(); ++i)
            PutShortText(&countrySection, row[i]);
        countryCodes.insert(row[0]);
    }

    // Palau is listed among the territories by states-us, but it is a sovereign
    // state (since 1994): its code stays the country's.
    std::string stateSection;
    std::vector<const Row*> keptStates;
    for (const Row& row : states) {
        if (row.at(0) != "PW")
            keptStates.push_back(&row);
    }
    PutUnsigned(&stateSection, keptStates.size(), 4);
    for (const Row* row : keptStates) {
        const std::string& code = row->at(0);
        const bool territory = row->at(2) == "1";
        const std::string country = territory ? code : "US";
        if (code.size() != 2 || countryCodes.count(country) == 0)
            return std::fprintf(stderr, "gen_gazetteer: bad state row %s\n", code.c_str()), 1;
        stateSection += code + country;
        PutShortText(&stateSection, row->at(1));
    }

    struct Entry {
        std::string key;
        const Row* row;
        std::int64_t population;
    };
    std::vector<Entry> entries;
    std::map<Division, std::uint32_t> divisions;
    for (const Row& row : cities) {
        if (row.size() != 7)
            return std::fprintf(stderr, "gen_gazetteer: bad place row %s\n", row.at(0).c_str()), 1;
        std::string key = FoldPlaceText(row[1], fold);
        if (key.empty() || row[1].size() > 255 || row[3].size() > kDivisionCodeBytes) {
            std::fprintf(stderr, "gen_gazetteer: place %s left out\n", row[0].c_str());
            continue;
        }
        divisions.emplace(Division{row[2], row[3]}, 0);
        entries.push_back({std::move(key), &row, std::stoll(row[4])});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.key, b.population, a.row->at(0)) <
               std::tie(b.key, a.population, b.row->at(0));
    });
    std::string divisionSection;
    PutUnsigned(&divisionSection, divisions.size(), 4);
    std::uint32_t next = 0;
    for (auto& [division, index] : divisions) {
        index = next++;
        divisionSection += division.country;
        divisionSection += division.code;
        divisionSection.append(kDivisionCodeBytes - division.code.size(), '\0');
    }
    if (divisions.size() > 0xFFFF)
        return std::fprintf(stderr, "gen_gazetteer: more than 65535 divisions\n"), 1;

    const std::size_t blocks = (entries.size() + kBlockPlaces - 1) / kBlockPlaces;
    std::string keys;
    std::string records;
    std::string index;
    const std::size_t headerBytes = 8 + blocks * 8;
    std::vector<std::size_t> keyOffsets;
    std::vector<std::size_t> recordOffsets;
    for (std::size_t b = 0; b < blocks; ++b) {
        keyOffsets.push_back(keys.size());
        PutShortText(&keys, entries[b * kBlockPlaces].key);
        recordOffsets.push_back(records.size());
        std::string previous;
        for (std::size_t i = b * kBlockPlaces; i < entries.size() && i < (b + 1) * kBlockPlaces;
             ++i) {
            const Row& row = *entries[i].row;
            const std::string& name = row[1];
            std::size_t shared = 0;
            while (shared < previous.size() && shared < name.size() && shared < 255 &&
                   previous[shared] == name[shared])
                ++shared;
            PutUnsigned(&records, shared, 1);
            PutShortText(&records, name.substr(shared));
            PutUnsigned(&records, divisions.at(Division{row[2], row[3]}), 2);
            PutVarint(&records,
                      static_cast<std::uint64_t>(std::max<std::int64_t>(entries[i].population, 0)));
            PutPosition(&records, row[5], row[6]);
            previous = name;
        }
    }
    std::string placeSection;
    PutUnsigned(&placeSection, entries.size(), 4);
    PutUnsigned(&placeSection, blocks, 4);
    for (std::size_t b = 0; b < blocks; ++b) {
        PutUnsigned(&placeSection, headerBytes + keyOffsets[b], 4);
        PutUnsigned(&placeSection, headerBytes + keys.size() + recordOffsets[b], 4);
    }
    placeSection += keys + records;

    std::vector<std::tuple<std::uint32_t, std::string, std::string>> zipRows;
    for (const Row& row : zips) {
        if (row.size() != 3 || row[0].size() != 5)
            return std::fprintf(stderr, "gen_gazetteer: bad ZIP row %s\n", row.at(0).c_str()), 1;
        zipRows.emplace_back(static_cast<std::uint32_t>(std::stoul(row[0])), row[1], row[2]);
    }
    std::sort(zipRows.begin(), zipRows.end());
    std::string zipSection;
    PutUnsigned(&zipSection, zipRows.size(), 4);
    for (const auto& [code, latitude, longitude] : zipRows) {
        PutUnsigned(&zipSection, code, 3);
        PutPosition(&zipSection, latitude, longitude);
    }

    const std::vector<const std::string*> sections = {
        &fold, &countrySection, &stateSection, &divisionSection, &placeSection, &zipSection};
    std::string out(kGazetteerMagic);
    std::size_t offset = out.size() + 4 * kGazetteerSections;
    for (const std::string* section : sections) {
        PutUnsigned(&out, offset, 4);
        offset += section->size();
    }
    for (const std::string* section : sections)
        out += *section;

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(out.data(), static_cast<qint64>(out.size())) !=
            static_cast<qint64>(out.size()) ||
        !file.commit())
        return std::fprintf(stderr, "gen_gazetteer: cannot write %s\n", argv[2]), 1;
    std::printf("%zu places in %zu blocks (%zu bytes), %zu divisions, %zu countries, %zu states "
                "and territories, %zu ZIP codes, %zu fold entries: %zu bytes\n",
                entries.size(), blocks, placeSection.size(), divisions.size(), countries.size(),
                keptStates.size(), zipRows.size(), (fold.size() - 4) / kFoldEntryBytes, out.size());
    return 0;
}
