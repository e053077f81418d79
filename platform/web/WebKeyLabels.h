// What the player's keyboard layout prints on each key, as far as the page
// can tell: the browser's layout map (navigator.keyboard.getLayoutMap, where
// the browser has it) and what the key events themselves showed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "controls/KeyPlace.h"
#include "platform/web/WebKeys.h"

namespace kestrune::web {

class WebKeyLabels {
 public:
  // An entry of the browser's layout map: code's key types key.
  void FromLayoutMap(std::string_view code, std::string_view key);
  // A key event: without Shift, Ctrl or Alt, its key is what the key types.
  void Taught(const BrowserKey& key);
  // What the key at place types, or none; what a key event showed comes
  // first, as the layout may have been switched since the map was read.
  std::optional<std::string> Label(controls::KeyPlace place) const;

 private:
  std::map<controls::KeyPlace, std::string> from_map_;
  std::map<controls::KeyPlace, std::string> taught_;
};

}  // namespace kestrune::web
