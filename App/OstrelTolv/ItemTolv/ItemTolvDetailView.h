#pragma once

#include <cstdint>
#include <functional>

#include <QToolButton>
#include <QWidget>

#include "OstrelTolv/Companions/ItemTolvModel.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace ostrel {

class GameDataService;
class TagChip;
class TolvCard;
class TolvItemSprite;

// The length of a berry's flavour bar in a track of `width`: value ÷ 40 of it, capped at the track and never
// below 4 points.
double itemTolvBerryBarLength(std::int64_t value, double width);

// The game menu's face: the bag, the game's name and, while the menu can open, the up-down chevron, on a
// field well.
class ItemTolvGameMenuButton : public QToolButton {
  Q_OBJECT
public:
  explicit ItemTolvGameMenuButton(QWidget* parent = nullptr);
  void setShowsChevron(bool shows);
  bool showsChevron() const { return showsChevron_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool showsChevron_ = false;
};

// The detail of one item: header, effect, berry data, and either the event card or where to buy and find it.
// Built once; a new detail updates the widgets in place, and cards appear or go as the detail asks.
class ItemTolvDetailView : public QWidget {
  Q_OBJECT
public:
  ItemTolvDetailView(const GameDataService& data, std::function<void()> openSpecialEvents,
                     QWidget* parent = nullptr);
  void setDetail(const ItemTolvDetail& detail);

private:
  void setBerry(const quarn::BerryInfo& berry);
  void setEvent(const quarn::DistributionEvent& event);
  void setSources(const ItemTolvDetail& detail);
  void placeCards();

  const GameDataService& data_;
  std::function<void()> openSpecialEvents_;
  QVBoxLayout* column_;
  QWidget* header_;
  TolvItemSprite* sprite_;
  QLabel* name_;
  QHBoxLayout* tags_;
  QWidget* priceTag_;
  QLabel* priceWord_;
  QLabel* priceValue_;
  TagChip* badge_ = nullptr;
  ItemStatusBadge badgeKind_ = ItemStatusBadge::none;
  TolvCard* effectCard_;
  QLabel* effect_;
  TolvCard* berryCard_ = nullptr;
  QWidget* berryBars_[5] = {};
  QLabel* berryValues_[5] = {};
  QLabel* berryStats_[3] = {};
  TolvCard* eventCard_ = nullptr;
  QLabel* eventSentence_ = nullptr;
  TolvCard* buyCard_ = nullptr;
  QVBoxLayout* buyRows_ = nullptr;
  TolvCard* findCard_ = nullptr;
  QVBoxLayout* findRows_ = nullptr;
};

} // namespace ostrel
