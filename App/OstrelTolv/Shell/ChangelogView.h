#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Shell/AppChangelog.h"

namespace ostrel {

// The What's New sheet ("whatsNew"): one card per release ("whatsNew.entry"), its changes grouped under the
// fixed categories, or the empty state ("whatsNew.empty") when there are no notes. 672 × 620.
class ChangelogView : public QWidget {
  Q_OBJECT

public:
  ChangelogView(const std::vector<ChangelogEntry>& entries, std::function<void()> onClose,
                QWidget* parent = nullptr);

  static constexpr QSize sheetSize{672, 620};
};

} // namespace ostrel
