#include "OstrelTolv/Shell/OstrelTolvApp.h"

#include <exception>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include "OstrelTolv/Design/FirstFrame.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/PoolTask.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/AfterUpdate.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/MenuCommands.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/SingleInstance.h"
#include "OstrelTolv/Shell/StartTab.h"
#include "OstrelTolv/Shell/UpdateManager.h"

namespace ostrel {

namespace {

// The options of the application's own (the platform's were taken out of the arguments before).
bool isOption(const QString& argument)
{
  return argument == QLatin1String("--version") || argument == QLatin1String("--install-user") ||
         argument == QLatin1String("--quit-after-first-paint") ||
         argument == QLatin1String(AfterUpdate::argument);
}

} // namespace

OstrelTolvApp::CommandLine OstrelTolvApp::commandLine(const QStringList& arguments)
{
  const QString tabFlag = QLatin1Char('-') + SettingsKeys::startTab;
  CommandLine line;
  bool optionsEnded = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnded) {
      if (argument == QLatin1String("--")) {
        optionsEnded = true;
        continue;
      }
      if (argument == tabFlag) {
        ++i;
        continue;
      }
      if (isOption(argument))
        continue;
      // A name that looks like an option but is a file's is the file's.
      if (argument.startsWith(QLatin1Char('-')) && !QFileInfo::exists(argument)) {
        if (!line.unknownOption)
          line.unknownOption = i;
        continue;
      }
    }
    if (!line.file)
      line.file = i;
  }
  return line;
}

bool OstrelTolvApp::hasOption(const QStringList& arguments, const QString& option)
{
  for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i)
    if (arguments[i] == option)
      return true;
  return false;
}

QString OstrelTolvApp::unknownOptionRefusal()
{
  return QStringLiteral(
      "there is no such file, and Ostrel Tolv has no option of that name (put \u201C--\u201D "
      "before a file name that begins with \u201C-\u201D)");
}

std::optional<qsizetype> OstrelTolvApp::fileArgumentIndex(const QStringList& arguments)
{
  const CommandLine line = commandLine(arguments);
  return line.unknownOption ? std::nullopt : line.file;
}

std::optional<QString> OstrelTolvApp::fileArgument(const QStringList& arguments)
{
  const std::optional<qsizetype> index = fileArgumentIndex(arguments);
  return index ? std::optional<QString>(arguments[*index]) : std::nullopt;
}

OstrelTolvApp::OstrelTolvApp(const QStringList& arguments, UserDefaults& defaults, UpdateManager& updates)
    : arguments_(arguments), document_(std::make_unique<SaveDocument>()),
      browser_(std::make_unique<BrowserModel>()), handOffQuestion_(std::make_unique<AlertDismissal>())
{
  // The save named on the command line is read and loaded on the pool while the window is built.
  if (const auto file = fileArgument(arguments_)) {
    // Its view reads game data at once: the store is opened meanwhile. A Generation III workbench opens on
    // its inspector's legality report, whose tables are read as soon as the save and the store are there.
    const GameDataService::LegalityWarmUp warmUp = GameDataService::openSharedAhead();
    const std::optional<quarn::GameVersion> preferredGame = DozoduzProfile::shared().preferredGame();
    document_->readAhead(*file, [warmUp, preferredGame](const LoadedSave* save) {
      if (save && kind(*save) == LoadedSaveKind::gen3)
        warmUp(DozoduzProfile::resolvedVersion(*save, preferredGame));
    });
    // The party's type chips show gems in the first frame.
    GemOrb::decodeArtAhead();
  }
  // The About box and the platform read it.
  QCoreApplication::setApplicationVersion(BuildInfo::version());
  std::optional<QString> environmentTab;
  if (qEnvironmentVariableIsSet("OSTRELTOLV_TAB"))
    environmentTab = qEnvironmentVariable("OSTRELTOLV_TAB");
  const AppTab tab = StartTab::initialTab(defaults, arguments, environmentTab);
  window_ = std::make_unique<MainWindow>(*document_, defaults);
  root_ = new RootView(*document_, *browser_, updates, tab, window_.get());
  root_->setDefaults(defaults);
  // After an install the application quits normally; the document's question was asked already.
  updates.setQuit([window = QPointer<MainWindow>(window_.get())] {
    if (window) {
      window->setConfirmsClose(false);
      window->close();
    }
    QCoreApplication::quit();
  });
  window_->setCentralWidget(root_);
  menus_ = new MenuCommands(*document_, *browser_, *root_, updates, *window_);
}

OstrelTolvApp::OstrelTolvApp()
    : OstrelTolvApp(QCoreApplication::arguments(), UserDefaults::standard(), UpdateManager::shared())
{
}

OstrelTolvApp::~OstrelTolvApp() = default;

void OstrelTolvApp::openFile(const QString& path)
{
  SavePanels::openFile(path, *document_, *browser_, window_.get());
}

void OstrelTolvApp::receiveHandOff(const std::optional<QString>& path)
{
  window_->show();
  window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_->raise();
  window_->activateWindow();
  if (!path)
    return;
  pendingHandOff_ = *path;
  if (handingOff_) {
    // The question up now is about an older request: it closes, and the loop below asks about this one.
    handOffQuestion_->dismiss();
    return;
  }
  handingOff_ = true;
  while (pendingHandOff_) {
    const QString next = *std::exchange(pendingHandOff_, std::nullopt);
    const bool discard = SavePanels::confirmDiscardIfDirty(*document_, window_.get(), handOffQuestion_.get());
    // An answer given while a newer request came in is about a file no longer asked for.
    if (discard && !pendingHandOff_)
      SavePanels::openConfirmed(next, *document_, *browser_);
  }
  handingOff_ = false;
}

void OstrelTolvApp::refuseHandOff(const QString& name, const QString& reason)
{
  receiveHandOff(std::nullopt);
  document_->setErrorMessage(QStringLiteral("Couldn't open \u201C%1\u201D: %2.").arg(name, reason));
}

void OstrelTolvApp::start()
{
  // The legality tables of a Generation III save read ahead, when nothing reads them yet (the shared game
  // data was in use before this application).
  if (const LoadedSave* save = document_->readAheadSave(); save && kind(*save) == LoadedSaveKind::gen3)
    GameDataService::shared().warmUpLegality(DozoduzProfile::shared().resolvedVersion(*save));
  // Sized first, so the window's backdrop is drawn while the save opens; shown before the open, so the window
  // system maps the window while the save's view is built. The first frame comes after both.
  window_->configure();
  root_->prepareBackdrop();
  window_->show();
  if (const auto unknown = commandLine(arguments_).unknownOption)
    document_->setErrorMessage(
        QStringLiteral("Couldn't open \u201C%1\u201D: %2.")
            .arg(SingleInstance::printableName(arguments_[*unknown].toUtf8()), unknownOptionRefusal()));
  if (const auto file = fileArgument(arguments_)) {
    // The save's view builds what the first frame shows and leaves the rest until after it.
    FirstFrame::begin();
    openFile(*file);
    // A save that did not open leaves the workbench empty until it shows the welcome view.
    root_->refreshPane();
    // The save's view is built hidden and its layout shows it on the event loop's next turn, after the
    // window's first frame has started; each widget shown then asks for a paint of its own, so the whole
    // view would be painted again in a second frame. Shown now, the first frame covers those requests.
    if (QWidget* pane = root_->pane())
      pane->show();
  }
}

} // namespace ostrel
