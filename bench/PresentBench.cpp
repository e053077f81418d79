// Handing a finished frame to the playfield widget and painting it into the
// window's backing store, on Qt's offscreen platform, against Qt's own blit
// of that frame into that backing store: the floor of any present.
#include <benchmark/benchmark.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <QWindow>
#include <string>
#include <utility>

#include "bench/BenchGame.h"
#include "platform/qt/QtImageView.h"

namespace kestrune::bench {
namespace {

// The window's client area as QtWindow builds it, silver and filled, with
// the playfield widget at its place on it. The widget is Image2's peer only
// while this lives, so the headless cases never see Qt.
class Playfield {
 public:
  // At a zoom step, as the window shows it: everything step times its size.
  explicit Playfield(TForm1& game, int step = 1) : step_(step) {
    client_.setFixedSize(game.ClientWidth * step, game.ClientHeight * step);
    QPalette palette = client_.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    client_.setPalette(palette);
    client_.setAutoFillBackground(true);
    view_ = new qt::QtImageView(*game.Image2, &client_);
    view_->SetScale(step);
    client_.show();
    QElapsedTimer waited;
    waited.start();
    while (!(client_.windowHandle() != nullptr && client_.windowHandle()->isExposed()) && waited.elapsed() < 5000)
      QCoreApplication::processEvents();
  }

  QWidget& view() { return *view_; }
  QWidget& client() { return client_; }

  // The backing store's own image, which every paint of the window draws
  // into; null where the platform's store is not an image.
  QImage* StoreImage() {
    QPaintDevice* device = client_.backingStore() != nullptr ? client_.backingStore()->paintDevice() : nullptr;
    return device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
  }

  // What the backing store holds at a pixel of the playfield, or 0 when it
  // cannot be read.
  TColor Shown(const TImage& image, int x, int y) {
    const QImage* store = StoreImage();
    return store == nullptr ? 0 : store->pixel((image.Left + x) * step_, (image.Top + y) * step_) & 0xFFFFFFu;
  }

  // True when the backing store holds the frame at the playfield's place.
  bool ShowsFrame(const TImage& image, const Surface& frame) {
    for (int y = 0; y < frame.Height(); y += 7)
      for (int x = 0; x < frame.Width(); x += 5)
        if (Shown(image, x, y) != frame.Pixel(x, y)) return false;
    return true;
  }

 private:
  int step_;
  QWidget client_;
  qt::QtImageView* view_ = nullptr;
};

// Presents frames with the window at step. The hand-off as the game makes it:
// the view shows each new picture as it comes, with no event loop between.
// "pixels" counts what reaches the screen, to compare steps per pixel.
void PresentFrames(benchmark::State& state, int step) {
  TForm1& game = Game();
  Playfield playfield(game, step);
  SetSteadyState();
  game.Timer1->Tick();
  for (auto _ : state) game.Image2->SetPicture(game.Image1->Picture());
  // One more frame, presented the same way, must be what the backing store holds.
  SetSteadyState();
  game.Timer1->Tick();
  game.Image2->SetPicture(game.Image1->Picture());
  if (!playfield.ShowsFrame(*game.Image2, game.Image1->Picture().Bitmap().Pixels()))
    state.SkipWithError("the backing store does not hold the frame: nothing was painted");
  state.counters["pixels"] = game.Image2->Width * game.Image2->Height * step * step;
}

void BM_Present(benchmark::State& state) { PresentFrames(state, 1); }
BENCHMARK(BM_Present);

// At a zoom step of the window each frame pixel is a block of step by step,
// written straight from the frame, nothing scaled beforehand.
void BM_PresentAtZoom(benchmark::State& state) { PresentFrames(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_PresentAtZoom)->Arg(1)->Arg(3);

// The least Qt itself can do to put the same frame into the same backing
// store and show it: the frame prepared beforehand in the store's own format,
// so Qt converts nothing, then the store's own round (beginPaint, a painter on
// its image, one QPainter::drawImage at the playfield's place, endPaint and
// flush), which is all a present needs and what the widget's repaint wraps in
// its bookkeeping. BM_PresentFloor is that round, the goal's floor;
// BM_PresentBlit is the drawImage alone through one painter held for the
// whole run, for reference. The label names the store's format, which our
// frame's must equal for Qt to copy it row by row as it is.
void PresentFloor(benchmark::State& state, bool whole_round) {
  TForm1& game = Game();
  Playfield playfield(game);
  SetSteadyState();
  game.Timer1->Tick();
  QBackingStore* store = playfield.client().backingStore();
  QImage* store_image = playfield.StoreImage();
  if (store_image == nullptr) {
    state.SkipWithError("the backing store is not an image");
    return;
  }
  const Surface& frame = game.Image1->Picture().Bitmap().Pixels();
  const QImage prepared = QImage(reinterpret_cast<const uchar*>(frame.Bits()), frame.Width(), frame.Height(),
                                 frame.Stride(), QImage::Format_RGB32)
                              .convertToFormat(store_image->format());
  const QPoint at(game.Image2->Left, game.Image2->Top);
  if (whole_round) {
    const QRegion region(QRect(at, prepared.size()));
    for (auto _ : state) {
      store->beginPaint(region);
      {
        QPainter painter(store->paintDevice());
        painter.drawImage(at, prepared);
      }
      store->endPaint();
      store->flush(region);
    }
  } else {
    QPainter painter(store_image);
    for (auto _ : state) {
      painter.drawImage(at, prepared);
      benchmark::ClobberMemory();
    }
  }
  if (!playfield.ShowsFrame(*game.Image2, frame)) state.SkipWithError("Qt's blit did not put the frame in the store");
  state.SetLabel(store_image->format() == QImage::Format_RGB32
                     ? "store RGB32, as our frame"
                     : "store format " + std::to_string(store_image->format()) +
                           ", not our frame's RGB32: Qt converts every pixel");
}

void BM_PresentFloor(benchmark::State& state) { PresentFloor(state, true); }
BENCHMARK(BM_PresentFloor);

void BM_PresentBlit(benchmark::State& state) { PresentFloor(state, false); }
BENCHMARK(BM_PresentBlit);

// A bare widget that paints a prepared image: what any Qt widget pays to be
// repainted, without our hand-off.
class PreparedImageView final : public QWidget {
 public:
  PreparedImageView(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
  }

 private:
  QImage image_;
};

// Qt's own widget repaint of the prepared frame, in the playfield's place
// over our view: the present less our part of it, for reference. Between it
// and the floor lies the widget layer's bookkeeping, which is Qt's.
void BM_PresentBareWidget(benchmark::State& state) {
  TForm1& game = Game();
  Playfield playfield(game);
  SetSteadyState();
  game.Timer1->Tick();
  const Surface& frame = game.Image1->Picture().Bitmap().Pixels();
  auto* bare = new PreparedImageView(QImage(reinterpret_cast<const uchar*>(frame.Bits()), frame.Width(), frame.Height(),
                                            frame.Stride(), QImage::Format_RGB32)
                                         .copy(),
                                     &playfield.client());
  bare->setGeometry(playfield.view().geometry());
  bare->show();
  for (auto _ : state) bare->repaint();
  if (!playfield.ShowsFrame(*game.Image2, frame)) state.SkipWithError("the bare widget did not paint the frame");
}
BENCHMARK(BM_PresentBareWidget);

}  // namespace
}  // namespace kestrune::bench
