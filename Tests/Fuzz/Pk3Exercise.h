#pragma once

#include "FuzzSupport.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace quarn::fuzz {

// Every read-only view of a Generation III record.
inline void exercisePk3(const Pk3& pk)
{
  const DecodedPk3 d = pk.decoded();
  sink(d.species + d.heldItem + d.experience + d.natureIndex +
       static_cast<std::uint64_t>(d.metLevel + d.ball));
  sink(d.nickname.size() + d.otName.size());
  sink(pk.nickname().size() + pk.otName().size() + pk.nicknameBytes().size() + pk.otNameBytes().size());
  sink(pk.pid() + pk.otID() + pk.tid() + pk.sid() + pk.languageRaw() + pk.markings() + pk.storedChecksum());
  sink(static_cast<std::uint64_t>(pk.level() + pk.currentHP() + pk.maxHP()));
  sink(pk.isChecksumValid() + pk.isShiny());
  for (std::int64_t ups : pk.ppUps())
    sink(static_cast<std::uint64_t>(ups));
  sinkSize(pk.namedRibbons());
  sink(static_cast<std::uint64_t>(pk.ribbonCount()));
  sink(static_cast<std::uint64_t>(Pk3::gender(pk.pid(), 127)) +
       static_cast<std::uint64_t>(Pk3::unownForm(pk.pid())));
  require(pk.decryptedBlock().size() == 48, "48 data bytes");
}

} // namespace quarn::fuzz
