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

// The floating inspector in a pane of `pane`: 32 less on each axis, at most 460 × `maxHeight`, never
// negative.
inline QSizeF floatingInspectorSize(const QSizeF& pane, double maxHeight = 720)
{
  const auto clamp = [](double value, double high) {
    return value < 0 ? 0.0 : (value > high ? high : value);
  };
  return {clamp(pane.width() - 32, 460), clamp(pane.height() - 32, maxHeight)};
}

} // namespace ostrel::browser
