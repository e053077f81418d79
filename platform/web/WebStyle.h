// Colours and fonts of the components as CSS values for the page.
#pragma once

#include <string>

#include "platform/Font.h"
#include "platform/drawing/Color.h"

namespace kestrune::web {

// "rgb(r, g, b)" for a plain colour; a system colour takes the value the
// desktop's light scheme gives its role, and parent where it has none.
std::string CssColor(TColor color, const std::string& parent);

// A font-family list: the font's own name, unless it is a Japanese Gothic the
// page cannot have, then the Gothic served with the page and named fallbacks.
std::string CssFontFamily(const TFont& font);

// The character height in window pixels: a negative Height is the character
// height without leading, which is what CSS's font-size means; a positive one
// the cell height, taken as the same.
int CssFontPixels(const TFont& font);

}  // namespace kestrune::web
