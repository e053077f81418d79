// Rounding every scale factor Qt applies to a whole number.
#include "platform/qt/QtScale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace kestrune::qt {

std::optional<int> WholeScaleFactor(const std::string& value) {
  bool ok = false;
  // Read as Qt reads it: a plain C-locale number.
  const double factor = QByteArray::fromStdString(value).trimmed().toDouble(&ok);
  if (!ok || !(factor > 0) || !std::isfinite(factor)) return std::nullopt;
  // As Qt's Round policy does for the screen's factor.
  return std::max(1, static_cast<int>(std::min(std::floor(factor + 0.5), 64.0)));
}

void UseWholeNumberScale() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY")) return;
  const QByteArray value = qgetenv("QT_SCALE_FACTOR");
  if (value.isEmpty()) return;
  if (const auto whole = WholeScaleFactor(value.toStdString())) qputenv("QT_SCALE_FACTOR", QByteArray::number(*whole));
}

}  // namespace kestrune::qt
