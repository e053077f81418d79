// The back-end contract: one table of cases that every back-end must honour,
// run against the back-end this program is built with, through its probe
// (BackendProbe.h says how a new back-end joins). The window comes from a
// small layout of its own, read by the layout reader as the game's is, so a
// label that takes the window's font is checked as every back-end draws it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BackendProbe.h"
#include "app/LayoutReader.h"
#include "controls/Keys.h"
#include "platform/Application.h"
#include "platform/HelpPlacement.h"
#include "platform/PlayfieldControls.h"

namespace kestrune::contract {
namespace {

constexpr const char* kLayout = R"(
object ContractWindow: TContractForm
  Left = 24
  Top = 32
  BorderStyle = bsSingle
  Caption = "Contract"
  ClientWidth = 240
  ClientHeight = 160
  Color = clSilver
  Font.Color = clNavy
  Font.Height = -13
  Font.Name = "DejaVu Sans"
  Font.Style = [fsBold]
  Menu = MainMenu1
  object Image1: TImage
    Left = 8
    Top = 8
    Width = 16
    Height = 12
  end
  # A font and colours of its own.
  object OwnFont: TLabel
    Left = 120
    Top = 8
    Caption = "Own font"
    Color = clLime
    Font.Color = clPurple
    Font.Height = -15
    Font.Name = "DejaVu Serif"
    Font.Style = []
  end
  # The window's font and colour.
  object WindowFont: TLabel
    Left = 120
    Top = 40
    Caption = "Window font"
  end
  # The window's font on a colour of its own.
  object OwnColour: TLabel
    Left = 120
    Top = 72
    Caption = "あと 50"
    Color = clAqua
  end
  # The playfield: keys and pads reach it through the player's controls.
  object Playfield: TImage
    Left = 8
    Top = 60
    Width = 60
    Height = 40
    OnClick = Clicked
    OnMouseMove = PointerMoved
  end
  object Memo1: TMemo
    Left = 8
    Top = 108
    Width = 100
    Height = 44
    TabOrder = 0
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 40
    OnTimer = Ticked
  end
  object MainMenu1: TMainMenu
    object Game: TMenuItem
      Caption = "Game"
      object Start: TMenuItem
        Caption = "Start"
        OnClick = Picked
      end
      # Wired like an item, so a back-end that lets a separator act is caught.
      object Line: TMenuItem
        Caption = "-"
        OnClick = Picked
      end
      object LoadAndGo: TMenuItem
        Caption = "Load & Go"
        OnClick = Picked
      end
    end
    object Help: TMenuItem
      Caption = "Help"
      OnClick = Picked
    end
  end
end
)";

// A window whose components are found by name, and whose handlers record
// what reached them.
class ContractForm : public TForm {
 public:
  using TForm::TForm;
  std::string ClassName() const override { return "TContractForm"; }
  bool BindField(const std::string& /*name*/, TComponent* /*component*/) override { return true; }
  std::optional<TEventHandler> FindMethod(const std::string& name) override {
    if (name == "Picked")
      return TNotifyEvent([this](TObject* sender) { picked.push_back(dynamic_cast<TComponent&>(*sender).Name); });
    if (name == "Ticked") return TNotifyEvent([this](TObject*) { ++ticks; });
    if (name == "Clicked") return TNotifyEvent([this](TObject*) { ++clicks; });
    if (name == "PointerMoved")
      return TMouseMoveEvent([this](TObject*, TShiftState, int x, int) { pointer_at.push_back(x); });
    return std::nullopt;
  }

  template <typename C>
  C& Get(const std::string& name) {
    auto* component = dynamic_cast<C*>(FindComponent(name));
    if (component == nullptr) throw std::logic_error("the contract's layout has no " + name);
    return *component;
  }

