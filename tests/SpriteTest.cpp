// The sprite component: frame selection, centring, the key-colour masks and
// when they are rebuilt, drawing with and without see-through, and a Draw that
// allocates nothing.
#include "sprite/Sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "support/CountingAllocator.h"

namespace {

using counting_allocator::AllocationCounter;

// ---------------------------------------------------------------------------
// Pictures and destinations as text, one string a row, one letter a pixel.

constexpr TColor kBackdrop = 0x336699;  // the destination before a draw
// Every byte of 0x102030 lies strictly between 0x00 and 0xFF, so adding or subtracting 0x010000,
// 0x000100 or 0x000001 changes exactly one byte with no carry.
constexpr TColor kOther = 0x102030;

// Built once as a function-local static. Text searches it for each pixel, so each colour must
// appear under one letter only; with a shared colour, the letter last in map order would win.
const std::map<char, TColor>& Legend() {
  static const std::map<char, TColor> legend = {
      {'.', kBackdrop}, {'k', clBlack},   {'w', clWhite}, {'r', clRed},  {'b', clBlue},
      {'y', clYellow},  {'f', clFuchsia}, {'g', clGray},  {'o', kOther},
  };
  return legend;
}

// Width comes from the first row, so all rows must be that long; an empty list gives a 0 by 0
// bitmap, and a letter missing from the legend throws from at().
void Paint(TBitmap& b, const std::vector<std::string>& rows) {
  b.SetSize(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      b.Pixels().SetPixel(x, y, Legend().at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
}

// The reverse of Paint: a pixel whose colour is not in the legend reads as '?', so an unexpected
// colour fails the comparison instead of passing as a near letter.
std::vector<std::string> Text(const TBitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      char letter = '?';
      for (const auto& [l, c] : Legend())
        if (c == b.Pixels().Pixel(x, y)) letter = l;
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

// Raw colours in row order, for comparing bitmaps whose colours the legend may lack, such as a
// keyed image against its picture.
std::vector<TColor> PixelsOf(const TBitmap& b) {
  std::vector<TColor> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.Pixels().Pixel(x, y));
  return out;
}

// Both the image and the sprite are built with a null owner, so the fixture alone owns them and
// each test starts fresh.
class SpriteTest : public ::testing::Test {
 protected:
  // A destination of width by height pixels, all backdrop, with its canvas made.
  void MakeDestination(int width, int height) {
    // FillRect over the whole area resets every pixel, so calling this between draws removes any
    // trace of the previous draw.
    image.Width = width;
    image.Height = height;
    image.Canvas()->Brush.Color = kBackdrop;
    image.Canvas()->FillRect(Rect(0, 0, width, height));
  }
  // b is a local that dies at return, which works only because SetPicture copies it (see
  // SetPictureCopiesAndGivesTheCallerItsBitmapBack).
  void SetPicture(const std::vector<std::string>& rows) {
    TBitmap b;
    Paint(b, rows);
    sprite.SetPicture(&b);
  }
  // A destination showing the given pixels.
  void PaintDestination(const std::vector<std::string>& rows) {
    // Width comes from rows[0], so rows must not be empty.
    MakeDestination(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x)
        image.Canvas()->Handle()->SetPixel(x, y,
                                           Legend().at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
  }
  std::vector<std::string> Destination() const { return Text(image.Picture().Bitmap()); }
  const TBitmap& DestinationBitmap() const { return image.Picture().Bitmap(); }

  TImage image{nullptr};
  TSprite sprite{nullptr};
};

// ---------------------------------------------------------------------------

TEST_F(SpriteTest, ConstructorState) {
  // Width and Height are 0 because the picture starts empty, even though Count is 1.
  EXPECT_EQ(sprite.Count(), 1);
  EXPECT_EQ(sprite.Index(), 0);
  EXPECT_EQ(sprite.Width(), 0);
  EXPECT_EQ(sprite.Height(), 0);
  EXPECT_EQ(sprite.X, 0);
  EXPECT_EQ(sprite.Y, 0);
  EXPECT_TRUE(sprite.Transparent);
  EXPECT_FALSE(sprite.Centering);
  EXPECT_EQ(sprite.ColorKey(), clBlack);
  EXPECT_EQ(sprite.Destination, nullptr);
  ASSERT_NE(sprite.Picture(), nullptr);
  EXPECT_TRUE(sprite.Picture()->Empty());
  ASSERT_NE(sprite.Mask(), nullptr);
  EXPECT_TRUE(sprite.Mask()->Empty());
  ASSERT_NE(sprite.KeyedImage(), nullptr);
  EXPECT_TRUE(sprite.KeyedImage()->Empty());
  // With Destination null, Draw must return without touching anything; a crash here is the
  // failure.
  sprite.Draw();  // no destination: nothing to do
}

// owned is never deleted here; ComponentCount of 1 shows the sprite registered with its owner,
// which must free it exactly once when owner leaves scope.
TEST_F(SpriteTest, AnOwnerFreesItsSprites) {
  TComponent owner(nullptr);
  auto* owned = new TSprite(&owner);
  EXPECT_EQ(owned->Owner(), &owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
}  // the sanitizer build reports a leak or a double free

// Both draw modes must leave every backdrop pixel when the picture has no pixels.
TEST_F(SpriteTest, AnEmptyPictureDrawsNothing) {
  MakeDestination(3, 2);
  sprite.Destination = &image;
  for (bool transparent : {true, false}) {
    sprite.Transparent = transparent;
    sprite.Draw();
    EXPECT_EQ(Destination(), (std::vector<std::string>{"...", "..."}));
  }
}

// ---------------------------------------------------------------------------
// Count and Index.

struct ClampCase {
  // Used as the test-name suffix by the instantiation's name generator, so each name must be a
  // valid, distinct identifier.
  const char* name;
  int count;
  int index;
  int expected_count;
  int expected_index;
};
// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
class Clamping : public SpriteTest, public ::testing::WithParamInterface<ClampCase> {};

// Count is set before Index so the index is clamped against the new count: count 3 and index 7
// give index 2.
TEST_P(Clamping, CountAtLeastOneAndIndexWithinTheStrip) {
  const ClampCase& c = GetParam();
  sprite.SetCount(c.count);
  sprite.SetIndex(c.index);
  EXPECT_EQ(sprite.Count(), c.expected_count);
  EXPECT_EQ(sprite.Index(), c.expected_index);
}

// Count below 1 becomes 1; Index is clamped to 0 through Count-1. The INT_MAX row checks that
// Count-1 is computed without overflow, giving INT_MAX-1.
const ClampCase kClampCases[] = {
    {"NegativeIndex", 1, -5, 1, 0},    {"IndexPastTheStrip", 3, 7, 3, 2},
    {"LastFrame", 3, 2, 3, 2},         {"MiddleFrame", 3, 1, 3, 1},
    {"LowestIndex", 3, INT_MIN, 3, 0}, {"HighestIndex", 3, INT_MAX, 3, 2},
    {"ZeroCount", 0, 0, 1, 0},         {"NegativeCount", -4, 3, 1, 0},
    {"LowestCount", INT_MIN, 1, 1, 0}, {"HighestCount", INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1},
};
INSTANTIATE_TEST_SUITE_P(CountAndIndex, Clamping, ::testing::ValuesIn(kClampCases),
                         [](const ::testing::TestParamInfo<ClampCase>& row) { return std::string(row.param.name); });

// Index is clamped only when SetIndex is called: lowering Count to 1 or 0 afterwards leaves it at
// 2.
TEST_F(SpriteTest, ALaterCountOrPictureLeavesIndexAlone) {
  sprite.SetCount(3);
  sprite.SetIndex(7);
  ASSERT_EQ(sprite.Index(), 2);
  sprite.SetCount(1);
  EXPECT_EQ(sprite.Index(), 2);
  sprite.SetCount(0);
  EXPECT_EQ(sprite.Index(), 2);
  // Setting the picture or the key recomputes the frame size, not the frame.
  SetPicture({"rbyw"});
  EXPECT_EQ(sprite.Index(), 2);
  sprite.SetColorKey(clWhite);
  EXPECT_EQ(sprite.Index(), 2);
}

// Integer division: 20/3 gives 6, a Count set to 0 is treated as 1 and gives 20, and 20/20 gives
// 1.
TEST_F(SpriteTest, WidthIsThePictureWidthDividedByCount) {
  SetPicture(std::vector<std::string>(4, std::string(20, 'r')));
  EXPECT_EQ(sprite.Width(), 20);
  EXPECT_EQ(sprite.Height(), 4);
  sprite.SetCount(3);
  EXPECT_EQ(sprite.Width(), 6);
  EXPECT_EQ(sprite.Height(), 4);
  sprite.SetCount(0);
  EXPECT_EQ(sprite.Width(), 20);
  sprite.SetCount(20);
  EXPECT_EQ(sprite.Width(), 1);
}

// A strip 20 pixels wide in 3 frames: frames of 6 at x 0, 6 and 12; columns
// 18 and 19 belong to no frame. Columns 1, 5, 9, 13 and 17 have the key colour.
TColor StripColumn(int x) { return x % 4 == 1 ? clBlack : RGB(static_cast<std::uint8_t>(10 * x + 5), 0, 200); }

class Strip : public SpriteTest, public ::testing::WithParamInterface<bool> {};

// Frame index covers strip columns 6*index to 6*index+5 and lands at destination x 0 to 5; x 6 and
// 7 must keep the backdrop. For example, index 2 at x 5 reads column 17, which has the key colour,
// so it shows the backdrop when see-through.
TEST_P(Strip, EachIndexShowsItsOwnColumnsAndNeverTheRemainder) {
  const bool transparent = GetParam();
  TBitmap strip;
  strip.SetSize(20, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 20; ++x) strip.Pixels().SetPixel(x, y, StripColumn(x));
  sprite.SetPicture(&strip);
  sprite.SetCount(3);
  sprite.Transparent = transparent;
  sprite.Destination = &image;
  for (int index = 0; index < 3; ++index) {
    MakeDestination(8, 2);
    sprite.SetIndex(index);
    sprite.Draw();
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 8; ++x) {
        const TColor shown = DestinationBitmap().Pixels().Pixel(x, y);
        const TColor column = StripColumn(6 * index + x);
        TColor want = x < 6 ? column : kBackdrop;
        if (x < 6 && transparent && column == clBlack) want = kBackdrop;
        EXPECT_EQ(shown, want) << "frame " << index << " at (" << x << ", " << y << ")";
        // Columns 18 and 19 have colours unlike any frame column, so seeing either means the
        // remainder leaked into a frame.
        EXPECT_NE(shown, StripColumn(18));
        EXPECT_NE(shown, StripColumn(19));
      }
  }
}
INSTANTIATE_TEST_SUITE_P(DrawModes, Strip, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           return std::string(row.param ? "Transparent" : "Opaque");
                         });

// 20/50 is 0, so each frame is zero wide while Height stays 4.
TEST_F(SpriteTest, CountLargerThanThePictureGivesEmptyFramesThatDrawNothing) {
  SetPicture(std::vector<std::string>(4, std::string(20, 'r')));
  sprite.SetCount(50);
  EXPECT_EQ(sprite.Width(), 0);
  EXPECT_EQ(sprite.Height(), 4);
  MakeDestination(3, 3);
  sprite.Destination = &image;
  for (bool transparent : {true, false}) {
    sprite.Transparent = transparent;
    sprite.Draw();
    EXPECT_EQ(Destination(), (std::vector<std::string>{"...", "...", "..."}));
  }
}

// Index left past the strip by a lowered Count: what lies beyond the picture
// is clipped away, and only real picture columns are ever drawn.
TEST_F(SpriteTest, IndexPastTheStripAfterALowerCountDrawsOnlyWhatExists) {
  SetPicture({"rrrrrbbbbbyyyyywwwwwfffffg"});  // 26 wide; Count 5: frames of 5, column 25 spare
  sprite.SetCount(5);
  sprite.SetIndex(4);
  sprite.SetCount(4);  // frames of 6; Index 4 now starts at column 24
  ASSERT_EQ(sprite.Index(), 4);
  ASSERT_EQ(sprite.Width(), 6);
  sprite.Destination = &image;
  for (bool transparent : {true, false}) {
    MakeDestination(7, 1);
    sprite.Transparent = transparent;
    sprite.Draw();
    // Index 4 with frames of 6 starts at column 24; only columns 24 and 25 ('f', 'g') exist, so
    // two pixels are drawn and the rest is clipped.
    EXPECT_EQ(Destination(), (std::vector<std::string>{"fg....."}));
  }
  sprite.SetCount(1);  // one frame of 26, Index 4 starts at 104: wholly outside
  for (bool transparent : {true, false}) {
    MakeDestination(7, 1);
    sprite.Transparent = transparent;
    sprite.Draw();
    EXPECT_EQ(Destination(), (std::vector<std::string>{"......."}));
  }
}

// ---------------------------------------------------------------------------
// Where the frame lands.

struct PlaceCase {
  const char* name;
  int picture_width, picture_height, count;
  bool centering;
  int x, y;
  int left, top;  // where the frame's top-left corner must land
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
class Placement : public SpriteTest, public ::testing::WithParamInterface<PlaceCase> {};

// Every destination pixel is checked, so a frame one pixel off, or any stray pixel, fails.
TEST_P(Placement, TheFrameLandsWithItsCornerOrCentreAtXY) {
  const PlaceCase& c = GetParam();
  SetPicture(std::vector<std::string>(static_cast<std::size_t>(c.picture_height),
                                      std::string(static_cast<std::size_t>(c.picture_width), 'r')));
  sprite.SetCount(c.count);
  sprite.Centering = c.centering;
  sprite.X = c.x;
  sprite.Y = c.y;
  sprite.Destination = &image;
  // The frame width is computed the same way the sprite does it, picture width divided by Count.
  const int frame_width = c.picture_width / c.count;
  for (bool transparent : {true, false}) {
    MakeDestination(200, 100);
    sprite.Transparent = transparent;
    sprite.Draw();
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool inside = x >= c.left && x < c.left + frame_width && y >= c.top && y < c.top + c.picture_height;
        ASSERT_EQ(DestinationBitmap().Pixels().Pixel(x, y), inside ? clRed : kBackdrop)
            << "at (" << x << ", " << y << "), transparent " << transparent;
      }
  }
}

// Centring subtracts half the frame size, rounded down: 15 gives 7, so (100, 50) lands at (93,
// 43), and 16 gives 8, so it lands at (92, 42). A 1 by 1 frame has half 0 and lands on (10, 10)
// itself. A 16 by 16 frame centred at (3, 2) starts at (-5, -6) and only its inside part shows.
const PlaceCase kPlaceCases[] = {
    {"OddSizeCentred", 15, 15, 1, true, 100, 50, 93, 43},
    {"EvenSizeCentred", 16, 16, 1, true, 100, 50, 92, 42},
    {"OddWideEvenTallCentred", 15, 16, 1, true, 100, 50, 93, 42},
    {"OddSizeNotCentred", 15, 15, 1, false, 100, 50, 100, 50},
    {"EvenSizeNotCentred", 16, 16, 1, false, 100, 50, 100, 50},
    {"CentredOnTheFrameNotTheStrip", 45, 15, 3, true, 100, 50, 93, 43},
    {"OneByOneCentred", 1, 1, 1, true, 10, 10, 10, 10},
    {"ClippedAtTopLeft", 16, 16, 1, true, 3, 2, -5, -6},
    {"ClippedAtBottomRight", 15, 15, 1, false, 190, 95, 190, 95},
};
INSTANTIATE_TEST_SUITE_P(CornerAndCentre, Placement, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& row) { return std::string(row.param.name); });

// With centring on, the corner is X or Y minus 7; at INT_MIN or INT_MAX the frame must fall wholly
// outside a 4 by 4 destination and draw nothing.
TEST_F(SpriteTest, FarAwayPositionsDrawNothingAndDoNotOverflow) {
  SetPicture(std::vector<std::string>(15, std::string(15, 'r')));
  sprite.Destination = &image;
  sprite.Centering = true;
  for (int x : {INT_MIN, INT_MAX})
    for (int y : {INT_MIN, INT_MAX, 0}) {
      MakeDestination(4, 4);
      sprite.X = x;
      sprite.Y = y;
      sprite.Draw();
      EXPECT_EQ(Destination(), (std::vector<std::string>(4, "....")));
    }
}

// No MakeDestination: the image never had a canvas filled. Drawing "rk" with the black key puts
// red at x 0 and lets x 1 show through, so x 1 and the untouched x 2 are both the new bitmap's
// black.
TEST_F(SpriteTest, AnUntouchedDestinationGetsABlackBitmapOfItsSize) {
  SetPicture({"rk"});
  image.Width = 3;
  image.Height = 1;
  sprite.Destination = &image;
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{"rkk"}));
}

