// The help window.
#include "platform/win32/Win32HelpWindow.h"

#include <algorithm>
#include <cwchar>

#include "platform/EmbeddedResource.h"
#include "platform/HelpPlacement.h"
#include "platform/HelpWords.h"
#include "platform/win32/Win32Language.h"
#include "platform/win32/Win32WindowClass.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kHelpClass[] = L"KestruneHelp";
// FR_DOWN | FR_MATCHCASE, of the common dialogs' header, which we leave out.
constexpr WPARAM kFindDownMatchingCase = 0x1 | 0x4;

// The face all of range is set in; empty where its characters differ.
std::wstring SharedFace(HWND text, CHARRANGE range) {
  SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(text, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return (format.dwMask & CFM_FACE) != 0 ? format.szFaceName : L"";
}

// Sets face where [from, to) is set in the face named placeholder. A stretch
// of mixed faces is halved until each part has one, so a page of few faces
// takes few steps.
void ReplaceFace(HWND text, LONG from, LONG to, const std::wstring& placeholder, const std::wstring& face) {
  if (from >= to) return;
  const std::wstring shared = SharedFace(text, {from, to});
  if (shared == placeholder) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE;
    wcsncpy(format.szFaceName, face.c_str(), LF_FACESIZE - 1);
    SendMessageW(text, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));  // still [from, to)
    return;
  }
  if (!shared.empty() || to - from == 1) return;
  const LONG middle = from + (to - from) / 2;
  ReplaceFace(text, from, middle, placeholder, face);
  ReplaceFace(text, middle, to, placeholder, face);
}

}  // namespace

Win32HelpWindow::Win32HelpWindow(HWND owner, const FontCatalog& fonts, int screen_scale)
    : fonts_(fonts), screen_scale_(screen_scale) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const wchar_t* help_class = EnsureWindowClass({.name = kHelpClass, .program_icon = true});
  // RichEdit 4.1 and later: Msftedit.dll, on every Windows 10 and in Wine.
  static const HMODULE rich_edit = LoadLibraryW(L"Msftedit.dll");
  const HelpSizes sizes = ScaledHelpSizes(screen_scale);
  HWND window =
      CreateWindowExW(0, help_class, Wide(HelpWordsIn(UserLanguage()).title).c_str(), WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, sizes.width, sizes.height, owner, nullptr, instance, nullptr);
  if (window == nullptr) return;
  window_.Reset(window);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  RECT client{};
  GetClientRect(window, &client);
  text_ = CreateWindowExW(0, rich_edit != nullptr ? MSFTEDIT_CLASS : L"EDIT", nullptr,
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                          client.right, client.bottom, window, nullptr, instance, nullptr);
  SendMessageW(text_, EM_SETEVENTMASK, 0, ENM_LINK);
  const int margin = 10 * screen_scale;
  SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
  PlaceBeside(owner);
}

