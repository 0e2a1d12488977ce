#include "OstrelTolv/Editors/InspectorStatSlider.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Editors/StatField.h"

namespace ostrel {

namespace {

std::int64_t roundHalfAway(double value)
{
  return static_cast<std::int64_t>(std::llround(value));
}

// The label on a capsule washed with the stat's tint: the text 70 % of the way to white.
class StatChip : public QLabel {
public:
  StatChip(const QString& text, QWidget* parent) : QLabel(text, parent) {}
  void setTint(const QColor& tint)
  {
    tint_ = tint;
    tolv::setLabelColor(this, mix(tint, Qt::white, 0.7));
    update();
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = bounds.height() / 2;
    p.setPen(QPen(withOpacity(tint_, 0.55), 1));
    p.setBrush(withOpacity(tint_, 0.16));
    p.drawRoundedRect(bounds, radius, radius);
    p.end();
    QLabel::paintEvent(event);
  }

private:
  QColor tint_;
};

bool wide(std::int64_t perStatMax)
{
  return perStatMax > 999;
}

} // namespace

QString InspectorStatSlider::word(Kind kind)
{
  switch (kind) {
  case Kind::iv:
    return QStringLiteral("IV");
  case Kind::ev:
    return QStringLiteral("EV");
  case Kind::dv:
    return QStringLiteral("DV");
  case Kind::statExp:
    return QStringLiteral("Stat Exp");
  case Kind::level:
    return QStringLiteral("Level");
  }
  return {};
}

QColor InspectorStatSlider::labelTint(const QString& label, const QColor& accent)
{
  if (const auto field = statField(label))
    return statTint(*field);
  return accent.isValid() ? accent : QApplication::palette().color(QPalette::Highlight);
}

QColor InspectorStatSlider::sliderTint(const QString& label, std::int64_t shown, std::int64_t perStatMax,
                                       Kind kind, const QColor& accent)
{
  const std::int64_t target = kind == Kind::ev ? std::min<std::int64_t>(perStatMax, 252) : perStatMax;
  if (shown > perStatMax)
    return tolv::statusRed();
  if (shown == target)
    return tolv::statusGreen();
  return labelTint(label, accent);
}

InspectorStatSlider::InspectorStatSlider(const QString& label, std::int64_t value, std::int64_t perStatMax,
                                         Kind kind, QWidget* parent)
    : QWidget(parent), label_(label), value_(value), perStatMax_(std::max<std::int64_t>(perStatMax, 0)),
      kind_(kind)
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);

  chip_ = new StatChip(label.toUpper(), this);
  chip_->setFont(tolv::font(10, QFont::Bold));
  chip_->setAlignment(Qt::AlignCenter);
  chip_->setFixedWidth(40);
  chip_->setContentsMargins(0, 3, 0, 3);
  row->addWidget(chip_);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, static_cast<int>(perStatMax_));
  slider_->setAccessibleName(word(kind) + QLatin1Char(' ') + label);
  row->addWidget(slider_, 1);

  field_ = new QLineEdit(this);
  field_->setAlignment(Qt::AlignRight);
  field_->setFont(tolv::font(11, QFont::DemiBold, true));
  field_->setFixedWidth(wide(perStatMax_) ? 58 : 42);
  field_->setAccessibleName(word(kind) + QLatin1Char(' ') + label + QStringLiteral(" value"));
  row->addWidget(field_);
  maxLabel_ = tolv::label(QStringLiteral("/ ") + QString::number(perStatMax_),
                          tolv::font(10, QFont::Normal, true), Palette::textTertiary(), this);
  maxLabel_->setFixedWidth(wide(perStatMax_) ? 52 : 30);
  row->setSpacing(10);
  row->addWidget(maxLabel_);

  connect(slider_, &QSlider::sliderPressed, this, [this] { dragging_ = true; });
  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    if (dragging_) {
      dragValue_ = position;
      refresh();
      if (commitsWhileDragging_)
        emit valueCommitted(position);
      return;
    }
    dragValue_.reset();
    emit valueCommitted(position);
  });
  connect(slider_, &QSlider::sliderReleased, this, [this] {
    dragging_ = false;
    if (dragValue_) {
      const std::int64_t committed = roundHalfAway(*dragValue_);
      dragValue_.reset();
      refresh();
      emit valueCommitted(committed);
    }
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    field_->setModified(false);
    commitField();
  });
  connect(field_, &QLineEdit::editingFinished, this, [this] {
    if (field_->isModified()) {
      field_->setModified(false);
      commitField();
    }
  });
  refresh();
}

void InspectorStatSlider::commitField()
{
  bool ok = false;
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  const qlonglong number = locale.toLongLong(field_->text().trimmed(), &ok);
  if (!ok) {
    refresh();
    return;
  }
  dragValue_.reset();
  emit valueCommitted(number);
  refresh();
}

// The chip follows the label's tint, which for a label naming no stat is the accent the pane hands down.
void InspectorStatSlider::styleChip()
{
  const QColor tint = labelTint(label_, palette().color(QPalette::Highlight));
  if (tint == chipTint_)
    return;
  chipTint_ = tint;
  static_cast<StatChip*>(chip_)->setTint(tint);
}

void InspectorStatSlider::changeEvent(QEvent* event)
{
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && field_)
    refresh();
}

void InspectorStatSlider::setValue(std::int64_t value)
{
  value_ = value;
  if (!dragging_)
    refresh();
}

std::int64_t InspectorStatSlider::shownValue() const
{
  return dragValue_ ? roundHalfAway(*dragValue_) : value_;
}

void InspectorStatSlider::refresh()
{
  const std::int64_t shown = shownValue();
  styleChip();
  const QColor tint = sliderTint(label_, shown, perStatMax_, kind_, palette().color(QPalette::Highlight));
  QPalette sliderPalette = slider_->palette();
  sliderPalette.setColor(QPalette::Highlight, tint);
  slider_->setPalette(sliderPalette);
  if (!dragging_) {
    const QSignalBlocker block(slider_);
    slider_->setValue(static_cast<int>(std::clamp<std::int64_t>(shown, 0, perStatMax_)));
  }
  slider_->setAccessibleDescription(QString::number(shown));
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (!field_->isModified())
    field_->setText(locale.toString(static_cast<qlonglong>(shown)));
  QPalette fieldPalette = field_->palette();
  const bool plain = shown <= perStatMax_ &&
                     shown != (kind_ == Kind::ev ? std::min<std::int64_t>(perStatMax_, 252) : perStatMax_);
  fieldPalette.setColor(QPalette::Text, plain ? palette().color(QPalette::Text) : tint);
  field_->setPalette(fieldPalette);
}

} // namespace ostrel
