// The playfield widget: paints straight from the bitmap's own pixels.
#include "platform/qt/QtImageView.h"

#include <QBackingStore>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/WindowZoom.h"
#include "platform/drawing/BlockEnlarge.h"
#include "platform/drawing/Target.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtKeyPlaces.h"
#include "platform/qt/QtKeys.h"

namespace kestrune::qt {

namespace {

// The click rule's name for this view's image: each view tracks its own.
constexpr int kThisImage = 0;

TShiftState MouseShiftState(const QMouseEvent& event) {
  struct Row {
    Qt::MouseButton button;
    TShiftFlag flag;
  };
  constexpr Row rows[] = {
      {Qt::LeftButton, TShiftFlag::Left}, {Qt::RightButton, TShiftFlag::Right}, {Qt::MiddleButton, TShiftFlag::Middle}};
  TShiftState shift = ShiftStateOf(event.modifiers());
  for (const Row& row : rows)
    if (event.buttons().testFlag(row.button))
      shift.Bits = static_cast<std::uint8_t>(shift.Bits | static_cast<std::uint8_t>(row.flag));
  return shift;
}

// The window pixel under the pointer, rounding down, so -0.5 is -1, not 0.
QPoint ScreenPixelOf(const QMouseEvent& event) {
  const QPointF p = event.position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// The image's pixel under the pointer, for an image shown at scale.
QPoint PixelOf(const QMouseEvent& event, int scale) {
  const QPoint at = ScreenPixelOf(event);
  return {ContentPixel(at.x(), 0, scale), ContentPixel(at.y(), 0, scale)};
}

}  // namespace

QtImageView::QtImageView(TImage& image, QWidget* parent)
    : QWidget(parent), PeerOf<TImage>(image), layout_place_(image.Left, image.Top, image.Width, image.Height) {
  setGeometry(layout_place_);
  setVisible(image.Visible);
  // Moves come while the mouse is merely over us, not only while a button is held.
  setMouseTracking(true);
  // The playfield takes the keyboard from a click or Tab; other pictures never.
  setFocusPolicy(image.HasKeyHandler() ? Qt::StrongFocus : Qt::NoFocus);
}

void QtImageView::SetScale(int scale) {
  scale_ = scale;
  setGeometry(ScaledRect(layout_place_, scale));
  Changed();
}

void QtImageView::Changed() {
  // A picture that covers the whole widget paints every pixel of it, so Qt
  // need not first paint the window's background underneath: a fill as
  // large as the frame, every frame. Before the first picture, or with a
  // smaller one, the background must show and is painted as usual.
  const QImage frame = Frame();
  const bool covers = frame.width() * scale_ >= width() && frame.height() * scale_ >= height();
  if (testAttribute(Qt::WA_OpaquePaintEvent) != covers) setAttribute(Qt::WA_OpaquePaintEvent, covers);
  if (covers && PresentNow(frame)) return;
  update();
}

QImage QtImageView::Frame() const {
  const TImage* image = component();
  if (image == nullptr || !image->Picture().HasBitmap()) return {};
  const Surface& pixels = image->Picture().Bitmap().Pixels();
  if (pixels.IsEmpty()) return {};
  // The surface's words already are RGB32: wrap them, no copy.
  static_assert(kestrune::drawing::kPixelOrder == kestrune::drawing::PixelOrder::kXrgb,
                "the desktop's pixel words must be Qt's RGB32");
  return QImage(reinterpret_cast<const uchar*>(pixels.Bits()), pixels.Width(), pixels.Height(), pixels.Stride(),
                QImage::Format_RGB32);
}

bool QtImageView::PresentNow(const QImage& frame) {
  // A new frame every tick is the one thing the window shows most often.
  // Through update() each costs Qt's widget bookkeeping (dirty regions, paint
  // events, clipping through every parent) about as much again as the copy
  // itself. An opaque widget that nothing covers can skip all of it: one
  // drawImage into the backing store at our place, and that place flushed to
  // the screen. Anything less simple (hidden, not yet exposed, a widget of
  // ours above) goes the usual way.
  QWidget* top = window();
  QWindow* handle = top->windowHandle();
  QBackingStore* store = top->backingStore();
  if (!isVisible() || !updatesEnabled() || handle == nullptr || !handle->isExposed() || store == nullptr) return false;
  if (CoveredBySibling()) return false;
  const QRect place(mapTo(top, QPoint(0, 0)), size());
  const QRegion region(place);
  store->beginPaint(region);
  if (!EnlargeInto(store->paintDevice(), place, frame)) {
    QPainter painter(store->paintDevice());
    painter.setClipRect(place);
    Draw(painter, place.topLeft(), frame);
  }
  store->endPaint();
  store->flush(region, handle);
  return true;
}

bool QtImageView::EnlargeInto(QPaintDevice* device, const QRect& place, const QImage& frame) const {
  if (scale_ == 1 || device == nullptr || device->devType() != QInternal::Image) return false;
  auto& store = *static_cast<QImage*>(device);
  // Our words are opaque RGB32, which the two formats a window's store has
  // take as they are.
  if (store.format() != QImage::Format_RGB32 && store.format() != QImage::Format_ARGB32_Premultiplied) return false;
  // The store counts the screen's own pixels: a whole-number ratio keeps
  // every block whole (Qt's scale is rounded so).
  const qreal ratio = store.devicePixelRatio();
  const int density = qRound(ratio);
  if (density < 1 || ratio != density) return false;
  const QRect pixels = QRect(place.topLeft() * density, place.size() * density).intersected(store.rect());
  if (pixels.isEmpty() || pixels.topLeft() != place.topLeft() * density) return false;
  const auto* source = reinterpret_cast<const std::uint32_t*>(frame.constBits());
  auto* target = reinterpret_cast<std::uint32_t*>(store.bits()) +
                 static_cast<std::ptrdiff_t>(pixels.y()) * (store.bytesPerLine() / 4) + pixels.x();
  drawing::EnlargeByBlocks({source, frame.width(), frame.height(), frame.bytesPerLine() / 4}, scale_ * density,
                           {target, pixels.width(), pixels.height(), store.bytesPerLine() / 4});
  return true;
}

bool QtImageView::CoveredBySibling() const {
  const QWidget* parent = parentWidget();
  if (parent == nullptr) return false;
  const QObjectList& siblings = parent->children();
  // Later children lie on top.
  for (auto it = siblings.rbegin(); it != siblings.rend() && *it != this; ++it) {
    const auto* sibling = qobject_cast<const QWidget*>(*it);
    if (sibling != nullptr && !sibling->isWindow() && sibling->isVisible() &&
        sibling->geometry().intersects(geometry()))
      return true;
  }
  return false;
}

void QtImageView::paintEvent(QPaintEvent* /*event*/) {
  // Before its first picture the image paints nothing, so the window's colour shows.
  const QImage frame = Frame();
  if (frame.isNull()) return;
  QPainter painter(this);
  Draw(painter, QPoint(0, 0), frame);
}

void QtImageView::Draw(QPainter& painter, const QPoint& at, const QImage& frame) const {
  if (scale_ == 1) {
    painter.drawImage(at, frame);
    return;
  }
  // Each pixel a square block: Qt scales without smoothing unless asked to.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(at, frame.size() * scale_), frame);
}

void QtImageView::mouseMoveEvent(QMouseEvent* event) {
  // While the left button pressed over us is held, Qt's implicit grab brings
  // moves from anywhere, outside our rectangle and negative included.
  TImage* image = component();
  if (image == nullptr) return;
  const TShiftState shift = MouseShiftState(*event);
  const QPoint at = PixelOf(*event, scale_);
  Application->Dispatch([image, shift, at] { image->MouseMove(shift, at.x(), at.y()); });
}

void QtImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clicks_.Press(kThisImage, false);
}

void QtImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool clicked = clicks_.Release(rect().contains(ScreenPixelOf(*event))).has_value();
  TImage* image = component();
  if (!clicked || image == nullptr) return;
  Application->Dispatch([image] { image->Click(); });
}

void QtImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends the second press of a double click here instead of as a press.
  if (event->button() == Qt::LeftButton) clicks_.Press(kThisImage, true);
}

void QtImageView::keyPressEvent(QKeyEvent* event) {
  if (!HandKey(*event, true)) QWidget::keyPressEvent(event);
}

void QtImageView::keyReleaseEvent(QKeyEvent* event) {
  if (!HandKey(*event, false)) QWidget::keyReleaseEvent(event);
}

bool QtImageView::HandKey(const QKeyEvent& event, bool down) {
  TImage* image = component();
  if (image == nullptr || !image->HasKeyHandler()) return false;
  // By the key's place, whatever the layout prints on it.
  const std::optional<controls::KeyPlace> place = KeyPlaceOfScanCode(event.nativeScanCode());
  if (!place) return false;
  // Each press once: the keyboard's repeat sends press and release pairs
  // while a key is held, and both halves are dropped. A key the game took
  // is taken through its repeats too, so that it never also scrolls or
  // moves the focus; one it left goes on to Qt.
  const auto taken = std::find(taken_.begin(), taken_.end(), *place);
  if (event.isAutoRepeat()) return taken != taken_.end();
  const TShiftState shift = ShiftStateOf(event.modifiers());
  const controls::KeyPlace key = *place;
  bool meant = false;
  Application->Dispatch(
      [image, key, shift, down, &meant] { meant = down ? image->KeyDown(key, shift) : image->KeyUp(key, shift); });
  if (down && meant && taken == taken_.end()) taken_.push_back(key);
  if (!down && taken != taken_.end()) {
    taken_.erase(taken);
    return true;
  }
  return meant;
}

void QtImageView::PadRead(const controls::PadState& state) {
  TImage* image = component();
  if (image != nullptr && image->HasKeyHandler()) image->PadRead(state);
}

void QtImageView::focusOutEvent(QFocusEvent* event) {
  // Keys released elsewhere are never seen here: let go of what they held.
  taken_.clear();
  if (TImage* image = component()) Application->Dispatch([image] { image->Exit(); });
  QWidget::focusOutEvent(event);
}

}  // namespace kestrune::qt
