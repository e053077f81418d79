// The one walk over a window's controls.
#include "platform/ControlMaker.h"

#include "platform/Controls.h"
#include "platform/Form.h"

void MakeControls(const TForm& form, ControlMaker& maker) {
  // Each component goes to at most one Make call, the first of the four casts that matches; any
  // component matching none, such as the menu, is skipped.
  for (TComponent* component : form.Components()) {
    if (auto* image = dynamic_cast<TImage*>(component))
      maker.MakeImage(*image);
    else if (auto* label = dynamic_cast<TLabel*>(component))
      maker.MakeLabel(*label);
    else if (auto* memo = dynamic_cast<TMemo*>(component))
      maker.MakeMemo(*memo);
    else if (auto* timer = dynamic_cast<TTimer*>(component))
      maker.MakeTimer(*timer);
  }
}
