#pragma once

#include <array>

namespace ostrel {

// The five features of the main window, in the order the navigation rail shows them.
enum class AppTab { workbench, dozoduz, walkthrough, itemTolv, records };

inline constexpr std::array<AppTab, 5> allAppTabs{AppTab::workbench, AppTab::dozoduz, AppTab::walkthrough,
                                                  AppTab::itemTolv, AppTab::records};

} // namespace ostrel