// ---------------------------------------------------------------------------
// The key colour and the masks.

TEST_F(SpriteTest, MasksMarkTheKeyColourAndDrawingLeavesItSeeThrough) {
  SetPicture({"krk", "bkw"});
  // The mask is white exactly where the picture has the key colour; with a black key, the keyed
  // image equals the picture.
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"wkw", "kwk"}));
  EXPECT_EQ(Text(*sprite.KeyedImage()), (std::vector<std::string>{"krk", "bkw"}));
  // Both masks are full-colour bitmaps, not one bit per pixel.
  EXPECT_FALSE(sprite.Mask()->Monochrome());
  EXPECT_FALSE(sprite.KeyedImage()->Monochrome());

  sprite.Destination = &image;
  MakeDestination(4, 2);
  sprite.Draw();
  // Key pixels leave the backdrop; the destination is one column wider than the picture, so column
  // 3 is never touched.
  EXPECT_EQ(Destination(), (std::vector<std::string>{".r..", "b.w."}));

  // With Transparent off the key colour is drawn like any other.
  MakeDestination(4, 2);
  sprite.Transparent = false;
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{"krk.", "bkw."}));
}

TEST_F(SpriteTest, AKeyThePictureLacksGivesABlackMaskAndAnOpaqueDraw) {
  // No pixel is black, the default key, so the mask is all black and the keyed image equals the
  // picture pixel for pixel.
  SetPicture({"rbw", "ygo"});
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"kkk", "kkk"}));
  EXPECT_EQ(PixelsOf(*sprite.KeyedImage()), PixelsOf(*sprite.Picture()));
  sprite.Destination = &image;
  MakeDestination(3, 2);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{"rbw", "ygo"}));
}

