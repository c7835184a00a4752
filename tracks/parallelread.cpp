#include "tracks/parallelread.h"

#include "io/textlines.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kDefaultBlock = std::size_t{1} << 19;
constexpr std::size_t kReadMore = std::size_t{1} << 14;
constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

// One thing a reader found, kept until the parts before it are handed on.
struct Event {
    enum class Kind { Warn, Skip, Storm, StormId };
    Kind kind = Kind::Warn;
    std::string text; // the warning, the skip's message or the id
    std::string first;
    int line = 0;
    bool kept = false;
    std::any value;
};

// What the worker of one block found: the storms that begin in the block.
struct Part {
    enum class End { Clean, ReaderFault, ReadFault };
    std::vector<Event> events;
    End end = End::Clean;
    std::string error;
    bool done = false;
};

class CRecorder : public CTrackReadEvents {
public:
    CRecorder(Part* part, const StormSteps& steps) : m_part(part), m_steps(steps) {}

    void Warn(const std::string& message) {
        Event event;
        event.text = message;
        m_part->events.push_back(std::move(event));
    }
    void Skip(std::string first, std::string message) override {
        Event event;
        event.kind = Event::Kind::Skip;
        event.first = std::move(first);
        event.text = std::move(message);
        m_part->events.push_back(std::move(event));
    }
    void Storm(BestTrackStorm&& storm, bool kept) override {
        Event event;
        event.kind = Event::Kind::Storm;
        event.kept = kept;
        if (kept && m_steps.map)
            event.value = m_steps.map(std::move(storm));
        m_part->events.push_back(std::move(event));
    }
    void StormId(const std::string& id, int line) override {
        Event event;
        event.kind = Event::Kind::StormId;
        event.text = id;
        event.line = line;
        m_part->events.push_back(std::move(event));
    }

private:
    Part* m_part;
    const StormSteps& m_steps;
};

// Bytes of the file from an offset on, read as they are needed.
class CFileWindow {
public:
    // bytes is the worker's buffer, used again from block to block.
    CFileWindow(int fd, std::uint64_t offset, const std::string& path, std::string& bytes)
        : m_fd(fd), m_offset(offset), m_path(path), m_bytes(bytes) {
        m_bytes.clear();
    }

    // Reads until the window holds at least size bytes or the file ends.
    bool FillTo(std::size_t size, std::string* error) {
        while (m_bytes.size() < size && !m_end) {
            const std::size_t old = m_bytes.size();
            m_bytes.resize(size);
            const ssize_t got =
                ::pread(m_fd, m_bytes.data() + old, size - old, static_cast<off_t>(m_offset + old));
            if (got < 0 && errno == EINTR) {
                m_bytes.resize(old);
                continue;
            }
            if (got < 0) {
                const int code = errno;
                m_bytes.resize(old);
                *error = m_path + ": " + std::strerror(code);
                return false;
            }
            m_bytes.resize(old + static_cast<std::size_t>(got));
            m_end = got == 0;
        }
        return true;
    }
    // Forgets the first n bytes.
    void Drop(std::size_t n) {
        m_bytes.erase(0, n);
        m_offset += n;
    }
    std::string_view Bytes() const { return m_bytes; }
    std::uint64_t Offset() const { return m_offset; }
    bool End() const { return m_end; }

private:
    int m_fd;
    std::uint64_t m_offset;
    const std::string& m_path;
    std::string& m_bytes;
    bool m_end = false;
};

class CParallelRead {
public:
    CParallelRead(const ParallelReadSetup& setup, const StormSteps& steps, std::size_t parts,
                  std::size_t block)
        : m_setup(setup), m_steps(steps), m_block(block), m_countKnown(parts), m_parts(parts),
          m_newlines(parts, -1), m_linesBefore(parts, 0) {
        for (auto& part : m_parts)
            part = std::make_unique<Part>();
    }

    bool Run(ParallelReadResult* result, std::string* error);

private:
    void Work();
    void ReadPart(std::size_t k, Part* part, std::string& buffer);
    void ReadLines(CFileWindow& window, std::size_t at, std::uint64_t end, long long number,
                   Part* part);
    void PublishNewlines(std::size_t k, long long count);
    long long LinesBefore(std::size_t k);

    const ParallelReadSetup& m_setup;
    const StormSteps& m_steps;
    std::size_t m_block;
    std::size_t m_maxInFlight = 1;

    std::mutex m_mutex;
    // Each wakes only those who wait for it: the merging thread for a block
    // read, workers for room to read on, the worker of each block for the
    // lines before it (one each: waking them all at every count kept them
    // queuing on the lock).
    std::condition_variable m_partDone;
    std::condition_variable m_room;
    std::vector<std::condition_variable> m_countKnown;
    std::vector<std::unique_ptr<Part>> m_parts;
    std::vector<long long> m_newlines; // of each block, -1 until counted
    std::vector<long long> m_linesBefore;
    std::size_t m_counted = 0; // blocks whose lines before them are known
    std::size_t m_next = 0;    // the next block to take
    std::size_t m_merged = 0;  // blocks handed on
    // Blocks handed on, freed by the workers: freeing their storms took the
    // handing on, the one step in series, as long as the handing itself.
    std::vector<std::unique_ptr<Part>> m_spent;
    bool m_abort = false;
};

