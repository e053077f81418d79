// What the desktop's help window shows of the help's Markdown: cmark's HTML
// (HelpHtml) in Qt's document, as the window sets it, held to the cases every
// help window is held to (tests/help-markup.txt; the page's and the Windows
// program's tests read them too). On Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "OffscreenQt.h"
#include "platform/HelpDocument.h"
#include "platform/HelpWords.h"
#include "platform/qt/HelpHtml.h"
#include "platform/qt/QtConvert.h"

namespace kestrune::window_test {
namespace {

const std::vector<std::string> kKinds = {"heading", "item", "strong", "emphasis", "code", "link"};

// An element as its line in the cases file gives it: its values as text
// ("2", "Two" for a heading).
using Element = std::vector<std::string>;
using Elements = std::map<std::string, std::vector<Element>>;

// White space runs as one space, none at the ends, as the cases compare texts.
std::string Plain(const QString& text) { return text.simplified().toStdString(); }

struct MarkupCase {
  std::string name;
  int line = 0;
  std::string input;  // the Markdown, or
  std::string help;   // the language of the shipped help shown
  std::vector<std::string> only = kKinds;
  Elements expected;
  std::string broken;  // why the cases file could not be read
};
void PrintTo(const MarkupCase& c, std::ostream* out) { *out << c.name << " (line " << c.line << ")"; }

std::vector<MarkupCase> ReadCases() {
  const QString path = KESTRUNE_SOURCE_DIR "/tests/help-markup.txt";
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {{"CasesFileIsMissing", 0, "", "", {}, {}, "cannot read the cases"}};
  std::vector<MarkupCase> cases;
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (int number = 1; number <= lines.size(); ++number) {
    const QByteArray& line = lines[number - 1];
    if (line.isEmpty() || line.startsWith('#')) continue;
    const qsizetype space = line.indexOf(' ');
    const std::string keyword = line.left(space).toStdString();
    const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
    const auto broken = [&](const std::string& why) {
      return std::vector<MarkupCase>{{"CasesFileIsBroken", number, "", "", {}, {}, why}};
    };
    if (keyword == "case") {
      cases.push_back({rest.toStdString(), number, "", "", kKinds, {}, ""});
      for (const std::string& kind : kKinds) cases.back().expected[kind];
      continue;
    }
    if (cases.empty()) return broken("a field before the first case");
    QJsonParseError error{};
    const QJsonDocument values = QJsonDocument::fromJson("[" + rest + "]", &error);
    if (error.error != QJsonParseError::NoError) return broken(error.errorString().toStdString());
    MarkupCase& c = cases.back();
    Element element;
    for (const QJsonValue& value : values.array())
      element.push_back(value.isDouble() ? std::to_string(value.toInt()) : Plain(value.toString()));
    if (keyword == "input") {
      c.input = values.array().at(0).toString().toStdString();
    } else if (keyword == "help") {
      c.help = element.at(0);
    } else if (keyword == "only") {
      c.only = element;
    } else if (c.expected.count(keyword) != 0) {
      c.expected[keyword].push_back(element);
    } else {
      return broken("the unknown field \"" + keyword + "\"");
    }
  }
  return cases;
}

// What a window shows, gathered block by block, in the form of the cases:
// the same gathering as tests/help_markup.py's Shown.
class Shown {
 public:
  void Heading(int level, const QString& text) { found_["heading"].push_back({std::to_string(level), Plain(text)}); }
  void Item(const QString& text) { found_["item"].push_back({Plain(text)}); }

  // Text of the block being read; for each kind, what marks it ("1" for on,
  // a link's target), empty when it is not marked so.
  void Text(const QString& text, const std::map<std::string, QString>& marks) {
    for (const auto& [kind, value] : marks) {
      auto open = open_.find(kind);
      if (open != open_.end() && open->second.value != value) {
        Close(kind);
        open = open_.end();
      }
      if (value.isEmpty()) continue;
      if (open == open_.end()) open = open_.emplace(kind, Run{"", value}).first;
      open->second.text += text;
    }
  }

  void EndBlock() {
    while (!open_.empty()) Close(open_.begin()->first);
  }

