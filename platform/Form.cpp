// Closing a window, and the default (empty) field and method tables.
#include "platform/Form.h"

TForm::~TForm() {
  if (form_owner_ != nullptr) form_owner_->FormDestroyed(*this);
}

// Only tells the owner: with no TFormOwner owner, Close does nothing.
void TForm::Close() {
  if (form_owner_ != nullptr) form_owner_->FormClosed(*this);
}

// An unchanged caption skips Changed(), so the back-end is not told to redraw.
void TForm::SetCaption(const std::string& caption) {
  if (caption == Caption) return;
  Caption = caption;
  Changed();
}

void TForm::SetMinimised(bool minimised) {
  for (TComponent* component : Components())
    if (auto* timer = dynamic_cast<TTimer*>(component)) timer->SetHeld(TTimer::HoldReason::Minimised, minimised);
}

bool TForm::BindField(const std::string& /*name*/, TComponent* /*component*/) { return false; }

std::optional<TEventHandler> TForm::FindMethod(const std::string& /*name*/) { return std::nullopt; }
