// A search that hides the selected entry leaves its detail in place, in the trainer browser and in the Item
// Tolv alike: no row is drawn as selected while it is hidden, and clearing the search marks it again.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>

#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TempDir.h"

namespace {

using quarn::GameVersion;

// One browser under test: its widget, how an entry is selected, and the object names of its parts.
struct Browser {
  std::unique_ptr<QWidget> widget;
  std::function<void(std::int64_t)> select;
  QString search;
  QString list;
  QString detailName;
  int idRole;
  int selectedRole;
};

class HiddenSelection : public ::testing::Test {
protected:
  void SetUp() override
  {
    gameData = std::make_shared<quarn::test::FakeGameDataStore>();
    ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(gameData));
    store = std::make_shared<quarn::test::FakeDozoduzStore>();
    store->trainerLists[GameVersion::emerald] = {
        quarn::TrainerInfo(1, "Youngster", "Calvin", std::nullopt, false, {}),
        quarn::TrainerInfo(2, "Bug Catcher", "Rick", std::nullopt, false, {}),
        quarn::TrainerInfo(3, "Lass", "Tiana", std::nullopt, false, {})};
    store->itemLists[GameVersion::emerald] = {quarn::ItemSummary{13, "Potion", 300, true, "Items"},
                                              quarn::ItemSummary{14, "Antidote", 100, true, "Items"},
                                              quarn::ItemSummary{1, "Master Ball", 0, false, "Poké Balls"}};
    service = std::make_unique<ostrel::DozoduzService>(store);
    profile.setPreferredGame(GameVersion::emerald);
  }

  Browser trainers()
  {
    auto view = std::make_unique<ostrel::DozoduzTrainersView>(GameVersion::emerald, store, std::nullopt);
    auto* raw = view.get();
    return {std::move(view),
            [raw](std::int64_t id) { raw->select(id); },
            QStringLiteral("trainers.search"),
            QStringLiteral("trainers.masterList"),
            QStringLiteral("trainers.detailName"),
            ostrel::TrainerListModel::idRole,
            ostrel::TrainerListModel::selectedRole};
  }

  Browser items()
  {
    auto view = std::make_unique<ostrel::ItemTolvRootView>(document, [] {}, std::nullopt, *service, profile,
                                                           ostrel::GameDataService::shared());
    auto* raw = view.get();
    return {std::move(view),
            [raw](std::int64_t id) { raw->model().setSelection(id); },
            QStringLiteral("itemTolv.search"),
            QStringLiteral("itemTolv.list"),
            QStringLiteral("itemTolv.detailName"),
            ostrel::ItemTolvListModel::idRole,
            ostrel::ItemTolvListModel::selectedRole};
  }

  ostrel::SaveDocument document;
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  std::shared_ptr<quarn::test::FakeGameDataStore> gameData;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store;
  std::unique_ptr<ostrel::DozoduzService> service;
};

// The IDs of the listed rows drawn as selected.
std::vector<qlonglong> highlighted(const Browser& browser)
{
  std::vector<qlonglong> ids;
  const QAbstractItemModel* model = browser.widget->findChild<QListView*>(browser.list)->model();
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->index(row, 0).data(browser.selectedRole).toBool())
      ids.push_back(model->index(row, 0).data(browser.idRole).toLongLong());
  return ids;
}

QString detailName(const Browser& browser)
{
  auto* label = browser.widget->findChild<QLabel*>(browser.detailName);
  return label && label->isVisibleTo(browser.widget.get()) ? label->text() : QString();
}

TEST_F(HiddenSelection, ASearchThatHidesTheSelectedEntryKeepsItsDetail)
{
  struct Case {
    const char* name;
    std::function<Browser()> open;
    std::int64_t selected;
    QString shown;
    QString hidingSearch;
  };
  const std::vector<Case> cases{
      {"trainer browser", [this] { return trainers(); }, 2, QStringLiteral("Bug Catcher Rick"),
       QStringLiteral("calvin")},
      {"Item Tolv", [this] { return items(); }, 14, QStringLiteral("Antidote"),
       QStringLiteral("ball")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Browser browser = c.open();
    browser.widget->resize(1200, 800);
    browser.widget->show();
    QApplication::processEvents();
    browser.select(c.selected);
    ASSERT_EQ(detailName(browser), c.shown);
    ASSERT_EQ(highlighted(browser), std::vector<qlonglong>{c.selected});
    auto* search = browser.widget->findChild<ostrel::BronzeSearchField*>(browser.search);
    ASSERT_NE(search, nullptr);
    search->setText(c.hidingSearch);
    QApplication::processEvents();
    EXPECT_EQ(detailName(browser), c.shown) << "the detail stays";
    EXPECT_TRUE(highlighted(browser).empty()) << "no listed row is the selection";
    search->setText(QString());
    QApplication::processEvents();
    EXPECT_EQ(detailName(browser), c.shown);
    EXPECT_EQ(highlighted(browser), std::vector<qlonglong>{c.selected}) << "its row is marked again";
  }
}

} // namespace
