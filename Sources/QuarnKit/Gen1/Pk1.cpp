#include "QuarnKit/Gen1/Pk1.h"

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen1/Gen1Charset.h"
#include "QuarnKit/Gen1/Gen1SaveLayout.h"

namespace quarn {

namespace R = Gen1SaveLayout::Record;

Pk1::Pk1(ByteSpan record, ByteSpan nicknameField, ByteSpan otNameField)
{
  QUARN_PRECONDITION(record.size() >= Gen1SaveLayout::partyRecordSize, "Generation I party record too short");
  internalSpecies = record[R::species];
  level = record[R::level];
  currentHP = readU16BE(record, R::currentHP);
  maxHP = readU16BE(record, R::maxHP);
  attack = readU16BE(record, R::attack);
  defense = readU16BE(record, R::defense);
  speed = readU16BE(record, R::speed);
  special = readU16BE(record, R::special);
  for (std::size_t k = 0; k < 4; ++k) {
    moves[k] = record[R::moves + k];
    pp[k] = record[R::pp + k] & 0x3F;
  }
  status = record[R::status];
  for (std::size_t k = 0; k < 5; ++k)
    statExp[k] = readU16BE(record, R::statExp + 2 * k);
  otID = readU16BE(record, R::otID);
  experience = readU24BE(record, R::experience);
  dvAttack = record[R::dvs] >> 4;
  dvDefense = record[R::dvs] & 0x0F;
  dvSpeed = record[R::dvs + 1] >> 4;
  dvSpecial = record[R::dvs + 1] & 0x0F;
  nickname = Gen1Charset::decode(nicknameField);
  otName = Gen1Charset::decode(otNameField);
}

std::int64_t Pk1::dvHP() const
{
  return (dvAttack & 1) * 8 + (dvDefense & 1) * 4 + (dvSpeed & 1) * 2 + (dvSpecial & 1);
}

} // namespace quarn

namespace {
void combine(std::size_t& seed, std::size_t value)
{
  seed = quarn::detail::hashCombine(seed, value);
}
} // namespace

std::size_t std::hash<quarn::Pk1>::operator()(const quarn::Pk1& p) const noexcept
{
  std::size_t seed = 0;
  const std::hash<std::int64_t> h;
  for (const std::int64_t v :
       {p.internalSpecies, p.level, p.currentHP, p.maxHP, p.attack, p.defense, p.speed, p.special})
    combine(seed, h(v));
  for (const std::int64_t v : p.moves)
    combine(seed, h(v));
  for (const std::int64_t v : p.pp)
    combine(seed, h(v));
  combine(seed, h(p.status));
  for (const std::int64_t v : p.statExp)
    combine(seed, h(v));
  for (const std::int64_t v : {p.otID, p.experience, p.dvAttack, p.dvDefense, p.dvSpeed, p.dvSpecial})
    combine(seed, h(v));
  combine(seed, std::hash<std::string>{}(p.nickname));
  combine(seed, std::hash<std::string>{}(p.otName));
  return seed;
}
