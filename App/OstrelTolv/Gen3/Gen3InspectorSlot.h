#pragma once

#include <functional>

#include <QWidget>

class QLabel;

namespace ostrel {

class BrowserModel;
class ChromeButton;
class SaveDocument;

// Builds the inspector the workbench shows (column or floating card): from the document, the browsing model
// and the close action ("Close Inspector", also Escape).
using Gen3InspectorFactory = std::function<QWidget*(SaveDocument& document, BrowserModel& browser,
                                                    std::function<void()> closeAction, QWidget* parent)>;

// The inspector the workbench builds by default.
QWidget* makeGen3Inspector(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction,
                           QWidget* parent);

// A stand-in for the Generation III inspector: the selected Pokémon's description and the close control
// ("inspector.close", "Close Inspector", Escape).
class Gen3InspectorSlot : public QWidget {
  Q_OBJECT
public:
  Gen3InspectorSlot(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction,
                    QWidget* parent = nullptr);

  ChromeButton* closeButton() const { return close_; }

private:
  void refresh();

  SaveDocument& document_;
  BrowserModel& browser_;
  ChromeButton* close_ = nullptr;
  QLabel* summary_ = nullptr;
};

} // namespace ostrel
