#include "OstrelTolv/Design/TypeStyle.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"

namespace ostrel {

namespace {

struct TypeStyleRow {
  float red, green, blue;
  SymbolName glyph;
};

// In the library's case order.
constexpr TypeStyleRow typeRows[] = {
    {0.66f, 0.66f, 0.56f, "circle.fill"_sym},     {0.75f, 0.27f, 0.22f, "hand.raised.fill"_sym},
    {0.55f, 0.62f, 0.86f, "bird.fill"_sym},       {0.56f, 0.30f, 0.58f, "allergens"_sym},
    {0.78f, 0.65f, 0.36f, "mountain.2.fill"_sym}, {0.65f, 0.57f, 0.36f, "diamond.fill"_sym},
    {0.59f, 0.66f, 0.18f, "ant.fill"_sym},        {0.44f, 0.35f, 0.58f, "moon.fill"_sym},
    {0.65f, 0.65f, 0.74f, "shield.fill"_sym},     {0.91f, 0.49f, 0.27f, "flame.fill"_sym},
    {0.36f, 0.56f, 0.92f, "drop.fill"_sym},       {0.46f, 0.74f, 0.36f, "leaf.fill"_sym},
    {0.95f, 0.78f, 0.27f, "bolt.fill"_sym},       {0.62f, 0.40f, 0.84f, "hurricane"_sym},
    {0.59f, 0.84f, 0.84f, "snowflake"_sym},       {0.44f, 0.34f, 0.93f, "wind"_sym},
    {0.44f, 0.36f, 0.31f, "cloud.moon.fill"_sym}, {0.42f, 0.49f, 0.49f, "questionmark"_sym},
};
static_assert(std::size(typeRows) == quarn::allMoveTypes.size());

// A value outside the enumeration (never produced by the library) takes the typeless row.
const TypeStyleRow& row(quarn::MoveType type)
{
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(typeRows) ? typeRows[index] : typeRows[std::size(typeRows) - 1];
}

constexpr float statRows[][3] = {
    {0.46f, 0.77f, 0.40f}, {0.88f, 0.42f, 0.31f}, {0.88f, 0.64f, 0.27f},
    {0.35f, 0.60f, 0.87f}, {0.44f, 0.78f, 0.62f}, {0.66f, 0.48f, 0.85f},
};

QString capitalised(std::string_view raw)
{
  QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
  if (!text.isEmpty())
    text[0] = text[0].toUpper();
  return text;
}

const QString separator = QStringLiteral(" \u00B7 ");

} // namespace

QColor tint(quarn::MoveType type)
{
  const TypeStyleRow& r = row(type);
  return QColor::fromRgbF(r.red, r.green, r.blue);
}

SymbolName glyph(quarn::MoveType type)
{
  return row(type).glyph;
}

QColor tint(StatKind stat)
{
  const auto index = static_cast<std::size_t>(stat);
  if (index >= std::size(statRows))
    return tint(quarn::MoveType::mystery);
  return QColor::fromRgbF(statRows[index][0], statRows[index][1], statRows[index][2]);
}

QString editorHelpText(const quarn::MoveInfo& move)
{
  enum class Path { status, damaging };
  QString className;
  QString powerText;
  Path path = Path::status;
  const QString powerFigure = QStringLiteral("Power ") + QString::number(move.power);
  if (!move.damageClassOverride) {
    if (move.power == 0) {
      className = QStringLiteral("Status");
      powerText = QStringLiteral("No base power");
    } else {
      className = static_cast<int>(move.type) >= 9 ? QStringLiteral("Special") : QStringLiteral("Physical");
      powerText = powerFigure;
      path = Path::damaging;
    }
  } else if (*move.damageClassOverride == quarn::DamageClass::status) {
    className = QStringLiteral("Status");
    powerText = QStringLiteral("No base power");
  } else {
    className = *move.damageClassOverride == quarn::DamageClass::special ? QStringLiteral("Special")
                                                                         : QStringLiteral("Physical");
    powerText = powerFigure;
    path = Path::damaging;
  }
  const QString accuracy =
      move.accuracy < 1 ? QStringLiteral("Never misses") : QStringLiteral("Accuracy %1%").arg(move.accuracy);
  QString text = className + separator + powerText + separator + accuracy + separator +
                 QString::number(move.pp) + QStringLiteral(" PP");
  if (move.priority != 0)
    text += separator + QStringLiteral("Priority ") + (move.priority > 0 ? QStringLiteral("+") : QString()) +
            QString::number(move.priority);
  if (move.secondaryChance > 0)
    text += separator + QString::number(move.secondaryChance) + QStringLiteral("% secondary effect");
  if (move.targetRaw >= 2)
    text += separator + QStringLiteral("Targets: ") + QString::fromStdString(move.targetLabel());
  if (path == Path::status) {
    if (!move.effect.empty())
      text += QLatin1Char('\n') + QString::fromStdString(move.effect);
  } else {
    text += move.makesContact() ? separator + QStringLiteral("Makes contact")
                                : separator + QStringLiteral("No contact");
    const QString typeName = move.type == quarn::MoveType::mystery ? QStringLiteral("Typeless")
                                                                   : capitalised(quarn::rawValue(move.type));
    text += QStringLiteral(" \u2014 Gen III class follows the ") + typeName + QStringLiteral(" type (") +
            className.toLower() + QLatin1Char(')');
  }
  const std::vector<std::string> labels = move.flagLabels();
  if (!labels.empty()) {
    QStringList joined;
    for (const std::string& label : labels)
      joined << QString::fromStdString(label);
    text += QStringLiteral("\nInteractions: ") + joined.join(QStringLiteral(", "));
  }
  return text;
}

namespace {
constexpr int chipSpacing = 3;
constexpr int chipPaddingX = 8;
constexpr int chipPaddingY = 3;
} // namespace

TagChip::TagChip(const QString& text, const QColor& color, std::optional<SymbolName> systemImage,
                 std::optional<int> labelWidth, QWidget* parent)
    : QWidget(parent), text_(text), color_(color),
      systemImage_(systemImage ? systemImage->toString() : QString()), labelWidth_(labelWidth)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text);
}

