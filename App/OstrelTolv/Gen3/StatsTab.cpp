/*
 * Shows a Pokémon's level, IVs and EVs on sliders and writes each committed value back to the
 * slot. setEditor() fills the widgets from the decoded record and remembers the editor; before
 * that, commits are dropped. A commit then reaches one of the write methods, which starts from the
 * editor's decoded values, limits the new one and passes the change to writeStat(). The rows table
 * ties the parts together: one index names the same stat in the labels, the slider arrays and both
 * spreads.
 */
#include "OstrelTolv/Gen3/StatsTab.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

// The display order of the rows; the spreads store speed fourth.
struct Row {
  const char* label;
  // Pointers to members let a row index reach its stat in any spread object, as in
  // ivs.*rows[i].iv, whatever order the spread stores its fields in.
  std::uint8_t quarn::IVSpread::*iv;
  std::uint8_t quarn::EVSpread::*ev;
};
constexpr Row rows[] = {
    {"HP", &quarn::IVSpread::hp, &quarn::EVSpread::hp},
    {"Atk", &quarn::IVSpread::attack, &quarn::EVSpread::attack},
    {"Def", &quarn::IVSpread::defense, &quarn::EVSpread::defense},
    {"SpA", &quarn::IVSpread::specialAttack, &quarn::EVSpread::specialAttack},
    {"SpD", &quarn::IVSpread::specialDefense, &quarn::EVSpread::specialDefense},
    {"Spe", &quarn::IVSpread::speed, &quarn::EVSpread::speed},
};

std::int64_t evTotal(const quarn::EVSpread& evs)
{
  // Summed in 64 bits because six bytes can reach 6 * 255 = 1530, far beyond what one byte holds.
  std::int64_t total = 0;
  for (const Row& row : rows)
    total += evs.*row.ev;
  return total;
}

QLabel* caption(const QString& text, QWidget* parent)
{
  QLabel* label = tolv::label(text, tolv::font(10, QFont::Normal), Palette::textTertiary(), parent);
  label->setWordWrap(true);
  return label;
}

} // namespace

// Gives the highest value one stat may take while the others stay as they are. With 400 in the
// others and 50 here, 110 are left, so the limit is 110; with 100 in the others it is 255, the
// most one stat holds. If the others already use 510 or more, the limit is the current value, so a
// record over the cap can be lowered but not raised, and is not cut down unasked.
std::int64_t StatsTab::evLimit(std::int64_t current, std::int64_t others)
{
  return std::min<std::int64_t>(255, std::max<std::int64_t>(current, 510 - others));
}

StatsTab::StatsTab(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.stats"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* level = new InspectorSection(QStringLiteral("Level"), std::nullopt, std::nullopt, this);
  level->body()->setSpacing(6);
  level->body()->addWidget(
      caption(QStringLiteral("1\u2013100 \u00b7 experience follows the species' growth curve"), level));
  level_ = new InspectorStatSlider(QStringLiteral("Lv"), 1, 100, InspectorStatSlider::Kind::level, level);
  level_->setObjectName(QStringLiteral("inspector.level"));
  level->body()->addWidget(level_);
  connect(level_, &InspectorStatSlider::valueCommitted, this, &StatsTab::writeLevel);
  column->addWidget(level);
  column->addWidget(new InspectorDivider(this));

  auto* ivs = new InspectorSection(QStringLiteral("Individual Values"),
                                   InspectorSection::Tag{QStringLiteral("IV"), Palette::iv()},
                                   QStringLiteral("ev-training"), this);
  ivs->body()->setSpacing(6);
  ivs->body()->addWidget(caption(QStringLiteral("Genetics \u00b7 each stat 0\u201331"), ivs));
  for (int i = 0; i < 6; ++i) {
    auto* slider = new InspectorStatSlider(QString::fromLatin1(rows[i].label), 0, 31,
                                           InspectorStatSlider::Kind::iv, ivs);
    slider->setObjectName(QStringLiteral("inspector.iv.") + QString::fromLatin1(rows[i].label));
    // The index is captured by value, since each slider must keep its own row after the loop has
    // ended.
    connect(slider, &InspectorStatSlider::valueCommitted, this, [this, i](std::int64_t v) { writeIV(i, v); });
    ivs->body()->addWidget(slider);
    ivs_[static_cast<std::size_t>(i)] = slider;
  }
  column->addWidget(ivs);
  column->addWidget(new InspectorDivider(this));

  auto* evs = new InspectorSection(
      QStringLiteral("Effort Values"),
      InspectorSection::Tag{QStringLiteral("EV"), legalityToneColor(LegalityTone::warning)},
      QStringLiteral("ev-training"), this);
  evs->body()->setSpacing(6);
  evs->body()->addWidget(caption(QStringLiteral("Training \u00b7 0\u2013255 per stat \u00b7 510 total \u00b7 "
                                                "a stat point per 4 EVs, so 252 + 252 + 4 "
                                                "(= 508) is the efficient max"),
                                 evs));
  for (int i = 0; i < 6; ++i) {
    auto* slider = new InspectorStatSlider(QString::fromLatin1(rows[i].label), 0, 255,
                                           InspectorStatSlider::Kind::ev, evs);
    slider->setObjectName(QStringLiteral("inspector.ev.") + QString::fromLatin1(rows[i].label));
    connect(slider, &InspectorStatSlider::valueCommitted, this, [this, i](std::int64_t v) { writeEV(i, v); });
    evs->body()->addWidget(slider);
    // Stored under the same index as the table row, which setEditor() relies on to give each
    // slider its own stat.
    evs_[static_cast<std::size_t>(i)] = slider;
  }
  evs->body()->addSpacing(2);
  evs->body()->addWidget(new InspectorDivider(evs));
  auto* meter = new QHBoxLayout;
  meter->setSpacing(8);
  QLabel* title =
      tolv::label(QStringLiteral("EV total"), tolv::font(11, QFont::Medium), Palette::textSecondary(), evs);
  title->setToolTip(QStringLiteral("The cartridge caps the TOTAL at 510, but a stat only gains a point per "
                                   "complete 4 EVs \u2014 so competitive "
                                   "spreads stop at 252 + 252 + 4 = 508: the last 2 EVs of the budget can "
                                   "never buy anything. Presets that "
                                   "show 508 are exactly right."));
  meter->addWidget(title);
  evBar_ = new QProgressBar(evs);
  // The range ends at the cap, so a full bar means 510; setEditor() limits the total before
  // setting it.
  evBar_->setRange(0, 510);
  evBar_->setTextVisible(false);
  evBar_->setFixedHeight(6);
  meter->addWidget(evBar_, 1);
  evTotal_ = tolv::label(QString(), tolv::font(11, QFont::DemiBold, true),
                         palette().color(QPalette::WindowText), evs);
  evTotal_->setObjectName(QStringLiteral("inspector.evTotal"));
  meter->addWidget(evTotal_);
  evWarning_ =
      new SymbolView("exclamationmark.triangle.fill"_sym, 12, legalityToneColor(LegalityTone::warning), evs);
  evWarning_->setToolTip(QStringLiteral("EV total exceeds the legal cap of 510"));
  meter->addWidget(evWarning_);
  evs->body()->addLayout(meter);
  column->addWidget(evs);
  column->addStretch(1);
}

