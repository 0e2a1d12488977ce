#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <QWidget>

class QFont;
class QLabel;
class QSlider;
class QToolButton;
class QVBoxLayout;
class QBoxLayout;

// The inspector parts of the Generation I and II browsers: a titled section card, a summary stat bar, a
// stat slider with its number field, and the add zone of the party board.
namespace ostrel {

// A titled inspector card: the title, an optional tag in `tagColor` at the trailing edge, then the content.
class BrowserSection : public QFrame {
  Q_OBJECT
public:
  BrowserSection(const QString& title, const std::optional<QString>& tag = std::nullopt,
                 const QColor& tagColor = QColor(), QWidget* parent = nullptr);

  // The content layout: vertical unless `horizontal`.
  QBoxLayout* contentLayout() const { return content_; }
  void setHorizontalContent(int spacing);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QVBoxLayout* outer_;
  QBoxLayout* content_;
};

// A capsule bar of `value` against `maxValue`: a dark track and a `tint` fill; a value above 0 fills at
// least a circle's width.
class BrowserStatBar : public QWidget {
  Q_OBJECT
public:
  BrowserStatBar(const QColor& tint, int height, QWidget* parent = nullptr);
  void setValues(std::int64_t value, std::int64_t maxValue);
  // The fill width in a track of `trackWidth`.
  static double fillWidth(double trackWidth, double height, std::int64_t value, std::int64_t maxValue);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor tint_;
  int height_;
  std::int64_t value_ = 0;
  std::int64_t maxValue_ = 1;
};

// A number field that hands its text over on Return and on focus loss when it differs from the value shown.
class CommitLineEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit CommitLineEdit(QWidget* parent = nullptr);
  // The stored value; the text follows it unless the field has focus.
  void setValue(const QString& value);
  const QString& value() const { return value_; }

signals:
  void committed(const QString& text);

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  void commitIfChanged();
  QString value_;
};

// One editable stat: the label, a slider over 0…`maximum`, the number field and the maximum. The slider
// asks for a value once per change (at the end of a drag); the number field asks for the typed integer
// clamped to the range.
class BrowserStatSlider : public QWidget {
  Q_OBJECT
public:
  // `kindWord` names the controls for accessibility: "<kindWord> <label>" and "… value".
  BrowserStatSlider(const QString& label, std::int64_t maximum, const QString& kindWord, const QColor& tint,
                    QWidget* parent = nullptr);

  void setValue(std::int64_t value);
  QSlider* slider() const { return slider_; }
  CommitLineEdit* field() const { return field_; }
  // The slider's colour for a shown value: green at the maximum, red above it, else the row's tint.
  QColor tintFor(std::int64_t value) const;
  QColor shownTint() const { return shownTint_; }

signals:
  void valueRequested(std::int64_t value);

private:
  void applyTint(std::int64_t value);

  std::int64_t maximum_;
  QColor tint_;
  QColor shownTint_;
  QSlider* slider_;
  CommitLineEdit* field_;
};

// The gold "Shiny" capsule: sparkles and "Shiny" on a translucent gold capsule.
class BrowserShinyChip : public QWidget {
  Q_OBJECT
public:
  explicit BrowserShinyChip(const QString& objectName, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A small heavy caption above or before a field.
QLabel* inspectorCaption(const QString& text);

// A borderless text button in `color` (the "Max" and "Clear" of a stat section); a valid `disabledColor`
// colours it while disabled.
QToolButton* inspectorTextButton(const QString& text, const QFont& font, const QColor& color,
                                 const QColor& disabledColor = QColor());

// The dashed "Add Pokémon" zone below a party board.
class BrowserAddZone : public QWidget {
  Q_OBJECT
public:
  explicit BrowserAddZone(QWidget* parent = nullptr);
  QSize sizeHint() const override;

signals:
  void activated();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ostrel
