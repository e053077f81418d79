// The main window built from the game's own layout on Qt's offscreen
// platform: its size is fixed, and its menu captions are plain text.
#include "platform/qt/QtWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "OffscreenQt.h"
#include "app/LayoutReader.h"
#include "game/Unit1.h"

namespace kestrune::window_test {
namespace {

class QtWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartOffscreenQt(); }
  void SetUp() override { LoadEmbeddedLayout(form_); }

  TForm1 form_{nullptr};
};

TEST_F(QtWindowTest, TheGameWindowHasAFixedSize) {
  ASSERT_EQ(form_.BorderStyle, TFormBorderStyle::bsSingle);
  qt::QtWindow window(form_);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window can be resized";
  EXPECT_EQ(window.size(), window.minimumSize());
  EXPECT_EQ(window.centralWidget()->size(), QSize(form_.ClientWidth, form_.ClientHeight));
}

// Qt would take "&" for the mark of an accelerator letter and hide it.
TEST_F(QtWindowTest, AnAmpersandInAMenuCaptionIsShownAndMakesNoAccelerator) {
  form_.G1->Caption = "Rock&Roll";     // a submenu's title on the bar
  form_.Start1->Caption = "Start&Go";  // an item in that submenu
  form_.Help1->Caption = "Q&A";        // an item on the bar itself
  qt::QtWindow window(form_);
  const QList<QAction*> bar = window.menuBar()->actions();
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

}  // namespace
}  // namespace kestrune::window_test
