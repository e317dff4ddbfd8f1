#include "daf.hpp"

#include <bit>
#include <cstring>

namespace vk::kernel {

namespace {

std::uint64_t get_u64(const Bytes& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

void put_u64(Bytes& b, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

void put_text(Bytes& b, std::size_t at, const std::string& s, std::size_t width, char fill) {
  if (s.size() > width) throw Error("text longer than " + std::to_string(width) + " characters: " + s);
  std::memcpy(b.data() + at, s.data(), s.size());
  std::memset(b.data() + at + s.size(), fill, width - s.size());
}

}  // namespace

std::int32_t get_i32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return static_cast<std::int32_t>(v);
}

double get_f64(const Bytes& b, std::size_t at) { return std::bit_cast<double>(get_u64(b, at)); }

void put_i32(Bytes& b, std::size_t at, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i));
}

void put_f64(Bytes& b, std::size_t at, double v) { put_u64(b, at, std::bit_cast<std::uint64_t>(v)); }

Bytes comment_records(const std::string& text, std::size_t records) {
  if (text.size() + 1 > records * kCommentChars)
    throw Error("comment text does not fit in " + std::to_string(records) + " comment records");
  Bytes out(records * kRecordBytes, 0);
  for (std::size_t i = 0; i <= text.size(); ++i) {
    char c = i == text.size() ? kEot : (text[i] == '\n' ? '\0' : text[i]);
    out[(i / kCommentChars) * kRecordBytes + i % kCommentChars] = static_cast<std::uint8_t>(c);
  }
  return out;
}

Bytes write_kernel(const Kernel& k) {
  if (k.comments.size() % kRecordBytes != 0) throw Error("comment area is not whole records");
  if (k.segments.empty()) throw Error("no segments to write");
  if (k.segments.size() > static_cast<std::size_t>(kSummariesPerRecord))
    throw Error("more segments than one summary record holds (" +
                std::to_string(kSummariesPerRecord) + ")");

  const std::size_t comment_recs = k.comments.size() / kRecordBytes;
  const std::int64_t summary_rec = 2 + static_cast<std::int64_t>(comment_recs);
  const std::int64_t first_data_word = (summary_rec + 1) * 128 + 1;

  std::int64_t words = 0;
  for (const auto& s : k.segments) {
    if (s.data.size() % 8 != 0) throw Error("segment data is not whole words");
    words += static_cast<std::int64_t>(s.data.size() / 8);
  }
  const std::int64_t free_word = first_data_word + words;
  const std::size_t data_bytes = static_cast<std::size_t>(words) * 8;
  const std::size_t total = (static_cast<std::size_t>(summary_rec) + 1) * kRecordBytes +
                            (data_bytes + kRecordBytes - 1) / kRecordBytes * kRecordBytes;
  if (free_word > INT32_MAX) throw Error("kernel too large for 32-bit word addresses");

  Bytes out(total, 0);
  put_text(out, 0, "DAF/SPK ", 8, ' ');
  put_i32(out, 8, 2);
  put_i32(out, 12, 6);
  put_text(out, 16, k.file_name, kFileNameChars, ' ');
  put_i32(out, 76, static_cast<std::int32_t>(summary_rec));
  put_i32(out, 80, static_cast<std::int32_t>(summary_rec));
  put_i32(out, 84, static_cast<std::int32_t>(free_word));
  put_text(out, 88, "LTL-IEEE", 8, ' ');
  std::memcpy(out.data() + kFtpOffset, kFtpString.data(), kFtpString.size());

  std::memcpy(out.data() + kRecordBytes, k.comments.data(), k.comments.size());

  const std::size_t sum_off = static_cast<std::size_t>(summary_rec - 1) * kRecordBytes;
  const std::size_t name_off = sum_off + kRecordBytes;
  put_f64(out, sum_off, 0.0);  // NEXT
  put_f64(out, sum_off + 8, 0.0);  // PREV
  put_f64(out, sum_off + 16, static_cast<double>(k.segments.size()));
  std::memset(out.data() + name_off, ' ', kCommentChars);

  std::int64_t word = first_data_word;
  for (std::size_t j = 0; j < k.segments.size(); ++j) {
    const Segment& s = k.segments[j];
    const std::int64_t end = word + static_cast<std::int64_t>(s.data.size() / 8) - 1;
    const std::size_t a = sum_off + 24 + 40 * j;
    put_f64(out, a, s.lo);
    put_f64(out, a + 8, s.hi);
    put_i32(out, a + 16, s.target);
    put_i32(out, a + 20, s.center);
    put_i32(out, a + 24, s.frame);
    put_i32(out, a + 28, s.type);
    put_i32(out, a + 32, static_cast<std::int32_t>(word));
    put_i32(out, a + 36, static_cast<std::int32_t>(end));
    put_text(out, name_off + kNameChars * j, s.name, kNameChars, ' ');
    std::memcpy(out.data() + word_offset(word), s.data.data(), s.data.size());
    word = end + 1;
  }
  return out;
}

}  // namespace vk::kernel
