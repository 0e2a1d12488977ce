#include "OstrelTolv/Services/Diagnostics.h"

#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QDir>

#include "OstrelTolv/Platform/AppResources.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"

namespace ostrel::Diagnostics {

namespace {

QString headerLine()
{
  const QChar rule(0x2500);
  return QString(2, rule) + QStringLiteral(" Ostrel Tolv diagnostics ") + QString(33, rule);
}

} // namespace

bool isRequested(const char* value)
{
  return value != nullptr && std::strcmp(value, "1") == 0;
}

Locations currentLocations()
{
  Locations locations;
  locations.executableFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  locations.applicationPath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  locations.resourceFolder = QDir::toNativeSeparators(AppResources::resourceFolder());
  return locations;
}

bool referenceDataPasses(const quarn::SQLiteGameDataStore& store)
{
  const auto move = store.move(98);
  if (!move || move->priority != 1)
    return false;
  const auto berry = store.berry(133);
  if (!berry || berry->spicy != 10)
    return false;
  const auto contest = store.contestMove(1);
  if (!contest || contest->categoryName() != "Tough")
    return false;
  const auto nature = store.natureFlavor(3);
  return nature && nature->likedFlavor() == "Spicy";
}

QString locationsPart(const Locations& locations)
{
  return headerLine() + QLatin1Char('\n') + QStringLiteral("Bundle.main.bundleURL = ") +
         locations.executableFolder + QStringLiteral("\nBundle.main.bundlePath = ") +
         locations.applicationPath + QStringLiteral("\nresourceURL = ") +
         (locations.resourceFolder.isEmpty() ? QStringLiteral("nil") : locations.resourceFolder) +
         QLatin1Char('\n');
}

QStringList gameDataParts(GameDataService& service)
{
  QStringList writes;
  if (!service.store()) {
    writes << QStringLiteral("game data: FAILED — ") +
                  service.loadError().value_or(QStringLiteral("unknown error")) + QLatin1Char('\n');
    return writes;
  }

  const auto first = service.species(1);
  const QString name = first ? QString::fromStdString(first->name) : QStringLiteral("#1");
  // The schema version the store insists on when it opens; not read back from the file.
  writes << QStringLiteral("game data: OK  (schema v%1, species #1 = %2)\n")
                .arg(quarn::SQLiteGameDataStore::expectedSchemaVersion)
                .arg(name);

  const auto* sqlite = service.sqliteStore();
  const bool passes = sqlite != nullptr && referenceDataPasses(*sqlite);
  writes << QStringLiteral("reference data: ") + (passes ? QStringLiteral("OK") : QStringLiteral("FAILED")) +
                QStringLiteral("  (move mechanics + contest/berry/nature)\n");
  return writes;
}

QStringList report(const Locations& locations, GameDataService& service)
{
  return QStringList{locationsPart(locations)} + gameDataParts(service);
}

void run()
{
  const auto write = [](const QString& part) {
    const QByteArray bytes = part.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
  };
  // The locations go out before the service opens the store.
  write(locationsPart(currentLocations()));
  for (const QString& part : gameDataParts(GameDataService::shared()))
    write(part);
}

} // namespace ostrel::Diagnostics
