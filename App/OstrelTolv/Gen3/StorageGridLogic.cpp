#include "OstrelTolv/Gen3/StorageGridLogic.h"

#include <algorithm>

#include <QStringList>

#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel::StorageGridLogic {

namespace {

QString trimSpacesAndTabs(const QString& text)
{
  qsizetype start = 0;
  qsizetype end = text.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (start < end && blank(text[start]))
    ++start;
  while (end > start && blank(text[end - 1]))
    --end;
  return text.mid(start, end - start);
}

} // namespace

QString boxDisplayName(const QString& storedName, int index)
{
  const QString trimmed = trimSpacesAndTabs(storedName);
  return trimmed.isEmpty() ? QStringLiteral("Box %1").arg(index + 1) : trimmed;
}

QString boxDisplayName(const quarn::GBASave& save, int index)
{
  if (index < 0 || index >= quarn::GBASave::boxCount)
    return boxDisplayName(QString(), index);
  return boxDisplayName(QString::fromStdString(save.boxName(index)), index);
}

int boxAfterStep(const std::optional<int>& shownBox, int step)
{
  constexpr int count = quarn::GBASave::boxCount;
  if (!shownBox)
    return step > 0 ? 0 : count - 1;
  const int target = (*shownBox + step) % count;
  return target < 0 ? target + count : target;
}

void advanceBoxWrapping(BrowserModel& browser, int step)
{
  const int target = boxAfterStep(browser.selection().boxIndex(), step);
  // The model notifies only on a change, so re-showing the same box stays silent.
  browser.setSelection(StorageSelection::box(target));
}

QString pagerText(int occupied, int boxIndex)
{
  return QStringLiteral("%1 of %2 stored  \u00B7  Box %3 of %4")
      .arg(occupied)
      .arg(quarn::GBASave::slotsPerBox)
      .arg(boxIndex + 1)
      .arg(quarn::GBASave::boxCount);
}

void selectOrCreate(BrowserModel& browser, const SlotLocation& location, bool hasPokemon)
{
  if (hasPokemon) {
    browser.setSelectedSlot(location);
    browser.setInspectorPresented(true);
    return;
  }
  browser.setSelectedSlot(std::nullopt);
  const auto box = location.container.boxIndex();
  const SaveDocument::CreateDestination destination =
      box ? SaveDocument::CreateDestination::toBox(*box, location.slot)
          : SaveDocument::CreateDestination::toParty();
  browser.presentCreation(destination, nullptr);
}

QString describe(const PokemonPresentation& presentation)
{
  QStringList parts;
  const QString species = presentation.speciesName();
  const QString nickname = presentation.nickname();
  const quarn::Pk3& pk = presentation.pk();
  const quarn::DecodedPk3& decoded = presentation.decoded();
  // An Egg has neither a name of its own nor a level yet.
  if (decoded.isEgg)
    parts << QStringLiteral("Egg of ") + species;
  else if (nickname.compare(species, Qt::CaseInsensitive) == 0)
    parts << species;
  else
    parts << species + QStringLiteral(" nicknamed ") + nickname;
  if (!decoded.isEgg && pk.isParty() && pk.level() > 0)
    parts << QStringLiteral("level %1").arg(pk.level());
  if (decoded.isShiny)
    parts << QStringLiteral("shiny");
  if (const auto info = presentation.data().species(decoded.species); info && !info->types.empty()) {
    QStringList types;
    for (const quarn::MoveType type : info->types)
      types << TypeChip::displayName(type);
    parts << types.join(u' ') + QStringLiteral(" type");
  }
  if (decoded.heldItem != 0)
    parts << QStringLiteral("holding ") + presentation.heldItemName();
  return parts.join(QStringLiteral(", "));
}

QString emptySlotDescription(const SlotLocation& location)
{
  return (location.container.isParty() ? QStringLiteral("Empty party slot %1")
                                       : QStringLiteral("Empty box slot %1"))
      .arg(location.slot + 1);
}

void healMember(quarn::Pk3& record, const quarn::BaseStats& base, GameDataService& data)
{
  const quarn::DecodedPk3 decoded = record.decoded();
  for (int k = 0; k < 4; ++k) {
    const std::int64_t id = decoded.moves[static_cast<std::size_t>(k)];
    if (id == 0)
      continue;
    const auto move = data.move(id);
    if (!move)
      continue;
    const std::int64_t pp = quarn::Pk3::maxPP(move->pp, decoded.ppUps[static_cast<std::size_t>(k)]);
    record.setPP(k, static_cast<std::uint8_t>(std::clamp<std::int64_t>(pp, 0, 255)));
  }
  record.clearStatus();
  record.recomputeBattleStats(base);
}

int autoHeal(SaveDocument& document, const quarn::GBASave& save, GameDataService& data,
             quarn::GameVersion version)
{
  int edits = 0;
  const std::vector<quarn::Pk3> party = save.party();
  for (int i = 0; i < static_cast<int>(party.size()); ++i) {
    const auto species = data.species(party[static_cast<std::size_t>(i)].decoded().species, version);
    if (!species)
      continue;
    // The record healed is the document's current one; the edit refuses a slot past its party.
    const quarn::BaseStats base = species->baseStats;
    if (document.edit(SlotLocation::party(i), [&](quarn::Pk3& pk) { healMember(pk, base, data); }))
      ++edits;
  }
  return edits;
}

std::vector<SlotMenuEntry> slotMenuEntries(const SaveDocument& document, const SlotLocation& location,
                                           bool hasPokemon)
{
  using Action = SlotMenuEntry::Action;
  std::vector<SlotMenuEntry> entries;
  const auto* save = std::get_if<quarn::GBASave>(&document.loaded());
  if (hasPokemon)
    entries.push_back({Action::copy, true, false});
  if (!location.container.isParty())
    entries.push_back({Action::paste, document.canPaste(location), false});
  if (hasPokemon) {
    bool canRelease = false;
    if (save) {
      if (location.container.isParty())
        canRelease = location.slot >= 0 && location.slot < save->partyCount() && save->partyCount() >= 2;
      else
        canRelease = document.canClear(location);
    }
    entries.push_back({Action::release, canRelease, true});
  }
  return entries;
}

void performSlotMenuAction(SaveDocument& document, const SlotLocation& location, SlotMenuEntry::Action action)
{
  switch (action) {
  case SlotMenuEntry::Action::copy:
    document.copyPokemon(location);
    break;
  case SlotMenuEntry::Action::paste:
    document.pastePokemon(location);
    break;
  case SlotMenuEntry::Action::release:
    document.releasePokemon(location);
    break;
  }
}

} // namespace ostrel::StorageGridLogic
