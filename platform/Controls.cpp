// The few component behaviours that are more than a stored value.
#include "platform/Controls.h"

TCanvas* TImage::Canvas() {
  // Calling Bitmap() also marks the picture as having one. The size is set only while the bitmap
  // is missing or empty, so later changes to Width or Height leave a drawn bitmap as it is.
  if (!picture_.HasBitmap() || picture_.Bitmap().Empty()) picture_.Bitmap().SetSize(Width, Height);
  return picture_.Bitmap().Canvas();
}

void TImage::SetPicture(const TPicture& picture) {
  picture_.Assign(picture);
  Changed();
}

void TImage::Click() {
  if (OnClick) OnClick(this);
}

void TImage::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

bool TImage::KeyDown(kestrune::controls::KeyPlace key, TShiftState shift) {
  // With no handler this returns false, so the back-end lets the key do whatever it would
  // otherwise do.
  return OnKeyDown && OnKeyDown(this, key, shift);
}

bool TImage::KeyUp(kestrune::controls::KeyPlace key, TShiftState shift) { return OnKeyUp && OnKeyUp(this, key, shift); }

void TImage::Exit() {
  if (OnExit) OnExit(this);
}

void TImage::PadRead(const kestrune::controls::PadState& state) {
  if (OnPadRead) OnPadRead(this, state);
}

void TLabel::SetCaption(const std::string& caption) {
  // An unchanged caption does not call Changed, so setting the same text again causes no repaint.
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

std::vector<TMenuEntry> MenuEntries(const TMainMenu& menu) {
  std::vector<TMenuEntry> entries;
  for (TMenuItem* item : menu.Items()) {
    if (item->Items().empty()) {
      entries.push_back({TMenuEntry::Kind::Command, item, -1});
      continue;
    }
    // A submenu's items record the index of its Submenu entry. For example, Game{New, -, Quit}
    // then Help gives Submenu 0, Item New (0), Separator (0), Item Quit (0), then Command Help
    // (-1).
    const int submenu = static_cast<int>(entries.size());
    entries.push_back({TMenuEntry::Kind::Submenu, item, -1});
    for (TMenuItem* sub : item->Items())
      entries.push_back({sub->Caption == "-" ? TMenuEntry::Kind::Separator : TMenuEntry::Kind::Item, sub, submenu});
  }
  return entries;
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TTimer::SetInterval(int interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Changed();
}

void TTimer::SetHeld(HoldReason reason, bool held) {
  const auto bit = static_cast<unsigned char>(reason);
  // For example, with Paused held (1), holding Minimised gives 3, and then letting Paused go gives
  // 2, so the timer stays held.
  const unsigned char holds = held ? holds_ | bit : holds_ & ~bit;
  // A hold that is already in that state calls no Changed, so repeating it does not restart the
  // timer's count.
  if (holds == holds_) return;
  holds_ = holds;
  Changed();
}
