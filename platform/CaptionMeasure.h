// The text a self-sizing label measures for its caption.
#pragma once

#include <string>

// caption, or one space where it is empty: an empty label keeps a sliver of
// its colour and its line height instead of shrinking to nothing.
std::string CaptionToMeasure(const std::string& caption);
