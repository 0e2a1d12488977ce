#include <algorithm>
#include <vector>

#include <QPointer>

#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Legality/LegalityReport.h"

// A level-100 Pokémon from a recommended set, and the trade evolution of a party member without a link.
namespace ostrel {

namespace {

// Evolution method codes of a trade and of a trade while holding an item (the parameter is the item).
constexpr std::int64_t tradeMethod = 5;
constexpr std::int64_t tradeHoldingItemMethod = 6;
constexpr std::int64_t legalEVTotal = 510;

} // namespace

bool DozoduzRootModel::loadCompetitiveSet(const quarn::CompetitiveSet& set)
{
  const std::optional<QString> refusal = placeCompetitiveSet(set);
  if (refusal != loadRefusal_) {
    loadRefusal_ = refusal;
    emit contextChanged();
  }
  return !refusal;
}

std::optional<QString> DozoduzRootModel::placeCompetitiveSet(const quarn::CompetitiveSet& set)
{
  const quarn::GBASave* save = gen3Save();
  if (!save)
    return QStringLiteral("Open a save file first.");
  if (!detail_)
    return QStringLiteral("Select a species first.");
  const TolvDetail detail = *detail_;
  const std::int64_t internalID = detail.entry.internalID;
  const bool strict = legalityStrict();
  if (strict) {
    const auto pool = poolEntry(internalID);
    if (!pool || !pool->provenance.hasAnyKnownGen3Source()) {
      if (pool && !pool->markers.empty())
        return QString::fromStdString(pool->markers.front().text);
      return QStringLiteral("No known Generation III source in ") +
             QString::fromUtf8(quarn::displayName(resolvedVersion())) + QStringLiteral(".");
    }
    // Strict promises a legal result; the checker only warns about this.
    if (set.evs.total() > legalEVTotal)
      return QStringLiteral("This set's effort values add up to more than 510.");
  }
  auto record = buildCreateRecord(detail, *save);
  if (!record)
    return QStringLiteral("No record of this species can be built for this game.");

  quarn::Pk3::Template& made = record->recordTemplate;
  made.level = 100;
  made.moves.assign(4, 0);
  made.pp.assign(4, 0);
  for (std::size_t i = 0; i < std::min<std::size_t>(4, set.moves.size()); ++i) {
    const std::int64_t moveID = std::clamp<std::int64_t>(set.moves[i], 0, 65535);
    made.moves[i] = static_cast<std::uint16_t>(moveID);
    if (moveID == 0)
      continue;
    if (const auto info = data_.move(moveID))
      made.pp[i] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(info->pp, 0, 255));
  }
  made.nature = set.nature;
  made.ivs = set.ivs;
  made.evs = set.evs;
  std::vector<std::int64_t> abilities;
  if (data_.rules())
    abilities = data_.rules()->abilities(internalID);
  else if (data_.store())
    if (const auto row = data_.store()->species(internalID))
      abilities = row->abilityIDs;
  made.abilitySlot = abilities.size() >= 2 && set.abilitySlot > 0 ? 1 : 0;
  if (set.item != 0)
    made.heldItem = static_cast<std::uint16_t>(std::clamp<std::int64_t>(set.item, 0, 65535));

  const quarn::BaseStats baseStats = detail.entry.baseStats;
  const std::int64_t growth = data_.store() ? data_.store()->growthRate(internalID) : 0;
  if (data_.rules()) {
    const quarn::Pk3 boxed = quarn::Pk3::create(made, baseStats, growth, false);
    const quarn::LegalityReport report = data_.rules()->legality(boxed.decoded(), *save, resolvedVersion());
    for (const quarn::LegalityIssue& issue : report.issues)
      if (issue.severity == quarn::LegalityIssue::Severity::error)
        return QString::fromStdString(issue.message);
  }
  if (!firstFreeDestination())
    return QStringLiteral("Your party and every PC box are full.");
  if (!place(made, baseStats, growth))
    return QStringLiteral("The save refused the new Pokémon.");
  return std::nullopt;
}

TradeEvoAvailability DozoduzRootModel::tradeEvoAvailability()
{
  if (!gen3Save())
    return {false, QStringLiteral("Open a save file first."), [] {}};
  const auto match = tradeEvoMatch();
  if (!match)
    return {false, QStringLiteral("No party Pokémon can be trade-evolved into this species."), [] {}};
  return {true, std::nullopt, [model = QPointer<DozoduzRootModel>(this), match = *match] {
            if (model)
              model->applyTradeEvo(match);
          }};
}

std::optional<TradeEvoMatch> DozoduzRootModel::tradeEvoMatch() const
{
  const quarn::GBASave* save = gen3Save();
  if (!save || !service_.store() || !detail_)
    return std::nullopt;
  const auto& edges = detail_->evolutionLine.edges;
  const auto edge = std::find_if(edges.begin(), edges.end(), [this](const quarn::EvolutionEdge& e) {
    return e.toSpeciesKey == detail_->entry.speciesKey &&
           (e.methodRaw == tradeMethod || e.methodRaw == tradeHoldingItemMethod);
  });
  if (edge == edges.end())
    return std::nullopt;
  const auto preEvolution = service_.store()->internalID(resolvedVersion(), edge->fromSpeciesKey, "base");
  if (!preEvolution)
    return std::nullopt;
  const std::vector<quarn::Pk3> party = save->party();
  for (std::size_t slot = 0; slot < party.size(); ++slot) {
    // An Egg does not evolve, whatever it will hatch into.
    const quarn::DecodedPk3 member = party[slot].decoded();
    if (member.isEgg || member.species != *preEvolution)
      continue;
    const bool holdsItem = edge->methodRaw != tradeMethod;
    return TradeEvoMatch{static_cast<int>(slot), data_.speciesName(*preEvolution).toUpper(), holdsItem,
                         holdsItem ? edge->parameter : 0};
  }
  return std::nullopt;
}

void DozoduzRootModel::applyTradeEvo(const TradeEvoMatch& match)
{
  if (!detail_)
    return;
  const std::int64_t target = detail_->entry.internalID;
  const std::string newName = data_.speciesName(target).toUpper().toStdString();
  const std::string oldName = match.preEvoDefaultName.toStdString();
  const quarn::BaseStats baseStats = detail_->entry.baseStats;
  if (gen3Save()) {
    document_.edit(SlotLocation::party(match.partySlot), [&](quarn::Pk3& record) {
      // The evolution takes the item it needs and nothing else the member holds.
      const bool consumes = match.consumesHeldItem && record.decoded().heldItem == match.requiredItem;
      try {
        record.evolveAsIfTraded(target, baseStats, oldName, newName, consumes);
      } catch (const quarn::Pk3::EvolveError&) {
        // A record that cannot evolve stays as it was.
      }
    });
  }
  bumpRevision();
}

} // namespace ostrel
