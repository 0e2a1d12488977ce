// The application's smaller dialogs: "What did I miss?", an alert, the About box and the file panels the
// application opens for saves and Pokémon records. The layout check opens each over a window of its size.
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Shell/MenuCommands.h"
#include "OstrelTolv/Walkthrough/WalkMissReportSheet.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

WalkMissReportRow reportRow(WalkMissReportRow::Kind kind, const char* title, const char* subtitle)
{
  WalkMissReportRow r;
  r.id = title;
  r.kind = kind;
  r.title = title;
  r.subtitle = subtitle;
  return r;
}

// A report with rows in all three lists.
WalkMissReport fullReport()
{
  using Kind = WalkMissReportRow::Kind;
  WalkMissReport report;
  report.missableSteps = {
      reportRow(Kind::missableStep, "Claim the Lax Incense", "Route 123 · Chapter 9"),
      reportRow(Kind::missableStep, "Battle the Ruin Maniac's brother", "Route 111 · Chapter 6")};
  report.versionExclusives = {reportRow(Kind::versionExclusive, "Seviper", "Route 114"),
                              reportRow(Kind::versionExclusive, "Mawile", "Granite Cave"),
                              reportRow(Kind::versionExclusive, "Lunatone", "Meteor Falls")};
  report.unclaimedRewards = {reportRow(Kind::unclaimedReward, "Macho Brace", "Mauville City · Chapter 5")};
  return report;
}

// A folder with a few saves, so the panels show files wherever the tool runs.
QString panelFolder()
{
  static QTemporaryDir dir;
  for (const char* name : {"Emerald.sav", "Platinum.sav", "White 2.sav", "Crystal.sav"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly))
      file.write(QByteArray(16, '\0'));
  }
  return dir.path();
}

// The file panel the application opens (the platform's own panel where the desktop has one; this one
// elsewhere).
QWidget* filePanel(const QString& caption, const QString& filter, QFileDialog::AcceptMode mode)
{
  auto* panel = new QFileDialog(nullptr, caption, panelFolder(), filter);
  panel->setOption(QFileDialog::DontUseNativeDialog);
  panel->setAcceptMode(mode);
  panel->setWindowModality(Qt::WindowModal);
  return panel;
}

} // namespace

OSTREL_SCREENSHOT("walk-miss-report", QSize(480, 420),
                  [] { return new WalkMissReportSheet(fullReport(), {}, {}, nullptr); });
OSTREL_SCREENSHOT("walk-miss-report-empty", QSize(480, 420),
                  [] { return new WalkMissReportSheet(WalkMissReport{}, {}, {}, nullptr); });

OSTREL_SCREENSHOT("alert-damaged", QSize(520, 240), [] {
  return Alert::messageBox(
      nullptr,
      {QStringLiteral("\u201CPlatinum.sav\u201D Is Damaged"),
       QStringLiteral("This save is damaged: the game would refuse to load it. Its trainer data and its "
                      "boxes are shown from the newest intact copies, which belong to different saves."),
       {QStringLiteral("OK")}});
});
OSTREL_SCREENSHOT("alert-discard", QSize(520, 240), [] {
  return Alert::messageBox(
      nullptr, {QStringLiteral("Discard unsaved changes?"),
                QStringLiteral("\u201CEmerald.sav\u201D has unsaved edits. Quitting will discard them."),
                {QStringLiteral("Discard Changes"), QStringLiteral("Cancel")}});
});
OSTREL_SCREENSHOT("about", QSize(360, 160), [] { return MenuCommands::aboutBox(nullptr); });

OSTREL_SCREENSHOT("file-open", QSize(760, 480), [] {
  return filePanel(
      QStringLiteral("Choose a Pokémon save file (.sav, .srm, .sa1, .dsv) \u2014 Generation I to V."),
      QStringLiteral("Pokémon save files (*.sav *.srm *.sa1 *.dsv *.SAV *.SRM *.SA1 *.DSV)"),
      QFileDialog::AcceptOpen);
});
OSTREL_SCREENSHOT("file-export", QSize(760, 480), [] {
  return filePanel(QStringLiteral("Export .pk4"), QStringLiteral("Generation IV Pokémon (*.pk4 *.PK4)"),
                   QFileDialog::AcceptSave);
});

} // namespace ostrel::screenshots
