#include "OstrelTolv/Dozoduz/TolvMiniMap.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Services/DozoduzService.h"

namespace ostrel {

namespace minimap {

namespace {

constexpr std::int64_t pageRows = 15;

const quarn::RegionMapImage* mapOf(const Inputs& in, const std::string& kind)
{
  for (const auto& map : in.maps) {
    if (map.mapKind == kind)
      return &map;
  }
  return nullptr;
}

std::optional<PinPoint> pointOf(const Inputs& in, const quarn::RegionMapImage& map, std::int64_t id,
                                const std::optional<Slice>& slice)
{
  const auto place = in.locationsByID.find(id);
  if (place == in.locationsByID.end() || place->second.mapKind != map.mapKind || !place->second.mapX ||
      !place->second.mapY)
    return std::nullopt;
  const double offset = slice ? static_cast<double>(slice->firstPage * pageRows) : 0.0;
  const double rows =
      slice ? static_cast<double>(slice->pageCount * pageRows) : static_cast<double>(map.gridRows);
  return PinPoint{id, (static_cast<double>(*place->second.mapX) + 0.5) / static_cast<double>(map.gridCols),
                  (static_cast<double>(*place->second.mapY) - offset + 0.5) / rows};
}

} // namespace

std::vector<PinPoint> pins(const Inputs& in, const std::string& kind, const std::optional<Slice>& slice)
{
  const auto* map = mapOf(in, kind);
  if (!map || map->gridCols < 1 || map->gridRows < 1)
    return {};
  std::vector<PinPoint> out;
  std::set<std::int64_t> cells;
  for (const std::int64_t id : in.pinnedLocationIDs) {
    const auto point = pointOf(in, *map, id, slice);
    if (!point)
      continue;
    const auto& place = in.locationsByID.at(id);
    if (!cells.insert(*place.mapY * map->gridCols + *place.mapX).second)
      continue;
    out.push_back(*point);
  }
  return out;
}

std::optional<PinPoint> playerPoint(const Inputs& in, const std::string& kind,
                                    const std::optional<Slice>& slice)
{
  const auto* map = mapOf(in, kind);
  if (!in.playerLocationID || !map || map->gridCols < 1 || map->gridRows < 1)
    return std::nullopt;
  return pointOf(in, *map, *in.playerLocationID, slice);
}

std::vector<std::string> pinnedKinds(const Inputs& in)
{
  std::vector<std::string> kinds;
  for (const auto& map : in.maps) {
    if (!pins(in, map.mapKind, std::nullopt).empty() || playerPoint(in, map.mapKind, std::nullopt))
      kinds.push_back(map.mapKind);
  }
  return kinds;
}

std::optional<quarn::RegionMapImage> displayedMap(const Inputs& in)
{
  if (in.chosenKind) {
    if (!pins(in, *in.chosenKind, std::nullopt).empty() || playerPoint(in, *in.chosenKind, std::nullopt))
      return *mapOf(in, *in.chosenKind);
  }
  const quarn::RegionMapImage* best = nullptr;
  std::size_t bestCount = 0;
  for (const auto& map : in.maps) {
    const std::size_t count = pins(in, map.mapKind, std::nullopt).size();
    if (count > bestCount) {
      best = &map;
      bestCount = count;
    }
  }
  if (best)
    return *best;
  for (const auto& map : in.maps) {
    if (playerPoint(in, map.mapKind, std::nullopt))
      return map;
  }
  if (in.maps.empty())
    return std::nullopt;
  return in.maps.front();
}

std::optional<Slice> seviiSlice(const Inputs& in)
{
  const auto map = displayedMap(in);
  if (!map || map->mapKind != "sevii" || map->gridRows <= pageRows)
    return std::nullopt;
  std::set<std::int64_t> ids = in.pinnedLocationIDs;
  if (in.playerLocationID)
    ids.insert(*in.playerLocationID);
  std::optional<std::int64_t> lowest;
  std::optional<std::int64_t> highest;
  for (const std::int64_t id : ids) {
    const auto place = in.locationsByID.find(id);
    if (place == in.locationsByID.end() || place->second.mapKind != "sevii" || !place->second.mapY)
      continue;
    const std::int64_t page = *place->second.mapY / pageRows;
    lowest = lowest ? std::min(*lowest, page) : page;
    highest = highest ? std::max(*highest, page) : page;
  }
  if (!lowest)
    return std::nullopt;
  return Slice{*lowest, *highest - *lowest + 1};
}

QString kindTitle(const std::string& kind)
{
  QStringList words;
  for (const QString& word : QString::fromStdString(kind).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    words << word.left(1).toUpper() + word.mid(1).toLower();
  return words.join(QLatin1Char(' '));
}

QSizeF fittedSize(std::int64_t widthPx, std::int64_t heightPx, const QSizeF& offered)
{
  if (widthPx <= 0 || heightPx <= 0 || offered.width() <= 0 || offered.height() <= 0)
    return {};
  const double scale = std::min(offered.width() / static_cast<double>(widthPx),
                                offered.height() / static_cast<double>(heightPx));
  return {static_cast<double>(widthPx) * scale, static_cast<double>(heightPx) * scale};
}

std::optional<QString> mapImageName(const std::string& imageRef)
{
  QString name = QString::fromStdString(imageRef);
  if (name.endsWith(QStringLiteral(".png")))
    name.chop(4);
  // Only a plain file name of the maps folder: no separators, no parent steps, no absolute or empty names.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.contains(QStringLiteral("..")) || name.contains(QLatin1Char(':')) ||
      name.startsWith(QLatin1Char('.')))
    return std::nullopt;
  return name;
}

} // namespace minimap

TolvMiniMap::TolvMiniMap(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("dozoduz.miniMap"));
  setAttribute(Qt::WA_TranslucentBackground);
  setMinimumHeight(150);
}

