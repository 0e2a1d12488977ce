#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>

#include "QuarnKit/Core/GameVersion.h"

// The application's colours and type: one dark bronze-and-gold look. Views name colours only through these
// members (optionally at an opacity, see `withOpacity`), the type and stat tints, or the colour operations.
namespace ostrel::Palette {

// Ink and surfaces.
const QColor& inkTop();
const QColor& inkBottom();
const QColor& surface();
const QColor& surfaceRaised();
const QColor& surfaceInk();

// Gold family.
const QColor& gold();
const QColor& goldBright();
const QColor& goldDeep();
const QColor& selection();

// Bronze family.
const QColor& bronze();
const QColor& bronzeHighlight();
const QColor& bronzeShadow();
const QColor& bronzeMuted();
const QColor& bronzeText();

// Hairlines (translucent).
const QColor& hairline();
const QColor& hairlineStrong();

// Text.
const QColor& titleText();
const QColor& labelMuted();
const QColor& textSecondary();
const QColor& textTertiary();
const QColor& textDisabled();
const QColor& onGold();

// Signal colours.
const QColor& positive();
const QColor& negative();
const QColor& iv();
const QColor& femalePink();
const QColor& maleBlue();
const QColor& playerHere();

// Adaptive grounds. The application is always dark; the light variants are kept but nothing selects them.
const QColor& canvasDark();
const QColor& panelDark();
const QColor& panelRaisedDark();
const QColor& canvasLight();
const QColor& panelLight();

// Gradients, built afresh on each call in object-bounding coordinates (they fill whatever shape they paint).
// Metallic gold fill of headings, plaques and emphasised figures, top to bottom.
QLinearGradient goldText();
// Rims of medallions, orbs and crests: eight stops clockwise from the right.
QConicalGradient ringMetal();
// Border of the bronze button style, top-left to bottom-right.
QLinearGradient bronzeStrokeGradient();

} // namespace ostrel::Palette

namespace ostrel {

// The accent of a game version: the colour of its side of the version comparison.
QColor accent(quarn::GameVersion version);

// `color` with its opacity multiplied by `opacity`.
QColor withOpacity(const QColor& color, double opacity);

// `base` moved toward `other` by `amount` (clamped to 0...1) in sRGB; the result is opaque. An invalid base
// reads as medium grey, an invalid other as white.
QColor mix(const QColor& base, const QColor& other, double amount);
// Black or white, whichever has the higher WCAG 2 contrast on a fill of `color` (ties go to black); white for
// an invalid colour.
QColor legibleForeground(const QColor& color);
// Saturation reduced by the fraction `amount`, brightness lowered to 95 %; hue and opacity kept.
QColor desaturated(const QColor& color, double amount);

namespace DisplayType {
// Small labels of window chrome: the UI font at 13 px, medium weight.
QFont chromeLabel();
} // namespace DisplayType

} // namespace ostrel
