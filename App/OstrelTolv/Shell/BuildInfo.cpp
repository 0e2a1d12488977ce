#include "OstrelTolv/Shell/BuildInfo.h"

#ifndef OSTREL_APP_VERSION
#error "OSTREL_APP_VERSION must be defined by the build"
#endif
#ifndef OSTREL_BUILD_NUMBER
#define OSTREL_BUILD_NUMBER ""
#endif

namespace ostrel::BuildInfo {

QString version()
{
  return QStringLiteral(OSTREL_APP_VERSION);
}

QString buildNumber()
{
  const QString number = QStringLiteral(OSTREL_BUILD_NUMBER);
  return number.isEmpty() ? QStringLiteral("\u2014") : number;
}

} // namespace ostrel::BuildInfo
