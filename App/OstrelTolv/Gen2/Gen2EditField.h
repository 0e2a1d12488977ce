#pragma once

#include "OstrelTolv/PartyBrowser/Gen1EditField.h"

namespace ostrel {

// The inline text field of the Generation II inspector: always exactly `width` wide.
class Gen2EditField : public Gen1EditField {
public:
  Gen2EditField(double width, std::function<void(const QString&)> commit, QWidget* parent = nullptr)
      : Gen1EditField(width, false, std::move(commit), parent)
  {
  }
};

} // namespace ostrel
