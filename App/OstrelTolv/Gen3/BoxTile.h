#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>

#include "QuarnKit/GameData/MoveType.h"

class QPainter;

namespace quarn {
class Pk3;
} // namespace quarn

namespace ostrel {

class GameDataService;

// What a box tile shows, read once from the record when the box changes (never while painting).
struct BoxTileContent {
  bool occupied = false;
  QImage sprite;
  // The species' first type tint; plain grey for an unknown species.
  QColor tint;
  std::int64_t level = 0;
  std::optional<quarn::MoveType> firstType;
  bool shiny = false;
  std::optional<QString> genderSymbol;

  // An occupied tile for `pk` (box records show the level their experience reaches).
  static BoxTileContent make(const quarn::Pk3& pk, GameDataService& data);
};

// One PC box slot: slot number, sprite, level, first type's orb, shiny and gender marks, and the selected
// look (gold border and glow). Painted by the box board's delegate; the tile's shape has radius 10.
namespace BoxTile {
inline constexpr double cornerRadius = 10;
inline constexpr double baseHeight = 92;
void paint(QPainter& painter, const QRectF& rect, const BoxTileContent& content, int slotNumber,
           bool selected);
// "Lv. " and the level shown, an Egg's too.
QString levelText(const BoxTileContent& content);
// The check mark a selected cell carries for people who ask for cues beyond colour.
void paintSelectionCheck(QPainter& painter, const QRectF& cell);
} // namespace BoxTile

// When a shiny tile's shimmer replays: a change of slot or of the selected flag.
struct ShimmerToken {
  int slot = 0;
  bool selected = false;
  bool operator==(const ShimmerToken&) const = default;
};

inline std::size_t qHash(const ShimmerToken& token, std::size_t seed = 0) noexcept
{
  return qHashMulti(seed, token.slot, token.selected);
}

} // namespace ostrel
