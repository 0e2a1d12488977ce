#pragma once

#include "OstrelTolv/PartyBrowser/Gen1EditField.h"

namespace ostrel {

// The inline text field of the Generation IV and V browsers: commits a changed draft on Return and on focus
// loss; with `fitsContent` as wide as its text (at least 40 px), else exactly `width`.
class Gen4EditField : public Gen1EditField {
public:
  Gen4EditField(double width, bool fitsContent, std::function<void(const QString&)> commit,
                QWidget* parent = nullptr)
      : Gen1EditField(width, fitsContent, std::move(commit), parent, 40)
  {
  }
};

} // namespace ostrel
