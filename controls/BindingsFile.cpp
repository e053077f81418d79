// Reading and writing the binding table's settings lines.
#include "controls/BindingsFile.h"

#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <variant>

#include "controls/NameMatch.h"
#include "controls/PadButtonName.h"
#include "controls/Thousandths.h"
#include "platform/MessageQuote.h"

namespace kestrune::controls {
namespace {

// A value read from the file, in quotes as every message shows one.
std::string QuotedSetting(std::string_view text) { return "\"" + ShownInMessage(text) + "\""; }

// Indexed by PlayerAction's value, so the order must follow the enum from MoveLeft to Pause; the
// names are the settings file's own and need not match the enumerators' ("slide-left" is
// MoveLeft).
constexpr std::array<std::string_view, kPlayerActions> kActionNames{
    "slide-left", "slide-right", "previous-line", "next-line", "line-1", "line-2",
    "line-3",     "line-4",      "line-5",        "fire",      "pause",
};

// Matched without regard to case when read, and written exactly like this.
constexpr std::string_view kPadPrefix = "pad:";

// Carriage returns count as space, so a file with "\r\n" line ends, split at '\n', reads the same
// as one without them.
std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Always gives at least one part: an empty text gives one empty part, "a,,b" gives "a", "", "b",
// and a trailing separator gives an empty last part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// One name of a line's list: a key with its modifiers, or a pad's button.
struct Entry {
  // Exactly one of the two is set in an Entry that ReadEntry returns.
  std::optional<KeyChord> key;
  std::optional<PadButton> button;
};

// The entry named by text, or why it is none.
std::variant<Entry, std::string> ReadEntry(std::string_view text) {
  // The "pad:" prefix is looked for first, in any case, so "PAD:South" is a button. Otherwise the
  // text splits at '+': the last part is the key and every part before it is a modifier, spaces
  // trimmed, so "Ctrl + Shift + Z" sets both. A repeated modifier is harmless. A chord that parses
  // but is reserved, such as "Alt+Z", is refused with the window's reason.
  if (text.empty()) return std::string("an empty name between commas");
  if (text.size() >= kPadPrefix.size() && SameNameIgnoringCase(text.substr(0, kPadPrefix.size()), kPadPrefix)) {
    if (const auto button = PadButtonNamed(text.substr(kPadPrefix.size()))) return Entry{std::nullopt, button};
    return QuotedSetting(text) + " is no pad button's name";
  }
  const std::vector<std::string_view> parts = SplitAt(text, '+');
  const std::optional<KeyPlace> place = KeyPlaceNamed(Trimmed(parts.back()));
  if (!place) return QuotedSetting(text) + " is no key's name";
  KeyChord key{*place};
  for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
    const std::string_view modifier = Trimmed(parts[p]);
    if (SameNameIgnoringCase(modifier, "Shift"))
      key.shift = true;
    else if (SameNameIgnoringCase(modifier, "Ctrl"))
      key.ctrl = true;
    else if (SameNameIgnoringCase(modifier, "Alt"))
      key.alt = true;
    else
      return QuotedSetting(text) + " is no key's name";
  }
  if (auto reason = ReservedKeyReason(key)) return QuotedSetting(text) + " is the window's: " + *reason;
  return Entry{key, std::nullopt};
}

// A line's list read into bindings, or why it is nonsense.
std::variant<ActionBindings, std::string> ReadList(std::string_view value) {
  ActionBindings bindings;
  // A blank value is a sound line binding nothing; a value such as "Z," is not, since its empty
  // last part is refused.
  if (Trimmed(value).empty()) return bindings;  // an action the player left with none
  // Repeats are caught by exact chord equality, so "Z" and "Shift+Z" may share a line; each
  // entry's error ends the whole list at once.
  for (std::string_view text : SplitAt(value, ',')) {
    auto read = ReadEntry(Trimmed(text));
    if (auto* why = std::get_if<std::string>(&read)) return std::move(*why);
    const Entry& entry = std::get<Entry>(read);
    if (entry.key) {
      for (const KeyChord& other : bindings.keys)
        if (other == *entry.key) return KeyChordName(*entry.key) + " is listed twice";
      bindings.keys.push_back(*entry.key);
    } else {
      for (PadButton other : bindings.buttons)
        if (other == *entry.button)
          return std::string(kPadPrefix) + std::string(PadButtonName(*entry.button)) + " is listed twice";
      bindings.buttons.push_back(*entry.button);
    }
  }
  return bindings;
}

// The lines that set one value rather than an action's keys: how each reads
// its value into the table (why not, where it cannot), and how the value in
// force reads in a message.
struct ValueSetting {
  std::string_view key;
  std::string_view what;  // as a message names it
  // Returns why the value is refused, or none once it is set in bindings.
  std::optional<std::string> (*apply)(Bindings& bindings, std::string_view value);
  // The value in force as it is written back, so that reading it again gives the same value.
  std::string (*shown)(const Bindings& bindings);
};

// The refusal for a value that does not read as a number, naming the setting.
std::string Number(std::string_view what, std::string_view value) {
  return std::string(what) + " " + QuotedSetting(value) + " is not a number";
}

// The order here is the order WriteBindings writes these lines, and ReadBindings indexes its
// first-set lines by position in this array.
const ValueSetting kValueSettings[] = {
    {kDeadZoneKey, "the dead zone",
     [](Bindings& b, std::string_view value) -> std::optional<std::string> {
       const std::optional<long long> share = ReadThousandths(value);
       if (!share) return Number("the dead zone", value);
       // SetDeadZone's own reason, with the value as the file gave it appended.
       if (auto why = b.SetDeadZone(static_cast<double>(*share) / 1000)) return *why + ", not " + QuotedSetting(value);
       return std::nullopt;
     },
     [](const Bindings& b) { return ThousandthsText(std::llround(b.DeadZone() * 1000)); }},
    {kGameSpeedKey, "the game speed",
     [](Bindings& b, std::string_view value) -> std::optional<std::string> {
       // A trailing '%' is dropped, so "75%" and "75" read alike. The value comes back in
       // thousandths, so a whole percent is a multiple of 1000: "75.5" gives 75500 and is refused
       // before SetGameSpeed is asked; SetGameSpeed's own reason is replaced by this one.
       const std::optional<long long> percent =
           ReadThousandths(value.ends_with('%') ? value.substr(0, value.size() - 1) : value);
       if (!percent) return Number("the game speed", value);
       if (*percent % 1000 != 0 || b.SetGameSpeed(static_cast<int>(*percent / 1000)))
         return "the game speed must be 100, 75 or 50 (per cent), not " + QuotedSetting(value);
       return std::nullopt;
     },
     [](const Bindings& b) { return std::to_string(b.Assists().game_speed); }},
    {kOneSwitchKey, "one-switch play",
     [](Bindings& b, std::string_view value) -> std::optional<std::string> {
       // Sets the flag, then returns none through the comma operator; "ON" and "Off" are accepted
       // too.
       if (SameNameIgnoringCase(value, "on")) return b.SetOneSwitch(true), std::nullopt;
       if (SameNameIgnoringCase(value, "off")) return b.SetOneSwitch(false), std::nullopt;
       return "one-switch play must be on or off, not " + QuotedSetting(value);
     },
     [](const Bindings& b) { return std::string(b.Assists().one_switch ? "on" : "off"); }},
    {kOneSwitchStepKey, "the one-switch step",
     [](Bindings& b, std::string_view value) -> std::optional<std::string> {
       // Seconds to the thousandth: milliseconds.
       const std::optional<long long> milliseconds = ReadThousandths(value);
       // The value is seconds read to the thousandth, so "1.5" is 1500 ms.
       if (!milliseconds) return Number("the one-switch step", value);
       // Bounding the count before narrowing keeps a huge value from wrapping into range on the
       // cast; "0.25" gives 250 and is refused by SetOneSwitchStep.
       if (*milliseconds < 0 || *milliseconds > kMostOneSwitchStep ||
           b.SetOneSwitchStep(static_cast<int>(*milliseconds)))
         return "the one-switch step must be from 0.5 to 3 seconds, not " + QuotedSetting(value);
       return std::nullopt;
     },
     [](const Bindings& b) { return ThousandthsText(b.Assists().one_switch_step); }},
};

// The name is matched without regard to case; a null result means the line names an action or
// nothing.
const ValueSetting* ValueSettingNamed(std::string_view name) {
  for (const ValueSetting& setting : kValueSettings)
    if (SameNameIgnoringCase(setting.key, name)) return &setting;
  return nullptr;
}

// A sound line: the action it sets, where, and to what.
struct ActionLine {
  PlayerAction action;
  int line;
  ActionBindings bindings;
};

// The first sound line before this one that has one of its keys or buttons,
// and that key's or button's name.
std::optional<std::pair<const ActionLine*, std::string>> SharedWith(const ActionLine& line,
                                                                    const std::vector<ActionLine>& before) {
  // Earlier lines are checked in the order they were read, keys before buttons within each, so the
  // first earlier line found is the one reported.
  for (const ActionLine& other : before) {
    for (const KeyChord& key : line.bindings.keys)
      for (const KeyChord& other_key : other.bindings.keys)
        if (key == other_key) return std::pair{&other, KeyChordName(key)};
    for (PadButton button : line.bindings.buttons)
      for (PadButton other_button : other.bindings.buttons)
        if (button == other_button)
          return std::pair{&other, std::string(kPadPrefix) + std::string(PadButtonName(button))};
  }
  return std::nullopt;
}

}  // namespace

