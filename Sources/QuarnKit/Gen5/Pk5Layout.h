#pragma once

#include "QuarnKit/Gen4/Pk4Layout.h"

// The Generation V record frame: the Generation IV frame with an 84-byte party tail.
namespace quarn::Pk5Layout {

using Pk4Layout::blockPositions;
using Pk4Layout::blockRegionOffset;
using Pk4Layout::blockRegionSize;
using Pk4Layout::blockSize;
using Pk4Layout::boxSize;
using Pk4Layout::checksumOffset;
using Pk4Layout::offset;
using Pk4Layout::partyTailOffset;
using Pk4Layout::personalityOffset;
using Pk4Layout::sanityOffset;
using Pk4Layout::shuffleIndex;

// A party record: the boxed record and an 84-byte tail.
inline constexpr int partySize = 220;

} // namespace quarn::Pk5Layout
