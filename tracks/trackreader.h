#pragma once

#include "tracks/besttrack.h"

#include <functional>
#include <memory>
#include <set>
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

// A field's text as a message quotes it: in single quotes, its first 40 bytes.
std::string QuotedField(std::string_view text);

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
    // The lines of a storm not kept are passed over unread where the format
    // says how many there are: a fault in them goes unseen.
    bool passOverUnkept = false;
};

// What readers pass over and read, counted for one input: a storm read,
// a malformed storm passed over with its warning. Warnings are held until a
// storm is read, so that an input of nothing but malformed storms is refused
// with the first of them instead.
class CStormTally {
public:
    explicit CStormTally(TrackWarn warn) : m_warn(std::move(warn)) {}
    // first is "FILE:LINE: reason", message the warning that names the storm.
    void Skip(std::string first, std::string message);
    void Read();

    int Skipped() const { return m_skipped; }
    int StormsRead() const { return m_read; }
    const std::string& FirstSkip() const { return m_firstSkip; }

private:
    void Flush();

    TrackWarn m_warn;
    int m_skipped = 0;
    int m_read = 0;
    std::string m_firstSkip;
    std::vector<std::string> m_pending;
};

// Storm ids of one input: the line of the first id that comes again.
class CStormIds {
public:
    void Saw(const std::string& id, int line);
    // The one warning for an input with repeated ids, or none.
    void WarnRepeats(std::string_view fileName, const TrackWarn& warn) const;

private:
    std::set<std::string> m_ids;
    int m_repeatLine = 0;
};

// Where a reader set to record sends what it finds, in the order of the
// file, instead of counting it and handing storms to its sink (the readers
// of the parts of a file read on several threads).
class CTrackReadEvents {
public:
    virtual ~CTrackReadEvents() = default;
    virtual void Skip(std::string first, std::string message) = 0;
    virtual void Storm(BestTrackStorm&& storm, bool kept) = 0;
    virtual void StormId(const std::string& id, int line) = 0;
};

class CTrackReader;

// Reads a whole text strictly with the reader open makes, every storm into
// *file (for tests and fuzzing). On failure *error holds "FILE:LINE: message"
// and *file is left empty.
bool ReadWholeText(std::string_view text, std::string_view fileName, BestTrackFile* file,
                   std::string* error,
                   const std::function<std::unique_ptr<CTrackReader>(TrackReaderSetup)>& open);

// A reader of one best-track format, fed a line at a time, so that a file of
// any size is read with the memory of the storms it keeps.
class CTrackReader {
public:
    explicit CTrackReader(TrackReaderSetup setup)
        : m_setup(std::move(setup)), m_tally(m_setup.warn) {}
    virtual ~CTrackReader() = default;
    CTrackReader(const CTrackReader&) = delete;
    CTrackReader& operator=(const CTrackReader&) = delete;

    // A line without its line end; number is 1-based. False with "FILE:LINE:
    // message" in *error when the file cannot be read on.
    virtual bool Line(std::string_view line, int number, std::string* error) = 0;
    // After the last line.
    virtual bool Finish(std::string* error) = 0;
    // After the last line of a part of a file that ends where a storm
    // begins: the storm in progress is closed; what is said of the whole
    // file is not.
    virtual bool FinishPart(std::string* error) { return Finish(error); }

    // Sends storms, skips and ids to events from now on.
    void RecordInto(CTrackReadEvents* events) { m_events = events; }

    // Storms passed over because their lines were malformed, and storms read.
    int SkippedStorms() const { return m_tally.Skipped(); }
    int StormsRead() const { return m_tally.StormsRead(); }
    // "FILE:LINE: reason" of the first storm passed over; empty for none.
    const std::string& FirstSkip() const { return m_tally.FirstSkip(); }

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
    // A storm id met in the file; WarnRepeatedIds says once if one came again.
    void SawStormId(const std::string& id, int line);
    void WarnRepeatedIds() const { m_ids.WarnRepeats(m_setup.fileName, m_setup.warn); }

private:
    TrackReaderSetup m_setup;
    CStormTally m_tally;
    CStormIds m_ids;
    CTrackReadEvents* m_events = nullptr;
};
