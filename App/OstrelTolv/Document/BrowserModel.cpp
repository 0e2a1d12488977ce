#include "OstrelTolv/Document/BrowserModel.h"

#include <utility>

#include <QLocale>

#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

using quarn::GBASave;
using CreateDestination = SaveDocument::CreateDestination;

constexpr int maxPartySize = 6;

bool validBox(int box)
{
  return box >= 0 && box < GBASave::boxCount;
}

// Whether any Generation III save has this slot (party 0–5, box 0–13 slot 0–29).
bool validLocation(const SlotLocation& location)
{
  if (location.container.isParty())
    return location.slot >= 0 && location.slot < maxPartySize;
  return validBox(*location.container.boxIndex()) && location.slot >= 0 &&
         location.slot < GBASave::slotsPerBox;
}

QString boxLabel(const GBASave& save, int box)
{
  const QString name = recordsupport::trimmedOfSpacesAndTabs(QString::fromStdString(save.boxName(box)));
  return name.isEmpty() ? QStringLiteral("Box ") + QString::number(box + 1) : name;
}

// Letter case is ignored by the current locale's rules; accents count. Both sides are in canonical
// composed form, so a precomposed and a decomposed "é" are the same letter.
QString foldedForMatching(const QString& text, const QLocale& locale)
{
  return locale.toLower(text.normalized(QString::NormalizationForm_C));
}

} // namespace

BrowserModel::BrowserModel(QObject* parent) : QObject(parent) {}

std::optional<quarn::Pk3> BrowserModel::pokemon(const SlotLocation& location, const quarn::GBASave& save)
{
  const int slot = location.slot;
  if (location.container.isParty()) {
    const std::vector<quarn::Pk3> party = save.party();
    if (slot < 0 || static_cast<std::size_t>(slot) >= party.size())
      return std::nullopt;
    return party[static_cast<std::size_t>(slot)];
  }
  const int box = *location.container.boxIndex();
  if (!validBox(box) || slot < 0 || slot >= GBASave::slotsPerBox)
    return std::nullopt;
  return save.box(box)[static_cast<std::size_t>(slot)];
}

// --- State -----------------------------------------------------------------------------------------------

bool BrowserModel::setSelection(const StorageSelection& selection)
{
  if (!selection.isParty() && !validBox(*selection.boxIndex()))
    return false;
  if (selection_ != selection) {
    selection_ = selection;
    emit selectionChanged();
  }
  return true;
}

bool BrowserModel::setSelectedSlot(const std::optional<SlotLocation>& slot)
{
  if (slot && !validLocation(*slot))
    return false;
  if (selectedSlot_ != slot) {
    selectedSlot_ = slot;
    emit selectedSlotChanged();
  }
  return true;
}

void BrowserModel::setInspectorPresented(bool presented)
{
  if (inspectorPresented_ == presented)
    return;
  inspectorPresented_ = presented;
  emit inspectorPresentedChanged(presented);
}

void BrowserModel::setSettingsPresented(bool presented)
{
  if (settingsPresented_ == presented)
    return;
  settingsPresented_ = presented;
  emit settingsPresentedChanged(presented);
}

void BrowserModel::setSearchText(const QString& text)
{
  if (searchText_ == text)
    return;
  searchText_ = text;
  emit searchTextChanged();
}

void BrowserModel::setCreationPresented(bool presented)
{
  if (creationPresented_ == presented)
    return;
  creationPresented_ = presented;
  emit creationPresentedChanged(presented);
}

void BrowserModel::setCreationDestination(const CreateDestination& destination)
{
  if (creationDestination_ == destination)
    return;
  creationDestination_ = destination;
  emit creationDestinationChanged();
}

// --- Operations ------------------------------------------------------------------------------------------

bool BrowserModel::navigate(const SlotLocation& location)
{
  if (!validLocation(location))
    return false;
  const std::optional<int> box = location.container.boxIndex();
  setSelection(box ? StorageSelection::box(*box) : StorageSelection::party());
  setSelectedSlot(location);
  setInspectorPresented(true);
  return true;
}