// action must be one of the enum's kPlayerActions values, or the index runs past the table.
std::string_view ActionSettingName(PlayerAction action) { return kActionNames[static_cast<std::size_t>(action)]; }

// Matched without regard to case, so "FIRE" names Fire.
std::optional<PlayerAction> ActionNamed(std::string_view name) {
  for (std::size_t a = 0; a < kActionNames.size(); ++a)
    if (SameNameIgnoringCase(kActionNames[a], name)) return static_cast<PlayerAction>(a);
  return std::nullopt;
}

// Each action's keys come before its buttons, joined by ", "; an action with none is written as
// "fire=", which ReadList reads back as none. The value lines follow, as each setting's shown
// writes them.
std::string WriteBindings(const Bindings& bindings) {
  std::string lines;
  for (int a = 0; a < kPlayerActions; ++a) {
    const auto action = static_cast<PlayerAction>(a);
    std::string list;
    const auto add = [&](std::string_view name) { list += (list.empty() ? "" : ", ") + std::string(name); };
    for (const KeyChord& key : bindings.For(action).keys) add(KeyChordName(key));
    for (PadButton button : bindings.For(action).buttons)
      add(std::string(kPadPrefix) + std::string(PadButtonName(button)));
    lines += std::string(ActionSettingName(action)) + "=" + list + "\n";
  }
  for (const ValueSetting& setting : kValueSettings)
    lines += std::string(setting.key) + "=" + setting.shown(bindings) + "\n";
  return lines;
}

