#pragma once

#include <cstdint>
#include <optional>

#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "QuarnKit/Core/GameVersion.h"

namespace ostrel {

class GameDataService;

// A titled card around the caller's content, stretched to the full width.
class TolvCard : public QWidget {
  Q_OBJECT
public:
  TolvCard(const QString& title, QWidget* content, QWidget* parent = nullptr);

  void setTitle(const QString& title);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QLabel* caption_;
};

// The standard value text of a detail row.
class TolvValueText : public QLabel {
  Q_OBJECT
public:
  explicit TolvValueText(const QString& text, QWidget* parent = nullptr);
};

// One line of a card: the label at the left, the value part at the right, on the first baseline.
class TolvDetailRow : public QWidget {
  Q_OBJECT
public:
  TolvDetailRow(const QString& label, QWidget* trailing, QWidget* parent = nullptr);
};

// A gender ratio byte as ♂ and ♀ percentages over a blue-and-pink bar, or the neuter sign and
// "Genderless".
class TolvGenderBar : public QWidget {
  Q_OBJECT
public:
  explicit TolvGenderBar(int genderRatio, QWidget* parent = nullptr);

  std::optional<tolv::GenderSplit> split() const { return split_; }
  // The labels shown, left to right ("♂ 87.5%", "♀ 12.5%", or "⚲ Genderless").
  QStringList texts() const;
  // The bar's rectangle; empty for a genderless species.
  QRectF barRect() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::optional<tolv::GenderSplit> split_;
};

// An item's icon, read afresh on every change of item, version or flag, or the bag symbol when sprites are
// off, the file is missing or unreadable. With a version the item is numbered as that version's generation
// numbers its items (GameDataService::itemSpriteURL(id, version)); without one, as Generation III does.
class TolvItemSprite : public QWidget {
  Q_OBJECT
public:
  TolvItemSprite(std::int64_t itemID, int size, bool enabled, const GameDataService& data,
                 QWidget* parent = nullptr);
  TolvItemSprite(std::int64_t itemID, int size, quarn::GameVersion version, const GameDataService& data,
                 QWidget* parent = nullptr);

  void setItem(std::int64_t itemID, bool enabled);
  void setItem(std::int64_t itemID, quarn::GameVersion version);
  // The loaded sprite; null while the bag symbol shows.
  const QImage& image() const { return image_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void reload();

  std::int64_t itemID_;
  int size_;
  bool enabled_;
  std::optional<quarn::GameVersion> version_;
  const GameDataService& data_;
  QImage image_;
};

// One wild held item of a species: icon, name in `version` and the chance of holding it (or the slot's
// name as a chip when the chance is unknown).
class TolvHeldItemRow : public QWidget {
  Q_OBJECT
public:
  TolvHeldItemRow(std::int64_t itemID, std::optional<std::int64_t> percent, const QString& rarity,
                  quarn::GameVersion version, GameDataService& data, QWidget* parent = nullptr);

  TolvItemSprite* sprite() const { return sprite_; }

private:
  TolvItemSprite* sprite_;
};

} // namespace ostrel
