#pragma once

#include <optional>

#include <QColor>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SlotLocation.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/Legality/LegalityReport.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace ostrel {

class GenderGlyph;
class LegalitySeal;
class ShinyShimmer;
class SpeciesSpritePreview;
class SymbolView;

// How a legality report reads: the seal's tone, the sentence, the popover's symbol and its colour. A report
// that could not be made (no rules engine) reads as unavailable, never as legal.
struct LegalityVerdict {
  LegalityTone tone = LegalityTone::legal;
  QString text;
  QString symbol;
  QColor color;
  // The Summary's detail line: the first issue's message, the legal note or the unavailable note.
  QString detail;
};
LegalityVerdict legalityVerdict(const std::optional<quarn::LegalityReport>& report);

// One type's chip: its gem and the upper-cased type name on a rounded wash of the type's colour, always
// 152 px wide.
class InspectorTypeChip : public QWidget {
  Q_OBJECT
public:
  explicit InspectorTypeChip(quarn::MoveType type, QWidget* parent = nullptr);
  quarn::MoveType type() const { return type_; }
  // "FIRE", "TYPELESS".
  QString labelText() const;
  QSize sizeHint() const override { return {152, 38}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  quarn::MoveType type_;
};

// A horizontal capsule bar for one stat over a dark track; a fill of at least its height whenever the value
// is above zero.
class SummaryStatBar : public QWidget {
  Q_OBJECT
public:
  SummaryStatBar(long long value, long long maxValue, const QColor& tint, double height,
                 QWidget* parent = nullptr);
  void setValue(long long value, long long maxValue);
  long long value() const { return value_; }
  long long maxValue() const { return maxValue_; }
  // The fill's width in `width` (0 for no fill).
  double fillWidth(double width) const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  long long value_;
  long long maxValue_;
  QColor tint_;
  double height_;
};

// The legality seal of the inspector's title row; hovering shows the verdict and the report's issues.
class HeaderLegalityBadge : public QWidget {
  Q_OBJECT
public:
  explicit HeaderLegalityBadge(QWidget* parent = nullptr);
  // Nothing stands for a report that could not be made (no rules engine).
  void setReport(const std::optional<quarn::LegalityReport>& report);
  const LegalityVerdict& verdict() const { return verdict_; }
  // The lines the popover lists under its title.
  const QStringList& detailLines() const { return lines_; }
  QWidget* popover() const { return popover_; }
  LegalitySeal* seal() const { return seal_; }
  void showPopover();
  void hidePopover();

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void rebuildPopover();
  LegalitySeal* seal_;
  LegalityVerdict verdict_;
  QStringList lines_;
  QFrame* popover_;
  bool popoverStale_ = true;
};

// The identity block of the inspector: sprite with marks, nickname with gender and shiny marks, level and
// dex line, species, nature and ability, and the type chips. Updated in place for each new presentation.
class InspectorHeader : public QWidget {
  Q_OBJECT
public:
  explicit InspectorHeader(QWidget* parent = nullptr);
  void setPresentation(const PokemonPresentation& presentation, const SlotLocation& location);

  // "Lv. 50   ·   No. 006"; the level alone without a dex number.
  static QString levelDexLine(const PokemonPresentation& presentation);
  // The first type's colour; the presentation's accent without types.
  static QColor primaryTint(const PokemonPresentation& presentation);

  QLabel* nicknameLabel() const { return nickname_; }
  QLabel* levelDexLabel() const { return levelDex_; }
  QLabel* speciesLabel() const { return species_; }
  QLabel* natureLabel() const { return nature_; }
  QLabel* abilityLabel() const { return ability_; }
  std::vector<InspectorTypeChip*> typeChips() const;

signals:
  // The nickname was clicked (or activated with Return or Space): the inspector opens its nickname field.
  void nicknameActivated();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QHBoxLayout* spriteHolder_;
  SpeciesSpritePreview* sprite_ = nullptr;
  QLabel* nickname_;
  QHBoxLayout* genderHolder_;
  GenderGlyph* gender_ = nullptr;
  SymbolView* sparkles_;
  QLabel* levelDex_;
  QLabel* species_;
  QLabel* nature_;
  QLabel* ability_;
  QHBoxLayout* chips_;
  ShinyShimmer* shimmer_;
  QWidget* shimmerOverlay_;
  std::optional<SlotLocation> location_;
};

} // namespace ostrel
