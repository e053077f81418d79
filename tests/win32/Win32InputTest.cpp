// The Windows window's keys, pads and minimising, under Wine on an X server
// of the test's own: a fake XInput behind the pads' seam, key messages as the
// keyboard sends them, and the window minimised and restored by Windows.
#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/LayoutReader.h"
#include "controls/Keys.h"
#include "platform/Application.h"
#include "platform/PlayfieldControls.h"
#include "platform/win32/ScanCodePlaces.h"
#include "platform/win32/Win32ControlsWindow.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32LabelView.h"
#include "platform/win32/Win32Pads.h"
#include "platform/win32/Win32Timer.h"
#include "platform/win32/Win32Window.h"
#include "support/CountingAllocator.h"

namespace {

using kestrune::controls::KeyPlace;
using kestrune::controls::PadButton;
using kestrune::controls::PadState;
using kestrune::win32::PadStateOf;
using kestrune::win32::Win32Pads;
using kestrune::win32::Win32Window;

// --- The fake pads behind the seam ----------------------------------------------

struct FakeSlot {
  bool connected = false;
  XINPUT_STATE state{};
  int reads = 0;
};
std::array<FakeSlot, Win32Pads::kSlots> g_slots;

DWORD WINAPI FakeGetState(DWORD slot, XINPUT_STATE* state) {
  FakeSlot& fake = g_slots.at(slot);
  ++fake.reads;
  if (!fake.connected) return ERROR_DEVICE_NOT_CONNECTED;
  ++fake.state.dwPacketNumber;
  *state = fake.state;
  return ERROR_SUCCESS;
}

void Plug(int slot, WORD buttons = 0, SHORT stick = 0) {
  FakeSlot& fake = g_slots.at(static_cast<std::size_t>(slot));
  fake.connected = true;
  fake.state.Gamepad.wButtons = buttons;
  fake.state.Gamepad.sThumbLX = stick;
}

// --- The pads on their own: the mapping and how often each slot is asked --------

TEST(Win32PadsTest, EachButtonAndTheStickAreReadAsTheirOwn) {
  struct Row {
    WORD buttons;
    BYTE left_trigger;
    BYTE right_trigger;
    SHORT stick;
    std::optional<PadButton> down;  // the one button read as down
    double stick_x;
  };
  constexpr BYTE kPulled = XINPUT_GAMEPAD_TRIGGER_THRESHOLD + 1;
  // clang-format off
  const Row rows[] = {
    {XINPUT_GAMEPAD_DPAD_LEFT,      0, 0, 0, PadButton::DpadLeft,      0},
    {XINPUT_GAMEPAD_DPAD_RIGHT,     0, 0, 0, PadButton::DpadRight,     0},
    {XINPUT_GAMEPAD_DPAD_UP,        0, 0, 0, PadButton::DpadUp,        0},
    {XINPUT_GAMEPAD_DPAD_DOWN,      0, 0, 0, PadButton::DpadDown,      0},
    {XINPUT_GAMEPAD_LEFT_SHOULDER,  0, 0, 0, PadButton::LeftShoulder,  0},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, 0, 0, 0, PadButton::RightShoulder, 0},
    {XINPUT_GAMEPAD_A,              0, 0, 0, PadButton::South,         0},
    {XINPUT_GAMEPAD_B,              0, 0, 0, PadButton::East,          0},
    {XINPUT_GAMEPAD_X,              0, 0, 0, PadButton::West,          0},
    {XINPUT_GAMEPAD_Y,              0, 0, 0, PadButton::North,         0},
    {XINPUT_GAMEPAD_START,          0, 0, 0, PadButton::Start,         0},
    {XINPUT_GAMEPAD_BACK,           0, 0, 0, PadButton::Back,          0},
    {XINPUT_GAMEPAD_LEFT_THUMB,     0, 0, 0, PadButton::LeftStick,     0},
    {XINPUT_GAMEPAD_RIGHT_THUMB,    0, 0, 0, PadButton::RightStick,    0},
    // The triggers are buttons past XInput's threshold, and not at it.
    {0, kPulled, 0, 0, PadButton::LeftTrigger,  0},
    {0, 0, kPulled, 0, PadButton::RightTrigger, 0},
    {0, XINPUT_GAMEPAD_TRIGGER_THRESHOLD, XINPUT_GAMEPAD_TRIGGER_THRESHOLD, 0, std::nullopt, 0},
    // Both ends of the stick are a full tilt.
    {0, 0, 0, -32768, std::nullopt, -1},
    {0, 0, 0, 32767,  std::nullopt,  1},
    {0, 0, 0, 16384,  std::nullopt,  16384 / 32767.0},
  };
  // clang-format on
  for (const Row& row : rows) {
    XINPUT_GAMEPAD pad{};
    pad.wButtons = row.buttons;
    pad.bLeftTrigger = row.left_trigger;
    pad.bRightTrigger = row.right_trigger;
    pad.sThumbLX = row.stick;
    const PadState state = PadStateOf(pad);
    for (int b = 0; b < kestrune::controls::kPadButtons; ++b)
      EXPECT_EQ(state.buttons[b], row.down && static_cast<int>(*row.down) == b)
          << "buttons " << row.buttons << ", triggers " << int{row.left_trigger} << "/" << int{row.right_trigger}
          << ", button " << b;
    EXPECT_DOUBLE_EQ(state.stick_x, row.stick_x) << "stick " << row.stick;
  }
}