  std::vector<std::string> picked;  // names of the menu items whose OnClick ran
  int ticks = 0;
  int clicks = 0;               // on the playfield, by the pointer or the keys
  int starts = 0;               // games started by one-switch play
  std::vector<int> pointer_at;  // the x of each pointer move, by the pointer or the keys
};

// The ladder lines of the contract's 60-pixel playfield, as the game's are
// placed on its own: the middles of five spacings of 12.
constexpr std::array<int, 5> kContractLines = {6, 18, 30, 42, 54};

// --- The table -----------------------------------------------------------------

struct Contract {
  BackendProbe& probe;
  ContractForm& form;
};

struct ContractCase {
  const char* name;
  std::function<void(Contract&)> check;
};

void PrintTo(const ContractCase& c, std::ostream* out) { *out << c.name; }

struct LabelExpected {
  const char* label;
  const char* text;
  int left;
  int top;
  ShownFont font;
  TColor text_color;
  TColor background;
};

const ShownFont kWindowFont{"DejaVu Sans", 13, true};

// A label as the layout describes it, before anything changes its caption.
ContractCase ShowsLabel(const char* name, LabelExpected expected) {
  return {name, [expected](Contract& c) {
            TLabel& label = c.form.Get<TLabel>(expected.label);
            label.SetCaption(expected.text);
            const ShownLabel shown = c.probe.Label(label);
            EXPECT_EQ(shown.text, expected.text);
            EXPECT_EQ(shown.left, expected.left);
            EXPECT_EQ(shown.top, expected.top);
            EXPECT_EQ(shown.font, expected.font);
            EXPECT_EQ(shown.text_color, expected.text_color);
            EXPECT_EQ(shown.background, expected.background);
          }};
}

// Lets time pass in steps of the timer's interval until it has ticked; a
// generous limit, so a slow machine only waits longer.
bool WaitForTick(Contract& c, int interval) {
  const int before = c.form.ticks;
  for (int i = 0; i < 200 && c.form.ticks == before; ++i) c.probe.LetTimePass(interval);
  return c.form.ticks > before;
}

std::optional<std::size_t> EntryIndex(const std::vector<ShownMenuEntry>& menu, TMenuEntry::Kind kind,
                                      const std::string& caption) {
  for (std::size_t i = 0; i < menu.size(); ++i)
    if (menu[i].kind == kind && menu[i].caption == caption) return i;
  return std::nullopt;
}

ContractCase PickingRunsTheItem(const char* name, TMenuEntry::Kind kind, const char* caption, const char* item) {
  return {name, [=](Contract& c) {
            const auto index = EntryIndex(c.probe.Menu(), kind, caption);
            ASSERT_TRUE(index.has_value()) << "no entry \"" << caption << "\"";
            c.form.picked.clear();
            c.probe.PickMenuEntry(*index);
            EXPECT_EQ(c.form.picked, std::vector<std::string>{item});
          }};
}

// A picture with a different colour in each quarter and a white diagonal, so
// a flipped, shifted or recoloured copy differs.
void DrawTestPattern(TBitmap& bitmap) {
  Surface& s = bitmap.Pixels();
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const bool right = x >= s.Width() / 2, low = y >= s.Height() / 2;
      const TColor quarter = right ? (low ? clYellow : clRed) : (low ? clBlue : RGB(12, 34, 56));
      s.SetPixel(x, y, x == y ? clWhite : quarter);
    }
}

using Kind = TMenuEntry::Kind;
using namespace kestrune::controls;

// The playfield clicked (which gives it the focus), and what that click did forgotten.
bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.starts_with(start)) return true;
  return false;
}

void FocusThePlayfield(Contract& c);

// Opens the Controls window with F2 and moves its choice down, by keys, to the
// line that starts with line; fails the case where there is none.
void OpenControlsAt(Contract& c, const std::string& line) {
  c.probe.PressKey(KeyPlace::F2, false);
  const auto lines = c.probe.ControlsLines();
  ASSERT_TRUE(lines.has_value()) << "F2 opened no Controls window";
  // The window opens on its first action, the line after its heading.
  std::size_t at = 1;
  while (at < lines->size() && !(*lines)[at].starts_with(line)) ++at;
  ASSERT_LT(at, lines->size()) << "the Controls window has no line " << line;
  for (std::size_t down = 1; down < at; ++down) c.probe.PressKey(KeyPlace::Down, false);
}

void FocusThePlayfield(Contract& c) {
  c.probe.ClickOn(c.form.Get<TImage>("Playfield"));
  c.form.clicks = 0;
  c.form.pointer_at.clear();
}

