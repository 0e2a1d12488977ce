#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "QuarnKit/GameData/MoveType.h"

namespace ostrel {

class PokemonSprite;

// A species' sprite by national number in a size × size square, or the Poké Ball placeholder in `tint`.
// Its identity is "<dex>-<shiny>": a new species or a shiny toggle reads the new image at once, so it shows
// in the next frame and nothing of the old one lingers.
class TolvSprite : public QWidget {
  Q_OBJECT
public:
  TolvSprite(std::optional<std::int64_t> nationalDex, bool shiny, int size, const QColor& tint,
             QWidget* parent = nullptr);

  void setNationalDex(std::optional<std::int64_t> nationalDex);
  void setShiny(bool shiny);
  void setTint(const QColor& tint);
  // "25-false", "6-true", "0-false" without a number.
  QString identity() const;
  // The picture shown; null while the placeholder is shown.
  QImage image() const;

private:
  void reload();
  void rebuild();

  std::optional<std::int64_t> nationalDex_;
  bool shiny_;
  QColor tint_;
  PokemonSprite* sprite_ = nullptr;
};

// A species' types as tag chips in list order.
class TolvTypeBadges : public QWidget {
  Q_OBJECT
public:
  explicit TolvTypeBadges(const std::vector<quarn::MoveType>& types, QWidget* parent = nullptr);
};

// A national number "#025" in a field well.
class DozoDuzNumber : public QWidget {
  Q_OBJECT
public:
  explicit DozoDuzNumber(std::int64_t dex, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A regional number: the region's name upper-cased and "#007", on a gold-rimmed plate.
class TolvRegionalDexNumber : public QWidget {
  Q_OBJECT
public:
  TolvRegionalDexNumber(const QString& region, std::int64_t number, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// One gender symbol for a gender ratio byte, blue for male, pink for female, neutral otherwise.
class TolvGenderGlyph : public QWidget {
  Q_OBJECT
public:
  TolvGenderGlyph(int genderRatio, int size, QWidget* parent = nullptr);
  QString symbol() const { return symbol_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString symbol_;
  int size_;
};

} // namespace ostrel
