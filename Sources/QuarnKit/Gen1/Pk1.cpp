#include "QuarnKit/Gen1/Pk1.h"

#include <tuple>

#include "QuarnKit/Core/HashInto.h"
#include "QuarnKit/Gen1/GameBoyParty.h"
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
  const auto dvs = GameBoyParty::readDVs(record, R::dvs);
  std::tie(dvAttack, dvDefense, dvSpeed, dvSpecial) =
      std::tuple(dvs.attack, dvs.defense, dvs.speed, dvs.special);
  nickname = Gen1Charset::decode(nicknameField);
  otName = Gen1Charset::decode(otNameField);
}

std::int64_t Pk1::dvHP() const
{
  return GameBoyParty::DVs{dvAttack, dvDefense, dvSpeed, dvSpecial}.hp();
}

} // namespace quarn

std::size_t std::hash<quarn::Pk1>::operator()(const quarn::Pk1& p) const noexcept
{
  using quarn::detail::hashInto;
  std::size_t seed = 0;
  for (const std::int64_t v :
       {p.internalSpecies, p.level, p.currentHP, p.maxHP, p.attack, p.defense, p.speed, p.special})
    hashInto(seed, v);
  for (const std::int64_t v : p.moves)
    hashInto(seed, v);
  for (const std::int64_t v : p.pp)
    hashInto(seed, v);
  hashInto(seed, p.status);
  for (const std::int64_t v : p.statExp)
    hashInto(seed, v);
  for (const std::int64_t v : {p.otID, p.experience, p.dvAttack, p.dvDefense, p.dvSpeed, p.dvSpecial})
    hashInto(seed, v);
  hashInto(seed, p.nickname);
  hashInto(seed, p.otName);
  return seed;
}