TEST_F(SpriteTest, AKeyEverywhereGivesAWhiteMaskAndChangesNothingWhenSeeThrough) {
  sprite.SetColorKey(clFuchsia);
  SetPicture({"fff", "fff"});
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"www", "www"}));
  // Key pixels become black in the keyed image, so a fuchsia key everywhere gives an all-black
  // keyed image.
  EXPECT_EQ(Text(*sprite.KeyedImage()), (std::vector<std::string>{"kkk", "kkk"}));

  sprite.Destination = &image;
  const std::vector<std::string> pattern = {"rbyw", "kog."};
  // The pattern covers the destination, including backdrop pixels, so a see-through draw must
  // leave every pixel of it unchanged.
  PaintDestination(pattern);
  sprite.Draw();
  EXPECT_EQ(Destination(), pattern);

  sprite.Transparent = false;
  sprite.Draw();
  // The opaque draw copies the 3 by 2 fuchsia picture over the 4 by 2 pattern; column 3 keeps 'w'
  // and '.'.
  EXPECT_EQ(Destination(), (std::vector<std::string>{"fffw", "fff."}));
}

struct NearKeyCase {
  const char* name;
  TColor pixel;
  bool see_through;
};
void PrintTo(const NearKeyCase& c, std::ostream* os) { *os << c.name; }
class NearKey : public SpriteTest, public ::testing::WithParamInterface<NearKeyCase> {};

