#include "OstrelTolv/Design/DesignTokens.h"

#include <algorithm>
#include <cmath>

#include <QApplication>

namespace ostrel::Palette {

namespace {

QColor srgb(double r, double g, double b, double a = 1.0)
{
  return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                          static_cast<float>(a));
}

} // namespace

#define OSTREL_PALETTE_COLOR(member, ...)                                                                    \
  const QColor& member()                                                                                     \
  {                                                                                                          \
    static const QColor color = __VA_ARGS__;                                                                 \
    return color;                                                                                            \
  }

OSTREL_PALETTE_COLOR(inkTop, srgb(0.106, 0.126, 0.149))
OSTREL_PALETTE_COLOR(inkBottom, srgb(0.066, 0.080, 0.099))
OSTREL_PALETTE_COLOR(surface, srgb(0.070, 0.084, 0.102))
OSTREL_PALETTE_COLOR(surfaceRaised, srgb(0.092, 0.108, 0.130))
OSTREL_PALETTE_COLOR(surfaceInk, srgb(0.048, 0.058, 0.072))

OSTREL_PALETTE_COLOR(gold, srgb(0.894, 0.782, 0.514))
OSTREL_PALETTE_COLOR(goldBright, srgb(0.972, 0.857, 0.520))
OSTREL_PALETTE_COLOR(goldDeep, srgb(0.486, 0.366, 0.180))
OSTREL_PALETTE_COLOR(selection, srgb(0.918, 0.792, 0.498))

OSTREL_PALETTE_COLOR(bronze, srgb(0.67, 0.52, 0.34))
OSTREL_PALETTE_COLOR(bronzeHighlight, srgb(0.82, 0.68, 0.48))
OSTREL_PALETTE_COLOR(bronzeShadow, srgb(0.42, 0.32, 0.20))
OSTREL_PALETTE_COLOR(bronzeMuted, srgb(0.55, 0.44, 0.30))
OSTREL_PALETTE_COLOR(bronzeText, srgb(0.88, 0.77, 0.58))

OSTREL_PALETTE_COLOR(hairline, srgb(0.64, 0.67, 0.74, 0.17))
OSTREL_PALETTE_COLOR(hairlineStrong, srgb(0.68, 0.71, 0.78, 0.30))

OSTREL_PALETTE_COLOR(titleText, srgb(0.94, 0.92, 0.87))
OSTREL_PALETTE_COLOR(labelMuted, srgb(0.71, 0.68, 0.61))
OSTREL_PALETTE_COLOR(textSecondary, withOpacity(bronzeText(), 0.80))
OSTREL_PALETTE_COLOR(textTertiary, withOpacity(bronzeText(), 0.68))
OSTREL_PALETTE_COLOR(textDisabled, withOpacity(bronzeText(), 0.46))
OSTREL_PALETTE_COLOR(onGold, srgb(0.15, 0.11, 0.04))

OSTREL_PALETTE_COLOR(positive, srgb(0.46, 0.75, 0.51))
OSTREL_PALETTE_COLOR(negative, srgb(0.86, 0.40, 0.35))
OSTREL_PALETTE_COLOR(iv, srgb(0.55, 0.45, 0.95))
OSTREL_PALETTE_COLOR(femalePink, srgb(0.95, 0.46, 0.62))
OSTREL_PALETTE_COLOR(maleBlue, srgb(0.42, 0.66, 0.95))
OSTREL_PALETTE_COLOR(playerHere, srgb(0.30, 0.64, 0.99))

OSTREL_PALETTE_COLOR(canvasDark, srgb(0.08, 0.08, 0.09))
OSTREL_PALETTE_COLOR(panelDark, srgb(0.11, 0.11, 0.12))
OSTREL_PALETTE_COLOR(panelRaisedDark, srgb(0.14, 0.13, 0.12))
OSTREL_PALETTE_COLOR(canvasLight, srgb(0.94, 0.92, 0.89))
OSTREL_PALETTE_COLOR(panelLight, srgb(0.98, 0.96, 0.94))

#undef OSTREL_PALETTE_COLOR

