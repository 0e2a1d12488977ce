#include "OstrelTolv/Shell/SecondLaunch.h"

#include <cstdio>

#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Platform/FontConfigWarmup.h"
#include "OstrelTolv/Shell/SingleInstance.h"

namespace ostrel::SecondLaunch {

std::optional<Ending> handOff(const QString& serverName, const std::optional<QByteArray>& fileName,
                              int timeoutMilliseconds, FontConfigWarmup& fontConfig, const QString& refusal)
{
  const std::optional<SingleInstance::HandOff> handed =
      SingleInstance::handOff(serverName, fileName, timeoutMilliseconds, refusal);
  if (!handed)
    return std::nullopt;
  fontConfig.wait();
  if (handed->taken)
    return Ending{0, {}};
  const QString name = SingleInstance::printableName(fileName.value_or(QByteArray()));
  if (!handed->answered) {
    QString message = QStringLiteral("Ostrel Tolv is running but did not answer.");
    if (fileName)
      message += handed->sent ? QStringLiteral(" \u201C%1\u201D was handed to it and may still open in its "
                                               "window; it was not opened in a second one.")
                                    .arg(name)
                              : QStringLiteral(" \u201C%1\u201D was not handed to it.").arg(name);
    return Ending{1, message};
  }
  QString message = QStringLiteral("Ostrel Tolv is running and could not open \u201C%1\u201D").arg(name);
  if (!handed->refusal.isEmpty())
    message += QStringLiteral(": ") + handed->refusal;
  return Ending{1, message + QLatin1Char('.')};
}

void tell(const Ending& ending)
{
  if (ending.message.isEmpty())
    return;
  std::fprintf(stderr, "%s\n", qPrintable(ending.message));
  std::fflush(stderr);
  if (ending.status != 0)
    Alert::ask(nullptr, {QStringLiteral("Ostrel Tolv"), ending.message, {QStringLiteral("OK")}});
}

} // namespace ostrel::SecondLaunch
