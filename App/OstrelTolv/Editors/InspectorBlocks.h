#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QKeyEvent;
class QLayout;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

// The small views every inspector page is assembled from: titled sections, form rows, menu fields, the
// divider, a stepper, a switch, the tab bar and the Strict/Permissive switch. The editors of every
// generation reuse them.
namespace ostrel {

class GuideHelpButton;
class SymbolView;

// Return or Enter clicks `button`, as Space does; true when the key was taken.
bool clickOnReturn(QAbstractButton& button, const QKeyEvent& event);

// Puts `widgets` one after another in their window's Tab chain, skipping the absent ones and those that take
// no focus. Widgets built later than their neighbours (lazily, or rebuilt) are so reached in reading order.
void chainTabOrder(const std::vector<QWidget*>& widgets);
// Moves the Tab stops inside `container`, in their present order, to follow `anchor`.
void placeTabStopsAfter(QWidget* anchor, QWidget* container);

// A titled section: the bronze title, an optional capsule tag, and at the right edge an optional guide
// button that opens the mechanics guide through the window's guide action; below it the body, as wide as
// the section.
class InspectorSection : public QWidget {
  Q_OBJECT
public:
  struct Tag {
    QString text;
    QColor color;
  };
  InspectorSection(const QString& title, std::optional<Tag> tag = std::nullopt,
                   std::optional<QString> guideID = std::nullopt, QWidget* parent = nullptr);
  // The body's layout (vertical, leading, 8 apart unless changed).
  QVBoxLayout* body() const { return body_; }
  GuideHelpButton* guideButton() const { return guide_; }

private:
  QVBoxLayout* body_;
  GuideHelpButton* guide_ = nullptr;
};

// A section whose rows share one 78 px label column.
class InspectorFormSection : public InspectorSection {
  Q_OBJECT
public:
  explicit InspectorFormSection(const QString& title, std::optional<Tag> tag = std::nullopt,
                                QWidget* parent = nullptr);
  // A labelled row (at least 32 px high); returns the row widget, whose visibility the caller may switch.
  QWidget* addRow(const QString& label, QWidget* content);
  // A row without a label, across the full width.
  QWidget* addFullRow(QWidget* content);
  static constexpr int labelColumn = 78;
};

// Removes every item of `layout` (and of its inner layouts); their widgets are hidden at once and deleted
// later.
void clearInspectorLayout(QLayout* layout);

// A labelled row in the form style outside a form section.
QWidget* inspectorRow(const QString& label, QWidget* content, QWidget* parent = nullptr);

// A symbol at the small scale in the secondary colour: the leading glyph of a menu field.
class InspectorFieldGlyph : public QWidget {
  Q_OBJECT
public:
  explicit InspectorFieldGlyph(const QString& systemImage, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {18, 18}; }
  static void paint(QPainter& painter, const QRectF& rect, const QString& systemImage);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString systemImage_;
};

// The face of a pop-up menu field: leading glyph or picture in 18 by 18, the title cut at its end and the
// up-down chevron, 30 px high on a rounded translucent well. A Tab stop, ringed while focused; Space or
// Return presses it.
class InspectorMenuFieldLabel : public QAbstractButton {
  Q_OBJECT
public:
  explicit InspectorMenuFieldLabel(QWidget* parent = nullptr);
  void setTitle(const QString& title);
  QString title() const { return text(); }
  void setLeadingSymbol(const QString& systemImage);
  void setLeadingImage(const QImage& image);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString symbol_;
  QImage image_;
};

// A menu field over whole-number values. Choosing an item reports it through `chosen`, the current value
// too. A current value missing from the options is listed once more after them, so it stays visible.
class InspectorMenuField : public InspectorMenuFieldLabel {
  Q_OBJECT
public:
  struct Option {
    std::int64_t value = 0;
    QString title;
    QString symbol;
    QImage image;
  };
  explicit InspectorMenuField(QWidget* parent = nullptr);
  // `current` names the face; `extra` is the item listed after the options when `current` is not among them.
  void setOptions(std::vector<Option> options, std::int64_t current, const Option& extra);
  std::int64_t current() const { return current_; }
  QMenu* menu() const { return menu_; }
  // The values the menu lists, in order.
  std::vector<std::int64_t> listedValues() const;
  // As if the item of `value` were chosen from the menu.
  void choose(std::int64_t value);

signals:
  void chosen(std::int64_t value);

private:
  QMenu* menu_;
  std::int64_t current_ = 0;
};

// A thin line in the hairline colour at half opacity.
class InspectorDivider : public QWidget {
  Q_OBJECT
public:
  explicit InspectorDivider(QWidget* parent = nullptr, double opacity = 0.5);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double opacity_;
};

// A stepper: the shown value's text and two buttons that step within the range. Each step reports the new
// value at once through `stepped`; the shown value changes only through setValue. One Tab stop: the arrow
// keys step it, and its buttons are ringed while it has the focus.
class InspectorStepper : public QWidget {
  Q_OBJECT
public:
  InspectorStepper(int minimum, int maximum, QWidget* parent = nullptr);
  void setRange(int minimum, int maximum);
  void setValue(int value, const QString& text);
  int value() const { return value_; }
  QLabel* label() const { return label_; }
  QToolButton* downButton() const { return down_; }
  QToolButton* upButton() const { return up_; }
  void stepBy(int delta);

signals:
  void stepped(int value);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void refreshButtons();
  int minimum_;
  int maximum_;
  int value_ = 0;
  QLabel* label_;
  QToolButton* down_;
  QToolButton* up_;
};

// A small switch. Clicking flips it and reports through `toggled`; setChecked from code reports too, so
// callers block its signals when they only show a value.
class InspectorSwitch : public QAbstractButton {
  Q_OBJECT
public:
  explicit InspectorSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {30, 17}; }

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The inspector's tabs, in the order of the tab bar; the raw value is the label.
enum class InspectorTab { summary, stats, moves, info };
inline constexpr InspectorTab allInspectorTabs[] = {InspectorTab::summary, InspectorTab::stats,
                                                    InspectorTab::moves, InspectorTab::info};
// "Summary", "Stats", "Moves", "Origin".
QString rawValue(InspectorTab tab);
// Exactly those four texts, case-sensitive; nothing for any other.
std::optional<InspectorTab> inspectorTab(const QString& rawValue);

// The inspector's tab bar: four equal cells; a click selects its tab (reported through `tabChosen` when it
// differs). Object names "inspector.tab." and the lower-cased label.
class InspectorSectionPicker : public QWidget {
  Q_OBJECT
public:
  explicit InspectorSectionPicker(InspectorTab tab, QWidget* parent = nullptr);
  void setTab(InspectorTab tab);
  InspectorTab tab() const { return tab_; }
  QAbstractButton* cell(InspectorTab tab) const;

signals:
  void tabChosen(InspectorTab tab);

private:
  InspectorTab tab_;
  std::vector<QAbstractButton*> cells_;
};

// The "Legality Mode" section: the shield or the triangle, the mode's title and subtitle, and the switch
// that flips the owner's flag (reported through `strictChanged`).
class InspectorLegalityStatus : public InspectorSection {
  Q_OBJECT
public:
  explicit InspectorLegalityStatus(bool strict, QWidget* parent = nullptr);
  void setStrict(bool strict);
  bool strict() const { return strict_; }
  InspectorSwitch* toggle() const { return switch_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }

signals:
  void strictChanged(bool strict);

private:
  void refresh();
  bool strict_;
  SymbolView* symbol_;
  QLabel* title_;
  QLabel* subtitle_;
  InspectorSwitch* switch_;
};

} // namespace ostrel