void CParallelRead::PublishNewlines(std::size_t k, long long count) {
    std::size_t from = 0;
    std::size_t to = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_newlines[k] = count;
        from = m_counted + 1;
        while (m_counted + 1 < m_parts.size() && m_newlines[m_counted] >= 0) {
            m_linesBefore[m_counted + 1] = m_linesBefore[m_counted] + m_newlines[m_counted];
            ++m_counted;
        }
        to = m_counted;
    }
    for (std::size_t j = from; j <= to; ++j)
        m_countKnown[j].notify_one();
}

long long CParallelRead::LinesBefore(std::size_t k) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_countKnown[k].wait(lock, [&] { return m_abort || m_counted >= k; });
    return m_linesBefore[k];
}

// The line at i, to its end or, for a line longer than any the reader
// takes, its first maxLine + 1 bytes; more of the file is read as needed.
// False when reading fails.
bool LineAt(CFileWindow& window, std::size_t i, std::size_t maxLine, std::string_view* line,
            std::size_t* newline, std::string* error) {
    for (;;) {
        const std::string_view bytes = window.Bytes();
        *newline = bytes.find('\n', i);
        if (*newline != std::string_view::npos || window.End() || bytes.size() - i > maxLine) {
            const std::size_t end = *newline != std::string_view::npos ? *newline : bytes.size();
            *line = bytes.substr(i, std::min(end - i, maxLine + 1));
            return true;
        }
        if (!window.FillTo(bytes.size() + kReadMore, error))
            return false;
    }
}

// memchr goes through a line in a few steps where a loop over its bytes
// takes one a byte.
long long CountNewlines(std::string_view bytes) {
    long long count = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++count;
        p = static_cast<const char*>(newline) + 1;
    }
    return count;
}

std::string_view WithoutReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

void CParallelRead::ReadPart(std::size_t k, Part* part, std::string& buffer) {
    const std::uint64_t start = static_cast<std::uint64_t>(k) * m_block;
    const std::uint64_t end = k + 1 == m_parts.size() ? kNoEnd : start + m_block;
    // The byte before the block says whether the block begins a line.
    const std::size_t first = k == 0 ? 0 : 1; // where the block begins in the window
    CFileWindow window(m_setup.fd, start - first, m_setup.path, buffer);
    const bool read = window.FillTo(first + m_block, &part->error);
    std::string_view bytes = window.Bytes();
    const std::size_t blockEnd = std::min(bytes.size(), first + m_block);
    const auto counted = [&](std::size_t from, std::size_t to) {
        return from >= to ? 0LL : CountNewlines(bytes.substr(from, to - from));
    };
    PublishNewlines(k, counted(first, blockEnd));
    if (!read) {
        part->end = Part::End::ReadFault;
        return;
    }
    // The block's own storms begin at its first line that begins a storm;
    // the lines before belong to the storm of the block before.
    std::size_t at = 0;
    if (k > 0) {
        at = std::string_view::npos;
        std::size_t i = first;
        if (blockEnd > first && bytes[first - 1] != '\n') {
            const std::size_t newline = bytes.find('\n', first);
            i = newline == std::string_view::npos ? blockEnd : newline + 1;
        }
        while (i < blockEnd) {
            std::string_view line;
            std::size_t newline = 0;
            if (!LineAt(window, i, m_setup.maxLine, &line, &newline, &part->error)) {
                part->end = Part::End::ReadFault;
                return;
            }
            bytes = window.Bytes();
            if (m_setup.format->startsStorm(WithoutReturn(line))) {
                at = i;
                break;
            }
            if (newline == std::string_view::npos)
                break;
            i = newline + 1;
        }
        if (at == std::string_view::npos)
            return;
    }
    const long long number = LinesBefore(k) + 1 + counted(first, at);
    ReadLines(window, at, end, number, part);
}