// Only an exact match is see-through: one step in any channel is opaque.
TEST_P(NearKey, OnlyTheExactKeyIsSeeThrough) {
  const NearKeyCase& c = GetParam();
  sprite.SetColorKey(kOther);
  TBitmap picture;
  picture.SetSize(1, 1);
  picture.Pixels().SetPixel(0, 0, c.pixel);
  sprite.SetPicture(&picture);
  EXPECT_EQ(sprite.Mask()->Pixels().Pixel(0, 0), c.see_through ? clWhite : clBlack);
  sprite.Destination = &image;
  MakeDestination(1, 1);
  sprite.Draw();
  EXPECT_EQ(DestinationBitmap().Pixels().Pixel(0, 0), c.see_through ? kBackdrop : c.pixel);
}

const NearKeyCase kNearKeyCases[] = {
    {"Exact", kOther, true},
    {"RedOneUp", kOther + 0x010000, false},
    {"RedOneDown", kOther - 0x010000, false},
    {"GreenOneUp", kOther + 0x000100, false},
    {"GreenOneDown", kOther - 0x000100, false},
    {"BlueOneUp", kOther + 0x000001, false},
    {"BlueOneDown", kOther - 0x000001, false},
    {"Black", clBlack, false},
    {"White", clWhite, false},
};
INSTANTIATE_TEST_SUITE_P(OneChannelOff, NearKey, ::testing::ValuesIn(kNearKeyCases),
                         [](const ::testing::TestParamInfo<NearKeyCase>& row) { return std::string(row.param.name); });

