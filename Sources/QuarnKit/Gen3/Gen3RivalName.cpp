#include "QuarnKit/Gen3/Gen3RivalName.h"

#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"

namespace quarn {

std::optional<std::string> gen3RivalName(const GBASave& save)
{
  if (save.variant() != GameVariant::fireRedLeafGreen)
    return std::nullopt;
  const Bytes field =
      save.saveBlock1Slice(Gen3SaveLayout::fireRedLeafGreenRivalNameOffset, Gen3SaveLayout::rivalNameLength);
  std::string name = Gen3Charset::decode(field);
  if (name.empty())
    return std::nullopt;
  return name;
}

} // namespace quarn
