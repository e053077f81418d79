// The player's keys, pads and pause through the real Qt window on Qt's
// offscreen platform: keys as Qt delivers them to the playfield, pads as
// SDL's virtual pads that the window's own poll reads, and the pause and
// minimising as the title and the frame timer show them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenQt.h"
#include "platform/ControlsWindow.h"
#include "platform/Form.h"
#include "platform/PlayfieldControls.h"
#include "platform/qt/QtControlsWindow.h"
#include "platform/qt/QtImageView.h"
#include "platform/qt/QtKeyPlaces.h"
#include "platform/qt/QtPads.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/QtWindow.h"
#include "support/CountingAllocator.h"
#include "support/QtKeyAtPlace.h"

namespace kestrune::window_test {
namespace {

// A 60-pixel playfield with five ladder lines, a memo and a frame timer,
// whose handlers record what reached the game as the pointer would.
constexpr std::array<int, 5> kLines = {6, 18, 30, 42, 54};
constexpr int kStartAim = 30;
// Long enough that the timer never ticks by itself: the tests tick it.
constexpr int kNeverByItself = 1000000;

class PlayfieldForm : public TForm {
 public:
  PlayfieldForm() : TForm(nullptr) {
    Caption = "Kestrune";
    ClientWidth = 200;
    ClientHeight = 120;
    playfield = new TImage(this);
    playfield->Name = "Playfield";
    playfield->Left = 8;
    playfield->Top = 8;
    playfield->Width = 60;
    playfield->Height = 40;
    playfield->OnMouseMove = [this](TObject*, TShiftState, int x, int) { pointer_at.push_back(x); };
    playfield->OnClick = [this](TObject*) { ++clicks; };
    memo = new TMemo(this);
    memo->Name = "Memo1";
    memo->Left = 8;
    memo->Top = 60;
    memo->Width = 100;
    memo->Height = 40;
    frames = new TTimer(this);
    frames->SetInterval(kNeverByItself);
    frames->OnTimer = [this](TObject*) { ++ticks; };
    auto* game = new TMenuItem(this);
    game->Caption = "Game";
    auto* start = new TMenuItem(this);
    start->Caption = "Start";
    game->Add(start);
    Menu = new TMainMenu(this);
    Menu->Add(game);
    controls = new TPlayfieldControls(*this, *playfield, *frames, kLines, kStartAim);
  }

  TImage* playfield;
  TMemo* memo;
  TTimer* frames;
  TPlayfieldControls* controls;
  std::vector<int> pointer_at;
  int clicks = 0;
  int ticks = 0;
};

// One of SDL's virtual pads, plugged in for its life. Its buttons and axes
// are numbered as SDL's game controller names them.
class VirtualPad {
 public:
  explicit VirtualPad(const char* name = "Test pad", SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                      int axes = SDL_CONTROLLER_AXIS_MAX, int buttons = SDL_CONTROLLER_BUTTON_MAX) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr)
      throw std::runtime_error(std::string("the virtual pad cannot be opened: ") + SDL_GetError());
    instance_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualPad() { PullOut(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Press(SDL_GameControllerButton button, bool down = true) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Release(SDL_GameControllerButton button) { Press(button, false); }
  void Tilt(double x) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
  }
  // A trigger pressed share of its travel, 0 at rest: a virtual pad's
  // trigger axis runs the joystick's whole range.
  void Squeeze(SDL_GameControllerAxis trigger, double share) {
    SDL_JoystickSetVirtualAxis(joystick_, trigger, static_cast<Sint16>(-32768 + share * 65535));
  }

  void PullOut() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Device indexes shift as pads come and go: find this one's now.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

class PlayerInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartOffscreenQt();
    // The tests' own hold on SDL, so that pads can be plugged in before a window reads them.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }

  void SetUp() override {
    form_ = std::make_unique<PlayfieldForm>();
    form_->frames->SetEnabled(true);
    window_ = std::make_unique<qt::QtWindow>(*form_);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_NE(window_->PadPolling().Pads(), nullptr) << "SDL's game controller part did not start";
    window_->PadPolling().Poll();  // takes in the pads plugged in before the window
    Forget();
  }
  void TearDown() override {
    form_->controls->KeepBindings(controls::DefaultBindings());
    window_.reset();
    form_.reset();
  }

  void Forget() {
    form_->pointer_at.clear();
    form_->pointer_at.reserve(100);  // so that recording allocates nothing
    form_->clicks = 0;
  }
  // The window's first readings of a pad just plugged in: SDL takes a
  // virtual pad's axes at rest over its first few updates.
  void SettleIn() {
    for (int i = 0; i < 3; ++i) window_->PadPolling().Poll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) form_->frames->Tick();
  }
  QWidget* Playfield() const { return dynamic_cast<QWidget*>(form_->playfield->Peer()); }
  QPlainTextEdit* Memo() const { return window_->findChild<QPlainTextEdit*>("Memo1"); }
  bool Paused() const { return form_->controls->Paused(); }
  bool TimerRunning() const { return dynamic_cast<qt::QtTimer&>(*form_->frames->Peer()).IsRunning(); }
  qt::QtControlsWindow* ControlsView() const { return window_->ControlsView(); }
  bool ControlsShown() const { return ControlsView() != nullptr && ControlsView()->isVisible(); }
  // The line the Controls window's keys act on, by its label.
  std::string ChosenLine() const {
    for (const ControlsLine& line : form_->controls->BindingsWindow().Lines())
      if (line.chosen) return line.label;
    return {};
  }
  // The line of the Controls window shown with this label, and its value.
  std::string ShownLine(const std::string& label) const {
    for (const std::string& line : ControlsView()->ShownLines())
      if (line.starts_with(label + "\t")) return line;
    return "no line " + label;
  }

