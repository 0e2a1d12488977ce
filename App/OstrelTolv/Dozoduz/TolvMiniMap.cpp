#include "OstrelTolv/Dozoduz/TolvMiniMap.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolTip>
#include <QVariantAnimation>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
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

bool showsKindButtons(const Inputs& in)
{
  return in.maps.size() >= 2 && pinnedKinds(in).size() >= 2;
}

QString kindTitle(const std::string& kind)
{
  // A map key names the region, sometimes with the generation it was drawn for ("johto_gen2"): the chip
  // shows the region's name alone.
  static const QRegularExpression generationTag(QStringLiteral("^gen\\d+$"),
                                                QRegularExpression::CaseInsensitiveOption);
  QStringList words;
  for (const QString& word :
       QString::fromStdString(kind).split(QRegularExpression(QStringLiteral("[ _]+")), Qt::SkipEmptyParts)) {
    if (!generationTag.match(word).hasMatch())
      words << word.left(1).toUpper() + word.mid(1).toLower();
  }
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

namespace {

constexpr int kindRowHeight = 22;
constexpr int kindRowGap = 8;

// A map kind's capsule: gold while its map is shown.
class KindButton : public QAbstractButton {
public:
  KindButton(const QString& title, QWidget* parent) : QAbstractButton(parent)
  {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Show the ") + title + QStringLiteral(" map"));
    setAccessibleName(title);
    setCheckable(true);
    setFixedSize(sizeHint());
  }
  QSize sizeHint() const override
  {
    const QFontMetrics metrics(tolv::font(13, QFont::DemiBold));
    return {metrics.horizontalAdvance(text()) + 20, std::min(kindRowHeight, metrics.height() + 6)};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillPath(ChromePaint::capsule(box), isChecked() ? Palette::gold() : withOpacity(Qt::black, 0.18));
    ChromePaint::strokeRoundedRectInside(p, box, box.height() / 2, Palette::hairline(), 1);
    p.setFont(tolv::font(13, QFont::DemiBold));
    p.setPen(isChecked() ? Palette::surfaceInk() : Palette::bronzeText());
    LaidOutText::draw(p, rect(), Qt::AlignCenter, text());
  }
};

QPainterPath circle(const QPointF& centre, double radius)
{
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

} // namespace

TolvMiniMap::TolvMiniMap(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("dozoduz.miniMap"));
  setAttribute(Qt::WA_TranslucentBackground);
  setMinimumHeight(150);
  kindRow_ = new QWidget(this);
  kindRow_->setObjectName(QStringLiteral("dozoduz.miniMap.kinds"));
  kindRow_->hide();
  auto* row = new QHBoxLayout(kindRow_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addStretch(1);
}

TolvMiniMap::~TolvMiniMap() = default;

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
  inputsChanged();
}

void TolvMiniMap::setPlayerLocationID(std::optional<std::int64_t> id)
{
  if (id == inputs_.playerLocationID)
    return;
  inputs_.playerLocationID = id;
  inputsChanged();
}

void TolvMiniMap::chooseKind(const std::string& kind)
{
  inputs_.chosenKind = kind;
  inputsChanged();
}

void TolvMiniMap::inputsChanged()
{
  rebuildKindButtons();
  updatePulse();
  update();
}

void TolvMiniMap::rebuildKindButtons()
{
  const bool shown = minimap::showsKindButtons(inputs_);
  std::vector<std::string> kinds;
  if (shown)
    for (const auto& map : inputs_.maps)
      kinds.push_back(map.mapKind);
  if (kinds != buttonKinds_) {
    buttonKinds_ = kinds;
    auto* row = static_cast<QHBoxLayout*>(kindRow_->layout());
    while (row->count() > 1) {
      QLayoutItem* item = row->takeAt(0);
      delete item->widget();
      delete item;
    }
    int index = 0;
    for (const auto& kind : kinds) {
      auto* button = new KindButton(minimap::kindTitle(kind), kindRow_);
      button->setObjectName(QStringLiteral("dozoduz.miniMap.kind.") + QString::fromStdString(kind));
      connect(button, &QAbstractButton::clicked, this, [this, kind] { chooseKind(kind); });
      row->insertWidget(index++, button);
    }
  }
  const auto displayed = minimap::displayedMap(inputs_);
  for (std::size_t i = 0; i < buttonKinds_.size(); ++i)
    if (auto* button =
            qobject_cast<QAbstractButton*>(kindRow_->layout()->itemAt(static_cast<int>(i))->widget()))
      button->setChecked(displayed && displayed->mapKind == buttonKinds_[i]);
  kindRow_->setVisible(shown);
  kindRow_->setGeometry(0, 0, width(), kindRowHeight);
}

QRectF TolvMiniMap::mapArea() const
{
  const double top = kindRow_->isVisibleTo(this) ? kindRowHeight + kindRowGap : 0;
  return QRectF(rect()).adjusted(0.5, 0.5 + top, -0.5, -0.5);
}

bool TolvMiniMap::pulses() const
{
  return pulse_ && pulse_->state() == QAbstractAnimation::Running;
}

void TolvMiniMap::updatePulse()
{
  const auto map = minimap::displayedMap(inputs_);
  const bool wanted = map && isVisible() && !AccessibilityPrefs::shared().reduceMotion() &&
                      minimap::playerPoint(inputs_, map->mapKind, minimap::seviiSlice(inputs_));
  if (!wanted) {
    if (pulse_)
      pulse_->stop();
    pulsePhase_ = 0;
    return;
  }
  if (!pulse_) {
    // One breath out and back: 1.15 s each way, eased, for as long as the pin shows.
    pulse_ = new QVariantAnimation(this);
    pulse_->setStartValue(0.0);
    pulse_->setEndValue(2.0);
    pulse_->setDuration(2300);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      const double t = value.toDouble();
      pulsePhase_ = QEasingCurve(QEasingCurve::InOutSine).valueForProgress(t <= 1 ? t : 2 - t);
      update(playerDot_.adjusted(-40, -40, 40, 40).toAlignedRect());
    });
  }
  if (pulse_->state() != QAbstractAnimation::Running)
    pulse_->start();
}