class Win32PadsSlots : public ::testing::Test {
 protected:
  void SetUp() override { g_slots = {}; }
  Win32Pads pads{&FakeGetState};
};

TEST_F(Win32PadsSlots, ConnectedSlotsAreReadEveryPollEmptyOnesRarely) {
  Plug(1);
  constexpr ULONGLONG kPollMs = 16, kMs = 3000;
  for (ULONGLONG now = 0; now <= kMs; now += kPollMs) pads.Poll(now);
  const int polls = static_cast<int>(kMs / kPollMs) + 1;
  EXPECT_EQ(g_slots[1].reads, polls);
  const int most = static_cast<int>(kMs / Win32Pads::kEmptySlotPeriodMs) + 1;
  for (int slot : {0, 2, 3}) {
    EXPECT_GE(g_slots[static_cast<std::size_t>(slot)].reads, 1) << "slot " << slot << " never asked";
    EXPECT_LE(g_slots[static_cast<std::size_t>(slot)].reads, most) << "slot " << slot << " asked too often";
  }
}

TEST_F(Win32PadsSlots, PadsAreMergedAndOneUnpluggedDropsOutAtTheNextPoll) {
  Plug(0, XINPUT_GAMEPAD_A, -20000);
  Plug(3, XINPUT_GAMEPAD_DPAD_RIGHT, 30000);
  PadState state = pads.Poll(0);
  EXPECT_TRUE(state.Down(PadButton::South));
  EXPECT_TRUE(state.Down(PadButton::DpadRight));
  EXPECT_DOUBLE_EQ(state.stick_x, 30000 / 32767.0);
  g_slots[3].connected = false;
  state = pads.Poll(16);
  EXPECT_TRUE(state.Down(PadButton::South));
  EXPECT_FALSE(state.Down(PadButton::DpadRight));
  EXPECT_DOUBLE_EQ(state.stick_x, -20000 / 32768.0);
  g_slots[0].connected = false;
  state = pads.Poll(32);
  EXPECT_FALSE(state.Down(PadButton::South));
  EXPECT_EQ(state.stick_x, 0);
}

TEST_F(Win32PadsSlots, APadPluggedInIsFoundWithinTheProbePeriodOrAtOnceWhenWindowsSaysSo) {
  pads.Poll(0);
  Plug(2, XINPUT_GAMEPAD_A);
  EXPECT_FALSE(pads.Poll(16).Down(PadButton::South)) << "an empty slot asked again straight away";
  EXPECT_TRUE(pads.Poll(Win32Pads::kEmptySlotPeriodMs).Down(PadButton::South));

  g_slots = {};
  pads.Poll(2000);
  Plug(1, XINPUT_GAMEPAD_START);
  pads.ProbeEmptySlotsSoon();
  EXPECT_TRUE(pads.Poll(2016).Down(PadButton::Start));
}

