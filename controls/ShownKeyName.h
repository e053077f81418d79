// Keys as a player reads them: named as the player's own keyboard prints
// them, wherever the back-end can tell what that is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "controls/Bindings.h"
#include "controls/KeyPlace.h"

namespace kestrune::controls {

// What the player's layout prints on the key at a place ("q" for place A on
// AZERTY); none where the back-end cannot tell.
using LayoutLabel = std::function<std::optional<std::string>(KeyPlace place)>;

// Whether what is printed on the key at place depends on the layout: the
// letters, the digits and the punctuation of the main block.
bool PrintedByLayout(KeyPlace place);

// The key as a window shows it: "Ctrl+", "Alt+" and "Shift+" before it where they are part of it;
// a key the layout prints by the layout's label (letters in upper case), or
// else by its US label; the others by a name that is the same on every
// layout ("Space", "Enter", "←").
std::string ShownKeyName(const KeyChord& key, const LayoutLabel& layout);

}  // namespace kestrune::controls
