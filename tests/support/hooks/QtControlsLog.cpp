// A test hook of the Qt test program (kestrune_qt_test_hooks) alone: with
// KESTRUNE_TEST_CONTROLS_LOG set, that file always holds the lines the
// Controls window shows, one a line as the window's labels read (label, and
// a tab and the value where there is one), and nothing while it is closed,
// so that a test driving the real window with X events can read it.
#include <QApplication>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtControlsWindow.h"

namespace {

QString ShownNow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (const auto* controls = dynamic_cast<kestrune::qt::QtControlsWindow*>(widget);
        controls != nullptr && controls->isVisible()) {
      QString text;
      for (const std::string& line : controls->ShownLines()) text += QString::fromStdString(line) + '\n';
      return text;
    }
  return {};
}

void StartControlsLog() {
  const QString file = qEnvironmentVariable("KESTRUNE_TEST_CONTROLS_LOG");
  if (file.isEmpty()) return;
  // Read often enough that a test waiting on it hardly waits.
  auto* timer = new QTimer(QCoreApplication::instance());
  auto last = std::make_shared<QString>(QStringLiteral("\x01"));  // no text yet
  QObject::connect(timer, &QTimer::timeout, [file, last] {
    const QString shown = ShownNow();
    if (shown == *last) return;
    // Whole or not at all: the test never reads half of it.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(shown.toUtf8());
    if (out.commit()) *last = shown;
  });
  timer->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartControlsLog)
