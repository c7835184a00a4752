#include "tests/net/nhcserver.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

NhcTestServer::NhcTestServer(const std::string& fixture, bool plain) : m_plain(plain) {
    std::string pattern = (std::filesystem::temp_directory_path() / "galeplot-nhc-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    m_dir = pattern;
    std::filesystem::copy(std::filesystem::path(GALEPLOT_NHC_FIXTURES) / fixture, Root(),
                          std::filesystem::copy_options::recursive);
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string root = Root().string();
    std::string dir = m_dir.string();
    std::vector<std::string> args = {"python3", GALEPLOT_NHC_SERVER, "--root", root, "--dir", dir};
    if (plain)
        args.push_back("--plain");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    m_stdin = in[1];
    if (spawned != 0) {
        close(out[0]);
        return;
    }
    m_pid = pid;
    FILE* ready = fdopen(out[0], "r");
    char line[128] = {};
    if (ready != nullptr && std::fgets(line, sizeof line, ready) != nullptr) {
        if (plain)
            std::sscanf(line, "ready %d", &m_trusted);
        else
            std::sscanf(line, "ready %d %d %d", &m_trusted, &m_selfSigned, &m_wrongHost);
    }
    if (ready != nullptr)
        std::fclose(ready);
}

NhcTestServer::~NhcTestServer() {
    Stop();
    if (!m_dir.empty())
        std::filesystem::remove_all(m_dir);
}

void NhcTestServer::Stop() {
    if (m_stdin >= 0)
        close(m_stdin); // the server ends when its input does
    m_stdin = -1;
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}

std::string NhcTestServer::Trusted() const {
    return std::string(m_plain ? "http" : "https") + "://127.0.0.1:" + std::to_string(m_trusted);
}

std::string NhcTestServer::SelfSigned() const {
    return "https://127.0.0.1:" + std::to_string(m_selfSigned);
}

std::string NhcTestServer::WrongHost() const {
    return "https://127.0.0.1:" + std::to_string(m_wrongHost);
}
