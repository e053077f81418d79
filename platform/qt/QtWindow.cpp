// The main window: fixed size at its zoom step, its client area below the
// menu bar; in full screen both in the middle of the screen.
#include "platform/qt/QtWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/EmbeddedResource.h"
#include "platform/Form.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtImageView.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtLabelView.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/SdlGamepads.h"

namespace kestrune::qt {

namespace {

// Menu captions are plain text: no accelerator letters, so "&" means itself.
QString MenuText(const std::string& caption) { return ToQString(caption).replace('&', QStringLiteral("&&")); }

QAction* AddMenuAction(QWidget* menu, TMenuItem* item) {
  auto* action = new QAction(MenuText(item->Caption), menu);
  QObject::connect(action, &QAction::triggered, action, [item] { Application->Dispatch([item] { item->Click(); }); });
  menu->addAction(action);
  return action;
}

QPlainTextEdit* MakeMemoEdit(const TMemo& memo, const QFont& font, const QColor& window_color, QWidget* parent) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setFont(font);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, ToQColor(memo.Color, window_color));
  palette.setColor(QPalette::Text, ToQColor(memo.Font.Color, Qt::black));
  edit->setPalette(palette);
  edit->setLineWrapMode(memo.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QStringList lines;
  for (const std::string& line : memo.Lines) lines << ToQString(line);
  edit->setPlainText(lines.join('\n'));
  // Tab goes on to the next control, as in a dialog: the memo is for notes.
  edit->setTabChangesFocus(true);
  edit->setObjectName(ToQString(memo.Name));
  edit->setVisible(memo.Visible);
  return edit;
}

// The program's icon, if the build embedded one.
void SetIconFromResources(QWidget& window) {
  const auto bytes = FindEmbeddedResource("icon.bmp");
  if (!bytes) return;
  const QImage icon = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "BMP");
  if (!icon.isNull()) window.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void PrintLine(const std::string& line) { std::fprintf(stderr, "kestrune: %s\n", line.c_str()); }

ScreenRect ScreenRectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

QtWindow::QtWindow(TForm& form, QWidget* parent)
    : QMainWindow(parent), PeerOf<TForm>(form), form_(form), settings_(PrintLine) {
  setWindowTitle(ToQString(form.Caption));
  SetIconFromResources(*this);

  // The stage fills the window in the form's colour; the content (menu bar
  // and client area) lies on it, at its top left or, in full screen, in its
  // middle. The menu bar is the content's own, not the main window's, so
  // that it moves with it.
  stage_ = new QWidget(this);
  QPalette palette = stage_->palette();
  palette.setColor(QPalette::Window, ToQColor(form.Color, palette.color(QPalette::Window)));
  stage_->setPalette(palette);
  stage_->setAutoFillBackground(true);
  stage_->installEventFilter(this);
  setCentralWidget(stage_);
  content_ = new QWidget(stage_);
  menu_bar_ = new QMenuBar(content_);
  menu_bar_->setNativeMenuBar(false);
  menu_font_ = menu_bar_->font();
  if (form.Menu != nullptr) MakeMenu(*form.Menu, *this);
  // Qt's menu bar answers Alt by itself; F10 opens its first menu, as on
  // other desktops, wherever the keyboard is in the window.
  auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  QObject::connect(menu_key, &QShortcut::activated, this, [this] {
    const QList<QAction*> titles = menu_bar_->actions();
    if (!titles.isEmpty()) menu_bar_->setActiveAction(titles.front());
  });

  client_ = new QWidget(content_);
  MakeControls(form, *this);
  // The game's keys go to the playfield from the start; a window without one
  // gives the memo the keyboard.
  if (playfield_ != nullptr)
    playfield_->setFocus();
  else if (memo_ != nullptr)
    memo_->setFocus();

  // Pads are read only for a window whose images take them.
  if (!key_views_.empty()) {
    pads_ = std::make_unique<SdlGamepads>(PrintLine);
    if (!pads_->Available()) pads_.reset();
  }
  pad_timer_.setInterval(controls::kPadPollInterval);
  QObject::connect(&pad_timer_, &QTimer::timeout, this, [this] { PollPads(); });

  // bsSingle and the others but bsSizeable: the window keeps its step's size.
  if (form.BorderStyle != TFormBorderStyle::bsSizeable) layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(form.Left, form.Top);
  // The zoom keys answer wherever the keyboard is in this window.
  QCoreApplication::instance()->installEventFilter(this);

  LayOut(1);
  // Qt's step 1 is already the screen's own scale (see Command).
  zoom_ = StartZoom(settings_.Load(), 1, LargestStep());
  if (zoom_.step != 1) LayOut(zoom_.step);
}

QtWindow::~QtWindow() = default;

void QtWindow::StopTimers() {
  for (const auto& timer : timers_) timer->Stop();
}

void QtWindow::AddCommand(int /*entry*/, TMenuItem& item) { AddMenuAction(menu_bar_, &item); }

void QtWindow::AddSubmenu(int entry, TMenuItem& item) {
  submenus_.resize(static_cast<std::size_t>(entry) + 1, nullptr);
  submenus_[static_cast<std::size_t>(entry)] = menu_bar_->addMenu(MenuText(item.Caption));
}

void QtWindow::AddItem(int /*entry*/, int submenu, TMenuItem& item) {
  AddMenuAction(submenus_[static_cast<std::size_t>(submenu)], &item);
}

void QtWindow::AddSeparator(int /*entry*/, int submenu) {
  submenus_[static_cast<std::size_t>(submenu)]->addSeparator();
}

void QtWindow::MakeImage(TImage& image) {
  auto* view = new QtImageView(image, client_);
  images_.push_back(view);
  if (!image.HasKeyHandler()) return;
  key_views_.push_back(view);
  if (playfield_ == nullptr && image.Visible) playfield_ = view;
}

void QtWindow::MakeLabel(TLabel& label) {
  // The layout reader has already given a label without its own font or
  // colour the window's.
  const QColor window_color = client_->palette().color(QPalette::Window);
  labels_.push_back(new QtLabelView(label, ToQFont(label.Font), ToQColor(label.Color, window_color), client_));
}

void QtWindow::MakeMemo(TMemo& memo) {
  const QFont font = ToQFont(memo.Font);
  QPlainTextEdit* edit = MakeMemoEdit(memo, font, client_->palette().color(QPalette::Window), client_);
  memos_.push_back({edit, QRect(memo.Left, memo.Top, memo.Width, memo.Height), font});
  if (memo_ == nullptr && memo.Visible) memo_ = edit;
  edit->installEventFilter(this);
}

void QtWindow::MakeTimer(TTimer& timer) { timers_.push_back(std::make_unique<QtTimer>(timer, nullptr)); }

void QtWindow::closeEvent(QCloseEvent* event) {
  // The close button is Close: for the main window it ends the program.
  Application->Dispatch([this] { form_.Close(); });
  event->accept();
}

void QtWindow::Changed() {
  if (const TForm* form = component()) setWindowTitle(ToQString(form->Caption));
}

void QtWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && isMinimized() != minimised_) {
    minimised_ = isMinimized();
    if (TForm* form = component()) form->SetMinimised(minimised_);
    FollowShown();
  }
  QMainWindow::changeEvent(event);
}

void QtWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FollowShown();
}

void QtWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  FollowShown();
}

// Pads are read only while someone can see the game.
void QtWindow::FollowShown() {
  const bool poll = pads_ != nullptr && isVisible() && !minimised_;
  if (poll == pad_timer_.isActive()) return;
  if (poll)
    pad_timer_.start();
  else
    pad_timer_.stop();
}

SdlGamepads* QtWindow::Pads() const { return pads_.get(); }

void QtWindow::PollPads() {
  if (pads_ == nullptr) return;
  pad_state_ = pads_->Poll();
  // Captures one pointer, which std::function keeps without allocating.
  Application->Dispatch([this] {
    for (QtImageView* view : key_views_) view->PadRead(pad_state_);
  });
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stage_ && event->type() == QEvent::Resize) CentreContent();
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys for a widget of this window only: an open menu, a message box or
    // the help window keep theirs.
    if (widget == nullptr || widget->window() != this) return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
      // Claimed before any shortcut or the memo's own editing keys can take it.
      if (!ZoomKey(key)) return false;
      key.accept();
      return true;
    }
    if (ZoomKey(key)) {
      if (!key.isAutoRepeat()) {
        const std::optional<int> code = WindowKeyCodeOf(key.key(), key.modifiers());
        Command(*ZoomCommandForKey(*code, key.modifiers().testFlag(Qt::ControlModifier),
                                   key.modifiers().testFlag(Qt::AltModifier), zoom_.full_screen));
      }
      return true;
    }
    if (playfield_ != nullptr && qobject_cast<QPlainTextEdit*>(watched) != nullptr && key.key() == Qt::Key_Escape) {
      playfield_->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool QtWindow::ZoomKey(const QKeyEvent& event) {
  const std::optional<int> code = WindowKeyCodeOf(event.key(), event.modifiers());
  return code && ZoomCommandForKey(*code, event.modifiers().testFlag(Qt::ControlModifier),
                                   event.modifiers().testFlag(Qt::AltModifier), zoom_.full_screen);
}

void QtWindow::Command(ZoomCommand command) {
  const WindowZoom before = zoom_;
  // Qt lays the window out in the screen's own pixels, which it already
  // scales by the screen's whole-number factor: its step 1 is that scale.
  zoom_ = ApplyZoom(zoom_, command, 1, LargestStep());
  if (zoom_ == before) return;
  if (zoom_.full_screen != before.full_screen) {
    if (zoom_.full_screen)
      EnterFullScreen();
    else
      LeaveFullScreen();
  } else if (!zoom_.full_screen) {
    LayOut(zoom_.step);
  }
  settings_.Save(zoom_);
}

void QtWindow::ShowAsKept() {
  if (zoom_.full_screen)
    EnterFullScreen();
  else
    show();
}

void QtWindow::LayOut(int scale) {
  shown_scale_ = scale;
  const QFont menu_font = ScaledFont(menu_font_, scale);
  menu_bar_->setFont(menu_font);
  for (QMenu* submenu : submenus_)
    if (submenu != nullptr) submenu->setFont(menu_font);
  const QSize client(form_.ClientWidth * scale, form_.ClientHeight * scale);
  const int menu_height = menu_bar_->actions().isEmpty() ? 0 : menu_bar_->heightForWidth(client.width());
  menu_bar_->setGeometry(0, 0, client.width(), menu_height);
  menu_bar_->setVisible(menu_height > 0);
  client_->setGeometry(0, menu_height, client.width(), client.height());
  for (QtImageView* image : images_) image->SetScale(scale);
  for (QtLabelView* label : labels_) label->SetScale(scale);
  for (const ShownMemo& memo : memos_) {
    memo.edit->setFont(ScaledFont(memo.layout_font, scale));
    memo.edit->setGeometry(ScaledRect(memo.layout_place, scale));
  }
  content_->resize(client.width(), menu_height + client.height());
  if (zoom_.full_screen) {
    CentreContent();
  } else {
    content_->move(0, 0);
    stage_->setFixedSize(content_->size());
  }
}

int QtWindow::LargestStep() const {
  const QScreen* shown_on = screen();
  if (shown_on == nullptr) return 1;
  // The frame does not grow with the content: what is left of the work area
  // without it is the room for the content.
  const QRect area = shown_on->availableGeometry();
  const QSize frame = frameGeometry().size() - geometry().size();
  const ScreenRect room{area.x(), area.y(), area.width() - frame.width(), area.height() - frame.height()};
  const int menu_height = content_->height() - client_->height();
  // The content at step 1: the menu bar as tall as it is now, shrunk back.
  return LargestZoomThatFits(form_.ClientWidth, form_.ClientHeight + menu_height / std::max(1, shown_scale_), room);
}

void QtWindow::EnterFullScreen() {
  if (!isFullScreen()) normal_geometry_ = geometry();
  const QScreen* shown_on = screen();
  const QRect whole = shown_on != nullptr ? shown_on->geometry() : QRect(0, 0, 0, 0);
  const int menu_height = content_->height() - client_->height();
  const FullScreenLayout full = FullScreenPlacement(
      form_.ClientWidth, form_.ClientHeight + menu_height / std::max(1, shown_scale_), ScreenRectOf(whole));
  // The fixed size the layout gave the window and the stage would hold them
  // at the step's size.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  for (QWidget* widget : {static_cast<QWidget*>(this), stage_}) {
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  LayOut(full.scale);
  showFullScreen();
  // A window manager makes the window cover the screen; without one (a bare
  // X server, a kiosk) nothing would, so the window takes the screen itself.
  setGeometry(whole);
}

void QtWindow::LeaveFullScreen() {
  showNormal();
  if (form_.BorderStyle != TFormBorderStyle::bsSizeable) layout()->setSizeConstraint(QLayout::SetFixedSize);
  LayOut(zoom_.step);
  // Where it was, by its client area: the frame's margins are the window
  // manager's, and may not be known again yet.
  if (normal_geometry_.isValid()) setGeometry(QRect(normal_geometry_.topLeft(), size()));
}

void QtWindow::CentreContent() {
  if (!zoom_.full_screen) return;
  content_->move((stage_->width() - content_->width()) / 2, (stage_->height() - content_->height()) / 2);
}

QRect QtWindow::ContentGeometry() const { return QRect(content_->mapTo(this, QPoint(0, 0)), content_->size()); }

}  // namespace kestrune::qt
