// Reads just enough of the sfnt layout to find the name table: the table
// directory, then the name records. Every offset is checked against the size.
#include "platform/win32/TrueTypeName.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace {

class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  bool Has(std::size_t offset, std::size_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  std::uint32_t U16(std::size_t offset) const { return std::uint32_t{bytes_[offset]} << 8 | bytes_[offset + 1]; }
  std::uint32_t U32(std::size_t offset) const { return U16(offset) << 16 | U16(offset + 2); }
  unsigned char Byte(std::size_t offset) const { return bytes_[offset]; }

 private:
  std::span<const unsigned char> bytes_;
};

// A UTF-16BE string; unpaired surrogates become U+FFFD.
std::string FromUtf16(const Reader& r, std::size_t offset, std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    char32_t c = r.U16(offset + i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < length && r.U16(offset + i + 2) >= 0xDC00 &&
        r.U16(offset + i + 2) < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (r.U16(offset + i + 2) - 0xDC00);
      i += 2;
    }
    out += EncodeUtf8(c);  // an unpaired surrogate as U+FFFD
  }
  return out;
}

}  // namespace

std::optional<std::string> TrueTypeFamilyName(std::span<const unsigned char> font) {
  const Reader r(font);
  if (!r.Has(0, 12)) return std::nullopt;
  const std::uint32_t tables = r.U16(4);
  if (!r.Has(12, tables * 16)) return std::nullopt;
  std::size_t name_table = 0;
  std::size_t name_length = 0;
  for (std::uint32_t t = 0; t < tables; ++t) {
    const std::size_t entry = 12 + t * 16;
    if (r.U32(entry) == 0x6E616D65) {  // 'name'
      name_table = r.U32(entry + 8);
      name_length = r.U32(entry + 12);
    }
  }
  if (name_length < 6 || !r.Has(name_table, name_length)) return std::nullopt;
  const std::uint32_t count = r.U16(name_table + 2);
  const std::size_t strings = name_table + r.U16(name_table + 4);
  if (!r.Has(name_table + 6, count * 12)) return std::nullopt;

  // Rank of each kind of record: lower is better.
  int best_rank = 3;
  std::optional<std::string> best;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t record = name_table + 6 + i * 12;
    const std::uint32_t platform = r.U16(record), encoding = r.U16(record + 2), language = r.U16(record + 4);
    if (r.U16(record + 6) != 1) continue;
    const std::size_t length = r.U16(record + 8), offset = strings + r.U16(record + 10);
    if (!r.Has(offset, length) || length == 0) continue;
    int rank = 3;
    if (platform == 3 && (encoding == 1 || encoding == 10))
      rank = language == 0x409 ? 0 : 1;
    else if (platform == 1 && encoding == 0)
      rank = 2;
    if (rank >= best_rank) continue;
    if (rank == 2) {
      // Macintosh Roman: its ASCII half is all a family name needs.
      std::string ascii;
      for (std::size_t k = 0; k < length; ++k)
        ascii += r.Byte(offset + k) < 0x80 ? static_cast<char>(r.Byte(offset + k)) : '?';
      best = ascii;
    } else {
      best = FromUtf16(r, offset, length);
    }
    best_rank = rank;
  }
  return best;
}