  std::unique_ptr<PlayfieldForm> form_;
  std::unique_ptr<qt::QtWindow> window_;
};

// --- Keys ----------------------------------------------------------------------

using controls::KeyPlace;
using test_support::ClickKeyAt;
using test_support::SendKeyAt;

TEST_F(PlayerInputTest, ThePlayfieldHasTheKeyboardFromTheStart) { EXPECT_EQ(QApplication::focusWidget(), Playfield()); }

// Held, a key repeats as press and release pairs; none of them may reach the
// game, or a held slide would stop and start again at tap speed.
TEST_F(PlayerInputTest, TheKeyboardsRepeatIsDroppedOnPressAndRelease) {
  SendKeyAt(Playfield(), QEvent::KeyPress, KeyPlace::Right);
  for (int i = 0; i < 5; ++i) {
    SendKeyAt(Playfield(), QEvent::KeyRelease, KeyPlace::Right, Qt::NoModifier, true);
    SendKeyAt(Playfield(), QEvent::KeyPress, KeyPlace::Right, Qt::NoModifier, true);
  }
  Frames(3);
  // The tap's 2 at once, none the frame it was taken in, then the slide's 2 and 4.
  EXPECT_EQ(form_->pointer_at, (std::vector<int>{32, 34, 38}));
  SendKeyAt(Playfield(), QEvent::KeyRelease, KeyPlace::Right);
  Frames(2);
  EXPECT_EQ(form_->pointer_at.size(), 3u) << "the slide went on after the key came up";
}

// Keys go by their place (the event's scan code), never by what Qt or the
// layout calls them: under AZERTY the key printed Q is at place A.
TEST_F(PlayerInputTest, KeysReachTheirActionsByTheirPlace) {
  struct Case {
    const char* what;
    Qt::Key key;  // what the layout makes of it
    const char* text;
    Qt::KeyboardModifiers modifiers;
    KeyPlace place;
    std::vector<int> pointer_at;
    int clicks;
  };
  const Case cases[] = {
      {"keypad Enter fires", Qt::Key_Enter, "\r", Qt::KeypadModifier, KeyPlace::KeypadEnter, {}, 1},
      {"Return fires", Qt::Key_Return, "\r", Qt::NoModifier, KeyPlace::Enter, {}, 1},
      {"Shift and Left step a line", Qt::Key_Left, "", Qt::ShiftModifier, KeyPlace::Left, {18}, 0},
      {"D slides right", Qt::Key_D, "d", Qt::NoModifier, KeyPlace::D, {32}, 0},
      {"F5 means nothing", Qt::Key_F5, "", Qt::NoModifier, KeyPlace::F5, {}, 0},
      {"AZERTY's Q, at place A, slides left", Qt::Key_Q, "q", Qt::NoModifier, KeyPlace::A, {28}, 0},
      {"AZERTY's A, at place Q, means nothing", Qt::Key_A, "a", Qt::NoModifier, KeyPlace::Q, {}, 0},
      {"AZERTY's W, at place Z, fires", Qt::Key_W, "w", Qt::NoModifier, KeyPlace::Z, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    const std::uint32_t scan_code = *qt::ScanCodeOfKeyPlace(c.place);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, c.key, c.modifiers, scan_code, 0, 0, QString::fromLatin1(c.text));
      QApplication::sendEvent(Playfield(), &event);
    }
    EXPECT_EQ(form_->pointer_at, c.pointer_at);
    EXPECT_EQ(form_->clicks, c.clicks);
    Frames(1);
    form_->controls->Controls().PointerMoved(kStartAim);
  }
}

