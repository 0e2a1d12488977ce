#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "OstrelTolv/Services/LoadedSave.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {

class SaveDocument;
class UserDefaults;

// The user's game profile: the games the user owns and the one preferred game, kept in the user defaults,
// and the answer to which exact game version the companion features use for the open save.
class DozoduzProfile : public QObject {
  Q_OBJECT

public:
  // Loads the profile from `defaults`, which must outlive it. The stored preferred game is written back at
  // once: unchanged when it names a version, removed when it does not.
  explicit DozoduzProfile(UserDefaults& defaults, QObject* parent = nullptr);

  // The one instance, over the standard user defaults; created on first use, kept until the process ends.
  static DozoduzProfile& shared();

  // In the order they were added; repeats stay when the stored list has them.
  const std::vector<quarn::GameVersion>& ownedGames() const { return ownedGames_; }
  std::optional<quarn::GameVersion> preferredGame() const { return preferredGame_; }
  // Stores the value (notifying only on a change) and always writes it to the defaults, removing the key
  // when there is none.
  void setPreferredGame(std::optional<quarn::GameVersion> game);

  // Adds the version at the end (unless owned already) or removes every occurrence; writes the list only
  // when it changed.
  void setOwned(quarn::GameVersion version, bool owned);
  // Adds the version resolved for the document's save to the owned games; nothing when no save is loaded.
  void noteOpened(const SaveDocument& document);

  // The versions the loaded save can be, in declaration order; all twenty with nothing loaded.
  static std::vector<quarn::GameVersion> candidateVersions(const LoadedSave& save);
  std::vector<quarn::GameVersion> candidateVersions(const SaveDocument& document) const;
  // The game a Generation IV or V save records as its own, when it is one of the save's candidates.
  static std::optional<quarn::GameVersion> recordedVersion(const LoadedSave& save);
  // The versions a game menu offers for the loaded save: the recorded game alone where the save records
  // one (the preferred game can't change it), else the candidates.
  static std::vector<quarn::GameVersion> choosableVersions(const LoadedSave& save);

  // The game a Generation IV or V save records as its own, whatever the preferred game; else the preferred
  // game when the save can be that game, else the first candidate of the save; with nothing loaded the
  // preferred game, or FireRed without one.
  quarn::GameVersion resolvedVersion(const LoadedSave& save) const;
  quarn::GameVersion resolvedVersion(const SaveDocument& document) const;
  // The same for a Generation III save, or for no save (nullptr).
  quarn::GameVersion resolvedVersion(const quarn::GBASave* save) const;
  // `resolvedVersion` with `preferredGame` as the preferred game: any thread.
  static quarn::GameVersion resolvedVersion(const LoadedSave& save,
                                            std::optional<quarn::GameVersion> preferredGame);

signals:
  void ownedGamesChanged();
  void preferredGameChanged();

private:
  void writeOwnedGames();

  std::vector<quarn::GameVersion> ownedGames_;
  std::optional<quarn::GameVersion> preferredGame_;
  UserDefaults& defaults_;
};

} // namespace ostrel
