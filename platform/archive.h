#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// Raised by CArchive when a read runs past the end of the data or the data
// cannot be what it claims to be. Whoever opened the file shows Message().
class CArchiveException : public std::exception {
public:
    enum Cause { endOfFile = 1, badFormat = 2 };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}

    Cause GetCause() const { return m_cause; }
    const char* what() const noexcept override;
    // The text the user sees: "Unexpected file format." for every cause.
    static const char* Message();

private:
    Cause m_cause;
};

// The binary stream a storm file is written through: little-endian 32-bit
// integers and 64-bit IEEE doubles, and counted strings (one length byte, or
// 0xFF followed by a 16-bit length). It works on bytes in memory only; opening
// and writing files is the caller's business.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // A storing archive that appends to its own buffer.
    CArchive();
    // A loading archive over bytes that must outlive it.
    explicit CArchive(std::string_view bytes);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void WriteInt32(std::int32_t value);
    void WriteDouble(double value);
    // Writes the whole text; a text longer than 65535 characters is cut there,
    // the most the counted form can carry.
    void WriteString(std::string_view text);

    // Each read throws CArchiveException(endOfFile) when the data ends first.
    std::int32_t ReadInt32();
    double ReadDouble();
    std::string ReadString();

    CArchive& operator<<(std::int32_t value);
    CArchive& operator<<(double value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(double& value);

    // Makes room for bytes more to be stored without growing the buffer.
    void Reserve(std::size_t bytes) { m_buffer.reserve(m_buffer.size() + bytes); }
    // Bytes written so far (storing).
    const std::string& Buffer() const { return m_buffer; }
    std::string TakeBuffer();
    // Bytes not yet read (loading).
    std::size_t Remaining() const { return m_input.size() - m_position; }

private:
    void Need(std::size_t count) const;

    Mode m_mode;
    std::string m_buffer;
    std::string_view m_input;
    std::size_t m_position = 0;
};
