#include "OstrelTolv/Document/DozoduzProfile.h"

#include <algorithm>

#include <QStringList>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"

namespace ostrel {

using quarn::GameVersion;

namespace {

bool contains(const std::vector<GameVersion>& list, GameVersion version)
{
  return std::find(list.begin(), list.end(), version) != list.end();
}

std::optional<GameVersion> versionNamed(const QString& text)
{
  return quarn::gameVersionFromRawValue(text.toStdString());
}

QString nameOf(GameVersion version)
{
  const std::string_view raw = quarn::rawValue(version);
  return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

} // namespace

DozoduzProfile::DozoduzProfile(UserDefaults& defaults, QObject* parent) : QObject(parent), defaults_(defaults)
{
  if (const std::optional<QStringList> stored = defaults_.stringList(SettingsKeys::ownedGames)) {
    for (const QString& text : *stored) {
      if (const std::optional<GameVersion> version = versionNamed(text))
        ownedGames_.push_back(*version);
    }
  }
  std::optional<GameVersion> preferred;
  if (const std::optional<QString> text = defaults_.stringValue(SettingsKeys::preferredGame))
    preferred = versionNamed(*text);
  setPreferredGame(preferred);
}

DozoduzProfile& DozoduzProfile::shared()
{
  // Never destroyed: it lives until the process ends, past the application object.
  static DozoduzProfile* const instance = new DozoduzProfile(UserDefaults::standard());
  return *instance;
}

void DozoduzProfile::setPreferredGame(std::optional<GameVersion> game)
{
  const bool changed = preferredGame_ != game;
  preferredGame_ = game;
  if (game)
    defaults_.setString(SettingsKeys::preferredGame, nameOf(*game));
  else
    defaults_.remove(SettingsKeys::preferredGame);
  if (changed)
    emit preferredGameChanged();
}

void DozoduzProfile::setOwned(GameVersion version, bool owned)
{
  if (owned) {
    if (contains(ownedGames_, version))
      return;
    ownedGames_.push_back(version);
  } else {
    if (!contains(ownedGames_, version))
      return;
    std::erase(ownedGames_, version);
  }
  writeOwnedGames();
  emit ownedGamesChanged();
}

void DozoduzProfile::noteOpened(const SaveDocument& document)
{
  if (std::holds_alternative<std::monostate>(document.loaded()))
    return;
  const GameVersion version = resolvedVersion(document);
  if (contains(ownedGames_, version))
    return;
  ownedGames_.push_back(version);
  writeOwnedGames();
  emit ownedGamesChanged();
}

void DozoduzProfile::writeOwnedGames()
{
  QStringList names;
  for (GameVersion version : ownedGames_)
    names.append(nameOf(version));
  defaults_.setStringList(SettingsKeys::ownedGames, names);
}

std::vector<GameVersion> DozoduzProfile::candidateVersions(const LoadedSave& save)
{
  using G = GameVersion;
  if (const auto* gen3 = std::get_if<quarn::GBASave>(&save))
    return quarn::GameVersions::versions(gen3->variant());
  if (std::holds_alternative<quarn::Gen1Save>(save))
    return {G::red, G::blue, G::yellow};
  if (const auto* gen2 = std::get_if<quarn::Gen2Save>(&save)) {
    if (gen2->family() == quarn::Gen2SaveFile::Family::crystal)
      return {G::crystal};
    return {G::gold, G::silver};
  }
  if (const auto* gen4 = std::get_if<quarn::Gen4Save>(&save)) {
    switch (gen4->layout()) {
    case quarn::Gen4Save::Layout::diamondPearl:
      return {G::diamond, G::pearl};
    case quarn::Gen4Save::Layout::platinum:
      return {G::platinum};
    case quarn::Gen4Save::Layout::heartGoldSoulSilver:
      return {G::heartGold, G::soulSilver};
    }
  }
  if (const auto* gen5 = std::get_if<quarn::Gen5Save>(&save)) {
    if (gen5->layout() == quarn::Gen5Save::Layout::black2White2)
      return {G::black2, G::white2};
    return {G::black, G::white};
  }
  return {quarn::allGameVersions.begin(), quarn::allGameVersions.end()};
}

std::vector<GameVersion> DozoduzProfile::candidateVersions(const SaveDocument& document) const
{
  return candidateVersions(document.loaded());
}

namespace {

GameVersion resolvedGen3(const quarn::GBASave* save, std::optional<GameVersion> preferredGame)
{
  const std::vector<GameVersion> candidates =
      save ? quarn::GameVersions::versions(save->variant())
           : std::vector<GameVersion>(quarn::allGameVersions.begin(), quarn::allGameVersions.end());
  if (preferredGame && contains(candidates, *preferredGame))
    return *preferredGame;
  if (save && !candidates.empty())
    return candidates.front();
  return GameVersion::fireRed;
}

} // namespace

GameVersion DozoduzProfile::resolvedVersion(const quarn::GBASave* save) const
{
  return resolvedGen3(save, preferredGame_);
}

std::optional<GameVersion> DozoduzProfile::recordedVersion(const LoadedSave& save)
{
  std::optional<GameVersion> recorded;
  if (const auto* gen4 = std::get_if<quarn::Gen4Save>(&save))
    recorded = gen4->recordedVersion();
  else if (const auto* gen5 = std::get_if<quarn::Gen5Save>(&save))
    recorded = gen5->recordedVersion();
  if (recorded && contains(candidateVersions(save), *recorded))
    return recorded;
  return std::nullopt;
}

std::vector<GameVersion> DozoduzProfile::choosableVersions(const LoadedSave& save)
{
  if (const std::optional<GameVersion> recorded = recordedVersion(save))
    return {*recorded};
  return candidateVersions(save);
}

GameVersion DozoduzProfile::resolvedVersion(const LoadedSave& save) const
{
  return resolvedVersion(save, preferredGame_);
}

GameVersion DozoduzProfile::resolvedVersion(const LoadedSave& save, std::optional<GameVersion> preferredGame)
{
  // A Generation IV or V save that records its own game is that game: the preference can't make it another.
  if (const std::optional<GameVersion> recorded = recordedVersion(save))
    return *recorded;
  const std::vector<GameVersion> candidates = candidateVersions(save);
  if (preferredGame && contains(candidates, *preferredGame))
    return *preferredGame;
  const LoadedSaveKind loadedKind = kind(save);
  if (loadedKind != LoadedSaveKind::gen3 && loadedKind != LoadedSaveKind::none && !candidates.empty())
    return candidates.front();
  return resolvedGen3(std::get_if<quarn::GBASave>(&save), preferredGame);
}

GameVersion DozoduzProfile::resolvedVersion(const SaveDocument& document) const
{
  return resolvedVersion(document.loaded());
}

} // namespace ostrel
