// QSettings in its native format: an INI file on Linux, read and written
// whole by Qt.
#include "platform/qt/QtZoomSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <optional>
#include <utility>

namespace kestrune::qt {

namespace {

QSettings UserSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kestrune"),
                   QStringLiteral("kestrune"));
}

// A key's value; none where the file does not hold the key at all.
std::optional<std::string> ValueOf(QSettings& settings, const char* key) {
  const QString name = QString::fromLatin1(key);
  if (!settings.contains(name)) return std::nullopt;
  return settings.value(name).toString().toStdString();
}

}  // namespace

QtZoomSettings::QtZoomSettings(std::function<void(const std::string&)> report) : report_(std::move(report)) {}

std::string QtZoomSettings::Path() const { return UserSettings().fileName().toStdString(); }

std::optional<WindowZoom> QtZoomSettings::Load() const {
  QSettings settings = UserSettings();
  const QFileInfo file(settings.fileName());
  if (!file.exists()) return std::nullopt;
  // QSettings reads a directory, or a file it may not open, as an empty file.
  if (!file.isFile() || !file.isReadable()) {
    report_(IgnoredSettingsLine(Path(), "it cannot be read"));
    return std::nullopt;
  }
  if (settings.status() != QSettings::NoError) {
    report_(IgnoredSettingsLine(
        Path(), settings.status() == QSettings::FormatError ? "it is not a settings file" : "it cannot be read"));
    return std::nullopt;
  }
  settings.beginGroup(QString::fromLatin1(kZoomSettingsGroup));
  std::string problem;
  const auto zoom = ReadKeptZoom(ValueOf(settings, kZoomStepKey), ValueOf(settings, kFullScreenKey), problem);
  if (!problem.empty()) report_(IgnoredSettingsLine(Path(), problem));
  return zoom;
}

void QtZoomSettings::Save(const WindowZoom& zoom) const {
  QSettings settings = UserSettings();
  settings.beginGroup(QString::fromLatin1(kZoomSettingsGroup));
  settings.setValue(QString::fromLatin1(kZoomStepKey), zoom.step);
  settings.setValue(QString::fromLatin1(kFullScreenKey), zoom.full_screen);
  settings.endGroup();
  settings.sync();
  if (settings.status() != QSettings::NoError) report_(ZoomNotKeptLine(Path(), "it cannot be written"));
}

}  // namespace kestrune::qt
