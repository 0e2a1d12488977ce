#include "OstrelTolv/Companions/ItemTolvModel.h"

#include <algorithm>
#include <set>

#include <QLocale>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"

namespace ostrel {
namespace {

QString qstr(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ItemTolvModel::ItemTolvModel(SaveDocument& document, DozoduzService& service, DozoduzProfile& profile,
                             GameDataService& data, std::optional<std::int64_t> jumpTarget, QObject* parent)
    : QObject(parent), document_(document), service_(service), profile_(profile), data_(data),
      jumpTarget_(jumpTarget)
{
  connect(&document_, &SaveDocument::loadedChanged, this, &ItemTolvModel::refresh);
  connect(&document_, &SaveDocument::fileURLChanged, this, &ItemTolvModel::refresh);
  connect(&profile_, &DozoduzProfile::preferredGameChanged, this, &ItemTolvModel::refresh);
  refresh();
}

ItemTolvScreen ItemTolvModel::screen() const
{
  const auto& store = service_.store();
  if (!store)
    return ItemTolvScreen::unavailable;
  if (kind(document_.loaded()) == LoadedSaveKind::none && !profile_.preferredGame())
    return ItemTolvScreen::gameChooser;
  return store->hasItems(version()) ? ItemTolvScreen::columns : ItemTolvScreen::noItemContent;
}

quarn::GameVersion ItemTolvModel::version() const
{
  return profile_.resolvedVersion(document_);
}

std::vector<quarn::GameVersion> ItemTolvModel::candidateVersions() const
{
  return DozoduzProfile::choosableVersions(document_.loaded());
}

void ItemTolvModel::setVersion(quarn::GameVersion version)
{
  profile_.setPreferredGame(version);
  refresh();
}

bool ItemTolvModel::bagAvailable() const
{
  const LoadedSaveKind loaded = kind(document_.loaded());
  return loaded == LoadedSaveKind::gen3 || loaded == LoadedSaveKind::gen2 || loaded == LoadedSaveKind::gen4;
}

std::vector<quarn::ItemSummary> ItemTolvModel::filteredItems() const
{
  return filterItems(allItems_, search_);
}

void ItemTolvModel::setSearch(const QString& search)
{
  if (search_ == search)
    return;
  search_ = search;
  emit searchChanged();
}

void ItemTolvModel::setSelection(std::optional<std::int64_t> selection)
{
  if (selection_ == selection)
    return;
  selection_ = selection;
  emit selectionChanged();
  refresh();
}

void ItemTolvModel::setBagEditMode(bool on)
{
  if (bagEditMode_ == on)
    return;
  bagEditMode_ = on;
  emit bagEditModeChanged();
}

void ItemTolvModel::showDefaultState()
{
  setSearch(QString());
  setBagEditMode(false);
  setSelection(allItems_.empty() ? std::nullopt : std::optional<std::int64_t>(allItems_.front().id));
}

void ItemTolvModel::setJumpTarget(std::optional<std::int64_t> item)
{
  if (jumpTarget_ != item) {
    jumpTarget_ = item;
    emit jumpTargetChanged();
  }
  if (jumpTarget_ && lists(*jumpTarget_)) {
    const std::int64_t id = *jumpTarget_;
    jumpTarget_.reset();
    emit jumpTargetChanged();
    setSelection(id);
  }
}

bool ItemTolvModel::lists(std::int64_t id) const
{
  return std::any_of(allItems_.begin(), allItems_.end(),
                     [id](const quarn::ItemSummary& item) { return item.id == id; });
}

ItemTolvContextKey ItemTolvModel::contextKey() const
{
  return {version(), document_.fileURL(), selection_};
}

void ItemTolvModel::refresh()
{
  const quarn::GameVersion current = version();
  if (itemsVersion_ != current) {
    itemsVersion_ = current;
    reloadItems();
  }
  if (detailKey_ != contextKey())
    reloadDetail();
  emit screenChanged();
}

void ItemTolvModel::reloadItems()
{
  const auto& store = service_.store();
  if (!store)
    return;
  ++itemReloads_;
  const quarn::GameVersion v = version();
  allItems_.clear();
  for (quarn::ItemSummary& item : store->searchableItems(v))
    if (isRealItem(item))
      allItems_.push_back(std::move(item));
  // Without the version's shops, the shops of the games that number their items alike tell which items any
  // shop sells (Generations IV and V share their numbers).
  kindredSold_.reset();
  if (!shopListsKnown(allItems_)) {
    const int gen = quarn::generation(v);
    std::vector<quarn::GameVersion> kindred = quarn::GameVersions::versions(gen);
    if (gen == 4 || gen == 5) {
      const auto& other = quarn::GameVersions::versions(gen == 4 ? 5 : 4);
      kindred.insert(kindred.end(), other.begin(), other.end());
    }
    std::set<std::int64_t> sold;
    for (const quarn::GameVersion version : kindred)
      if (version != v)
        for (const quarn::ItemSummary& item : store->searchableItems(version))
          if (item.isSold)
            sold.insert(item.id);
    if (!sold.empty())
      kindredSold_ = std::move(sold);
  }
  findDataKnown_ = store->hasItemFinds(v);
  profile_.noteOpened(document_);
  emit itemsChanged();
  std::optional<std::int64_t> next;
  if (jumpTarget_ && lists(*jumpTarget_)) {
    next = *jumpTarget_;
    jumpTarget_.reset();
    emit jumpTargetChanged();
  } else if (selection_ && lists(*selection_)) {
    next = selection_;
  } else if (!allItems_.empty()) {
    next = allItems_.front().id;
  }
  if (next != selection_) {
    selection_ = next;
    emit selectionChanged();
  }
}

void ItemTolvModel::reloadDetail()
{
  detailKey_ = contextKey();
  ++detailReloads_;
  const auto& store = service_.store();
  const auto item = selection_
                        ? std::find_if(allItems_.begin(), allItems_.end(),
                                       [this](const quarn::ItemSummary& s) { return s.id == *selection_; })
                        : allItems_.end();
  if (!store || item == allItems_.end()) {
    detail_.reset();
    emit detailChanged();
    return;
  }
  const quarn::GameVersion v = version();
  ItemTolvDetail detail;
  detail.summary = *item;
  detail.version = v;
  detail.generation = quarn::generation(v);
  const std::int64_t id = item->id;
  switch (detail.generation) {
  case 2:
    detail.effect = store->gen2ItemDescription(id);
    break;
  case 3:
    if (data_.store() && id != 0) {
      detail.effect = data_.store()->itemDescription(id);
      if (const auto* sqlite = data_.sqliteStore())
        detail.berry = sqlite->berry(id);
    }
    if (const auto family = quarn::variant(v))
      detail.event = quarn::DistributionEvents::distributing(id, *family);
    break;
  case 4:
    detail.effect = store->gen4ItemDescription(id, v);
    break;
  case 5:
    detail.effect = store->gen5ItemDescription(id);
    break;
  default:
    break;
  }
  detail.marts = store->martsSelling(v, id);
  detail.finds = store->itemFinds(v, id);
  detail.shopDataKnown = shopListsKnown(allItems_);
  detail.soldInKindredShops = !kindredSold_ || kindredSold_->contains(id);
  detail.findDataKnown = findDataKnown_;
  detail_ = std::move(detail);
  emit detailChanged();
}

QString ItemTolvModel::gen2BagItemName(std::int64_t id) const
{
  for (const quarn::ItemSummary& item : allItems_)
    if (item.id == id)
      return QString::fromStdString(item.name);
  return QStringLiteral("Item #") + QString::number(id);
}

bool ItemTolvModel::isRealItem(const quarn::ItemSummary& item)
{
  const std::string& name = item.name;
  const auto begin = name.find_first_not_of(" \t");
  if (begin == std::string::npos)
    return false;
  const auto end = name.find_last_not_of(" \t");
  return name.substr(begin, end - begin + 1).find_first_not_of('?') != std::string::npos;
}

std::vector<quarn::ItemSummary> ItemTolvModel::filterItems(const std::vector<quarn::ItemSummary>& items,
                                                           const QString& search)
{
  const QString text = search.trimmed();
  if (text.isEmpty())
    return items;
  std::vector<quarn::ItemSummary> result;
  for (const quarn::ItemSummary& item : items)
    if (QString::fromStdString(item.name).contains(text, Qt::CaseInsensitive) ||
        QString::fromStdString(item.pocket).contains(text, Qt::CaseInsensitive))
      result.push_back(item);
  return result;
}

QString ItemTolvModel::regionLabel(quarn::GameVersion version)
{
  using V = quarn::GameVersion;
  switch (version) {
  case V::ruby:
  case V::sapphire:
  case V::emerald:
    return QStringLiteral("Hoenn");
  case V::fireRed:
  case V::leafGreen:
  case V::red:
  case V::blue:
  case V::yellow:
    return QStringLiteral("Kanto");
  case V::gold:
  case V::silver:
  case V::crystal:
  case V::heartGold:
  case V::soulSilver:
    return QStringLiteral("Johto");
  case V::diamond:
  case V::pearl:
  case V::platinum:
    return QStringLiteral("Sinnoh");
  default:
    return QStringLiteral("Unova");
  }
}

std::optional<ItemTolvTrainerLine> ItemTolvModel::trainerLine(const LoadedSave& save)
{
  const auto id = [](auto value) { return static_cast<std::uint16_t>(value & 0xFFFF); };
  if (const auto* gen3 = std::get_if<quarn::GBASave>(&save))
    return ItemTolvTrainerLine{gen3->trainerID(), gen3->playTimeHours(), gen3->playTimeMinutes()};
  if (const auto* gen1 = std::get_if<quarn::Gen1Save>(&save))
    return ItemTolvTrainerLine{id(gen1->trainerID()), gen1->playTime().hours, gen1->playTime().minutes};
  if (const auto* gen2 = std::get_if<quarn::Gen2Save>(&save))
    return ItemTolvTrainerLine{id(gen2->trainerID()), gen2->playTime().hours, gen2->playTime().minutes};
  if (const auto* gen4 = std::get_if<quarn::Gen4Save>(&save))
    return ItemTolvTrainerLine{id(gen4->fullTrainerID()), gen4->playTime().hours, gen4->playTime().minutes};
  if (const auto* gen5 = std::get_if<quarn::Gen5Save>(&save))
    return ItemTolvTrainerLine{id(gen5->fullTrainerID()), gen5->playTime().hours, gen5->playTime().minutes};
  return std::nullopt;
}

QString ItemTolvModel::playTimeText(std::int64_t hours, std::int64_t minutes)
{
  return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString ItemTolvModel::priceText(std::int64_t price)
{
  return price < 1 ? QStringLiteral("NOT SOLD") : QLocale().toString(static_cast<qlonglong>(price));
}

std::vector<quarn::MartEntry> ItemTolvModel::dedupedMarts(const std::vector<quarn::MartEntry>& marts)
{
  std::vector<quarn::MartEntry> kept;
  std::set<std::string> seen;
  for (const quarn::MartEntry& mart : marts)
    if (seen.insert(mart.displayName).second)
      kept.push_back(mart);
  return kept;
}

std::vector<ItemTolvFindGroup> ItemTolvModel::findGroups(const std::vector<quarn::ItemFind>& finds)
{
  static const std::tuple<const char*, const char*, const char*> table[] = {
      {"ground", "Item Balls", "circle.circle.fill"},
      {"hidden", "Hidden Items", "eye.slash.fill"},
      {"gift", "Gifts", "gift.fill"},
  };
  std::vector<ItemTolvFindGroup> groups;
  for (const auto& [method, label, icon] : table) {
    ItemTolvFindGroup group{QString::fromUtf8(method), QString::fromUtf8(label), QString::fromUtf8(icon), {}};
    for (const quarn::ItemFind& find : finds)
      if (find.method == method)
        group.finds.push_back(find);
    if (!group.finds.empty())
      groups.push_back(std::move(group));
  }
  return groups;
}

ItemStatusBadge ItemTolvModel::statusBadge(const ItemTolvDetail& detail)
{
  if (detail.event)
    return ItemStatusBadge::eventExclusive;
  if (detail.summary.isSold)
    return ItemStatusBadge::inShops;
  if (!detail.finds.empty())
    return ItemStatusBadge::fieldFind;
  return ItemStatusBadge::none;
}

std::pair<QString, bool> ItemTolvModel::effectText(const ItemTolvDetail& detail)
{
  if (detail.effect)
    return {QString::fromStdString(*detail.effect), false};
  return {detail.generation == 1 ? QStringLiteral("Generation I games don't show in-game item descriptions.")
                                 : QStringLiteral("No effect information is bundled for this item."),
          true};
}

bool ItemTolvModel::shopListsKnown(const std::vector<quarn::ItemSummary>& items)
{
  const auto ball = std::find_if(items.begin(), items.end(),
                                 [](const quarn::ItemSummary& item) { return item.name == "Pok\u00e9 Ball"; });
  if (ball != items.end())
    return ball->isSold;
  return std::any_of(items.begin(), items.end(), [](const quarn::ItemSummary& item) { return item.isSold; });
}

QString ItemTolvModel::noShopDataText(quarn::GameVersion version)
{
  return QStringLiteral("No shop data for ") + QString::fromUtf8(quarn::displayName(version)) +
         QStringLiteral(" yet.");
}

ItemTolvEmptyLine ItemTolvModel::buyEmptyLine(const ItemTolvDetail& detail)
{
  // Without the version's shop lists the data cannot say an item is not sold.
  if (!detail.shopDataKnown)
    return {QStringLiteral("cart"), noShopDataText(detail.version)};
  return {QStringLiteral("cart"), detail.finds.empty()
                                      ? QStringLiteral("Not sold in shops in this game.")
                                      : QStringLiteral("Not sold in shops — see where to find it below.")};
}

ItemTolvEmptyLine ItemTolvModel::findEmptyLine(const ItemTolvDetail& detail)
{
  const bool diamondPearl =
      detail.version == quarn::GameVersion::diamond || detail.version == quarn::GameVersion::pearl;
  if (!detail.marts.empty())
    return {QStringLiteral("mappin.slash"),
            QStringLiteral("No item-ball, hidden, or gift spots — buy it in shops above.")};
  // Only while the data holds none of the version's finds: with some, this item simply has none.
  if (diamondPearl && !detail.findDataKnown)
    return {QStringLiteral("exclamationmark.triangle"),
            QStringLiteral("Field-item locations aren’t catalogued for Diamond & Pearl yet — their overworld "
                           "item data ships in a binary event file we don’t decode. Platinum and "
                           "HeartGold/SoulSilver ARE fully mapped, and this item may still be findable in "
                           "D/P.")};
  return {QStringLiteral("mappin.slash"),
          QStringLiteral("No acquisition source is modeled for this item in this game.")};
}

QString ItemTolvModel::eventSentence(quarn::DistributionEvent event)
{
  return QStringLiteral("Event exclusive. The ") + qstr(quarn::displayName(event)) +
         QStringLiteral(
             " was only ever handed out at official Nintendo distribution events, which have long since "
             "ended — so it can’t be bought, found, or received in normal play. It unlocks ") +
         qstr(quarn::unlocks(event)) + u'.';
}

} // namespace ostrel
