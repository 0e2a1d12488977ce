/*
 * Checks the themed widgets by behaviour, geometry and pixels: header tiles, backdrop, sheets,
 * buttons, badges, seals and type chips. The pixel tests mostly render one thing by two routes,
 * such as a widget's kept drawing and a direct paint call, and compare the images. Tests that
 * depend on artwork hold a ResourceFolderOverride for their scope, so lookups read a folder the
 * test controls and an empty one forces the drawn fallbacks. Key tests call showActive before
 * pressKey, because window shortcuts only match in the active window. The reduce transparency
 * preference and the ImageMemory count are shared across the process, so a test that changes the
 * first puts it back and one that reads the second compares it with an earlier reading.
 */
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QToolButton>
#include <QVBoxLayout>

#include "DesignTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/OrnateHeaderBar.h"
#include "OstrelTolv/Design/PoolImage.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/TypeInsignia.h"

// Delivers a key to the shortcut map first, as a real key press does (defined by QtGui).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace ostrel {
namespace {

// Shows `window` and makes it the active window, as a sheet is when it opens.
void showActive(QWidget* window)
{
  // Events are processed after activation so the window system's activation reaches Qt before the
  // check below.
  window->show();
  window->activateWindow();
  QApplication::processEvents();
  // A fatal assertion returns only from this helper; the calling test records the failure but
  // keeps running, so its later checks may fail as a consequence.
  ASSERT_EQ(QApplication::activeWindow(), window);
}

// Offers the key to the shortcut map, then falls back to ordinary events. If a shortcut takes it,
// the function returns and the target gets no key press, which is how a sheet's Escape shortcut
// can win over the dialog's own Escape handling.
void pressKey(QWidget* target, Qt::Key key)
{
  if (qt_sendShortcutOverrideEvent(target, 0, key, Qt::NoModifier, QString(), false, 1))
    return;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// MARK: Cards

TEST(CardChrome, ChromeDrawnOnThePoolIsWhatThePaintDraws)
{
  // Each row gives a label, a factory that makes a new widget without a parent on every call, and
  // a size. The sizes are not all square: the warning seal is made with 36 and measured in 44 by
  // 52, so placement inside a wider area is compared too.
  test::expectPreparedChromeAsPainted({
      {"panel card", [] { return new PanelCard(12); }, {220, 160}},
      {"selected panel card", [] { return new PanelCard(14, true, Palette::selection()); }, {180, 240}},
      {"field well", [] { return new FieldWell(8); }, {200, 34}},
      {"inspector card", [] { return new BronzeInspectorCard; }, {300, 180}},
      {"modal frame", [] { return new ModalFrame(18); }, {420, 300}},
      {"legal seal", [] { return new LegalitySeal(LegalityTone::legal, 44); }, {60, 60}},
      {"warning seal", [] { return new LegalitySeal(LegalityTone::warning, 36); }, {44, 52}},
      {"unavailable seal", [] { return new LegalitySeal(LegalityTone::unavailable, 44); }, {60, 60}},
      {"Dozoduz tile", [] { return new BronzeIconTile("nav-dozoduz", 44, "book"_sym); }, {44, 44}},
      {"walkthrough tile", [] { return new BronzeIconTile("nav-walkthrough", 40, "map"_sym); }, {40, 40}},
  });
}

// MARK: Header

std::set<QString> visibleTiles(const OrnateHeaderBar& header)
{
  // Uses isHidden rather than isVisible because the header need not be on screen: children of a
  // window that is not shown all report isVisible as false, while isHidden reports what was set on
  // the button itself. A set makes the comparison independent of child order.
  std::set<QString> names;
  for (auto* button : header.findChildren<ChromeButton*>())
    if (button->objectName().startsWith(QStringLiteral("header.")) && !button->isHidden())
      names.insert(button->objectName());
  return names;
}

// Runs one header through a table of flag combinations and compares the exact set of tiles, so an
// extra tile fails just as a missing one does.
TEST(OrnateHeaderBar, FlagsDecideExactlyWhichTilesShow)
{
  using Flag = bool HeaderBarConfig::*;
  // These two have no flag and are expected in every case, even with all flags off.
  const std::set<QString> always = {"header.act-settings", "header.act-info"};
  struct Case {
    const char* name;
    std::vector<Flag> on;
    std::set<QString> extra;
  };
  // The add tile needs both showsAdd and showsSaveActions: the save group alone gives only the
  // share tile, and showsAdd alone gives nothing.
  const std::vector<Case> cases = {
      {"all off", {}, {}},
      {"all on",
       {&HeaderBarConfig::showsSaveActions, &HeaderBarConfig::showsAdd, &HeaderBarConfig::showsGuides,
        &HeaderBarConfig::showsMoveDex, &HeaderBarConfig::showsLocationDex, &HeaderBarConfig::showsTrainers,
        &HeaderBarConfig::showsEvents, &HeaderBarConfig::showsCompare, &HeaderBarConfig::showsEVTraining},
       {"header.act-guides", "header.act-movedex", "header.act-locationdex", "header.act-trainers",
        "header.act-events", "header.act-compare", "header.act-evtrain", "header.act-add",
        "header.act-share"}},
      {"save group without add", {&HeaderBarConfig::showsSaveActions}, {"header.act-share"}},
      {"add without save group", {&HeaderBarConfig::showsAdd}, {}},
      {"guides alone", {&HeaderBarConfig::showsGuides}, {"header.act-guides"}},
      {"move dex alone", {&HeaderBarConfig::showsMoveDex}, {"header.act-movedex"}},
      {"location dex alone", {&HeaderBarConfig::showsLocationDex}, {"header.act-locationdex"}},
      {"trainers alone", {&HeaderBarConfig::showsTrainers}, {"header.act-trainers"}},
      {"events alone", {&HeaderBarConfig::showsEvents}, {"header.act-events"}},
      {"compare alone", {&HeaderBarConfig::showsCompare}, {"header.act-compare"}},
      {"training spots alone", {&HeaderBarConfig::showsEVTraining}, {"header.act-evtrain"}},
  };
  test::ResourceFolderOverride noArt;
  // The same header serves all cases. Since "all on" comes second, every later case also proves
  // that setConfiguration hides tiles left showing by the one before.
  OrnateHeaderBar header;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderBarConfig config;
    // Pointers to members let a case name the flags it turns on; those it does not name keep the
    // default of a fresh HeaderBarConfig.
    for (Flag flag : c.on)
      config.*flag = true;
    header.setConfiguration(config);
    std::set<QString> expected = always;
    expected.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(visibleTiles(header), expected);
  }
}

// Counts clicks under the tile's object name, so a tile wired to another tile's action leaves its
// own count wrong.
TEST(OrnateHeaderBar, TilesNameThemselvesAndRunTheirActionOnce)
{
  test::ResourceFolderOverride noArt;
  std::map<QString, int> calls;
  // The returned callback holds calls by reference, so the map must outlive the header; it is
  // declared first and therefore destroyed last. The name is kept as a bare pointer, which works
  // because string literals are passed.
  const auto counter = [&calls](const char* name) {
    return [&calls, name] { ++calls[QString::fromLatin1(name)]; };
  };
  HeaderBarConfig config;
  config.addAction = counter("header.act-add");
  config.exportAction = counter("header.act-share");
  config.settingsAction = counter("header.act-settings");
  config.infoAction = counter("header.act-info");
  config.guidesAction = counter("header.act-guides");
  config.compareAction = counter("header.act-compare");
  config.trainersAction = counter("header.act-trainers");
  config.eventsAction = counter("header.act-events");
  config.evTrainingAction = counter("header.act-evtrain");
  config.moveDexAction = counter("header.act-movedex");
  config.locationDexAction = counter("header.act-locationdex");
  config.showsSaveActions = config.showsAdd = config.showsGuides = config.showsMoveDex =
      config.showsLocationDex = config.showsTrainers = config.showsEvents = config.showsCompare =
          config.showsEVTraining = true;
  OrnateHeaderBar header(config);
  header.resize(1440, 80);
  header.show();

  const auto tiles = header.findChildren<ChromeButton*>();
  // Two permanent tiles plus the nine behind flags make 11. This search has no name filter, so any
  // other ChromeButton added inside the header changes the count.
  ASSERT_EQ(tiles.size(), 11);
  for (ChromeButton* tile : tiles) {
    SCOPED_TRACE(tile->objectName().toStdString());
    EXPECT_FALSE(tile->accessibleName().isEmpty());
    EXPECT_EQ(tile->toolTip(), tile->accessibleName());
    tile->click();
    // Looking up a name that was never counted inserts 0, so a tile whose action did not run fails
    // here instead of reading a missing entry.
    EXPECT_EQ(calls[tile->objectName()], 1);
  }
  EXPECT_EQ(header.tile(QStringLiteral("act-add"))->accessibleName(), QStringLiteral("Add Pokémon"));
  EXPECT_EQ(header.tile(QStringLiteral("act-info"))->accessibleName(), QStringLiteral("What's New"));
  // The tiles stay at the right of the header, inside its 20 px padding.
  EXPECT_EQ(header.tile(QStringLiteral("act-info"))->geometry().right(), 1440 - 20 - 4 - 1);
}

TEST(OrnateHeaderBar, DrawnPlaqueNamesTheWholeRangeOfGenerations)
{
  EXPECT_EQ(TitlePlaque::title(), QStringLiteral("Ostrel Tolv"));
  EXPECT_EQ(TitlePlaque::subtitle(), QStringLiteral("Generation I–V Pokémon Save Editor"));
  test::ResourceFolderOverride noArt;
  const QSizeF drawn = TitlePlaque::plaqueSize(64);
  EXPECT_GT(drawn.width(), drawn.height());
  EXPECT_LE(drawn.height(), 80) << "the drawn plaque fits the header";
}

// With an 18 px point and an inset of 2, the outline starts at the left tip (2, 30), halfway down,
// and reaches the top edge at x = 2 + 18 = 20. The right tip is at 200 − 2 = 198 and the bottom
// edge at 60 − 2 = 58. The seven elements are one move, five corners and the closing line.
TEST(OrnateHeaderBar, BannerIsAHexagonWithPointedEnds)
{
  const QPainterPath path = bannerPath(QRectF(0, 0, 200, 60), 18, 2);
  ASSERT_EQ(path.elementCount(), 7);
  EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(2, 30));
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(20, 2));
  EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(198, 30));
  EXPECT_EQ(QPointF(path.elementAt(5)), QPointF(20, 58));
}

