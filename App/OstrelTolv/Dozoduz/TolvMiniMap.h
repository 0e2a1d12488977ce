#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

class QVariantAnimation;

namespace ostrel {

// The region maps of one version with the places a species can be met pinned on them, as pure functions.
namespace minimap {

struct PinPoint {
  std::int64_t id = 0;
  double nx = 0; // 0…1 across the drawn image
  double ny = 0;
  friend bool operator==(const PinPoint&, const PinPoint&) = default;
};

// A band of 15-row pages of the tall Sevii Islands map.
struct Slice {
  std::int64_t firstPage = 0;
  std::int64_t pageCount = 0;
  friend bool operator==(const Slice&, const Slice&) = default;
};

struct Inputs {
  std::vector<quarn::RegionMapImage> maps;
  std::map<std::int64_t, quarn::TolvLocation> locationsByID;
  std::set<std::int64_t> pinnedLocationIDs;
  std::optional<std::int64_t> playerLocationID;
  std::optional<std::string> chosenKind;
};

// One pin per grid cell (the smallest ID wins), in ascending ID.
std::vector<PinPoint> pins(const Inputs& in, const std::string& kind, const std::optional<Slice>& slice);
std::optional<PinPoint> playerPoint(const Inputs& in, const std::string& kind,
                                    const std::optional<Slice>& slice);
// Kinds, in map order, that have a pin or the player.
std::vector<std::string> pinnedKinds(const Inputs& in);
// The chosen kind when it shows something, else the map with the most pins, else the player's, else the
// first.
std::optional<quarn::RegionMapImage> displayedMap(const Inputs& in);
// The pages of the Sevii map holding the pins and the player; none for other maps or a short one.
std::optional<Slice> seviiSlice(const Inputs& in);
// Kind buttons show only with two maps or more and two kinds or more to show.
bool showsKindButtons(const Inputs& in);
// "Kanto", "Sevii", "Hoenn"; other kinds capitalised word by word.
QString kindTitle(const std::string& kind);
// The largest size of `widthPx` × `heightPx` fitting `offered`; empty when any side is 0.
QSizeF fittedSize(std::int64_t widthPx, std::int64_t heightPx, const QSizeF& offered);
// The file name in the maps folder for an image reference; nothing for anything but a plain name ("x.png"
// and "x" name the same file).
std::optional<QString> mapImageName(const std::string& imageRef);

} // namespace minimap

// The mini map: the kind buttons when two maps have something to show, then the displayed map with its pins
// and the player's pulsing pin, or "Map unavailable". The maps and places of the version are loaded when the
// version changes; new pins only repaint.
class TolvMiniMap : public QWidget {
  Q_OBJECT
public:
  explicit TolvMiniMap(QWidget* parent = nullptr);
  ~TolvMiniMap() override;

  void setVersion(quarn::GameVersion version);
  void setPinnedLocationIDs(std::set<std::int64_t> ids);
  void setPlayerLocationID(std::optional<std::int64_t> id);
  // Replaces what a load gives (tests, or a caller that already holds the rows).
  void setData(std::vector<quarn::RegionMapImage> maps, const std::vector<quarn::TolvLocation>& locations);
  // What the kind buttons do: show `kind`'s map when it has something to show.
  void chooseKind(const std::string& kind);
  const minimap::Inputs& inputs() const { return inputs_; }
  bool showsPlaceholder() const;
  // Whether the player's halo is breathing (never with reduce motion, nor while hidden).
  bool pulses() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

private:
  QImage drawnImage(const quarn::RegionMapImage& map, const std::optional<minimap::Slice>& slice,
                    std::int64_t& displayHeight) const;
  void inputsChanged();
  void rebuildKindButtons();
  void updatePulse();
  QRectF mapArea() const;

  std::optional<quarn::GameVersion> version_;
  minimap::Inputs inputs_;
  QWidget* kindRow_ = nullptr;
  std::vector<std::string> buttonKinds_;
  QVariantAnimation* pulse_ = nullptr;
  double pulsePhase_ = 0; // 0: halo small and strong, 1: wide and faint
  QRectF playerDot_;
};

} // namespace ostrel
