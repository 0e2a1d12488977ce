#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

// The records pages of the Generation I, II, IV and V saves. Each page reads its save once when it is built;
// the Records tab builds it anew for every revision of the document.
namespace ostrel::records {

// A stored Pokémon as the ribbon walk sees it.
struct RibbonCandidate {
  std::string nickname;
  std::int64_t species = 0; // national number
  std::int64_t ribbons = 0;
};

struct RibbonBearer {
  QString name;
  std::int64_t count = 0;
  friend bool operator==(const RibbonBearer&, const RibbonBearer&) = default;
};

// The candidates with at least one ribbon, in the order given (party first, then the boxes), each named by
// its nickname, else the encyclopedia's name for the version, else "#" and the species number. Equal names
// stay separate rows.
std::vector<RibbonBearer> ribbonBearers(const std::vector<RibbonCandidate>& candidates,
                                        const std::shared_ptr<const quarn::DozoduzStore>& store,
                                        quarn::GameVersion version);
// The party then every box of a save, in walk order.
std::vector<RibbonCandidate> ribbonCandidates(const quarn::Gen4Save& save);
std::vector<RibbonCandidate> ribbonCandidates(const quarn::Gen5Save& save);

// Generation I: trainer card, Pokédex out of 151 and three milestones.
class Gen1RecordsView : public QWidget {
  Q_OBJECT

public:
  Gen1RecordsView(const quarn::Gen1Save& save, quarn::GameVersion version, QWidget* parent = nullptr);
  // "%d:%02d:%02d", with " (maxed)" when the counter has stopped.
  static QString playTimeText(const quarn::Gen1Save::PlayTime& time);
};

// Generation II: trainer card with both badge sets, achievements, Pokédex out of 251 and three milestones.
class Gen2RecordsView : public QWidget {
  Q_OBJECT

public:
  Gen2RecordsView(const quarn::Gen2Save& save, quarn::GameVersion version, QWidget* parent = nullptr);
};

// Generation IV: trainer card, Pokédex out of 493, ribbon bearers, the newest Hall of Fame team and five
// milestones.
class Gen4RecordsView : public QWidget {
  Q_OBJECT

public:
  Gen4RecordsView(const quarn::Gen4Save& save, quarn::GameVersion version,
                  const std::shared_ptr<const quarn::DozoduzStore>& store, QWidget* parent = nullptr);
};

// Generation V: trainer card with one badge set, Pokédex out of 649, ribbon bearers and five milestones.
class Gen5RecordsView : public QWidget {
  Q_OBJECT

public:
  Gen5RecordsView(const quarn::Gen5Save& save, quarn::GameVersion version,
                  const std::shared_ptr<const quarn::DozoduzStore>& store, QWidget* parent = nullptr);
};

} // namespace ostrel::records
