// The reference browsers (trainers, locations, moves) as the main window shows them, over the generated
// game data.
#include <QLineEdit>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"
#include "OstrelTolv/ReferenceBrowsers/LocationTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/MoveTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

// The trainer browser opened on the first trainer of the version that fights with a full-ish team.
QWidget* trainers(quarn::GameVersion version)
{
  const auto store = DozoduzService::sharedStore();
  std::optional<std::int64_t> initial;
  if (store)
    for (const quarn::TrainerInfo& trainer : store->trainers(version))
      if (trainer.members.size() >= 3 && trainer.locationID) {
        initial = trainer.id;
        break;
      }
  return tolvReferenceSheet(nullptr, new DozoduzTrainersView(version, store, initial), 920, 640, [] {});
}

// The trainer browser with a search that matches no trainer.
QWidget* trainersWithoutMatch(quarn::GameVersion version)
{
  auto* view = new DozoduzTrainersView(version, DozoduzService::sharedStore(), std::nullopt);
  if (auto* frame = view->findChild<ReferenceBrowserFrame*>())
    frame->searchField()->setText(QStringLiteral("Zzyzx"));
  return tolvReferenceSheet(nullptr, view, 920, 640, [] {});
}

// The location browser on the first place (in list order) with both wild encounters and trainers.
QWidget* locations(quarn::GameVersion version)
{
  const auto store = DozoduzService::sharedStore();
  auto* view = new LocationTolvView(version, store);
  if (store)
    for (const quarn::TolvLocation& place : LocationTolvView::sortedLocations(store->locations(version)))
      if (store->encountersAtLocation(version, place.locationID).size() >= 4 &&
          !store->trainersAtLocation(version, place.locationID).empty()) {
        view->select(place.locationID);
        break;
      }
  return tolvReferenceSheet(nullptr, view, 900, 640, [] {});
}

// The move browser on Thunderbolt.
QWidget* moves(quarn::GameVersion version)
{
  auto* view = new MoveTolvView(version, 85, DozoduzService::sharedStore(), GameDataService::shared());
  return tolvReferenceSheet(nullptr, view, 900, 640, [] {});
}

OSTREL_SCREENSHOT("browser-locations-emerald", QSize(900, 640),
                  [] { return locations(quarn::GameVersion::emerald); });
OSTREL_SCREENSHOT("browser-locations-crystal", QSize(900, 640),
                  [] { return locations(quarn::GameVersion::crystal); });
OSTREL_SCREENSHOT("browser-locations-black", QSize(900, 640),
                  [] { return locations(quarn::GameVersion::black); });
OSTREL_SCREENSHOT("browser-moves-emerald", QSize(900, 640),
                  [] { return moves(quarn::GameVersion::emerald); });
OSTREL_SCREENSHOT("browser-moves-crystal", QSize(900, 640),
                  [] { return moves(quarn::GameVersion::crystal); });
OSTREL_SCREENSHOT("browser-moves-black", QSize(900, 640), [] { return moves(quarn::GameVersion::black); });
OSTREL_SCREENSHOT("browser-trainers-emerald", QSize(920, 640),
                  [] { return trainers(quarn::GameVersion::emerald); });
OSTREL_SCREENSHOT("browser-trainers-crystal", QSize(920, 640),
                  [] { return trainers(quarn::GameVersion::crystal); });
OSTREL_SCREENSHOT("browser-trainers-platinum", QSize(920, 640),
                  [] { return trainers(quarn::GameVersion::platinum); });
OSTREL_SCREENSHOT("browser-trainers-nomatch", QSize(920, 640),
                  [] { return trainersWithoutMatch(quarn::GameVersion::emerald); });

} // namespace
} // namespace ostrel::screenshots
