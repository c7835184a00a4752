#pragma once

#include <filesystem>
#include <string>

// The loopback stand-in for NHC's servers (nhcserver.py), started for a test
// suite and stopped with it. It serves a copy of a fixture folder, which the
// tests may change between requests.
class NhcTestServer {
public:
    // plain: one http:// server instead of the three https:// ones.
    explicit NhcTestServer(const std::string& fixture, bool plain = false);
    ~NhcTestServer();
    NhcTestServer(const NhcTestServer&) = delete;
    NhcTestServer& operator=(const NhcTestServer&) = delete;

    bool Ready() const { return m_trusted != 0; }
    // Roots of the server with a certificate of the test CA, a self-signed
    // one, and one of the test CA for another host name.
    std::string Trusted() const;
    std::string SelfSigned() const;
    std::string WrongHost() const;
    std::string CaFile() const { return (m_dir / "ca.pem").string(); }
    // The folder served.
    std::filesystem::path Root() const { return m_dir / "root"; }
    // Stops the server: later requests find nobody listening.
    void Stop();

private:
    std::filesystem::path m_dir;
    bool m_plain = false;
    int m_pid = -1;
    int m_stdin = -1;
    int m_trusted = 0;
    int m_selfSigned = 0;
    int m_wrongHost = 0;
};