const ContractCase kCases[] = {
    ShowsLabel("LabelWithItsOwnFontAndColours",
               {"OwnFont", "Own font", 120, 8, {"DejaVu Serif", 15, false}, clPurple, clLime}),
    ShowsLabel("LabelInTheWindowsFontAndColour", {"WindowFont", "Window font", 120, 40, kWindowFont, clNavy, clSilver}),
    ShowsLabel("LabelInTheWindowsFontOnItsOwnColour", {"OwnColour", "あと 50", 120, 72, kWindowFont, clNavy, clAqua}),

    {"ANewCaptionIsShown",
     [](Contract& c) {
       TLabel& label = c.form.Get<TLabel>("OwnColour");
       for (const char* caption : {"Score 12345", "あと 7", "Score "}) {
         label.SetCaption(caption);
         EXPECT_EQ(c.probe.Label(label).text, caption);
       }
     }},

    {"MenuShowsItsEntriesInOrder",
     [](Contract& c) {
       const std::vector<ShownMenuEntry> expected = {{Kind::Submenu, "Game"},
                                                     {Kind::Item, "Start"},
                                                     {Kind::Separator, ""},
                                                     {Kind::Item, "Load & Go"},
                                                     {Kind::Command, "Help"}};
       EXPECT_EQ(c.probe.Menu(), expected);
     }},
    PickingRunsTheItem("PickingASubmenuItemRunsIt", Kind::Item, "Start", "Start"),
    PickingRunsTheItem("PickingAnItemWithAnAmpersandRunsIt", Kind::Item, "Load & Go", "LoadAndGo"),
    PickingRunsTheItem("PickingACommandOnTheBarRunsIt", Kind::Command, "Help", "Help"),
    {"ASeparatorDoesNothing",
     [](Contract& c) {
       const auto index = EntryIndex(c.probe.Menu(), Kind::Separator, "");
       ASSERT_TRUE(index.has_value());
       c.form.picked.clear();
       c.probe.PickMenuEntry(*index);
       EXPECT_EQ(c.form.picked, std::vector<std::string>{});
     }},

    {"TimerTicksAtItsIntervalOnlyWhileEnabled",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       EXPECT_FALSE(c.probe.Timer(timer).running) << "the layout creates it disabled";
       timer.SetEnabled(true);
       ASSERT_TRUE(c.probe.Timer(timer).running);
       EXPECT_EQ(c.probe.Timer(timer).interval, 40);
       EXPECT_TRUE(WaitForTick(c, 40)) << "no tick while enabled";
       EXPECT_TRUE(WaitForTick(c, 40)) << "it ticked once, then stopped";

       timer.SetInterval(25);
       EXPECT_TRUE(c.probe.Timer(timer).running);
       EXPECT_EQ(c.probe.Timer(timer).interval, 25);

       timer.SetEnabled(false);
       EXPECT_FALSE(c.probe.Timer(timer).running);
       const int ticks = c.form.ticks;
       c.probe.LetTimePass(200);
       EXPECT_EQ(c.form.ticks, ticks) << "ticks while disabled";
     }},
    // A running timer re-armed while its tick is pending: a new interval, then
    // off and on again. Exactly one next tick, at the new interval; a timeout
    // left over from before would bring one early, or one too many.
    {"ATimerReArmedWhileATickIsPendingTicksOnceAtTheNewInterval",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       timer.SetEnabled(true);
       ASSERT_TRUE(WaitForTick(c, 40));
       const int ticks = c.form.ticks;
       timer.SetInterval(300);
       timer.SetEnabled(false);
       timer.SetEnabled(true);
       timer.SetEnabled(true);
       EXPECT_EQ(c.probe.Timer(timer).interval, 300);
       c.probe.LetTimePass(100);
       EXPECT_EQ(c.form.ticks, ticks) << "a tick came before the new interval had passed";
       c.probe.LetTimePass(350);
       EXPECT_EQ(c.form.ticks, ticks + 1) << "one tick at the new interval, and no more";
     }},
    {"TimerWithIntervalZeroNeverTicks",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       timer.SetInterval(0);
       timer.SetEnabled(true);
       EXPECT_FALSE(c.probe.Timer(timer).running);
       const int ticks = c.form.ticks;
       c.probe.LetTimePass(100);
       EXPECT_EQ(c.form.ticks, ticks);
     }},

    {"MessageBoxShowsItsTextAndAnswersOK",
     [](Contract& c) {
       const ShownMessageBox box =
           c.probe.RunMessageBox("ハイスコア更新！\nScore 1200", "Contract", BoxClose::OkButton);
       EXPECT_EQ(box.text, "ハイスコア更新！\nScore 1200");
       EXPECT_EQ(box.caption, "Contract");
       EXPECT_EQ(box.answer, IDOK);
     }},
    // A box with only OK closes with Enter and with Esc alike, and answers OK.
    {"AMessageBoxClosesWithEnterAndWithEsc",
     [](Contract& c) {
       for (const BoxClose how : {BoxClose::Enter, BoxClose::Escape}) {
         const char* key = how == BoxClose::Enter ? "Enter" : "Esc";
         const ShownMessageBox box = c.probe.RunMessageBox("終了です", "Contract", how);
         EXPECT_TRUE(box.closed_as_asked) << "the box stayed open after " << key;
         EXPECT_EQ(box.answer, IDOK) << "after " << key;
         EXPECT_EQ(box.text, "終了です");
       }
     }},

    {"ImageShowsEachNewPicturePixelForPixel",
     [](Contract& c) {
       TImage& image = c.form.Get<TImage>("Image1");
       TPicture picture;
       picture.Bitmap().SetSize(image.Width, image.Height);
       DrawTestPattern(picture.Bitmap());
       image.SetPicture(picture);
       std::vector<TColor> expected;
       for (int y = 0; y < image.Height; ++y)
         for (int x = 0; x < image.Width; ++x) expected.push_back(picture.Bitmap().Pixels().Pixel(x, y));
       EXPECT_EQ(c.probe.ImagePixels(image), expected);

       // The next picture replaces it whole.
       picture.Bitmap().Pixels().SetPixel(3, 0, clFuchsia);
       image.SetPicture(picture);
       expected[3] = clFuchsia;
       EXPECT_EQ(c.probe.ImagePixels(image), expected);
     }},

    {"HelpOpensBesideItsOwner",
     [](Contract& c) {
       const ShownHelp help = c.probe.OpenHelp(c.form);
       EXPECT_TRUE(help.open);
       if (help.help && help.owner) {
         // Side by side, so the game stays in view while one reads.
         EXPECT_TRUE(help.help->left >= help.owner->right() || help.help->right() <= help.owner->left)
             << "help at " << help.help->left << ".." << help.help->right() << ", its owner at " << help.owner->left
             << ".." << help.owner->right();
       }
     }},

    // The game in the middle of a screen with too little room either side for
    // the narrowest help: the help keeps to the screen, where the one rule for
    // every back-end puts it (the narrowest width, on the wider side, covering
    // as little of the game as the screen allows).
    {"HelpOnAScreenTooSmallForBothKeepsToTheScreen",
     [](Contract& c) {
       c.probe.CloseHelp();
       const std::optional<ShownRect> screen = c.probe.MoveOwnerTo(0);
       if (!screen) return;  // no windows of its own to place
       const ShownHelp before = c.probe.OpenHelp(c.form);
       c.probe.CloseHelp();
       ASSERT_TRUE(before.owner.has_value());
       const int home = before.owner->left;
       const ShownRect work = *c.probe.MoveOwnerTo(screen->left + (screen->width - before.owner->width) / 2);
       const ShownHelp help = c.probe.OpenHelp(c.form);
       ASSERT_TRUE(help.help && help.owner);
       const HelpSizes sizes;
       ASSERT_LT(help.owner->left - work.left - sizes.gap, sizes.narrowest) << "the screen is wide enough for both";
       ASSERT_LT(work.right() - help.owner->right() - sizes.gap, sizes.narrowest) << "the screen is wide enough";
       const ScreenRect expected =
           HelpPlacement({help.owner->left, help.owner->top, help.owner->width, help.owner->height},
                         {work.left, work.top, work.width, work.height}, sizes);
       EXPECT_EQ(help.help->left, expected.left);
       EXPECT_EQ(help.help->top, expected.top);
       EXPECT_EQ(help.help->width, expected.width);
       EXPECT_EQ(help.help->height, expected.height);
       EXPECT_GE(help.help->left, work.left);
       EXPECT_LE(help.help->right(), work.right());
       c.probe.CloseHelp();
       c.probe.MoveOwnerTo(home);
     }},

    // Keys reach the gun only on the playfield, through the target's own key
    // events: a line key, a tap of an arrow, a fire key.
    {"AKeyOnThePlayfieldReachesItsAction",
     [](Contract& c) {
       FocusThePlayfield(c);
       c.probe.PressKey(KeyPlace::Digit2, false);
       c.probe.PressKey(KeyPlace::Right, false);
       c.probe.PressKey(KeyPlace::Space, false);
       c.probe.PressKey(KeyPlace::Right, true);
       EXPECT_EQ(c.form.pointer_at, (std::vector<int>{18, 20, 30}));
       EXPECT_EQ(c.form.clicks, 1);
       c.probe.PressKey(KeyPlace::F12, false);  // which means nothing to the game
       EXPECT_EQ(c.form.pointer_at.size(), 3u);
     }},
    {"AKeyTypedIntoTheMemoStaysThereAndEscReturnsToThePlayfield",
     [](Contract& c) {
       FocusThePlayfield(c);
       c.probe.ClickOn(c.form.Get<TMemo>("Memo1"));
       const std::string before = c.probe.MemoText(c.form.Get<TMemo>("Memo1"));
       for (KeyPlace key : {KeyPlace::Digit3, KeyPlace::Space, KeyPlace::Z, KeyPlace::P}) c.probe.PressKey(key, false);
       EXPECT_EQ(c.probe.MemoText(c.form.Get<TMemo>("Memo1")), before + "3 zp");
       EXPECT_TRUE(c.form.pointer_at.empty());
       EXPECT_EQ(c.form.clicks, 0);
       EXPECT_EQ(c.probe.Title(), "Contract") << "P in the memo paused the game";
       c.probe.PressKey(KeyPlace::Escape, false);
       c.probe.PressKey(KeyPlace::Digit1, false);
       EXPECT_EQ(c.form.pointer_at, std::vector<int>{6});
     }},
    {"TabMovesTheFocusBetweenPlayfieldAndMemo",
     [](Contract& c) {
       FocusThePlayfield(c);
       const std::string before = c.probe.MemoText(c.form.Get<TMemo>("Memo1"));
       c.probe.PressKey(KeyPlace::Tab, false);
       c.probe.PressKey(KeyPlace::Digit4, false);
       EXPECT_EQ(c.probe.MemoText(c.form.Get<TMemo>("Memo1")), before + "4");
       EXPECT_TRUE(c.form.pointer_at.empty());
       c.probe.PressKey(KeyPlace::Tab, false);
       c.probe.PressKey(KeyPlace::Digit4, false);
       EXPECT_EQ(c.form.pointer_at, std::vector<int>{42});
       EXPECT_EQ(c.probe.MemoText(c.form.Get<TMemo>("Memo1")), before + "4");
     }},
    // While held no tick comes and neither keys nor clicks reach the gun; let
    // go, the next tick comes a whole interval later, with no catching up on
    // the time held.
    {"PauseHoldsTheTimerAndResumesItWithoutABurst",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       FocusThePlayfield(c);
       timer.SetEnabled(true);
       ASSERT_TRUE(WaitForTick(c, 40));
       c.probe.PressKey(KeyPlace::P, false);
       EXPECT_FALSE(c.probe.Timer(timer).running);
       EXPECT_EQ(c.probe.Title(), std::string("Contract") + kPausedTitleSuffix);
       const int ticks = c.form.ticks;
       c.probe.LetTimePass(400);
       EXPECT_EQ(c.form.ticks, ticks) << "ticks while paused";
       c.probe.PressKey(KeyPlace::Digit2, false);
       c.probe.ClickOn(c.form.Get<TImage>("Playfield"));
       EXPECT_TRUE(c.form.pointer_at.empty()) << "the gun moved while paused";
       EXPECT_EQ(c.form.clicks, 0) << "a shot was fired while paused";

       c.probe.PressKey(KeyPlace::Pause, false);
       EXPECT_EQ(c.probe.Title(), "Contract");
       ASSERT_TRUE(c.probe.Timer(timer).running);
       EXPECT_EQ(c.probe.Timer(timer).interval, 40);
       c.probe.LetTimePass(60);
       // Catching up on the 400 ms held would bring ten.
       EXPECT_LE(c.form.ticks - ticks, 2) << "a burst of ticks after the pause";
       EXPECT_TRUE(WaitForTick(c, 40));
       c.probe.PressKey(KeyPlace::Digit2, false);
       EXPECT_EQ(c.form.pointer_at, std::vector<int>{18});
     }},
    // --- The Controls window --------------------------------------------------
    // F2 opens it over a running game, which it holds as a pause does: no
    // tick, and no key reaches the gun; Esc closes it and the frames go on.
    {"F2OpensTheControlsWindowAndHoldsTheFramesUntilItCloses",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       FocusThePlayfield(c);
       timer.SetEnabled(true);
       ASSERT_TRUE(WaitForTick(c, 40));
       ASSERT_EQ(c.probe.ControlsLines(), std::nullopt);
       c.probe.PressKey(KeyPlace::F2, false);
       const auto lines = c.probe.ControlsLines();
       ASSERT_TRUE(lines.has_value()) << "F2 opened no Controls window";
       EXPECT_TRUE(HasLineStarting(*lines, "Slide left\t")) << "no line for sliding left";
       EXPECT_TRUE(HasLineStarting(*lines, "Fire\tSpace, Z, Enter, Keypad Enter, Pad South"));
       EXPECT_FALSE(c.probe.Timer(timer).running);
       const int ticks = c.form.ticks;
       c.probe.LetTimePass(200);
       EXPECT_EQ(c.form.ticks, ticks) << "ticks while the Controls window was open";
       c.probe.PressKey(KeyPlace::Digit2, false);
       EXPECT_TRUE(c.form.pointer_at.empty()) << "a key reached the gun through the Controls window";

       c.probe.PressKey(KeyPlace::Escape, false);
       EXPECT_EQ(c.probe.ControlsLines(), std::nullopt) << "Esc left the Controls window open";
       EXPECT_TRUE(c.probe.Timer(timer).running);
       EXPECT_TRUE(WaitForTick(c, 40));
       c.probe.PressKey(KeyPlace::Digit2, false);
       EXPECT_EQ(c.form.pointer_at, std::vector<int>{18});
     }},
    {"F2OpensTheControlsWindowFromTheMemoToo",
     [](Contract& c) {
       FocusThePlayfield(c);
       c.probe.ClickOn(c.form.Get<TMemo>("Memo1"));
       const std::string before = c.probe.MemoText(c.form.Get<TMemo>("Memo1"));
       c.probe.PressKey(KeyPlace::F2, false);
       EXPECT_TRUE(c.probe.ControlsLines().has_value()) << "F2 in the memo opened no Controls window";
       c.probe.PressKey(KeyPlace::Escape, false);
       EXPECT_EQ(c.probe.ControlsLines(), std::nullopt);
       EXPECT_EQ(c.probe.MemoText(c.form.Get<TMemo>("Memo1")), before);
     }},
    // Keys alone: down to Fire, Enter, J; the game then fires on J, and the
    // table the back-end keeps says so at its next start.
    {"AKeyBoundInTheControlsWindowActsAtOnceAndIsKeptForTheNextStart",
     [](Contract& c) {
       FocusThePlayfield(c);
       c.probe.PressKey(KeyPlace::F2, false);
       ASSERT_TRUE(c.probe.ControlsLines().has_value());
       for (int down = 0; down < static_cast<int>(PlayerAction::Fire); ++down) c.probe.PressKey(KeyPlace::Down, false);
       c.probe.PressKey(KeyPlace::Enter, false);
       c.probe.PressKey(KeyPlace::J, false);
       const auto lines = c.probe.ControlsLines();
       ASSERT_TRUE(lines.has_value());
       EXPECT_TRUE(HasLineStarting(*lines, "Fire\tSpace, Z, Enter, Keypad Enter, J, Pad South"));
       c.probe.PressKey(KeyPlace::Escape, false);
       ASSERT_EQ(c.probe.ControlsLines(), std::nullopt);

       c.probe.PressKey(KeyPlace::J, false);
       EXPECT_EQ(c.form.clicks, 1) << "J, just bound to Fire, fired nothing";
       EXPECT_EQ(c.probe.BindingsAtNextStart().ActionForKey(KeyPlace::J, false), PlayerAction::Fire);
     }},
    // The assists, set with keys alone in the Controls window: the game's
    // speed stretches the frame timer (40 ms here, 80 at half speed), and with
    // one-switch play on, one key starts a game and then fires.
    {"TheGameSpeedSetInTheControlsWindowStretchesTheFrameTimer",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       FocusThePlayfield(c);
       timer.SetEnabled(true);
       OpenControlsAt(c, "Game speed\t100%");
       c.probe.PressKey(KeyPlace::Left, false);
       c.probe.PressKey(KeyPlace::Left, false);
       ASSERT_TRUE(HasLineStarting(c.probe.ControlsLines().value_or(std::vector<std::string>{}), "Game speed\t50%"));
       c.probe.PressKey(KeyPlace::Escape, false);
       EXPECT_EQ(c.probe.Timer(timer).interval, 80);
       EXPECT_EQ(c.probe.Title(), "Contract (50% speed)");
       EXPECT_EQ(c.probe.BindingsAtNextStart().Assists().game_speed, 50);

       OpenControlsAt(c, "Game speed\t50%");
       c.probe.PressKey(KeyPlace::Right, false);
       c.probe.PressKey(KeyPlace::Right, false);
       c.probe.PressKey(KeyPlace::Escape, false);
       EXPECT_EQ(c.probe.Timer(timer).interval, 40);
       EXPECT_EQ(c.probe.Title(), "Contract");
     }},
    {"WithOneSwitchPlayOneKeyStartsAGameAndThenFires",
     [](Contract& c) {
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       FocusThePlayfield(c);
       OpenControlsAt(c, "One-switch play\tOff");
       c.probe.PressKey(KeyPlace::Right, false);
       c.probe.PressKey(KeyPlace::Escape, false);
       ASSERT_FALSE(c.probe.Timer(timer).running);
       c.probe.PressKey(KeyPlace::Space, false);
       EXPECT_EQ(c.form.starts, 1);
       EXPECT_TRUE(c.probe.Timer(timer).running) << "the switch started no game";
       EXPECT_EQ(c.form.clicks, 0) << "the press that started the game fired too";
       c.probe.PressKey(KeyPlace::Space, false);
       EXPECT_EQ(c.form.starts, 1);
       EXPECT_EQ(c.form.clicks, 1) << "the switch did not fire in a game";
     }},
    // --- Zoom and full screen: desktop windows only --------------------------
    {"ZoomKeysMakeTheWholeWindowWholeStepsLargerAndCtrl0GoesBack",
     [](Contract& c) {
       const std::optional<ShownZoom> start = c.probe.Zoom();
       if (!start) GTEST_SKIP() << "no window of its own to zoom";
       ASSERT_EQ(start->scale, 1) << "the test screen is at scale 1";
       ASSERT_FALSE(start->full_screen);
       TLabel& label = c.form.Get<TLabel>("OwnFont");
       const ShownLabel small = c.probe.Label(label);

       c.probe.PressKeyWith(kKeyPlus, true, false);
       const ShownZoom two = *c.probe.Zoom();
       EXPECT_EQ(two.scale, 2);
       EXPECT_EQ(two.client.width, 480);
       EXPECT_EQ(two.client.height, 320);
       EXPECT_GT(two.content.height - two.client.height, start->content.height - start->client.height)
           << "the menu bar did not grow";
       const ShownLabel big = c.probe.Label(label);
       EXPECT_EQ(big.left, 240);
       EXPECT_EQ(big.top, 16);
       EXPECT_EQ(big.font.family, small.font.family);
       EXPECT_EQ(big.font.pixels, 2 * small.font.pixels) << "the text is not drawn at the new size";

       // Up to the largest step that fits the work area, and no further.
       for (int i = 0; i < 12; ++i) c.probe.PressKeyWith(kKeyPadPlus, true, false);
       const ShownZoom largest = *c.probe.Zoom();
       EXPECT_GE(largest.scale, 2);
       EXPECT_LE(largest.frame.width, largest.work_area.width);
       EXPECT_LE(largest.frame.height, largest.work_area.height);
       c.probe.PressKeyWith(kKeyMinus, true, false);
       EXPECT_EQ(c.probe.Zoom()->scale, largest.scale - 1);

       c.probe.PressKeyWith(kKey0, true, false);
       const ShownZoom back = *c.probe.Zoom();
       EXPECT_EQ(back.scale, 1);
       EXPECT_EQ(back.client.width, 240);
       EXPECT_EQ(back.client.height, 160);
       const ShownLabel again = c.probe.Label(label);
       EXPECT_EQ(again.left, small.left);
       EXPECT_EQ(again.font, small.font);
       c.probe.PressKeyWith(kKeyMinus, true, false);
       EXPECT_EQ(c.probe.Zoom()->scale, 1) << "1 is the smallest step";
     }},
    {"APointerOverAPlayfieldPixelReachesTheGameAsThatPixelAtEveryStep",
     [](Contract& c) {
       if (!c.probe.Zoom()) GTEST_SKIP() << "no window of its own to zoom";
       TImage& playfield = c.form.Get<TImage>("Playfield");
       FocusThePlayfield(c);
       for (int step : {1, 2, 3}) {
         if (step > 1) c.probe.PressKeyWith(kKeyPlus, true, false);
         ASSERT_EQ(c.probe.Zoom()->scale, step);
         // The first and the last screen pixel of playfield pixel 13.
         c.probe.MovePointerOver(playfield, 13 * step, 7 * step);
         c.probe.MovePointerOver(playfield, 13 * step + step - 1, 7 * step);
         c.probe.MovePointerOver(playfield, 40 * step, 7 * step);
         EXPECT_EQ(c.form.pointer_at, (std::vector<int>{13, 13, 40})) << "at step " << step;
         c.form.pointer_at.clear();
       }
       c.probe.ClickOn(playfield);
       EXPECT_EQ(c.form.clicks, 1) << "a click at step 3";
       c.probe.PressKeyWith(kKey0, true, false);
     }},
    {"FullScreenShowsTheContentCentredAtTheLargestStepAndTheSameKeysLeaveIt",
     [](Contract& c) {
       const std::optional<ShownZoom> start = c.probe.Zoom();
       if (!start) GTEST_SKIP() << "no window of its own to zoom";
       TImage& playfield = c.form.Get<TImage>("Playfield");
       FocusThePlayfield(c);
       struct Way {
         const char* name;
         int key;
         bool alt;
       };
       for (const Way& way : {Way{"F11", kKeyF11, false}, Way{"Alt+Enter", kKeyEnter, true}}) {
         SCOPED_TRACE(way.name);
         c.probe.PressKeyWith(way.key, false, way.alt);
         const ShownZoom full = *c.probe.Zoom();
         EXPECT_TRUE(full.full_screen);
         EXPECT_EQ(full.frame, full.screen) << "the window does not cover the screen";
         const int s = full.scale;
         EXPECT_EQ(full.client.width, 240 * s);
         EXPECT_EQ(full.client.height, 160 * s);
         // The largest step at which the content as it is at step 1 fits.
         EXPECT_LE(full.content.width, full.screen.width);
         EXPECT_LE(full.content.height, full.screen.height);
         EXPECT_TRUE((s + 1) * start->content.width > full.screen.width ||
                     (s + 1) * start->content.height > full.screen.height)
             << "step " << s + 1 << " would fit too";
         EXPECT_NEAR(full.content.left - full.screen.left, full.screen.right() - full.content.right(), 1)
             << "not centred across";
         EXPECT_NEAR(full.content.top - full.screen.top, full.screen.bottom() - full.content.bottom(), 1)
             << "not centred down";
         c.form.pointer_at.clear();
         c.probe.MovePointerOver(playfield, 13 * s + s - 1, 7 * s);
         EXPECT_EQ(c.form.pointer_at, std::vector<int>{13});
         // Esc leaves after Alt+Enter; F11 again after F11.
         c.probe.PressKeyWith(way.alt ? kKeyEscape : kKeyF11, false, false);
         const ShownZoom left = *c.probe.Zoom();
         EXPECT_FALSE(left.full_screen);
         EXPECT_EQ(left.scale, start->scale);
         EXPECT_EQ(left.frame, start->frame) << "not back to its former size and place";
       }
     }},
    {"ZoomKeysWorkFromTheMemoAndTypeNothingAndTheTimerRunsOn",
     [](Contract& c) {
       if (!c.probe.Zoom()) GTEST_SKIP() << "no window of its own to zoom";
       TTimer& timer = c.form.Get<TTimer>("Timer1");
       TMemo& memo = c.form.Get<TMemo>("Memo1");
       timer.SetEnabled(true);
       ASSERT_TRUE(WaitForTick(c, 40));
       c.probe.ClickOn(memo);
       const std::string before = c.probe.MemoText(memo);
       c.probe.PressKeyWith(kKeyPlus, true, false);
       EXPECT_EQ(c.probe.Zoom()->scale, 2);
       EXPECT_EQ(c.probe.MemoText(memo), before);
       EXPECT_TRUE(c.probe.Timer(timer).running);
       EXPECT_EQ(c.probe.Timer(timer).interval, 40);
       EXPECT_TRUE(WaitForTick(c, 40)) << "no tick after a zoom step";
       c.probe.PressKeyWith(kKey0, true, false);
       EXPECT_EQ(c.probe.Zoom()->scale, 1);
       EXPECT_EQ(c.probe.MemoText(memo), before);
     }},
    // The help is a window for reading, as the message box is: at zoom step 2
    // it keeps the size the screen's scale gives it, beside the larger game.
    {"HelpAtZoomStepTwoTakesTheScreensScale",
     [](Contract& c) {
       const std::optional<ShownZoom> start = c.probe.Zoom();
       if (!start) GTEST_SKIP() << "no window of its own to zoom";
       ASSERT_EQ(start->scale, 1) << "the test screen is at scale 1";
       c.probe.CloseHelp();
       c.probe.PressKeyWith(kKeyPlus, true, false);
       ASSERT_EQ(c.probe.Zoom()->scale, 2);
       const std::optional<ShownRect> work = c.probe.MoveOwnerTo(start->work_area.left);
       ASSERT_TRUE(work.has_value());
       const ShownHelp help = c.probe.OpenHelp(c.form);
       ASSERT_TRUE(help.help && help.owner);
       const ScreenRect owner{help.owner->left, help.owner->top, help.owner->width, help.owner->height};
       const ScreenRect work_area{work->left, work->top, work->width, work->height};
       // A window starts at its screen's scale: here, 1.
       const ScreenRect expected = HelpPlacement(owner, work_area, ScaledHelpSizes(start->scale));
       ASSERT_NE(expected, HelpPlacement(owner, work_area, ScaledHelpSizes(2)))
           << "on this screen the help would be as large at the zoom step's size";
       EXPECT_EQ(help.help->left, expected.left);
       EXPECT_EQ(help.help->top, expected.top);
       EXPECT_EQ(help.help->width, expected.width);
       EXPECT_EQ(help.help->height, expected.height);
       c.probe.CloseHelp();
       c.probe.PressKeyWith(kKey0, true, false);
       c.probe.MoveOwnerTo(start->frame.left);
     }},
};

