// Keys named for the player: by the layout where it prints the key, by a
// name every layout shares where it does not.
#include "controls/ShownKeyName.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrune::controls {
namespace {

TEST(ShownKeyNameTest, KeysAreNamedByTheLayoutWhereItPrintsThem) {
  const std::map<KeyPlace, std::string> azerty = {
      {KeyPlace::A, "q"},     {KeyPlace::Semicolon, "m"}, {KeyPlace::Digit2, "\u00e9"},
      {KeyPlace::Space, "x"}, {KeyPlace::M, " "},         {KeyPlace::Left, "y"},
  };
  const LayoutLabel layout = [&](KeyPlace place) -> std::optional<std::string> {
    const auto label = azerty.find(place);
    if (label == azerty.end()) return std::nullopt;
    return label->second;
  };
  struct Row {
    KeyChord key;
    std::string name;
  };
  const Row rows[] = {
      {{KeyPlace::A}, "Q"},
      {{KeyPlace::A, true}, "Shift+Q"},
      {{KeyPlace::Semicolon}, "M"},
      {{KeyPlace::Digit2}, "\u00e9"},  // not a Latin letter A to Z: as printed
      {{KeyPlace::B}, "B"},            // the layout says nothing: the US label
      {{KeyPlace::Slash}, "/"},
      {{KeyPlace::M}, "M"},          // a blank label is no label
      {{KeyPlace::Space}, "Space"},  // the layout never names keys that print nothing
      {{KeyPlace::Left}, "\u2190"},
      {{KeyPlace::Left, true}, "Shift+\u2190"},
      {{KeyPlace::KeypadEnter}, "Keypad Enter"},
      {{KeyPlace::Keypad7}, "Keypad 7"},
      {{KeyPlace::LeftShift}, "Left Shift"},
      {{KeyPlace::F5}, "F5"},
  };
  for (const Row& row : rows) EXPECT_EQ(ShownKeyName(row.key, layout), row.name) << KeyPlaceName(row.key.place);
  EXPECT_EQ(ShownKeyName({KeyPlace::A}, nullptr), "A");
}

}  // namespace
}  // namespace kestrune::controls
