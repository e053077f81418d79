// The picture loader: every field of a BMP file is checked before a byte of
// pixels is read, so a short or lying file is refused, never over-read.
#include "platform/drawing/PictureData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::int64_t kMaxSide = 16384;  // far beyond any picture of ours; bounds memory

// Reads four bytes at at as a little-endian unsigned value, lowest byte first; bytes 0x36 0x00
// 0x00 0x00 give 54. The caller must ensure at + 3 is inside b, which LoadBmp does by checking the
// 54-byte header length first.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}
// Reinterprets the same four bytes as signed, so a stored height of 0xFFFFFF9C reads as -100,
// which marks a top-down picture.
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Every refusal in this file goes through here, so callers see one exception type with a message
// that names the failing field.
[[noreturn]] void Fail(const std::string& what) { throw EInvalidGraphic("invalid picture: " + what); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

// Each header offset read below lies inside the first 54 bytes, so the length check at the top
// makes every fixed-offset read in range.
void LoadBmp(TBitmap& bitmap, std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize)
    Fail("file of " + std::to_string(file.size()) + " bytes is shorter than the 54 bytes of its headers");
  if (file[0] != 'B' || file[1] != 'M') Fail("file does not start with \"BM\"");
  const std::uint32_t size_field = U32(file, 2);
  if (size_field != file.size())
    Fail("file size field says " + std::to_string(size_field) + " bytes but the file has " +
         std::to_string(file.size()));
  const std::uint32_t pixel_offset = U32(file, 10);
  const std::uint32_t info_size = U32(file, 14);
  // The subtraction cannot wrap because the file is already known to hold at least 54 bytes; the
  // upper bound keeps the info header inside the file.
  if (info_size < kInfoHeaderSize || info_size > file.size() - kFileHeaderSize)
    Fail("info header size " + std::to_string(info_size) + " is not supported");
  const std::int64_t width = I32(file, 18);
  const std::int64_t height_field = I32(file, 22);
  const std::uint16_t planes = U16(file, 26);
  const std::uint16_t bits = U16(file, 28);
  const std::uint32_t compression = U32(file, 30);
  if (planes != 1) Fail("plane count is " + std::to_string(planes) + ", not 1");
  if (bits != 24) Fail(std::to_string(bits) + " bits per pixel; only 24-bit pictures are supported");
  if (compression != 0)
    Fail("compression " + std::to_string(compression) + "; only uncompressed pictures are supported");
  // A positive height means rows are stored bottom-up and a negative one top-down. The value is
  // held in 64 bits, so negating even the most negative 32-bit height cannot overflow.
  const bool bottom_up = height_field > 0;
  const std::int64_t height = bottom_up ? height_field : -height_field;
  // 16384 squared equals Surface::kMaxPixels, so any size that passes here is within the surface's
  // own limit.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    Fail("size " + std::to_string(width) + " by " + std::to_string(height_field) + " is out of range");
  // Each stored row is padded to a multiple of four bytes: width 5 gives 15 bytes of pixels, and
  // (15 + 3) / 4 * 4 gives 16.
  const std::int64_t row_bytes = (width * 3 + 3) / 4 * 4;
  if (pixel_offset < kFileHeaderSize + info_size)
    Fail("pixel data offset " + std::to_string(pixel_offset) + " lies inside the " +
         std::to_string(kFileHeaderSize + info_size) + " bytes of headers");
  if (pixel_offset > file.size())
    Fail("pixel data offset " + std::to_string(pixel_offset) + " lies past the end of the " +
         std::to_string(file.size()) + "-byte file");
  // The earlier offset checks keep this subtraction from wrapping. Computing in 64 bits keeps
  // 16384 rows of 49152 bytes from overflowing.
  if (static_cast<std::int64_t>(file.size() - pixel_offset) < row_bytes * height)
    Fail("pixel data is truncated: " + std::to_string(width) + " by " + std::to_string(height) + " needs " +
         std::to_string(row_bytes * height) + " bytes, the file has " + std::to_string(file.size() - pixel_offset));

  // Pixels go into a local bitmap first, so a throw anywhere above leaves the caller's bitmap
  // untouched until the single Assign at the end.
  TBitmap loaded;
  loaded.SetSize(static_cast<int>(width), static_cast<int>(height));
  Surface& pixels = loaded.Pixels();
  for (std::int64_t row = 0; row < height; ++row) {
    const std::int64_t y = bottom_up ? height - 1 - row : row;
    const std::uint8_t* src = file.data() + pixel_offset + row * row_bytes;
    Surface::Word* dst = pixels.Row(static_cast<int>(y));
    // Stored bytes run blue, green, red, so src[2] is the red channel.
    for (std::int64_t x = 0; x < width; ++x, src += 3) dst[x] = Surface::WordOf(RGB(src[2], src[1], src[0]));
  }
  bitmap.Assign(&loaded);
}

void LoadPictureData(TBitmap& bitmap, std::span<const std::uint8_t> block) {
  if (block.size() < 4) Fail("picture block of " + std::to_string(block.size()) + " bytes has no byte count");
  const std::uint32_t count = U32(block, 0);
  // The subtraction is safe after the four-byte check. The count must match exactly, so trailing
  // or missing bytes are both refused before LoadBmp checks the file's own size field.
  if (count != block.size() - 4)
    Fail("picture block count says " + std::to_string(count) + " bytes but " + std::to_string(block.size() - 4) +
         " follow");
  LoadBmp(bitmap, block.subspan(4));
}

std::vector<std::uint8_t> SaveBmp(const TBitmap& bitmap) {
  const Surface& pixels = bitmap.Pixels();
  const std::uint32_t width = static_cast<std::uint32_t>(pixels.Width());
  const std::uint32_t height = static_cast<std::uint32_t>(pixels.Height());
  const std::uint32_t row_bytes = (width * 3 + 3) / 4 * 4;
  // The pixel data follows the 54 header bytes directly; a 5 by 2 picture gives 54 + 16 * 2 = 86
  // bytes.
  const std::uint32_t file_size = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize) + row_bytes * height;
  std::vector<std::uint8_t> out;
  out.reserve(file_size);
  out.push_back('B');
  out.push_back('M');
  Put32(out, file_size);
  Put32(out, 0);  // two reserved words
  Put32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize));
  Put32(out, static_cast<std::uint32_t>(kInfoHeaderSize));
  Put32(out, width);
  Put32(out, height);  // positive: rows run bottom-up
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);     // no compression
  Put32(out, 0);     // image size may be 0 when uncompressed
  Put32(out, 2834);  // 72 dots per inch, in pixels per metre
  Put32(out, 2834);
  Put32(out, 0);
  Put32(out, 0);
  for (std::uint32_t row = 0; row < height; ++row) {
    // The output row order is bottom-up, so the first stored row is the surface's last one,
    // matching the positive height written above.
    const int y = static_cast<int>(height - 1 - row);
    for (std::uint32_t x = 0; x < width; ++x) {
      const TColor c = pixels.Pixel(static_cast<int>(x), y);
      out.push_back(GetBValue(c));
      out.push_back(GetGValue(c));
      out.push_back(GetRValue(c));
    }
    // Zero bytes fill each row out to row_bytes, which is the padding LoadBmp skips when it steps
    // by row_bytes.
    for (std::uint32_t pad = width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}