TEST(XInputLoading, AMissingDllGivesNoReaderAndOneLineThatNamesIt) {
  testing::internal::CaptureStderr();
  const kestrune::win32::PadSlotReader read = kestrune::win32::LoadPadReader(L"kestrune-no-such-xinput.dll");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(read, nullptr);
  EXPECT_NE(said.find("kestrune-no-such-xinput.dll"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
  Win32Pads none(read);
  EXPECT_FALSE(none.Available());
  EXPECT_FALSE(none.Poll(0).Down(PadButton::South));
}

TEST(XInputLoading, WindowsOwnDllIsFoundAndReadsEachSlot) {
  const kestrune::win32::PadSlotReader read = kestrune::win32::SystemPadReader();
  ASSERT_NE(read, nullptr) << "Wine ships xinput1_4.dll";
  EXPECT_EQ(kestrune::win32::SystemPadReader(), read) << "loaded again";
  for (DWORD slot = 0; slot < Win32Pads::kSlots; ++slot) {
    XINPUT_STATE state{};
    const DWORD result = read(slot, &state);
    EXPECT_TRUE(result == ERROR_SUCCESS || result == ERROR_DEVICE_NOT_CONNECTED) << "slot " << slot << ": " << result;
  }
}

// --- The window ----------------------------------------------------------------

constexpr const char* kLayout = R"(
object PadWindow: TPadForm
  Left = 24
  Top = 32
  BorderStyle = bsSingle
  Caption = "Pads"
  ClientWidth = 260
  ClientHeight = 160
  Color = clSilver
  object Playfield: TImage
    Left = 8
    Top = 8
    Width = 200
    Height = 60
    OnClick = Clicked
    OnMouseMove = PointerMoved
  end
  object Memo1: TMemo
    Left = 8
    Top = 80
    Width = 100
    Height = 44
    TabOrder = 0
  end
  object Timer1: TTimer
    Interval = 40
    OnTimer = Ticked
  end
end
)";

class PadForm : public TForm {
 public:
  using TForm::TForm;
  std::string ClassName() const override { return "TPadForm"; }
  bool BindField(const std::string& /*name*/, TComponent* /*component*/) override { return true; }
  std::optional<TEventHandler> FindMethod(const std::string& name) override {
    if (name == "Ticked") return TNotifyEvent([this](TObject*) { ++ticks; });
    if (name == "Clicked") return TNotifyEvent([this](TObject*) { ++clicks; });
    if (name == "PointerMoved") return TMouseMoveEvent([this](TObject*, TShiftState, int x, int) { aim = x; });
    return std::nullopt;
  }
  template <typename C>
  C& Get(const std::string& name) {
    auto* component = dynamic_cast<C*>(FindComponent(name));
    if (component == nullptr) throw std::logic_error("the layout has no " + name);
    return *component;
  }

  int ticks = 0;
  int clicks = 0;
  int aim = 0;
};

constexpr std::array<int, 5> kLines = {20, 60, 100, 140, 180};
constexpr int kMiddle = 100;

void ServeMessages(int milliseconds) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= until) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now), QS_ALLINPUT);
  }
}

std::string TitleOf(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return kestrune::win32::Utf8(text);
}

