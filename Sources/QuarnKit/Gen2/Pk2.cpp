#include "QuarnKit/Gen2/Pk2.h"

#include "QuarnKit/Core/StatTypes.h"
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
  dvAttack = record[R::dvs] >> 4;
  dvDefense = record[R::dvs] & 0x0F;
  dvSpeed = record[R::dvs + 1] >> 4;
  dvSpecial = record[R::dvs + 1] & 0x0F;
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
  return (dvAttack & 1) * 8 + (dvDefense & 1) * 4 + (dvSpeed & 1) * 2 + (dvSpecial & 1);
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

namespace {
void combine(std::size_t& seed, std::size_t value)
{
  seed = quarn::detail::hashCombine(seed, value);
}
} // namespace

std::size_t std::hash<quarn::Pk2>::operator()(const quarn::Pk2& p) const noexcept
{
  std::size_t seed = 0;
  const std::hash<std::int64_t> h;
  combine(seed, h(p.species));
  combine(seed, h(p.heldItem));
  for (const auto* list : {&p.moves, &p.pp, &p.ppUps})
    for (const std::int64_t v : *list)
      combine(seed, h(v));
  combine(seed, h(p.otID));
  combine(seed, h(p.experience));
  for (const std::int64_t v : p.statExp)
    combine(seed, h(v));
  for (const std::int64_t v :
       {p.dvAttack, p.dvDefense, p.dvSpeed, p.dvSpecial, p.friendship, p.pokerus, p.level})
    combine(seed, h(v));
  combine(seed, std::hash<std::string>{}(p.nickname));
  combine(seed, std::hash<std::string>{}(p.otName));
  combine(seed, std::hash<bool>{}(p.isParty));
  for (const auto& v :
       {p.status, p.currentHP, p.maxHP, p.attack, p.defense, p.speed, p.spAttack, p.spDefense})
    combine(seed, std::hash<std::optional<std::int64_t>>{}(v));
  return seed;
}