void StatsTab::setEditor(const SlotEditor& editor, const PokemonPresentation& presentation)
{
  editor_ = editor;
  // Refers to data in the presentation and is used only during this call.
  const quarn::DecodedPk3& d = presentation.decoded();
  // A boxed record has no stored level: it shows the level its experience reaches.
  level_->setValue(PartyRow::level(presentation));
  for (int i = 0; i < 6; ++i) {
    ivs_[static_cast<std::size_t>(i)]->setValue(d.ivs.*rows[i].iv);
    evs_[static_cast<std::size_t>(i)]->setValue(d.evs.*rows[i].ev);
  }
  const std::int64_t total = evTotal(d.evs);
  // Exactly 510 is still within the cap; red colours and the warning begin at 511.
  const bool over = total > 510;
  // QProgressBar ignores a value outside its range, so a total of 600 would leave the previous
  // fill standing. Limited to 510 it fills the bar, while the label still reads "600 / 510".
  evBar_->setValue(static_cast<int>(std::min<std::int64_t>(total, 510)));
  QPalette barPalette = evBar_->palette();
  // Both colours are set on every call, so the bar returns to gold when the total drops back under
  // the cap.
  barPalette.setColor(QPalette::Highlight, over ? tolv::statusRed() : Palette::gold());
  evBar_->setPalette(barPalette);
  evTotal_->setText(QString::number(total) + QStringLiteral(" / 510"));
  tolv::setLabelColor(evTotal_, over ? tolv::statusRed() : palette().color(QPalette::WindowText));
  evWarning_->setVisible(over);
}

void StatsTab::writeLevel(std::int64_t value)
{
  if (!editor_)
    return;
  // Looked up for the species the record has now, then captured by value together with the level,
  // so the edit carries all it needs.
  const std::int64_t growth = editor_->data().growthRate(editor_->decoded().species);
  const std::int64_t level = std::max<std::int64_t>(value, 1);
  editor_->writeStat([level, growth](quarn::Pk3& pk) { pk.setLevel(level, growth); });
}

void StatsTab::writeIV(int row, std::int64_t value)
{
  if (!editor_)
    return;
  // setIVs() takes a whole spread, so the edit starts from the decoded one and changes a single
  // stat; the other five keep their values.
  quarn::IVSpread ivs = editor_->decoded().ivs;
  // Clamped before the cast to a byte: 300 becomes 31 here, while a bare cast would turn it into
  // 44.
  ivs.*rows[row].iv = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 31));
  editor_->writeStat([ivs](quarn::Pk3& pk) { pk.setIVs(ivs); });
}

void StatsTab::writeEV(int row, std::int64_t value)
{
  if (!editor_)
    return;
  quarn::EVSpread evs = editor_->decoded().evs;
  const std::int64_t current = evs.*rows[row].ev;
  // The total without this stat, as evLimit() expects; counting the stat itself would shrink its
  // own room.
  const std::int64_t others = evTotal(evs) - current;
  // With 252 in two stats and 0 elsewhere, asking for 100 in a third gives others = 504 and a
  // limit of 6, so 6 is written. The limit is never below the current value and so never negative,
  // which keeps the clamp's bounds in order.
  evs.*rows[row].ev = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, evLimit(current, others)));
  editor_->writeStat([evs](quarn::Pk3& pk) { pk.setEVs(evs); });
}

} // namespace ostrel
