// DAF/SPK layout shared by the fit and the cut: little-endian words, the file
// record, and one writer that lays a kernel out as the shipped asset has it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk::kernel {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kRecordBytes = 1024;
inline constexpr std::size_t kCommentChars = 1000;  // characters used per comment record
inline constexpr std::size_t kNameChars = 40;       // segment name: (ND + (NI+1)/2) words
inline constexpr std::size_t kFileNameChars = 60;
inline constexpr int kSummariesPerRecord = 25;  // (128 - 3) / 5 words for ND=2, NI=6
inline constexpr std::size_t kFtpOffset = 699;
inline constexpr char kEot = 4;

// The DAF standard's check string: a file sent through a text-mode transfer
// comes out with these bytes altered.
inline constexpr std::array<std::uint8_t, 28> kFtpString = {
    'F', 'T', 'P', 'S', 'T', 'R', ':', '\r', ':', '\n', ':', '\r', '\n', ':',
    '\r', 0x00, ':', 0x81, ':', 0x10, 0xCE, ':', 'E', 'N', 'D', 'F', 'T', 'P'};

// A failure with a message meant for the person running the tool.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::int32_t getI32(const Bytes& b, std::size_t at);
double getF64(const Bytes& b, std::size_t at);
void putI32(Bytes& b, std::size_t at, std::int32_t v);
void putF64(Bytes& b, std::size_t at, double v);

// Byte offset of a DAF word address (words count from 1).
constexpr std::size_t wordOffset(std::int64_t word) {
  return static_cast<std::size_t>(word - 1) * 8;
}

// One SPK segment to be written: its summary fields and its data words
// (records followed by the type 2 directory).
struct Segment {
  std::string name;  // at most 40 characters, blank-filled on write
  double lo = 0, hi = 0;
  std::int32_t target = 0, center = 0, frame = 1, type = 2;
  Bytes data;  // raw little-endian words, a multiple of 8 bytes
};

struct Kernel {
  std::string fileName;  // internal file name, at most 60 characters
  Bytes comments;        // whole comment records, a multiple of 1024 bytes
  std::vector<Segment> segments;
};

// Lays the kernel out: file record, comment records, one summary record, one
// names record, then the segments' data in summary order, zero-filled to a
// whole record.
Bytes writeKernel(const Kernel& k);

// Comment records holding `text`: lines split at '\n' become NUL-separated,
// an EOT ends the text, 1000 characters per record, zero after.
Bytes commentRecords(const std::string& text, std::size_t records);

}  // namespace vk::kernel