class Win32Input : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (form_ != nullptr) return;
    Application->Initialize();
    Application->SetFormLoader([](TForm& form) { kestrune::LoadLayout(form, kLayout, "pad layout"); });
    Application->CreateForm(form_);
    TImage& playfield = form_->Get<TImage>("Playfield");
    controls_ = new TPlayfieldControls(*form_, playfield, form_->Get<TTimer>("Timer1"), kLines, kMiddle);
    // Counts what reaches the playfield's keys, then passes it on.
    TKeyEvent down = playfield.OnKeyDown, up = playfield.OnKeyUp;
    playfield.OnKeyDown = [down](TObject* sender, KeyPlace key, TShiftState shift) {
      key_downs_.push_back({key, shift.Contains(TShiftFlag::Shift)});
      return down(sender, key, shift);
    };
    playfield.OnKeyUp = [up](TObject* sender, KeyPlace key, TShiftState shift) {
      ++key_ups_;
      return up(sender, key, shift);
    };
    Application->Backend().Show(*form_);
    for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT))
      if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() && Win32Window::FromHandle(window))
        main_ = window;
    if (main_ == nullptr) throw std::logic_error("no window was shown");
    focus_at_start_ = GetFocus();
    memo_ = FindWindowExW(main_, nullptr, L"Edit", nullptr);
  }

  void SetUp() override {
    g_slots = {};
    Window().SetPadReader(&FakeGetState);
    // Frames come only when the test steps them.
    Timer().SetEnabled(false);
    Timer().SetInterval(40);
    FocusPlayfield();
    ServeMessages(40);
    controls_->Controls().SetPaused(false);
    Aim(kMiddle);
    form_->clicks = 0;
    key_downs_.clear();
    key_ups_ = 0;
  }

  void TearDown() override {
    g_slots = {};
    ServeMessages(40);  // every hold let go
  }

  static Win32Window& Window() { return *Win32Window::FromHandle(main_); }
  static TTimer& Timer() { return form_->Get<TTimer>("Timer1"); }
  static TImage& Playfield() { return form_->Get<TImage>("Playfield"); }
  static const kestrune::win32::Win32Timer& TimerShown() {
    return dynamic_cast<const kestrune::win32::Win32Timer&>(*Timer().Peer());
  }

  // The gun's aim put back where a pointer would put it.
  static void Aim(int x) {
    Application->Dispatch([x] { Playfield().MouseMove(TShiftState{}, x, 10); });
  }

  // A frame, as the frame timer brings it (the timer itself stays off).
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Timer().SetInterval(60000);
      Timer().SetEnabled(true);
      Application->Dispatch([] { Timer().Tick(); });
      Timer().SetEnabled(false);
    }
  }

  // A few polls of the pads.
  // Serves messages until the window's pad timer has read the pads twice
  // more, however slow a loaded machine is to send timer messages (or for
  // 80 ms when no pad is plugged in, and empty slots are read rarely).
  static void Polls() {
    const auto reads = [] {
      int most = -1;
      for (const FakeSlot& slot : g_slots)
        if (slot.connected) most = std::max(most, slot.reads);
      return most;
    };
    const int before = reads();
    if (before < 0) {
      ServeMessages(80);
      return;
    }
    for (int waited = 0; waited < 5000 && reads() < before + 2; waited += 10) ServeMessages(10);
  }

  // A pad in slot, with those buttons down and the stick there; one that
  // was not there before is announced as Windows announces a new device.
  static void Pad(int slot, WORD buttons = 0, SHORT stick = 0) {
    const bool arrives = !g_slots.at(static_cast<std::size_t>(slot)).connected;
    Plug(slot, buttons, stick);
    if (arrives) PostMessageW(main_, WM_DEVICECHANGE, kDevNodesChanged, 0);
  }
  static constexpr WPARAM kDevNodesChanged = 0x0007;  // DBT_DEVNODES_CHANGED of <dbt.h>

  static void FocusPlayfield() {
    const LPARAM at = MAKELPARAM(150, 30);
    PostMessageW(main_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(main_, WM_LBUTTONUP, 0, at);
    ServeMessages(0);
  }

  static inline PadForm* form_ = nullptr;
  static inline TPlayfieldControls* controls_ = nullptr;
  static inline HWND main_ = nullptr;
  static inline HWND memo_ = nullptr;
  static inline HWND focus_at_start_ = nullptr;
  struct KeyDown {
    KeyPlace key;
    bool shift;
    friend bool operator==(const KeyDown&, const KeyDown&) = default;
  };
  static inline std::vector<KeyDown> key_downs_;
  static inline int key_ups_ = 0;
};

TEST_F(Win32Input, ThePlayfieldHasTheKeyboardFromTheStart) {
  EXPECT_EQ(focus_at_start_, main_);
  ASSERT_NE(memo_, nullptr);
}

// --- Pads ------------------------------------------------------------------------

