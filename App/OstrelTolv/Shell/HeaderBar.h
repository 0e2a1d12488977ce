#pragma once

#include <functional>
#include <vector>

#include <QWidget>

class QToolButton;

namespace ostrel {

// Which tiles the main window's header offers.
struct HeaderFlags {
  bool showsSaveActions = false;
  bool showsAdd = false;
  bool showsGuides = false;
  bool showsMoveDex = false;
  bool showsLocationDex = false;
  bool showsTrainers = false;
  bool showsEvents = false;
  bool showsCompare = false;
  bool showsEVTraining = false;
  friend bool operator==(const HeaderFlags&, const HeaderFlags&) = default;
};

// What each header tile does.
struct HeaderActions {
  std::function<void()> addAction;
  std::function<void()> exportAction;
  std::function<void()> settingsAction;
  std::function<void()> infoAction;
  std::function<void()> guidesAction;
  std::function<void()> compareAction;
  std::function<void()> trainersAction;
  std::function<void()> eventsAction;
  std::function<void()> evTrainingAction;
  std::function<void()> moveDexAction;
  std::function<void()> locationDexAction;
};

// The header bar of the main window: one labelled tile per offered action ("header.act-…"), with Settings
// and What's New always present.
class HeaderBar : public QWidget {
  Q_OBJECT

public:
  explicit HeaderBar(HeaderActions actions, QWidget* parent = nullptr);

  void setFlags(const HeaderFlags& flags);
  const HeaderFlags& flags() const { return flags_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Tile {
    QToolButton* button;
    std::function<bool(const HeaderFlags&)> shown;
  };

  HeaderFlags flags_;
  std::vector<Tile> tiles_;
};

} // namespace ostrel
