// Brush fills and pen lines, checked pixel by pixel on a small bitmap.
#include "platform/drawing/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/drawing/Bitmap.h"

namespace {

// The two colours differ, so Picture can tell drawn pixels from untouched ones; a pixel in any
// third colour shows as '?', so a wrong or blended colour cannot pass.
constexpr TColor kPaper = 0x203040;
constexpr TColor kInk = 0xC0FFEE;
// Every expected picture below is kH strings of kW characters, listed from the top row down.
constexpr int kW = 6, kH = 4;

// The bitmap as text, one string a row: '#' for ink, '.' for untouched paper,
// '?' for anything else.
std::vector<std::string> Picture(const TBitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const TColor c = b.Pixels().Pixel(x, y);
      // Ink is checked before paper, but the two never match the same pixel because the colours
      // differ.
      row += c == kInk ? '#' : c == kPaper ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

class CanvasTest : public ::testing::Test {
 protected:
  // Painting the whole bitmap with paper first means each '.' in an expected picture is a pixel
  // the test left alone.
  CanvasTest() {
    bitmap.SetSize(kW, kH);
    bitmap.Pixels().Fill(0, 0, kW, kH, kPaper);
  }
  TBitmap bitmap;
  // This works only because bitmap is declared before canvas, so it is built first; the reference
  // is taken before the constructor body resizes the bitmap, and the tests rely on it staying
  // usable after SetSize.
  TCanvas& canvas = *bitmap.Canvas();
};

// ---------------------------------------------------------------------------

struct FillCase {
  const char* name;
  TRect rect;
  std::vector<std::string> expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTable : public CanvasTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, FillsWithTheBrushRightAndBottomLeftOut) {
  canvas.Brush.Color = kInk;
  canvas.FillRect(GetParam().rect);
  EXPECT_EQ(Picture(bitmap), GetParam().expected);
}

// Clipping, traced: Rect(-3, -2, 2, 1) keeps x 0..1 and y 0 only, so row 0 is "##....". The span
// from INT_MIN to INT_MAX does not fit in an int, so HugeBothWays tests the extreme coordinates.
// Equal edges (Empty) or swapped edges (Inverted) fill nothing.
const FillCase kFillCases[] = {
    {"Inside", Rect(1, 1, 3, 3), {"......", ".##...", ".##...", "......"}},
    {"WholeBitmap", Rect(0, 0, kW, kH), {"######", "######", "######", "######"}},
    {"PastTopLeft", Rect(-3, -2, 2, 1), {"##....", "......", "......", "......"}},
    {"PastBottomRight", Rect(4, 2, 99, 99), {"......", "......", "....##", "....##"}},
    {"HugeBothWays", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), {"######", "######", "######", "######"}},
    {"WhollyOutside", Rect(kW, 0, kW + 3, kH), {"......", "......", "......", "......"}},
    {"WhollyAbove", Rect(0, INT_MIN, kW, 0), {"......", "......", "......", "......"}},
    {"Empty", Rect(2, 2, 2, 3), {"......", "......", "......", "......"}},
    {"Inverted", Rect(3, 3, 1, 1), {"......", "......", "......", "......"}},
};

// gtest uses the returned string as the test name, so each case name must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clipping, FillTable, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------

struct LineCase {
  const char* name;
  TPoint from;
  TPoint to;
  std::vector<std::string> expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTable : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

// MoveTo only places the pen; LineTo draws from there and includes the start pixel but not the
// end. So (1,1) to (4,1) draws x 1..3.
TEST_P(LineTable, DrawsFromThePenPositionLeavingOutTheEndPoint) {
  const LineCase& c = GetParam();
  canvas.Pen.Color = kInk;
  canvas.MoveTo(c.from.X, c.from.Y);
  canvas.LineTo(c.to.X, c.to.Y);
  EXPECT_EQ(Picture(bitmap), c.expected);
  // The pen must reach the end point even when nothing was drawn, as in the zero-length or wholly
  // clipped cases.
  EXPECT_EQ(canvas.PenPos(), c.to) << "the pen ends where the line ends";
}

// Because the end is left out, direction changes the pixels drawn: (4,1) to (1,1) draws x 4, 3, 2.
// Ending at kW draws column 5, while ending at kW-1 stops at column 4.
const LineCase kLineCases[] = {
    {"Rightwards", {1, 1}, {4, 1}, {"......", ".###..", "......", "......"}},
    {"Leftwards", {4, 1}, {1, 1}, {"......", "..###.", "......", "......"}},
    {"Downwards", {2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "......"}},
    {"Upwards", {2, 3}, {2, 0}, {"......", "..#...", "..#...", "..#..."}},
    {"SinglePixel", {3, 2}, {4, 2}, {"......", "......", "...#..", "......"}},
    {"ZeroLength", {3, 2}, {3, 2}, {"......", "......", "......", "......"}},
    {"RightwardsAcrossBothEdges", {-5, 0}, {kW + 5, 0}, {"######", "......", "......", "......"}},
    {"LeftwardsFromFarRight", {INT_MAX, 3}, {INT_MIN, 3}, {"......", "......", "......", "######"}},
    {"DownwardsFromFarAbove", {5, INT_MIN}, {5, INT_MAX}, {".....#", ".....#", ".....#", ".....#"}},
    {"RowBelowTheBitmap", {0, kH}, {kW, kH}, {"......", "......", "......", "......"}},
    {"ColumnLeftOfTheBitmap", {-1, 0}, {-1, kH}, {"......", "......", "......", "......"}},
    {"EndingJustPastTheRightEdge", {3, 0}, {kW, 0}, {"...###", "......", "......", "......"}},
    {"EndingOnTheLastColumn", {3, 0}, {kW - 1, 0}, {"...##.", "......", "......", "......"}},
};

// Lines of both slopes share this test body; each instantiation gets its own prefix, so names need
// only be unique within one table.
INSTANTIATE_TEST_SUITE_P(HorizontalAndVertical, LineTable, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

// Any other slope: each step along the longer axis takes the nearest pixel on
// the shorter one, a half rounding up.
const LineCase kDiagonalLineCases[] = {
    {"ShallowDownRight", {0, 0}, {5, 2}, {"##....", "..##..", "....#.", "......"}},
    {"ShallowUpLeft", {5, 3}, {0, 1}, {"......", ".#....", "..##..", "....##"}},
    {"SteepWithHalves", {1, 0}, {3, 4}, {".#....", "..#...", "..#...", "...#.."}},
};

// Traced: (0,0) to (5,2) steps x 0..4 with y = 2x/5 = 0, 0.4, 0.8, 1.2, 1.6, which round to 0, 0,
// 1, 1, 2. In SteepWithHalves, (1,0) to (3,4) steps y 0..3 with x = 1 + y/2 = 1, 1.5, 2, 2.5,
// which round to 1, 2, 2, 3.
INSTANTIATE_TEST_SUITE_P(Diagonal, LineTable, ::testing::ValuesIn(kDiagonalLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------

TEST_F(CanvasTest, ConsecutiveLinesJoinWithoutGapsOrDoubledCorners) {
  // A closed outline: every corner is the start of the next line, so each
  // pixel is drawn exactly once.
  canvas.Pen.Color = kInk;
  // Each LineTo leaves out its end, and the next line starts on that pixel. Traced: row 0 gets x
  // 1..3, column 4 gets y 0..2, row 3 gets x 4..2 and column 1 gets y 3..1.
  canvas.MoveTo(1, 0);
  canvas.LineTo(4, 0);
  canvas.LineTo(4, 3);
  canvas.LineTo(1, 3);
  canvas.LineTo(1, 0);
  EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{".####.", ".#..#.", ".#..#.", ".####."}));
}

TEST_F(CanvasTest, BrushAndPenKeepTheirColoursUntilChanged) {
  TBitmap fresh;
  // A fresh bitmap's canvas starts with a white brush and a black pen.
  EXPECT_EQ(fresh.Canvas()->Brush.Color, clWhite);
  EXPECT_EQ(fresh.Canvas()->Pen.Color, clBlack);

  canvas.Brush.Color = kInk;
  canvas.Pen.Color = kPaper;
  canvas.FillRect(Rect(0, 0, kW, kH));
  canvas.MoveTo(0, 0);
  canvas.LineTo(kW, 0);
  // Drawing changes neither colour, nor do the bitmap's own operations.
  bitmap.SetSize(kW, kH);
  TBitmap other;
  other.SetSize(2, 2);
  // Assign makes this bitmap 2x2, so it is resized again before the checks that draw on it.
  bitmap.Assign(&other);
  EXPECT_EQ(canvas.Brush.Color, kInk);
  EXPECT_EQ(canvas.Pen.Color, kPaper);

  bitmap.SetSize(kW, kH);
  // The fill repaints row 0, so the earlier paper-coloured line there no longer shows. The new
  // line covers x 0..kW-1 of row 1 and leaves it in paper.
  canvas.FillRect(Rect(0, 0, kW, kH));
  canvas.MoveTo(0, 1);
  canvas.LineTo(kW, 1);
  EXPECT_EQ(Picture(bitmap), (std::vector<std::string>{"######", "......", "######", "######"}));
}

TEST_F(CanvasTest, HandleIsTheBitmapsOwnSurface) {
  // Handle points at the same pixel store that Pixels returns, so writes through the canvas can be
  // read through either.
  EXPECT_EQ(canvas.Handle(), &bitmap.Pixels());
  canvas.Brush.Color = kInk;
  canvas.FillRect(Rect(0, 0, 1, 1));
  EXPECT_EQ(canvas.Handle()->Pixel(0, 0), kInk);
}

TEST_F(CanvasTest, DrawsOnAMonochromeBitmapInWhiteOrBlackOnly) {
  bitmap.SetMonochrome(true);
  canvas.Brush.Color = clWhite;
  canvas.FillRect(Rect(0, 0, 2, 1));
  canvas.Pen.Color = clWhite;
  canvas.MoveTo(0, 1);
  canvas.LineTo(2, 1);
  EXPECT_EQ(bitmap.Pixels().Pixel(0, 0), clWhite);
  EXPECT_EQ(bitmap.Pixels().Pixel(1, 1), clWhite);
  // Pixel (2,1) lies at the line's excluded end, so it was never drawn. Expecting clBlack there
  // means the paper colour reads back as black once the bitmap is monochrome.
  EXPECT_EQ(bitmap.Pixels().Pixel(2, 1), clBlack);
}

}  // namespace
