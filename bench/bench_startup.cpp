// Start-up time of the window program: from launching build/app/galeplot to
// the first frame of its map on the screen, under Xvfb. The screen is read
// straight from Xvfb's frame-buffer file, so a frame is seen within a
// millisecond of being drawn. Target: under half a second.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t Little32(const std::uint8_t* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A private X server whose screen is a memory-mapped XWD file.
class VirtualScreen {
public:
    VirtualScreen() {
        char pattern[] = "/tmp/galeplot-startup-XXXXXX";
        if (!::mkdtemp(pattern))
            return;
        m_dir = pattern;
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const std::string fd = std::to_string(ready[1]);
        const std::string fbdir = m_dir.string();
        std::vector<std::string> args = {"Xvfb",      "-displayfd",   fd,       "-screen",
                                         "0",         "1280x1024x24", "-fbdir", fbdir,
                                         "-nolisten", "tcp",          "-br"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&m_server, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
            m_server = 0;
            return;
        }
        ::close(ready[1]);
        char number[16] = {};
        const ssize_t got = ::read(ready[0], number, sizeof number - 1);
        ::close(ready[0]);
        if (got <= 0)
            return;
        m_display = ":" + std::string(number, std::strcspn(number, "\n"));
        Map();
    }
    ~VirtualScreen() {
        if (m_pixels)
            ::munmap(const_cast<std::uint8_t*>(m_file), m_size);
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
        std::error_code ec;
        if (!m_dir.empty())
            fs::remove_all(m_dir, ec);
    }

    bool Ready() const { return m_pixels != nullptr; }
    const std::string& Display() const { return m_display; }

    // Share of sampled screen points that show the map's sea blue.
    double SeaShare() const {
        int sea = 0, samples = 0;
        for (int y = m_height / 8; y < m_height * 7 / 8; y += 16) {
            for (int x = m_width / 8; x < m_width * 7 / 8; x += 16) {
                const std::uint8_t* p = m_pixels + std::size_t(y) * m_stride + std::size_t(x) * 4;
                const std::uint32_t v = m_littleEndianPixels ? Little32(p) : Big32(p);
                const unsigned r = (v & m_red) >> Shift(m_red);
                const unsigned g = (v & m_green) >> Shift(m_green);
                const unsigned b = (v & m_blue) >> Shift(m_blue);
                sea += b >= 100 && r < 40 && g < 40;
                ++samples;
            }
        }
        return samples ? double(sea) / samples : 0;
    }

private:
    void Map() {
        const fs::path file = m_dir / "Xvfb_screen0";
        const int fd = ::open(file.c_str(), O_RDONLY);
        if (fd < 0)
            return;
        struct stat info {};
        ::fstat(fd, &info);
        m_size = std::size_t(info.st_size);
        void* mapped = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, 0);
        ::close(fd);
        if (mapped == MAP_FAILED || m_size < 100)
            return;
        m_file = static_cast<const std::uint8_t*>(mapped);
        // The header's fields are in the server's byte order; a sane header
        // size tells which that is.
        const bool big = Big32(m_file) < 4096;
        auto field = [&](int offset) {
            return big ? Big32(m_file + offset) : Little32(m_file + offset);
        };
        const std::uint32_t headerSize = field(0);
        m_width = int(field(16));
        m_height = int(field(20));
        m_littleEndianPixels = field(28) == 0;
        const std::uint32_t bitsPerPixel = field(44);
        m_stride = field(48);
        m_red = field(56);
        m_green = field(60);
        m_blue = field(64);
        const std::uint32_t colours = field(76);
        const std::size_t offset = headerSize + std::size_t(colours) * 12;
        if (bitsPerPixel != 32 || offset + std::size_t(m_height) * m_stride > m_size)
            return;
        m_pixels = m_file + offset;
    }

    fs::path m_dir;
    pid_t m_server = 0;
    std::string m_display;
    const std::uint8_t* m_file = nullptr;
    const std::uint8_t* m_pixels = nullptr;
    std::size_t m_size = 0;
    int m_width = 0, m_height = 0;
    std::size_t m_stride = 0;
    bool m_littleEndianPixels = true;
    std::uint32_t m_red = 0, m_green = 0, m_blue = 0;
};

fs::path ProgramPath() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "galeplot";
}

template <typename Condition> bool WaitFor(Condition condition, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

void BM_StartupToFirstMap(benchmark::State& state) {
    static VirtualScreen screen;
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) {
        state.SkipWithError("build/app/galeplot is not built");
        return;
    }
    if (!screen.Ready()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    // A folder of its own and a fresh profile: the program reads and writes there.
    char pattern[] = "/tmp/galeplot-startup-run-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string work = pattern;
    const std::string display = "DISPLAY=" + screen.Display();
    const std::string config = "XDG_CONFIG_HOME=" + work;
    std::vector<std::string> env = {display, config};
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) &&
            std::strncmp(*e, "QT_QPA_PLATFORM=", 16))
            env.push_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    const int devnull = ::open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);

    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t child = 0;
        if (::posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        const bool shown = WaitFor([&] { return screen.SeaShare() > 0.2; }, 10);
        const auto shownAt = Clock::now();
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        if (!shown) {
            state.SkipWithError("no map appeared within 10 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shownAt - start).count());
        // The next start must begin on an empty screen.
        WaitFor([&] { return screen.SeaShare() == 0; }, 5);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(devnull);
    std::error_code ec;
    fs::remove_all(work, ec);
}

} // namespace

BENCHMARK(BM_StartupToFirstMap)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
