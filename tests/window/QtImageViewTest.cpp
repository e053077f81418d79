// The playfield widget turns Qt's mouse events into TImage's: clicks on
// release over it, one click for a double click, moves also outside while
// dragging. And it shows each new picture in the window at once, without
// painting over what lies above it.
#define QTEST_QPA_MOUSE_HANDLING  // through the window system, as real events come
#include "platform/qt/QtImageView.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "OffscreenQt.h"
#include "platform/Controls.h"
#include "tests/support/CountingAllocator.h"

namespace kestrune::window_test {
namespace {

constexpr QPoint kImageAt{16, 0};
constexpr QSize kImageSize{313, 273};

struct Move {
  int x, y;
  bool left_down;
  TShiftState shift;
};

class QtImageViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffscreenQt(); }

  void SetUp() override {
    image_.Left = kImageAt.x();
    image_.Width = kImageSize.width();
    image_.Height = kImageSize.height();
    image_.OnClick = [this](TObject*) { ++clicks_; };
    image_.OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
      moves_.push_back({x, y, shift.Contains(TShiftFlag::Left), shift});
    };
    window_ = std::make_unique<QWidget>();
    window_->resize(427, 274);
    view_ = new qt::QtImageView(image_, window_.get());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // A point of the image, in the window's coordinates.
  QPoint InImage(int x, int y) const { return kImageAt + QPoint(x, y); }

  TImage image_{nullptr};
  std::unique_ptr<QWidget> window_;
  qt::QtImageView* view_ = nullptr;
  int clicks_ = 0;
  std::vector<Move> moves_;
};

struct Gesture {
  const char* name;
  std::function<void(QWidget* window, QPoint inside, QPoint outside)> perform;
  int clicks;
};

const Gesture kGestures[] = {
    {"Click", [](QWidget* w, QPoint in, QPoint) { QTest::mouseClick(w, Qt::LeftButton, {}, in); }, 1},
    {"DoubleClickIsOneClick", [](QWidget* w, QPoint in, QPoint) { QTest::mouseDClick(w, Qt::LeftButton, {}, in); }, 1},
    {"TwoSlowClicks",
     [](QWidget* w, QPoint in, QPoint) {
       QTest::mouseClick(w, Qt::LeftButton, {}, in);
       QTest::mouseClick(w, Qt::LeftButton, {}, in);
     },
     2},
    {"ReleasedElsewhere",
     [](QWidget* w, QPoint in, QPoint out) {
       QTest::mousePress(w, Qt::LeftButton, {}, in);
       QTest::mouseMove(w, out);
       QTest::mouseRelease(w, Qt::LeftButton, {}, out);
     },
     0},
    {"PressedElsewhere",
     [](QWidget* w, QPoint in, QPoint out) {
       QTest::mousePress(w, Qt::LeftButton, {}, out);
       QTest::mouseMove(w, in);
       QTest::mouseRelease(w, Qt::LeftButton, {}, in);
     },
     0},
    {"RightButton", [](QWidget* w, QPoint in, QPoint) { QTest::mouseClick(w, Qt::RightButton, {}, in); }, 0},
};

void PrintTo(const Gesture& gesture, std::ostream* out) { *out << gesture.name; }

class QtImageViewClickTest : public QtImageViewTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(QtImageViewClickTest, ClicksAsAPersonMeansThem) {
  // Outside: the window's strip left of the image.
  GetParam().perform(window_.get(), InImage(100, 120), QPoint(5, 120));
  QTest::qWait(50);
  EXPECT_EQ(clicks_, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Gestures, QtImageViewClickTest, ::testing::ValuesIn(kGestures),
                         [](const ::testing::TestParamInfo<Gesture>& param) { return std::string(param.param.name); });

TEST_F(QtImageViewTest, MovesOverTheImageComeInItsOwnPixels) {
  QTest::mouseMove(window_.get(), InImage(40, 70));
  ASSERT_FALSE(moves_.empty());
  EXPECT_EQ(moves_.back().x, 40);
  EXPECT_EQ(moves_.back().y, 70);
  EXPECT_FALSE(moves_.back().left_down);
}

TEST_F(QtImageViewTest, AKeyHeldDuringAMoveIsReportedAsItselfAndNothingElse) {
  const struct {
    Qt::KeyboardModifier key;
    TShiftFlag flag;
  } rows[] = {{Qt::ShiftModifier, TShiftFlag::Shift},
              {Qt::AltModifier, TShiftFlag::Alt},
              {Qt::ControlModifier, TShiftFlag::Ctrl}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.flag));
    QTest::mouseMove(window_.get(), InImage(10, 10));  // from elsewhere: a move to where the mouse is is dropped
    moves_.clear();
    QTest::mouseEvent(QTest::MouseMove, window_.get(), Qt::NoButton, row.key, InImage(40, 70));
    ASSERT_FALSE(moves_.empty());
    EXPECT_EQ(moves_.back().shift.Bits, static_cast<std::uint8_t>(row.flag));
  }
}

