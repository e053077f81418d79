// The user's language from Windows' own setting for its menus and dialogs.
#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32Language.h"

namespace kestrune::win32 {

std::string UserLanguage() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en"; }

}  // namespace kestrune::win32
