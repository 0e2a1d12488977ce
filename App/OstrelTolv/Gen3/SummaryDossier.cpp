#include "OstrelTolv/Gen3/SummaryDossier.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/ProvenanceMarkerRows.h"
#include "OstrelTolv/Gen3/InspectorHeader.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/StatCalculator.h"

namespace ostrel {

namespace {

const QColor warmLabel = QColor::fromRgbF(0.89f, 0.86f, 0.78f);
const QColor warmValue = QColor::fromRgbF(0.96f, 0.93f, 0.85f);

// A ribbon's chip: its name in gold on a faint gold capsule, the detail as tooltip.
QLabel* ribbonChip(const quarn::Pk3Ribbon& ribbon, QWidget* parent)
{
  QLabel* chip = tolv::label(QString::fromStdString(ribbon.name), tolv::font(12, QFont::DemiBold),
                             Palette::gold(), parent);
  chip->setToolTip(QString::fromStdString(ribbon.detail));
  chip->setContentsMargins(8, 4, 8, 4);
  chip->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }")
                          .arg(withOpacity(Palette::gold(), 0.12).name(QColor::HexArgb)));
  return chip;
}

// The mark of an empty move slot: "circle.slash" on a faint 26 px disc.
class EmptyMoveMark : public QWidget {
public:
  explicit EmptyMoveMark(QWidget* parent) : QWidget(parent) { setFixedSize(26, 26); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Qt::white, 0.05));
    p.drawEllipse(QRectF(rect()));
    SymbolIcon::paint(p, QRectF(6.5, 6.5, 13, 13), "circle.slash"_sym, Palette::textTertiary());
  }
};

} // namespace

std::vector<SummaryDossier::StatRowData> SummaryDossier::statRows(const PokemonPresentation& presentation)
{
  const quarn::DecodedPk3& d = presentation.decoded();
  const auto species = presentation.data().species(d.species);
  if (!species)
    return {};
  const std::int64_t level = std::max<std::int64_t>(PartyRow::level(presentation), 1);
  // The species is passed so Shedinja's fixed HP of 1 applies to boxed records too.
  const quarn::BaseStats s =
      quarn::StatCalculator::stats(species->baseStats, d.ivs, d.evs, level, d.natureIndex, d.species, false);
  const std::int64_t barMax =
      std::max({s.attack, s.defense, s.specialAttack, s.specialDefense, s.speed, std::int64_t{180}});
  std::vector<StatRowData> rows;
  const quarn::Pk3& pk = presentation.pk();
  if (pk.isParty())
    rows.push_back({StatField::hp, QStringLiteral("HP"),
                    QString::number(pk.currentHP()) + QStringLiteral(" / ") + QString::number(pk.maxHP()),
                    pk.currentHP(), std::max<std::int64_t>(pk.maxHP(), 1)});
  else
    rows.push_back({StatField::hp, QStringLiteral("HP"), QString::number(s.hp), s.hp, s.hp});
  const auto add = [&](StatField field, const char* label, std::int64_t value) {
    rows.push_back({field, QString::fromLatin1(label), QString::number(value), value, barMax});
  };
  add(StatField::attack, "Attack", s.attack);
  add(StatField::defense, "Defense", s.defense);
  add(StatField::specialAttack, "Sp. Atk", s.specialAttack);
  add(StatField::specialDefense, "Sp. Def", s.specialDefense);
  add(StatField::speed, "Speed", s.speed);
  return rows;
}

SummaryDossier::SummaryDossier(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.summary"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(14);
}