// --- The suite -----------------------------------------------------------------

class BackendContract : public ::testing::TestWithParam<ContractCase> {
 protected:
  static void SetUpTestSuite() {
    if (probe_) return;
    probe_ = MakeBackendProbe();
    Application->SetFormLoader([](TForm& form) { LoadLayout(form, kLayout, "contract layout"); });
    Application->CreateForm(form_);
    TImage& playfield = form_->Get<TImage>("Playfield");
    // A game starts as the menu's Start does: its frame timer goes on.
    const auto start_game = [] {
      ++form_->starts;
      form_->Get<TTimer>("Timer1").SetEnabled(true);
    };
    controls_ = new TPlayfieldControls(*form_, playfield, form_->Get<TTimer>("Timer1"), kContractLines,
                                       playfield.Width / 2, start_game);
    probe_->Show(*form_);
  }

  void TearDown() override {
    // Each case starts from the layout's timer: off, at its interval.
    TTimer& timer = form_->Get<TTimer>("Timer1");
    timer.SetEnabled(false);
    timer.SetInterval(40);
    controls_->Controls().SetPaused(false);
    controls_->BindingsWindow().Close();
    controls_->KeepBindings(DefaultBindings());
    form_->starts = 0;
  }

  // One window for the whole program, as a back-end shows one main window;
  // the application frees it at exit.
  static inline std::unique_ptr<BackendProbe> probe_;
  static inline ContractForm* form_ = nullptr;
  static inline TPlayfieldControls* controls_ = nullptr;  // the window owns it
};

TEST_P(BackendContract, Honours) {
  Contract contract{*probe_, *form_};
  GetParam().check(contract);
}

INSTANTIATE_TEST_SUITE_P(Table, BackendContract, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContractCase>& row) { return std::string(row.param.name); });

}  // namespace

// How failures print what was shown.
void PrintTo(const ShownFont& f, std::ostream* out) {
  *out << "{" << f.family << ", " << f.pixels << " px" << (f.bold ? ", bold" : "") << "}";
}
void PrintTo(const ShownRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.left << "," << r.top;
}
void PrintTo(const ShownMenuEntry& e, std::ostream* out) {
  static const char* const kinds[] = {"command", "submenu", "item", "separator"};
  *out << kinds[static_cast<int>(e.kind)] << " \"" << e.caption << "\"";
}

}  // namespace kestrune::contract
