// The help window (web/page/js/help.js): its words in both languages, since
// its links switch between them, and the language it opens in, by the one
// rule the Controls window speaks by too.
#include "platform/web/WebHelpWindow.h"

#include "platform/HelpWords.h"
#include "platform/web/WebLanguage.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

void ShowHelpWindow(const std::string& help_file) {
  page::ShowHelp(help_file, HelpWordsIn("en"), HelpWordsIn("ja"), LanguageOfBrowser(page::NavigatorLanguage()));
}

}  // namespace kestrune::web
