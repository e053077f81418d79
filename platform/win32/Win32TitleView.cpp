// The main window's title set from the form's caption.
#include "platform/win32/Win32TitleView.h"

namespace kestrune::win32 {

void Win32TitleView::Changed() {
  if (component() != nullptr) SetWindowTextW(window_, Wide(component()->Caption).c_str());
}

}  // namespace kestrune::win32