void CParallelRead::ReadLines(CFileWindow& window, std::size_t at, std::uint64_t end,
                              long long number, Part* part) {
    CRecorder recorder(part, m_steps);
    TrackReaderSetup setup;
    setup.fileName = m_setup.fileName;
    setup.keep = m_steps.keep;
    setup.warn = [&recorder](const std::string& message) { recorder.Warn(message); };
    setup.strict = m_setup.strict;
    const std::unique_ptr<CTrackReader> reader = m_setup.format->open(std::move(setup));
    reader->RecordInto(&recorder);
    const std::size_t maxLine = m_setup.maxLine;
    for (;;) {
        if (at > m_block) {
            window.Drop(at); // what is read is forgotten as the worker reads on
            at = 0;
        }
        std::string_view line;
        std::size_t newline = 0;
        if (!LineAt(window, at, maxLine, &line, &newline, &part->error)) {
            part->end = Part::End::ReadFault;
            return;
        }
        if (newline == std::string_view::npos && line.empty() && window.End())
            break;
        if (window.Offset() + at >= end && m_setup.format->startsStorm(WithoutReturn(line)))
            break; // the storms of the next block
        if (line.size() > maxLine) {
            part->error =
                CTextFileLines::LineTooLong(m_setup.path, static_cast<int>(number), maxLine);
            part->end = Part::End::ReadFault;
            return;
        }
        if (!reader->Line(WithoutReturn(line), static_cast<int>(number), &part->error)) {
            part->end = Part::End::ReaderFault;
            return;
        }
        ++number;
        if (newline == std::string_view::npos)
            break; // the last line, without a line end
        at = newline + 1;
    }
    if (!reader->FinishPart(&part->error))
        part->end = Part::End::ReaderFault;
}

void CParallelRead::Work() {
    // Room for a block and the end of its last storm, so that the buffer
    // never grows (a grown buffer of every worker stays in the process).
    std::string buffer;
    buffer.reserve(2 * m_block + kReadMore);
    std::vector<std::unique_ptr<Part>> spent;
    for (;;) {
        std::size_t k = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_room.wait(lock, [&] {
                return m_abort || m_next >= m_parts.size() || m_next < m_merged + m_maxInFlight;
            });
            if (m_abort || m_next >= m_parts.size())
                return;
            k = m_next++;
            spent.swap(m_spent);
        }
        spent.clear();
        Part* const part = m_parts[k].get();
        try {
            ReadPart(k, part, buffer);
        } catch (const std::exception& e) {
            part->end = Part::End::ReadFault;
            part->error = m_setup.fileName + ": " + e.what();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        part->done = true;
        m_partDone.notify_one();
    }
}

bool CParallelRead::Run(ParallelReadResult* result, std::string* error) {
    unsigned threads = m_setup.threads != 0 ? m_setup.threads : std::thread::hardware_concurrency();
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(m_parts.size()));
    // Enough blocks in flight that no worker waits on a slow one, few enough
    // that memory stays small.
    m_maxInFlight = static_cast<std::size_t>(threads) + threads / 2 + 1;
    std::vector<std::thread> workers;
    if (m_parts.size() == 1) {
        Work();
    } else {
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back([this] { Work(); });
    }
    CStormTally tally(m_setup.warn);
    CStormIds ids;
    bool stopped = false;
    bool ok = true;
    for (std::size_t k = 0; k < m_parts.size() && ok && !stopped; ++k) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_partDone.wait(lock, [&] { return m_parts[k]->done; });
        }
        std::unique_ptr<Part> part = std::move(m_parts[k]);
        for (Event& event : part->events) {
            switch (event.kind) {
            case Event::Kind::Warn:
                if (m_setup.warn)
                    m_setup.warn(event.text);
                break;
            case Event::Kind::Skip:
                tally.Skip(std::move(event.first), std::move(event.text));
                break;
            case Event::Kind::Storm:
                tally.Read();
                stopped = event.kept && m_steps.reduce && !m_steps.reduce(std::move(event.value));
                break;
            case Event::Kind::StormId:
                ids.Saw(event.text, event.line);
                break;
            }
            if (stopped)
                break;
        }
        if (!stopped && part->end != Part::End::Clean) {
            ok = false;
            *error = part->error;
            result->readerFailed = part->end == Part::End::ReaderFault;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_merged = k + 1;
        m_spent.push_back(std::move(part));
        m_room.notify_one();
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_abort = true;
        m_room.notify_all();
        for (std::condition_variable& known : m_countKnown)
            known.notify_all();
    }
    for (std::thread& worker : workers)
        worker.join();
    if (ok && !stopped)
        ids.WarnRepeats(m_setup.fileName, m_setup.warn);
    result->skipped = tally.Skipped();
    result->read = tally.StormsRead();
    result->firstSkip = tally.FirstSkip();
    return ok;
}

} // namespace

bool ReadStormsInParallel(const ParallelReadSetup& setup, const StormSteps& steps,
                          ParallelReadResult* result, std::string* error) {
    struct stat info {};
    if (::fstat(setup.fd, &info) != 0) {
        *error = setup.path + ": " + std::strerror(errno);
        return false;
    }
    const std::size_t block = setup.blockBytes != 0 ? setup.blockBytes : kDefaultBlock;
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    const std::size_t parts =
        static_cast<std::size_t>(std::max<std::uint64_t>(1, (size + block - 1) / block));
    CParallelRead reading(setup, steps, parts, block);
    return reading.Run(result, error);
}