TEST_F(QtImageViewTest, ADragStartedOnTheImageReportsMovesOutsideItNegativeIncluded) {
  QTest::mouseMove(window_.get(), InImage(40, 70));
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, InImage(40, 70));
  QTest::mouseMove(window_.get(), QPoint(-24, -7));  // left of and above the whole window
  ASSERT_FALSE(moves_.empty());
  EXPECT_EQ(moves_.back().x, -24 - kImageAt.x());
  EXPECT_EQ(moves_.back().y, -7);
  EXPECT_TRUE(moves_.back().left_down);
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, QPoint(-24, -7));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(QtImageViewTest, ItPaintsTheBitmapOneToOneAndNothingBeforeIt) {
  QPalette silver = window_->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  window_->setPalette(silver);
  window_->setAutoFillBackground(true);
  EXPECT_EQ(view_->grab().toImage().pixelColor(5, 5), QColor(192, 192, 192)) << "before the first picture";

  TPicture picture;
  picture.Bitmap().SetSize(kImageSize.width(), kImageSize.height());
  picture.Bitmap().Pixels().Fill(0, 0, kImageSize.width(), kImageSize.height(), clBlack);
  picture.Bitmap().Pixels().SetPixel(0, 0, RGB(255, 0, 0));
  picture.Bitmap().Pixels().SetPixel(312, 272, RGB(0, 0, 255));
  picture.Bitmap().Pixels().SetPixel(100, 50, RGB(12, 34, 56));
  image_.SetPicture(picture);
  const QImage shown = view_->grab().toImage();
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(312, 272), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(100, 50), QColor(12, 34, 56));
  EXPECT_EQ(shown.pixelColor(101, 50), QColor(0, 0, 0));
}

// What the window's backing store holds: what the screen gets. The view sits
// in a panel of its own, as the playfield sits in the client area, so a
// present at the wrong offset shows.
class QtImageViewPresentTest : public QtImageViewTest {
 protected:
  void SetUp() override {
    QtImageViewTest::SetUp();
    window_->resize(460, 320);
    QPalette silver = window_->palette();
    silver.setColor(QPalette::Window, kSilver);
    window_->setPalette(silver);
    window_->setAutoFillBackground(true);
    auto* panel = new QWidget(window_.get());
    panel->setGeometry(QRect(kPanelAt, QSize(440, 290)));
    view_->setParent(panel);
    view_->setGeometry(QRect(kImageAt, kImageSize));
    panel->show();
    view_->show();
    red_.Bitmap().SetSize(kImageSize.width(), kImageSize.height());
    red_.Bitmap().Pixels().Fill(0, 0, kImageSize.width(), kImageSize.height(), RGB(255, 0, 0));
    red_.Bitmap().Pixels().SetPixel(100, 50, RGB(0, 0, 255));
    Settle();
  }

  // Serves what is pending, so that only the picture's own paint remains.
  static void Settle() { QTest::qWait(20); }

  // The store's pixel at a point of the image, in the window.
  QColor Stored(int x, int y) const {
    QPaintDevice* device = window_->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->pixelColor(kPanelAt + kImageAt + QPoint(x, y));
  }

  static constexpr QPoint kPanelAt{7, 19};
  static constexpr QColor kSilver{192, 192, 192};
  TPicture red_;
};

