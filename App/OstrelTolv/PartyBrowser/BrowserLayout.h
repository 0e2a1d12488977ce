#pragma once

#include <QSizeF>

// The adaptive geometry every save browser shares.
namespace ostrel::browser {

// At this width and above the inspector is a column; below it floats over a backdrop.
inline constexpr double wideBrowserMinimum = 1250;
inline constexpr int sidebarWidth = 312;
inline constexpr int inspectorWidth = 392;
inline constexpr int columnSpacing = 12;

inline bool isWideBrowser(double width)
{
  return width >= wideBrowserMinimum;
}

// The Generation IV and V browsers' floating inspector is at most this large.
inline constexpr double modernFloatingWidth = 480;
inline constexpr double modernFloatingHeight = 780;

// The floating inspector in a pane of `pane`: 32 less on each axis, at most `maxWidth` × `maxHeight`, never
// negative.
inline QSizeF floatingInspectorSize(const QSizeF& pane, double maxHeight = 720, double maxWidth = 460)
{
  const auto clamp = [](double value, double high) {
    return value < 0 ? 0.0 : (value > high ? high : value);
  };
  return {clamp(pane.width() - 32, maxWidth), clamp(pane.height() - 32, maxHeight)};
}

} // namespace ostrel::browser
