// Reading the pads through XInput, found at run time so that a Windows
// without xinput1_4.dll still plays, with the keyboard and the mouse.
#include "platform/win32/Win32Pads.h"

#include <cstdio>

namespace kestrune::win32 {

PadSlotReader LoadPadReader(const wchar_t* dll) {
  // From Windows' own folder only: never a DLL of that name planted beside the program.
  HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) {
    std::fprintf(stderr, "kestrune: no game pads: %ls cannot be loaded (error %lu)\n", dll, GetLastError());
    return nullptr;
  }
  const FARPROC found = GetProcAddress(module, "XInputGetState");
  if (found == nullptr) {
    std::fprintf(stderr, "kestrune: no game pads: %ls has no XInputGetState\n", dll);
    FreeLibrary(module);
    return nullptr;
  }
  // Through void(*)(), which converts to any function type without a warning.
  return reinterpret_cast<PadSlotReader>(reinterpret_cast<void (*)()>(found));
}

PadSlotReader SystemPadReader() {
  static const PadSlotReader read = LoadPadReader(L"xinput1_4.dll");
  return read;
}

controls::PadState PadStateOf(const XINPUT_GAMEPAD& pad) {
  using controls::PadButton;
  struct Row {
    WORD bit;
    PadButton button;
  };
  static constexpr Row kRows[] = {
      {XINPUT_GAMEPAD_DPAD_LEFT, PadButton::DpadLeft},
      {XINPUT_GAMEPAD_DPAD_RIGHT, PadButton::DpadRight},
      {XINPUT_GAMEPAD_LEFT_SHOULDER, PadButton::LeftShoulder},
      {XINPUT_GAMEPAD_RIGHT_SHOULDER, PadButton::RightShoulder},
      {XINPUT_GAMEPAD_A, PadButton::South},
      {XINPUT_GAMEPAD_START, PadButton::Start},
      {XINPUT_GAMEPAD_B, PadButton::East},
      {XINPUT_GAMEPAD_X, PadButton::West},
      {XINPUT_GAMEPAD_Y, PadButton::North},
      {XINPUT_GAMEPAD_DPAD_UP, PadButton::DpadUp},
      {XINPUT_GAMEPAD_DPAD_DOWN, PadButton::DpadDown},
      {XINPUT_GAMEPAD_BACK, PadButton::Back},
      {XINPUT_GAMEPAD_LEFT_THUMB, PadButton::LeftStick},
      {XINPUT_GAMEPAD_RIGHT_THUMB, PadButton::RightStick},
  };
  controls::PadState state;
  for (const Row& row : kRows) state.SetDown(row.button, (pad.wButtons & row.bit) != 0);
  // The triggers are buttons once pulled past XInput's own threshold, so a
  // trigger resting a little off zero presses nothing.
  state.SetDown(PadButton::LeftTrigger, pad.bLeftTrigger > XINPUT_GAMEPAD_TRIGGER_THRESHOLD);
  state.SetDown(PadButton::RightTrigger, pad.bRightTrigger > XINPUT_GAMEPAD_TRIGGER_THRESHOLD);
  state.stick_x = controls::StickFromAxis(pad.sThumbLX);
  return state;
}

void Win32Pads::SetReader(PadSlotReader read) {
  read_ = read;
  connected_.fill(false);
  next_probe_.fill(0);
}

const controls::PadState& Win32Pads::Poll(ULONGLONG now_ms) {
  merged_ = {};
  if (read_ == nullptr) return merged_;
  for (int slot = 0; slot < kSlots; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (!connected_[i] && now_ms < next_probe_[i]) continue;
    XINPUT_STATE state{};
    connected_[i] = read_(static_cast<DWORD>(slot), &state) == ERROR_SUCCESS;
    if (connected_[i])
      merged_.Merge(PadStateOf(state.Gamepad));
    else
      next_probe_[i] = now_ms + kEmptySlotPeriodMs;
  }
  return merged_;
}

void PadPolling::Update(bool live) {
  const bool poll = pads_.Available() && live;
  if (poll == polling_) return;
  polling_ = poll;
  // About a frame of a 60 Hz screen.
  if (poll)
    SetTimer(window_, kTimerId, controls::kPadPollInterval, nullptr);
  else
    KillTimer(window_, kTimerId);
}

}  // namespace kestrune::win32