TEST_F(Win32Input, TheDpadAndTheStickSlideTheGunAndStopWhenLetGo) {
  struct Row {
    const char* what;
    WORD buttons;
    SHORT stick;
    int direction;
  };
  const Row rows[] = {{"d-pad right", XINPUT_GAMEPAD_DPAD_RIGHT, 0, 1},
                      {"d-pad left", XINPUT_GAMEPAD_DPAD_LEFT, 0, -1},
                      {"stick right", 0, 32767, 1},
                      {"stick left", 0, -32768, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Aim(kMiddle);
    form_->aim = kMiddle;
    Pad(0, row.buttons, row.stick);
    Polls();
    Frames(3);
    const int moved = (form_->aim - kMiddle) * row.direction;
    EXPECT_GT(moved, 2) << "the gun did not slide";
    Pad(0);
    Polls();
    const int stopped = form_->aim;
    Frames(3);
    EXPECT_EQ(form_->aim, stopped) << "the gun slid on after the pad was let go";
  }
  EXPECT_EQ(form_->clicks, 0);
}

TEST_F(Win32Input, AFiresOncePerPressAndShouldersStepFromLineToLine) {
  Pad(0, XINPUT_GAMEPAD_A);
  Polls();
  Polls();
  EXPECT_EQ(form_->clicks, 1) << "held A fired other than once";
  Pad(0);
  Polls();
  Pad(0, XINPUT_GAMEPAD_A);
  Polls();
  EXPECT_EQ(form_->clicks, 2);

  Aim(kLines[2]);
  for (const auto& [button, line] :
       {std::pair{XINPUT_GAMEPAD_RIGHT_SHOULDER, 3}, std::pair{XINPUT_GAMEPAD_RIGHT_SHOULDER, 4},
        std::pair{XINPUT_GAMEPAD_LEFT_SHOULDER, 3}}) {
    Pad(0, static_cast<WORD>(button));
    Polls();
    EXPECT_EQ(form_->aim, kLines[static_cast<std::size_t>(line)]);
    Pad(0);
    Polls();
  }
}

TEST_F(Win32Input, StartPausesWithTheTitleAndStartAgainResumes) {
  Timer().SetEnabled(true);
  ASSERT_TRUE(TimerShown().Running());
  Pad(1, XINPUT_GAMEPAD_START);
  Polls();
  EXPECT_EQ(TitleOf(main_), std::string("Pads") + kPausedTitleSuffix);
  EXPECT_FALSE(TimerShown().Running()) << "the frame timer runs on while paused";
  Pad(1);
  Polls();
  EXPECT_EQ(TitleOf(main_), std::string("Pads") + kPausedTitleSuffix) << "letting go of Start resumed";
  Pad(1, XINPUT_GAMEPAD_START);
  Polls();
  EXPECT_EQ(TitleOf(main_), "Pads");
  EXPECT_TRUE(TimerShown().Running());
}

TEST_F(Win32Input, APadPluggedInMidGameIsReadWithoutARestart) {
  Polls();                    // every slot found empty
  Plug(2, XINPUT_GAMEPAD_A);  // unannounced: found by the rare probe of empty slots
  ServeMessages(static_cast<int>(Win32Pads::kEmptySlotPeriodMs) + 300);
  EXPECT_EQ(form_->clicks, 1) << "the new pad's A was not read";

  // Windows says devices came: asked at the next poll, not a probe period later.
  Aim(kLines[0]);
  Pad(3, XINPUT_GAMEPAD_RIGHT_SHOULDER);
  Polls();
  EXPECT_EQ(form_->aim, kLines[1]);
}

TEST_F(Win32Input, APadPulledOutMidSlideStopsTheSlideAndNothingElse) {
  Pad(0, XINPUT_GAMEPAD_DPAD_RIGHT);
  Pad(1);
  Polls();
  Frames(2);
  ASSERT_GT(form_->aim, kMiddle);
  g_slots[0].connected = false;
  Polls();
  const int stopped = form_->aim;
  Frames(3);
  EXPECT_EQ(form_->aim, stopped) << "the slide went on without its pad";
  EXPECT_EQ(form_->clicks, 0);
  EXPECT_EQ(TitleOf(main_), "Pads");
  // The other pad still plays.
  Pad(1, XINPUT_GAMEPAD_A);
  Polls();
  EXPECT_EQ(form_->clicks, 1);
}

TEST_F(Win32Input, PollingThePadsAllocatesNothing) {
  Pad(0, XINPUT_GAMEPAD_DPAD_LEFT, 12000);
  Pad(2, XINPUT_GAMEPAD_A);
  Polls();
  UpdateWindow(main_);
  const counting_allocator::AllocationCounter allocations;
  ServeMessages(200);
  EXPECT_EQ(allocations.Count(), 0);
}

// --- Keys ------------------------------------------------------------------------

// A key message as the keyboard sends it to the window with the focus: the
// virtual key the layout gives it, the scan code of its place.
void PostKey(UINT key, KeyPlace place, bool down, bool repeat = false) {
  const kestrune::win32::ScanCode scan = kestrune::win32::ScanCodeOf(place);
  LPARAM l = 1 | (static_cast<LPARAM>(scan.code) << 16) | (scan.extended ? LPARAM{1} << 24 : 0);
  if (repeat || !down) l |= LPARAM{1} << 30;
  if (!down) l |= LPARAM{1} << 31;
  PostMessageW(GetFocus(), down ? WM_KEYDOWN : WM_KEYUP, key, l);
  ServeMessages(0);
}

void Press(UINT key, KeyPlace place) {
  PostKey(key, place, true);
  PostKey(key, place, false);
}

void SetShift(bool down) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  for (int key : {VK_SHIFT, VK_LSHIFT}) state[key] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

TEST_F(Win32Input, AHeldKeyIsHandedOverOnceWithItsPlaceAndShiftNotItsRepeats) {
  PostKey(VK_RIGHT, KeyPlace::Right, true);
  for (int i = 0; i < 3; ++i) PostKey(VK_RIGHT, KeyPlace::Right, true, true);
  PostKey(VK_RIGHT, KeyPlace::Right, false);
  SetShift(true);
  PostKey(VK_LEFT, KeyPlace::Left, true);
  PostKey(VK_LEFT, KeyPlace::Left, false);
  SetShift(false);
  EXPECT_EQ(key_downs_, (std::vector<KeyDown>{{KeyPlace::Right, false}, {KeyPlace::Left, true}}));
  EXPECT_EQ(key_ups_, 2);
}

// On AZERTY the key at the US A's place types Q, and the one at Q's types A:
// the game goes by the place, whatever virtual key the layout gives it.
TEST_F(Win32Input, AKeyGoesByItsScanCodesPlaceNotItsVirtualKey) {
  Aim(kMiddle);
  form_->aim = kMiddle;
  PostKey('A', KeyPlace::Q, true);  // A printed at Q's place: not the slide left
  Frames(3);
  PostKey('A', KeyPlace::Q, false);
  EXPECT_EQ(form_->aim, kMiddle) << "a key slid the gun by its virtual key";
  PostKey('Q', KeyPlace::A, true);  // Q printed at A's place: the slide left
  Frames(3);
  PostKey('Q', KeyPlace::A, false);
  EXPECT_LT(form_->aim, kMiddle) << "the key at A's place did not slide the gun left";
  EXPECT_EQ(key_downs_, (std::vector<KeyDown>{{KeyPlace::Q, false}, {KeyPlace::A, false}}));

  // A key with no scan code (made up by another program) has no place.
  key_downs_.clear();
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 1);
  PostMessageW(GetFocus(), WM_KEYUP, VK_SPACE, 1 | (LPARAM{3} << 30));
  ServeMessages(0);
  EXPECT_TRUE(key_downs_.empty());
  EXPECT_EQ(form_->clicks, 0);
}

