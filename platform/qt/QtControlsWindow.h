// The Controls window on the desktop: a window of its own beside the game,
// owned by the main window and never blocking it, that shows the Controls
// window's lines (platform/ControlsWindow.h) as rows of labels and hands it
// the keys pressed and the lines clicked in it.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <string>
#include <vector>

class QGridLayout;
class QKeyEvent;
class QLabel;
class TForm;

namespace kestrune {
class ControlsWindow;
}

namespace kestrune::qt {

class QtControlsWindow final : public QWidget {
 public:
  // Drawn in form's font and colours; shown beside owner, which it follows
  // to the screen's front and which gets the keyboard back when it closes.
  QtControlsWindow(ControlsWindow& model, const TForm& form, QWidget* owner);
  ~QtControlsWindow() override;

  ControlsWindow* Model() const { return model_; }
  // The model is gone (its form with it): nothing more is asked of it.
  void ModelGone();

  // Shows the model's lines as they are now, brought to the front with the keyboard.
  void ShowAndActivate();

  // The lines as shown, top to bottom: each its label, and "\t" and its
  // value where it has one.
  std::vector<std::string> ShownLines() const;

 protected:
  // Every key, Tab and Esc too, is the model's: none moves the focus here.
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Row {
    QLabel* marker = nullptr;  // the chosen line's arrow, a listening line's dots
    QLabel* label = nullptr;
    QLabel* value = nullptr;  // null on lines without a value
  };
  // Makes the rows again where the lines are not the ones shown, then
  // writes the model's lines into them.
  void ShowLines();
  void MakeRows();
  void Closed();
  bool HandKey(const QKeyEvent& key, bool down);

  ControlsWindow* model_;
  QWidget* owner_;
  std::vector<int> kinds_;  // the lines' kinds the rows were made for
  QGridLayout* grid_;
  std::vector<Row> rows_;
  QFont font_;
  QColor background_;
  QColor text_;
};

}  // namespace kestrune::qt
