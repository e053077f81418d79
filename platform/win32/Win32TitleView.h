// The view of the form's caption: the main window's title, which follows it
// (a pause shows in it).
#pragma once

#include "platform/win32/Win32Api.h"

#include "platform/Form.h"

namespace kestrune::win32 {

class Win32TitleView final : public PeerOf<TForm> {
 public:
  Win32TitleView(HWND window, TForm& form) : PeerOf<TForm>(form), window_(window) {}
  void Changed() override;

 private:
  HWND window_;
};

}  // namespace kestrune::win32
