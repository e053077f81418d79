// Every word of the Controls window, in English and in Japanese.
#pragma once

#include <string>

#include "controls/Bindings.h"
#include "controls/Gamepad.h"
#include "controls/PlayerAction.h"

namespace kestrune {

enum class ControlsSetting;

struct ControlsTexts {
  const char* caption;    // the window's title bar
  const char* title;      // its heading
  const char* none;       // an action with no key and no button
  const char* defaults;   // the Defaults button
  const char* close;      // the Close button
  const char* keys_hint;  // what the keys do here
  const char* pad_hint;   // what the pad does here
  const char* welcome;    // the message when the window opens
  const char* all_defaults;
  const char* cancelled;
  const char* list_separator;  // between two keys of an action
};

const ControlsTexts& ControlsTextsIn(bool japanese);

std::string ActionLabel(controls::PlayerAction action, bool japanese);
std::string PadButtonLabel(controls::PadButton button, bool japanese);

// The Clear button's caption for the action it clears.
std::string ClearCaption(const std::string& action, bool japanese);
// Waiting for the key or button to add to action.
std::string ListeningMessage(const std::string& action, bool japanese);
// what (a key or button) now does action.
std::string AddedMessage(const std::string& what, const std::string& action, bool japanese);
// ... and was taken from another action, which may now have none.
std::string TakenMessage(const std::string& from, bool left_with_none, bool japanese);
// action now has no key and no button.
std::string LeftWithNoneMessage(const std::string& action, bool japanese);
// key cannot be bound: the window keeps it.
std::string RefusedMessage(const std::string& key, controls::ReservedFor role, bool japanese);
// A setting's name, and the message once it has a new value ("0.30", "75%").
std::string SettingLabel(ControlsSetting setting, bool japanese);
std::string SettingMessage(const std::string& label, const std::string& value, bool japanese);
std::string OnOffText(bool on, bool japanese);
// A time in seconds ("1.50") as the window shows it.
std::string SecondsText(const std::string& seconds, bool japanese);
// The table could not be kept: why.
std::string NotKeptMessage(const std::string& why, bool japanese);

}  // namespace kestrune
