// The Controls window's rows: a grid of labels, a row a line, remade only
// when the lines' kinds change and otherwise written over.
#include "platform/qt/QtControlsWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "platform/Application.h"
#include "platform/ControlsWindow.h"
#include "platform/Form.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtKeyPlaces.h"
#include "platform/qt/QtKeys.h"

namespace kestrune::qt {

namespace {

constexpr int kColumns = 3;  // the marker, the label, the value
constexpr int kGap = 8;      // between the window and the game's, and around the rows

void Paint(QLabel& label, const QColor& background, const QColor& text, bool filled) {
  QPalette colours = label.palette();
  colours.setColor(QPalette::Window, background);
  colours.setColor(QPalette::WindowText, text);
  label.setPalette(colours);
  label.setAutoFillBackground(filled);
}

}  // namespace

QtControlsWindow::QtControlsWindow(ControlsWindow& model, const TForm& form, QWidget* owner)
    : QWidget(owner, Qt::Window),
      model_(&model),
      owner_(owner),
      grid_(new QGridLayout(this)),
      font_(ToQFont(form.Font)),
      background_(ToQColor(form.Color, palette().color(QPalette::Window))),
      text_(ToQColor(form.Font.Color, Qt::black)) {
  setObjectName(QStringLiteral("Controls"));
  setWindowTitle(ToQString(model.Caption()));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, background_);
  setPalette(colours);
  setAutoFillBackground(true);
  grid_->setContentsMargins(kGap, kGap, kGap, kGap);
  grid_->setHorizontalSpacing(kGap);
  grid_->setVerticalSpacing(2);
  grid_->setColumnStretch(2, 1);
  grid_->setSizeConstraint(QLayout::SetFixedSize);
  // The window takes the keys itself: its labels never have the focus.
  setFocusPolicy(Qt::StrongFocus);
  model.SetView({[this] { ShowLines(); }, [this] { Closed(); }});
  ShowLines();
}

QtControlsWindow::~QtControlsWindow() {
  if (model_ != nullptr) model_->SetView({});
}

void QtControlsWindow::ModelGone() {
  model_ = nullptr;
  hide();
}

void QtControlsWindow::ShowAndActivate() {
  ShowLines();
  if (!isVisible()) {
    adjustSize();
    // Beside the game, on its right where the screen has room, else on its left.
    const QRect game = owner_->frameGeometry();
    QPoint place(game.right() + kGap, game.top());
    if (const QScreen* screen = owner_->screen()) {
      const QRect room = screen->availableGeometry();
      if (place.x() + width() > room.right()) place.setX(std::max(room.left(), game.left() - kGap - width()));
      place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(place);
  }
  show();
  raise();
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

void QtControlsWindow::Closed() {
  hide();
  // The game's window has the keyboard again, as it had before F2.
  owner_->activateWindow();
}

void QtControlsWindow::MakeRows() {
  for (const Row& row : rows_)
    for (QLabel* label : {row.marker, row.label, row.value}) delete label;
  rows_.clear();
  kinds_.clear();
  const std::vector<ControlsLine>& lines = model_->Lines();
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const ControlsLine& line = lines[static_cast<std::size_t>(i)];
    Row row;
    QFont font = font_;
    row.marker = new QLabel(this);
    row.marker->setFont(font);
    grid_->addWidget(row.marker, i, 0);
    row.label = new QLabel(this);
    switch (line.kind) {
      case ControlsLineKind::Title:
        font.setBold(true);
        if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * 3 / 2);
        break;
      case ControlsLineKind::Hint:
        if (font.pixelSize() > 0) font.setPixelSize(std::max(8, font.pixelSize() * 5 / 6));
        break;
      case ControlsLineKind::Button:
        // Looks like a button: a raised panel, its caption in the middle.
        row.label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        row.label->setLineWidth(2);
        row.label->setAlignment(Qt::AlignCenter);
        row.label->setMargin(2);
        break;
      default: break;
    }
    row.label->setFont(font);
    const bool has_value = line.kind == ControlsLineKind::Action || line.kind == ControlsLineKind::Setting;
    if (has_value) {
      grid_->addWidget(row.label, i, 1);
      row.value = new QLabel(this);
      row.value->setFont(font);
      grid_->addWidget(row.value, i, 2);
    } else {
      // Long messages and hints wrap in the window's width rather than widen it.
      row.label->setWordWrap(line.kind == ControlsLineKind::Message || line.kind == ControlsLineKind::Hint);
      grid_->addWidget(row.label, i, 1, 1, kColumns - 1);
    }
    rows_.push_back(row);
    kinds_.push_back(static_cast<int>(line.kind));
  }
}

