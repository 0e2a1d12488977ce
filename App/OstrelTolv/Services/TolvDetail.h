#pragma once

#include <vector>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace ostrel {

// The per-species bundle the Dozoduz shows, built by its root view and cached by the encyclopedia service
// without being looked into. It holds what the acquisition column reads; the root view's other panels add
// their parts here.
struct TolvDetail {
  quarn::DozoduzEntry entry;
  // Built with the open save's state when there is one.
  quarn::AcquisitionPlan plan;
  quarn::EvolutionLine evolutionLine;
  std::vector<quarn::TolvLocation> encounterLocations;
  std::vector<quarn::TolvLocation> acquisitionLocations;

  friend bool operator==(const TolvDetail&, const TolvDetail&) = default;
};

} // namespace ostrel