void TolvMiniMap::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  kindRow_->setGeometry(0, 0, width(), kindRowHeight);
}

void TolvMiniMap::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  updatePulse();
}

void TolvMiniMap::hideEvent(QHideEvent* event)
{
  QWidget::hideEvent(event);
  if (pulse_)
    pulse_->stop();
}

bool TolvMiniMap::event(QEvent* event)
{
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (!playerDot_.isEmpty() && playerDot_.contains(help->pos()))
      QToolTip::showText(help->globalPos(), QStringLiteral("You are here"), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void TolvMiniMap::setData(std::vector<quarn::RegionMapImage> maps,
                          const std::vector<quarn::TolvLocation>& locations)
{
  inputs_.maps = std::move(maps);
  inputs_.locationsByID.clear();
  for (const auto& location : locations)
    inputs_.locationsByID.try_emplace(location.locationID, location);
  inputs_.chosenKind.reset();
  inputsChanged();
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
  const QRectF area = mapArea();
  playerDot_ = QRectF();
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
    LaidOutText::draw(p, QRectF(area.left(), centre.y() + 8, area.width(), 18),
                      Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Map unavailable"));
    return;
  }
  const QSizeF drawn = minimap::fittedSize(map->widthPx, displayHeight, area.adjusted(6, 6, -6, -6).size());
  const QRectF target(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2,
                      drawn.width(), drawn.height());
  QPainterPath clip;
  clip.addRoundedRect(target, 8, 8);
  ChromePaint::softShadow(p, clip, withOpacity(Qt::black, 0.35), 3, QPointF(0, 1));
  p.save();
  p.setClipPath(clip);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(target, image);
  const double pinSize = std::clamp(0.06 * drawn.width(), 9.0, 13.0);
  for (const auto& pin : minimap::pins(inputs_, map->mapKind, slice)) {
    const QPointF at(target.left() + pin.nx * drawn.width(), target.top() + pin.ny * drawn.height());
    ChromePaint::softShadow(p, circle(at, pinSize / 2), withOpacity(Qt::black, 0.55), 1.2, QPointF(0, 0.5));
    SymbolIcon::paint(p, QRectF(at.x() - pinSize / 2, at.y() - pinSize / 2, pinSize, pinSize),
                      "mappin.circle.fill"_sym, Palette::goldBright());
  }
  if (const auto player = minimap::playerPoint(inputs_, map->mapKind, slice)) {
    const QPointF at(target.left() + player->nx * drawn.width(), target.top() + player->ny * drawn.height());
    const double size = drawn.width() > 0 ? std::clamp(0.085 * drawn.width(), 11.0, 17.0) : 11.0;
    // The halo breathes between small and strong and wide and faint.
    const double scale = 0.82 + (1.18 - 0.82) * pulsePhase_;
    const double haloOpacity = 0.55 + (0.12 - 0.55) * pulsePhase_;
    p.fillPath(circle(at, 1.05 * size * scale), withOpacity(Palette::playerHere(), 0.3 * haloOpacity));
    const double dot = 0.8 * size;
    ChromePaint::softShadow(p, circle(at, dot), withOpacity(Qt::black, 0.55), 1.6, QPointF(0, 0.5));
    p.fillPath(circle(at, dot), Palette::playerHere());
    playerDot_ = QRectF(at.x() - dot, at.y() - dot, 2 * dot, 2 * dot);
    ChromePaint::strokeCircleInside(p, playerDot_, withOpacity(Qt::white, 0.9), 1.2);
    SymbolIcon::paint(p, ChromePaint::centredSquare(playerDot_, 0.5 * size), "location.fill"_sym, Qt::white);
  }
  p.restore();
}

} // namespace ostrel