// Lines come in pairs from the same x: first one falling from (x, 0) to (x + height, height), then
// one rising from (x, height) to (x + height, 0). The order matters to the indices checked below.
// Starting at −height lets diagonals that begin left of the canvas cross its left part; x = 60
// would start at the right edge and is left out.
TEST(SuedeBackground, CrosshatchCoversTheCanvasFromLeftOfIt)
{
  EXPECT_TRUE(quiltLines(0, 0).empty());
  const auto lines = quiltLines(60, 30);
  ASSERT_EQ(lines.size(), 6u); // x = −30, 0, 30
  EXPECT_EQ(lines[0], QLineF(-30, 0, 0, 30));
  EXPECT_EQ(lines[1], QLineF(-30, 30, 0, 0));
  EXPECT_EQ(lines[5], QLineF(30, 30, 60, 0));
  // Narrower than tall: still starts at −height.
  EXPECT_EQ(quiltLines(10, 100).front().p1(), QPointF(-100, 0));
}

// One period of the crosshatch laid as a tile gives the pixels the lines give, at a window's sizes (the phase
// of the rising lines follows the height), within a few steps on the top and bottom rows, where the lines
// end; a scaled painter gets no tile.
TEST(SuedeBackground, CrosshatchTileGivesTheLinesPixels)
{
  const QPen pen(QColor(180, 130, 80, 13), 1);
  for (const QSize size : {QSize(1100, 720), QSize(1271, 719), QSize(1440, 879), QSize(1561, 1001)}) {
    SCOPED_TRACE(size.width() * 10000 + size.height());
    QImage lines(size, QImage::Format_RGB32);
    lines.fill(QColor(30, 24, 20));
    // Both images begin with the same background. QImage shares its data until one copy is
    // written, so painting on either leaves the other untouched.
    QImage tiled = lines;
    {
      QPainter p(&lines);
      p.setRenderHint(QPainter::Antialiasing);
      // Plus adds colours, so pixels where two lines cross become brighter than a single line. The
      // tile is filled with the same mode below, or the crossings would be blended differently.
      p.setCompositionMode(QPainter::CompositionMode_Plus);
      p.setPen(pen);
      const auto all = quiltLines(size.width(), size.height());
      p.drawLines(all.data(), static_cast<int>(all.size()));
    }
    {
      QPainter p(&tiled);
      // quiltTile takes the painter as well as the area because its answer depends on the
      // painter's transform; the last check here shows it declines under a scale of 2.
      const auto tile = quiltTile(p, QRectF(QPointF(), size), pen);
      ASSERT_TRUE(tile.has_value());
      p.setCompositionMode(QPainter::CompositionMode_Plus);
      p.fillRect(QRect(QPoint(), size), QBrush(*tile));
    }
    // Leaves out the first and last row, where line ends are antialiased; everything between must
    // match exactly.
    const QRect inside(0, 1, size.width(), size.height() - 2);
    EXPECT_EQ(lines.copy(inside), tiled.copy(inside));
    // Finds the largest difference in any one colour channel over the two edge rows. Shifts 0, 8
    // and 16 pick blue, green and red from a 32-bit pixel.
    int largest = 0;
    for (const int y : {0, size.height() - 1})
      for (int x = 0; x < size.width(); ++x)
        for (const int shift : {0, 8, 16})
          largest = std::max(largest, std::abs(int((lines.pixel(x, y) >> shift) & 0xff) -
                                               int((tiled.pixel(x, y) >> shift) & 0xff)));
    EXPECT_LE(largest, 6);
  }
  QImage scaled(100, 100, QImage::Format_RGB32);
  QPainter p(&scaled);
  p.scale(2, 2);
  EXPECT_FALSE(quiltTile(p, QRectF(0, 0, 50, 50), pen).has_value());
}

