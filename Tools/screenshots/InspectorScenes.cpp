// The Generation III inspector on its own, for an Emerald party Pokémon and a boxed one, on each tab.
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen3/InfoTab.h"
#include "OstrelTolv/Gen3/InspectorView.h"
#include "OstrelTolv/Gen3/OriginTab.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/Gen3Name.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "ScreenshotRegistry.h"
#include "Support/Gen3ImageBuilder.h"

namespace ostrel::screenshots {
namespace {

quarn::Pk3 record(std::uint16_t species, std::int64_t level, const std::string& nickname,
                  std::vector<std::uint16_t> moves, std::uint16_t item, bool shiny, bool party)
{
  GameDataService& data = GameDataService::shared();
  const auto info = data.species(species, quarn::GameVersion::emerald);
  const quarn::BaseStats base = info ? info->baseStats : quarn::BaseStats{50, 50, 50, 50, 50, 50};
  std::vector<std::uint8_t> pp;
  for (std::uint16_t move : moves)
    pp.push_back(static_cast<std::uint8_t>(data.move(move) ? data.move(move)->pp : 10));
  const quarn::Gen3Name name =
      nickname.empty()
          ? quarn::Gen3Name::defaultSpeciesName(data.speciesName(species).toUpper().toStdString())
          : quarn::Gen3Name::custom(nickname);
  const quarn::Pk3::Template t(species, level, 15, quarn::IVSpread{31, 20, 28, 31, 31, 25},
                               quarn::EVSpread{4, 0, 0, 252, 252, 0}, std::move(moves), std::move(pp),
                               {1, 0, 0, 2}, 0, 220, item, name, "MAY", 24680, 13579, shiny, std::nullopt,
                               info ? info->genderRatio : 127, 4, 5, 16, 3, 1, quarn::Pk3::englishLanguage);
  return quarn::Pk3::create(t, base, data.growthRate(species), party);
}

// A dark stage with the inspector in a 480 px column, as the workbench's right column will hold it.
QWidget* inspectorScene(SlotLocation location, InspectorTab tab, bool showOrigin = false)
{
  static QTemporaryDir dir;
  if (qEnvironmentVariableIsEmpty("OSTRELTOLV_SETTINGS_FILE"))
    qputenv("OSTRELTOLV_SETTINGS_FILE", dir.filePath(QStringLiteral("settings.ini")).toLocal8Bit());
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  const quarn::Pk3 pikachu = record(25, 50, "SPARKY", {85, 98, 231, 86}, 202, false, true);
  const quarn::Pk3 gyarados = record(130, 41, "", {127, 44, 82, 57}, 0, true, true);
  const quarn::Pk3 gengar = record(94, 36, "", {247, 95, 138, 0}, 0, false, false);
  builder.money(3000).partyCount(2).partyRecord(0, pikachu.raw()).partyRecord(1, gyarados.raw());
  builder.boxRecord(0, 0, gengar.raw());
  const quarn::Bytes image = builder.build();
  const QString path = dir.filePath(QStringLiteral("Emerald.sav"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();

  auto* stage = new BronzePanel;
  auto* document = new SaveDocument(stage);
  auto* browser = new BrowserModel(stage);
  document->open(path);
  browser->setSelectedSlot(location);
  auto* row = new QHBoxLayout(stage);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  auto* card = new BronzeInspectorCard(stage);
  card->setFixedWidth(480);
  auto* inside = new QHBoxLayout(card);
  inside->setContentsMargins(0, 0, 0, 0);
  auto* inspector = new InspectorView(
      *document, *browser, [] {}, card);
  inspector->setTab(tab);
  inside->addWidget(inspector);
  if (showOrigin) {
    // Scrolled to the origin section with its identifiers open, once the layout has settled.
    OriginTab* origin = inspector->info()->origin();
    origin->advancedToggle()->setChecked(true);
    QTimer::singleShot(0, inspector, [inspector, origin] {
      QTimer::singleShot(0, inspector, [inspector, origin] {
        auto* scroll = inspector->findChild<QScrollArea*>(QStringLiteral("inspector.scroll"));
        scroll->verticalScrollBar()->setValue(origin->mapTo(scroll->widget(), QPoint(0, 0)).y() - 8);
      });
    });
  }
  row->addWidget(card);
  return stage;
}

} // namespace

OSTREL_SCREENSHOT("inspector-summary", QSize(1440, 900),
                  [] { return inspectorScene(SlotLocation::party(0), InspectorTab::summary); });
OSTREL_SCREENSHOT("inspector-summary-boxed", QSize(1440, 900),
                  [] { return inspectorScene(SlotLocation::box(0, 0), InspectorTab::summary); });
OSTREL_SCREENSHOT("inspector-stats", QSize(1440, 900),
                  [] { return inspectorScene(SlotLocation::party(0), InspectorTab::stats); });
OSTREL_SCREENSHOT("inspector-moves", QSize(1440, 900),
                  [] { return inspectorScene(SlotLocation::party(0), InspectorTab::moves); });
OSTREL_SCREENSHOT("inspector-identity", QSize(1440, 900),
                  [] { return inspectorScene(SlotLocation::party(1), InspectorTab::info); });
OSTREL_SCREENSHOT("inspector-origin", QSize(1440, 900),
                  [] { return inspectorScene(SlotLocation::party(1), InspectorTab::info, true); });

} // namespace ostrel::screenshots
#endif
