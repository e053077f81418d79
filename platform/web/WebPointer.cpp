// The browser's pointer buttons by the components' shift flags.
#include "platform/web/WebPointer.h"

#include <cstdint>

namespace kestrune::web {

TShiftState ShiftStateOf(const BrowserPointer& pointer) {
  // The DOM's button bits, by the flag each one is.
  struct Row {
    int dom_bit;
    TShiftFlag flag;
  };
  constexpr Row rows[] = {{1, TShiftFlag::Left}, {2, TShiftFlag::Right}, {4, TShiftFlag::Middle}};
  TShiftState shift = ShiftStateOf(pointer.modifiers);
  for (const Row& row : rows)
    if ((pointer.buttons & row.dom_bit) != 0)
      shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

}  // namespace kestrune::web
