#include "OstrelTolv/Design/Tolv/TolvTypeFilterStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {

namespace {

constexpr int gemOrbSize = 22;
constexpr int rowSpacing = 4;
constexpr int headerSpacing = 6;

QColor saturated(const QColor& color, double factor, double opacity)
{
  QColor hsv = color.toHsv();
  hsv.setHsvF(hsv.hsvHueF(), std::clamp(hsv.hsvSaturationF() * static_cast<float>(factor), 0.0f, 1.0f),
              hsv.valueF(), hsv.alphaF() * static_cast<float>(opacity));
  return hsv.toRgb();
}

// One type gem: an orb in the type's tint with its glyph, on a gold plate when selected.
class TypeGem : public QAbstractButton {
public:
  TypeGem(quarn::MoveType type, QWidget* parent) : QAbstractButton(parent), type_(type)
  {
    setFixedSize(tolv::filterGemSide, tolv::filterGemSide);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("dozoduz.typeFilter.") +
                  QString::fromUtf8(quarn::rawValue(type).data(),
                                    static_cast<qsizetype>(quarn::rawValue(type).size())));
    setAccessibleName(tolv::typeName(type) + QStringLiteral(" type"));
  }

  quarn::MoveType type() const { return type_; }

  void setState(bool selected, bool anySelected)
  {
    selected_ = selected;
    anySelected_ = anySelected;
    setCheckable(true);
    setChecked(selected);
    setToolTip(selected ? QStringLiteral("Show every type")
                        : QStringLiteral("Show only %1-type Pokémon").arg(tolv::typeName(type_)));
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_) {
      p.setBrush(withOpacity(Palette::gold(), 0.14));
      p.setPen(QPen(Palette::gold(), 1.5));
      p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    const double s = selected_ ? 1 : anySelected_ ? 0.45 : 0.92;
    const double o = selected_ ? 1 : anySelected_ ? 0.34 : 0.85;
    const QColor base = saturated(tint(type_), s, o);
    const QRectF orb((width() - gemOrbSize) / 2.0, (height() - gemOrbSize) / 2.0, gemOrbSize, gemOrbSize);
    QRadialGradient body(orb.center() - QPointF(3, 4), gemOrbSize * 0.7);
    body.setColorAt(0, saturated(base.lighter(150), 1, 1));
    body.setColorAt(0.6, base);
    body.setColorAt(1, saturated(base.darker(160), 1, 1));
    p.setBrush(body);
    p.setPen(QPen(withOpacity(Palette::bronzeHighlight(), 0.6 * o), 1));
    p.drawEllipse(orb.adjusted(0.5, 0.5, -0.5, -0.5));
    SymbolIcon::paint(p, orb.adjusted(5, 5, -5, -5), glyph(type_),
                      withOpacity(legibleForeground(tint(type_)), 0.9 * o));
  }

private:
  quarn::MoveType type_;
  bool selected_ = false;
  bool anySelected_ = false;
};

// The header's clear button: the type's name upper-cased and a cross.
class ClearButton : public QAbstractButton {
public:
  explicit ClearButton(QWidget* parent) : QAbstractButton(parent)
  {
    setObjectName(QStringLiteral("dozoduz.typeFilter.clear"));
    setToolTip(QStringLiteral("Show every type"));
    setCursor(Qt::PointingHandCursor);
  }

  void setTypeName(const QString& name)
  {
    setText(name.toUpper());
    setAccessibleName(QStringLiteral("Clear the %1 type filter").arg(name));
    updateGeometry();
    update();
  }

  QSize sizeHint() const override
  {
    const QFontMetrics metrics(tolv::font(10, QFont::Black, false, 0.4));
    return QSize(metrics.horizontalAdvance(text()) + 3 + 11 + 1, std::max(metrics.height(), 13));
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(tolv::font(10, QFont::Black, false, 0.4));
    p.setPen(Palette::gold());
    const int textWidth = width() - 3 - 11;
    LaidOutText::draw(p, QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    SymbolIcon::paint(p, QRectF(textWidth + 3, (height() - 11) / 2.0, 11, 11), "xmark.circle.fill"_sym,
                      Palette::textSecondary());
  }
};

} // namespace

TolvFilterPill::TolvFilterPill(const QString& title, bool active, bool enabled, QWidget* parent)
    : QAbstractButton(parent), active_(active)
{
  setText(title);
  setEnabled(enabled);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TolvFilterPill::setActive(bool active)
{
  active_ = active;
  update();
}

QSize TolvFilterPill::sizeHint() const
{
  const QFontMetrics metrics(tolv::font(13, QFont::DemiBold));
  return QSize(metrics.horizontalAdvance(text()) + 16, metrics.height() + 10);
}

void TolvFilterPill::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(isEnabled() ? 1.0 : 0.4);
  const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = tolv::capsuleRadius(capsule);
  if (active_) {
    QLinearGradient fill(capsule.topLeft(), capsule.bottomLeft());
    fill.setColorAt(0, Palette::goldBright());
    fill.setColorAt(1, Palette::bronze());
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
  } else {
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.22f));
    p.setPen(QPen(Palette::hairline(), 1));
  }
  p.drawRoundedRect(capsule, radius, radius);
  p.setFont(tolv::font(13, QFont::DemiBold));
  p.setPen(active_ ? Palette::onGold() : Palette::bronzeText());
  LaidOutText::draw(p, rect(), Qt::AlignCenter, text());
}

