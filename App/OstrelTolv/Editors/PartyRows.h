#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "OstrelTolv/Document/PokemonPresentation.h"

namespace ostrel {

class PokemonSprite;

// A gender symbol as text: "♀" pink, "♂" blue, any other symbol bronze; nothing without a symbol.
class GenderGlyph : public QWidget {
  Q_OBJECT
public:
  GenderGlyph(std::optional<QString> symbol, int size, QFont::Weight weight, QWidget* parent = nullptr);

  const std::optional<QString>& symbol() const { return symbol_; }
  static QColor color(const QString& symbol);
  static void paint(QPainter& painter, const QRectF& rect, const std::optional<QString>& symbol, int size,
                    QFont::Weight weight, Qt::Alignment alignment = Qt::AlignCenter);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::optional<QString> symbol_;
  int size_;
  QFont::Weight weight_;
};

// The gender mark of party rows and party cards: the glyph at 16 px, bold.
class GenderMark : public GenderGlyph {
  Q_OBJECT
public:
  explicit GenderMark(std::optional<QString> symbol, QWidget* parent = nullptr);
};

// One party member in the sidebar: sprite, nickname, level, gender mark and a capsule in the member's
// accent, on a rounded row; a selected row has the selection fill and border and a bar on its leading edge.
// The whole row is the click target and runs `action`.
class PartyRow : public QAbstractButton {
  Q_OBJECT
public:
  PartyRow(PokemonPresentation presentation, bool selected, std::function<void()> action,
           QWidget* parent = nullptr);

  bool isSelectedRow() const { return selected_; }
  QColor accent() const { return accent_; }
  std::int64_t level() const { return level_; }
  const std::optional<QUrl>& spriteURL() const { return spriteURL_; }
  PokemonSprite* sprite() const { return sprite_; }
  const std::optional<QString>& genderSymbol() const { return genderSymbol_; }

  // The first type's colour of the member's species, else the muted bronze.
  static QColor accent(const PokemonPresentation& presentation);
  // The species' sprite for the shiny flag; absent for an unknown species or one without a national number.
  static std::optional<QUrl> spriteURL(const PokemonPresentation& presentation);
  // The stored level of a party record; a box record's level from its experience on the species' curve
  // (0 for species 0 or without game data).
  static std::int64_t level(const PokemonPresentation& presentation);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString nickname_;
  std::optional<QString> genderSymbol_;
  bool selected_;
  QColor accent_;
  std::int64_t level_;
  // An Egg shows "Egg" where the level would be.
  bool egg_;
  std::optional<QUrl> spriteURL_;
  PokemonSprite* sprite_;
};

// The card under the party rows that names a PC box ("Box 3 of 14") and switches the grid to it.
class BoxJumpCard : public QAbstractButton {
  Q_OBJECT
public:
  BoxJumpCard(QString name, int index, bool selected, std::function<void()> action,
              QWidget* parent = nullptr);

  // "Box <index + 1> of 14".
  static QString positionText(int index);
  QString name() const { return name_; }
  bool isSelectedCard() const { return selected_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString name_;
  int index_;
  bool selected_;
};

} // namespace ostrel