Win32HelpWindow::~Win32HelpWindow() {
  if (window_.Get() != nullptr) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

void Win32HelpWindow::PlaceBeside(HWND owner) {
  RECT game{};
  GetWindowRect(owner, &game);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const auto rect_of = [](const RECT& r) { return ScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; };
  const ScreenRect place = HelpPlacement(rect_of(game), rect_of(monitor.rcWork), ScaledHelpSizes(screen_scale_));
  SetWindowPos(window_.Get(), nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32HelpWindow::ShowHelp(const WindowsHelp& help) {
  if (window_.Get() == nullptr) return;
  help_ = help;
  if (help_.pages.empty())
    ShowUnavailable(help_.problem);
  else
    ShowLanguage(UserLanguage());
  ShowWindow(window_.Get(), SW_SHOWNORMAL);
  SetWindowPos(window_.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window_.Get());
  SetFocus(text_);
}

void Win32HelpWindow::ShowLanguage(const std::string& wish) {
  const WindowsHelpPage* page = help_.PageFor(wish);
  if (page == nullptr) return;
  // The title is in the language of the text below it.
  SetWindowTextW(window_.Get(), Wide(HelpWordsIn(page->language).title).c_str());
  links_ = page->links;
  SetRtf(page->rtf);
  MarkLinks();
}

void Win32HelpWindow::ShowUnavailable(const std::string& problem) {
  const HelpWords& words = HelpWordsIn(UserLanguage());
  // The title says at a glance whether there is help to read; the reason
  // (a path and the system's words) stays as it is.
  SetWindowTextW(window_.Get(), Wide(words.unavailable_title).c_str());
  links_.clear();
  const auto rendered = FindEmbeddedResource(kWindowsHelpUnavailableResource);
  const WindowsHelp page =
      rendered ? ParseWindowsHelp({reinterpret_cast<const char*>(rendered->data()), rendered->size()}) : WindowsHelp{};
  if (page.pages.empty()) {  // a program built without the rendered page: the page as Markdown
    std::string text;
    for (const char c : HelpUnavailableMarkdown(UserLanguage(), problem))
      text += c == '\n' ? "\r\n" : std::string(1, c);
    SetWindowTextW(text_, Wide(text).c_str());
    return;
  }
  SetRtf(page.pages.front().rtf);
  FillIn({{kUnavailableHeadingToken, words.unavailable},
          {kUnavailableProblemToken, problem},
          {kUnavailableGoesOnToken, words.goes_on}});
}

void Win32HelpWindow::MarkLinks() {
  // RTF has no word for a clickable link outside a field, which not every
  // RichEdit shows: each link's text is found and marked afterwards instead,
  // each after the one before, as they stand on the page.
  LONG from = 0;
  for (const WindowsHelpLink& link : links_) {
    const std::wstring text = Wide(link.text);
    FINDTEXTEXW find{{from, -1}, text.c_str(), {0, 0}};
    if (SendMessageW(text_, EM_FINDTEXTEXW, kFindDownMatchingCase, reinterpret_cast<LPARAM>(&find)) < 0) continue;
    from = find.chrgText.cpMax;
    SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&find.chrgText));
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_LINK;
    format.dwEffects = CFE_LINK;
    SendMessageW(text_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  }
  SendMessageW(text_, EM_SETSEL, 0, 0);
}

void Win32HelpWindow::SetRtf(const std::string& rtf) {
  SETTEXTEX how{ST_DEFAULT, CP_ACP};
  SendMessageW(text_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(rtf.c_str()));
  // The build wrote the page; the face is known only now. It goes in
  // through the RichEdit, so that the program writes no Rich Text itself.
  GETTEXTLENGTHEX length_of{GTL_NUMCHARS, 1200};  // 1200: UTF-16
  const auto length =
      static_cast<LONG>(SendMessageW(text_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length_of), 0));
  ReplaceFace(text_, 0, length + 1, Wide(std::string(kWindowsHelpFaceToken)), fonts_.GothicFace());
  SendMessageW(text_, EM_SETSEL, 0, 0);
  SendMessageW(text_, EM_SCROLLCARET, 0, 0);
}

void Win32HelpWindow::FillIn(const std::vector<std::pair<std::string_view, std::string>>& fills) {
  // The control is read-only to the player, not to us.
  SendMessageW(text_, EM_SETREADONLY, FALSE, 0);
  LONG from = 0;
  for (const auto& [token, text] : fills) {
    const std::wstring wide_token = Wide(std::string(token));
    FINDTEXTEXW find{{from, -1}, wide_token.c_str(), {0, 0}};
    if (SendMessageW(text_, EM_FINDTEXTEXW, kFindDownMatchingCase, reinterpret_cast<LPARAM>(&find)) < 0) continue;
    // One line: a line end would break the paragraph.
    std::wstring filled = Wide(text);
    std::replace_if(
        filled.begin(), filled.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    SendMessageW(text_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&find.chrgText));
    SendMessageW(text_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(filled.c_str()));
    // The next token is looked for after this text, never inside it.
    from = find.chrgText.cpMin + static_cast<LONG>(filled.size());
  }
  SendMessageW(text_, EM_SETREADONLY, TRUE, 0);
  SendMessageW(text_, EM_SETSEL, 0, 0);
}

bool Win32HelpWindow::HandleKey(const MSG& msg) {
  if (window_.Get() == nullptr || msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
  if (msg.hwnd != window_.Get() && !IsChild(window_.Get(), msg.hwnd)) return false;
  window_.Reset();
  text_ = nullptr;
  return true;
}

void Win32HelpWindow::FollowLink(LONG from, LONG to) {
  std::wstring shown(static_cast<std::size_t>(std::max<LONG>(to - from, 0)) + 1, L'\0');
  TEXTRANGEW range{{from, to}, shown.data()};
  SendMessageW(text_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  shown.resize(wcslen(shown.c_str()));
  const std::string text = Utf8(shown);
  for (const WindowsHelpLink& link : links_) {
    if (text != link.text) continue;
    const std::string language = HelpLanguageOfLink(link.target, help_.Languages());
    if (!language.empty()) ShowLanguage(language);
    return;
  }
}

LRESULT CALLBACK Win32HelpWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<Win32HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, w, l);
  return self->Handle(message, w, l);
}

LRESULT Win32HelpWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  HWND window = window_.Get();
  switch (message) {
    case WM_SIZE:
      if (text_ != nullptr) MoveWindow(text_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      if (header->hwndFrom == text_ && header->code == EN_LINK) {
        const auto* link = reinterpret_cast<const ENLINK*>(l);
        if (link->msg == WM_LBUTTONUP) FollowLink(link->chrg.cpMin, link->chrg.cpMax);
        return 0;
      }
      break;
    }
    case WM_DESTROY:
      window_.Release();
      text_ = nullptr;
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace kestrune::win32
