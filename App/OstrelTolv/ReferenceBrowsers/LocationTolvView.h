#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/ReferenceBrowsers/ReferenceListBrowser.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace ostrel {

class GameDataService;

// One place row: a pin and the place's display name on the bronze tile.
class LocationRowDelegate : public ReferenceRowDelegate {
  Q_OBJECT
public:
  explicit LocationRowDelegate(int rowSpacing, QObject* parent = nullptr);

protected:
  void paintContent(QPainter& painter, const QRectF& content, const QModelIndex& index) const override;
  QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// One place of one version: its title and region, the names of its areas (floors, rooms, zones) where it has
// several, the wild encounters merged by area, species, method, time and season and shown area by area, the
// items found there and the trainers met there.
class LocationDetail : public QWidget {
  Q_OBJECT
public:
  // Encounters of one species by one method in one area at one time of day and season.
  struct WildLine {
    std::int64_t speciesKey = 0;
    std::string method;
    std::optional<std::string> timeOfDay;
    std::optional<std::string> season;
    std::int64_t levelMin = 0;
    std::int64_t levelMax = 0;
    std::int64_t rate = 0;
    std::optional<std::string> area{}; // absent for encounters that hold in the whole place

    // "<species>|<method>|<time>|<season>", absent parts empty, then "|<area>" for a line of one area.
    QString id() const;
  };

  // The place's areas named by its encounters, in reading order (numbers by value: 2F before 10F).
  static std::vector<std::string> areas(const std::vector<quarn::LocationEncounterSpecies>& encounters);
  // "Areas: 1F, B1F, B2F".
  static QString areasText(const std::vector<std::string>& areas);

  LocationDetail(const quarn::TolvLocation& location, quarn::GameVersion version,
                 const quarn::DozoduzStore* store, GameDataService& data, QWidget* parent = nullptr);

  // The encounter rows merged into lines (forms merged, rates summed uncapped, areas kept apart), by species,
  // then rate descending, then id in plain string order.
  static std::vector<WildLine> wildLines(const std::vector<quarn::LocationEncounterSpecies>& encounters);
  static QString methodLabel(const QString& code);
  static std::optional<QString> timeBandLabel(const std::optional<std::string>& code);
  static std::optional<QString> seasonLabel(const std::optional<std::string>& code);
  // "Lv 5" or "Lv 5–7".
  static QString levelText(std::int64_t levelMin, std::int64_t levelMax);
  // The help texts of the time and season chips.
  static QString timeHelp(const QString& label);
  static QString seasonHelp(const QString& label);
  // An item find's method, each word capitalised.
  static QString findMethodLabel(const QString& method);
};

// The place reference browser of one game version.
class LocationTolvView : public ReferenceListBrowser {
  Q_OBJECT
public:
  LocationTolvView(quarn::GameVersion version, std::shared_ptr<const quarn::DozoduzStore> store,
                   QWidget* parent = nullptr);

  // The version's places in display order: stable, by display name in plain string order.
  static std::vector<quarn::TolvLocation> sortedLocations(std::vector<quarn::TolvLocation> locations);

protected:
  std::vector<ReferenceRow> matchingRows(const QString& query) const override;
  QWidget* makeDetail(std::int64_t id) const override;

private:
  std::vector<quarn::TolvLocation> locations_;
  std::vector<QString> displayNames_;
  std::vector<QString> lowerNames_;
};

} // namespace ostrel
