#include "QuarnKit/Dozoduz/AcquisitionModel.h"

#include <utility>

namespace quarn {

AcquisitionPath AcquisitionPath::make(std::int64_t id, AcquisitionMethod method,
                                      std::vector<AcquisitionStep> steps, std::string summary)
{
  AcquisitionPath path{id, method, std::move(steps), std::move(summary), 0, 0};
  std::int64_t position = 0;
  for (auto& step : path.steps) {
    step.id = position++;
    if (step.status == StepStatus::unmet)
      ++path.unmetCount;
    else if (step.status == StepStatus::unknown)
      ++path.unknownCount;
  }
  return path;
}

} // namespace quarn
