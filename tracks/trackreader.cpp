#include "tracks/trackreader.h"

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

bool CTrackReader::Fail(int line, std::string_view message, std::string* error) const {
    *error = TrackError(m_setup.fileName, line, message);
    return false;
}

bool CTrackReader::SkipStorm(int line, std::string_view reason, std::string_view stormId,
                             std::string* error) {
    if (m_setup.strict)
        return Fail(line, reason, error);
    if (m_skipped++ == 0)
        m_firstSkip = TrackError(m_setup.fileName, line, reason);
    std::string message(reason);
    message += "; storm ";
    message += stormId.empty() ? std::string_view("without an id") : stormId.substr(0, 40);
    message += " skipped";
    m_pending.push_back(TrackError(m_setup.fileName, line, message));
    if (m_read > 0 || m_pending.size() > 100)
        Flush();
    return true;
}

void CTrackReader::Flush() {
    if (m_setup.warn) {
        for (const std::string& message : m_pending)
            m_setup.warn(message);
    }
    m_pending.clear();
}

bool CTrackReader::Done(BestTrackStorm&& storm, bool kept) {
    if (m_read++ == 0)
        Flush();
    return !kept || !m_setup.sink || m_setup.sink(std::move(storm));
}

void CTrackReader::Warn(int line, std::string_view message) const {
    if (m_setup.warn)
        m_setup.warn(TrackError(m_setup.fileName, line, message));
}
