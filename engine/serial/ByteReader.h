#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Little-endian reads from a byte span that never step past its end. The first failure sticks:
// every later read returns zero or empty, so a parser can check once after a group of reads.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    float ReadSingle();
    // A string behind its byte length in 7-bit groups, low group first.
    std::string ReadString();

    // Records the failure unless an earlier one is already recorded.
    void Fail(std::string message);

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    std::size_t Remaining() const { return _bytes.size() - _position; }
    std::size_t Position() const { return _position; }

  private:
    // The next `count` bytes, or an empty span (and a failure) when fewer remain.
    std::span<const std::uint8_t> Take(std::size_t count, const char* what);
    std::uint32_t ReadLengthPrefix();

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::string _error;
};

} // namespace engine
