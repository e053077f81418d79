// The help window.
#include "platform/win32/Win32HelpWindow.h"

#include <algorithm>

#include "platform/win32/Win32WindowClass.h"

namespace kestrune::win32 {

namespace {

constexpr wchar_t kHelpClass[] = L"KestruneHelp";
constexpr int kHelpWidth = 520, kHelpHeight = 600, kGapBesideOwner = 8;
// FR_DOWN | FR_MATCHCASE, of the common dialogs' header, which we leave out.
constexpr WPARAM kFindDownMatchingCase = 0x1 | 0x4;

std::string Ascii(const std::wstring& face) {
  std::string out;
  for (wchar_t c : face) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

std::string UserHelpLanguage() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en"; }

Win32HelpWindow::Win32HelpWindow(HWND owner, const FontCatalog& fonts, int scale) : fonts_(fonts), scale_(scale) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const wchar_t* help_class = EnsureWindowClass({.name = kHelpClass, .program_icon = true});
  // RichEdit 4.1 and later: Msftedit.dll, on every Windows 10 and in Wine.
  static const HMODULE rich_edit = LoadLibraryW(L"Msftedit.dll");
  HWND window = CreateWindowExW(0, help_class, L"Kestrune Help", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                kHelpWidth * scale, kHelpHeight * scale, owner, nullptr, instance, nullptr);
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
  const int margin = 10 * scale;
  SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
  PlaceBeside(owner);
}

Win32HelpWindow::~Win32HelpWindow() {
  if (window_.Get() != nullptr) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

void Win32HelpWindow::PlaceBeside(HWND owner) {
  // Beside the game, right if there is room, else left, so the playfield
  // stays in view while one reads.
  RECT game{}, frame{};
  GetWindowRect(owner, &game);
  GetWindowRect(window_.Get(), &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT room = monitor.rcWork;
  const int width = frame.right - frame.left, height = std::min<int>(frame.bottom - frame.top, room.bottom - room.top);
  int x = game.right + kGapBesideOwner * scale_;
  if (x + width > room.right) x = std::max<int>(room.left, game.left - kGapBesideOwner * scale_ - width);
  const int y = std::clamp<int>(game.top, room.top, std::max<int>(room.top, room.bottom - height));
  SetWindowPos(window_.Get(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32HelpWindow::ShowDocument(const HelpDocument& document) {
  if (window_.Get() == nullptr) return;
  const std::string face = Ascii(fonts_.GothicFace());
  if (document.readable) {
    help_ = SplitHelpLanguages(document.markdown);
    ShowLanguage(UserHelpLanguage());
  } else {
    help_ = {};
    // The title says at a glance whether there is help to read; the reason
    // (a path and the system's words) stays as it is.
    const bool japanese = UserHelpLanguage() == "ja";
    SetWindowTextW(window_.Get(), japanese ? L"Kestrune ヘルプ（表示できません）" : L"Kestrune Help (not available)");
    // The reason is shown as it is, not read as Markdown.
    std::string problem;
    for (char c : document.problem) {
      if (c == '*' || c == '_' || c == '`' || c == '[' || c == '\\') problem += '\\';
      problem += c;
    }
    const std::string markdown =
        japanese ? "## ヘルプを表示できません\n\n" + problem + "\n\nゲームはこのまま続けられます。\n"
                 : "## Help is not available\n\n" + problem + "\n\nThe game goes on as before.\n";
    const HelpRtf rtf = HelpMarkdownToRtf(markdown, face);
    links_.clear();
    SetRtf(rtf.rtf);
  }
  ShowWindow(window_.Get(), SW_SHOWNORMAL);
  SetWindowPos(window_.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window_.Get());
  SetFocus(text_);
}

void Win32HelpWindow::ShowLanguage(const std::string& wish) {
  const std::string language = ShownHelpLanguage(help_, wish);
  // The title is in the language of the text below it.
  SetWindowTextW(window_.Get(), language == "ja" ? L"Kestrune ヘルプ" : L"Kestrune Help");
  HelpRtf rtf = HelpMarkdownToRtf(HelpTextIn(help_, language), Ascii(fonts_.GothicFace()));
  links_ = std::move(rtf.links);
  SetRtf(rtf.rtf);
  MarkLinks();
}

void Win32HelpWindow::MarkLinks() {
  // RTF has no word for a clickable link outside a field, which not every
  // RichEdit shows: each link's text is found and marked afterwards instead.
  for (const HelpRtfLink& link : links_) {
    const std::wstring text = Wide(link.text);
    FINDTEXTEXW find{{0, -1}, text.c_str(), {0, 0}};
    if (SendMessageW(text_, EM_FINDTEXTEXW, kFindDownMatchingCase, reinterpret_cast<LPARAM>(&find)) < 0) continue;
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
  SendMessageW(text_, EM_SETSEL, 0, 0);
  SendMessageW(text_, EM_SCROLLCARET, 0, 0);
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
  for (const HelpRtfLink& link : links_) {
    if (text != link.text) continue;
    const std::string language = HelpLanguageOfLink(link.target, help_);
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
