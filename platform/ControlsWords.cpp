// The Controls window's words. Japanese messages put the action in 「」, as
// the help quotes names; English ones in curly quotes.
#include "platform/ControlsWords.h"

#include <array>

#include "controls/PadButtonName.h"
#include "platform/ControlsWindow.h"

namespace kestrune {
namespace {

// Each text is placed by position, in the order of ControlsTexts' fields (caption, title, none,
// defaults, close, keys_hint, pad_hint, welcome, all_defaults, cancelled, list_separator), so a
// field added or moved there must be added or moved here and in kJapanese alike.
constexpr ControlsTexts kEnglish{
    "Controls",
    "Keys and pad buttons",
    "none",
    "Defaults",
    "Close",
    "\u2191\u2193 choose \u00b7 Enter add a key or button \u00b7 Delete clear \u00b7 Esc close",
    "Pad: D-pad choose \u00b7 South add \u00b7 West clear \u00b7 East close",
    "Choose an action and press Enter to add a key or button to it.",
    "Every action has its default keys and buttons again.",
    "Nothing was added.",
    ", ",
};

// Same order as kEnglish; the Japanese list separator has no following space, unlike English ", ".
constexpr ControlsTexts kJapanese{
    "\u64cd\u4f5c\u306e\u8a2d\u5b9a",                                // 操作の設定
    "\u30ad\u30fc\u3068\u30d1\u30c3\u30c9\u306e\u30dc\u30bf\u30f3",  // キーとパッドのボタン
    "\u306a\u3057",                                                  // なし
    "\u521d\u671f\u8a2d\u5b9a\u306b\u623b\u3059",                    // 初期設定に戻す
    "\u9589\u3058\u308b",                                            // 閉じる
    // ↑↓ 選ぶ・Enter キーかボタンを追加・Delete 消去・Esc 閉じる
    "\u2191\u2193 \u9078\u3076\u30fbEnter \u30ad\u30fc\u304b\u30dc\u30bf\u30f3\u3092\u8ffd\u52a0\u30fb"
    "Delete \u6d88\u53bb\u30fbEsc \u9589\u3058\u308b",
    // パッド: 十字キー 選ぶ・South 追加・West 消去・East 閉じる
    "\u30d1\u30c3\u30c9\uff1a\u5341\u5b57\u30ad\u30fc \u9078\u3076\u30fbSouth \u8ffd\u52a0\u30fb"
    "West \u6d88\u53bb\u30fbEast \u9589\u3058\u308b",
    // 操作を選んで Enter を押すと、キーかボタンを追加できます。
    "\u64cd\u4f5c\u3092\u9078\u3093\u3067 Enter \u3092\u62bc\u3059\u3068\u3001\u30ad\u30fc\u304b"
    "\u30dc\u30bf\u30f3\u3092\u8ffd\u52a0\u3067\u304d\u307e\u3059\u3002",
    // すべての操作が初期設定のキーとボタンに戻りました。
    "\u3059\u3079\u3066\u306e\u64cd\u4f5c\u304c\u521d\u671f\u8a2d\u5b9a\u306e\u30ad\u30fc\u3068"
    "\u30dc\u30bf\u30f3\u306b\u623b\u308a\u307e\u3057\u305f\u3002",
    "\u4f55\u3082\u8ffd\u52a0\u3057\u307e\u305b\u3093\u3067\u3057\u305f\u3002",  // 何も追加しませんでした。
    "\u3001",                                                                    // 、
};

// In PlayerAction's order.
constexpr std::array<const char*, controls::kPlayerActions> kEnglishActions{
    "Slide left", "Slide right", "Previous line", "Next line", "Line 1", "Line 2",
    "Line 3",     "Line 4",      "Line 5",        "Fire",      "Pause",
};
// Both arrays list eleven labels in the same order, so one index names the same action in each
// language.
constexpr std::array<const char*, controls::kPlayerActions> kJapaneseActions{
    "\u5de6\u3078\u52d5\u304b\u3059",  // 左へ動かす
    "\u53f3\u3078\u52d5\u304b\u3059",  // 右へ動かす
    "\u524d\u306e\u7dda\u3078",        // 前の線へ
    "\u6b21\u306e\u7dda\u3078",        // 次の線へ
    "\u7dda 1",                        // 線 1
    "\u7dda 2",
    "\u7dda 3",
    "\u7dda 4",
    "\u7dda 5",
    "\u767a\u5c04",              // 発射
    "\u4e00\u6642\u505c\u6b62",  // 一時停止
};

// Japanese messages quote both the action and the key or button they name; English ones quote the
// action but leave the key bare, as in AddedMessage and RefusedMessage.
std::string Quoted(const std::string& name, bool japanese) {
  return japanese ? "\u300c" + name + "\u300d" : "\u201c" + name + "\u201d";
}

}  // namespace

// The tables are namespace-scope constants, so the returned reference stays valid for the whole
// run and may be kept.
const ControlsTexts& ControlsTextsIn(bool japanese) { return japanese ? kJapanese : kEnglish; }

// The action's enum value is the index, so both arrays must follow PlayerAction's order for the
// labels to match their actions.
std::string ActionLabel(controls::PlayerAction action, bool japanese) {
  const auto index = static_cast<std::size_t>(action);
  return japanese ? kJapaneseActions[index] : kEnglishActions[index];
}

// Only the prefix is translated; the button's own name comes from PadButtonName in both languages.
std::string PadButtonLabel(controls::PadButton button, bool japanese) {
  return (japanese ? "\u30d1\u30c3\u30c9 " : "Pad ") + std::string(controls::PadButtonName(button));
}

// The word order differs: Japanese puts the quoted action before the verb and English puts "Clear"
// first, so the whole caption is built here rather than by the window.
std::string ClearCaption(const std::string& action, bool japanese) {
  return japanese ? Quoted(action, true) + "\u3092\u6d88\u53bb" : "Clear " + Quoted(action, false);
}

std::string ListeningMessage(const std::string& action, bool japanese) {
  // 「発射」のキーかボタンを押してください (Esc で取り消し)
  return japanese ? Quoted(action, true) +
                        "\u306e\u30ad\u30fc\u304b\u30dc\u30bf\u30f3\u3092\u62bc\u3057\u3066\u304f\u3060\u3055\u3044"
                        " (Esc \u3067\u53d6\u308a\u6d88\u3057)"
                  : "Press a key or pad button for " + Quoted(action, false) + " (Esc cancels).";
}

// English example: "Z now does “Fire”.", with the key unquoted.
std::string AddedMessage(const std::string& what, const std::string& action, bool japanese) {
  // 「Z」を「発射」に追加しました。
  return japanese
             ? Quoted(what, true) + "\u3092" + Quoted(action, true) + "\u306b\u8ffd\u52a0\u3057\u307e\u3057\u305f\u3002"
             : what + " now does " + Quoted(action, false) + ".";
}

// Appended straight after AddedMessage: the English text opens with a space to start a new
// sentence, while the Japanese runs on with none. With left_with_none, the same action's
// LeftWithNoneMessage follows, e.g. "Z now does “Fire”. It was taken from “Pause”. “Pause” has no
// key or button now."
std::string TakenMessage(const std::string& from, bool left_with_none, bool japanese) {
  std::string message =
      japanese ? Quoted(from, true) + "\u304b\u3089\u79fb\u3057\u307e\u3057\u305f\u3002"  // から移しました。
               : " It was taken from " + Quoted(from, false) + ".";
  if (left_with_none) message += (japanese ? "" : " ") + LeftWithNoneMessage(from, japanese);
  return message;
}

std::string LeftWithNoneMessage(const std::string& action, bool japanese) {
  // 「一時停止」にはキーもボタンもありません。
  return japanese ? Quoted(action, true) +
                        "\u306b\u306f\u30ad\u30fc\u3082\u30dc\u30bf\u30f3\u3082\u3042\u308a\u307e\u305b\u3093\u3002"
                  : Quoted(action, false) + " has no key or button now.";
}

// Each role's English phrase completes "it ...", e.g. "F11 cannot be bound: it turns full screen
// on and off."; the Japanese form is built from the same role's words in the branch below.
std::string RefusedMessage(const std::string& key, controls::ReservedFor role, bool japanese) {
  using controls::ReservedFor;
  struct Words {
    const char* english;
    const char* japanese;
  };
  // What the window keeps the key for.
  Words words{};
  switch (role) {
    case ReservedFor::Menus:
      words = {"opens the menus", "\u30e1\u30cb\u30e5\u30fc\u3092\u958b\u304d\u307e\u3059"};
      break;
    case ReservedFor::FullScreen:
      words = {"turns full screen on and off",
               "\u5168\u753b\u9762\u8868\u793a\u3092\u5207\u308a\u66ff\u3048\u307e\u3059"};
      break;
    case ReservedFor::Focus:
      words = {"moves the focus", "\u30d5\u30a9\u30fc\u30ab\u30b9\u3092\u79fb\u3057\u307e\u3059"};
      break;
    case ReservedFor::ControlsWindow:
      words = {"opens this window", "\u3053\u306e\u30a6\u30a3\u30f3\u30c9\u30a6\u3092\u958b\u304d\u307e\u3059"};
      break;
    case ReservedFor::Zoom:
      words = {"zooms the window", "\u30a6\u30a3\u30f3\u30c9\u30a6\u3092\u62e1\u5927\u7e2e\u5c0f\u3057\u307e\u3059"};
      break;
    case ReservedFor::WindowChords:
      words = {"is the window's", "\u30a6\u30a3\u30f3\u30c9\u30a6\u306e\u3082\u306e\u3067\u3059"};
      break;
  }
  if (japanese)  // 「F11」は全画面表示を切り替えます。割り当てられません。
    return Quoted(key, true) + "\u306f" + words.japanese +
           "\u3002\u5272\u308a\u5f53\u3066\u3089\u308c\u307e\u305b\u3093\u3002";
  return key + " cannot be bound: it " + words.english + ".";
}

// One case per ControlsSetting value; the empty string after the switch is reached only for a
// value outside these enumerators.
std::string SettingLabel(ControlsSetting setting, bool japanese) {
  switch (setting) {
    case ControlsSetting::DeadZone:
      return japanese ? "\u30b9\u30c6\u30a3\u30c3\u30af\u306e\u904a\u3073" : "Stick dead zone";  // スティックの遊び
    case ControlsSetting::GameSpeed:
      return japanese ? "\u30b2\u30fc\u30e0\u306e\u901f\u3055" : "Game speed";  // ゲームの速さ
    case ControlsSetting::OneSwitch:
      return japanese ? "\u30ef\u30f3\u30b9\u30a4\u30c3\u30c1\u64cd\u4f5c" : "One-switch play";  // ワンスイッチ操作
    case ControlsSetting::OneSwitchStep:
      // ワンスイッチで1本の線にいる時間
      return japanese ? "\u30ef\u30f3\u30b9\u30a4\u30c3\u30c1\u30671\u672c\u306e\u7dda\u306b\u3044\u308b\u6642\u9593"
                      : "One-switch time on each line";
  }
  return {};
}

// English gives "Stick dead zone: 0.30."; Japanese uses a full-width colon and adds no closing
// mark.
std::string SettingMessage(const std::string& label, const std::string& value, bool japanese) {
  return label + (japanese ? "\uff1a" : ": ") + value + (japanese ? "" : ".");  // ：
}

std::string OnOffText(bool on, bool japanese) {
  if (japanese) return on ? "\u30aa\u30f3" : "\u30aa\u30d5";  // オン, オフ
  return on ? "On" : "Off";
}

// The number arrives already formatted; only the unit is added after a space, so "1.50" becomes
// "1.50 s".
std::string SecondsText(const std::string& seconds, bool japanese) {
  return seconds + (japanese ? " \u79d2" : " s");  // 秒
}

// why is appended as given, untranslated, in both languages.
std::string NotKeptMessage(const std::string& why, bool japanese) {
  // 設定を保存できませんでした:
  return japanese ? "\u8a2d\u5b9a\u3092\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f\uff1a" + why
                  : "The controls could not be kept: " + why;
}

}  // namespace kestrune