// A platform that gives no scan code gives no place: the key reaches Qt, not the game.
TEST_F(PlayerInputTest, AKeyWithoutAScanCodeIsLeftToQt) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(Playfield(), &press);
  EXPECT_FALSE(press.isAccepted());
  EXPECT_EQ(form_->clicks, 0);
}

// The key's release goes to the memo, which never tells the game: losing the
// focus must let go of it.
TEST_F(PlayerInputTest, ASlideHeldWhenTheFocusMovesToTheMemoStops) {
  SendKeyAt(Playfield(), QEvent::KeyPress, KeyPlace::Left);
  Frames(1);
  QTest::keyClick(Playfield(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Memo());
  const std::size_t moves = form_->pointer_at.size();
  Frames(3);
  EXPECT_EQ(form_->pointer_at.size(), moves);
  QTest::keyClick(Memo(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), Playfield());
  EXPECT_EQ(Memo()->toPlainText(), QString()) << "Esc or Tab was typed into the memo";
}

// The keys the game takes are the playfield's; the menu bar still answers
// the keyboard's own way to it.
TEST_F(PlayerInputTest, MenusStillAnswerTheKeyboardFromThePlayfield) {
  for (const Qt::Key key : {Qt::Key_Alt, Qt::Key_F10}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    QTest::keyClick(Playfield(), key);
    EXPECT_NE(window_->MenuBar()->activeAction(), nullptr) << "the menu bar did not take the keyboard";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), Playfield()) << "the menu bar kept the keyboard";
  }
  EXPECT_TRUE(form_->pointer_at.empty());
}

// --- The pause and minimising --------------------------------------------------

TEST_F(PlayerInputTest, ThePauseShowsInTheTitleAndHoldsTheFrames) {
  ClickKeyAt(Playfield(), KeyPlace::P);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Kestrune (paused)"));
  EXPECT_FALSE(TimerRunning());
  ClickKeyAt(Playfield(), KeyPlace::P);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Kestrune"));
  EXPECT_TRUE(TimerRunning());
}

// Held while minimised, by the pause or not: restored, the frames go on only
// if nothing else holds them, and the pads are read only while shown.
TEST_F(PlayerInputTest, MinimisingHoldsTheFramesAndThePadsAndRestoringLetsThemGo) {
  form_->frames->SetInterval(40);
  ASSERT_TRUE(window_->PadPolling().Polling());
  window_->showMinimized();
  EXPECT_FALSE(TimerRunning());
  EXPECT_FALSE(window_->PadPolling().Polling());
  const int ticks = form_->ticks;
  QTest::qWait(200);
  EXPECT_EQ(form_->ticks, ticks) << "frames came while minimised";
  window_->showNormal();
  EXPECT_TRUE(TimerRunning());
  EXPECT_TRUE(window_->PadPolling().Polling());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->ticks > ticks; }, 5000)) << "no frame after restoring";

  // Paused, then minimised and restored: still paused.
  ClickKeyAt(Playfield(), KeyPlace::P);
  window_->showMinimized();
  window_->showNormal();
  EXPECT_FALSE(TimerRunning());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Kestrune (paused)"));
}

