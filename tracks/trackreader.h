#pragma once

#include "tracks/besttrack.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where a reader reports what it passes over, one line at a time, each
// "FILE:LINE: message" without a line break.
using TrackWarn = std::function<void(const std::string&)>;

// Names and the other free texts of a file are held to this many bytes.
inline constexpr std::size_t kMaxTextField = 64;

// The text, or its first kMaxTextField bytes with a warning naming the file,
// the line and the cap.
std::string CappedText(std::string_view text, std::string_view what, std::string_view fileName,
                       int line, const TrackWarn& warn);

// How a reader is set to work. keep, when given, is asked with each storm's id,
// name, year and season before its fixes are kept: a storm not kept costs no
// memory. sink receives each kept storm when its last line has been read;
// returning false stops the reading.
struct TrackReaderSetup {
    std::string fileName; // names the input in messages
    std::function<bool(const BestTrackStorm&)> keep;
    std::function<bool(BestTrackStorm&&)> sink;
    TrackWarn warn;
    // A malformed storm fails the whole reading instead of being skipped.
    bool strict = false;
};

// A reader of one best-track format, fed a line at a time, so that a file of
// any size is read with the memory of the storms it keeps.
class CTrackReader {
public:
    explicit CTrackReader(TrackReaderSetup setup) : m_setup(std::move(setup)) {}
    virtual ~CTrackReader() = default;
    CTrackReader(const CTrackReader&) = delete;
    CTrackReader& operator=(const CTrackReader&) = delete;

    // A line without its line end; number is 1-based. False with "FILE:LINE:
    // message" in *error when the file cannot be read on.
    virtual bool Line(std::string_view line, int number, std::string* error) = 0;
    // After the last line.
    virtual bool Finish(std::string* error) = 0;

    // Storms passed over because their lines were malformed, and storms read.
    int SkippedStorms() const { return m_skipped; }
    int StormsRead() const { return m_read; }
    // "FILE:LINE: reason" of the first storm passed over; empty for none.
    const std::string& FirstSkip() const { return m_firstSkip; }

protected:
    const TrackReaderSetup& Setup() const { return m_setup; }
    bool Fail(int line, std::string_view message, std::string* error) const;
    // A malformed storm: strict, the reading fails with the reason; else the
    // reason goes to the warnings, naming the storm, and is counted.
    bool SkipStorm(int line, std::string_view reason, std::string_view stormId, std::string* error);
    void Warn(int line, std::string_view message) const;
    bool Wanted(const BestTrackStorm& storm) const { return !m_setup.keep || m_setup.keep(storm); }
    // Counts a storm read whole, then hands it to the sink when it is kept;
    // false when the sink stops the reading.
    bool Done(BestTrackStorm&& storm, bool kept);

private:
    TrackReaderSetup m_setup;
    void Flush();

    int m_skipped = 0;
    int m_read = 0;
    std::string m_firstSkip;
    // Warnings held until a storm is read: an input of nothing but malformed
    // storms is refused with the first of them instead.
    std::vector<std::string> m_pending;
};
