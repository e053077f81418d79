// Reading game pads with SDL (hot plug from its events, the state from its
// mappings) on a timer of the window's.
#include "platform/qt/QtPads.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Application.h"

namespace kestrune::qt {

namespace {

using controls::PadButton;
using controls::PadState;

// The events that tell only what the pads' state already says: dropped
// before they are queued, so the queue holds no more than plug and unplug.
constexpr std::uint32_t kIgnoredEvents[] = {
    SDL_JOYAXISMOTION,
    SDL_JOYBALLMOTION,
    SDL_JOYHATMOTION,
    SDL_JOYBUTTONDOWN,
    SDL_JOYBUTTONUP,
    SDL_JOYBATTERYUPDATED,
    SDL_CONTROLLERAXISMOTION,
    SDL_CONTROLLERBUTTONDOWN,
    SDL_CONTROLLERBUTTONUP,
    SDL_CONTROLLERTOUCHPADDOWN,
    SDL_CONTROLLERTOUCHPADMOTION,
    SDL_CONTROLLERTOUCHPADUP,
    SDL_CONTROLLERSENSORUPDATE,
};

// Every button of the standard pad but the triggers, which SDL reads as axes.
struct ButtonRow {
  SDL_GameControllerButton sdl;
  PadButton pad;
};
// SDL names the face buttons by an Xbox pad's letters, by their place on every pad.
constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
};

struct TriggerRow {
  SDL_GameControllerAxis sdl;
  PadButton pad;
};
constexpr TriggerRow kTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadButton::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadButton::RightTrigger},
};
// A trigger counts as pressed past this much of its travel (0 to 32767 in
// SDL), the share XInput's own threshold is of its 255: a trigger at rest
// that reads a little above 0 presses nothing.
constexpr int kTriggerPressed = 32767 * 30 / 255;

std::string SdlError() {
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? error : "no reason given";
}

}  // namespace

QtPads::QtPads(Report report, Start start) : report_(std::move(report)) {
  // SDL would otherwise take SIGINT and SIGTERM for itself and turn them
  // into a quit event no one reads: the program would no longer end on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL has no window of its own here to have the focus: pads count whenever
  // the game's window reads them.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The game controller part brings the joysticks and the event queue, no
  // video: SDL never opens the display. SDL reads SDL_GAMECONTROLLERCONFIG itself.
  const int started = start != nullptr ? start(SDL_INIT_GAMECONTROLLER) : SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (started != 0) {
    report_("game pads cannot be read (SDL: " + SdlError() + "); the game plays on without them");
    return;
  }
  available_ = true;
  for (std::uint32_t type : kIgnoredEvents) SDL_EventState(type, SDL_IGNORE);
}

QtPads::~QtPads() {
  if (!available_) return;
  for (SDL_GameController*& pad : pads_)
    if (pad != nullptr) SDL_GameControllerClose(std::exchange(pad, nullptr));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int QtPads::PadCount() const {
  return static_cast<int>(
      std::count_if(pads_.begin(), pads_.end(), [](SDL_GameController* p) { return p != nullptr; }));
}

const PadState& QtPads::Poll() {
  if (!available_) return state_;
  // Pumps SDL's joysticks too: their state is read fresh below.
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
      case SDL_JOYDEVICEADDED:
        if (SDL_IsGameController(event.jdevice.which) == SDL_FALSE) ReportUnmapped(event.jdevice.which);
        break;
      default: break;
    }
  }
  state_ = PadState{};
  for (SDL_GameController* pad : pads_)
    if (pad != nullptr) state_.Merge(Read(pad));
  return state_;
}

void QtPads::Open(int device_index) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device_index);
  for (SDL_GameController* pad : pads_)
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance) return;
  const auto free_slot = std::find(pads_.begin(), pads_.end(), nullptr);
  if (free_slot == pads_.end()) {
    const char* name = SDL_GameControllerNameForIndex(device_index);
    report_("game pad \"" + std::string(name != nullptr ? name : "without a name") +
            "\" is left alone: " + std::to_string(kMaxPads) + " pads are read already");
    return;
  }
  *free_slot = SDL_GameControllerOpen(device_index);
  if (*free_slot == nullptr) report_("game pad " + std::to_string(device_index) + " cannot be opened: " + SdlError());
}

void QtPads::Close(SDL_JoystickID instance) {
  for (SDL_GameController*& pad : pads_)
    if (pad != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance)
      SDL_GameControllerClose(std::exchange(pad, nullptr));
}

void QtPads::ReportUnmapped(int device_index) {
  const char* name = SDL_JoystickNameForIndex(device_index);
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_index), guid, sizeof guid);
  report_("the joystick \"" + std::string(name != nullptr ? name : "without a name") + "\" (" + guid +
          ") is no game pad SDL knows, so it is left alone; SDL_GAMECONTROLLERCONFIG can describe it");
}

PadState QtPads::Read(SDL_GameController* pad) {
  PadState one;
  one.stick_x = controls::StickFromAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
  for (const ButtonRow& row : kButtons) one.SetDown(row.pad, SDL_GameControllerGetButton(pad, row.sdl) == 1);
  for (const TriggerRow& row : kTriggers)
    one.SetDown(row.pad, SDL_GameControllerGetAxis(pad, row.sdl) > kTriggerPressed);
  return one;
}

QtPadPolling::QtPadPolling(HandOver hand_over) : hand_over_(std::move(hand_over)) {
  timer_.setInterval(controls::kPadPollInterval);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
}

void QtPadPolling::StartReading(QtPads::Report report) {
  pads_ = std::make_unique<QtPads>(std::move(report));
  if (!pads_->Available()) pads_.reset();
}

void QtPadPolling::Follow(bool seen) {
  const bool poll = pads_ != nullptr && seen;
  if (poll == timer_.isActive()) return;
  if (poll)
    timer_.start();
  else
    timer_.stop();
}

void QtPadPolling::Poll() {
  if (pads_ == nullptr) return;
  state_ = pads_->Poll();
  // Captures one pointer, which std::function keeps without allocating.
  Application->Dispatch([this] { hand_over_(state_); });
}

}  // namespace kestrune::qt
