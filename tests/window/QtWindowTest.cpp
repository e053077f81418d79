// The main window built from the game's own layout on Qt's offscreen
// platform: its size is fixed, and its texts take the faces, sizes and
// weights the page gives them too.
#include "platform/qt/QtWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>
#include <sstream>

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
  EXPECT_EQ(window.Client()->size(), QSize(form_.ClientWidth, form_.ClientHeight));
}

// A row of the text styles table that the browser tests read too.
struct TextStyle {
  std::string component;
  std::string face;
  int pixels = 0;
  bool bold = false;
};

std::vector<TextStyle> ReadTextStyles() {
  std::ifstream in(KESTRUNE_TEXT_STYLES);
  std::vector<TextStyle> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TextStyle row;
    std::string weight;
    if (!(fields >> row.component >> row.face >> row.pixels >> weight) || (weight != "bold" && weight != "normal"))
      throw std::runtime_error("bad row in " KESTRUNE_TEXT_STYLES ": " + line);
    row.bold = weight == "bold";
    rows.push_back(row);
  }
  return rows;
}

TEST_F(QtWindowTest, EachTextHasTheFaceSizeAndWeightOfTheTextStylesTable) {
  const std::vector<TextStyle> rows = ReadTextStyles();
  // Every label and memo of the layout has its row, in the layout's order (the
  // page's, which has no names), and no row names something else.
  std::vector<std::string> texts, listed;
  for (TComponent* component : form_.Components())
    if (dynamic_cast<TLabel*>(component) != nullptr || dynamic_cast<TMemo*>(component) != nullptr)
      texts.push_back(component->Name);
  for (const TextStyle& row : rows) listed.push_back(row.component);
  ASSERT_EQ(listed, texts);

  qt::QtWindow window(form_);
  for (const TextStyle& row : rows) {
    SCOPED_TRACE(row.component);
    TComponent* component = form_.FindComponent(row.component);
    const QWidget* widget = nullptr;
    const TFont* layout_font = nullptr;
    if (auto* label = dynamic_cast<TLabel*>(component)) {
      widget = dynamic_cast<const QWidget*>(label->Peer());
      layout_font = label->ParentFont ? &form_.Font : &label->Font;
    } else if (auto* memo = dynamic_cast<TMemo*>(component)) {
      widget = window.findChild<QPlainTextEdit*>();
      layout_font = memo->ParentFont ? &form_.Font : &memo->Font;
    }
    ASSERT_NE(widget, nullptr);
    // What the layout gives: characters of -Height pixels.
    EXPECT_EQ(-layout_font->Height, row.pixels) << "the layout's size";
    EXPECT_EQ(layout_font->Bold, row.bold) << "the layout's weight";
    // What the window shows: the face Qt found, at that size and weight.
    const QFontInfo shown(widget->font());
    EXPECT_EQ(shown.family().toStdString(), row.face);
    EXPECT_EQ(shown.pixelSize(), row.pixels);
    EXPECT_EQ(shown.bold(), row.bold);
  }
}

}  // namespace
}  // namespace kestrune::window_test