// --- Pads ----------------------------------------------------------------------

TEST_F(PlayerInputTest, EachPadControlReachesItsAction) {
  struct Case {
    const char* what;
    std::function<void(VirtualPad&)> hold;
    int frames;
    std::vector<int> pointer_at;
    int clicks;
  };
  const Case cases[] = {
      {"d-pad right taps, then slides",
       [](VirtualPad& p) { p.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); },
       3,
       {32, 34, 38},
       0},
      {"d-pad left taps", [](VirtualPad& p) { p.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }, 0, {28}, 0},
      {"the stick full left slides at top speed", [](VirtualPad& p) { p.Tilt(-1.0); }, 1, {6}, 0},
      {"the stick inside its dead zone stays", [](VirtualPad& p) { p.Tilt(0.2); }, 3, {}, 0},
      {"South fires", [](VirtualPad& p) { p.Press(SDL_CONTROLLER_BUTTON_A); }, 0, {}, 1},
      {"the left shoulder steps a line left",
       [](VirtualPad& p) { p.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); },
       0,
       {18},
       0},
      {"the right shoulder steps a line right",
       [](VirtualPad& p) { p.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); },
       0,
       {42},
       0},
      {"B means nothing", [](VirtualPad& p) { p.Press(SDL_CONTROLLER_BUTTON_B); }, 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualPad pad;
    SettleIn();
    Forget();
    c.hold(pad);
    window_->PadPolling().Poll();
    Frames(c.frames);
    EXPECT_EQ(form_->pointer_at, c.pointer_at);
    EXPECT_EQ(form_->clicks, c.clicks);
    // The next case starts from the middle, with this frame's tap taken.
    pad.PullOut();
    window_->PadPolling().Poll();
    Frames(1);
    form_->controls->Controls().PointerMoved(kStartAim);
  }
}

TEST_F(PlayerInputTest, StartPausesAndResumesAndNothingElseActsWhilePaused) {
  VirtualPad pad;
  window_->PadPolling().Poll();
  pad.Press(SDL_CONTROLLER_BUTTON_START);
  window_->PadPolling().Poll();
  EXPECT_TRUE(Paused());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Kestrune (paused)"));
  window_->PadPolling().Poll();
  EXPECT_TRUE(Paused()) << "a held Start paused and resumed";
  pad.Release(SDL_CONTROLLER_BUTTON_START);
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  pad.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  window_->PadPolling().Poll();
  EXPECT_EQ(form_->clicks, 0);
  EXPECT_TRUE(form_->pointer_at.empty());
  pad.Release(SDL_CONTROLLER_BUTTON_A);
  pad.Release(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  window_->PadPolling().Poll();
  pad.Press(SDL_CONTROLLER_BUTTON_START);
  window_->PadPolling().Poll();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Kestrune"));
  EXPECT_TRUE(TimerRunning());
}

TEST_F(PlayerInputTest, APadPluggedInMidGameWorksAtTheNextReading) {
  for (int i = 0; i < 3; ++i) window_->PadPolling().Poll();
  VirtualPad pad("Late pad");
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  window_->PadPolling().Poll();
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_EQ(window_->PadPolling().Pads()->PadCount(), 1);
}

// Pulled out while its d-pad slides the gun: the slide stops, the other pad's
// stick and buttons go on, and nothing else happens (no pause, no shot).
TEST_F(PlayerInputTest, APadPulledOutMidSlideStopsItsSlideAndNothingElse) {
  VirtualPad sliding("Sliding pad");
  VirtualPad other("Other pad");
  SettleIn();
  sliding.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  window_->PadPolling().Poll();
  Frames(3);
  ASSERT_EQ(form_->pointer_at, (std::vector<int>{32, 34, 38}));
  sliding.PullOut();
  window_->PadPolling().Poll();
  Frames(3);
  EXPECT_EQ(form_->pointer_at, (std::vector<int>{32, 34, 38})) << "the slide went on without its pad";
  EXPECT_FALSE(Paused());
  EXPECT_EQ(form_->clicks, 0);
  EXPECT_EQ(window_->PadPolling().Pads()->PadCount(), 1);
  other.Press(SDL_CONTROLLER_BUTTON_A);
  window_->PadPolling().Poll();
  EXPECT_EQ(form_->clicks, 1) << "the pad left plugged in no longer works";
}

TEST_F(PlayerInputTest, TheWindowsOwnTimerReadsThePads) {
  VirtualPad pad;
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->clicks == 1; }, 5000));
}