void QtControlsWindow::ShowLines() {
  if (model_ == nullptr) return;
  setWindowTitle(ToQString(model_->Caption()));
  const std::vector<ControlsLine>& lines = model_->Lines();
  bool same_kinds = lines.size() == kinds_.size();
  for (std::size_t i = 0; same_kinds && i < lines.size(); ++i)
    same_kinds = kinds_[i] == static_cast<int>(lines[i].kind);
  if (!same_kinds) MakeRows();
  const QColor highlight = ToQColor(clHighlight, QColor(0, 0, 128));
  const QColor highlight_text = ToQColor(clHighlightText, Qt::white);
  // A line waiting for its key stands out in the game's own yellow.
  const QColor listening = ToQColor(clYellow, Qt::yellow);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ControlsLine& line = lines[i];
    const Row& row = rows_[i];
    row.label->setText(ToQString(line.label));
    if (row.value != nullptr)
      row.value->setText(line.kind == ControlsLineKind::Setting
                             ? QStringLiteral("\u25C0 %1 \u25B6").arg(ToQString(line.value))
                             : ToQString(line.value));
    row.marker->setText(line.listening ? QStringLiteral("\u2026") : line.chosen ? QStringLiteral("\u25B6") : QString());
    const bool marked = line.chosen || line.listening;
    const QColor back = line.listening ? listening : line.chosen ? highlight : background_;
    const QColor fore = line.listening ? QColor(Qt::black) : line.chosen ? highlight_text : text_;
    for (QLabel* label : {row.marker, row.label, row.value})
      if (label != nullptr) Paint(*label, back, fore, marked);
  }
}

std::vector<std::string> QtControlsWindow::ShownLines() const {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    std::string line = row.label->text().toStdString();
    QString value = row.value != nullptr ? row.value->text() : QString();
    // A setting's arrows are how it is stepped, not its value.
    if (kinds_[i] == static_cast<int>(ControlsLineKind::Setting) && value.startsWith(QStringLiteral("\u25C0 ")) &&
        value.endsWith(QStringLiteral(" \u25B6")))
      value = value.mid(2, value.size() - 4);
    if (row.value != nullptr) line += "\t" + value.toStdString();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool QtControlsWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Claimed, so that no shortcut of the application takes a key first.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: HandKey(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress); return true;
    default: return QWidget::event(event);
  }
}

bool QtControlsWindow::HandKey(const QKeyEvent& key, bool down) {
  if (model_ == nullptr || key.isAutoRepeat()) return false;
  // Alt+F4 closes the window where no window manager takes it first.
  if (down && key.key() == Qt::Key_F4 && key.modifiers().testFlag(Qt::AltModifier)) {
    close();
    return true;
  }
  const std::optional<controls::KeyPlace> place = KeyPlaceOfScanCode(key.nativeScanCode());
  if (!place) return false;
  ControlsWindow* model = model_;
  const TShiftState shift = ShiftStateOf(key.modifiers());
  const controls::KeyPlace at = *place;
  Application->Dispatch([model, at, shift, down] {
    if (down)
      model->KeyDown(at, shift);
    else
      model->KeyUp(at);
  });
  return true;
}

void QtControlsWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (model_ == nullptr || event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    QRect line;
    for (int column = 0; column < kColumns; ++column) line |= grid_->cellRect(i, column);
    // The gaps between rows belong to the row above, so no click falls between them.
    line.setBottom(line.bottom() + grid_->verticalSpacing());
    if (at.y() < line.top() || at.y() > line.bottom()) continue;
    ControlsWindow* model = model_;
    const bool right_half = at.x() >= width() / 2;
    Application->Dispatch([model, i, right_half] { model->Click(i, right_half); });
    return;
  }
}

void QtControlsWindow::closeEvent(QCloseEvent* event) {
  // By the frame's button or the window manager's Alt+F4: the model closes,
  // which hides us and lets the game go on.
  if (model_ != nullptr && model_->IsOpen()) {
    ControlsWindow* model = model_;
    Application->Dispatch([model] { model->Close(); });
  }
  event->accept();
}

}  // namespace kestrune::qt
