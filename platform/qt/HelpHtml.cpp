// Markdown to HTML with Debian's libcmark.
#include "platform/qt/HelpHtml.h"

#include <cmark.h>

#include <cstdlib>
#include <memory>

namespace kestrune::qt {

std::string HelpHtml(const std::string& markdown) {
  // cmark allocates the result with its default allocator, malloc.
  const std::unique_ptr<char, decltype(&std::free)> html(
      cmark_markdown_to_html(markdown.data(), markdown.size(), CMARK_OPT_DEFAULT), &std::free);
  return html != nullptr ? std::string(html.get()) : std::string();
}

}  // namespace kestrune::qt
