#include "Support/GeneratedData.h"

#include <exception>

#include <QFile>
#include <QTemporaryDir>

#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/BenchmarkApplication.h"
#include "Support/TestGameDb.h"

namespace ostrel::bench {

const std::shared_ptr<const quarn::DozoduzSQLiteStore>& generatedEncyclopedia()
{
  static const std::shared_ptr<const quarn::DozoduzSQLiteStore> opened =
      []() -> std::shared_ptr<const quarn::DozoduzSQLiteStore> {
    const auto path = quarn::test::findGeneratedGameData();
    if (!path)
      return nullptr;
    try {
      return std::make_shared<const quarn::DozoduzSQLiteStore>(*path);
    } catch (const std::exception&) {
      return nullptr;
    }
  }();
  return opened;
}

namespace {

bool install(SharedServices services)
{
  application();
  const auto path = quarn::test::findGeneratedGameData();
  if (!path)
    return false;
  try {
    using Access = quarn::SQLiteDatabase::Access;
    GameDataService::installShared(std::make_unique<GameDataService>(
        std::make_shared<const quarn::SQLiteGameDataStore>(*path, Access::immutable)));
    if (services == SharedServices::gameDataAndEncyclopedia)
      DozoduzService::installShared(std::make_unique<DozoduzService>(
          std::make_shared<const quarn::DozoduzSQLiteStore>(*path, Access::immutable),
          std::make_shared<const quarn::SQLiteGameDataStore>(*path, Access::immutable)));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

} // namespace

bool installGeneratedServices(SharedServices services)
{
  if (services == SharedServices::gameDataAndEncyclopedia) {
    static const bool ready = install(services);
    return ready;
  }
  static const bool ready = install(services);
  return ready;
}

QString writeSaveFile(const QTemporaryDir& dir, const QString& name, const quarn::Bytes& image)
{
  const QString path = dir.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  return path;
}

} // namespace ostrel::bench
