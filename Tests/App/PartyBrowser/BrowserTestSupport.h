#pragma once

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>

#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeGameDataStore.h"

// A document over builder-made saves with the encyclopedia and game-data services the browsers read
// installed over fake stores: Pikachu and Raichu in every store, four moves, a red species list.
class BrowserFixture : public g45::DocumentFixture {
protected:
  BrowserFixture()
  {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    gameData = std::make_shared<quarn::test::FakeGameDataStore>();
    for (const auto& [id, pp] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {g45::thunderShock, 30}, {g45::growl, 40}, {g45::thunderbolt, 15}, {g45::quickAttack, 30}})
      gameData->moves[id] = g45::moveInfo(id, pp);
    gameData->gen1NationalDexes = {{g45::pikachuIndex, g45::pikachu}, {g45::raichuIndex, g45::raichu}};
    ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(gameData));
    store->gen1InternalIndices = {{g45::pikachu, g45::pikachuIndex}, {g45::raichu, g45::raichuIndex}};
    for (const auto& [key, name] : std::vector<std::pair<std::int64_t, std::string>>{
             {g45::pikachu, "Pikachu"}, {g45::raichu, "Raichu"}}) {
      quarn::TolvListItem row;
      row.speciesKey = key;
      row.nationalDex = key;
      row.formKey = "";
      row.name = name;
      store->speciesLists[quarn::GameVersion::red].push_back(row);
    }
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(store, gameData));
  }

  template <class T = QWidget> static T* find(QWidget* root, const QString& name)
  {
    auto* widget = root->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  static QString text(QWidget* root, const QString& name)
  {
    auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
  }
  static void click(QWidget* root, const QString& name)
  {
    if (auto* button = find<QAbstractButton>(root, name))
      button->click();
    QApplication::processEvents();
  }

  std::shared_ptr<quarn::test::FakeGameDataStore> gameData;
};
