#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QSlider;

namespace ostrel {

// A labelled slider with a number field for one stat value (IVs, EVs, DVs, stat experience, the level). A
// drag moves only the shown value and commits once, when it ends; keyboard and wheel steps and the number
// field commit at once. The slider never clamps what it commits: that belongs to the owner. Values above
// the maximum show red, values at the target green.
class InspectorStatSlider : public QWidget {
  Q_OBJECT
public:
  enum class Kind { iv, ev, dv, statExp, level };

  InspectorStatSlider(const QString& label, std::int64_t value, std::int64_t perStatMax, Kind kind,
                      QWidget* parent = nullptr);

  // The owner's value; ignored while a drag is under way.
  void setValue(std::int64_t value);
  std::int64_t value() const { return value_; }
  // The value shown: the drag position while dragging, else the value.
  std::int64_t shownValue() const;
  bool isDragging() const { return dragging_; }
  // Also commit each whole value a drag passes (owners that write a draft rather than the document).
  void setCommitsWhileDragging(bool on) { commitsWhileDragging_ = on; }

  // "IV", "EV", "DV", "Stat Exp", "Level".
  static QString word(Kind kind);
  // The label's stat colour; `accent` (the application's accent by default) for a label that names no stat.
  static QColor labelTint(const QString& label, const QColor& accent = QColor());
  // Red above the maximum, green at the target (252 for EVs), the label tint otherwise.
  static QColor sliderTint(const QString& label, std::int64_t shown, std::int64_t perStatMax, Kind kind,
                           const QColor& accent = QColor());

  QSlider* slider() const { return slider_; }
  QLineEdit* field() const { return field_; }
  QLabel* chip() const { return chip_; }

signals:
  void valueCommitted(std::int64_t value);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  void styleChip();
  void commitField();

  QString label_;
  std::int64_t value_;
  std::int64_t perStatMax_;
  Kind kind_;
  std::optional<double> dragValue_;
  bool dragging_ = false;
  bool commitsWhileDragging_ = false;
  QLabel* chip_ = nullptr;
  QColor chipTint_;
  QSlider* slider_ = nullptr;
  QLineEdit* field_ = nullptr;
  QLabel* maxLabel_ = nullptr;
};

} // namespace ostrel