// The window reads the pads some sixty times a second for the whole game.
TEST_F(PlayerInputTest, AReadingOfHeldPadsAllocatesNothing) {
  VirtualPad first;
  VirtualPad second;
  SettleIn();
  long allocations = 0;
  // Back and forth across the playfield, the d-pad one way and the stick the other.
  for (const bool right : {true, false, true}) {
    first.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, right);
    second.Tilt(right ? 0.0 : -0.8);
    window_->PadPolling().Poll();
    counting_allocator::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
      window_->PadPolling().Poll();
      Frames(1);
    }
    allocations += counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GE(form_->pointer_at.size(), 6u) << "the pads did not slide the gun";
}

// --- The Controls window ---------------------------------------------------------

// F2 in the memo opens it, and the keys the game's window still gets are the
// Controls window's, Tab and Esc too: nothing is typed, the focus stays.
TEST_F(PlayerInputTest, F2InTheMemoOpensTheControlsWindowAndTheWindowsKeysGoToIt) {
  QTest::keyClick(Playfield(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Memo());
  ClickKeyAt(Memo(), KeyPlace::F2);
  ASSERT_TRUE(ControlsShown()) << "F2 in the memo opened no Controls window";
  EXPECT_EQ(ControlsView()->windowTitle(), QStringLiteral("Controls"));
  EXPECT_FALSE(TimerRunning()) << "the frames went on under the Controls window";
  ASSERT_EQ(ChosenLine(), "Slide left");
  for (const KeyPlace key : {KeyPlace::Tab, KeyPlace::Down, KeyPlace::Digit3}) ClickKeyAt(Memo(), key);
  EXPECT_EQ(ChosenLine(), "Previous line") << "Tab and Down in the game's window did not move the choice";
  ClickKeyAt(Memo(), KeyPlace::Escape);
  EXPECT_FALSE(ControlsShown()) << "Esc in the game's window left the Controls window open";
  EXPECT_TRUE(TimerRunning());
  EXPECT_EQ(Memo()->toPlainText(), QString()) << "a key for the Controls window was typed into the memo";
  EXPECT_TRUE(form_->pointer_at.empty());
}

// Keys pressed in the Controls window bind by place and are named as the
// layout prints them: under AZERTY the key at place Q types "a".
TEST_F(PlayerInputTest, AKeyBoundInTheControlsWindowGoesByPlaceAndIsNamedAsTheLayoutPrintsIt) {
  ClickKeyAt(Playfield(), KeyPlace::F2);
  ASSERT_TRUE(ControlsShown());
  QWidget* controls = ControlsView();
  while (ChosenLine() != "Fire") ClickKeyAt(controls, KeyPlace::Down);
  ClickKeyAt(controls, KeyPlace::Enter);
  const std::uint32_t place_q = *qt::ScanCodeOfKeyPlace(KeyPlace::Q);
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, place_q, 0, 0, QStringLiteral("a"));
    QApplication::sendEvent(controls, &event);
  }
  // (Z may show as W: what the layout prints is learned from the keys seen so far.)
  EXPECT_TRUE(ShownLine("Fire").ends_with("Keypad Enter, A, Pad South")) << ShownLine("Fire");
  ClickKeyAt(controls, KeyPlace::Escape);
  ASSERT_FALSE(ControlsShown());
  ClickKeyAt(Playfield(), KeyPlace::Q);
  EXPECT_EQ(form_->clicks, 1) << "the key at place Q, just bound to Fire, fired nothing";
}

