// The fonts of the window: the layout's Japanese Gothic where Windows has it,
// else the Gothic the program carries, loaded for this process only.
#pragma once

#include "platform/win32/Win32Api.h"

#include <string>

#include "platform/Font.h"
#include "platform/win32/Win32Handles.h"

namespace kestrune::win32 {

class FontCatalog {
 public:
  // Looks for the layout's Gothic; without it, loads the fallback font from
  // the executable's resources (IDR_FALLBACK_FONT).
  FontCatalog();
  ~FontCatalog();
  FontCatalog(const FontCatalog&) = delete;
  FontCatalog& operator=(const FontCatalog&) = delete;

  // The face every Japanese Gothic of the layouts stands for, and every text
  // of our own windows is set in; plain ASCII, for RTF too.
  const std::wstring& GothicFace() const { return gothic_; }
  // Whether that face is the program's own, loaded from its resources.
  bool UsesFallback() const { return fallback_ != nullptr; }

  // font at scale times its size, in the face Windows has for its name.
  Font Create(const TFont& font, int scale) const;
  // Our own windows' text (boxes, help, controls): the Gothic at points, at dpi.
  Font CreateUiFont(int points, int dpi, bool bold = false) const;

 private:
  std::wstring FaceFor(const std::string& name) const;

  std::wstring gothic_;
  HANDLE fallback_ = nullptr;
};

// Whether Windows has a font family of that name.
bool HasFontFamily(const std::wstring& face);

}  // namespace kestrune::win32
