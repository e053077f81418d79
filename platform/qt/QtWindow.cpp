// The main window: its frame, title and icon, the controls made on it, and
// the events it hands on to the zoom, the pads and the form.
#include "platform/qt/QtWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <cstdio>
#include <optional>
#include <string>

#include "controls/Bindings.h"
#include "platform/Application.h"
#include "platform/ControlsWindow.h"
#include "platform/EmbeddedResource.h"
#include "platform/Form.h"
#include "platform/qt/QtControlsWindow.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtImageView.h"
#include "platform/qt/QtKeyPlaces.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtLabelView.h"
#include "platform/qt/QtMemoView.h"
#include "platform/qt/QtMenuBar.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/QtZoom.h"

namespace kestrune::qt {

namespace {

// The program's icon, if the build embedded one.
void SetIconFromResources(QWidget& window) {
  const auto bytes = FindEmbeddedResource("icon.bmp");
  if (!bytes) return;
  const QImage icon = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "BMP");
  if (!icon.isNull()) window.setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void PrintLine(const std::string& line) { std::fprintf(stderr, "kestrune: %s\n", line.c_str()); }

}  // namespace

QtWindow::QtWindow(TForm& form, QWidget* parent)
    : QMainWindow(parent), PeerOf<TForm>(form), form_(form), pad_polling_([this](const controls::PadState& state) {
        for (QtImageView* view : key_views_) view->PadRead(state);
      }) {
  setWindowTitle(ToQString(form.Caption));
  SetIconFromResources(*this);

  // The stage fills the window in the form's colour; the content (menu bar
  // and client area) lies on it, at its top left or, in full screen, in its
  // middle.
  stage_ = new QWidget(this);
  QPalette palette = stage_->palette();
  palette.setColor(QPalette::Window, ToQColor(form.Color, palette.color(QPalette::Window)));
  stage_->setPalette(palette);
  stage_->setAutoFillBackground(true);
  setCentralWidget(stage_);
  content_ = new QWidget(stage_);
  menu_bar_ = new QtMenuBar(form.Menu, content_);

  client_ = new QWidget(content_);
  MakeControls(form, *this);
  // The game's keys go to the playfield from the start; a window without one
  // gives the memo the keyboard.
  if (playfield_ != nullptr)
    playfield_->setFocus();
  else if (memo_ != nullptr)
    memo_->setFocus();

  // Pads are read only for a window whose images take them.
  if (!key_views_.empty()) pad_polling_.StartReading(PrintLine);

  // bsSingle and the others but bsSizeable: the window keeps its step's size.
  const bool fixed_size = form.BorderStyle != TFormBorderStyle::bsSizeable;
  if (fixed_size) layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(form.Left, form.Top);
  zoom_ = std::make_unique<QtZoom>(
      QtZoom::Parts{*this, *stage_, *content_, *menu_bar_, *client_, QSize(form.ClientWidth, form.ClientHeight),
                    fixed_size, [this](int scale) { ScaleViews(scale); }},
      PrintLine);
  // The zoom keys answer wherever the keyboard is in this window.
  QCoreApplication::instance()->installEventFilter(this);
}

QtWindow::~QtWindow() = default;

void QtWindow::ShowAsKept() { zoom_->ShowAsKept(); }

void QtWindow::StopTimers() {
  for (const auto& timer : timers_) timer->Stop();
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
  auto* view = new QtMemoView(memo, client_->palette().color(QPalette::Window), client_);
  memos_.push_back(view);
  if (memo_ == nullptr && memo.Visible) memo_ = view;
  view->installEventFilter(this);
}

void QtWindow::MakeTimer(TTimer& timer) { timers_.push_back(std::make_unique<QtTimer>(timer, nullptr)); }

void QtWindow::ScaleViews(int scale) {
  for (QtImageView* image : images_) image->SetScale(scale);
  for (QtLabelView* label : labels_) label->SetScale(scale);
  for (QtMemoView* memo : memos_) memo->SetScale(scale);
}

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

void QtWindow::FollowShown() { pad_polling_.Follow(isVisible() && !minimised_); }

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys for a widget of this window only: an open menu, a message box,
    // the help and the Controls window keep theirs.
    if (widget == nullptr || widget->window() != this) return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (type != QEvent::KeyRelease)
      if (const std::optional<ZoomCommand> command = ZoomCommandOf(key, zoom_->Kept().full_screen)) {
        // Claimed before any shortcut or the memo's own editing keys can take it.
        if (type == QEvent::ShortcutOverride)
          key.accept();
        else if (!key.isAutoRepeat())
          zoom_->Command(*command);
        return true;
      }
    if (playfield_ != nullptr && KeyForThePlayfield(key)) {
      // Claimed as a shortcut too, so that it comes as a key press; Tab
      // never moves the focus, nor does the memo type it.
      if (type == QEvent::ShortcutOverride)
        key.accept();
      else
        playfield_->HandKey(key, type == QEvent::KeyPress);
      return true;
    }
    if (type != QEvent::KeyPress) return false;
    if (playfield_ != nullptr && qobject_cast<QPlainTextEdit*>(watched) != nullptr && key.key() == Qt::Key_Escape) {
      playfield_->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool QtWindow::KeyForThePlayfield(const QKeyEvent& key) const {
  if (controls_ != nullptr && controls_->Model() != nullptr && controls_->Model()->IsOpen()) return true;
  const bool chord = key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
  return !chord && KeyPlaceOfScanCode(key.nativeScanCode()) == controls::kControlsWindowKey;
}

void QtWindow::ShowControls(ControlsWindow& model) {
  if (controls_ != nullptr && controls_->Model() != &model) {
    delete controls_;
    controls_ = nullptr;
  }
  if (controls_ == nullptr) controls_ = new QtControlsWindow(model, form_, this);
  controls_->ShowAndActivate();
}

void QtWindow::ComponentGone() {
  if (controls_ != nullptr) controls_->ModelGone();
}

QRect QtWindow::ContentGeometry() const { return QRect(content_->mapTo(this, QPoint(0, 0)), content_->size()); }

}  // namespace kestrune::qt
