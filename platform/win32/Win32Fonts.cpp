// Finding and making the window's fonts.
#include "platform/win32/Win32Fonts.h"

#include <cwchar>
#include <initializer_list>
#include <span>

#include "platform/FontsAndColors.h"
#include "platform/win32/ResourceIds.h"
#include "platform/win32/TrueTypeName.h"

namespace kestrune::win32 {

namespace {

// The fallback's family when its bytes do not say (they always should).
constexpr const wchar_t* kFallbackFamily = L"IPAPGothic";

int CALLBACK NoteFamily(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metric*/, DWORD /*type*/, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

std::span<const unsigned char> FallbackFontBytes() {
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_FALLBACK_FONT), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (resource == nullptr) return {};
  HGLOBAL loaded = LoadResource(nullptr, resource);
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes == nullptr) return {};
  return {static_cast<const unsigned char*>(bytes), SizeofResource(nullptr, resource)};
}

}  // namespace

bool HasFontFamily(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  bool found = false;
  WindowDc screen(nullptr);
  EnumFontFamiliesExW(screen.Get(), &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

FontCatalog::FontCatalog() {
  // The layout's font, by the name English Windows knows it by, then by its Japanese name.
  for (const char* layout_gothic : {kLayoutGothicEnglish, kLayoutGothicJapanese}) {
    if (HasFontFamily(Wide(layout_gothic))) {
      gothic_ = Wide(layout_gothic);
      return;
    }
  }
  gothic_ = kFallbackFamily;
  const auto bytes = FallbackFontBytes();
  if (bytes.empty()) return;  // a build without it: Windows picks a face by itself
  DWORD installed = 0;
  fallback_ = AddFontMemResourceEx(const_cast<unsigned char*>(bytes.data()), static_cast<DWORD>(bytes.size()), nullptr,
                                   &installed);
  if (const auto family = TrueTypeFamilyName(bytes)) gothic_ = Wide(*family);
}

FontCatalog::~FontCatalog() {
  if (fallback_ != nullptr) RemoveFontMemResourceEx(fallback_);
}

std::wstring FontCatalog::FaceFor(const std::string& name) const {
  if (IsJapaneseGothicName(name)) return gothic_;
  const std::wstring face = Wide(name);
  // The game's texts are partly Japanese: a face Windows lacks becomes the Gothic.
  return HasFontFamily(face) ? face : gothic_;
}

Font FontCatalog::Create(const TFont& font, int scale) const {
  // Negative: the characters' height in pixels, as GDI reads it too.
  const int height = font.Height * scale;
  const std::wstring face = FaceFor(font.Name);
  return Font(CreateFontW(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          face.c_str()));
}

Font FontCatalog::CreateUiFont(int points, int dpi, bool bold) const {
  const int height = -MulDiv(points, dpi, 72);
  return Font(CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          gothic_.c_str()));
}

}  // namespace kestrune::win32
