#include "tracks/trackreader.h"

#include "io/textfields.h"

std::string CappedText(std::string_view text, std::string_view what, std::string_view fileName,
                       int line, const TrackWarn& warn) {
    if (text.size() <= kMaxTextField)
        return std::string(text);
    if (warn)
        warn(TrackError(fileName, line,
                        std::string(what) + " longer than " + std::to_string(kMaxTextField) +
                            " characters; cut to its first " + std::to_string(kMaxTextField)));
    return std::string(text.substr(0, kMaxTextField));
}

std::string QuotedField(std::string_view text) {
    std::string out = "'";
    out.append(text.substr(0, 40));
    out += '\'';
    return out;
}

bool ReadWholeText(std::string_view text, std::string_view fileName, BestTrackFile* file,
                   std::string* error,
                   const std::function<std::unique_ptr<CTrackReader>(TrackReaderSetup)>& open) {
    BestTrackFile result;
    TrackReaderSetup setup;
    setup.fileName = std::string(fileName);
    setup.strict = true;
    setup.sink = [&](BestTrackStorm&& storm) {
        result.storms.push_back(std::move(storm));
        return true;
    };
    const std::unique_ptr<CTrackReader> reader = open(std::move(setup));
    CLineCursor cursor(text);
    std::string_view line;
    bool ok = true;
    while (ok && cursor.Next(&line))
        ok = reader->Line(line, cursor.LineNumber(), error);
    if (!ok || !reader->Finish(error)) {
        file->storms.clear();
        return false;
    }
    *file = std::move(result);
    return true;
}

bool CTrackReader::Fail(int line, std::string_view message, std::string* error) const {
    *error = TrackError(m_setup.fileName, line, message);
    return false;
}

void CStormTally::Skip(std::string first, std::string message) {
    if (m_skipped++ == 0)
        m_firstSkip = std::move(first);
    m_pending.push_back(std::move(message));
    if (m_read > 0 || m_pending.size() > 100)
        Flush();
}

void CStormTally::Read() {
    if (m_read++ == 0)
        Flush();
}

void CStormTally::Flush() {
    if (m_warn) {
        for (const std::string& message : m_pending)
            m_warn(message);
    }
    m_pending.clear();
}

void CStormIds::Saw(const std::string& id, int line) {
    if (!m_ids.insert(id).second && m_repeatLine == 0)
        m_repeatLine = line;
}

void CStormIds::WarnRepeats(std::string_view fileName, const TrackWarn& warn) const {
    if (m_repeatLine > 0 && warn)
        warn(TrackError(fileName, m_repeatLine,
                        "a storm id given before in the file; each such storm is read as "
                        "a storm of its own"));
}

bool CTrackReader::SkipStorm(int line, std::string_view reason, std::string_view stormId,
                             std::string* error) {
    if (m_setup.strict)
        return Fail(line, reason, error);
    std::string message(reason);
    message += "; storm ";
    message += stormId.empty() ? std::string_view("without an id") : stormId.substr(0, 40);
    message += " skipped";
    std::string first = TrackError(m_setup.fileName, line, reason);
    message = TrackError(m_setup.fileName, line, message);
    if (m_events != nullptr)
        m_events->Skip(std::move(first), std::move(message));
    else
        m_tally.Skip(std::move(first), std::move(message));
    return true;
}

bool CTrackReader::Done(BestTrackStorm&& storm, bool kept) {
    if (m_events != nullptr) {
        m_events->Storm(std::move(storm), kept);
        return true;
    }
    m_tally.Read();
    return !kept || !m_setup.sink || m_setup.sink(std::move(storm));
}

void CTrackReader::SawStormId(const std::string& id, int line) {
    if (m_events != nullptr)
        m_events->StormId(id, line);
    else
        m_ids.Saw(id, line);
}

void CTrackReader::Warn(int line, std::string_view message) const {
    if (m_setup.warn)
        m_setup.warn(TrackError(m_setup.fileName, line, message));
}
