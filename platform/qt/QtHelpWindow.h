// Our own help window: the Markdown help document beside the game, read by
// cmark (HelpHtml.h) and shown as HTML.
#pragma once

#include <QWidget>
#include <string>

#include "platform/HelpDocument.h"

class QTextBrowser;
class QUrl;

namespace kestrune::qt {

class QtHelpWindow final : public QWidget {
 public:
  // A separate window owned by owner: it closes with it and never blocks it.
  explicit QtHelpWindow(QWidget* owner);

  // Shows the document, in the user's language when it has that section, or
  // the sentence that says why it cannot be read.
  void ShowDocument(const HelpDocument& document);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceBeside(const QWidget* owner);
  // The help in the language wished for, or in its first language.
  void ShowLanguage(const std::string& wish);
  // A link to another language shows that section; other links act as links.
  void FollowLink(const QUrl& link);

  QTextBrowser* browser_;
  HelpLanguages help_;
  QRect place_;          // where the frame goes, beside the game
  bool placed_ = false;  // the frame fitted to place_, once it was known  // of the document shown, if readable
};

}  // namespace kestrune::qt