// With reduced transparency the backdrop must equal a bare vertical gradient from inkTop to
// inkBottom. The unreduced drawing must differ, otherwise the first comparison would prove
// nothing.
TEST(SuedeBackground, ReduceTransparencyLeavesThePlainInkGradient)
{
  test::ResourceFolderOverride noArt;
  const QSize size(300, 200);
  const QImage reduced = test::renderImage(
      size, [size](QPainter& p) { SuedeBackground::paint(p, QRectF(QPointF(), size), true); });
  const QImage plain = test::renderImage(size, [size](QPainter& p) {
    QLinearGradient ink(0, 0, 0, size.height());
    ink.setColorAt(0.0, Palette::inkTop());
    ink.setColorAt(1.0, Palette::inkBottom());
    p.fillRect(QRectF(QPointF(), size), ink);
  });
  EXPECT_EQ(reduced, plain);
  const QImage full = test::renderImage(
      size, [size](QPainter& p) { SuedeBackground::paint(p, QRectF(QPointF(), size), false); });
  EXPECT_NE(full, plain);
}

// The backdrop widget keeps its drawing between paints: whatever it is asked to paint must be what drawing
// it afresh gives, after a move, a resize, a partial repaint and a change of reduce transparency.
TEST(SuedeBackground, EveryPaintOfTheWidgetGivesTheDrawnPixels)
{
  test::ResourceFolderOverride noArt;
  QWidget host;
  host.resize(340, 260);
  auto* backdrop = new SuedeBackground(&host);
  // Renders only the given region. QWidget::render places the region's top left corner at the
  // offset it is given, so passing that same corner keeps the pixels where they are in the host.
  // The white fill shows which pixels were not painted.
  const auto painted = [&](const QRegion& region) {
    QImage image(host.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    host.render(&image, region.boundingRect().topLeft(), region);
    return image.copy(backdrop->geometry());
  };
  const auto drawn = [&](bool reduceTransparency) {
    QImage image(host.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Moves the origin to the backdrop's place in the host, so both images can be cropped with the
    // same rectangle. The painter is ended before the crop, so no painter is still open on the
    // image being copied.
    p.translate(backdrop->pos());
    SuedeBackground::paint(p, QRectF(backdrop->rect()), reduceTransparency);
    p.end();
    return image.copy(backdrop->geometry());
  };
  // The first geometry returns after a larger one, so a drawing kept for the wrong size or place
  // would be noticed in both directions.
  for (const QRect& geometry : {QRect(7, 13, 300, 200), QRect(0, 0, 340, 260), QRect(7, 13, 300, 200)}) {
    backdrop->setGeometry(geometry);
    EXPECT_EQ(painted(QRegion(host.rect())), drawn(false)) << geometry.x() << "," << geometry.width();
  }
  // Only a strip painted: the strip matches, the rest stays as it was.
  const QRect strip(40, 60, 90, 30);
  const QImage partial = painted(QRegion(strip));
  const QImage full = drawn(false);
  // Converts the strip from host to backdrop coordinates: with the backdrop at (7, 13), (40, 60)
  // becomes (33, 47). The backdrop's own corner lies outside the strip and must stay white.
  const QRect inBackdrop = strip.translated(-backdrop->pos());
  EXPECT_EQ(partial.copy(inBackdrop), full.copy(inBackdrop));
  EXPECT_EQ(partial.pixelColor(0, 0), QColor(Qt::white));

  // The widget has to notice the change without a resize. The preference is shared by the whole
  // process, so it is set back to false; the checks are EXPECT rather than ASSERT, so a failed one
  // does not skip that.
  AccessibilityPrefs::shared().setReduceTransparency(true);
  EXPECT_EQ(painted(QRegion(host.rect())), drawn(true));
  AccessibilityPrefs::shared().setReduceTransparency(false);
  EXPECT_EQ(painted(QRegion(host.rect())), drawn(false));
}

// The backdrop is drawn on the pool while the GUI thread goes on loading artwork into the shared lookup, as a
// view's insignias, badges and icons do: the drawing reads no artwork, so the two never touch the same data
// (the thread-checked tests report any access they share).
TEST(SuedeBackground, IsDrawnOnThePoolWhileArtworkLoads)
{
  test::ResourceFolderOverride folder;
  ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("Art"))));
  QWidget host;
  host.resize(400, 300);
  auto* backdrop = new SuedeBackground(&host);
  host.show();
  // Each round resizes the backdrop and then loads a file from the GUI thread straight away, so
  // loading can overlap with the drawing. The names differ because a repeated one could be
  // answered without adding an entry.
  for (int i = 0; i < 12; ++i) {
    // A new size starts drawing on the pool; a new name makes the lookup insert.
    backdrop->setGeometry(0, 0, 300 + i, 200);
    const QString name = QStringLiteral("backdrop-test-%1").arg(i);
    QImage art(4, 4, QImage::Format_ARGB32);
    art.fill(Qt::red);
    ASSERT_TRUE(art.save(folder.filePath(QStringLiteral("Art/") + name + QStringLiteral(".png"))));
    EXPECT_FALSE(Art::image(name, QStringLiteral("Art")).isNull()) << i;
  }
  QImage drawn(backdrop->size(), QImage::Format_RGB32);
  QPainter p(&drawn);
  SuedeBackground::paint(p, QRectF(backdrop->rect()), AccessibilityPrefs::shared().reduceTransparency());
  p.end();
  // After the loop the backdrop is 311 by 200, from i = 11. The grab must show that size, not a
  // drawing begun for an earlier one, and is converted to RGB32 because comparing images of
  // different formats would fail.
  EXPECT_EQ(backdrop->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

// A resized backdrop is drawn again in the memory of its last size, whatever that memory held, and shows the
// pixels drawing it gives.
TEST(SuedeBackground, ANewSizeIsDrawnInTheMemoryOfTheLast)
{
  test::ResourceFolderOverride noArt;
  QWidget host;
  host.resize(640, 420);
  auto* backdrop = new SuedeBackground(&host);
  backdrop->setGeometry(0, 0, 600, 400);
  host.show();
  // Gets the first drawing made before the count is read, so the memory for 600 by 400 is not
  // charged to the resizes below.
  backdrop->grab();
  const qint64 made = ImageMemory::made();
  // All three sizes fit within 600 by 400. The second is larger than the first, so reuse must also
  // work when the backdrop grows again after shrinking.
  for (const QSize size : {QSize(592, 396), QSize(598, 399), QSize(584, 392)}) {
    backdrop->resize(size);
    const QImage shown = backdrop->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn(size, QImage::Format_RGB32);
    QPainter p(&drawn);
    SuedeBackground::paint(p, QRectF(backdrop->rect()), AccessibilityPrefs::shared().reduceTransparency());
    p.end();
    EXPECT_EQ(shown, drawn) << size.width();
  }
  // An unchanged count means no new image memory was made for any of the three sizes.
  EXPECT_EQ(ImageMemory::made(), made);
}

// The kept image is drawn in bands at once: at a window's size, with a fraction of an offset and at scale 1,
// 2 and 1.5 (where the backdrop ends within a pixel), in memory that held another image, it holds the pixels
// one painter drawing the whole backdrop over black gives.
TEST(SuedeBackground, BandedImageEqualsOneDrawing)
{
  test::ResourceFolderOverride noArt;
  for (const double ratio : {1.0, 2.0, 1.5})
    for (const bool reduceTransparency : {false, true}) {
      SuedeBackground::ImageKey key;
      key.size = ratio == 1.0 ? QSize(1540, 871) : QSize(700, 455);
      key.ratio = ratio;
      key.offset = QPoint(3, 57);
      key.format = QImage::Format_ARGB32_Premultiplied;
      key.reduceTransparency = reduceTransparency;
      // The image covers the scaled backdrop plus the offset, in device pixels. At ratio 1.5, 700
      // by 455 becomes 1050 by 682.5, rounded to 1050 by 683, and the offset (3, 57) makes it 1053
      // by 740.
      QImage whole((QSizeF(key.size) * ratio).toSize() + QSize(key.offset.x(), key.offset.y()), key.format);
      whole.setDevicePixelRatio(ratio);
      whole.fill(Qt::black);
      QPainter p(&whole);
      // The offset is in device pixels, but a painter on an image with a device pixel ratio works
      // in logical units, so it is divided: at 1.5 it becomes (2, 38), at 2 it becomes (1.5,
      // 28.5).
      p.translate(QPointF(key.offset) / ratio);
      SuedeBackground::paint(p, QRectF(QPointF(), QSizeF(key.size)), reduceTransparency);
      p.end();
      EXPECT_EQ(SuedeBackground::drawnImage(key), whole) << ratio << " " << reduceTransparency;
      std::shared_ptr<ImageMemory> memory;
      // White is the opposite of the black the reference starts from, so any pixel the banded
      // drawing fails to overwrite shows up in the comparison.
      ImageMemory::image(memory, whole.size(), key.format).fill(Qt::white);
      EXPECT_EQ(SuedeBackground::drawnImage(key, memory), whole) << ratio << " " << reduceTransparency;
    }
}

// MARK: Sheets

TEST(ModalHeader, EscapeAndTheCloseButtonEachCloseOnce)
{
  // closes counts the header's callback and rejects counts the dialog's own cancel, so Escape
  // handled twice can be told from Escape handled once.
  int closes = 0;
  int rejects = 0;
  ModalSheet sheet(nullptr);
  QObject::connect(&sheet, &QDialog::rejected, [&rejects] { ++rejects; });
  // The callback only hides the sheet. hide() does not emit rejected, so a nonzero rejects could
  // only come from QDialog handling the key itself.
  auto* header = new ModalHeader(QStringLiteral("Trainer"), std::nullopt, nullptr, [&] {
    ++closes;
    sheet.hide();
  });
  auto* layout = new QVBoxLayout(sheet.frame());
  layout->addWidget(header);
  auto* field = new QLineEdit(sheet.frame());
  layout->addWidget(field);
  showActive(&sheet);
  field->setFocus();

  pressKey(field, Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rejects, 0) << "Escape ran the dialog's own cancel as well";
  EXPECT_FALSE(sheet.isVisible());

  sheet.show();
  header->closeButton()->click();
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(header->closeButton()->toolTip(), QStringLiteral("Close"));
  EXPECT_EQ(header->closeButton()->accessibleName(), QStringLiteral("Close"));
  // A header made with no subtitle has no subtitle label at all, rather than an empty one that
  // could take up space.
  EXPECT_EQ(header->findChild<QLabel*>(QStringLiteral("modalHeader.subtitle")), nullptr);
}

TEST(ReferenceSheet, CloseButtonSitsInTheCornerAndEscapeClosesOnce)
{
  int closes = 0;
  auto* content = new QLineEdit;
  // The callback only counts and does not close or delete the sheet, so the same sheet can take
  // both the Escape and the click below.
  ReferenceSheet* sheet = tolvReferenceSheet(nullptr, content, 920, 640, [&closes] { ++closes; });
  showActive(sheet);
  EXPECT_EQ(sheet->size(), QSize(920, 640));
  const QRect button = sheet->closeButton()->geometry();
  EXPECT_EQ(button.size(), QSize(28, 28));
  EXPECT_EQ(button.top(), 12);
  // Measures the gap on the right: the last column of the sheet is 919 and the button's is 907,
  // which leaves 12, the same as the gap at the top.
  EXPECT_EQ(sheet->width() - 1 - button.right(), 12);
  EXPECT_EQ(sheet->closeButton()->toolTip(), QStringLiteral("Close"));

  content->setFocus();
  pressKey(content, Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
  sheet->closeButton()->click();
  EXPECT_EQ(closes, 2);
  // The sheet was made without a parent, so no other object deletes it.
  delete sheet;
}

// A button without its own action looks up its parents when clicked, not when built: here the
// action is installed on root, two levels up, after the button exists, and still runs.
TEST(GuideHelpButton, OpensItsGuideThroughTheNearestInstalledAction)
{
  QWidget root;
  auto* inner = new QWidget(&root);
  auto* button = new GuideHelpButton(QStringLiteral("breeding-basics"), nullptr,
                                     QStringLiteral("Learn about this"), inner);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Learn about this"));
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Learn about this"));
  button->click(); // nothing installed: does nothing

  QStringList opened;
  setOpenTolvGuide(&root, [&opened](const QString& id) { opened << id; });
  button->click();
  EXPECT_EQ(opened, QStringList{QStringLiteral("breeding-basics")});

  QStringList direct;
  // A button given its own action uses that one and leaves the installed action alone, so opened
  // stays at one entry. It lives on the stack under inner, and being declared after root it is
  // destroyed first and removes itself, so root never deletes it.
  GuideHelpButton own(
      QStringLiteral("tm-locations"), [&direct](const QString& id) { direct << id; },
      QStringLiteral("Learn about this"), inner);
  own.click();
  EXPECT_EQ(direct, QStringList{QStringLiteral("tm-locations")});
  EXPECT_EQ(opened.size(), 1);
}

// MARK: Controls

TEST(BronzeSearchField, ClearButtonShowsWithTextAndEmptiesIt)
{
  // The field is never shown, so the clear button is tested with isHidden, which does not depend
  // on the window being on screen.
  BronzeSearchField field(QStringLiteral("Search species"));
  QToolButton* clear = field.clearButton();
  EXPECT_TRUE(clear->isHidden());
  EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear search"));
  QStringList seen;
  QObject::connect(&field, &BronzeSearchField::textChanged, [&seen](const QString& t) { seen << t; });
  field.lineEdit()->insert(QStringLiteral("a"));
  EXPECT_FALSE(clear->isHidden());
  clear->click();
  EXPECT_TRUE(field.text().isEmpty());
  EXPECT_TRUE(clear->isHidden());
  // The insert and the clear must each send exactly one textChanged; a clear that emitted twice
  // would add a third entry.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QString()}));
}

// Checks the opacity and scale that buttonStateLook(style, enabled, pressed) returns, then that a
// real button's pixels change with its state.
TEST(ChromeButton, StylesShowPressedAndDisabledStates)
{
  struct Case {
    ChromeButtonStyle style;
    double disabled, pressed, scale;
  };
  // The columns are the disabled opacity, the pressed opacity and the pressed scale. bronzeIcon
  // keeps full opacity when pressed, so its scale of 0.96 is the only sign of the press.
  const Case cases[] = {
      {ChromeButtonStyle::bronze, 0.45, 0.82, 0.98},
      {ChromeButtonStyle::bronzeProminent, 0.45, 0.82, 0.98},
      {ChromeButtonStyle::bronzeIcon, 0.45, 1.0, 0.96},
      {ChromeButtonStyle::artTile, 0.4, 0.82, 0.94},
      {ChromeButtonStyle::primaryAction, 0.4, 0.85, 0.98},
      {ChromeButtonStyle::ghostBronze, 0.4, 0.8, 0.98},
      {ChromeButtonStyle::squareIcon, 0.35, 0.75, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_EQ(buttonStateLook(c.style, true, false), (ButtonStateLook{1.0, 1.0}));
    EXPECT_EQ(buttonStateLook(c.style, true, true), (ButtonStateLook{c.pressed, c.scale}));
    // Disabled wins over pressed for the opacity; the pressed scale does not depend on it.
    EXPECT_EQ(buttonStateLook(c.style, false, true), (ButtonStateLook{c.disabled, c.scale}));
    EXPECT_EQ(buttonStateLook(c.style, false, false), (ButtonStateLook{c.disabled, 1.0}));
  }

  ChromeButton button(ChromeButtonStyle::bronzeProminent, QStringLiteral("Save"));
  button.resize(button.sizeHint());
  const QImage normal = button.grab().toImage();
  button.setDown(true);
  const QImage pressed = button.grab().toImage();
  button.setDown(false);
  button.setEnabled(false);
  const QImage disabled = button.grab().toImage();
  EXPECT_NE(normal, pressed);
  EXPECT_NE(normal, disabled);
}

// MARK: Insignia

TEST(StatBar, FillWidthIsClampedAndNeverThinnerThanADot)
{
  // The expected width is value / max × width, raised to the bar's height so a small value still
  // shows a round dot, then cut to the width. So 51 of 255 over 200 gives 40; 1 of 255 gives about
  // 0.78 and is raised to 6; 1 of 2 over 4 gives 2, is raised to 6 and cut to 4. A value or
  // maximum of zero or less skips the dot and gives 0.
  struct Case {
    long long value, max;
    double width, height, expected;
  };
  const Case cases[] = {
      {1, 255, 200, 6, 6},     // a dot, not 200/255
      {300, 255, 200, 6, 200}, // above the maximum: full
      {5, 0, 200, 6, 0},       // no maximum: only the track
      {0, 255, 200, 6, 0},     {-5, 255, 200, 6, 0}, {255, 255, 200, 6, 200},
      {51, 255, 200, 6, 40},   {1, 255, 0, 6, 0},    {1, 2, 4, 6, 4}, // the dot never overflows a short bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.max << " at " << c.width);
    const double width = statBarFillWidth(c.value, c.max, c.width, c.height);
    EXPECT_FALSE(std::isnan(width));
    EXPECT_NEAR(width, c.expected, 1e-9);
  }
  // NaN compares false with everything, so it can slip through an ordinary min and max clamp; the
  // result must be 0 instead.
  EXPECT_EQ(statBarFillWidth(1, 2, std::numeric_limits<double>::quiet_NaN(), 6), 0);
}

// In C++ −1 % 8 is −1, so a plain remainder would index before the table; the result has to be
// wrapped to 7. The smallest long long is a multiple of 8 and gives 0, and it has no positive
// counterpart, so taking its absolute value first would overflow.
TEST(GymBadge, AnyIndexPicksAColourOfTheEightModuloEight)
{
  const std::pair<long long, int> cases[] = {
      {-1, 7}, {0, 0}, {7, 7}, {8, 0}, {15, 7}, {9, 1}, {-8, 0}, {std::numeric_limits<long long>::min(), 0}};
  for (const auto& [index, expected] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(gymBadgePaletteIndex(index), expected);
  }
  EXPECT_EQ(gymBadgePalette()[7], QColor::fromRgbF(0.38f, 0.56f, 0.85f));

  // A negative index draws the drawn badge in colour 7 (the table is never read outside its bounds).
  test::ResourceFolderOverride noArt;
  // GymBadgeArt with index −1 and no artwork must give the same pixels as GymBadge drawn directly
  // with index 7.
  const QImage minusOne = test::renderImage(QSize(40, 40), [](QPainter& p) {
    GymBadgeArt::paint(p, QRectF(0, 0, 40, 40), quarn::GameVariant::emerald, -1, true, 40);
  });
  const QImage seven = test::renderImage(
      QSize(40, 40), [](QPainter& p) { GymBadge::paint(p, QRectF(0, 0, 40, 40), 7, true, 40); });
  EXPECT_EQ(minusOne, seven);
}

// Puts a plain red image under the name for emerald's first badge and samples the centre, away
// from scaled edges. Earned keeps the red at full opacity; unearned must have equal channels and
// an alpha near 0.28 × 255 = 71.4.
TEST(GymBadgeArt, UnearnedArtIsGreyAndFaint)
{
  test::ResourceFolderOverride folder;
  QDir().mkpath(folder.filePath(QStringLiteral("Art/Badges")));
  QImage red(QSize(8, 8), QImage::Format_ARGB32);
  red.fill(QColor(220, 40, 40));
  ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("Art/Badges/emerald_stonebadge_1.png"))));
  const auto draw = [](bool earned) {
    return test::renderImage(QSize(40, 40), [earned](QPainter& p) {
      GymBadgeArt::paint(p, QRectF(0, 0, 40, 40), quarn::GameVariant::emerald, 0, earned, 40);
    });
  };
  const QColor earned = draw(true).pixelColor(20, 20);
  EXPECT_EQ(earned.red(), 220);
  EXPECT_EQ(earned.alpha(), 255);
  // Read in ARGB32, where the colour channels are not multiplied by alpha, so the grey and the
  // faintness can be checked separately.
  const QColor unearned = draw(false).convertToFormat(QImage::Format_ARGB32).pixelColor(20, 20);
  EXPECT_EQ(unearned.red(), unearned.green());
  EXPECT_EQ(unearned.green(), unearned.blue());
  EXPECT_NEAR(unearned.alpha(), 0.28 * 255, 2);
}

