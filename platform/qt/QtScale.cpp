// Rounding every scale factor Qt applies to a whole number.
#include "platform/qt/QtScale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cmath>

#include "platform/ScreenScale.h"

namespace kestrune::qt {

std::optional<int> WholeScaleFactor(const std::string& value) {
  bool ok = false;
  // Read as Qt reads it: a plain C-locale number.
  const double factor = QByteArray::fromStdString(value).trimmed().toDouble(&ok);
  if (!ok || !(factor > 0) || !std::isfinite(factor)) return std::nullopt;
  // As Qt's Round policy does for the screen's factor.
  return WholeScreenScale(factor);
}

void UseWholeNumberScale() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY")) return;
  const QByteArray value = qgetenv("QT_SCALE_FACTOR");
  if (value.isEmpty()) return;
  if (const auto whole = WholeScaleFactor(value.toStdString())) qputenv("QT_SCALE_FACTOR", QByteArray::number(*whole));
}

}  // namespace kestrune::qt