// The white key moves see-through from the 'k' pixel to the 'w' pixel, and SetColorKey must never
// change the stored picture.
TEST_F(SpriteTest, AWhiteKeyRebuildsTheMasksAndBlackBringsThemBack) {
  SetPicture({"kwr"});
  const std::vector<TColor> picture = PixelsOf(*sprite.Picture());
  sprite.Destination = &image;

  MakeDestination(3, 1);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{".wr"}));

  sprite.SetColorKey(clWhite);
  EXPECT_EQ(sprite.ColorKey(), clWhite);
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"kwk"}));
  MakeDestination(3, 1);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{"k.r"})) << "black pixels are drawn black";
  EXPECT_EQ(PixelsOf(*sprite.Picture()), picture);

  sprite.SetColorKey(clBlack);
  MakeDestination(3, 1);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{".wr"}));
  EXPECT_EQ(PixelsOf(*sprite.Picture()), picture);
}

// The masks are built when the picture or the key is set, never while drawing.
TEST_F(SpriteTest, APictureChangedInPlaceKeepsItsOldMasksUntilTheKeyIsSetAgain) {
  // Draw uses the keyed image built when the picture was set, not the picture itself, so the old
  // red still shows at x 0 and the old key pixel stays see-through.
  SetPicture({"rk"});
  sprite.Destination = &image;
  TBitmap& picture = *sprite.Picture();
  picture.Pixels().SetPixel(0, 0, clBlack);
  picture.Pixels().SetPixel(1, 0, clBlue);

  MakeDestination(2, 1);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{"r."})) << "the old masks are still in use";
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"kw"}));

  // SetColorKey rebuilds even when the key is unchanged; this is how a picture edited in place
  // gets new masks.
  sprite.SetColorKey(sprite.ColorKey());  // the same key: still a rebuild
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"wk"}));
  MakeDestination(2, 1);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{".b"}));
  EXPECT_EQ(Text(*sprite.Picture()), (std::vector<std::string>{"kb"}));
}

