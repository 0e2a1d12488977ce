#pragma once

#include <memory>

#include <QObject>

namespace ostrel {

class UserDefaults;

// The self-updater as the main window sees it: the launch step, the manual check, the opt-in answers and
// the two flags that show the opt-in prompt and the update sheet. This one checks nothing: the launch step
// and the manual check do nothing and never raise the prompt. The opt-in answers store their settings.
// Main thread only.
class UpdateManager : public QObject {
  Q_OBJECT

public:
  // Settings are read and written in `defaults`, which must outlive the manager.
  explicit UpdateManager(UserDefaults& defaults, QObject* parent = nullptr);
  ~UpdateManager() override;

  // The one instance, over the standard user defaults; created on first use.
  static UpdateManager& shared();
  // Replaces the shared instance (tests); the previous one stays alive for references handed out.
  static void installShared(std::unique_ptr<UpdateManager> manager);

  // The launch step, run once by the main window's start task.
  virtual void onLaunch();
  // The "Check for Updates…" command.
  virtual void checkManually();
  // Both answers of the opt-in prompt remember that it was asked and hide it.
  void enableAutoUpdates();
  void declineAutoUpdates();

  bool showOptInPrompt() const { return showOptInPrompt_; }
  bool showSheet() const { return showSheet_; }
  void setShowSheet(bool shown);

signals:
  void showOptInPromptChanged(bool shown);
  void showSheetChanged(bool shown);

protected:
  void setShowOptInPrompt(bool shown);
  UserDefaults& defaults() { return defaults_; }

private:
  UserDefaults& defaults_;
  bool showOptInPrompt_ = false;
  bool showSheet_ = false;
};

} // namespace ostrel
