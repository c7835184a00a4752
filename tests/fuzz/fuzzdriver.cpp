// Runs a fuzz target without libFuzzer (the gcc build): every file named on the
// command line or found in a named folder, folders in the order of their file
// names, then random mutations of them until --seconds have passed (none by
// default, so that a test run replays the same inputs on every machine).
// Coverage-guided fuzzing needs the clang build (GALEPLOT_FUZZ).
//
// Usage: fuzz_NAME [--seconds N] [--seed S] FILE_OR_FOLDER...
//
// On a crash the input being tried is written to crash-input in the current
// folder, so that it can be replayed by naming the file.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GALEPLOT_HAVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GALEPLOT_HAVE_ASAN 1
#endif
#endif
#ifdef GALEPLOT_HAVE_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input under test, kept where the signal handler can reach it.
const Bytes* g_current = nullptr;

void SaveCurrentInput() {
    if (g_current) {
        const int fd = ::open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ssize_t ignored = ::write(fd, g_current->data(), g_current->size());
            (void)ignored;
            ::close(fd);
        }
        const char note[] = "fuzz driver: input written to crash-input\n";
        ssize_t ignored = ::write(2, note, sizeof note - 1);
        (void)ignored;
    }
}

void WriteCrashInput(int signal) {
    SaveCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool ReadFile(const std::filesystem::path& path, Bytes* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void Run(const Bytes& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

// One random edit of the kinds that break readers: flipped bits, bytes that
// are boundaries of their type, insertions, deletions, cuts and repeats.
void Mutate(Bytes* data, std::mt19937_64& rng) {
    auto pick = [&rng](std::size_t n) { return n ? std::size_t(rng() % n) : 0; };
    static const std::uint8_t kEdges[] = {0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff, '\n', '\r',
                                          ' ',  '-',  '0',  '9',  '.',  '/',  ':',  '['};
    switch (rng() % 7) {
    case 0:
        if (!data->empty())
            (*data)[pick(data->size())] ^= std::uint8_t(1u << (rng() % 8));
        break;
    case 1:
        if (!data->empty())
            (*data)[pick(data->size())] = kEdges[pick(sizeof kEdges)];
        break;
    case 2:
        data->insert(data->begin() + std::ptrdiff_t(pick(data->size() + 1)),
                     kEdges[pick(sizeof kEdges)]);
        break;
    case 3:
        if (!data->empty()) {
            const std::size_t at = pick(data->size());
            const std::size_t len = 1 + pick(std::min<std::size_t>(16, data->size() - at));
            data->erase(data->begin() + std::ptrdiff_t(at),
                        data->begin() + std::ptrdiff_t(at + len));
        }
        break;
    case 4:
        data->resize(pick(data->size() + 1));
        break;
    case 5:
        if (!data->empty() && data->size() < 65536) {
            const std::size_t at = pick(data->size());
            const std::size_t len = 1 + pick(std::min<std::size_t>(64, data->size() - at));
            const Bytes chunk(data->begin() + std::ptrdiff_t(at),
                              data->begin() + std::ptrdiff_t(at + len));
            data->insert(data->begin() + std::ptrdiff_t(pick(data->size() + 1)), chunk.begin(),
                         chunk.end());
        }
        break;
    default:
        if (data->size() >= 4) {
            // A four-byte little-endian count or length set to an edge value.
            static const std::uint32_t kCounts[] = {0,  1,  0x7fffffff, 0x80000000, 0xffffffff,
                                                    79, 80, 255,        65535};
            const std::uint32_t v = kCounts[pick(std::size(kCounts))];
            const std::size_t at = pick(data->size() - 3);
            for (int i = 0; i < 4; ++i)
                (*data)[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
        }
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    std::uint64_t seed = 1;
    std::vector<Bytes> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
            continue;
        }
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
            continue;
        }
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                Bytes data;
                if (!ReadFile(file, &data)) {
                    std::fprintf(stderr, "fuzz driver: cannot read %s\n", file.c_str());
                    return 2;
                }
                inputs.push_back(std::move(data));
            }
        } else {
            Bytes data;
            if (!ReadFile(arg, &data)) {
                std::fprintf(stderr, "fuzz driver: cannot read %s\n", arg.c_str());
                return 2;
            }
            inputs.push_back(std::move(data));
        }
    }
#ifdef GALEPLOT_HAVE_ASAN
    // A sanitizer report ends the process without a signal.
    __sanitizer_set_death_callback(SaveCurrentInput);
#endif
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, WriteCrashInput);

    inputs.push_back({}); // the empty file is always worth a try
    for (const Bytes& input : inputs)
        Run(input);

    std::mt19937_64 rng(seed);
    std::uint64_t runs = inputs.size();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 64; ++batch) {
            Bytes data = inputs[rng() % inputs.size()];
            const int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e)
                Mutate(&data, rng);
            Run(data);
            ++runs;
        }
    }
    std::printf("fuzz driver: %llu inputs ran clean (%zu seeds and regressions)\n",
                static_cast<unsigned long long>(runs), inputs.size() - 1);
    return 0;
}
