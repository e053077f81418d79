// The main window's menu bar, from the game's own layout on Qt's offscreen
// platform: its captions are plain text, and it is measured at any zoom step
// without what it shows changing.
#include "platform/qt/QtMenuBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "OffscreenQt.h"
#include "app/LayoutReader.h"
#include "game/Unit1.h"

namespace kestrune::window_test {
namespace {

class QtMenuBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffscreenQt(); }
  void SetUp() override { LoadEmbeddedLayout(form_); }

  TForm1 form_{nullptr};
};

// Qt would take "&" for the mark of an accelerator letter and hide it.
TEST_F(QtMenuBarTest, AnAmpersandInAMenuCaptionIsShownAndMakesNoAccelerator) {
  form_.G1->Caption = "Rock&Roll";     // a submenu's title on the bar
  form_.Start1->Caption = "Start&Go";  // an item in that submenu
  form_.Help1->Caption = "Q&A";        // an item on the bar itself
  const qt::QtMenuBar menu_bar(form_.Menu, nullptr);
  const QList<QAction*> bar = menu_bar.actions();
  ASSERT_EQ(bar.size(), 2);
  ASSERT_NE(bar[0]->menu(), nullptr);
  ASSERT_FALSE(bar[0]->menu()->actions().empty());
  const struct {
    QAction* action;
    QString shown;
  } rows[] = {{bar[0], "Rock&Roll"}, {bar[0]->menu()->actions().front(), "Start&Go"}, {bar[1], "Q&A"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown.toStdString());
    // The text a menu shows: Qt's own reading, accelerator marks taken out.
    EXPECT_EQ(row.action->iconText(), row.shown);
    EXPECT_TRUE(QKeySequence::mnemonic(row.action->text()).isEmpty())
        << QKeySequence::mnemonic(row.action->text()).toString().toStdString();
  }
}

// The zoom asks the bar's height at every step it weighs, also when the
// zoom then stays as it was: the bar shown must not take the last size asked.
TEST_F(QtMenuBarTest, MeasuringAtAStepLeavesTheShownBarAsItIs) {
  QWidget content;
  qt::QtMenuBar bar(form_.Menu, &content);
  const int width = form_.ClientWidth;
  bar.Place(2, QRect(0, 0, 2 * width, bar.HeightAt(2, 2 * width)));
  const QFont shown = bar.font();
  const int height = bar.height();
  EXPECT_LT(bar.HeightAt(1, width), height);
  EXPECT_GT(bar.HeightAt(4, 4 * width), height);
  EXPECT_EQ(bar.font(), shown);
  EXPECT_EQ(bar.height(), height);
  // Its menus open with text at the bar's size.
  for (const QAction* title : bar.actions()) {
    if (title->menu() == nullptr) continue;
    EXPECT_EQ(title->menu()->font(), shown) << title->text().toStdString();
  }
}

TEST_F(QtMenuBarTest, ABarWithoutEntriesTakesNoRoomAndIsHidden) {
  QWidget content;
  qt::QtMenuBar bar(nullptr, &content);
  EXPECT_EQ(bar.HeightAt(3, 900), 0);
  bar.Place(3, QRect());
  content.show();
  EXPECT_FALSE(bar.isVisible());
}

}  // namespace
}  // namespace kestrune::window_test