void SummaryDossier::setPresentation(const PokemonPresentation& presentation,
                                     const std::optional<quarn::LegalityReport>& report)
{
  clearInspectorLayout(column_);

  auto* stats = new InspectorSection(QStringLiteral("Stats"), std::nullopt, std::nullopt, this);
  stats->setObjectName(QStringLiteral("inspector.summary.stats"));
  stats->body()->setSpacing(10);
  const auto rows = statRows(presentation);
  if (rows.empty())
    stats->body()->addWidget(
        tolv::label(QStringLiteral("Stats unavailable"), tolv::font(14, QFont::Normal), warmLabel, stats));
  for (const StatRowData& row : rows) {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    QLabel* label = tolv::label(row.label, tolv::font(14, QFont::Normal), warmLabel, stats);
    label->setFixedWidth(58);
    line->addWidget(label);
    auto* bar = new SummaryStatBar(row.barValue, row.barMax, statTint(row.field), 9, stats);
    bar->setObjectName(QStringLiteral("inspector.summary.bar.") + rawValue(row.field));
    line->addWidget(bar, 1);
    QLabel* value = tolv::label(row.display, tolv::font(14, QFont::Medium, true), warmValue, stats);
    value->setObjectName(QStringLiteral("inspector.summary.value.") + rawValue(row.field));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At least 70 px; a wider figure ("111 / 111") takes the room it needs.
    value->setMinimumWidth(70);
    line->addWidget(value);
    stats->body()->addLayout(line);
  }
  column_->addWidget(stats);

  std::vector<quarn::Pk3Ribbon> earned;
  for (const quarn::Pk3Ribbon& ribbon : presentation.pk().namedRibbons())
    if (ribbon.value > 0)
      earned.push_back(ribbon);
  if (!earned.empty()) {
    column_->addWidget(new InspectorDivider(this));
    auto* ribbons = new InspectorSection(QStringLiteral("Ribbons"), std::nullopt, std::nullopt, this);
    ribbons->setObjectName(QStringLiteral("inspector.summary.ribbons"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    constexpr int columns = 3;
    for (std::size_t i = 0; i < earned.size(); ++i)
      grid->addWidget(ribbonChip(earned[i], ribbons), static_cast<int>(i) / columns,
                      static_cast<int>(i) % columns, Qt::AlignLeft);
    ribbons->body()->addLayout(grid);
    column_->addWidget(ribbons);
  }

  column_->addWidget(new InspectorDivider(this));
  auto* moves = new InspectorSection(QStringLiteral("Moves"), std::nullopt, std::nullopt, this);
  moves->body()->setSpacing(0);
  for (const PokemonPresentation::MoveSlot& slot : presentation.moves()) {
    auto* row = new QWidget(moves);
    row->setObjectName(QStringLiteral("inspector.summary.move.") + QString::number(slot.index));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 5, 0, 5);
    line->setSpacing(12);
    if (slot.info) {
      line->addWidget(new GemOrb(slot.info->type, 26, row));
    } else {
      line->addWidget(new EmptyMoveMark(row));
    }
    const bool empty = slot.id == 0;
    line->addWidget(tolv::label(empty ? QStringLiteral("\u2014") : slot.name, tolv::font(16, QFont::Normal),
                                empty ? withOpacity(warmLabel, 0.5) : warmValue, row),
                    1);
    if (slot.info)
      line->addWidget(
          tolv::label(QString::number(slot.currentPP) + QStringLiteral(" / ") + QString::number(slot.maxPP),
                      tolv::font(14, QFont::Normal, true), warmLabel, row));
    moves->body()->addWidget(row);
    if (slot.index < 3)
      moves->body()->addWidget(new InspectorDivider(moves, 0.3));
  }
  column_->addWidget(moves);

  column_->addWidget(new InspectorDivider(this));
  auto* legality = new InspectorSection(QStringLiteral("Legality"), std::nullopt, std::nullopt, this);
  legality->body()->setSpacing(10);
  const LegalityVerdict verdict = legalityVerdict(report);
  auto* verdictRow = new QHBoxLayout;
  verdictRow->setSpacing(14);
  verdictRow->addWidget(new LegalitySeal(verdict.tone, 54, legality));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  QLabel* headline =
      tolv::label(verdict.text, tolv::font(16, QFont::DemiBold), withOpacity(Qt::white, 0.92), legality);
  headline->setObjectName(QStringLiteral("inspector.summary.verdict"));
  texts->addWidget(headline);
  QLabel* detail =
      tolv::label(verdict.detail, tolv::font(11, QFont::Normal), Palette::textSecondary(), legality);
  detail->setObjectName(QStringLiteral("inspector.summary.verdictDetail"));
  detail->setWordWrap(true);
  texts->addWidget(detail);
  verdictRow->addLayout(texts, 1);
  legality->body()->addLayout(verdictRow);
  if (report)
    legality->body()->addWidget(new ProvenanceMarkerRows(report->markers, legality));
  column_->addWidget(legality);
}

} // namespace ostrel
