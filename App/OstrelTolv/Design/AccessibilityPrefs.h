#pragma once

#include <QObject>

namespace ostrel {

// The display preferences views honour: reduce motion, reduce transparency, differentiate without colour and
// increased contrast. The desktop gives no source for them, so they start off; tests and a future settings
// pane set them. Views read `shared()` and refresh on `changed`.
class AccessibilityPrefs : public QObject {
  Q_OBJECT
public:
  static AccessibilityPrefs& shared();

  bool reduceMotion() const { return reduceMotion_; }
  bool reduceTransparency() const { return reduceTransparency_; }
  bool differentiateWithoutColor() const { return differentiateWithoutColor_; }
  bool increasedContrast() const { return increasedContrast_; }

  void setReduceMotion(bool on);
  void setReduceTransparency(bool on);
  void setDifferentiateWithoutColor(bool on);
  void setIncreasedContrast(bool on);

signals:
  void changed();

private:
  AccessibilityPrefs() = default;
  void set(bool& field, bool on);

  bool reduceMotion_ = false;
  bool reduceTransparency_ = false;
  bool differentiateWithoutColor_ = false;
  bool increasedContrast_ = false;
};

} // namespace ostrel
