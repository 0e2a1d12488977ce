#pragma once

#include <functional>

#include <QString>

#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"

namespace ostrel {

// The inline text field of the Generation I and II inspectors. It shows `value` until edited and hands a
// changed draft to `commit` on Return and on focus loss; while focused, a new value leaves the draft alone.
// With `fitsContent` it is as wide as its text (at least `minimumFitWidth`), else exactly `width`.
class Gen1EditField : public CommitLineEdit {
  Q_OBJECT
public:
  Gen1EditField(double width, bool fitsContent, std::function<void(const QString&)> commit,
                QWidget* parent = nullptr, int minimumFitWidth = 24);

private:
  void fitWidth();

  double width_;
  bool fitsContent_;
  int minimumFitWidth_;
};

} // namespace ostrel
