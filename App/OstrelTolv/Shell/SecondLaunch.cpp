#include "OstrelTolv/Shell/SecondLaunch.h"

#include "OstrelTolv/Platform/FontConfigWarmup.h"
#include "OstrelTolv/Shell/SingleInstance.h"

namespace ostrel::SecondLaunch {
namespace {

// `fileName` as a terminal shows it on one line: bytes that are not UTF-8 as replacement characters, and
// control and format characters and line and paragraph separators as "\u{…}".
QString printable(const QByteArray& fileName)
{
  QString shown;
  for (const char32_t c : QString::fromUtf8(fileName).toUcs4()) {
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
      shown += QStringLiteral("\\u{%1}").arg(QString::number(static_cast<uint>(c), 16).toUpper());
    else
      shown += QString::fromUcs4(&c, 1);
  }
  return shown;
}

} // namespace

std::optional<Ending> handOff(const QString& serverName, const std::optional<QByteArray>& fileName,
                              int timeoutMilliseconds, FontConfigWarmup& fontConfig)
{
  const std::optional<SingleInstance::HandOff> handed =
      SingleInstance::handOff(serverName, fileName, timeoutMilliseconds);
  if (!handed)
    return std::nullopt;
  fontConfig.wait();
  if (handed->taken)
    return Ending{0, {}};
  QString message = QStringLiteral("Ostrel Tolv is running and could not open \u201C%1\u201D")
                        .arg(printable(fileName.value_or(QByteArray())));
  if (!handed->refusal.isEmpty())
    message += QStringLiteral(": ") + handed->refusal;
  return Ending{1, message + QLatin1Char('.')};
}

} // namespace ostrel::SecondLaunch