QLinearGradient goldText()
{
  QLinearGradient g(0, 0, 0, 1);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0.0, srgb(0.99, 0.95, 0.78));
  g.setColorAt(0.32, goldBright());
  g.setColorAt(0.55, gold());
  g.setColorAt(0.74, srgb(0.74, 0.58, 0.30));
  g.setColorAt(1.0, goldDeep());
  return g;
}

QConicalGradient ringMetal()
{
  // Qt's conical gradient runs counter-clockwise from the right; the ring runs clockwise, so each stop is
  // placed at 1 - its position.
  const QColor colors[] = {goldDeep(),     bronze(), goldBright(), gold(),
                           bronzeShadow(), bronze(), goldBright(), goldDeep()};
  QConicalGradient g(0.5, 0.5, 0);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  constexpr int count = static_cast<int>(std::size(colors));
  for (int i = 0; i < count; ++i)
    g.setColorAt(1.0 - static_cast<double>(i) / (count - 1), colors[i]);
  return g;
}

QLinearGradient bronzeStrokeGradient()
{
  QLinearGradient g(0, 0, 1, 1);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0.0, withOpacity(bronzeHighlight(), 0.85));
  g.setColorAt(0.5, bronze());
  g.setColorAt(1.0, withOpacity(bronzeShadow(), 0.9));
  return g;
}

} // namespace ostrel::Palette

namespace ostrel {

QColor accent(quarn::GameVersion version)
{
  using V = quarn::GameVersion;
  const auto rgb = [](double r, double g, double b) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
  };
  switch (version) {
  case V::ruby:
  case V::fireRed:
  case V::red:
    return rgb(0.91, 0.49, 0.27);
  case V::sapphire:
  case V::blue:
    return rgb(0.36, 0.56, 0.92);
  case V::emerald:
  case V::leafGreen:
    return rgb(0.46, 0.74, 0.36);
  case V::yellow:
  case V::gold:
  case V::heartGold:
    return rgb(0.95, 0.78, 0.27);
  case V::silver:
  case V::soulSilver:
    return rgb(0.65, 0.65, 0.74);
  case V::crystal:
  case V::diamond:
    return rgb(0.59, 0.84, 0.84);
  case V::pearl:
    return rgb(0.62, 0.40, 0.84);
  case V::platinum:
    return rgb(0.44, 0.35, 0.58);
  case V::black:
    return rgb(0.44, 0.36, 0.31);
  case V::white:
    return rgb(0.66, 0.66, 0.56);
  case V::black2:
    return rgb(0.44, 0.34, 0.93);
  case V::white2:
    break;
  }
  return rgb(0.55, 0.62, 0.86);
}

QColor withOpacity(const QColor& color, double opacity)
{
  QColor c = color;
  c.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return c;
}

QColor mix(const QColor& base, const QColor& other, double amount)
{
  const QColor from = base.isValid() ? base.toRgb() : QColor::fromRgbF(0.5f, 0.5f, 0.5f);
  const QColor to = other.isValid() ? other.toRgb() : QColor(Qt::white);
  const double t = amount < 0 ? 0.0 : (amount >= 1 ? 1.0 : amount);
  auto channel = [t](double a, double b) { return static_cast<float>(a + (b - a) * t); };
  return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                          channel(from.blueF(), to.blueF()), 1.0f);
}

QColor legibleForeground(const QColor& color)
{
  if (!color.isValid())
    return Qt::white;
  const QColor c = color.toRgb();
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double luminance =
      0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  const double e = luminance + 0.05;
  return e / 0.05 >= 1.05 / e ? QColor(Qt::black) : QColor(Qt::white);
}

QColor desaturated(const QColor& color, double amount)
{
  float h = 0, s = 0, v = 0, a = 0;
  if (color.isValid())
    color.toHsv().getHsvF(&h, &s, &v, &a);
  // An achromatic colour reports hue -1; keep it achromatic.
  const float hue = h < 0 ? 0.0f : h;
  const float saturation = static_cast<float>(std::max(0.0, s * (1.0 - amount)));
  const float brightness = std::min(1.0f, v * 0.95f);
  QColor result = QColor::fromHsvF(hue, saturation, brightness, a);
  return result.toRgb();
}

namespace DisplayType {

QFont chromeLabel()
{
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  return font;
}

} // namespace DisplayType

} // namespace ostrel
