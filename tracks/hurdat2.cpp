#include "tracks/hurdat2.h"

#include "io/textfields.h"
#include "tracks/hurdat2fix.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace {

bool IsStormId(std::string_view id) {
    return id.size() == 8 && std::isupper(static_cast<unsigned char>(id[0])) &&
           std::isupper(static_cast<unsigned char>(id[1])) && IsDigits(id.substr(2), 6);
}

} // namespace

CHurdat2Reader::CHurdat2Reader(TrackReaderSetup setup) : CTrackReader(std::move(setup)) {}

bool CHurdat2Reader::Line(std::string_view line, int number, std::string* error) {
    if (m_stopped)
        return true;
    // The archive is published both with and without carriage returns.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (TrimBlanks(line).empty())
        return true;
    if (m_passing > 0 && !StartsHurdat2Storm(line)) {
        --m_passing;
        ++m_found;
        return true;
    }
    // Most lines of an archive are plain data lines of the storm being read;
    // anything else, or a report out of order, takes the full reading, which
    // says what is wrong.
    if (m_inStorm && !m_bad && m_found < m_expected) {
        BestTrackFix fix;
        if (ReadPlainHurdat2Fix(line, &fix) && (m_found == 0 || IsLater(fix, m_last))) {
            fix.line = number;
            Accept(std::move(fix));
            return true;
        }
    }
    SplitHurdat2Fields(line, &m_fields);
    if (IsStormId(m_fields[0]))
        return CloseStorm(error) && StartStorm(number, error);
    if (!m_inStorm)
        return Fail(number,
                    IsDigits(m_fields[0], 8)
                        ? "data line before any storm header"
                        : "neither a storm header nor a data line: " + QuotedField(line),
                    error);
    if (m_bad)
        return true; // the rest of a storm already passed over
    std::string reason;
    if (!IsDigits(m_fields[0], 8))
        reason = "neither a storm header nor a data line: " + QuotedField(line);
    else if (m_found == m_expected)
        reason = "more data lines than the header of " + m_storm.id + " (line " +
                 std::to_string(m_storm.line) + ") gives (" + std::to_string(m_expected) + ")";
    else
        reason = ReadFix(number);
    if (reason.empty())
        return true;
    m_bad = true;
    return SkipStorm(number, reason, m_storm.id, error);
}

bool CHurdat2Reader::StartStorm(int line, std::string* error) {
    m_storm = BestTrackStorm{};
    m_storm.id = std::string(m_fields[0]);
    m_storm.line = line;
    ParseWholeInt(m_fields[0].substr(4), &m_storm.year);
    m_storm.season = m_storm.year;
    m_inStorm = true;
    m_bad = false;
    m_found = 0;
    m_passing = 0;
    m_expected = 0;
    SawStormId(m_storm.id, line);
    std::string reason;
    int count = 0;
    const bool digits = m_fields.size() == 3 && !m_fields[2].empty() &&
                        m_fields[2].find_first_not_of("0123456789") == std::string_view::npos;
    if (m_fields.size() != 3)
        reason = "a storm header has 3 fields (id, name, number of data lines), found " +
                 std::to_string(m_fields.size());
    else if (digits && !ParseWholeInt(m_fields[2], &count))
        reason = "number of data lines " + QuotedField(m_fields[2]) +
                 " is too large for a storm (at most " +
                 std::to_string(std::numeric_limits<int>::max()) + ")";
    else if (!ParseWholeInt(m_fields[2], &count) || count < 1)
        reason =
            "number of data lines " + QuotedField(m_fields[2]) + " is not a positive whole number";
    if (!reason.empty()) {
        m_bad = true;
        return SkipStorm(line, reason, m_storm.id, error);
    }
    m_storm.name = CappedText(m_fields[1], "storm name", Setup().fileName, line, Setup().warn);
    m_expected = count;
    m_keeping = Wanted(m_storm);
    m_passing = !m_keeping && Setup().passOverUnkept ? count : 0;
    // The count is a hint for the allocation only, and a small one at that.
    if (m_keeping)
        m_storm.fixes.reserve(static_cast<std::size_t>(std::min(count, 200)));
    return true;
}

bool CHurdat2Reader::CloseStorm(std::string* error) {
    if (!m_inStorm)
        return true;
    m_inStorm = false;
    if (m_bad)
        return true;
    if (m_found != m_expected) {
        m_bad = true;
        return SkipStorm(m_storm.line,
                         "the header of " + m_storm.id + " gives " + std::to_string(m_expected) +
                             " data lines, but " + std::to_string(m_found) + " follow",
                         m_storm.id, error);
    }
    if (!Done(std::move(m_storm), m_keeping))
        m_stopped = true;
    return true;
}

bool CHurdat2Reader::Finish(std::string* error) {
    if (m_stopped)
        return true;
    if (!CloseStorm(error))
        return false;
    WarnRepeatedIds();
    return true;
}

bool CHurdat2Reader::FinishPart(std::string* error) {
    return m_stopped || CloseStorm(error);
}

std::string CHurdat2Reader::ReadFix(int line) {
    BestTrackFix fix;
    fix.line = line;
    std::string reason = ReadHurdat2Fix(m_fields, m_found > 0 ? &m_last : nullptr, &fix);
    if (reason.empty())
        Accept(std::move(fix));
    return reason;
}

void CHurdat2Reader::Accept(BestTrackFix&& fix) {
    ++m_found;
    m_last.time = fix.time;
    m_last.line = fix.line;
    if (m_keeping)
        m_storm.fixes.push_back(std::move(fix));
}

bool StartsHurdat2Storm(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return IsStormId(TrimBlanks(line.substr(0, line.find(','))));
}

bool IsHurdat2Header(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitHurdat2Fields(line, &fields);
    // Any run of digits counts here, so that a count too large for a number
    // is reported at its line by the reader instead of hiding the format.
    std::string_view count = fields.size() == 3 ? fields[2] : std::string_view();
    if (!count.empty() && count[0] == '-')
        count.remove_prefix(1);
    return fields.size() == 3 && IsStormId(fields[0]) && !count.empty() &&
           count.find_first_not_of("0123456789") == std::string_view::npos;
}

bool ParseHurdat2(std::string_view text, std::string_view fileName, BestTrackFile* file,
                  std::string* error) {
    return ReadWholeText(text, fileName, file, error, [](TrackReaderSetup setup) {
        return std::make_unique<CHurdat2Reader>(std::move(setup));
    });
}