TolvTypeFilterStrip::TolvTypeFilterStrip(std::vector<quarn::MoveType> types,
                                         std::optional<quarn::MoveType> selection, QWidget* parent)
    : QWidget(parent), types_(std::move(types)), selection_(selection)
{
  setAttribute(Qt::WA_TranslucentBackground);
  header_ = new QWidget(this);
  auto* head = new QHBoxLayout(header_);
  head->setContentsMargins(0, 0, 0, 0);
  head->setSpacing(headerSpacing);
  head->addWidget(new tolv::SectionCaption(QStringLiteral("Type"), Palette::labelMuted(), 10));
  head->addStretch(1);
  head->addSpacing(4);
  all_ =
      tolv::label(QStringLiteral("ALL"), tolv::font(10, QFont::Black, false, 0.4), Palette::textTertiary());
  head->addWidget(all_);
  auto* clear = new ClearButton(header_);
  clear_ = clear;
  head->addWidget(clear_);
  connect(clear_, &QAbstractButton::clicked, this, [this] { choose(std::nullopt); });

  for (quarn::MoveType type : types_) {
    auto* gem = new TypeGem(type, this);
    gems_.push_back(gem);
    connect(gem, &QAbstractButton::clicked, this, [this, type] {
      choose(selection_ == type ? std::nullopt : std::optional<quarn::MoveType>(type));
    });
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  refresh();
}

void TolvTypeFilterStrip::setSelection(std::optional<quarn::MoveType> selection)
{
  if (selection == selection_)
    return;
  selection_ = selection;
  refresh();
}

void TolvTypeFilterStrip::choose(std::optional<quarn::MoveType> selection)
{
  if (selection == selection_)
    return;
  selection_ = selection;
  refresh();
  emit selectionChanged(selection_);
}

void TolvTypeFilterStrip::refresh()
{
  all_->setVisible(!selection_);
  clear_->setVisible(selection_.has_value());
  if (selection_)
    static_cast<ClearButton*>(clear_)->setTypeName(tolv::typeName(*selection_));
  for (QAbstractButton* button : gems_) {
    auto* gem = static_cast<TypeGem*>(button);
    gem->setState(selection_ == gem->type(), selection_.has_value());
  }
}

int TolvTypeFilterStrip::headerHeight() const
{
  return header_->sizeHint().height();
}

int TolvTypeFilterStrip::heightForWidth(int width) const
{
  if (gems_.empty())
    return headerHeight();
  const int columns = tolv::filterStripColumns(width);
  const int rows = (static_cast<int>(gems_.size()) + columns - 1) / columns;
  return headerHeight() + headerSpacing + rows * tolv::filterGemSide + (rows - 1) * rowSpacing;
}

QSize TolvTypeFilterStrip::sizeHint() const
{
  const int width = 9 * tolv::filterGemSide + 8 * tolv::filterGemSpacing;
  return QSize(width, heightForWidth(width));
}

QSize TolvTypeFilterStrip::minimumSizeHint() const
{
  // The height at the least width the strip is given (its preferred width when unconstrained); a layout asks
  // heightForWidth for the width it finally hands out.
  const int width = minimumWidth() > 0 ? minimumWidth() : sizeHint().width();
  return QSize(std::max(tolv::filterGemSide, header_->minimumSizeHint().width()), heightForWidth(width));
}

void TolvTypeFilterStrip::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  layoutGems();
}

void TolvTypeFilterStrip::layoutGems()
{
  header_->setGeometry(0, 0, width(), headerHeight());
  columns_ = tolv::filterStripColumns(width());
  // Adaptive columns share the width; each gem sits in the middle of its cell.
  const double cell = (static_cast<double>(width()) - (columns_ - 1) * tolv::filterGemSpacing) /
                      static_cast<double>(columns_);
  const int top = headerHeight() + headerSpacing;
  for (std::size_t i = 0; i < gems_.size(); ++i) {
    const int column = static_cast<int>(i) % columns_;
    const int row = static_cast<int>(i) / columns_;
    const double x = column * (cell + tolv::filterGemSpacing) + (cell - tolv::filterGemSide) / 2;
    gems_[i]->move(static_cast<int>(x), top + row * (tolv::filterGemSide + rowSpacing));
  }
}

} // namespace ostrel
