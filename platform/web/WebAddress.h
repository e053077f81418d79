// The page's address as the program's command line: "?one-switch" after the
// address is what "--one-switch" is on the desktop, so that a helper can set
// the game up for a player with a link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrune::web {

// The arguments a query ("?one-switch&x=1", location.search as the browser
// gives it) stands for: each parameter's name with "--" before it, its value
// after "=" where it has one, percent escapes decoded; empty parameters left out.
std::vector<std::string> ArgumentsFromQuery(std::string_view query);

}  // namespace kestrune::web
