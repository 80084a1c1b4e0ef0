/*
 * Turns a byte span into numbers and strings. Every read takes its bytes through Take, the one
 * place that moves the position. Once an error is recorded, Take hands out empty spans, which the
 * public reads turn into zero or an empty string.
 */
#include "engine/serial/ByteReader.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

// An empty span from a failed read leaves the value at zero. Copying with memcpy also allows a
// source at an unaligned address.
template <class T> T LittleEndian(std::span<const std::uint8_t> bytes) {
    static_assert(std::endian::native == std::endian::little, "the save format is little-endian");
    T value{};
    if (bytes.size() == sizeof(T)) {
        std::memcpy(&value, bytes.data(), sizeof(T));
    }
    return value;
}

} // namespace

std::span<const std::uint8_t> ByteReader::Take(std::size_t count, const char* what) {
    if (Failed()) {
        return {};
    }
    if (count > Remaining()) {
        Fail("cut short at byte " + std::to_string(_position) + " reading " + what);
        return {};
    }
    std::span<const std::uint8_t> taken = _bytes.subspan(_position, count);
    _position += count;
    return taken;
}

std::uint8_t ByteReader::ReadByte() {
    std::span<const std::uint8_t> taken = Take(1, "a byte");
    return taken.empty() ? 0 : taken[0];
}

std::int32_t ByteReader::ReadInt32() {
    return LittleEndian<std::int32_t>(Take(4, "a 32-bit integer"));
}

std::int64_t ByteReader::ReadInt64() {
    return LittleEndian<std::int64_t>(Take(8, "a 64-bit integer"));
}

float ByteReader::ReadSingle() {
    return LittleEndian<float>(Take(4, "a float"));
}

// Each byte gives seven bits, and its top bit says that another follows: AC 02 gives 0x2C + (2 <<
// 7) = 300.
std::uint32_t ByteReader::ReadLengthPrefix() {
    constexpr int MAX_GROUPS = 5;
    std::uint32_t length = 0;
    for (int group = 0; group < MAX_GROUPS && !Failed(); ++group) {
        std::uint8_t byte = ReadByte();
        // Four groups fill 28 bits, so the fifth may add only three. The limit also rules out a
        // continuation bit here.
        if (group == MAX_GROUPS - 1 && byte > 0x07) {
            Fail("string length at byte " + std::to_string(_position - 1) + " exceeds 31 bits");
            return 0;
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            return length;
        }
    }
    return 0;
}

std::string ByteReader::ReadString() {
    std::size_t start = _position;
    std::uint32_t length = ReadLengthPrefix();
    if (!Failed() && length > Remaining()) {
        // After this failure Take returns an empty span, so the claimed length never sizes an
        // allocation.
        Fail("string at byte " + std::to_string(start) + " claims " + std::to_string(length) + " bytes, " +
             std::to_string(Remaining()) + " remain");
    }
    std::span<const std::uint8_t> text = Take(length, "a string");
    return std::string(text.begin(), text.end());
}

void ByteReader::Fail(std::string message) {
    if (!Failed()) {
        // An empty message would leave Failed() false.
        _error = message.empty() ? "unknown failure" : std::move(message);
    }
}

} // namespace engine
