#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "OstrelTolv/Services/TolvDetail.h"
#include "OstrelTolv/Services/TolvSelection.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/Progress/SaveState.h"

namespace ostrel::TolvDetailBuilder {

// "Lv 12" when both levels are equal, else "Lv 3–7" (an en dash).
std::string levelsText(std::int64_t lowest, std::int64_t highest);

// The bundle of one species and form in the version; nothing without one of the three services or without
// an entry (then nothing else is asked). Places missing from the version's location list are left out.
std::optional<TolvDetail> build(const quarn::DozoduzStore* store, const quarn::AcquisitionPlanner* planner,
                                const quarn::InGameScoreEngine* scoreEngine, quarn::GameVersion version,
                                const TolvSelection& selection,
                                const std::optional<quarn::SaveState>& saveState);

} // namespace ostrel::TolvDetailBuilder
