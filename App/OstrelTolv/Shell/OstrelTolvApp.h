#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

namespace ostrel {

class AlertDismissal;
class BrowserModel;
class MainWindow;
class MenuCommands;
class RootView;
class SaveDocument;
class UpdateManager;
class UserDefaults;

// The application: the one save document and Generation III browsing model, and the main window with its
// root view and menus. A save file named on the command line is opened as a file handed to the application.
class OstrelTolvApp {
public:
  // What the command line names, by index in `arguments`: the first argument that names a file (not an
  // option of the application's, not the value of "-OSTRELTOLV_TAB"; after "--" every argument names a
  // file), and the first that begins with "-" before "--" and is neither an option of the application's
  // nor a file that is there.
  struct CommandLine {
    std::optional<qsizetype> file;
    std::optional<qsizetype> unknownOption;
  };
  static CommandLine commandLine(const QStringList& arguments);
  // Whether `option` (one of the application's) is given, before any "--".
  static bool hasOption(const QStringList& arguments, const QString& option);
  // Why a launch with an unknown option opens nothing, in words that follow its name.
  static QString unknownOptionRefusal();
  // The file the command line names, when it names no unknown option too: a command line with one opens
  // nothing, and says why.
  static std::optional<QString> fileArgument(const QStringList& arguments);
  // Its index in `arguments`.
  static std::optional<qsizetype> fileArgumentIndex(const QStringList& arguments);

  // Builds the document, the browsing model and the window over `defaults` and `updates`, which must
  // outlive the application; the start tab comes from `arguments` and the defaults.
  OstrelTolvApp(const QStringList& arguments, UserDefaults& defaults, UpdateManager& updates);
  // Over the standard defaults, the shared update manager and the application's arguments.
  OstrelTolvApp();
  ~OstrelTolvApp();

  SaveDocument& document() { return *document_; }
  BrowserModel& browser() { return *browser_; }
  MainWindow& window() { return *window_; }
  RootView& rootView() { return *root_; }
  MenuCommands& menus() { return *menus_; }

  // The open-file handler: the unsaved-edits question, the open, then the browsing selection.
  void openFile(const QString& path);
  // What a second launch hands over: the window comes forward, then `path` (when set) opens through the
  // open-file handler. One request at a time: a request that comes while the question about unsaved edits
  // is up for another replaces it, and the question is asked again about the newer file.
  void receiveHandOff(const std::optional<QString>& path);
  // A file a second launch handed over that the instance would not take: the window comes forward and its
  // alert says why (`name` as the launch spelled it, `reason` in words).
  void refuseHandOff(const QString& name, const QString& reason);
  // Sizes and shows the window, then opens the command line's file before the window's first frame; a
  // command line with an unknown option opens nothing and the window's alert says why.
  void start();

private:
  QStringList arguments_;
  std::unique_ptr<SaveDocument> document_;
  std::unique_ptr<BrowserModel> browser_;
  std::unique_ptr<MainWindow> window_;
  RootView* root_ = nullptr;
  MenuCommands* menus_ = nullptr;
  // The newest handed-over file not yet opened or declined, and whether its question is being asked.
  std::optional<QString> pendingHandOff_;
  bool handingOff_ = false;
  std::unique_ptr<AlertDismissal> handOffQuestion_;
};

} // namespace ostrel
