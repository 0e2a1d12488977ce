#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "OstrelTolv/Services/LoadedSave.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/BerryInfo.h"
#include "QuarnKit/Legality/DistributionEvent.h"

namespace ostrel {

class DozoduzProfile;
class DozoduzService;
class GameDataService;
class SaveDocument;

// What an item's price tag says: its buy price where a shop sells it; "NOT SOLD" where the version's shops are
// known and none sells it; without the version's shops, the price when a shop of a game with the same item
// numbers sells it, and nothing when none does (a Cherish Ball or an Apricorn ball is sold nowhere).
enum class ItemPriceShown { buyPrice, notSold, nothing };
inline ItemPriceShown itemPriceShown(std::int64_t price, bool sold, bool shopDataKnown, bool soldInKindredShops)
{
  if (price < 1)
    return ItemPriceShown::notSold;
  if (sold)
    return ItemPriceShown::buyPrice;
  if (shopDataKnown)
    return ItemPriceShown::notSold;
  return soldInKindredShops ? ItemPriceShown::buyPrice : ItemPriceShown::nothing;
}

// Whether an item's buy price is shown.
inline bool itemShowsBuyPrice(std::int64_t price, bool sold, bool shopDataKnown, bool soldInKindredShops = true)
{
  return itemPriceShown(price, sold, shopDataKnown, soldInKindredShops) == ItemPriceShown::buyPrice;
}

// The loaded detail of one item of the Item Tolv.

struct ItemTolvDetail {
  quarn::ItemSummary summary;
  std::optional<std::string> effect;
  std::vector<quarn::MartEntry> marts;
  std::vector<quarn::ItemFind> finds;
  std::optional<quarn::DistributionEvent> event;
  std::optional<quarn::BerryInfo> berry;
  int generation = 3;
  quarn::GameVersion version = quarn::GameVersion::fireRed;
  // Whether the data holds the version's shop lists (shopListsKnown).
  bool shopDataKnown = true;
  // Without them: whether a shop of a game with the same item numbers sells the item (true when no such
  // game's shops are known either).
  bool soldInKindredShops = true;
  // Whether the data holds any field find of the version.
  bool findDataKnown = true;

  ItemPriceShown priceShown() const
  {
    return itemPriceShown(summary.price, summary.isSold || !marts.empty(), shopDataKnown, soldInKindredShops);
  }
  bool showsBuyPrice() const { return priceShown() == ItemPriceShown::buyPrice; }
};

// What the detail is loaded for; the save's revision is not part of it, so an edit reloads nothing.
struct ItemTolvContextKey {
  quarn::GameVersion version = quarn::GameVersion::fireRed;
  std::optional<QString> url;
  std::optional<std::int64_t> selection;
  friend bool operator==(const ItemTolvContextKey&, const ItemTolvContextKey&) = default;
};

enum class ItemTolvScreen { unavailable, gameChooser, noItemContent, columns };
enum class ItemStatusBadge { none, eventExclusive, inShops, fieldFind };

// The public trainer ID and play time of the open save.
struct ItemTolvTrainerLine {
  std::uint16_t trainerID = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  friend bool operator==(const ItemTolvTrainerLine&, const ItemTolvTrainerLine&) = default;
};

// One group of find spots by method.
struct ItemTolvFindGroup {
  QString id;
  QString label;
  QString icon;
  std::vector<quarn::ItemFind> finds;
};

// A fixed sentence shown where a card has nothing to list.
struct ItemTolvEmptyLine {
  QString icon;
  QString text;
  friend bool operator==(const ItemTolvEmptyLine&, const ItemTolvEmptyLine&) = default;
};

// The state of the Item Tolv tab without its widgets: which screen shows, the item list of the resolved game
// (reloaded when that game changes), the selection, the search, the bag-edit mode and the loaded detail of
// the selected item (reloaded when the game, the save's file or the selection changes). A pending jump target
// is applied once a list holds its item.
class ItemTolvModel : public QObject {
  Q_OBJECT
public:
  ItemTolvModel(SaveDocument& document, DozoduzService& service, DozoduzProfile& profile,
                GameDataService& data, std::optional<std::int64_t> jumpTarget = std::nullopt,
                QObject* parent = nullptr);

  ItemTolvScreen screen() const;
  quarn::GameVersion version() const;
  // The versions the game menu offers (DozoduzProfile::choosableVersions).
  std::vector<quarn::GameVersion> candidateVersions() const;
  bool isAmbiguous() const { return candidateVersions().size() >= 2; }
  // Makes the version the preferred game.
  void setVersion(quarn::GameVersion version);
  bool bagAvailable() const;

