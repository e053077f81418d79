// The browser back-end: shows the main window as elements of the page and
// serves the page's events (pointer, keys, pads, menu, timers) one at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/ControlMaker.h"
#include "platform/Controls.h"
#include "platform/ControlsWindow.h"
#include "platform/Font.h"
#include "platform/MenuMaker.h"
#include "platform/drawing/Types.h"
#include "platform/web/WebKeyLabels.h"
#include "platform/web/WebKeys.h"
#include "platform/web/WebPads.h"
#include "platform/web/WebPointer.h"
#include "platform/web/WebStorageBindings.h"

namespace kestrune::web {

class WebFormView;
class WebImageView;
class WebLabelView;
class WebTimer;

class WebBackend final : public Backend, private ControlMaker, private MenuMaker {
 public:
  WebBackend();
  ~WebBackend() override;

  void Show(TForm& form) override;
  // The page owns the event loop: this returns at once and the page calls
  // back (WebEntryPoints.cpp) for as long as it stays open.
  void RunLoop() override {}
  void Quit() override;
  int MessageBox(const std::string& text, const std::string& caption) override;
  void ShowHelp(const std::string& help_file) override;
  void ShowException(const std::string& message) override;
  void ShowControls(ControlsWindow& window) override;
  std::optional<std::string> KeyLabel(controls::KeyPlace place) override { return key_labels_.Label(place); }
  BindingsStore& KeptControls() override { return kept_controls_; }
  std::string Language() override;
  // On the console, which the page leaves to the reader: only "kestrune
  // stopped:" ends it.
  void ReportProblem(const std::string& line) override;

  // The page's events, by the ids this back-end gave the page's elements.
  // The pointer over an image's canvas: a move, a press and a release of the
  // main button (WebPointer decides what they are to the image), and a press
  // that ends without a click.
  void PointerMove(const PointerEvent& e, const BrowserPointer& pointer);
  void PointerDown(const PointerEvent& e, const BrowserPointer& pointer);
  void PointerUp(const PointerEvent& e, const BrowserPointer& pointer);
  void PointerCancel();
  // A key went down or up on the image's canvas; true when the key means
  // something to the game, so that the page keeps the browser from also
  // acting on it.
  bool Key(int image_id, const BrowserKey& key, bool down);
  // A key went down or up elsewhere in the window (the memo, the menu bar):
  // the playfield's all the same when it is the Controls window's key, or
  // while that window is open. True when the playfield took it and nothing
  // else is to act on it (a chord of Ctrl or Alt stays the browser's).
  bool WindowKey(const BrowserKey& key, bool down);
  // A key went down or up in the Controls window: its own. True when the
  // browser is to do nothing more with it.
  bool ControlsKey(const BrowserKey& key, bool down);
  // The Controls window's line index was clicked or tapped, on its right
  // half or not; the window's close button; the button beside the window
  // that opens it.
  void ControlsClick(int index, bool right_half);
  void ControlsClose();
  void OpenControls();
  // An entry of the browser's keyboard layout map: code's key types key.
  // An entry of the layout map: an open Controls window names its keys anew.
  void LayoutKey(std::string_view code, std::string_view key) {
    key_labels_.FromLayoutMap(code, key);
    if (controls_ != nullptr) controls_->Refresh();
  }
  // The image's canvas lost the focus.
  void FocusLost(int image_id);
  // The pads of this frame, handed over one by one (WebPads).
  WebPads& Pads() { return pads_; }
  // The frame's pads are all in: their merged reading goes to every image
  // that takes keys when it is news to the game. True when it went.
  bool PadsRead();
  void PickMenuItem(int item_id);
  void TimerDue(int timer_id);
  // After Close: frees the window and its components, as the desktop program
  // does when it ends. Called by the page once the closing handler has returned.
  void FreeWindow();

  // The back-end the page's events go to; null before Initialize.
  static WebBackend* Current();

 private:
  void MakeImage(TImage& image) override;
  void MakeLabel(TLabel& label) override;
  void MakeMemo(TMemo& memo) override;
  void MakeTimer(TTimer& timer) override;

  void AddCommand(int entry, TMenuItem& item) override;
  void AddSubmenu(int entry, TMenuItem& item) override;
  void AddItem(int entry, int submenu, TMenuItem& item) override;
  void AddSeparator(int entry, int submenu) override;

  // The image the page's element id stands for; null once the program has
  // ended or the image is gone.
  TImage* LiveImage(int image_id) const;
  // What the pointer event comes to, done by the image.
  void PointerDoes(int image_id, const PointerOutcome& outcome, const BrowserPointer& pointer);
  // The image that takes the window's keys; null where there is none.
  TImage* Playfield() const;
  // Hands key to image's KeyDown or KeyUp; what the image said of it.
  bool KeyToImage(TImage& image, controls::KeyPlace place, TShiftState shift, bool down);
  void DrawControls();

  std::unique_ptr<WebFormView> form_view_;
  std::vector<std::unique_ptr<WebImageView>> images_;
  std::vector<std::unique_ptr<WebLabelView>> labels_;
  std::vector<std::unique_ptr<WebTimer>> timers_;
  WebPointer pointer_;
  WebPads pads_;
  std::vector<TMenuEntry> menu_entries_;  // by the ids the page knows them by
  int memos_ = 0;                         // the page knows each memo by its number
  std::string caption_ = "Kestrune";
  std::string window_color_;  // what a control without a colour of its own shows
  TFont window_font_;
  WebKeyLabels key_labels_;
  WebStorageBindings kept_controls_;
  ControlsWindow* controls_ = nullptr;  // the Controls window, while it is shown
  bool ended_ = false;
};

}  // namespace kestrune::web
