// The browser's language as the help's.
#include "platform/web/WebLanguage.h"

namespace kestrune::web {

std::string LanguageOfBrowser(std::string_view navigator_language) {
  const bool japanese =
      navigator_language.size() >= 2 && (navigator_language[0] | 0x20) == 'j' && (navigator_language[1] | 0x20) == 'a';
  return japanese ? "ja" : "en";
}

}  // namespace kestrune::web
