// The layout's labels the page has seen.
#include "platform/web/WebKeyLabels.h"

#include "controls/ShownKeyName.h"
#include "platform/Utf8.h"

namespace kestrune::web {

namespace {

// One character that a key types: a key's name ("Dead", "Shift",
// "Unidentified") or a control character is no label.
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  const Utf8Character c = DecodeUtf8At(key, 0);
  return c.valid && c.length == key.size() && c.code_point > U' ' && c.code_point != U'\x7F';
}

// Only the keys whose label the layout decides: a label for Enter or an
// arrow would only repeat its name.
std::optional<controls::KeyPlace> LabelledPlace(std::string_view code, std::string_view key) {
  const std::optional<controls::KeyPlace> place = KeyPlaceOfCode(code);
  if (!place || !controls::PrintedByLayout(*place) || !IsOneCharacter(key)) return std::nullopt;
  return place;
}

}  // namespace

void WebKeyLabels::FromLayoutMap(std::string_view code, std::string_view key) {
  if (const auto place = LabelledPlace(code, key)) from_map_[*place] = std::string(key);
}

void WebKeyLabels::Taught(const BrowserKey& key) {
  if (key.modifiers.shift || key.modifiers.ctrl || key.modifiers.alt) return;
  if (const auto place = LabelledPlace(key.code, key.key)) taught_[*place] = std::string(key.key);
}

std::optional<std::string> WebKeyLabels::Label(controls::KeyPlace place) const {
  for (const auto* labels : {&taught_, &from_map_})
    if (const auto found = labels->find(place); found != labels->end()) return found->second;
  return std::nullopt;
}

}  // namespace kestrune::web
