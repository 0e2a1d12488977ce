#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "App/Gen45/CreationTestSupport.h"
#include "App/Layout/ScreenWindow.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/Gen4/Gen4CreationSheet.h"
#include "OstrelTolv/Gen5/Gen5CreationSheet.h"
#include "Support/ChoicePickerTesting.h"

namespace {

using creation::GameVersion;
using creation::L4;
using creation::L5;

// The creation sheets over a window of the minimum size that fills the screen (1100 × 720), as a player at
// that size sees them.
class SheetWindowTest : public creation::CreationFixture {
protected:
  SheetWindowTest()
  {
    store->gen1InternalIndices = {{g45::pikachu, g45::pikachuIndex}};
    for (const GameVersion version : {GameVersion::red, GameVersion::gold}) {
      store->speciesLists[version] = {listItem(g45::pikachu, "Pikachu")};
      store->levelUpMoveLists[{version, g45::pikachu, "base"}] = {{1, g45::thunderShock}};
    }
  }

  QWidget* window() { return ostrel::test::screenWindow(window_); }

  // One sheet: the save it opens over, the sheet with Pikachu chosen, the object names of its bar's controls
  // and the party count of the open save.
  struct Case {
    const char* name;
    std::function<quarn::Bytes()> image;
    std::function<QDialog*(SheetWindowTest&)> sheet;
    std::vector<QString> bar;
    int height; // the sheet's own height, which a large window leaves it
    QString nickname;
    std::function<std::int64_t(SheetWindowTest&)> partyCount;
    std::function<std::string(SheetWindowTest&)> lastNickname;
  };

  static std::vector<Case> cases()
  {
    return {
        {"Generation I",
         [] { return g45::gen1Image(2); },
         [](SheetWindowTest& t) {
           auto* sheet = new ostrel::Gen1CreationSheet(t.document, GameVersion::red, t.window());
           ostrel::test::pickTitled(sheet->speciesPicker(), QStringLiteral("Pikachu"));
           return sheet;
         },
         {"gen1.create.cancel", "gen1.create.add"},
         720,
         "gen1.create.nickname",
         [](SheetWindowTest& t) { return t.gen1().partyCount(); },
         [](SheetWindowTest& t) { return t.gen1().partyPokemon().back().nickname; }},
        {"Generation II",
         [] { return g45::gen2Image(2); },
         [](SheetWindowTest& t) {
           auto* sheet = new ostrel::Gen2CreationSheet(t.document, GameVersion::gold, t.window());
           ostrel::test::pickTitled(sheet->speciesPicker(), QStringLiteral("Pikachu"));
           return sheet;
         },
         {"gen2.create.cancel", "gen2.create.add"},
         740,
         "gen2.create.nickname",
         [](SheetWindowTest& t) { return t.gen2().partyCount(); },
         [](SheetWindowTest& t) { return t.gen2().party().back().nickname; }},
        {"Generation IV",
         [] { return creation::gen4Save(L4::diamondPearl, 2); },
         [](SheetWindowTest& t) {
           auto* sheet = new ostrel::Gen4CreationSheet(t.document, GameVersion::diamond, {}, t.window(),
                                                       t.environment());
           sheet->model().pickSpecies(g45::pikachu);
           return sheet;
         },
         {"gen4.create.destination.party", "gen4.create.destination.box", "gen4.create.cancel",
          "gen4.create.add"},
         780,
         "gen4.create.nickname",
         [](SheetWindowTest& t) { return t.gen4().partyCount(); },
         [](SheetWindowTest& t) { return t.gen4().party().back().nickname(); }},
        {"Generation V",
         [] { return creation::gen5Save(L5::blackWhite, 2); },
         [](SheetWindowTest& t) {
           auto* sheet =
               new ostrel::Gen5CreationSheet(t.document, GameVersion::black, {}, t.window(), t.environment());
           sheet->model().pickSpecies(g45::pikachu);
           return sheet;
         },
         {"gen5.create.destination.party", "gen5.create.destination.box", "gen5.create.cancel",
          "gen5.create.add"},
         780,
         "gen5.create.nickname",
         [](SheetWindowTest& t) { return t.gen5().partyCount(); },
         [](SheetWindowTest& t) { return t.gen5().party().back().nickname(); }},
    };
  }

  // The sheet of `c`, opened over a fresh save.
  QDialog* present(const Case& c)
  {
    open(c.image());
    QDialog* sheet = c.sheet(*this);
    sheet->open();
    QApplication::processEvents();
    return sheet;
  }

  static QRect globalRect(const QWidget* widget)
  {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
  }

  void TearDown() override { window_.reset(); }

  std::unique_ptr<QWidget> window_;
};

TEST_F(SheetWindowTest, EachCreationSheetFitsTheMinimumWindowWithItsBarInView)
{
  ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), QSize(1100, 720));
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    QDialog* sheet = present(c);
    ASSERT_TRUE(sheet->isVisible());
    const QRect window = window_->geometry();
    EXPECT_TRUE(window.contains(sheet->geometry()))
        << sheet->width() << "×" << sheet->height() << " at " << sheet->x() << "," << sheet->y();
    for (const QString& name : c.bar) {
      SCOPED_TRACE(name.toStdString());
      auto* control = sheet->findChild<QWidget*>(name);
      ASSERT_NE(control, nullptr);
      EXPECT_TRUE(control->isVisible());
      EXPECT_TRUE(sheet->geometry().contains(globalRect(control))) << "not cut off by the sheet's edge";
      EXPECT_TRUE(window.contains(globalRect(control))) << "inside the window";
    }
    // The sheet follows the window when it grows, up to its own size.
    window_->resize(1600, 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->height() == c.height; }, 5000)) << sheet->height();
    window_.reset();
  }
}

// The Generation I, II, IV and V sheets bind no key to Add: Return and Enter, on the sheet or in a field,
// neither add nor close; the Add button does.
TEST_F(SheetWindowTest, ReturnNeitherAddsNorClosesAndAddDoes)
{
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    QDialog* sheet = present(c);
    ASSERT_EQ(c.partyCount(*this), 2);
    QTest::keyClick(sheet, Qt::Key_Return);
    QTest::keyClick(sheet, Qt::Key_Enter, Qt::KeypadModifier);
    auto* nickname = sheet->findChild<QLineEdit*>(c.nickname);
    ASSERT_NE(nickname, nullptr);
    nickname->setFocus();
    QTest::keyClicks(nickname, QStringLiteral("Volt"));
    QTest::keyClick(nickname, Qt::Key_Return);
    QTest::keyClick(nickname, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    EXPECT_EQ(c.partyCount(*this), 2);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(nickname->text(), QStringLiteral("Volt"));

    auto* add = sheet->findChild<QAbstractButton*>(c.bar.back());
    ASSERT_NE(add, nullptr);
    add->click();
    EXPECT_EQ(c.partyCount(*this), 3);
    EXPECT_EQ(c.lastNickname(*this), "Volt");
    EXPECT_FALSE(sheet->isVisible());
    window_.reset();
  }
}

} // namespace