TEST_F(Win32Input, LosingTheFocusLetsGoOfAHeldKey) {
  struct Row {
    const char* what;
    void (*take_focus)();
  };
  const Row rows[] = {
      {"to the memo", [] { SetFocus(memo_); }},
      {"to another window",
       [] {
         HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
         SetActiveWindow(other);
         SetFocus(other);
         ServeMessages(20);
         DestroyWindow(other);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FocusPlayfield();
    Aim(kMiddle);
    PostKey(VK_RIGHT, KeyPlace::Right, true);  // held, never let go
    Frames(2);
    ASSERT_GT(form_->aim, kMiddle);
    row.take_focus();
    ServeMessages(20);
    const int stopped = form_->aim;
    Frames(3);
    EXPECT_EQ(form_->aim, stopped) << "the key stayed held without the focus";
  }
}

TEST_F(Win32Input, TheWindowActivatedAgainGivesTheKeyboardBackWhereItWas) {
  for (bool memo : {false, true}) {
    SCOPED_TRACE(memo ? "the memo" : "the playfield");
    if (memo) SetFocus(memo_);
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    SetActiveWindow(other);
    ServeMessages(20);
    ASSERT_NE(GetFocus(), memo ? memo_ : main_);
    SetActiveWindow(main_);
    ServeMessages(20);
    EXPECT_EQ(GetFocus(), memo ? memo_ : main_);
    DestroyWindow(other);
  }
}

// What the layout prints: Wine on an X server with the US layout, as the
// tests have it. The keys no layout prints, or that print nothing, have none.
TEST(Win32KeyLabel, TheLayoutNamesTheKeysItPrintsAndNoOthers) {
  struct Row {
    KeyPlace place;
    std::optional<std::string> label;
  };
  // clang-format off
  const Row rows[] = {
    {KeyPlace::A, "A"},        {KeyPlace::Q, "Q"},        {KeyPlace::Z, "Z"},
    {KeyPlace::Digit1, "1"},   {KeyPlace::Digit0, "0"},   {KeyPlace::Semicolon, ";"},
    {KeyPlace::Slash, "/"},    {KeyPlace::Minus, "-"},    {KeyPlace::LeftBracket, "["},
    {KeyPlace::Space, std::nullopt},  {KeyPlace::Enter, std::nullopt},  {KeyPlace::Left, std::nullopt},
    {KeyPlace::F2, std::nullopt},     {KeyPlace::KeypadEnter, std::nullopt},
    {KeyPlace::LeftShift, std::nullopt},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(kestrune::win32::LayoutKeyLabel(row.place), row.label) << kestrune::controls::KeyPlaceName(row.place);
}

// --- The Controls window -----------------------------------------------------------

using kestrune::win32::Win32ControlsWindow;

// The Controls window while it shows; none otherwise.
Win32ControlsWindow* ControlsShown() {
  ServeMessages(0);
  Win32ControlsWindow* shown = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        Win32ControlsWindow* controls = Win32ControlsWindow::FromHandle(window);
        if (controls != nullptr && controls->Shown()) *reinterpret_cast<Win32ControlsWindow**>(found) = controls;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

std::size_t RowOf(const Win32ControlsWindow& controls, kestrune::ControlsLineKind kind) {
  const auto& rows = controls.Rows();
  const auto row = std::find_if(rows.begin(), rows.end(), [kind](const auto& r) { return r.kind == kind; });
  if (row == rows.end()) throw std::logic_error("the Controls window shows no line of that kind");
  return static_cast<std::size_t>(row - rows.begin());
}

class Win32ControlsInput : public Win32Input {
 protected:
  void TearDown() override {
    Application->Dispatch([] {
      controls_->BindingsWindow().Close();
      controls_->KeepBindings(kestrune::controls::DefaultBindings());
    });
    Win32Input::TearDown();
  }
};

// F2 reaches the playfield from the memo too; the window then has the
// keyboard, and the pads are still read while it is in front.
TEST_F(Win32ControlsInput, F2InTheMemoOpensItAndThePadsStillReachIt) {
  SetFocus(memo_);
  ServeMessages(0);
  const int typed = GetWindowTextLengthW(memo_);
  Pad(0);  // at rest when the window opens: a button held then is no press
  Polls();
  Press(VK_F2, KeyPlace::F2);
  Win32ControlsWindow* controls = ControlsShown();
  ASSERT_NE(controls, nullptr) << "F2 in the memo opened no Controls window";
  EXPECT_EQ(GetFocus(), controls->Hwnd()) << "the Controls window has not the keyboard";
  EXPECT_EQ(GetWindowTextLengthW(memo_), typed) << "F2 typed into the memo";
  EXPECT_TRUE(Window().PollingPads());
  Polls();
  Pad(0, XINPUT_GAMEPAD_B);  // East closes it
  Polls();
  EXPECT_EQ(ControlsShown(), nullptr) << "the pad's East did not reach the Controls window";
  EXPECT_EQ(GetFocus(), memo_) << "the keyboard did not go back to the memo";
}

// With the window open, keys the game's window gets go to it, Tab and Esc
// too: none types into the memo, none moves the focus.
TEST_F(Win32ControlsInput, WhileItIsOpenTheMemosKeysGoToIt) {
  Press(VK_F2, KeyPlace::F2);
  ASSERT_NE(ControlsShown(), nullptr);
  SetFocus(memo_);  // as a click on the memo would
  ServeMessages(0);
  const int typed = GetWindowTextLengthW(memo_);
  Press(VK_DOWN, KeyPlace::Down);
  Press(VK_TAB, KeyPlace::Tab);
  Press('J', KeyPlace::J);
  EXPECT_EQ(GetFocus(), memo_) << "Tab left the memo";
  EXPECT_EQ(GetWindowTextLengthW(memo_), typed) << "a key typed into the memo";
  Press(VK_ESCAPE, KeyPlace::Escape);
  EXPECT_EQ(ControlsShown(), nullptr) << "Esc in the memo did not close the Controls window";
  EXPECT_TRUE(key_downs_.size() >= 4u) << "the keys did not reach the playfield";
}

// A click on the dead zone's right half raises it, on its left half lowers
// it.
TEST_F(Win32ControlsInput, AClickGoesToTheLineAndItsHalf) {
  Application->Dispatch([] { controls_->OpenControlsWindow(); });
  Win32ControlsWindow* controls = ControlsShown();
  ASSERT_NE(controls, nullptr);
  const std::size_t line = RowOf(*controls, kestrune::ControlsLineKind::Setting);
  const std::wstring before = controls->Rows()[line].value;
  const auto click = [controls, line](double across) {
    RECT client{};
    GetClientRect(controls->Hwnd(), &client);
    const RECT box = controls->Rows()[line].box;
    const LPARAM at = MAKELPARAM(static_cast<int>(client.right * across), (box.top + box.bottom) / 2);
    PostMessageW(controls->Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(controls->Hwnd(), WM_LBUTTONUP, 0, at);
    ServeMessages(0);
    return controls->Rows()[line].value;
  };
  EXPECT_GT(click(0.9), before) << "the right half did not raise the dead zone";
  EXPECT_EQ(click(0.1), before) << "the left half did not lower it back";
}

// The frame's close button and Alt+F4 close it, let the frames go on, and
// give the keyboard back to the playfield.
TEST_F(Win32ControlsInput, TheFramesCloseButtonAndAltF4CloseIt) {
  struct Row {
    const char* what;
    void (*close)(HWND);
  };
  const Row rows[] = {
      {"the close button", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }},
      {"Alt+F4",
       [](HWND window) {
         const LPARAM alt = 1 | (LPARAM{0x3E} << 16) | kestrune::win32::kAltHeldBit;
         PostMessageW(window, WM_SYSKEYDOWN, VK_F4, alt);
       }},
  };
  Timer().SetEnabled(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Application->Dispatch([] { controls_->OpenControlsWindow(); });
    Win32ControlsWindow* controls = ControlsShown();
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(TimerShown().Running()) << "the frames ran on with the Controls window open";
    row.close(controls->Hwnd());
    ServeMessages(20);
    EXPECT_EQ(ControlsShown(), nullptr) << "it stayed open";
    EXPECT_TRUE(TimerShown().Running()) << "the frames stayed held";
    EXPECT_EQ(GetFocus(), main_) << "the keyboard did not go back to the playfield";
  }
}

// In either language every character of every line has a glyph in the font
// it is painted in, on a Windows with no Japanese font of its own (a fresh
// Wine prefix): the program's own Gothic, cut down to the characters used.
TEST_F(Win32ControlsInput, EveryCharacterShownHasAGlyphInEitherLanguage) {
  const kestrune::win32::FontCatalog fonts;
  for (const char* language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    kestrune::controls::Bindings bindings = kestrune::controls::DefaultBindings();
    kestrune::ControlsWindow model(bindings, language, {});
    Win32ControlsWindow window(main_, fonts, nullptr);
    model.Open();
    model.KeyDown(KeyPlace::Enter, {});  // listening: the message that names an action
    window.Show(model);
    ASSERT_TRUE(window.Shown());
    const kestrune::win32::WindowDc dc(window.Hwnd());
    for (const auto& row : window.Rows()) {
      const kestrune::win32::Selected font(dc.Get(), window.FontOf(row.kind));
      for (const std::wstring& text : {row.label, row.value}) {
        if (text.empty()) continue;
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc.Get(), text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < text.size(); ++i)
          EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<int>(text[i]) << " in \""
                                       << kestrune::win32::Utf8(text) << "\"";
      }
    }
    model.Close();
  }
}

// --- Minimising -------------------------------------------------------------------

TEST_F(Win32Input, MinimisedTheWindowHoldsItsTimerAndPadsAndRestoredResumesWithoutABurst) {
  Timer().SetEnabled(true);
  ASSERT_TRUE(TimerShown().Running());
  ASSERT_TRUE(Window().PollingPads());
  ShowWindow(main_, SW_MINIMIZE);
  ServeMessages(20);
  EXPECT_FALSE(TimerShown().Running());
  EXPECT_FALSE(Window().PollingPads());
  const int ticks = form_->ticks;
  g_slots[0].reads = 0;
  Pad(0, XINPUT_GAMEPAD_A);
  ServeMessages(400);
  EXPECT_EQ(form_->ticks, ticks) << "ticks while minimised";
  EXPECT_EQ(g_slots[0].reads, 0) << "pads read while minimised";

  g_slots = {};
  ShowWindow(main_, SW_RESTORE);
  ServeMessages(0);
  EXPECT_TRUE(TimerShown().Running());
  EXPECT_EQ(TimerShown().Interval(), 40);
  EXPECT_TRUE(Window().PollingPads());
  ServeMessages(60);
  // Catching up on the 400 ms minimised would bring ten.
  EXPECT_LE(form_->ticks - ticks, 2) << "a burst of ticks after the restore";
  ServeMessages(200);
  EXPECT_GT(form_->ticks - ticks, 2) << "no ticks after the restore";
  EXPECT_EQ(TitleOf(main_), "Pads") << "minimising is not a pause";
}

}  // namespace