void BrowserModel::resetSelection(const quarn::GBASave* save)
{
  setSearchText(QString());
  searchIndexGeneration_.reset();
  searchIndex_.clear();
  setSelection(StorageSelection::party());
  if (!save) {
    setSelectedSlot(std::nullopt);
    setInspectorPresented(false);
    return;
  }
  std::optional<SlotLocation> first;
  if (save->partyCount() > 0) {
    first = SlotLocation::party(0);
  } else {
    // The first Pokémon of the first box that holds any; the grid keeps showing the party.
    for (int box = 0; box < GBASave::boxCount && !first; ++box) {
      const auto boxSlots = save->box(box);
      for (int slot = 0; slot < GBASave::slotsPerBox; ++slot) {
        if (boxSlots[static_cast<std::size_t>(slot)]) {
          first = SlotLocation::box(box, slot);
          break;
        }
      }
    }
  }
  setSelectedSlot(first);
  setInspectorPresented(first.has_value());
}

bool BrowserModel::presentCreation(const std::optional<CreateDestination>& destination,
                                   const quarn::GBASave* save)
{
  if (destination && destination->kind == CreateDestination::Kind::box &&
      !validLocation(SlotLocation::box(destination->box, destination->slot)))
    return false;
  setCreationDestination(destination ? *destination : smartDefaultDestination(save));
  setCreationPresented(true);
  return true;
}

CreateDestination BrowserModel::smartDefaultDestination(const quarn::GBASave* save) const
{
  const CreateDestination shown = selection_.isParty() ? CreateDestination::toParty()
                                                       : CreateDestination::toBox(*selection_.boxIndex(), 0);
  if (!save)
    return shown;
  const auto firstEmpty = [save](int box) -> std::optional<int> {
    const auto boxSlots = save->box(box);
    for (int slot = 0; slot < GBASave::slotsPerBox; ++slot)
      if (!boxSlots[static_cast<std::size_t>(slot)])
        return slot;
    return std::nullopt;
  };
  if (const std::optional<int> box = selection_.boxIndex())
    if (const std::optional<int> slot = firstEmpty(*box))
      return CreateDestination::toBox(*box, *slot);
  if (save->partyCount() < maxPartySize)
    return CreateDestination::toParty();
  for (int box = 0; box < GBASave::boxCount; ++box)
    if (const std::optional<int> slot = firstEmpty(box))
      return CreateDestination::toBox(box, *slot);
  // Everything is full: the shown place, where creating then stores nothing.
  return shown;
}

void BrowserModel::rebuildIndex(const quarn::GBASave& save, qint64 generation)
{
  GameDataService& data = GameDataService::shared();
  std::vector<IndexEntry> index;
  const auto add = [&](const SlotLocation& location, const quarn::Pk3& record, const QString& label) {
    ++recordsDecoded_;
    PokemonPresentation presentation(record, record.decoded(), data);
    QString species = presentation.speciesName().normalized(QString::NormalizationForm_C);
    QString nickname = presentation.displayName().normalized(QString::NormalizationForm_C);
    index.push_back(
        {SearchResult{location, std::move(presentation), label}, std::move(species), std::move(nickname)});
  };
  const std::vector<quarn::Pk3> party = save.party();
  for (std::size_t i = 0; i < party.size(); ++i)
    add(SlotLocation::party(static_cast<int>(i)), party[i], QStringLiteral("Party"));
  for (int box = 0; box < GBASave::boxCount; ++box) {
    const QString label = boxLabel(save, box);
    const auto boxSlots = save.box(box);
    for (int slot = 0; slot < GBASave::slotsPerBox; ++slot)
      if (const auto& record = boxSlots[static_cast<std::size_t>(slot)])
        add(SlotLocation::box(box, slot), *record, label);
  }
  searchIndex_ = std::move(index);
  searchIndexGeneration_ = generation;
}

std::vector<SearchResult> BrowserModel::searchResults(const quarn::GBASave& save, qint64 generation)
{
  const QString query = searchText_.trimmed();
  if (query.isEmpty())
    return {};
  if (searchIndexGeneration_ != generation)
    rebuildIndex(save, generation);
  const QLocale locale;
  const QString needle = foldedForMatching(query, locale);
  std::vector<SearchResult> hits;
  for (const IndexEntry& entry : searchIndex_) {
    if (locale.toLower(entry.speciesName).contains(needle) || locale.toLower(entry.nickname).contains(needle))
      hits.push_back(entry.result);
  }
  return hits;
}

} // namespace ostrel
