// Game pads through XInput: Windows' own xinput1_4.dll, found at run time, its
// four slots read and merged into the one reading the player's controls take,
// about once a frame while the main window shows.
#pragma once

#include "platform/win32/Win32Api.h"

#include <array>

#include "controls/Gamepad.h"

namespace kestrune::win32 {

// What reads one slot (0 to 3), in XInputGetState's shape: Windows' own
// function, or a test's fake. ERROR_SUCCESS when a pad is there.
using PadSlotReader = DWORD(WINAPI*)(DWORD slot, XINPUT_STATE* state);

// XInputGetState from a DLL of that name in Windows' own folder, loaded once by the caller; none when
// the DLL or the function cannot be found, which is said in one line on
// standard error (the program goes on without pads).
PadSlotReader LoadPadReader(const wchar_t* dll);
// Windows' own xinput1_4.dll, loaded the first time it is asked for and kept
// for the program's life; none on a Windows without it.
PadSlotReader SystemPadReader();

// One pad as the controls read it.
controls::PadState PadStateOf(const XINPUT_GAMEPAD& pad);

class Win32Pads {
 public:
  static constexpr int kSlots = XUSER_MAX_COUNT;
  // Reading an empty slot takes XInput a long while: an empty slot is asked
  // again only this long after it was last found empty.
  static constexpr ULONGLONG kEmptySlotPeriodMs = 750;

  explicit Win32Pads(PadSlotReader read) : read_(read) {}

  // Another reader (a test's fake); every slot is asked afresh at the next poll.
  void SetReader(PadSlotReader read);
  bool Available() const { return read_ != nullptr; }

  // Reads every connected slot, and each empty one whose time has come; the
  // pads found, merged (all at rest when there are none). Allocates nothing.
  const controls::PadState& Poll(ULONGLONG now_ms);
  // Windows says devices came or went: the empty slots are asked at the next poll.
  void ProbeEmptySlotsSoon() { next_probe_.fill(0); }

 private:
  PadSlotReader read_;
  std::array<bool, kSlots> connected_{};
  std::array<ULONGLONG, kSlots> next_probe_{};  // for an empty slot: when to ask it again
  controls::PadState merged_;
};

// The pads polled by a timer of the main window, apart from its TTimers.
class PadPolling {
 public:
  PadPolling(HWND window, PadSlotReader read) : window_(window), pads_(read) {}

  // Reads the pads with read from now on (a test's fake); none: no pads.
  // Update follows.
  void SetReader(PadSlotReader read) { pads_.SetReader(read); }
  // Polls while live (the window shows, is not minimised, and its timers
  // run) and there are pads to read; not otherwise.
  void Update(bool live);
  bool Polling() const { return polling_; }
  // Whether a WM_TIMER's id is the poll's.
  static bool IsPollTimer(UINT_PTR id) { return id == kTimerId; }
  // The pads read now, merged.
  const controls::PadState& Poll() { return pads_.Poll(GetTickCount64()); }
  // Windows says devices came or went.
  void DevicesChanged() { pads_.ProbeEmptySlotsSoon(); }

 private:
  // Apart from the TTimers' ids (1 up).
  static constexpr UINT_PTR kTimerId = 0x7AD;

  HWND window_;
  Win32Pads pads_;
  bool polling_ = false;
};

}  // namespace kestrune::win32
