#include "QuarnKit/Gen2/Pk2.h"

#include <tuple>

#include "QuarnKit/Core/HashInto.h"
#include "QuarnKit/Gen1/GameBoyParty.h"
#include "QuarnKit/Gen2/Gen2Charset.h"
#include "QuarnKit/Gen2/Gen2SaveLayout.h"

namespace quarn {

namespace L = Gen2SaveLayout;
namespace R = Gen2SaveLayout::Record;

Pk2::Pk2(ByteSpan record, ByteSpan nicknameField, ByteSpan otNameField, bool party) : isParty(party)
{
  QUARN_PRECONDITION(record.size() >= (party ? L::partyRecordSize : L::boxRecordSize),
                     "Generation II record too short");
  species = record[R::species];
  heldItem = record[R::heldItem];
  for (std::size_t k = 0; k < 4; ++k) {
    moves[k] = record[R::moves + k];
    pp[k] = record[R::pp + k] & 0x3F;
    ppUps[k] = record[R::pp + k] >> 6;
  }
  otID = readU16BE(record, R::otID);
  experience = readU24BE(record, R::experience);
  for (std::size_t k = 0; k < 5; ++k)
    statExp[k] = readU16BE(record, R::statExp + 2 * k);
  const auto dvs = GameBoyParty::readDVs(record, R::dvs);
  std::tie(dvAttack, dvDefense, dvSpeed, dvSpecial) =
      std::tuple(dvs.attack, dvs.defense, dvs.speed, dvs.special);
  friendship = record[R::friendship];
  pokerus = record[R::pokerus];
  level = record[R::level];
  nickname = Gen2Charset::decode(nicknameField);
  otName = Gen2Charset::decode(otNameField);
  if (party) {
    status = record[R::status];
    currentHP = readU16BE(record, R::currentHP);
    maxHP = readU16BE(record, R::maxHP);
    attack = readU16BE(record, R::attack);
    defense = readU16BE(record, R::defense);
    speed = readU16BE(record, R::speed);
    spAttack = readU16BE(record, R::spAttack);
    spDefense = readU16BE(record, R::spDefense);
  }
}

std::int64_t Pk2::dvHP() const
{
  return GameBoyParty::DVs{dvAttack, dvDefense, dvSpeed, dvSpecial}.hp();
}

bool Pk2::isShiny() const
{
  return dvDefense == 10 && dvSpeed == 10 && dvSpecial == 10 && (dvAttack & 2) != 0;
}

Pk2::Gender Pk2::gender(std::uint8_t genderRatio) const
{
  switch (genderRatio) {
  case 0:
    return Gender::male;
  case 254:
    return Gender::female;
  case 255:
    return Gender::genderless;
  default:
    return dvAttack * 16 + dvSpeed <= genderRatio ? Gender::female : Gender::male;
  }
}

char Pk2::unownLetter() const
{
  const std::int64_t n =
      ((dvAttack & 6) * 32 + (dvDefense & 6) * 8 + (dvSpeed & 6) * 2 + (dvSpecial & 6) / 2) / 10;
  return static_cast<char>('A' + n);
}

} // namespace quarn

std::size_t std::hash<quarn::Pk2>::operator()(const quarn::Pk2& p) const noexcept
{
  using quarn::detail::hashInto;
  std::size_t seed = 0;
  hashInto(seed, p.species);
  hashInto(seed, p.heldItem);
  for (const auto* list : {&p.moves, &p.pp, &p.ppUps})
    for (const std::int64_t v : *list)
      hashInto(seed, v);
  hashInto(seed, p.otID);
  hashInto(seed, p.experience);
  for (const std::int64_t v : p.statExp)
    hashInto(seed, v);
  for (const std::int64_t v :
       {p.dvAttack, p.dvDefense, p.dvSpeed, p.dvSpecial, p.friendship, p.pokerus, p.level})
    hashInto(seed, v);
  hashInto(seed, p.nickname);
  hashInto(seed, p.otName);
  hashInto(seed, p.isParty);
  for (const auto& v :
       {p.status, p.currentHP, p.maxHP, p.attack, p.defense, p.speed, p.spAttack, p.spDefense})
    hashInto(seed, v);
  return seed;
}
