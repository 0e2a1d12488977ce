#include "QuarnKit/Engines/InGameScoreEngine.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"

namespace quarn {

namespace {

// Evolution chains are followed at most this many steps deep.
constexpr std::int64_t kMaxChainDepth = 6;
// Intrinsic factors at their best: Stats 25, Availability 25, Movepool 25, Matchup 15, less the slack that
// lets a strong species reach 100 without being perfect everywhere.
constexpr double kIntrinsicScale = 84;
constexpr double kNeutralMatchup = 7.5;

// lo when x is at most lo (NaN and -0 included), hi when x passes hi, else x.
double clampPoints(double x, double lo, double hi)
{
  if (!(x > lo))
    return lo;
  return x > hi ? hi : x;
}

// Nearest integer, halves away from zero; NaN reads 0. Callers keep x within a few hundred.
std::int64_t roundHalfAway(double x)
{
  if (std::isnan(x))
    return 0;
  return static_cast<std::int64_t>(std::llround(std::clamp(x, -1.0e15, 1.0e15)));
}

// Base points of an acquisition method before gates; 12 for a method the table does not name.
double methodBase(AcquisitionMethod method)
{
  switch (method) {
  case AcquisitionMethod::wild:
    return 23;
  case AcquisitionMethod::staticEncounter:
    return 18;
  case AcquisitionMethod::gift:
    return 24;
  case AcquisitionMethod::purchase:
    return 19;
  case AcquisitionMethod::tradeNPC:
    return 12;
  case AcquisitionMethod::tradeCrossVersion:
    return 8;
  case AcquisitionMethod::roaming:
    return 11;
  case AcquisitionMethod::evolution:
    return 0;
  case AcquisitionMethod::breed:
    return 13;
  case AcquisitionMethod::event:
    return 6;
  }
  return 12;
}

// The first way with the highest points (the fallback when there is none).
template <typename Evaluate>
InGameScoreEngine::Obtainability bestOf(const std::vector<AcquisitionRow>& rows, Evaluate&& evaluate)
{
  std::optional<InGameScoreEngine::Obtainability> best;
  for (const AcquisitionRow& row : rows) {
    InGameScoreEngine::Obtainability candidate = evaluate(row);
    if (!best || candidate.points > best->points)
      best = std::move(candidate);
  }
  return best ? *best : InGameScoreEngine::Obtainability::noKnownSource();
}

// Value of one gym ace's matchup: our best attack against it (off) and its best attack against us (def).
double matchupValue(double off, double def)
{
  if (off >= 2) {
    if (def <= 0.5)
      return 2;
    return def < 2 ? 1.5 : 0.5;
  }
  if (off >= 1) {
    if (def <= 0.5)
      return 1;
    return def < 2 ? 0.5 : -0.5;
  }
  if (def <= 0.5)
    return 0.5;
  return def < 2 ? 0 : -1;
}

} // namespace

struct InGameScoreEngine::Memo {
  std::mutex lock;
  std::map<GameVersion, std::shared_ptr<const MatchupFacts>> matchups;
  std::map<std::tuple<GameVersion, std::int64_t, std::string>, std::shared_ptr<const std::vector<LineMember>>>
      lines;
};

InGameScoreEngine::InGameScoreEngine(std::shared_ptr<const DozoduzStore> store,
                                     std::shared_ptr<const GameDataStore> moveStore)
    : store_(std::move(store)), moveStore_(std::move(moveStore)), memo_(std::make_shared<Memo>())
{
  QUARN_PRECONDITION(store_ != nullptr, "InGameScoreEngine needs a store");
}

std::string InGameScoreEngine::speciesFormKey(std::int64_t speciesKey, std::string_view formKey)
{
  return std::to_string(speciesKey) + "-" + std::string(formKey);
}

ScoreResult InGameScoreEngine::score(GameVersion version, std::int64_t speciesKey, std::string_view formKey,
                                     const std::optional<SaveState>& save) const
{
  const std::optional<DozoduzEntry> entry = store_->entry(version, speciesKey, formKey);
  if (!entry)
    return ScoreResult{grade(0, {}), std::nullopt};

  const std::set<std::string> visiting{speciesFormKey(speciesKey, formKey)};
  const Obtainability best =
      bestOf(store_->acquisitions(version, speciesKey, formKey),
             [&](const AcquisitionRow& row) { return evaluate(row, version, visiting, 0); });

  ScoreResult result;
  result.intrinsic = intrinsicScore(version, *entry, best);
  if (save && save->version == version)
    result.saveAdjusted = overlayScore(version, *entry, result.intrinsic.numeric, best, *save);
  return result;
}

InGameScoreEngine::Obtainability InGameScoreEngine::evaluate(const AcquisitionRow& row, GameVersion version,
                                                             const std::set<std::string>& visiting,
                                                             std::int64_t depth) const
{
  std::int64_t gate = 0;
  bool postgame = false;
  bool trade = false;
  bool friendship = false;
  std::optional<std::int64_t> level;
  for (const Requirement& requirement : store_->requirements(row.acqID)) {
    switch (requirement.kind) {
    case RequirementKind::badge:
      gate = std::max(gate, requirement.paramInt);
      break;
    case RequirementKind::nationalDex:
    case RequirementKind::regionalDex:
    case RequirementKind::postgame:
      postgame = true;
      break;
    case RequirementKind::trade:
      trade = true;
      break;
    case RequirementKind::friendship:
      friendship = true;
      break;
    case RequirementKind::level:
      if (!level)
        level = requirement.paramInt;
      break;
    default:
      break;
    }
  }
  if (postgame)
    gate = std::max<std::int64_t>(gate, 8);

  Obtainability obt;
  obt.badgeGate = gate;
  obt.postgame = postgame;
  obt.trade = trade;
  obt.friendship = friendship;
  obt.breed = false;
  obt.stages = 0;

  switch (row.method) {
  case AcquisitionMethod::breed:
    obt.points = clampPoints(13 - 0.5 * static_cast<double>(gate), 0, 25);
    obt.detail = "breed";
    obt.breed = true;
    return obt;

  case AcquisitionMethod::evolution: {
    std::optional<std::string> sourceKey;
    const std::string sourceForm = row.sourceFormKey.value_or("base");
    if (row.sourceSpeciesKey)
      sourceKey = speciesFormKey(*row.sourceSpeciesKey, sourceForm);
    if (!sourceKey || visiting.contains(*sourceKey)) {
      obt.points = 8;
      obt.badgeGate = std::max<std::int64_t>(gate, 4);
      obt.stages = 1;
      obt.detail = "evolve (unknown source)";
      return obt;
    }

    Obtainability source = Obtainability::noKnownSource();
    double p = 6;
    const std::vector<AcquisitionRow> sourceRows =
        store_->acquisitions(version, *row.sourceSpeciesKey, sourceForm);
    if (!sourceRows.empty() && depth + 1 < kMaxChainDepth) {
      std::set<std::string> deeper = visiting;
      deeper.insert(*sourceKey);
      source = bestOf(sourceRows,
                      [&](const AcquisitionRow& r) { return evaluate(r, version, deeper, depth + 1); });
      p = source.points - 2;
    }

    // A stored level outside 0...60 counts as its nearest end: a negative level earns no bonus.
    const double levelPart = static_cast<double>(std::clamp<std::int64_t>(level.value_or(0), 0, 60));
    double v = p - 4 * levelPart / 60;
    if (trade) {
      v -= 6;
      if (friendship)
        v -= 2;
      obt.detail = "evolve (trade)";
    } else if (friendship) {
      v -= 2;
      obt.detail = "evolve (friendship)";
    } else {
      obt.detail = "evolve";
    }
    obt.points = clampPoints(v, 0, 25);
    obt.stages = source.stages + 1;
    obt.badgeGate = std::max(gate, source.badgeGate);
    obt.postgame = postgame || source.postgame;
    obt.trade = trade || source.trade;
    obt.friendship = friendship || source.friendship;
    obt.breed = source.breed;
    return obt;
  }

  default:
    obt.points = clampPoints(
        methodBase(row.method) - static_cast<double>(gate) - (postgame ? 6 : 0) - (trade ? 6 : 0), 0, 25);
    obt.detail = std::string(rawValue(row.method));
    return obt;
  }
}

InGameScore InGameScoreEngine::intrinsicScore(GameVersion version, const DozoduzEntry& entry,
                                              const Obtainability& obt) const
{
  const ScoreFactor availability{"Availability", clampPoints(obt.points, 0, 25), obt.detail};
  ScoreFactor stats = statsFactor(version, entry);
  ScoreFactor movepool = movepoolFactor(version, entry);
  ScoreFactor matchup = matchupFactor(version, entry);
  ScoreFactor effort = effortFactor(obt);

  const double weighted = std::min(
      (stats.points + availability.points + movepool.points + matchup.points) / kIntrinsicScale * 100, 100.0);
  const std::int64_t total = roundHalfAway(weighted + effort.points);
  return grade(total,
               {availability, std::move(stats), std::move(movepool), std::move(matchup), std::move(effort)});
}

InGameScore InGameScoreEngine::grade(std::int64_t total, std::vector<ScoreFactor> factors)
{
  struct Band {
    std::int64_t from;
    const char* letter;
    const char* label;
  };
  static constexpr Band bands[] = {
      {90, "S", "Excellent"}, {80, "A", "Great"}, {70, "B", "Good"},
      {58, "C", "Decent"},    {45, "D", "Niche"}, {30, "E", "Weak"},
  };
  InGameScore score{"F", std::clamp<std::int64_t>(total, 0, 100), "Poor", std::move(factors)};
  for (const Band& band : bands) {
    if (total >= band.from) {
      score.letter = band.letter;
      score.label = band.label;
      break;
    }
  }
  return score;
}

std::shared_ptr<const std::vector<InGameScoreEngine::LineMember>>
InGameScoreEngine::lineMembers(GameVersion version, const DozoduzEntry& entry) const
{
  const auto key = std::make_tuple(version, entry.speciesKey, entry.formKey);
  const bool remember = store_->contentIsFixed();
  if (remember) {
    std::scoped_lock guard(memo_->lock);
    if (auto it = memo_->lines.find(key); it != memo_->lines.end())
      return it->second;
  }
  auto members = std::make_shared<std::vector<LineMember>>();
  for (const EvolutionNode& node : store_->evolutionLine(version, entry.speciesKey, entry.formKey).nodes) {
    const std::optional<DozoduzEntry> member = store_->entry(version, node.speciesKey, node.formKey);
    members->push_back({node.speciesKey, member ? member->bst : 0});
  }
  if (!remember)
    return members; // a store whose answers may change is read afresh each time
  std::scoped_lock guard(memo_->lock);
  return memo_->lines.try_emplace(key, std::move(members)).first->second;
}

std::int64_t InGameScoreEngine::bestReachableBST(GameVersion version, const DozoduzEntry& entry) const
{
  std::int64_t best = entry.bst;
  const auto members = lineMembers(version, entry);
  for (const LineMember& member : *members)
    best = std::max(best, member.bst);
  return best;
}

ScoreFactor InGameScoreEngine::statsFactor(GameVersion version, const DozoduzEntry& entry) const
{
  const std::int64_t bst = entry.bst;
  const std::int64_t best = bestReachableBST(version, entry);
  const double x =
      (static_cast<double>(bst) + 0.5 * static_cast<double>(std::max<std::int64_t>(0, best - bst)) - 180) /
      500;
  double points = 0;
  if (x > 1)
    points = 25;
  else if (x > 0)
    points = 25 * x;
  std::string detail = "BST " + std::to_string(bst);
  if (best > bst)
    detail += " \u2192 " + std::to_string(best);
  return {"Stats", points, std::move(detail)};
}

ScoreFactor InGameScoreEngine::movepoolFactor(GameVersion version, const DozoduzEntry& entry) const
{
  const std::vector<LevelUpMove> moves = store_->levelUpMoves(version, entry.speciesKey, entry.formKey);
  const auto n = static_cast<std::int64_t>(moves.size());

  std::set<MoveType> damagingTypes;
  if (moveStore_) {
    for (const LevelUpMove& levelUp : moves) {
      const std::optional<MoveInfo> move = moveStore_->move(levelUp.moveID);
      if (!move)
        continue;
      const bool damaging =
          move->damageClassOverride ? *move->damageClassOverride != DamageClass::status : move->power != 0;
      if (damaging)
        damagingTypes.insert(move->type);
    }
  }
  if (damagingTypes.empty())
    damagingTypes.insert(entry.types.begin(), entry.types.end());

  const auto typeCount = static_cast<std::int64_t>(damagingTypes.size());
  const double points = clampPoints(static_cast<double>(std::min<std::int64_t>(n, 16)) * 0.0625 * 12 +
                                        static_cast<double>(std::min<std::int64_t>(typeCount, 5)) / 5 * 13,
                                    0, 25);
  return {"Movepool", points,
          std::to_string(typeCount) + " dmg types \u00b7 " + std::to_string(n) + " moves"};
}

std::shared_ptr<const InGameScoreEngine::MatchupFacts>
InGameScoreEngine::matchupFacts(GameVersion version) const
{
  const bool remember = store_->contentIsFixed();
  if (remember) {
    std::scoped_lock guard(memo_->lock);
    if (auto it = memo_->matchups.find(version); it != memo_->matchups.end())
      return it->second;
  }
  auto shared = std::make_shared<MatchupFacts>();
  MatchupFacts& facts = *shared;
  const std::vector<GymTeam> roster = store_->gymRoster(version);
  facts.hasRoster = !roster.empty();
  if (facts.hasRoster) {
    facts.chart = moveStore_ ? moveStore_->resolvedTypeChart(generation(version)) : ResolvedTypeChart::gen3();
    for (const GymTeam& team : roster) {
      if (team.members.empty())
        continue;
      const TeamMember* ace = &team.members.front();
      for (const TeamMember& member : team.members) {
        if (member.level > ace->level)
          ace = &member;
      }
      const std::optional<DozoduzEntry> aceEntry = store_->entry(version, ace->speciesKey, "base");
      if (aceEntry && !aceEntry->types.empty())
        facts.aceTypes.push_back(aceEntry->types);
    }
  }
  if (!remember)
    return shared;
  std::scoped_lock guard(memo_->lock);
  return memo_->matchups.try_emplace(version, std::move(shared)).first->second;
}

ScoreFactor InGameScoreEngine::matchupFactor(GameVersion version, const DozoduzEntry& entry) const
{
  const ScoreFactor neutral{"Matchup", kNeutralMatchup, "no roster data"};
  if (entry.types.empty())
    return neutral;
  const std::shared_ptr<const MatchupFacts> shared = matchupFacts(version);
  const MatchupFacts& facts = *shared;
  if (!facts.hasRoster)
    return neutral;

  double sum = 0;
  std::int64_t counted = 0;
  std::int64_t superEffective = 0;
  for (const std::vector<MoveType>& aceTypes : facts.aceTypes) {
    double off = 0;
    for (MoveType ours : entry.types)
      off = std::max(off, facts.chart.effectiveness(ours, aceTypes));
    double def = 0;
    for (MoveType theirs : aceTypes)
      def = std::max(def, facts.chart.effectiveness(theirs, entry.types));

    sum += matchupValue(off, def);
    ++counted;
    if (off >= 2)
      ++superEffective;
  }
  if (counted == 0)
    return neutral;

  const double points = clampPoints((sum / static_cast<double>(counted) + 1) / 3 * 15, 0, 15);
  return {"Matchup", points,
          "SE vs " + std::to_string(superEffective) + "/" + std::to_string(counted) + " leaders"};
}

ScoreFactor InGameScoreEngine::effortFactor(const Obtainability& obt)
{
  double sum = 0;
  std::vector<std::string> reasons;
  if (obt.trade) {
    sum -= 4;
    reasons.emplace_back("trade evo");
  }
  if (obt.friendship) {
    sum -= 2;
    reasons.emplace_back("friendship");
  }
  if (obt.breed) {
    sum -= 3;
    reasons.emplace_back("breed");
  }
  if (obt.postgame) {
    sum -= 3;
    reasons.emplace_back("postgame");
  }
  if (obt.stages > 2) {
    sum -= 2;
    reasons.emplace_back("deep chain");
  } else if (obt.stages == 2) {
    sum -= 1;
    reasons.emplace_back("2-stage chain");
  }

  std::string detail;
  for (const std::string& reason : reasons) {
    if (!detail.empty())
      detail += ", ";
    detail += reason;
  }
  if (detail.empty())
    detail = "low effort";
  return {"Effort", std::max(sum, -10.0), std::move(detail)};
}

InGameScore InGameScoreEngine::overlayScore(GameVersion version, const DozoduzEntry& entry,
                                            std::int64_t intrinsic, const Obtainability& obt,
                                            const SaveState& save) const
{
  const bool owned = save.ownedSpecies.contains(entry.speciesKey);
  const bool caught = save.caughtSpecies.contains(entry.speciesKey);
  const std::int64_t best = bestReachableBST(version, entry);
  const std::int64_t gain = best - entry.bst;
  const auto base = static_cast<double>(intrinsic);

  bool ownsBest = false;
  if (gain > 0) {
    const auto members = lineMembers(version, entry);
    for (const LineMember& member : *members) {
      if (!save.ownedSpecies.contains(member.speciesKey))
        continue;
      if (member.bst == best) {
        ownsBest = true;
        break;
      }
    }
  }

  double value = base;
  std::vector<ScoreFactor> factors;
  if (ownsBest) {
    value = std::max(base, std::min(static_cast<double>(best) / 12 + 38, 90.0));
    factors = {
        {"Ownership", value - base, "evolved form (" + std::to_string(best) + " BST) in hand"},
        {"Availability", 0, "already obtained"},
        {"Evolution Payoff", 0, "payoff realized"},
    };
  } else {
    ScoreFactor ownership{"Ownership", 0, "not yet owned"};
    if (owned)
      ownership = {"Ownership", 6, "in your party/PC"};
    else if (caught)
      ownership = {"Ownership", 2, "caught"};

    ScoreFactor availability{"Availability", 0, "already obtained"};
    if (!owned) {
      if (obt.postgame && !save.nationalDexUnlocked)
        availability = {"Availability", -12, "postgame: locked"};
      else if (save.badgeCount >= obt.badgeGate)
        availability = {"Availability", 4, "obtainable now"};
      else
        availability = {"Availability", -8, "needs more badges"};
    }

    ScoreFactor payoff{"Evolution Payoff", 0, "no evolution payoff"};
    const std::string evolvesTo = "evolves to " + std::to_string(best) + " BST";
    if (gain > 100)
      // Runs from −5 with no badges to +5 with eight; the Kanto badges of the 16-badge games add nothing.
      payoff = {"Evolution Payoff",
                (static_cast<double>(std::clamp<std::int64_t>(save.badgeCount, 0, 8)) * 0.125 - 0.5) * 10,
                evolvesTo};
    else if (gain >= 1)
      payoff = {"Evolution Payoff", 0, evolvesTo};

    value = base + ownership.points + availability.points + payoff.points;
    factors = {std::move(ownership), std::move(availability), std::move(payoff)};
  }

  const std::int64_t numeric = value > 0 ? roundHalfAway(std::min(value, 100.0)) : 0;
  return grade(numeric, std::move(factors));
}

} // namespace quarn
