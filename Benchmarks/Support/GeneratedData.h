#pragma once

#include <memory>

#include <QString>

#include "QuarnKit/Core/ByteIO.h"

class QTemporaryDir;

namespace quarn {
class DozoduzSQLiteStore;
}

namespace ostrel::bench {

// The skip message of a benchmark that needs the generated game database.
inline constexpr const char* kMissingGameData =
    "gamedata.sqlite not found (set QUARNKIT_TEST_DATA_DIR or build the gamedata target)";

// The encyclopedia store over the generated database, opened once for the whole run; null when the database
// is missing or does not open.
const std::shared_ptr<const quarn::DozoduzSQLiteStore>& generatedEncyclopedia();

// Which shared services installGeneratedServices puts in place.
enum class SharedServices { gameData, gameDataAndEncyclopedia };

// The application object and the shared services over the generated database, opened as the application
// opens its bundled database (immutable), made once; false without the database. A run uses one choice.
bool installGeneratedServices(SharedServices services);

// Writes `image` as `name` in `dir` and returns the file's path.
QString writeSaveFile(const QTemporaryDir& dir, const QString& name, const quarn::Bytes& image);

} // namespace ostrel::bench
