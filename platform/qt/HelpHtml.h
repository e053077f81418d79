// The help's Markdown as HTML for the desktop's help window, read by cmark:
// the reader the page's and the Windows help's build steps use too.
#pragma once

#include <string>

namespace kestrune::qt {

// CommonMark to HTML in cmark's safe mode, its default: raw HTML in the help
// is left out (as "<!-- raw HTML omitted -->"), and links that could run
// script (javascript:, vbscript:, file:, most data:) lose their target.
std::string HelpHtml(const std::string& markdown);

}  // namespace kestrune::qt
