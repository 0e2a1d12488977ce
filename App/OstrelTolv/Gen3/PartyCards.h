#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "QuarnKit/GameData/MoveType.h"

class QPainter;

namespace ostrel {

class GameDataService;
class PokemonPresentation;

// What a party card shows, read once from the presentation when the party changes.
struct PartyCardContent {
  // "Egg" for an Egg.
  QString nickname;
  std::optional<QString> genderSymbol;
  std::int64_t level = 0;
  // An Egg shows "Egg" where the level would be.
  bool egg = false;
  // Current and maximum HP; only for a party record with a maximum above 0.
  std::optional<std::pair<std::int64_t, std::int64_t>> hp;
  QColor accent;
  QImage sprite;
  std::vector<quarn::MoveType> types;
  // Each type's gem artwork (`GemOrb::art`), in the order of `types`.
  std::vector<QImage> typeArt;
  // "—" without an item.
  QString heldItem;
  QImage heldItemSprite;
  QString nature;
  QString ability;
  bool shiny = false;

  static PartyCardContent make(const PokemonPresentation& presentation, GameDataService& data);
};

// The card of an occupied party slot: slot badge and drag grip, sprite on its pedestal, name with gender,
// level, HP, full type chips and the held item, nature and ability rows, on a panel card. Its chrome is drawn
// once per content, slot, selection and size, then blitted under its text.
namespace PartyOverviewCard {
inline constexpr double cornerRadius = 14;
void paint(QPainter& painter, const QRectF& rect, const PartyCardContent& content, int slotNumber,
           bool selected);
// Starts drawing on the pool the chrome `paint` will blit in `widget`'s paint, with a new painter. Nothing
// when the content lacks its sprite or a type's artwork: those are drawn from caches of the GUI thread.
void prepare(const QWidget& widget, const QRectF& rect, const PartyCardContent& content, int slotNumber,
             bool selected);
// The card's natural height.
int height(const PartyCardContent& content);
} // namespace PartyOverviewCard

// The dashed placeholder of an empty party slot ("Empty Slot n"), 230 high.
namespace EmptyPartyCard {
inline constexpr int height = 230;
void paint(QPainter& painter, const QRectF& rect, int slotNumber);
// Starts drawing on the pool the outline `paint` draws for `widget` inside `rect` (its coordinates).
void prepare(const QWidget& widget, const QRectF& rect);
} // namespace EmptyPartyCard

// The numbered square in a card's top-left corner.
namespace SlotBadge {
void paint(QPainter& painter, const QRectF& rect, int n);
// The badge's plate and its number alone.
void paintPlate(QPainter& painter, const QRectF& rect);
void paintNumber(QPainter& painter, const QRectF& rect, int n);
}
// The six-dot grip in a card's top-right corner.
namespace DragGrip {
void paint(QPainter& painter, const QPointF& topLeft);
}

// The dashed "Add Pokémon" zone under the party grid.
class AddMonsterZone : public QAbstractButton {
  Q_OBJECT
public:
  explicit AddMonsterZone(std::function<void()> action, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

} // namespace ostrel
