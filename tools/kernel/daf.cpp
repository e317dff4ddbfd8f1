#include "daf.hpp"

#include <bit>
#include <cstring>

namespace vk::kernel {

namespace {

std::uint64_t getU64(const Bytes& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

void putU64(Bytes& b, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

void putText(Bytes& b, std::size_t at, const std::string& s, std::size_t width, char fill) {
  if (s.size() > width) throw Error("text longer than " + std::to_string(width) + " characters: " + s);
  std::memcpy(b.data() + at, s.data(), s.size());
  std::memset(b.data() + at + s.size(), fill, width - s.size());
}

}  // namespace

std::int32_t getI32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return static_cast<std::int32_t>(v);
}

double getF64(const Bytes& b, std::size_t at) { return std::bit_cast<double>(getU64(b, at)); }

void putI32(Bytes& b, std::size_t at, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

void putF64(Bytes& b, std::size_t at, double v) { putU64(b, at, std::bit_cast<std::uint64_t>(v)); }

Bytes commentRecords(const std::string& text, std::size_t records) {
  if (text.size() + 1 > records * kCommentChars)
    throw Error("comment text does not fit in " + std::to_string(records) + " comment records");
  Bytes out(records * kRecordBytes, 0);
  for (std::size_t i = 0; i <= text.size(); ++i) {
    char c = i == text.size() ? kEot : (text[i] == '\n' ? '\0' : text[i]);
    out[(i / kCommentChars) * kRecordBytes + i % kCommentChars] = static_cast<std::uint8_t>(c);
  }
  return out;
}

Bytes writeKernel(const Kernel& k) {
  if (k.comments.size() % kRecordBytes != 0) throw Error("comment area is not whole records");
  if (k.segments.empty()) throw Error("no segments to write");
  if (k.segments.size() > static_cast<std::size_t>(kSummariesPerRecord))
    throw Error("more segments than one summary record holds (" +
                std::to_string(kSummariesPerRecord) + ")");

  const std::size_t commentRecs = k.comments.size() / kRecordBytes;
  const std::int64_t summaryRec = 2 + static_cast<std::int64_t>(commentRecs);
  const std::int64_t firstDataWord = (summaryRec + 1) * 128 + 1;

  std::int64_t words = 0;
  for (const auto& s : k.segments) {
    if (s.data.size() % 8 != 0) throw Error("segment data is not whole words");
    words += static_cast<std::int64_t>(s.data.size() / 8);
  }
  const std::int64_t freeWord = firstDataWord + words;
  const std::size_t dataBytes = static_cast<std::size_t>(words) * 8;
  const std::size_t total = (static_cast<std::size_t>(summaryRec) + 1) * kRecordBytes +
                            (dataBytes + kRecordBytes - 1) / kRecordBytes * kRecordBytes;
  if (freeWord > INT32_MAX) throw Error("kernel too large for 32-bit word addresses");

  Bytes out(total, 0);
  putText(out, 0, "DAF/SPK ", 8, ' ');
  putI32(out, 8, 2);
  putI32(out, 12, 6);
  putText(out, 16, k.fileName, kFileNameChars, ' ');
  putI32(out, 76, static_cast<std::int32_t>(summaryRec));
  putI32(out, 80, static_cast<std::int32_t>(summaryRec));
  putI32(out, 84, static_cast<std::int32_t>(freeWord));
  putText(out, 88, "LTL-IEEE", 8, ' ');
  std::memcpy(out.data() + kFtpOffset, kFtpString.data(), kFtpString.size());

  std::memcpy(out.data() + kRecordBytes, k.comments.data(), k.comments.size());

  const std::size_t sumOff = static_cast<std::size_t>(summaryRec - 1) * kRecordBytes;
  const std::size_t nameOff = sumOff + kRecordBytes;
  putF64(out, sumOff, 0.0);      // NEXT
  putF64(out, sumOff + 8, 0.0);  // PREV
  putF64(out, sumOff + 16, static_cast<double>(k.segments.size()));
  std::memset(out.data() + nameOff, ' ', kCommentChars);

  std::int64_t word = firstDataWord;
  for (std::size_t j = 0; j < k.segments.size(); ++j) {
    const Segment& s = k.segments[j];
    const std::int64_t end = word + static_cast<std::int64_t>(s.data.size() / 8) - 1;
    const std::size_t a = sumOff + 24 + 40 * j;
    putF64(out, a, s.lo);
    putF64(out, a + 8, s.hi);
    putI32(out, a + 16, s.target);
    putI32(out, a + 20, s.center);
    putI32(out, a + 24, s.frame);
    putI32(out, a + 28, s.type);
    putI32(out, a + 32, static_cast<std::int32_t>(word));
    putI32(out, a + 36, static_cast<std::int32_t>(end));
    putText(out, nameOff + kNameChars * j, s.name, kNameChars, ' ');
    std::memcpy(out.data() + wordOffset(word), s.data.data(), s.data.size());
    word = end + 1;
  }
  return out;
}

}  // namespace vk::kernel
