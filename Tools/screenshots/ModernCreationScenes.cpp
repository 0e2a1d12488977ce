// The Generation IV and V creation sheets over saves made by the image builders.
#include <memory>
#include <vector>

#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen4/Gen4CreationSheet.h"
#include "OstrelTolv/Gen5/Gen5CreationSheet.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#endif

namespace ostrel::screenshots {
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

QTemporaryDir& saveDir()
{
  static QTemporaryDir dir;
  return dir;
}

// A document over the image, written to a file of its own.
SaveDocument& documentWith(const QString& name, const quarn::Bytes& image)
{
  static std::vector<std::unique_ptr<SaveDocument>> documents;
  const QString path = saveDir().filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  documents.push_back(std::make_unique<SaveDocument>());
  documents.back()->open(path);
  return *documents.back();
}

template <class Save> quarn::Bytes named(quarn::Bytes blank)
{
  Save save(blank);
  save.setTrainerName("LYRA");
  return save.serialized();
}

QWidget* heartGoldSheet()
{
  using L = quarn::Gen4SaveFile::Layout;
  SaveDocument& document =
      documentWith(QStringLiteral("HeartGold.sav"),
                   named<quarn::Gen4Save>(quarn::test::Gen4ImageBuilder(L::heartGoldSoulSilver).build()));
  auto* sheet = new Gen4CreationSheet(document, quarn::GameVersion::heartGold, {});
  sheet->model().pickSpecies(155); // Cyndaquil
  sheet->model().setLevel(18);
  sheet->model().state().evs = {0, 0, 0, 252, 252, 4};
  return sheet;
}

QWidget* black2Sheet()
{
  using L = quarn::Gen5SaveFile::Layout;
  SaveDocument& document =
      documentWith(QStringLiteral("Black2.sav"),
                   named<quarn::Gen5Save>(quarn::test::Gen5ImageBuilder(L::black2White2).build()));
  auto* sheet = new Gen5CreationSheet(document, quarn::GameVersion::black2, {});
  sheet->model().pickSpecies(448); // Lucario
  sheet->model().setLevel(40);
  sheet->model().setAbilityChoice(2);
  sheet->model().state().shiny = true;
  sheet->model().state().forceFemale = true;
  return sheet;
}

// The sheet scrolled to its last card once it is laid out.
QWidget* scrolledToEnd(QWidget* sheet)
{
  QTimer::singleShot(0, sheet, [sheet] {
    QTimer::singleShot(0, sheet, [sheet] {
      if (auto* area = sheet->findChild<QScrollArea*>())
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    });
  });
  return sheet;
}

} // namespace

OSTREL_SCREENSHOT("gen4-create-heartgold", QSize(580, 780), heartGoldSheet);
OSTREL_SCREENSHOT("gen5-create-black2", QSize(580, 780), black2Sheet);
OSTREL_SCREENSHOT("gen4-create-heartgold-trainer", QSize(580, 780),
                  [] { return scrolledToEnd(heartGoldSheet()); });
OSTREL_SCREENSHOT("gen5-create-black2-trainer", QSize(580, 780), [] { return scrolledToEnd(black2Sheet()); });
#endif
} // namespace ostrel::screenshots
