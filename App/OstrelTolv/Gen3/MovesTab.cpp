#include "OstrelTolv/Gen3/MovesTab.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Gen3/CompactPresetCard.h"
#include "OstrelTolv/Gen3/MoveEditRow.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

std::int64_t MovesTab::ppAfterPPUps(std::int64_t pp, std::int64_t basePP, std::int64_t oldUps,
                                    std::int64_t newUps)
{
  std::int64_t next = pp;
  if (oldUps < newUps)
    next = pp + ppUpBonus(basePP, newUps) - ppUpBonus(basePP, oldUps);
  else
    next = std::min(pp, basePP + ppUpBonus(basePP, newUps));
  return std::clamp<std::int64_t>(next, 0, 255);
}

MovesTab::MovesTab(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.moves"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* moves = new InspectorSection(QStringLiteral("Moves"), std::nullopt, std::nullopt, this);
  moves->body()->setSpacing(10);
  auto* slotRows = new QVBoxLayout;
  slotRows->setSpacing(0);
  GameDataService& data = GameDataService::shared();
  for (int i = 0; i < 4; ++i) {
    auto* row = new MoveEditRow(i, true, data, moves);
    connect(row, &MoveEditRow::moveChosen, this, [this, i](std::int64_t id) { writeMove(i, id); });
    slotRows->addWidget(row);
    rows_[static_cast<std::size_t>(i)] = row;
    if (i < 3)
      slotRows->addWidget(new InspectorDivider(moves, 0.3));
  }
  moves->body()->addLayout(slotRows);
  auto* note = new QHBoxLayout;
  note->setSpacing(6);
  noteSymbol_ = new SymbolView("checkmark.shield"_sym, 11, Palette::textSecondary(), moves);
  note->addWidget(noteSymbol_, 0, Qt::AlignTop);
  note_ = tolv::label(QString(), tolv::font(10, QFont::Normal), Palette::textSecondary(), moves);
  note_->setObjectName(QStringLiteral("inspector.moves.policy"));
  note_->setWordWrap(true);
  note->addWidget(note_, 1);
  moves->body()->addLayout(note);
  column->addWidget(moves);
  presetsDivider_ = new InspectorDivider(this);
  column->addWidget(presetsDivider_);
  column->addStretch(1);
  presetsDivider_->hide();
}

std::vector<CompactPresetCard*> MovesTab::presetCards() const
{
  std::vector<CompactPresetCard*> cards;
  if (presetCards_)
    for (int i = 0; i < presetCards_->count(); ++i)
      if (auto* card = qobject_cast<CompactPresetCard*>(presetCards_->itemAt(i)->widget()))
        cards.push_back(card);
  return cards;
}

void MovesTab::setEditor(const SlotEditor& editor, const PokemonPresentation& presentation, bool strict)
{
  editor_ = editor;
  GameDataService& data = editor.data();
  const quarn::DecodedPk3& d = presentation.decoded();
  const std::tuple<std::int64_t, bool, int> key{d.species, strict, static_cast<int>(editor.version())};
  if (poolKey_ != key) {
    poolKey_ = key;
    pool_ = strict ? data.legalMoves(d.species, editor.version()) : data.allMoves();
  }
  for (int i = 0; i < 4; ++i) {
    const std::int64_t id = d.moves[static_cast<std::size_t>(i)];
    std::optional<MovePPControls> pp;
    if (id != 0)
      if (const auto move = data.move(id)) {
        const std::int64_t base = move->pp;
        pp = MovePPControls{base, d.pp[static_cast<std::size_t>(i)], d.ppUps[static_cast<std::size_t>(i)],
                            [this, i](std::int64_t v) { writePP(i, v); },
                            [this, i, base](std::int64_t v) { writePPUps(i, v, base); }};
      }
    rows_[static_cast<std::size_t>(i)]->setHiddenPowerIVs(d.ivs);
    rows_[static_cast<std::size_t>(i)]->setMove(id, pool_, std::move(pp));
  }
  if (strict) {
    note_->setText(QStringLiteral("Move list = legal movepool for ") + presentation.speciesName() +
                   QStringLiteral(" in ") + QString::fromUtf8(quarn::displayName(editor.version())) +
                   QLatin1Char('.'));
    tolv::setLabelColor(note_, Palette::textSecondary());
    noteSymbol_->setSymbol("checkmark.shield"_sym);
    noteSymbol_->setColor(Palette::textSecondary());
  } else {
    note_->setText(QStringLiteral("Permissive: every move is offered, regardless of legality."));
    tolv::setLabelColor(note_, legalityToneColor(LegalityTone::warning));
    noteSymbol_->setSymbol("exclamationmark.triangle"_sym);
    noteSymbol_->setColor(legalityToneColor(LegalityTone::warning));
  }

  if (presetSpecies_ == d.species)
    return;
  presetSpecies_ = d.species;
  if (presets_) {
    presets_->hide();
    presets_->deleteLater();
    presets_ = nullptr;
    presetCards_ = nullptr;
  }
  auto sets = data.suggestedSets(d.species, editor.variant());
  if (sets.size() > 3)
    sets.resize(3);
  presetsDivider_->setVisible(!sets.empty());
  if (sets.empty())
    return;
  presets_ = new InspectorSection(QStringLiteral("Suggested Presets"), std::nullopt, std::nullopt, this);
  presets_->setObjectName(QStringLiteral("inspector.presets"));
  presetCards_ = new QHBoxLayout;
  presetCards_->setSpacing(8);
  presetCards_->setAlignment(Qt::AlignTop);
  for (const quarn::CompetitiveSet& set : sets) {
    auto* card = new CompactPresetCard(
        set, d.species, set.order == 0,
        [this, set] {
          if (editor_)
            editor_->applyPreset(set);
        },
        data, presets_);
    presetCards_->addWidget(card, 1, Qt::AlignTop);
  }
  presets_->body()->addLayout(presetCards_);
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->insertWidget(column->indexOf(presetsDivider_) + 1, presets_);
}

void MovesTab::writeMove(int index, std::int64_t moveID)
{
  if (!editor_)
    return;
  std::optional<std::int64_t> basePP;
  if (moveID != 0)
    if (const auto move = editor_->data().move(moveID))
      basePP = std::clamp<std::int64_t>(move->pp, 0, 255);
  editor_->write([index, moveID, basePP](quarn::Pk3& pk) {
    pk.setMove(index, static_cast<std::uint16_t>(std::clamp<std::int64_t>(moveID, 0, 65535)));
    pk.setPPUps(index, 0);
    if (moveID == 0)
      pk.setPP(index, 0);
    else if (basePP)
      pk.setPP(index, static_cast<std::uint8_t>(*basePP));
  });
}

void MovesTab::writePP(int index, std::int64_t value)
{
  if (!editor_)
    return;
  editor_->write([index, value](quarn::Pk3& pk) {
    pk.setPP(index, static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255)));
  });
}

void MovesTab::writePPUps(int index, std::int64_t value, std::int64_t basePP)
{
  if (!editor_)
    return;
  const std::int64_t next = std::clamp<std::int64_t>(value, 0, 3);
  editor_->write([index, next, basePP](quarn::Pk3& pk) {
    const quarn::DecodedPk3 d = pk.decoded();
    const auto slot = static_cast<std::size_t>(index);
    const std::int64_t old = d.ppUps[slot];
    if (next == old)
      return;
    pk.setPPUps(index, next);
    pk.setPP(index, static_cast<std::uint8_t>(ppAfterPPUps(d.pp[slot], basePP, old, next)));
  });
}

} // namespace ostrel
