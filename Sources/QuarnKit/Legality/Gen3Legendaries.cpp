#include "QuarnKit/Legality/Gen3Legendaries.h"

namespace quarn::Gen3Legendaries {

const std::set<std::int64_t>& nationalDex()
{
  static const std::set<std::int64_t> numbers = {144, 145, 146, 150, 151, 243, 244, 245, 249, 250, 251,
                                                 377, 378, 379, 380, 381, 382, 383, 384, 385, 386};
  return numbers;
}

} // namespace quarn::Gen3Legendaries
