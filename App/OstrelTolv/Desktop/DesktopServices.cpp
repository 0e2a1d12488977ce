#include "OstrelTolv/Desktop/DesktopServices.h"

#include <QDesktopServices>

namespace ostrel::Desktop {
namespace {

Opener& testOpener()
{
  static Opener opener;
  return opener;
}

} // namespace

bool openUrl(const QUrl& url)
{
  if (testOpener())
    return testOpener()(url);
  return QDesktopServices::openUrl(url);
}

void setOpenerForTesting(Opener opener)
{
  testOpener() = std::move(opener);
}

} // namespace ostrel::Desktop