void TolvMiniMap::setVersion(quarn::GameVersion version)
{
  if (version_ == version)
    return;
  version_ = version;
  const auto& store = DozoduzService::shared().store();
  if (!store) {
    setData({}, {});
    return;
  }
  setData(store->regionMaps(version), store->locations(version));
}

void TolvMiniMap::setPinnedLocationIDs(std::set<std::int64_t> ids)
{
  if (ids == inputs_.pinnedLocationIDs)
    return;
  inputs_.pinnedLocationIDs = std::move(ids);
  update();
}

void TolvMiniMap::setData(std::vector<quarn::RegionMapImage> maps,
                          const std::vector<quarn::TolvLocation>& locations)
{
  inputs_.maps = std::move(maps);
  inputs_.locationsByID.clear();
  for (const auto& location : locations)
    inputs_.locationsByID.try_emplace(location.locationID, location);
  inputs_.chosenKind.reset();
  update();
}

bool TolvMiniMap::showsPlaceholder() const
{
  const auto map = minimap::displayedMap(inputs_);
  if (!map)
    return true;
  const auto name = minimap::mapImageName(map->imageRef);
  return !name || Art::image(*name, QStringLiteral("Art/Dozoduz/maps")).isNull();
}

QImage TolvMiniMap::drawnImage(const quarn::RegionMapImage& map, const std::optional<minimap::Slice>& slice,
                               std::int64_t& displayHeight) const
{
  displayHeight = map.heightPx;
  const auto name = minimap::mapImageName(map.imageRef);
  if (!name)
    return {};
  const QImage image = Art::image(*name, QStringLiteral("Art/Dozoduz/maps"));
  if (image.isNull() || !slice)
    return image;
  const std::int64_t pages = map.gridRows < 15 ? 1 : map.gridRows / 15;
  displayHeight = map.heightPx * slice->pageCount / std::max<std::int64_t>(pages, 1);
  if (slice->pageCount < 1 || slice->firstPage < 0 || slice->firstPage + slice->pageCount > pages)
    return image;
  const std::int64_t pageHeight = image.height() / pages;
  if (pageHeight <= 0)
    return image;
  return image.copy(0, static_cast<int>(pageHeight * slice->firstPage), image.width(),
                    static_cast<int>(pageHeight * slice->pageCount));
}

void TolvMiniMap::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient ground(area.topLeft(), area.bottomRight());
  ground.setColorAt(0, Palette::surfaceInk());
  ground.setColorAt(1, mix(Palette::surface(), Qt::black, 0.1));
  p.setBrush(ground);
  p.setPen(QPen(Palette::hairline(), 1));
  p.drawRoundedRect(area, 10, 10);

  const auto map = minimap::displayedMap(inputs_);
  const auto slice = minimap::seviiSlice(inputs_);
  std::int64_t displayHeight = 0;
  const QImage image = map ? drawnImage(*map, slice, displayHeight) : QImage();
  if (!map || image.isNull()) {
    const QColor ink = withOpacity(Palette::bronzeText(), 0.4);
    const QPointF centre = area.center();
    SymbolIcon::paint(p, QRectF(centre.x() - 11, centre.y() - 20, 22, 22), "map"_sym, ink);
    p.setPen(ink);
    p.setFont(tolv::font(12, QFont::Medium));
    p.drawText(QRectF(area.left(), centre.y() + 8, area.width(), 18), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Map unavailable"));
    return;
  }
  const QSizeF drawn = minimap::fittedSize(map->widthPx, displayHeight, area.adjusted(6, 6, -6, -6).size());
  const QRectF target(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2,
                      drawn.width(), drawn.height());
  QPainterPath clip;
  clip.addRoundedRect(target, 8, 8);
  p.save();
  p.setClipPath(clip);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(target, image);
  p.restore();
  const double pinSize = std::clamp(0.06 * drawn.width(), 9.0, 13.0);
  for (const auto& pin : minimap::pins(inputs_, map->mapKind, slice)) {
    const QPointF at(target.left() + pin.nx * drawn.width(), target.top() + pin.ny * drawn.height());
    SymbolIcon::paint(p, QRectF(at.x() - pinSize / 2, at.y() - pinSize / 2, pinSize, pinSize),
                      "mappin.circle.fill"_sym, Palette::goldBright());
  }
}

} // namespace ostrel
