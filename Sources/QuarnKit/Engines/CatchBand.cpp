#include "QuarnKit/Engines/CatchBand.h"

namespace quarn {

CatchBand catchBand(std::int64_t catchRate)
{
  if (catchRate > 254)
    return CatchBand::veryEasy;
  if (catchRate < 0)
    return CatchBand::veryHard;
  if (catchRate >= 200)
    return CatchBand::veryEasy;
  if (catchRate >= 150)
    return CatchBand::easy;
  if (catchRate >= 90)
    return CatchBand::moderate;
  if (catchRate >= 45)
    return CatchBand::hard;
  return CatchBand::veryHard;
}

std::string_view label(CatchBand band)
{
  switch (band) {
  case CatchBand::veryEasy:
    return "Very Easy";
  case CatchBand::easy:
    return "Easy";
  case CatchBand::moderate:
    return "Moderate";
  case CatchBand::hard:
    return "Hard";
  case CatchBand::veryHard:
    return "Very Hard";
  }
  return "Very Hard";
}

std::string catchBandDisplayLine(std::int64_t catchRate)
{
  return "Catch rate " + std::to_string(catchRate) + " \u2014 " + std::string(label(catchBand(catchRate)));
}

} // namespace quarn