// Starts from the defaults, first collecting the sound action lines and only then applying them.
// As sound lines never share a key, a key is taken only from an action with no sound line:
// "pause=Z" takes Z from the default Fire, which keeps Space and its other keys.
BindingsRead ReadBindings(std::string_view lines, const std::string& file, int first_line) {
  BindingsRead read{DefaultBindings(), {}};
  // why says what is wrong; kept, if not empty, says what stays in force instead.
  const auto tell = [&](int line, const std::string& why, const std::string& kept) {
    read.problems.push_back("ignoring line " + std::to_string(line) + " of \"" + file + "\": " + why + kept);
  };
  const auto keeps_default = [](PlayerAction action) {
    return "; " + std::string(ActionSettingName(action)) + " keeps its default keys and buttons";
  };

  std::vector<ActionLine> sound;
  std::array<int, kPlayerActions> set_on{};                   // the line that set each action, 0 for none yet
  std::array<int, std::size(kValueSettings)> value_set_on{};  // the line that set each value, 0 for none yet
  const std::vector<std::string_view> all = SplitAt(lines, '\n');
  for (std::size_t n = 0; n < all.size(); ++n) {
    // Counting from first_line, so a group that starts deep in the file reports the file's own
    // line numbers.
    const int line = first_line + static_cast<int>(n);
    const std::string_view text = Trimmed(all[n]);
    // Blank lines and lines starting with '#' or ';' are skipped without a word.
    if (text.empty() || text.front() == '#' || text.front() == ';') continue;
    // The split is at the first '='; anything after it, further '=' included, is the value.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      tell(line, QuotedSetting(text) + " is not name=keys", "");
      continue;
    }
    const std::string_view name = Trimmed(text.substr(0, equals));
    const std::string_view value = Trimmed(text.substr(equals + 1));
    if (const ValueSetting* setting = ValueSettingNamed(name)) {
      int& first_set = value_set_on[static_cast<std::size_t>(setting - kValueSettings)];
      // Written before apply, so it shows the value as it stood before this line.
      const std::string kept = "; " + std::string(setting->what) + " stays " + setting->shown(read.bindings);
      // first_set is written only once a value is accepted, so a refused line does not stop a
      // later one setting that value.
      if (first_set != 0) {
        tell(line, std::string(setting->what) + " is set again (first on line " + std::to_string(first_set) + ")", "");
      } else if (auto why = setting->apply(read.bindings, value)) {
        tell(line, *why, kept);
      } else {
        first_set = line;
      }
      continue;
    }
    const std::optional<PlayerAction> action = ActionNamed(name);
    if (!action) {
      tell(line, "no action is named " + QuotedSetting(name), "");
      continue;
    }
    int& first = set_on[static_cast<std::size_t>(*action)];
    if (first != 0) {
      tell(line,
           std::string(ActionSettingName(*action)) + " is set again (first on line " + std::to_string(first) + ")", "");
      continue;
    }
    // Marked before the list is read: unlike a value line, a nonsense action line still makes any
    // later line for that action be ignored as set again.
    first = line;
    auto list = ReadList(value);
    if (auto* why = std::get_if<std::string>(&list)) {
      tell(line, *why, keeps_default(*action));
      continue;
    }
    ActionLine read_line{*action, line, std::get<ActionBindings>(std::move(list))};
    // A line sharing a key or button with an earlier sound line is dropped whole; the earlier line
    // wins and this action keeps its default.
    if (const auto shared = SharedWith(read_line, sound)) {
      const auto& [other, shared_name] = *shared;
      tell(line,
           shared_name + " is bound twice: also to " + std::string(ActionSettingName(other->action)) + " on line " +
               std::to_string(other->line),
           keeps_default(*action));
      continue;
    }
    sound.push_back(std::move(read_line));
  }
  // ReadList has already refused reserved and repeated entries, so each Replace here goes through.
  for (const ActionLine& each : sound) read.bindings.Replace(each.action, each.bindings);
  return read;
}

}  // namespace kestrune::controls
