// The page's help window: the help file rendered to HTML, beside the window.
#pragma once

#include <string>

namespace kestrune::web {

// Opens the help the page was built with, by the help file's name, with the
// help window's own words in each of the help's languages.
void ShowHelpWindow(const std::string& help_file);

}  // namespace kestrune::web