  Elements Result(const std::vector<std::string>& only) {
    EndBlock();
    Elements result;
    for (const std::string& kind : only) result[kind] = found_[kind];
    return result;
  }

 private:
  struct Run {
    QString text;
    QString value;
  };

  // By value: the caller may pass the key of the very entry this erases.
  void Close(std::string kind) {
    const Run run = open_.at(kind);
    open_.erase(kind);
    if (Plain(run.text).empty()) return;
    if (kind == "link")
      found_[kind].push_back({run.value.toStdString(), Plain(run.text)});
    else
      found_[kind].push_back({Plain(run.text)});
  }

  std::map<std::string, Run> open_;
  Elements found_;
};

// The document the help window shows for markdown, and what it shows of it:
// headings by their level, list items by their list, strong text by its
// weight (outside headings, which are bold), emphasis by italics, code by
// Qt's monospace family (its HTML reader's mark for <code>) or a fixed pitch,
// links by their anchors.
Elements ShownFor(const std::string& markdown, const std::vector<std::string>& only) {
  QTextDocument document;
  document.setHtml(qt::ToQString(qt::HelpHtml(markdown)));
  Shown shown;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level > 0)
      shown.Heading(level, block.text());
    else if (block.textList() != nullptr)
      shown.Item(block.text());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const auto on = [](bool marked) { return marked ? QString("1") : QString(); };
      shown.Text(fragment.text(),
                 {{"strong", on(level == 0 && format.fontWeight() >= QFont::Bold)},
                  {"emphasis", on(format.fontItalic())},
                  {"code", on(format.fontFixedPitch() || format.fontFamilies().toStringList().contains("monospace"))},
                  {"link", format.isAnchor() ? format.anchorHref() : QString()}});
    }
    shown.EndBlock();
  }
  return shown.Result(only);
}

class QtHelpMarkupTest : public ::testing::TestWithParam<MarkupCase> {
 protected:
  static void SetUpTestSuite() { StartOffscreenQt(); }
};

TEST_P(QtHelpMarkupTest, ShowsWhatTheCasesFileSays) {
  const MarkupCase& c = GetParam();
  ASSERT_EQ(c.broken, "") << KESTRUNE_SOURCE_DIR "/tests/help-markup.txt:" << c.line;
  std::string markdown = c.input;
  if (!c.help.empty()) {
    const HelpDocument shipped = LoadHelpDocument(KESTRUNE_SOURCE_DIR "/app/kestrune.hlp");
    ASSERT_TRUE(shipped.readable) << shipped.problem;
    markdown = HelpTextIn(SplitHelpLanguages(shipped.markdown), c.help);
  }
  Elements expected;
  for (const std::string& kind : c.only) expected[kind] = c.expected.at(kind);
  EXPECT_EQ(ShownFor(markdown, c.only), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QtHelpMarkupTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<MarkupCase>& row) { return row.param.name; });

// The page for a help file that cannot be read goes through cmark too: its
// heading is a heading, and the problem, a path with marks in it, is shown
// as written.
TEST(QtHelpUnavailableTest, TheProblemIsShownAsWrittenUnderTheHeading) {
  StartOffscreenQt();
  const std::string problem = "The help file C:\\*games*\\[a](b)\\`x`\\kestrune.hlp cannot be shown: <no>.";
  for (const std::string language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    QTextDocument document;
    document.setHtml(qt::ToQString(qt::HelpHtml(HelpUnavailableMarkdown(language, problem))));
    const Elements shown = ShownFor(HelpUnavailableMarkdown(language, problem), kKinds);
    EXPECT_EQ(shown.at("heading"), std::vector<Element>({{"2", HelpWordsIn(language).unavailable}}));
    for (const char* kind : {"item", "strong", "emphasis", "code", "link"})
      EXPECT_EQ(shown.at(kind).size(), 0u) << kind;
    EXPECT_NE(document.toPlainText().toStdString().find(problem), std::string::npos)
        << document.toPlainText().toStdString();
    EXPECT_NE(document.toPlainText().toStdString().find(HelpWordsIn(language).goes_on), std::string::npos);
  }
}

}  // namespace
}  // namespace kestrune::window_test
