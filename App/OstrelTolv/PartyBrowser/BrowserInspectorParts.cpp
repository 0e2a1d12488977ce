#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"

namespace ostrel {

QLabel* inspectorCaption(const QString& text)
{
  return tolv::label(text, tolv::font(10, QFont::Black), Palette::textTertiary());
}

QToolButton* inspectorTextButton(const QString& text, const QFont& font, const QColor& color,
                                 const QColor& disabledColor)
{
  auto* button = new QToolButton;
  button->setText(text);
  button->setFont(font);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  auto style = QStringLiteral("QToolButton{border:none;background:transparent;color:%1;padding:2px 4px;}")
                   .arg(color.name());
  if (disabledColor.isValid())
    style += QStringLiteral("QToolButton:disabled{color:%1;}").arg(disabledColor.name());
  button->setStyleSheet(style);
  return button;
}

// --- BrowserSection ------------------------------------------------------------------------------------

BrowserSection::BrowserSection(const QString& title, const std::optional<QString>& tag,
                               const QColor& tagColor, QWidget* parent)
    : QFrame(parent)
{
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(14, 12, 14, 14);
  outer_->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(
      tolv::label(title.toUpper(), tolv::font(11, QFont::Bold, false, 1.2), Palette::bronzeMuted()));
  head->addStretch(1);
  if (tag)
    head->addWidget(tolv::label(*tag, tolv::font(10, QFont::Black, false, 0.8), tagColor));
  outer_->addLayout(head);
  content_ = new QVBoxLayout;
  content_->setSpacing(6);
  outer_->addLayout(content_);
}

void BrowserSection::setHorizontalContent(int spacing)
{
  outer_->removeItem(content_);
  delete content_;
  content_ = new QHBoxLayout;
  content_->setSpacing(spacing);
  outer_->addLayout(content_);
}

void BrowserSection::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  BronzeInspectorCard::paint(painter, QRectF(rect()), false, false);
}

void BrowserSection::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  BronzeInspectorCard::prepare(*this, ChromeCache::painterHints(true), QRectF(rect()), false, false);
}

// --- BrowserStatBar ------------------------------------------------------------------------------------

BrowserStatBar::BrowserStatBar(const QColor& tint, int height, QWidget* parent)
    : QWidget(parent), tint_(tint), height_(height)
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(height);
}

void BrowserStatBar::setValues(std::int64_t value, std::int64_t maxValue)
{
  value_ = value;
  maxValue_ = maxValue;
  update();
}

double BrowserStatBar::fillWidth(double trackWidth, double height, std::int64_t value, std::int64_t maxValue)
{
  if (value <= 0 || trackWidth <= 0)
    return 0;
  const double fraction =
      std::min(1.0, static_cast<double>(value) / static_cast<double>(std::max<std::int64_t>(maxValue, 1)));
  return std::min(trackWidth, std::max(height, trackWidth * fraction));
}

QSize BrowserStatBar::sizeHint() const
{
  return {120, height_};
}

void BrowserStatBar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(0, 0, width(), height_);
  const double radius = height_ / 2.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 72));
  painter.drawRoundedRect(track, radius, radius);
  const double fill = fillWidth(track.width(), height_, value_, maxValue_);
  if (fill > 0) {
    painter.setBrush(tolv::colourGradient(tint_, track));
    painter.drawRoundedRect(QRectF(0, 0, fill, height_), radius, radius);
  }
}

// --- CommitLineEdit ------------------------------------------------------------------------------------

CommitLineEdit::CommitLineEdit(QWidget* parent) : QLineEdit(parent)
{
  setFrame(false);
  connect(this, &QLineEdit::returnPressed, this, &CommitLineEdit::commitIfChanged);
}

void CommitLineEdit::setValue(const QString& value)
{
  value_ = value;
  if (!hasFocus())
    setText(value);
}

void CommitLineEdit::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  commitIfChanged();
}

void CommitLineEdit::commitIfChanged()
{
  if (text() != value_)
    emit committed(text());
}

// --- BrowserStatSlider ---------------------------------------------------------------------------------

