// The language the page's help and Controls window speak, from the browser's.
#pragma once

#include <string>
#include <string_view>

namespace kestrune::web {

// "ja" for a navigator.language that is Japanese ("ja", "ja-JP", any case),
// "en" for any other: the language the page's help opens in and the Controls
// window speaks.
std::string LanguageOfBrowser(std::string_view navigator_language);

}  // namespace kestrune::web