// Width and Height are recomputed only on a rebuild, so the repainted 4 by 2 picture still reports
// 2 by 1 until the key is set.
TEST_F(SpriteTest, APictureResizedInPlaceKeepsItsOldSizeUntilTheKeyIsSetAgain) {
  SetPicture({"rr"});
  Paint(*sprite.Picture(), {"bbbb", "bbbb"});
  EXPECT_EQ(sprite.Width(), 2);
  EXPECT_EQ(sprite.Height(), 1);
  sprite.SetColorKey(clBlack);
  EXPECT_EQ(sprite.Width(), 4);
  EXPECT_EQ(sprite.Height(), 2);
  EXPECT_EQ(sprite.Mask()->Width(), 4);
  EXPECT_EQ(sprite.KeyedImage()->Height(), 2);
}

// As the window's layout is read: the picture goes straight into the bitmap,
// then Count and Index, and the key colour last, which builds the masks.
TEST_F(SpriteTest, ALayoutLoadedSpriteDrawsSeeThroughOnceItsKeyIsApplied) {
  TBitmap loaded;
  Paint(loaded, {"rkbk"});
  sprite.Picture()->Assign(&loaded);
  sprite.Destination = &image;
  sprite.SetCount(2);
  sprite.SetIndex(1);
  EXPECT_EQ(sprite.Width(), 2);
  MakeDestination(2, 1);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{".."})) << "no masks yet: nothing to draw";

  sprite.SetColorKey(clBlack);
  sprite.Draw();
  // Frame 1 is "bk": blue is drawn and the black key pixel is see-through.
  EXPECT_EQ(Destination(), (std::vector<std::string>{"b."}));
}