BrowserStatSlider::BrowserStatSlider(const QString& label, std::int64_t maximum, const QString& kindWord,
                                     const QColor& tint, QWidget* parent)
    : QWidget(parent), maximum_(maximum), tint_(tint)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* name = tolv::label(label, tolv::font(12, QFont::DemiBold), Palette::textSecondary());
  name->setFixedWidth(30);
  layout->addWidget(name);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, static_cast<int>(maximum));
  slider_->setTracking(false);
  slider_->setPageStep(maximum > 100 ? static_cast<int>(maximum / 16) : 1);
  slider_->setAccessibleName(kindWord + QLatin1Char(' ') + label);
  layout->addWidget(slider_, 1);

  field_ = new CommitLineEdit(this);
  field_->setAccessibleName(kindWord + QLatin1Char(' ') + label + QStringLiteral(" value"));
  field_->setFont(tolv::font(12, QFont::DemiBold, true));
  field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  field_->setFixedWidth(maximum > 100 ? 52 : 30);
  layout->addWidget(field_);
  auto* limit = tolv::label(QStringLiteral("/ %1").arg(maximum), tolv::font(11, QFont::Normal, true),
                            Palette::textTertiary());
  limit->setFixedWidth(maximum > 100 ? 48 : 26);
  layout->addWidget(limit);

  connect(slider_, &QSlider::valueChanged, this, [this](int value) { emit valueRequested(value); });
  // The tint follows the dragged value.
  connect(slider_, &QSlider::sliderMoved, this, [this](int value) { applyTint(value); });
  applyTint(0);
  connect(field_, &CommitLineEdit::committed, this, [this](const QString& text) {
    bool ok = false;
    const qlonglong typed = text.trimmed().toLongLong(&ok);
    if (ok)
      emit valueRequested(std::clamp<std::int64_t>(typed, 0, maximum_));
  });
}

void BrowserStatSlider::setValue(std::int64_t value)
{
  const QSignalBlocker blocker(slider_);
  slider_->setValue(static_cast<int>(value));
  field_->setValue(QString::number(value));
  applyTint(value);
}

QColor BrowserStatSlider::tintFor(std::int64_t value) const
{
  if (value > maximum_)
    return tolv::statusRed();
  if (value == maximum_)
    return tolv::statusGreen();
  return tint_;
}

void BrowserStatSlider::applyTint(std::int64_t value)
{
  const QColor tint = tintFor(value);
  if (tint == shownTint_)
    return;
  shownTint_ = tint;
  slider_->setStyleSheet(
      QStringLiteral("QSlider::groove:horizontal{height:4px;border-radius:2px;background:%1;}"
                     "QSlider::sub-page:horizontal{border-radius:2px;background:%2;}"
                     "QSlider::handle:horizontal{width:12px;margin:-5px 0;border-radius:6px;"
                     "background:%3;}")
          .arg(QColor(0, 0, 0, 90).name(QColor::HexArgb), tint.name(), Palette::bronzeHighlight().name()));
  // The number is green or red at the limits, else in the plain text colour.
  QPalette colours = field_->palette();
  colours.setColor(QPalette::Text, tint == tint_ ? palette().color(QPalette::Text) : tint);
  field_->setPalette(colours);
}

// --- BrowserAddZone ------------------------------------------------------------------------------------

BrowserAddZone::BrowserAddZone(QWidget* parent) : QWidget(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("Add Pokémon"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(64);
}

QSize BrowserAddZone::sizeHint() const
{
  return {300, 64};
}

void BrowserAddZone::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setBrush(withOpacity(Palette::gold(), hasFocus() ? 0.12 : 0.06));
  QPen pen(withOpacity(Palette::gold(), 0.55), 1.0, Qt::DashLine);
  pen.setDashPattern({5, 5});
  painter.setPen(pen);
  painter.drawRoundedRect(card, 14, 14);
  const QString text = QStringLiteral("Add Pokémon");
  const QFont font = tolv::font(15, QFont::DemiBold);
  const int textWidth = QFontMetrics(font).horizontalAdvance(text);
  const double iconSize = 20;
  const double total = iconSize + 8 + textWidth;
  const double left = (width() - total) / 2.0;
  SymbolIcon::paint(painter, QRectF(left, (height() - iconSize) / 2.0, iconSize, iconSize),
                    "plus.circle.fill"_sym, Palette::gold());
  painter.setFont(font);
  painter.setPen(Palette::gold());
  LaidOutText::draw(painter, QRectF(left + iconSize + 8, 0, textWidth + 2, height()),
                    Qt::AlignVCenter | Qt::AlignLeft, text);
}

void BrowserAddZone::mouseReleaseEvent(QMouseEvent* event)
{
  if (rect().contains(event->position().toPoint()))
    emit activated();
}

void BrowserAddZone::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    emit activated();
  else
    QWidget::keyPressEvent(event);
}

BrowserShinyChip::BrowserShinyChip(const QString& objectName, QWidget* parent) : QWidget(parent)
{
  setObjectName(objectName);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 2, 5, 2);
  layout->setSpacing(2);
  layout->addWidget(new SymbolView("sparkles"_sym, 10, Palette::gold()));
  QFont font = tolv::font(10, QFont::Black);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  layout->addWidget(tolv::label(QStringLiteral("Shiny"), font, Palette::gold()));
  setAccessibleName(QStringLiteral("Shiny"));
}

void BrowserShinyChip::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect());
  const double radius = r.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Palette::gold(), 0.14));
  painter.drawRoundedRect(r, radius, radius);
  ChromePaint::strokeRoundedRectInside(painter, r, radius, withOpacity(Palette::gold(), 0.4), 1);
}

} // namespace ostrel
