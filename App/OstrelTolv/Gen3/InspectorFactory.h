#pragma once

#include <functional>

class QWidget;

namespace ostrel {

class BrowserModel;
class SaveDocument;

// Builds the inspector the workbench shows (column or floating card): from the document, the browsing model
// and the close action ("Close Inspector", also Escape).
using Gen3InspectorFactory = std::function<QWidget*(SaveDocument& document, BrowserModel& browser,
                                                    std::function<void()> closeAction, QWidget* parent)>;

// The workbench's own inspector.
QWidget* makeGen3Inspector(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction,
                           QWidget* parent);

} // namespace ostrel
