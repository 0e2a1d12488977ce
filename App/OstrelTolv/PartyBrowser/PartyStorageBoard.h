#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"
#include "OstrelTolv/PartyBrowser/PartyCards.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace ostrel {

class BrowserAddZone;
class ChromeButton;

// The parts of a read-only box page: the header with its stepping buttons and title ("<prefix>.boxBack",
// ".boxForward", ".boxTitle"), the empty-box notice (".boxEmptyNotice", text ".boxEmpty"), the scrolling
// grid of six columns (".boxGrid") and the footer (".boxFooter").
struct BoxPageParts {
  QWidget* page = nullptr;
  ChromeButton* back = nullptr;
  ChromeButton* forward = nullptr;
  QLabel* title = nullptr;
  QWidget* emptyBox = nullptr;
  QLabel* emptyText = nullptr;
  QGridLayout* grid = nullptr;
  QScrollArea* area = nullptr;
  QLabel* footer = nullptr;
};

// Builds a box page named under `prefix`; a non-empty `emptyHint` stands under the empty-box text.
BoxPageParts buildBoxPage(const QString& prefix, const QString& emptyHint = QString());
// Shows box `index` of `boxCount` holding `stored` members: the title, the empty notice or the grid, the
// footer. The caller fills the grid.
void labelBoxPage(const BoxPageParts& parts, int index, qsizetype stored, int boxCount);

// The head of a party overview page: the "Party Overview" title over its hint, then the three-column grid of
// party cards in `layout`, the column of `content`. The caller ends the column and wraps it in
// boardScrollArea().
struct PartyPageParts {
  QWidget* content = nullptr;
  QVBoxLayout* layout = nullptr;
  QGridLayout* grid = nullptr;
};
PartyPageParts buildPartyOverviewPage();

// A transparent scroll area with the slim scroll bars around `content`, scrolling vertically only.
QScrollArea* boardScrollArea(QWidget* content);

// One read-only box member: its sprite's national number, level and hover text.
struct BoxCellContent {
  std::optional<std::int64_t> nationalDex;
  std::int64_t level = 0;
  QString help;
};

// The centre of a Generation I or II browser: the party overview (six cells, "<prefix>.partyCard.<i>", and
// the add zone while the party has room) or one read-only PC box with stepping buttons and a footer.
class PartyStorageBoard : public QWidget {
  Q_OBJECT
public:
  explicit PartyStorageBoard(const QString& prefix, QWidget* parent = nullptr);

  // `cards` holds the occupied slots (slot = slotNumber − 1); `boxMembers` reads box `center.box` of
  // `boxCount` and is called only while a box is shown.
  void refresh(const std::vector<Gen12PartyCardContent>& cards, bool showAddZone,
               const PartyBrowserCenter& center, std::optional<int> selectedSlot, int boxCount,
               const std::function<std::vector<BoxCellContent>(int)>& boxMembers);

signals:
  void centerRequested(const ostrel::PartyBrowserCenter& center);
  void memberChosen(int slot);
  void createRequested();

private:
  QWidget* buildPartyPage();
  void refreshParty(const std::vector<Gen12PartyCardContent>& cards, std::optional<int> selectedSlot,
                    bool showAddZone);
  void refreshBox(const std::vector<BoxCellContent>& members, int index);
  void step(int delta);

  QStackedLayout* pages_;
  QGridLayout* partyGrid_;
  BrowserAddZone* addZone_;
  BoxPageParts box_;
  QString prefix_;
  PartyBrowserCenter center_;
  int boxCount_ = 0;
};

} // namespace ostrel
