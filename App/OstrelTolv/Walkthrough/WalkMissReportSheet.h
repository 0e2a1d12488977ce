#pragma once

#include <cstdint>
#include <functional>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Design/SheetChrome.h"

namespace ostrel {

// "What did I miss?": the three lists of the miss report in a window-modal sheet. Choosing a row jumps to its
// step or opens its species, then closes the sheet.
class WalkMissReportSheet : public ModalSheet {
  Q_OBJECT
public:
  WalkMissReportSheet(const WalkMissReport& report,
                      std::function<void(std::int64_t, std::int64_t)> onSelectStep,
                      std::function<void(std::int64_t)> onSelectSpecies, QWidget* parent = nullptr);

private:
  void choose(const WalkMissReportRow& row);

  std::function<void(std::int64_t, std::int64_t)> onSelectStep_;
  std::function<void(std::int64_t)> onSelectSpecies_;
};

} // namespace ostrel