// A click on a line acts on it; the dead zone's line goes by the half clicked.
TEST_F(PlayerInputTest, AClickOnALineOfTheControlsWindowActsOnIt) {
  ClickKeyAt(Playfield(), KeyPlace::F2);
  ASSERT_TRUE(ControlsShown());
  qt::QtControlsWindow* controls = ControlsView();
  const auto click = [&](const std::string& label, double across) {
    QLabel* shown = nullptr;
    for (QLabel* each : controls->findChildren<QLabel*>())
      if (each->text().toStdString() == label) shown = each;
    ASSERT_NE(shown, nullptr) << "no line " << label;
    // Where a person's pointer would be: across the window, on the line.
    const QPoint at(static_cast<int>(controls->width() * across), shown->mapTo(controls, shown->rect().center()).y());
    QWidget* under = controls->childAt(at) != nullptr ? controls->childAt(at) : controls;
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(controls, at));
  };
  click("Stick dead zone", 0.9);
  EXPECT_EQ(ShownLine("Stick dead zone"), "Stick dead zone\t0.30");
  click("Stick dead zone", 0.1);
  click("Stick dead zone", 0.1);
  EXPECT_EQ(ShownLine("Stick dead zone"), "Stick dead zone\t0.20");
  EXPECT_EQ(form_->controls->Bindings().DeadZone(), 0.2);
  click("Close", 0.5);
  EXPECT_FALSE(ControlsShown()) << "a click on Close left the Controls window open";
  EXPECT_TRUE(TimerRunning());
}

// Its frame's close button closes it as Esc does: the game goes on.
TEST_F(PlayerInputTest, TheControlsWindowsFrameClosesIt) {
  ClickKeyAt(Playfield(), KeyPlace::F2);
  ASSERT_TRUE(ControlsShown());
  ControlsView()->close();
  EXPECT_FALSE(form_->controls->BindingsWindow().IsOpen());
  EXPECT_TRUE(TimerRunning());
  ClickKeyAt(Playfield(), KeyPlace::F2);
  EXPECT_TRUE(ControlsShown()) << "F2 no longer opens it once its frame closed it";
}

// The window's own poll goes on while the Controls window has the keyboard:
// the d-pad moves its choice and East closes it.
TEST_F(PlayerInputTest, ThePadsReachTheControlsWindowWhileItHasTheKeyboard) {
  VirtualPad pad;
  SettleIn();
  // The readings the window's poll hands over, counted on their way.
  int readings = 0;
  form_->playfield->OnPadRead = [&readings, read = form_->playfield->OnPadRead](TObject* sender,
                                                                                const controls::PadState& state) {
    ++readings;
    read(sender, state);
  };
  ClickKeyAt(Playfield(), KeyPlace::F2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(ControlsView()));
  // A button already down when the window opened is no press: the first
  // reading with the window open is the one it starts from.
  const int before = readings;
  ASSERT_TRUE(QTest::qWaitFor([&] { return readings > before; }, 5000)) << "the pads are no longer read";
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ChosenLine() == "Slide right"; }, 5000)) << ChosenLine();
  pad.Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ControlsShown(); }, 5000)) << "East did not close the Controls window";
}

// The window speaks the help's language: Japanese under a Japanese locale.
TEST_F(PlayerInputTest, UnderAJapaneseLocaleTheControlsWindowSpeaksJapanese) {
  window_.reset();
  form_.reset();
  const char* before = std::getenv("LC_ALL");
  const std::optional<std::string> kept = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  form_ = std::make_unique<PlayfieldForm>();
  if (kept)
    setenv("LC_ALL", kept->c_str(), 1);
  else
    unsetenv("LC_ALL");
  window_ = std::make_unique<qt::QtWindow>(*form_);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  ClickKeyAt(Playfield(), KeyPlace::F2);
  ASSERT_TRUE(ControlsShown());
  EXPECT_EQ(ControlsView()->windowTitle().toStdString(), "\u64cd\u4f5c\u306e\u8a2d\u5b9a");  // 操作の設定
  const std::string slide_left = ShownLine("\u5de6\u3078\u52d5\u304b\u3059");                // 左へ動かす
  EXPECT_TRUE(slide_left.ends_with("\u30d1\u30c3\u30c9 DpadLeft")) << slide_left;            // パッド
}

