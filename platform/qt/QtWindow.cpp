// The main window: fixed size, its client area below the menu bar.
#include "platform/qt/QtWindow.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShortcut>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/EmbeddedResource.h"
#include "platform/Form.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtImageView.h"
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
  edit->setGeometry(memo.Left, memo.Top, memo.Width, memo.Height);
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

}  // namespace

QtWindow::QtWindow(TForm& form, QWidget* parent) : QMainWindow(parent), PeerOf<TForm>(form), form_(form) {
  setWindowTitle(ToQString(form.Caption));
  SetIconFromResources(*this);

  // The menu stays in the window everywhere, so the client area is always below it.
  menuBar()->setNativeMenuBar(false);
  if (form.Menu != nullptr) MakeMenu(*form.Menu, *this);
  // Qt's menu bar answers Alt by itself; F10 opens its first menu, as on
  // other desktops, wherever the keyboard is in the window.
  auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  QObject::connect(menu_key, &QShortcut::activated, this, [this] {
    const QList<QAction*> titles = menuBar()->actions();
    if (!titles.isEmpty()) menuBar()->setActiveAction(titles.front());
  });

  auto* client = new QWidget(this);
  client->setFixedSize(form.ClientWidth, form.ClientHeight);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, ToQColor(form.Color, palette.color(QPalette::Window)));
  client->setPalette(palette);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  client_ = client;
  MakeControls(form, *this);
  // The game's keys go to the playfield from the start; a window without one
  // gives the memo the keyboard.
  if (playfield_ != nullptr)
    playfield_->setFocus();
  else if (memo_ != nullptr)
    memo_->setFocus();

  // Pads are read only for a window whose images take them.
  if (!key_views_.empty()) {
    pads_ = std::make_unique<SdlGamepads>(
        [](const std::string& line) { std::fprintf(stderr, "kestrune: %s\n", line.c_str()); });
    if (!pads_->Available()) pads_.reset();
  }
  pad_timer_.setInterval(controls::kPadPollInterval);
  QObject::connect(&pad_timer_, &QTimer::timeout, this, [this] { PollPads(); });

  // bsSingle and the others but bsSizeable: the window cannot be resized.
  if (form.BorderStyle != TFormBorderStyle::bsSizeable) layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(form.Left, form.Top);
}

QtWindow::~QtWindow() = default;

void QtWindow::StopTimers() {
  for (const auto& timer : timers_) timer->Stop();
}

void QtWindow::AddCommand(int /*entry*/, TMenuItem& item) { AddMenuAction(menuBar(), &item); }

void QtWindow::AddSubmenu(int entry, TMenuItem& item) {
  submenus_.resize(static_cast<std::size_t>(entry) + 1, nullptr);
  submenus_[static_cast<std::size_t>(entry)] = menuBar()->addMenu(MenuText(item.Caption));
}

void QtWindow::AddItem(int /*entry*/, int submenu, TMenuItem& item) {
  AddMenuAction(submenus_[static_cast<std::size_t>(submenu)], &item);
}

void QtWindow::AddSeparator(int /*entry*/, int submenu) {
  submenus_[static_cast<std::size_t>(submenu)]->addSeparator();
}

void QtWindow::MakeImage(TImage& image) {
  auto* view = new QtImageView(image, client_);
  if (!image.TakesKeys()) return;
  key_views_.push_back(view);
  if (playfield_ == nullptr && image.Visible) playfield_ = view;
}

void QtWindow::MakeLabel(TLabel& label) {
  // The layout reader has already given a label without its own font or
  // colour the window's.
  const QColor window_color = client_->palette().color(QPalette::Window);
  new QtLabelView(label, ToQFont(label.Font), ToQColor(label.Color, window_color), client_);
}

void QtWindow::MakeMemo(TMemo& memo) {
  QPlainTextEdit* edit = MakeMemoEdit(memo, ToQFont(memo.Font), client_->palette().color(QPalette::Window), client_);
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
  if (event->type() == QEvent::KeyPress && playfield_ != nullptr && qobject_cast<QPlainTextEdit*>(watched) != nullptr &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    playfield_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kestrune::qt
