// Where the window's zoom is kept between starts: Kestrune.ini in the user's
// roaming profile, read and written with Windows' own profile calls, under
// the names every platform keeps it by (platform/WindowZoom.h).
#pragma once

#include "platform/win32/Win32Api.h"

#include <optional>
#include <string>

#include "platform/WindowZoom.h"

namespace kestrune::win32 {

// %APPDATA%\Kestrune\Kestrune.ini; empty where the profile names no folder.
std::wstring ZoomSettingsPath();

struct KeptZoom {
  std::optional<WindowZoom> zoom;  // none: nothing kept, or ignored
  std::string problem;             // why it was ignored; empty if it was not
};

// The zoom kept at path. A missing file keeps nothing, and is no problem.
KeptZoom ReadZoomSettings(const std::wstring& path);

// The zoom the window starts at: the kept one, fitted to a screen on which
// largest is the largest step; else the screen's own scale. line is what the
// program prints about the settings (empty, or the one line naming the file
// and what is wrong with it).
WindowZoom ZoomAtStart(const std::wstring& path, int screen_scale, int largest, std::string& line);

// Keeps zoom at path, making its folder if need be; false, with problem
// saying why, where it cannot.
bool WriteZoomSettings(const std::wstring& path, const WindowZoom& zoom, std::string& problem);

}  // namespace kestrune::win32
