#include <algorithm>
#include <utility>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace quarn {

namespace PL = Pk3Layout;

Pk3::Template::Template(std::uint16_t species, std::int64_t level, std::int64_t nature, IVSpread ivs,
                        EVSpread evs, std::vector<std::uint16_t> moves, std::vector<std::uint8_t> pp,
                        std::vector<std::int64_t> ppUps, std::int64_t abilitySlot, std::uint8_t friendship,
                        std::uint16_t heldItem, Gen3Name nickname, std::string otName, std::uint16_t tid,
                        std::uint16_t sid, bool shiny, std::optional<Gender> forcedGender,
                        std::int64_t genderRatio, std::int64_t ball, std::int64_t metLevel,
                        std::int64_t metLocation, std::int64_t originGame, std::int64_t otGender,
                        std::uint8_t language, std::optional<bool> modernFatefulEncounter,
                        std::optional<std::int64_t> unownForm)
    : species(species), level(level), nature(nature), ivs(ivs), evs(evs), moves(std::move(moves)),
      pp(std::move(pp)), ppUps(std::move(ppUps)), abilitySlot(abilitySlot), friendship(friendship),
      heldItem(heldItem), nickname(std::move(nickname)), otName(std::move(otName)), tid(tid), sid(sid),
      shiny(shiny), forcedGender(forcedGender), genderRatio(genderRatio), ball(ball), metLevel(metLevel),
      metLocation(metLocation), originGame(originGame), otGender(otGender), language(language),
      // Mew and Deoxys were only ever distributed at events.
      modernFatefulEncounter(modernFatefulEncounter.value_or(species == 151 || species == 410)),
      unownForm(unownForm)
{
}

Pk3 Pk3::create(const Template& t, const BaseStats& baseStats, std::int64_t growthRate, bool party)
{
  PIDRequest request;
  request.nature = t.nature;
  request.abilitySlot = t.abilitySlot;
  request.shiny = t.shiny;
  request.forcedGender = t.forcedGender;
  request.genderRatio = t.genderRatio;
  request.tid = t.tid;
  request.sid = t.sid;
  if (t.species == unownSpecies)
    request.unownLetter = t.unownForm.value_or(0);
  const std::uint32_t p = searchPID(request);

  Bytes plain(PL::blockSize, 0);
  const std::size_t g = PL::offset(Substructure::growth, p);
  writeU16LE(plain, g + PL::Growth::species, t.species);
  writeU16LE(plain, g + PL::Growth::heldItem, t.heldItem);
  writeU32LE(plain, g + PL::Growth::experience, StatCalculator::experience(t.level, growthRate));
  plain[g + PL::Growth::ppBonuses] = ppBonusByte(t.ppUps);
  plain[g + PL::Growth::friendship] = t.friendship;

  const std::size_t a = PL::offset(Substructure::attacks, p);
  for (std::size_t i = 0; i < 4; ++i) {
    writeU16LE(plain, a + PL::Attacks::moves + 2 * i, i < t.moves.size() ? t.moves[i] : std::uint16_t{0});
    plain[a + PL::Attacks::pp + i] = i < t.pp.size() ? t.pp[i] : std::uint8_t{0};
  }

  const std::size_t e = PL::offset(Substructure::evsCondition, p) + PL::EVsCondition::evs;
  plain[e] = t.evs.hp;
  plain[e + 1] = t.evs.attack;
  plain[e + 2] = t.evs.defense;
  plain[e + 3] = t.evs.speed;
  plain[e + 4] = t.evs.specialAttack;
  plain[e + 5] = t.evs.specialDefense;

  const std::size_t m = PL::offset(Substructure::misc, p);
  plain[m + PL::Misc::metLocation] = static_cast<std::uint8_t>(t.metLocation & 0xFF);
  const std::uint64_t origins = (static_cast<std::uint64_t>(t.metLevel) & 0x7F) |
                                (static_cast<std::uint64_t>(t.originGame) & 0xF) << 7 |
                                (static_cast<std::uint64_t>(t.ball) & 0xF) << 11 |
                                (static_cast<std::uint64_t>(t.otGender) & 1) << 15;
  writeU16LE(plain, m + PL::Misc::origins, static_cast<std::uint16_t>(origins));
  const std::array<std::uint8_t, 6> ivs = {t.ivs.hp,    t.ivs.attack,        t.ivs.defense,
                                           t.ivs.speed, t.ivs.specialAttack, t.ivs.specialDefense};
  std::uint32_t ivWord = (p & 1u) << 31;
  for (std::size_t i = 0; i < ivs.size(); ++i)
    ivWord |= static_cast<std::uint32_t>(ivs[i] & 0x1Fu) << (5 * i);
  writeU32LE(plain, m + PL::Misc::ivWord, ivWord);
  writeU32LE(plain, m + PL::Misc::ribbons, t.modernFatefulEncounter ? modernFatefulEncounterMask : 0u);

  Pk3 record(Bytes(party ? partySize : boxedSize, 0));
  writeU32LE(record.raw_, PL::pidOffset, p);
  writeU16LE(record.raw_, PL::tidOffset, t.tid);
  writeU16LE(record.raw_, PL::sidOffset, t.sid);
  const Bytes nickname = Gen3Charset::encode(t.nickname.text, static_cast<std::int64_t>(PL::nicknameLength));
  std::copy(nickname.begin(), nickname.end(),
            record.raw_.begin() + static_cast<std::ptrdiff_t>(PL::nicknameOffset));
  record.raw_[PL::languageOffset] = t.language;
  const Bytes otName = Gen3Charset::encode(t.otName, static_cast<std::int64_t>(PL::otNameLength));
  std::copy(otName.begin(), otName.end(), record.raw_.begin() + static_cast<std::ptrdiff_t>(PL::otNameOffset));
  record.storeData(plain);
  record.syncFlags();

  if (party) {
    const std::int64_t level = std::clamp<std::int64_t>(t.level, 1, 100);
    record.raw_[PL::levelOffset] = static_cast<std::uint8_t>(level);
    record.raw_[PL::mailOffset] = 0xFF;
    const BaseStats stats = StatCalculator::stats(
        baseStats, t.ivs, t.evs, level, static_cast<std::int64_t>(p % 25), std::int64_t{t.species}, false);
    record.writeBattleStats(stats);
  }
  return record;
}

} // namespace quarn