// The sprite changes the caller's background colour while it builds the masks and must restore it.
// The later repaint of mine must not reach the sprite's copy, which keeps "rk" and its width.
TEST_F(SpriteTest, SetPictureCopiesAndGivesTheCallerItsBitmapBack) {
  TBitmap mine;
  Paint(mine, {"rk"});
  SetBkColor(mine.Canvas()->Handle(), kOther);
  sprite.SetColorKey(clRed);
  sprite.SetPicture(&mine);
  EXPECT_EQ(mine.Pixels().BkColor, kOther) << "the borrowed background colour is given back";
  EXPECT_EQ(Text(mine), (std::vector<std::string>{"rk"}));
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"wk"}));

  Paint(mine, {"bbb"});
  EXPECT_EQ(Text(*sprite.Picture()), (std::vector<std::string>{"rk"}));
  EXPECT_EQ(sprite.Width(), 2);
}

// Passing the sprite's own picture must not lose it; the rebuild sees the pixel already changed to
// black, so both pixels become see-through.
TEST_F(SpriteTest, SetPictureWithItsOwnPictureRebuildsTheMasks) {
  SetPicture({"rk"});
  sprite.Picture()->Pixels().SetPixel(0, 0, clBlack);
  sprite.SetPicture(sprite.Picture());
  EXPECT_EQ(Text(*sprite.Picture()), (std::vector<std::string>{"kk"}));
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"ww"}));
}

// With no picture, the size is 0 and Draw does nothing in either mode; SetColorKey, SetCount and
// SetIndex still record their values.
TEST_F(SpriteTest, NoPictureDrawsNothingAndTheKeyIsOnlyRecorded) {
  SetPicture({"rb"});
  sprite.SetPicture(nullptr);
  EXPECT_EQ(sprite.Picture(), nullptr);
  EXPECT_EQ(sprite.Width(), 0);
  EXPECT_EQ(sprite.Height(), 0);
  sprite.Destination = &image;
  MakeDestination(2, 1);
  for (bool transparent : {true, false}) {
    sprite.Transparent = transparent;
    sprite.Draw();
  }
  EXPECT_EQ(Destination(), (std::vector<std::string>{".."}));
  sprite.SetColorKey(clWhite);
  EXPECT_EQ(sprite.ColorKey(), clWhite);
  sprite.SetCount(2);
  sprite.SetIndex(1);
  EXPECT_EQ(sprite.Width(), 0);
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{".."}));

  // A new picture brings everything back, masks built with the recorded key.
  SetPicture({"wrwb"});
  sprite.Transparent = true;
  EXPECT_EQ(sprite.Width(), 2);
  EXPECT_EQ(Text(*sprite.Mask()), (std::vector<std::string>{"wkwk"}));
  sprite.Draw();
  EXPECT_EQ(Destination(), (std::vector<std::string>{".b"}));
}

// ---------------------------------------------------------------------------

TEST_F(SpriteTest, DrawAllocatesNothing) {
  // Three draws cover the see-through path, the opaque path and a centred, clipped one: a 3 by 2
  // frame at X -1 has its corner at (-2, 0).
  SetPicture({"rkb", "kwk"});
  sprite.Destination = &image;
  MakeDestination(5, 5);  // the canvas exists before the draw
  sprite.X = 1;
  sprite.Y = 1;
  long allocations = 0;
  {
    // Counts allocations only while it is alive, so the block scope limits counting to the draws.
    AllocationCounter counter;
    sprite.Draw();
    sprite.Transparent = false;
    sprite.Draw();
    sprite.Centering = true;
    sprite.X = -1;
    sprite.Draw();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // The counter does count: building masks allocates.
  AllocationCounter counter;
  // SetColorKey rebuilds the masks and must allocate, which proves the counter works and that the
  // zero above means something.
  sprite.SetColorKey(clBlack);
  const long mask_allocations = counter.Count();
  EXPECT_GT(mask_allocations, 0);
}

}  // namespace
