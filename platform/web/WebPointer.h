// The browser's pointer events as the components take them: the buttons held
// and the modifier keys as a shift state.
#pragma once

#include "platform/drawing/Types.h"
#include "platform/web/WebKeys.h"

namespace kestrune::web {

// A pointer event as the page hands it over: MouseEvent.buttons (the DOM's
// bits: 1 the primary button, 2 the secondary, 4 the auxiliary) and the
// modifier keys held.
struct BrowserPointer {
  int buttons = 0;
  BrowserModifiers modifiers;
};

// The modifier keys and the buttons held, as TShiftFlag bits.
TShiftState ShiftStateOf(const BrowserPointer& pointer);

}  // namespace kestrune::web