// The index counts from 0 but the number in the name from 1, so index 3 gives 4. Unlike the
// palette index, this one does not wrap: 8 and −1 have no name.
TEST(GymBadgeArt, ArtNamesFollowTheGameAndGymOrder)
{
  using quarn::GameVariant;
  EXPECT_EQ(GymBadgeArt::resource(GameVariant::emerald, 3), QStringLiteral("emerald_heatbadge_4"));
  EXPECT_EQ(GymBadgeArt::resource(GameVariant::rubySapphire, 3), QStringLiteral("sapphire_heatbadge_4"));
  EXPECT_EQ(GymBadgeArt::resource(GameVariant::emerald, 0), QStringLiteral("emerald_stonebadge_1"));
  EXPECT_EQ(GymBadgeArt::resource(GameVariant::fireRedLeafGreen, 7), QStringLiteral("firered_earthbadge_8"));
  EXPECT_EQ(GymBadgeArt::resource(GameVariant::fireRedLeafGreen, 8), std::nullopt);
  EXPECT_EQ(GymBadgeArt::resource(GameVariant::emerald, -1), std::nullopt);
}

// The unavailable tone has no art name, so it never depends on an image file, and its colour must
// differ from the other three so it cannot be taken for a verdict.
TEST(LegalitySeal, UnavailableIsNeutralAndAlwaysDrawn)
{
  EXPECT_EQ(legalityToneColor(LegalityTone::unavailable), Palette::bronzeMuted());
  EXPECT_EQ(legalitySealArtName(LegalityTone::unavailable), std::nullopt);
  for (LegalityTone tone : {LegalityTone::legal, LegalityTone::warning, LegalityTone::illegal})
    EXPECT_NE(legalityToneColor(tone), legalityToneColor(LegalityTone::unavailable));
  EXPECT_EQ(legalitySealArtName(LegalityTone::warning), QStringLiteral("seal-warning"));

  // The drawn face carries the tone colour at its centre ring.
  test::ResourceFolderOverride noArt;
  const QImage legal = test::renderImage(QSize(64, 64), [](QPainter& p) {
    LegalitySeal::paint(p, QRectF(0, 0, 64, 64), LegalityTone::legal, 64);
  });
  const QColor face = legal.pixelColor(32, 12);
  EXPECT_GT(face.green(), face.red());
}