// Every button of the standard pad, the triggers as buttons, can be bound and
// then acts; a trigger only brushed presses nothing.
TEST_F(PlayerInputTest, EveryPadButtonCanBeBoundAndThenFires) {
  struct Case {
    const char* name;  // as the window shows it
    std::function<void(VirtualPad&, bool)> press;
  };
  const auto button = [](SDL_GameControllerButton b) {
    return [b](VirtualPad& pad, bool down) { pad.Press(b, down); };
  };
  const auto trigger = [](SDL_GameControllerAxis t) {
    return [t](VirtualPad& pad, bool down) { pad.Squeeze(t, down ? 1.0 : 0.0); };
  };
  const Case cases[] = {
      {"West", button(SDL_CONTROLLER_BUTTON_X)},
      {"North", button(SDL_CONTROLLER_BUTTON_Y)},
      {"Back", button(SDL_CONTROLLER_BUTTON_BACK)},
      {"LeftStick", button(SDL_CONTROLLER_BUTTON_LEFTSTICK)},
      {"RightStick", button(SDL_CONTROLLER_BUTTON_RIGHTSTICK)},
      {"DpadUp", button(SDL_CONTROLLER_BUTTON_DPAD_UP)},
      {"LeftTrigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT)},
      {"RightTrigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)},
  };
  VirtualPad pad;
  pad.Squeeze(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  pad.Squeeze(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  SettleIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    form_->controls->KeepBindings(controls::DefaultBindings());
    ClickKeyAt(Playfield(), KeyPlace::F2);
    ASSERT_TRUE(ControlsShown());
    window_->PadPolling().Poll();
    while (ChosenLine() != "Fire") ClickKeyAt(ControlsView(), KeyPlace::Down);
    ClickKeyAt(ControlsView(), KeyPlace::Enter);
    c.press(pad, true);
    window_->PadPolling().Poll();
    EXPECT_TRUE(ShownLine("Fire").ends_with(std::string("Pad South, Pad ") + c.name)) << ShownLine("Fire");
    c.press(pad, false);
    window_->PadPolling().Poll();
    ClickKeyAt(ControlsView(), KeyPlace::Escape);
    ASSERT_FALSE(ControlsShown());
    c.press(pad, true);
    window_->PadPolling().Poll();
    EXPECT_EQ(form_->clicks, 1);
    c.press(pad, false);
    window_->PadPolling().Poll();
  }
  // Brushed, past the rest but short of the XInput threshold's share.
  pad.Squeeze(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.05);
  window_->PadPolling().Poll();
  EXPECT_EQ(form_->clicks, 1) << "a trigger only brushed fired";
}

// --- SDL's part on its own -----------------------------------------------------

TEST(QtPadsTest, AJoystickSdlCannotMapIsNamedOnceAndLeftAlone) {
  std::vector<std::string> lines;
  qt::QtPads pads([&](const std::string& line) { lines.push_back(line); });
  ASSERT_TRUE(pads.Available());
  VirtualPad odd("Odd stick", SDL_JOYSTICK_TYPE_UNKNOWN, 2, 3);
  for (int i = 0; i < 10; ++i) pads.Poll();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Odd stick\""), std::string::npos) << lines[0];
  EXPECT_EQ(pads.PadCount(), 0);
}

TEST(QtPadsTest, WhenSdlCannotStartItSaysSoOnceAndReadsNothing) {
  std::vector<std::string> lines;
  const auto failing_start = [](std::uint32_t) {
    SDL_SetError("no input devices here");
    return -1;
  };
  qt::QtPads pads([&](const std::string& line) { lines.push_back(line); }, failing_start);
  EXPECT_FALSE(pads.Available());
  for (int i = 0; i < 5; ++i) {
    const controls::PadState& state = pads.Poll();
    EXPECT_EQ(state.stick_x, 0);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no input devices here"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace kestrune::window_test
