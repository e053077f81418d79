// The help window (web/page/js/help.js): its words in both languages, since
// the page picks by its reader's language, as it picks the help's section.
#include "platform/web/WebHelpWindow.h"

#include "platform/HelpWords.h"
#include "platform/web/WebPage.h"

namespace kestrune::web {

void ShowHelpWindow(const std::string& help_file) { page::ShowHelp(help_file, HelpWordsIn("en"), HelpWordsIn("ja")); }

}  // namespace kestrune::web