TEST_F(QtImageViewPresentTest, ANewPictureIsInTheWindowAtOnceAtItsPlace) {
  image_.SetPicture(red_);
  // No event served in between: the game's tick presents its own frame.
  EXPECT_EQ(Stored(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(Stored(100, 50), QColor(0, 0, 255));
  EXPECT_EQ(Stored(312, 272), QColor(255, 0, 0));
  EXPECT_EQ(Stored(-1, 5), kSilver) << "left of the view";
  EXPECT_EQ(Stored(5, 273), kSilver) << "below the view";
}

TEST_F(QtImageViewPresentTest, APictureLargerThanTheViewIsCutAtItsEdges) {
  TPicture large;
  large.Bitmap().SetSize(kImageSize.width() + 9, kImageSize.height() + 9);
  large.Bitmap().Pixels().Fill(0, 0, large.Bitmap().Width(), large.Bitmap().Height(), RGB(255, 0, 0));
  image_.SetPicture(large);
  EXPECT_EQ(Stored(312, 272), QColor(255, 0, 0));
  EXPECT_EQ(Stored(313, 5), kSilver) << "right of the view";
  EXPECT_EQ(Stored(5, 273), kSilver) << "below the view";
}

TEST_F(QtImageViewPresentTest, AWidgetAboveTheViewStaysAbove) {
  QWidget above(view_->parentWidget());
  QPalette green = above.palette();
  green.setColor(QPalette::Window, QColor(0, 255, 0));
  above.setPalette(green);
  above.setAutoFillBackground(true);
  above.setGeometry(QRect(kImageAt + QPoint(50, 50), QSize(20, 20)));
  above.show();
  Settle();
  image_.SetPicture(red_);
  EXPECT_EQ(Stored(60, 60), QColor(0, 255, 0)) << "at once";
  // Qt's own repaint shows it then, below the widget above.
  Settle();
  EXPECT_EQ(Stored(60, 60), QColor(0, 255, 0));
  EXPECT_EQ(Stored(5, 5), QColor(255, 0, 0));
}

TEST_F(QtImageViewPresentTest, AHiddenViewShowsNothing) {
  view_->hide();
  Settle();
  for (bool served : {false, true}) {
    image_.SetPicture(red_);
    if (served) Settle();
    EXPECT_EQ(Stored(5, 5), kSilver) << (served ? "once painted" : "at once");
  }
}

// At a zoom step each pixel of the picture is a square block of the window's,
// at the layout's place times the step; a new picture is there at once, the
// pointer is read as the pixel whose block it is over, and presenting a
// frame allocates nothing, as at step 1.
class QtImageViewZoomTest : public QtImageViewTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    QtImageViewTest::SetUp();
    window_->resize(427 * Step(), 274 * Step());
    view_->SetScale(Step());
    for (TPicture* picture : {&first_, &second_}) {
      picture->Bitmap().SetSize(kImageSize.width(), kImageSize.height());
      picture->Bitmap().Pixels().Fill(0, 0, kImageSize.width(), kImageSize.height(), clBlack);
    }
    second_.Bitmap().Pixels().SetPixel(0, 0, RGB(255, 0, 0));
    second_.Bitmap().Pixels().SetPixel(100, 50, RGB(12, 34, 56));
    second_.Bitmap().Pixels().SetPixel(312, 272, RGB(0, 0, 255));
    QTest::qWait(20);
  }

  int Step() const { return GetParam(); }

  // The store's pixel at a point of the window.
  QColor Stored(int x, int y) const {
    QPaintDevice* device = window_->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->pixelColor(x, y);
  }

  TPicture first_, second_;
};