void TagChip::setText(const QString& text)
{
  if (text == text_)
    return;
  text_ = text;
  setAccessibleName(text);
  if (!labelWidth_)
    updateGeometry();
  update();
}

void TagChip::setColor(const QColor& color)
{
  if (color == color_)
    return;
  color_ = color;
  update();
}

void TagChip::setSymbol(std::optional<SymbolName> systemImage)
{
  const QString name = systemImage ? systemImage->toString() : QString();
  if (name == systemImage_)
    return;
  if (name.isEmpty() != systemImage_.isEmpty())
    updateGeometry();
  systemImage_ = name;
  update();
}

QFont TagChip::labelFont() const
{
  // The caption-2 text style: 11 px, semibold.
  QFont f = font();
  f.setPixelSize(11);
  f.setWeight(QFont::DemiBold);
  return f;
}

int TagChip::labelWidth() const
{
  // Rounded up: the text's exact advance may have a fraction, and a width below it would elide the label.
  return labelWidth_ ? *labelWidth_
                     : static_cast<int>(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(text_)));
}

QSize TagChip::sizeHint() const
{
  const QFontMetrics fm(labelFont());
  const int symbol = systemImage_.isEmpty() ? 0 : fm.height() + chipSpacing;
  return QSize(chipPaddingX * 2 + symbol + labelWidth(), chipPaddingY * 2 + fm.height());
}

double TagChip::symbolSide(const QFontMetrics& metrics)
{
  return metrics.height() * 0.8;
}

void TagChip::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // Laid out, so the font is the one it paints with: the symbol's mask is drawn on the pool until then. A
  // layout resizes a chip many times over; the mask is asked for once per symbol and size.
  if (!systemImage_.isEmpty() && preparedSymbol_ != systemImage_ + QString::number(height())) {
    preparedSymbol_ = systemImage_ + QString::number(height());
    const QByteArray utf8 = systemImage_.toUtf8();
    SymbolIcon::prepare(SymbolName{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))},
                        symbolSide(QFontMetrics(labelFont())), devicePixelRatioF());
  }
}

void TagChip::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = bounds.height() / 2;
  p.setPen(QPen(withOpacity(color_, 0.55), 1));
  p.setBrush(withOpacity(color_, 0.16));
  p.drawRoundedRect(bounds, radius, radius);

  const QColor foreground = mix(color_, Qt::white, 0.7);
  const QFontMetrics fm(labelFont());
  qreal x = chipPaddingX;
  if (!systemImage_.isEmpty()) {
    const QByteArray utf8 = systemImage_.toUtf8();
    const qreal side = symbolSide(fm);
    SymbolIcon::paint(p, QRectF(x, (height() - side) / 2, side, side),
                      SymbolName{std::string_view(utf8.constData(), utf8.size())}, foreground);
    x += fm.height() + chipSpacing;
  }
  p.setFont(labelFont());
  p.setPen(foreground);
  const QRectF label(x, 0, labelWidth(), height());
  const QString shown = labelWidth_ ? fm.elidedText(text_, Qt::ElideRight, *labelWidth_) : text_;
  LaidOutText::draw(p, label, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

QString damageClassName(quarn::DamageClass damageClass)
{
  switch (damageClass) {
  case quarn::DamageClass::physical:
    return QStringLiteral("Physical");
  case quarn::DamageClass::special:
    return QStringLiteral("Special");
  case quarn::DamageClass::status:
    break;
  }
  return QStringLiteral("Status");
}

QColor damageClassColor(quarn::DamageClass damageClass)
{
  switch (damageClass) {
  case quarn::DamageClass::physical:
    return QColor::fromRgbF(0.78F, 0.36F, 0.30F);
  case quarn::DamageClass::special:
    return QColor::fromRgbF(0.30F, 0.50F, 0.78F);
  case quarn::DamageClass::status:
    break;
  }
  return QColor::fromRgbF(0.55F, 0.55F, 0.58F);
}

SymbolName damageClassSymbol(quarn::DamageClass damageClass)
{
  switch (damageClass) {
  case quarn::DamageClass::physical:
    return "burst.fill"_sym;
  case quarn::DamageClass::special:
    return "sparkles"_sym;
  case quarn::DamageClass::status:
    break;
  }
  return "gearshape.fill"_sym;
}

} // namespace ostrel
