#pragma once

#include "QuarnKit/Gen4/Pk4Crypto.h"

// Generation V records use the Generation IV stream cipher and checksum unchanged.
namespace quarn::Pk5Crypto {

using Pk4Crypto::checksum;
using Pk4Crypto::crypt;
using Pk4Crypto::lcrngIncrement;
using Pk4Crypto::lcrngMultiplier;

} // namespace quarn::Pk5Crypto
