#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Gen1/Gen1Presentation.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace ostrel {

class BrowserAddZone;

// The centre of the Generation I browser: the party overview (six cells, "gen1.partyCard.<i>", and the add
// zone while the party has room) or one read-only PC box with stepping buttons and a footer.
class Gen1StorageBoard : public QWidget {
  Q_OBJECT
public:
  explicit Gen1StorageBoard(QWidget* parent = nullptr);

  void refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
               const Gen1Center& center, std::optional<int> selectedSlot);

signals:
  void centerRequested(const ostrel::Gen1Center& center);
  void memberChosen(int slot);
  void createRequested();

private:
  QWidget* buildPartyPage();
  QWidget* buildBoxPage();
  void refreshParty(const std::vector<Gen1PokemonPresentation>& party, std::optional<int> selectedSlot,
                    std::int64_t partyCount);
  void refreshBox(const quarn::Gen1Save& save, int index);
  void step(int delta);

  QStackedLayout* pages_;
  QGridLayout* partyGrid_;
  BrowserAddZone* addZone_;
  QLabel* boxTitle_;
  QWidget* emptyBox_;
  QLabel* emptyBoxText_;
  QScrollArea* boxArea_;
  QGridLayout* boxGrid_;
  QLabel* footer_;
  Gen1Center center_;
  int boxCount_ = 0;
};

} // namespace ostrel