  const std::vector<quarn::ItemSummary>& allItems() const { return allItems_; }
  // While the version's shops are unknown: the items that shops of the games sharing its item numbers sell;
  // nothing when the version's shops are known or no such game's are.
  const std::optional<std::set<std::int64_t>>& kindredSoldItems() const { return kindredSold_; }
  std::vector<quarn::ItemSummary> filteredItems() const;
  const QString& search() const { return search_; }
  void setSearch(const QString& search);
  std::optional<std::int64_t> selection() const { return selection_; }
  void setSelection(std::optional<std::int64_t> selection);
  bool bagEditMode() const { return bagEditMode_; }
  void setBagEditMode(bool on);
  // The state the tab starts in: no search, bag editing off, the first listed item selected.
  void showDefaultState();
  const std::optional<ItemTolvDetail>& detail() const { return detail_; }

  std::optional<std::int64_t> jumpTarget() const { return jumpTarget_; }
  // Another feature asks to show an item: selected at once when listed, else kept pending.
  void setJumpTarget(std::optional<std::int64_t> item);

  // How often each reload ran (for tests and diagnostics).
  int itemReloads() const { return itemReloads_; }
  int detailReloads() const { return detailReloads_; }

  // The Generation II bag editor's item names, from the loaded list.
  QString gen2BagItemName(std::int64_t id) const;

  // A name that is not empty and not only question marks once spaces and tabs are trimmed.
  static bool isRealItem(const quarn::ItemSummary& item);
  // Items whose name or pocket contains the search (white space and line breaks trimmed), ignoring case.
  static std::vector<quarn::ItemSummary> filterItems(const std::vector<quarn::ItemSummary>& items,
                                                     const QString& search);
  static QString regionLabel(quarn::GameVersion version);
  static std::optional<ItemTolvTrainerLine> trainerLine(const LoadedSave& save);
  // "%d:%02d".
  static QString playTimeText(std::int64_t hours, std::int64_t minutes);
  // "NOT SOLD" below 1, else the price in the current locale's grouping.
  static QString priceText(std::int64_t price);
  // Whether the data holds the version's shop lists: its standard Poké Mart, which sells the Poké Ball from the
  // start in every version, is among them (a list without a Poké Ball falls back to any item being sold). The
  // data may hold a version's special clerks without its standard stock (Black 2/White 2).
  static bool shopListsKnown(const std::vector<quarn::ItemSummary>& items);
  // "No shop data for <game> yet.": what the list and the detail say where the shop lists are not known.
  static QString noShopDataText(quarn::GameVersion version);
  static std::vector<quarn::MartEntry> dedupedMarts(const std::vector<quarn::MartEntry>& marts);
  static std::vector<ItemTolvFindGroup> findGroups(const std::vector<quarn::ItemFind>& finds);
  static ItemStatusBadge statusBadge(const ItemTolvDetail& detail);
  // The effect text, or the generation's fallback (second: whether it is the fallback).
  static std::pair<QString, bool> effectText(const ItemTolvDetail& detail);
  static ItemTolvEmptyLine buyEmptyLine(const ItemTolvDetail& detail);
  static ItemTolvEmptyLine findEmptyLine(const ItemTolvDetail& detail);
  // The ticket sentence of an event card.
  static QString eventSentence(quarn::DistributionEvent event);

signals:
  void screenChanged();
  void itemsChanged();
  void selectionChanged();
  void detailChanged();
  void searchChanged();
  void bagEditModeChanged();
  void jumpTargetChanged();

private:
  void refresh();
  void reloadItems();
  void reloadDetail();
  ItemTolvContextKey contextKey() const;
  bool lists(std::int64_t id) const;

  SaveDocument& document_;
  DozoduzService& service_;
  DozoduzProfile& profile_;
  GameDataService& data_;
  std::vector<quarn::ItemSummary> allItems_;
  std::optional<std::set<std::int64_t>> kindredSold_;
  // Whether the data holds any field find of the listed version.
  bool findDataKnown_ = true;
  std::optional<quarn::GameVersion> itemsVersion_;
  std::optional<ItemTolvContextKey> detailKey_;
  std::optional<std::int64_t> selection_;
  std::optional<ItemTolvDetail> detail_;
  std::optional<std::int64_t> jumpTarget_;
  QString search_;
  bool bagEditMode_ = false;
  int itemReloads_ = 0;
  int detailReloads_ = 0;
};

} // namespace ostrel
