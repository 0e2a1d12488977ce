#pragma once

#include "FuzzSupport.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Pk5.h"

namespace quarn::fuzz {

inline void sinkArray(const auto& values)
{
  for (auto v : values)
    sink(static_cast<std::uint64_t>(v));
}

// Every read-only view of a Generation IV record.
inline void exercisePk4(const Pk4& pk)
{
  sink(pk.personality() + pk.sanity() + pk.storedChecksum() + pk.computedChecksum() + pk.otID());
  sink(static_cast<std::uint64_t>(pk.species() + pk.heldItem() + pk.experience() + pk.friendship() +
                                  pk.ability() + pk.originLanguage() + pk.genderCode() + pk.form() +
                                  pk.originGame() + pk.pokeball() + pk.hgssBall() + pk.metLevel() +
                                  pk.otGender()));
  sinkArray(pk.evs());
  sinkArray(pk.moves());
  sinkArray(pk.movePP());
  sinkArray(pk.movePPUps());
  sinkArray(pk.ivs());
  sink(pk.nickname().size() + pk.otName().size());
  sink(static_cast<std::uint64_t>(pk.metLocationID() + pk.eggLocationID() + pk.caughtBall()));
  sink(static_cast<std::uint64_t>(pk.metDate().calendarYear().value_or(0) +
                                  pk.eggDate().calendarYear().value_or(0)));
  sink(pk.ribbonsGBA() + pk.ribbonsDS1() + pk.ribbonsDS2());
  sink(pk.isEgg() + pk.hasNickname() + pk.checksumValid() + pk.isBadEgg() + pk.isShiny() + pk.wasEgg() +
       pk.formAltersBaseStats());
  sink(static_cast<std::uint64_t>(pk.gender(127)));
  sinkSize(pk.ribbons());
  sink(static_cast<std::uint64_t>(pk.level().value_or(0) + pk.currentHP().value_or(0) +
                                  pk.maxHP().value_or(0)));
  if (pk.stats())
    sinkArray(*pk.stats());
  require(pk.exportPk4().size() == 136, "a .pk4 export is 136 bytes");
}

// Every read-only view of a Generation V record.
inline void exercisePk5(const Pk5& pk)
{
  sink(pk.personality() + pk.sanity() + pk.storedChecksum() + pk.computedChecksum() + pk.otID());
  sink(static_cast<std::uint64_t>(
      pk.species() + pk.heldItem() + pk.experience() + pk.friendship() + pk.ability() + pk.originLanguage() +
      pk.genderCode() + pk.form() + pk.nature() + pk.originGame() + pk.pokeball() + pk.metLevel() +
      pk.otGender() + pk.metLocationID() + pk.eggLocationID() + pk.abilitySlot()));
  sinkArray(pk.evs());
  sinkArray(pk.moves());
  sinkArray(pk.movePP());
  sinkArray(pk.movePPUps());
  sinkArray(pk.ivs());
  sink(pk.ribbonBits() + pk.ribbonBitsAttacks() + pk.ribbonBitsCondition());
  sink(pk.nickname().size() + pk.otName().size());
  sink(pk.isEgg() + pk.hasNickname() + pk.hiddenAbility() + pk.checksumValid() + pk.isBadEgg() +
       pk.isShiny() + pk.wasEgg() + pk.formAltersBaseStats());
  sink(static_cast<std::uint64_t>(pk.gender(127)) + static_cast<std::uint64_t>(pk.ribbonCount()));
  sink(static_cast<std::uint64_t>(pk.level().value_or(0) + pk.currentHP().value_or(0) +
                                  pk.maxHP().value_or(0)));
  if (pk.stats())
    sinkArray(*pk.stats());
  require(pk.exportPk5().size() == 136, "a .pk5 export is 136 bytes");
}

} // namespace quarn::fuzz