TEST(Insignia, ShapesFollowTheirOutlines)
{
  // A seal of n points alternates outer and inner corners, giving 2n + 1 elements with the closing
  // line: 3 for one point, 33 for 16. In a 100 px box the outer radius is 50, so the first corner
  // is (100, 50); the inner radius is 42.5, so with one point the second lies opposite at x = 7.5.
  EXPECT_TRUE(sealPath(QRectF(0, 0, 100, 100), 0).isEmpty());
  const QPainterPath one = sealPath(QRectF(0, 0, 100, 100), 1);
  ASSERT_EQ(one.elementCount(), 3); // move, line, close
  EXPECT_EQ(QPointF(one.elementAt(0)), QPointF(100, 50));
  EXPECT_NEAR(one.elementAt(1).x, 50 - 42.5, 1e-9);
  EXPECT_EQ(sealPath(QRectF(0, 0, 100, 100), 16).elementCount(), 33);

  // The star starts at its top tip, and element 2 is already the right tip, so one corner lies
  // between neighbouring tips.
  const QPainterPath star = compassStarPath(QRectF(0, 0, 100, 100));
  EXPECT_NEAR(star.elementAt(0).x, 50, 1e-9);
  EXPECT_NEAR(star.elementAt(0).y, 0, 1e-9);
  EXPECT_NEAR(star.elementAt(2).x, 100, 1e-9);

  const QPainterPath diamond = gemDiamondPath(QRectF(0, 0, 20, 20));
  EXPECT_EQ(QPointF(diamond.elementAt(0)), QPointF(10, 0));
  EXPECT_EQ(QPointF(diamond.elementAt(1)), QPointF(20, 10));
}