TEST_P(QtImageViewZoomTest, EachPixelIsAWholeBlockAtOnceAndAStepCostsNoAllocation) {
  // What presenting a few frames allocates: Qt's painter and the window's
  // flush ask for a few small blocks of their own at every step; a larger
  // step must add none, and nothing as large as a frame.
  const auto presenting = [this] {
    image_.SetPicture(first_);
    counting_allocator::AllocationCounter counter;
    for (int i = 0; i < 4; ++i) image_.SetPicture(i % 2 == 0 ? second_ : first_);
    image_.SetPicture(second_);
    return std::pair{counter.Count(), counter.Largest()};
  };
  view_->SetScale(1);
  const auto [at_one, largest_at_one] = presenting();
  view_->SetScale(Step());
  QTest::qWait(20);
  const auto [at_step, largest_at_step] = presenting();
  EXPECT_LE(at_step, at_one) << "step " << Step() << " allocates more than step 1";
  EXPECT_LT(largest_at_step, std::size_t{313 * 273}) << "a block as large as a frame";
  EXPECT_LE(largest_at_step, std::max<std::size_t>(largest_at_one, 1024));
  const int s = Step();
  struct Expected {
    int x, y;
    QColor colour;
  };
  for (const Expected& e : {Expected{0, 0, QColor(255, 0, 0)}, Expected{100, 50, QColor(12, 34, 56)},
                            Expected{312, 272, QColor(0, 0, 255)}, Expected{101, 50, QColor(0, 0, 0)}})
    for (int dy = 0; dy < s; ++dy)
      for (int dx = 0; dx < s; ++dx)
        EXPECT_EQ(Stored((kImageAt.x() + e.x) * s + dx, (kImageAt.y() + e.y) * s + dy), e.colour)
            << "pixel " << e.x << "," << e.y << " at " << dx << "," << dy << " in its block";
}

TEST_P(QtImageViewZoomTest, ThePointerIsReadAsThePixelWhoseBlockItIsOver) {
  const int s = Step();
  // The first and the last window pixel of picture pixels 0, 7 and 312.
  const std::vector<int> withins = s == 1 ? std::vector<int>{0} : std::vector<int>{0, s - 1};
  for (const int x : {0, 7, 312})
    for (const int within : withins) {
      moves_.clear();
      QTest::mouseMove(window_.get(), QPoint((kImageAt.x() + x) * s + within, 40 * s + within));
      QTest::qWait(10);
      ASSERT_FALSE(moves_.empty()) << "no move reached the image";
      EXPECT_EQ(moves_.back().x, x) << "at " << within << " into the block";
      EXPECT_EQ(moves_.back().y, 40);
    }
  // Dragged out to the left, the blocks go on below 0: one pixel left of the
  // picture is -1, not 0.
  moves_.clear();
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, QPoint(kImageAt.x() * s + 1, 40 * s));
  QTest::mouseMove(window_.get(), QPoint(kImageAt.x() * s - 1, 40 * s));
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, QPoint(kImageAt.x() * s - 1, 40 * s));
  ASSERT_FALSE(moves_.empty());
  EXPECT_EQ(moves_.back().x, -1);
  EXPECT_EQ(clicks_, 0) << "released outside, a click";
}

INSTANTIATE_TEST_SUITE_P(Steps, QtImageViewZoomTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& step) { return "Step" + std::to_string(step.param); });

// Once its image is gone the widget paints no picture and reports nothing: a
// widget still reading the freed image would show its picture or call its handlers.
TEST_F(QtImageViewTest, AnImageDestroyedFirstLeavesTheWidgetHarmless) {
  QPalette silver = window_->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  window_->setPalette(silver);
  window_->setAutoFillBackground(true);
  TPicture red;  // outlives the image, so its pixels stay readable
  red.Bitmap().SetSize(10, 10);
  red.Bitmap().Pixels().Fill(0, 0, 10, 10, RGB(255, 0, 0));

  auto image = std::make_unique<TImage>(nullptr);
  image->Width = 10;
  image->Height = 10;
  image->OnClick = [this](TObject*) { ++clicks_; };
  image->OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) { moves_.push_back({x, y, false, shift}); };
  auto* view = new qt::QtImageView(*image, window_.get());  // at the window's top left, above the strip
  view->show();
  image->SetPicture(red);
  ASSERT_EQ(view->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0)) << "while the image lives";

  moves_.clear();
  image.reset();
  view->repaint();
  EXPECT_EQ(view->grab().toImage().pixelColor(5, 5), QColor(192, 192, 192));
  QTest::mouseMove(window_.get(), QPoint(5, 5));
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks_, 0);
  EXPECT_TRUE(moves_.empty());
  delete view;
}

}  // namespace
}  // namespace kestrune::window_test
