// The family name a font file gives itself, which the Windows build asks of
// the fallback font it carries before it names that font.
#include "platform/win32/TrueTypeName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct NameRecord {
  std::uint16_t platform, encoding, language, name_id;
  std::vector<unsigned char> bytes;
};

std::vector<unsigned char> Utf16(const std::u16string& text) {
  std::vector<unsigned char> out;
  for (char16_t c : text) out.insert(out.end(), {static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)});
  return out;
}

void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}

// A font file of two tables, a dummy and the name table with these records.
std::vector<unsigned char> FontWith(const std::vector<NameRecord>& records) {
  std::vector<unsigned char> name;
  Put16(name, 0);
  Put16(name, static_cast<std::uint32_t>(records.size()));
  Put16(name, static_cast<std::uint32_t>(6 + 12 * records.size()));
  std::vector<unsigned char> strings;
  for (const NameRecord& r : records) {
    for (std::uint32_t v : {r.platform, r.encoding, r.language, r.name_id}) Put16(name, v);
    Put16(name, static_cast<std::uint32_t>(r.bytes.size()));
    Put16(name, static_cast<std::uint32_t>(strings.size()));
    strings.insert(strings.end(), r.bytes.begin(), r.bytes.end());
  }
  name.insert(name.end(), strings.begin(), strings.end());

  std::vector<unsigned char> font;
  Put32(font, 0x00010000);
  Put16(font, 2);
  for (int i = 0; i < 3; ++i) Put16(font, 0);
  const std::uint32_t name_at = 12 + 2 * 16 + 4;
  Put32(font, 0x68656164);  // 'head', four bytes of nothing
  Put32(font, 0);
  Put32(font, 12 + 2 * 16);
  Put32(font, 4);
  Put32(font, 0x6E616D65);  // 'name'
  Put32(font, 0);
  Put32(font, name_at);
  Put32(font, static_cast<std::uint32_t>(name.size()));
  Put32(font, 0);
  font.insert(font.end(), name.begin(), name.end());
  return font;
}

TEST(TrueTypeNameTest, PrefersTheWindowsEnglishFamily) {
  struct Case {
    const char* what;
    std::vector<NameRecord> records;
    std::optional<std::string> family;
  };
  const std::vector<unsigned char> mac = {'M', 'a', 'c', ' ', 'N', 'a', 'm', 'e'};
  const Case cases[] = {
      {"Windows English over Japanese and Mac",
       {{1, 0, 0, 1, mac}, {3, 1, 0x411, 1, Utf16(u"ＩＰＡ Ｐゴシック")}, {3, 1, 0x409, 1, Utf16(u"IPAPGothic")}},
       "IPAPGothic"},
      {"any Windows Unicode name over Mac",
       {{1, 0, 0, 1, mac}, {3, 1, 0x411, 1, Utf16(u"ＩＰＡ Ｐゴシック")}},
       "ＩＰＡ Ｐゴシック"},
      {"Mac Roman when that is all", {{1, 0, 0, 1, mac}}, "Mac Name"},
      {"the family, not the full name or the style",
       {{3, 1, 0x409, 4, Utf16(u"IPAPGothic Regular")},
        {3, 1, 0x409, 2, Utf16(u"Regular")},
        {3, 1, 0x409, 1, Utf16(u"IPAPGothic")}},
       "IPAPGothic"},
      {"a surrogate pair, and an unpaired one",
       {{3, 10, 0x409, 1, Utf16(u"A\U0001F3AFB\xD800")}},
       "A\U0001F3AFB\uFFFD"},
      {"no family at all", {{3, 1, 0x409, 4, Utf16(u"Full")}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TrueTypeFamilyName(FontWith(c.records)), c.family) << c.what;
}

TEST(TrueTypeNameTest, BrokenFilesGiveNoNameWithoutReadingPastTheirEnd) {
  const std::vector<unsigned char> good = FontWith({{3, 1, 0x409, 1, Utf16(u"IPAPGothic")}});
  ASSERT_EQ(TrueTypeFamilyName(good), "IPAPGothic");
  // Every cut of a good file: none may read past the end (the sanitizer
  // builds check that), and only the whole file has the name.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_EQ(TrueTypeFamilyName({good.data(), size}), std::nullopt) << "cut at " << size;

  std::vector<unsigned char> far_table = good;
  far_table[12 + 16 + 8] = 0x7F;  // the name table's offset, far past the end
  EXPECT_EQ(TrueTypeFamilyName(far_table), std::nullopt);
  std::vector<unsigned char> far_string = good;
  far_string[48 + 6 + 10] = 0x7F;  // the record's string offset, past the end
  EXPECT_EQ(TrueTypeFamilyName(far_string), std::nullopt);
  std::vector<unsigned char> many_tables = good;
  many_tables[4] = 0xFF;  // more tables than the file holds
  EXPECT_EQ(TrueTypeFamilyName(many_tables), std::nullopt);
  const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '.', '\n', 0, 0, 0, 0};
  EXPECT_EQ(TrueTypeFamilyName(text), std::nullopt);
}

#if !defined(_WIN32)
// The font the Windows build cuts its fallback from, as Debian installs it.
TEST(TrueTypeNameTest, ReadsTheIpaPGothicFile) {
  const std::filesystem::path file = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file << " is missing: scripts/install-deps.sh installs fonts-ipafont-gothic";
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(TrueTypeFamilyName(bytes), "IPAPGothic");
}
#endif

}  // namespace
