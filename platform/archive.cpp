#include "platform/archive.h"

#include <bit>
#include <cstring>
#include <limits>

static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
              "the storm file stores IEEE 754 doubles");

namespace {

void PutLittle(std::string& out, std::uint64_t value, int bytes) {
    char data[8];
    for (int i = 0; i < bytes; ++i)
        data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out.append(data, static_cast<std::size_t>(bytes));
}

std::uint64_t GetLittle(const char* data, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return value;
}

} // namespace

const char* CArchiveException::what() const noexcept {
    return Message();
}

const char* CArchiveException::Message() {
    return "Unexpected file format.";
}

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(std::string_view bytes) : m_mode(load), m_input(bytes) {}

void CArchive::WriteInt32(std::int32_t value) {
    PutLittle(m_buffer, static_cast<std::uint32_t>(value), 4);
}

void CArchive::WriteDouble(double value) {
    PutLittle(m_buffer, std::bit_cast<std::uint64_t>(value), 8);
}

void CArchive::WriteString(std::string_view text) {
    if (text.size() > 0xFFFF)
        text = text.substr(0, 0xFFFF);
    if (text.size() < 0xFF) {
        m_buffer.push_back(static_cast<char>(text.size()));
    } else {
        m_buffer.push_back(static_cast<char>(0xFF));
        PutLittle(m_buffer, text.size(), 2);
    }
    m_buffer.append(text);
}

void CArchive::Need(std::size_t count) const {
    if (Remaining() < count)
        throw CArchiveException(CArchiveException::endOfFile);
}

std::int32_t CArchive::ReadInt32() {
    Need(4);
    const auto value = static_cast<std::uint32_t>(GetLittle(m_input.data() + m_position, 4));
    m_position += 4;
    return static_cast<std::int32_t>(value);
}

double CArchive::ReadDouble() {
    Need(8);
    const std::uint64_t bits = GetLittle(m_input.data() + m_position, 8);
    m_position += 8;
    return std::bit_cast<double>(bits);
}

std::string CArchive::ReadString() {
    Need(1);
    std::size_t length = static_cast<unsigned char>(m_input[m_position]);
    m_position += 1;
    if (length == 0xFF) {
        Need(2);
        length = GetLittle(m_input.data() + m_position, 2);
        m_position += 2;
    }
    Need(length);
    std::string text(m_input.substr(m_position, length));
    m_position += length;
    return text;
}

CArchive& CArchive::operator<<(std::int32_t value) {
    WriteInt32(value);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    WriteDouble(value);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value) {
    value = ReadInt32();
    return *this;
}

CArchive& CArchive::operator>>(double& value) {
    value = ReadDouble();
    return *this;
}

std::string CArchive::TakeBuffer() {
    std::string out;
    out.swap(m_buffer);
    return out;
}
