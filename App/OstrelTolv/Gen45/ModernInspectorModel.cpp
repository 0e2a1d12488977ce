#include "OstrelTolv/Gen45/ModernInspectorModel.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/Presentation/GenderPresentation.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Pk5.h"

namespace ostrel::modern {
namespace {

// The fields both record kinds share.
template <class Record> Member sharedMember(const Record& pk, std::optional<quarn::DozoduzEntry> entry)
{
  Member m;
  m.party = pk.isParty();
  m.species = pk.species();
  m.form = pk.form();
  m.nickname = QString::fromStdString(pk.nickname());
  m.level = levelOf(pk.level(), pk.experience(), entry ? entry->growthRate : 0);
  m.genderCode = pk.genderCode();
  m.shiny = isShiny(pk.personality(), pk.otID());
  m.formAltersBaseStats = pk.formAltersBaseStats();
  m.heldItem = pk.heldItem();
  m.moves = pk.moves();
  m.movePP = pk.movePP();
  m.movePPUps = pk.movePPUps();
  m.ivs = pk.ivs();
  m.evs = pk.evs();
  m.maxHP = pk.maxHP();
  m.stats = pk.stats();
  m.ability = pk.ability();
  m.friendship = pk.friendship();
  m.originGame = pk.originGame();
  m.storedBall = pk.pokeball();
  m.metLevel = pk.metLevel();
  m.language = pk.originLanguage();
  m.otName = QString::fromStdString(pk.otName());
  m.tid = pk.visibleTID();
  m.sid = pk.secretID();
  m.entry = std::move(entry);
  return m;
}

} // namespace

QString Member::speciesName() const
{
  return entry ? QString::fromStdString(entry->name) : QStringLiteral("Species #%1").arg(species);
}

std::vector<quarn::MoveType> Member::types() const
{
  return entry ? entry->types : std::vector<quarn::MoveType>{};
}

Member member(const quarn::Pk4& pk, std::optional<quarn::DozoduzEntry> entry)
{
  Member m = sharedMember(pk, std::move(entry));
  m.generation = 4;
  m.nature = pk.personality() % 25;
  m.ball = pk.caughtBall();
  m.metLocation = shownGen4Location(pk.metLocationDP(), pk.metLocationPtHGSS());
  m.eggLocation = shownGen4Location(pk.eggLocationDP(), pk.eggLocationPtHGSS());
  m.eggColumn = pk.eggLocationDP() != 0;
  return m;
}

Member member(const quarn::Pk5& pk, std::optional<quarn::DozoduzEntry> entry)
{
  Member m = sharedMember(pk, std::move(entry));
  m.generation = 5;
  m.nature = pk.nature();
  m.hiddenAbility = pk.hiddenAbility();
  m.ball = pk.pokeball();
  m.metLocation = pk.metLocationID();
  m.eggLocation = pk.eggLocationID();
  m.eggColumn = pk.eggLocationID() != 0 || pk.isEgg();
  return m;
}

bool isShiny(std::uint32_t personality, std::uint32_t otID)
{
  const std::uint32_t x = personality ^ otID;
  return ((x >> 16) ^ (x & 0xFFFF)) < 8;
}

std::int64_t levelOf(std::optional<std::int64_t> storedLevel, std::int64_t experience,
                     std::int64_t growthRate)
{
  if (storedLevel)
    return *storedLevel;
  const auto clamped = std::clamp<std::int64_t>(experience, 0, std::numeric_limits<std::uint32_t>::max());
  return quarn::StatCalculator::level(static_cast<std::uint32_t>(clamped), growthRate);
}

std::int64_t shownGen4Location(std::int64_t dpField, std::int64_t ptField)
{
  return dpField == quarn::Pk4::farawayPlace && ptField != 0 ? ptField : dpField;
}

std::vector<SectionState> sections(bool party, bool formLock)
{
  const bool lock = party && formLock;
  std::vector<SectionState> list;
  if (lock)
    list.push_back({Section::formStatLockNote, true});
  if (party)
    list.push_back({Section::stats, true});
  list.push_back({Section::heldItem, true});
  list.push_back({Section::moves, true});
  list.push_back({Section::ivs, !lock});
  list.push_back({Section::evs, !lock});
  list.push_back({Section::ability, true});
  list.push_back({Section::friendship, true});
  list.push_back({Section::traits, true});
  list.push_back({Section::origin, true});
  list.push_back({party ? Section::partyActions : Section::boxActions, true});
  return list;
}

std::array<StatRow, 6> statRows(std::optional<std::int64_t> maxHP,
                                const std::optional<std::array<std::int64_t, 5>>& stats)
{
  const auto stat = [&](std::size_t i) { return stats ? (*stats)[i] : 0; };
  return {StatRow{QStringLiteral("HP"), maxHP.value_or(0), StatField::hp},
          StatRow{QStringLiteral("Attack"), stat(0), StatField::attack},
          StatRow{QStringLiteral("Defense"), stat(1), StatField::defense},
          StatRow{QStringLiteral("Sp. Atk"), stat(3), StatField::specialAttack},
          StatRow{QStringLiteral("Sp. Def"), stat(4), StatField::specialDefense},
          StatRow{QStringLiteral("Speed"), stat(2), StatField::speed}};
}

std::int64_t statScale(const std::array<StatRow, 6>& rows)
{
  std::int64_t scale = 1;
  for (const auto& row : rows)
    scale = std::max(scale, row.value);
  return scale;
}

EVTotal evTotal(const std::array<std::int64_t, 6>& evs)
{
  const std::int64_t total = std::accumulate(evs.begin(), evs.end(), std::int64_t{0});
  return {total, total > 510, QStringLiteral("Total %1 / 510").arg(total)};
}

AbilityChoices abilityChoices(const Member& member)
{
  AbilityChoices choices;
  if (!member.entry)
    return choices;
  choices.ids = member.entry->abilityIDs;
  const std::size_t regular = choices.ids.size();
  if (member.generation >= 5 && member.entry->hiddenAbilityID) {
    choices.ids.push_back(*member.entry->hiddenAbilityID);
    choices.hiddenAppended = true;
    if (member.hiddenAbility) {
      choices.selection = static_cast<std::int64_t>(regular);
      return choices;
    }
  }
  const auto end = choices.ids.begin() + static_cast<std::ptrdiff_t>(regular);
  const auto found = std::find(choices.ids.begin(), end, member.ability);
  choices.selection = found == end ? 0 : found - choices.ids.begin();
  return choices;
}

std::optional<AbilityPick> abilityPick(const AbilityChoices& choices, std::int64_t index)
{
  if (index < 0 || index >= static_cast<std::int64_t>(choices.ids.size()))
    return std::nullopt;
  const bool hidden = choices.hiddenAppended && index == static_cast<std::int64_t>(choices.ids.size()) - 1;
  return AbilityPick{choices.ids[static_cast<std::size_t>(index)], hidden};
}

QString abilityLine(std::int64_t ability, const QString& name)
{
  const QString number = QStringLiteral("Ability #%1").arg(ability);
  return number + QStringLiteral(" · ") + (name.isEmpty() ? number : name);
}

bool offersApricornBalls(int generation, std::int64_t originGame, std::int64_t storedBall)
{
  const bool hgss = originGame == 7 || originGame == 8;
  return hgss || (generation >= 5 && storedBall >= 17 && storedBall <= 24);
}

std::optional<std::int64_t> committedNumber(const QString& text)
{
  return browser::parseCommittedNumber(text, 0, std::numeric_limits<std::int64_t>::max());
}

GenderRow genderRow(bool editable, std::int64_t genderCode)
{
  if (editable)
    return {true, QString()};
  if (genderCode == 2)
    return {false, QStringLiteral("⚲ Genderless")};
  const auto badge = GenderPresentation::badge(static_cast<int>(genderCode));
  return {false, badge ? badge->symbol : QStringLiteral("—")};
}

QString genderShinyHelp(int generation)
{
  if (generation >= 5)
    return QStringLiteral(
        "Gen V stores nature and gender explicitly. Changing shininess regenerates only the "
        "PID while preserving the Pokémon's other fields.");
  return QStringLiteral("Gender, nature and shininess are derived from the PID in Gen 4. Editing them in the "
                        "Traits section below regenerates the PID, preserving IVs, EVs, moves and the other "
                        "visible attributes.");
}

QString traitsTag(int generation)
{
  return generation >= 5 ? QStringLiteral("GEN V") : QStringLiteral("PID");
}

QString withdrawHelp(bool allowed)
{
  return allowed ? QStringLiteral("Move this Pokémon to the first free party slot")
                 : QStringLiteral("The party is full (6/6).");
}

QString recordExtension(int generation)
{
  return generation >= 5 ? QStringLiteral("pk5") : QStringLiteral("pk4");
}

} // namespace ostrel::modern
