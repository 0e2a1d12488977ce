#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QLayout>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/SymbolIcon.h"

class QLabel;
class QPainter;
class QScrollArea;
class QVBoxLayout;

// The pieces the records pages are made of: grids, tiles, rows, pips, bars and the page frame.
namespace ostrel::records {

// --- Texts ------------------------------------------------------------------------------------------------

// The value with the current locale's digit grouping ("12,345" in English).
QString grouped(std::int64_t value);
// "₽" and the amount with digit grouping.
QString moneyText(std::int64_t amount);
// "%05d": five digits, zero-padded.
QString paddedID(std::int64_t id);
// "%d:%02d:%02d".
QString clockText(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);
// The header's trainer text: the name, or "Trainer " and the ID without padding when the name is empty.
QString headerTrainerText(const QString& name, std::int64_t id);
// "· Pokémon " and the version's name.
QString headerVersionText(const QString& versionName);

// --- Layout -----------------------------------------------------------------------------------------------

// --- Surfaces ---------------------------------------------------------------------------------------------

// A widget drawn on an unselected panel card of `radius` (no shadow margin: the card fills the widget).
class RecordCard : public QWidget {
  Q_OBJECT

public:
  explicit RecordCard(double radius = 14, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double radius_;
};

// --- Text
// ---------------------------------------------------------------------------------------------------

// One line of text that steps its pixel size down to `minimumScale` of its size before it elides.
class ShrinkingLabel : public QWidget {
  Q_OBJECT

public:
  ShrinkingLabel(const QString& text, const QFont& font, const QColor& color, double minimumScale = 0.7,
                 QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  // The pixel size the text is drawn at for the current width.
  double fittedPixelSize() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString text_;
  QFont font_;
  QColor color_;
  double minimumScale_;
};

// A plain label that wraps (the captions and empty-state sentences).
QLabel* wrappingLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// A symbol at `size` in `color`, centred in a frame `frameWidth` wide (0: its own width).
QWidget* glyph(SymbolName name, int size, const QColor& color, int frameWidth = 0, QWidget* parent = nullptr);

// --- Pieces of the generation pages --------------------------------------------------------------------

// A row of small circles, one per state, earned ones filled with gold and the rest outlined.
class PipRow : public QWidget {
  Q_OBJECT

public:
  PipRow(std::vector<bool> lit, int diameter, int spacing, QWidget* parent = nullptr);
  const std::vector<bool>& lit() const { return lit_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<bool> lit_;
  int diameter_;
  int spacing_;
};

// Eight pips for one badge byte, bit 0 leftmost.
PipRow* pipGroup(std::uint8_t badges, QWidget* parent = nullptr);

// The label, the "value / total" text and a capsule bar filled to min(value, total) ÷ total.
class RecordProgressBar : public QWidget {
  Q_OBJECT

public:
  RecordProgressBar(const QString& label, std::int64_t value, std::int64_t total, QWidget* parent = nullptr);
  // The fill's share of the track, 0–1.
  double fraction() const;
  QString countText() const;

private:
  std::int64_t value_;
  std::int64_t total_;
};

// How a stat row's value behaves when it does not fit.
enum class ValueFit { wrap, shrink };

// A symbol, the label, a flexible space and the value.
QWidget* statRow(SymbolName icon, const QString& label, const QString& value, ValueFit fit,
                 QWidget* parent = nullptr);
// The badge row: the seal, one pip group and, with a second byte, a hairline, the second group and the
// caption "Johto + Kanto".
QWidget* badgePips(std::uint8_t first, std::optional<std::uint8_t> second, QWidget* parent = nullptr);
// A milestone line: the seal (filled gold when done), the title, a flexible space and the detail.
QWidget* milestoneRow(const QString& title, bool done, const QString& detail, QWidget* parent = nullptr);
// A titled card (title in `labelMuted` at 12) with the rows in a column 10 apart, padded 16.
QWidget* recordsCard(const QString& title, const std::vector<QWidget*>& rows, QWidget* parent = nullptr);

// The page header: the trophy and "Records", then (when given) the trainer and version texts.
QWidget* recordsHeader(const std::optional<QString>& trainerText, const std::optional<QString>& versionText,
                       QWidget* parent = nullptr);

// The page: the header above a scrolling column of cards 14 apart, padded 18 on a panel card of radius 16.
class RecordsPage : public QWidget {
  Q_OBJECT

public:
  RecordsPage(QWidget* header, const std::vector<QWidget*>& cards, QWidget* parent = nullptr);
  QScrollArea* scrollArea() const { return scroll_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QScrollArea* scroll_;
};

// A centred column: a large symbol, a title, a sentence and an optional detail line.
QWidget* messageState(SymbolName icon, const QString& title, const QString& line,
                      const std::optional<QString>& detail = std::nullopt, QWidget* parent = nullptr);

} // namespace ostrel::records
