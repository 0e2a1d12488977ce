#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class BrowserCardButton;

// What a sidebar party row shows.
struct PartyRowContent {
  int id = 0; // party position
  std::optional<std::int64_t> nationalDex;
  bool shiny = false;
  QString name;
  std::int64_t level = 0;
  std::optional<QString> nickname;
  // The shiny sprite for a shiny member (Generations IV and V).
  bool shinySprite = false;
};

// The left column of a Generation I or II browser: the trainer card, the party rows ("<prefix>.partyRow.<i>")
// and the "PC Boxes" card ("<prefix>.boxJump"). It keeps no state: the browser hands it what to show and it
// asks for a new centre or selection by signal.
class PartySidebarView : public QWidget {
  Q_OBJECT
public:
  PartySidebarView(const QString& prefix, QWidget* trainerCard, QWidget* parent = nullptr);

signals:
  void centerRequested(const ostrel::PartyBrowserCenter& center);
  void memberChosen(int slot);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Rows, and the box card naming box `center.box` (box 0 on the party) with `count(index)` stored.
  void refreshParty(const std::vector<PartyRowContent>& rows, const PartyBrowserCenter& center,
                    std::optional<int> selectedSlot);
  void refreshBoxCard(const PartyBrowserCenter& center, std::int64_t count, bool shown);
  int boxIndex() const { return boxIndex_; }
  // The box card's text column, for extra lines.
  QVBoxLayout* boxCardText() const;

private:
  // Chooses the row above or below for Up or Down; false for any other key.
  bool stepRow(int key);

  QString prefix_;
  QLabel* emptyParty_;
  QScrollArea* rowsArea_;
  QVBoxLayout* rows_;
  BrowserCardButton* boxJump_;
  QLabel* boxLine_;
  int boxIndex_ = 0;
  std::vector<int> rowIDs_;
  std::optional<int> selectedRow_;
};

} // namespace ostrel
