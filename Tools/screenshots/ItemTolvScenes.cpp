// The Item Tolv tab with no save (the game chooser, and Black 2 chosen) and with an Emerald, a Crystal and a
// Platinum save.
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/OrnateHeaderBar.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#endif

namespace ostrel::screenshots {
namespace {

// One tab over its own document and profile; the scene keeps them alive with the window.
class ItemTolvScene : public QWidget {
public:
  explicit ItemTolvScene(const quarn::Bytes& image, const QString& name,
                         std::optional<quarn::GameVersion> preferred = std::nullopt)
      : defaults_(dir_.filePath(QStringLiteral("settings.ini"))), profile_(defaults_)
  {
    if (preferred)
      profile_.setPreferredGame(*preferred);
    if (!image.empty()) {
      const QString path = dir_.filePath(name);
      QFile file(path);
      if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
      file.close();
      document_.open(path);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* ground = new BronzePanel(this);
    column->addWidget(ground);
    auto* inner = new QVBoxLayout(ground);
    inner->setContentsMargins(0, 16, 0, 0);
    view_ = new ItemTolvRootView(
        document_, [] {}, std::nullopt, DozoduzService::shared(), profile_, GameDataService::shared(),
        ground);
    inner->addWidget(view_);
  }

  ItemTolvRootView* view() const { return view_; }

private:
  QTemporaryDir dir_;
  UserDefaults defaults_;
  DozoduzProfile profile_;
  SaveDocument document_;
  ItemTolvRootView* view_ = nullptr;
};

} // namespace

OSTREL_SCREENSHOT("itemtolv-nosave", QSize(1440, 900), [] { return new ItemTolvScene({}, QString()); });
// Black 2 without a save: the data holds no standard shop stock, so the list and the Potion's detail say so.
OSTREL_SCREENSHOT("itemtolv-black2-potion", QSize(1440, 900), [] {
  auto* scene = new ItemTolvScene({}, QString(), quarn::GameVersion::black2);
  scene->view()->openItem(17);
  return scene;
});

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
OSTREL_SCREENSHOT("itemtolv-emerald", QSize(1440, 900), [] {
  auto* scene =
      new ItemTolvScene(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).money(3000).build(),
                        QStringLiteral("Emerald.sav"));
  scene->view()->openItem(275);
  return scene;
});
OSTREL_SCREENSHOT("itemtolv-emerald-potion", QSize(1440, 900), [] {
  auto* scene =
      new ItemTolvScene(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).money(3000).build(),
                        QStringLiteral("Emerald.sav"));
  scene->view()->openItem(13);
  return scene;
});
OSTREL_SCREENSHOT("itemtolv-crystal", QSize(1440, 900), [] {
  return new ItemTolvScene(quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::crystal).build(),
                           QStringLiteral("Crystal.sav"));
});
OSTREL_SCREENSHOT("itemtolv-platinum", QSize(1440, 900), [] {
  return new ItemTolvScene(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build(),
                           QStringLiteral("Platinum.sav"));
});
OSTREL_SCREENSHOT("itemtolv-bag-emerald", QSize(1440, 900), [] {
  auto* scene = new ItemTolvScene(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald)
                                      .money(3000)
                                      .bagSlot(0, 0, 13, 5)
                                      .bagSlot(0, 1, 22, 12)
                                      .bagSlot(0, 2, 17, 1)
                                      .bagSlot(0, 3, 19, 3)
                                      .build(),
                                  QStringLiteral("Emerald.sav"));
  scene->view()->openItem(13);
  scene->view()->model().setBagEditMode(true);
  return scene;
});
OSTREL_SCREENSHOT("itemtolv-bag-crystal", QSize(1440, 900), [] {
  quarn::Gen2Save save(quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::crystal).build());
  save.setBagPocket(quarn::Gen2Save::BagPocket::items, {{18, 4}, {39, 2}, {26, 99}});
  auto* scene = new ItemTolvScene(save.serialized(), QStringLiteral("Crystal.sav"));
  scene->view()->model().setBagEditMode(true);
  return scene;
});
OSTREL_SCREENSHOT("itemtolv-bag-platinum", QSize(1440, 900), [] {
  quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
  save.setBagPocket(quarn::Gen4Save::BagPocket::items, {{80, 3}, {81, 1}, {86, 12}, {92, 999}});
  auto* scene = new ItemTolvScene(save.serialized(), QStringLiteral("Platinum.sav"));
  scene->view()->model().setBagEditMode(true);
  return scene;
});
// The Add list of the Platinum bag, opened from the button at the window's right edge: it stays inside the
// window.
OSTREL_SCREENSHOT("itemtolv-bag-platinum-add", QSize(1440, 900), [] {
  quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
  save.setBagPocket(quarn::Gen4Save::BagPocket::items, {{80, 3}, {81, 1}});
  auto* scene = new ItemTolvScene(save.serialized(), QStringLiteral("Platinum.sav"));
  scene->view()->model().setBagEditMode(true);
  // Opened once the window is shown at its size, as a click opens it.
  QTimer::singleShot(0, scene, [scene] {
    if (auto* add = scene->findChild<QAbstractButton*>(QStringLiteral("itemTolv.gen4Bag.add")))
      add->click();
  });
  return scene;
});
#endif

} // namespace ostrel::screenshots