// The mystery type has two special names, "Typeless" on the chip and "type_unknown" for the art,
// while the other types checked use their own name in both.
TEST(TypeChip, NamesAndMeasuresFollowTheType)
{
  using quarn::MoveType;
  EXPECT_EQ(TypeChip::displayName(MoveType::mystery), QStringLiteral("Typeless"));
  EXPECT_EQ(TypeChip::displayName(MoveType::psychic), QStringLiteral("Psychic"));
  EXPECT_EQ(GemOrb::artName(MoveType::mystery), QStringLiteral("type_unknown"));
  EXPECT_EQ(GemOrb::artName(MoveType::fire), QStringLiteral("type_fire"));
  for (MoveType type : quarn::allMoveTypes) {
    const QSize compact = TypeChip(type, true).sizeHint();
    const QSize full = TypeChip(type, false).sizeHint();
    EXPECT_LT(compact.width(), full.width());
    EXPECT_LE(compact.height(), full.height());
  }

  // Without type art the orb falls back to the glowing elemental orb.
  test::ResourceFolderOverride noArt;
  // The generic lambda takes any painting function, so both orbs are rendered on the same size of
  // canvas and can be compared pixel by pixel.
  const auto draw = [](auto paint) { return test::renderImage(QSize(40, 40), paint); };
  EXPECT_EQ(draw([](QPainter& p) { GemOrb::paint(p, QRectF(0, 0, 40, 40), MoveType::fire, 30); }),
            draw([](QPainter& p) {
              ElementalOrb::paint(p, QRectF(0, 0, 40, 40), MoveType::fire, 30, std::nullopt, true);
            }));
}

} // namespace
} // namespace ostrel
