#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/MenuCommands.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "Support/TempDir.h"

namespace shellfix {

enum class Generation { gen1, gen2, gen3, gen4, gen5 };

// A builder-made save of the generation: a Generation III Emerald save has two party members and a
// Pokémon in box 0 slot 3; the others have one party member.
inline quarn::Bytes saveImage(Generation generation)
{
  switch (generation) {
  case Generation::gen1:
    return g45::gen1Image(1);
  case Generation::gen2:
    return g45::gen2Image(1);
  case Generation::gen3: {
    g3fix::SaveContents contents;
    contents.party = g3fix::partyOf(2);
    contents.boxed = {{0, 3, g3fix::makePokemon(g3fix::magnemite, 12, false)}};
    return g3fix::buildSave(contents);
  }
  case Generation::gen4:
    return g45::gen4Image(1);
  case Generation::gen5:
    return g45::gen5Image(1);
  }
  return {};
}

inline const char* fileName(Generation generation)
{
  switch (generation) {
  case Generation::gen1:
    return "Red.sav";
  case Generation::gen2:
    return "Gold.sav";
  case Generation::gen3:
    return "Emerald.sav";
  case Generation::gen4:
    return "Diamond.sav";
  case Generation::gen5:
    return "Black.sav";
  }
  return "save.sav";
}

// An update manager whose launch step raises the opt-in prompt, as on a first launch.
class PromptingUpdateManager : public ostrel::UpdateManager {
public:
  using UpdateManager::UpdateManager;
  void onLaunch() override
  {
    ++launches;
    setShowOptInPrompt(true);
  }
  int launches = 0;
};

// Records every alert and answers with a chosen button.
struct AlertRecorder {
  AlertRecorder()
  {
    ostrel::Alert::setPresenterForTesting([this](QWidget*, const ostrel::AlertRequest& request) {
      requests.push_back(request);
      return answer;
    });
  }
  ~AlertRecorder() { ostrel::Alert::setPresenterForTesting({}); }
  AlertRecorder(const AlertRecorder&) = delete;
  AlertRecorder& operator=(const AlertRecorder&) = delete;

  int answer = 1; // "Cancel"
  std::vector<ostrel::AlertRequest> requests;
};

// The whole application over a temporary settings file, fake game data and an encyclopedia without a store.
class ShellTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    g3fix::installGameData();
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(
        []() -> std::shared_ptr<const quarn::DozoduzStore> { throw std::runtime_error("no encyclopedia"); },
        []() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; }));
  }

  // Builds the application (with extra launch arguments) over the test's defaults.
  ostrel::OstrelTolvApp& makeApp(QStringList arguments = {})
  {
    arguments.prepend(QStringLiteral("OstrelTolv"));
    app = std::make_unique<ostrel::OstrelTolvApp>(arguments, defaults, updates);
    return *app;
  }

  QString writeSave(Generation generation)
  {
    const auto path = world.saves() / fileName(generation);
    docfix::writeFile(path, saveImage(generation));
    return docfix::qpath(path);
  }

  // Opens a builder-made save through the open-file handler.
  void open(Generation generation)
  {
    if (!app)
      makeApp();
    app->openFile(writeSave(generation));
    ASSERT_FALSE(app->document().errorMessage().has_value()) << app->document().errorMessage()->toStdString();
  }

  template <class Widget = QWidget> Widget* find(const QString& name) const
  {
    return app->window().findChild<Widget*>(name);
  }

  // The object names of the header tiles that are not hidden.
  QSet<QString> visibleHeaderTiles() const
  {
    QSet<QString> names;
    for (auto* button : app->window().findChildren<QAbstractButton*>())
      if (button->objectName().startsWith(QLatin1String("header.act-")) && !button->isHidden())
        names.insert(button->objectName());
    return names;
  }

  static void drain()
  {
    for (int turn = 0; turn < 5; ++turn) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  quarn::test::TempDir dir;
  docfix::DocumentWorld world;
  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "shell.ini")};
  ostrel::UpdateManager updates{defaults};
  std::unique_ptr<ostrel::OstrelTolvApp> app;
};

} // namespace shellfix
