// Field rules the Generation I, II, IV and V browsers share, each driven through its own view.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "Support/ChoicePickerTesting.h"

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Gen1/Gen1BrowserView.h"
#include "OstrelTolv/Gen1/Gen1InspectorView.h"
#include "OstrelTolv/Gen2/Gen2BrowserView.h"
#include "OstrelTolv/Gen2/Gen2InspectorView.h"
#include "OstrelTolv/Gen4/Gen4BrowserView.h"
#include "OstrelTolv/Gen5/Gen5BrowserView.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"

using namespace ostrel;
using quarn::GameVersion;

namespace {

// The pictures left in place of what changed, still fading out.
int fading(QWidget* root)
{
  int count = 0;
  for (auto* ghost : root->findChildren<ostrel::MotionGhost*>())
    count += ghost->isVisible() ? 1 : 0;
  return count;
}

void commit(QLineEdit* field, const QString& text)
{
  field->setFocus();
  field->selectAll();
  field->insert(text);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(field, &press);
  QApplication::processEvents();
}

} // namespace

class PartyFieldRules : public BrowserFixture {
protected:
  // The browser of the open save's generation, shown, over a party of `members`.
  std::unique_ptr<QWidget> show(int generation, int members = 1)
  {
    std::unique_ptr<QWidget> view;
    switch (generation) {
    case 1:
      open(g45::gen1Image(members));
      view = std::make_unique<Gen1BrowserView>(document, GameVersion::red);
      break;
    case 2:
      open(g45::gen2Image(members));
      view = std::make_unique<Gen2BrowserView>(document, GameVersion::gold);
      break;
    case 4:
      open(g45::gen4Image(members));
      view = std::make_unique<Gen4BrowserView>(document, GameVersion::diamond);
      break;
    default:
      open(g45::gen5Image(members));
      view = std::make_unique<Gen5BrowserView>(document, GameVersion::black);
      break;
    }
    view->resize(1440, 900);
    view->show();
    QApplication::processEvents();
    return view;
  }
};

// A typed number too long for 64 bits is not read at all: nothing is stored and no step is recorded, where a
// number that fits is clamped by the save as before.
TEST_F(PartyFieldRules, ANumberBeyondSixtyFourBitsChangesNothing)
{
  struct Case {
    int generation;
    const char* field;
  };
  const QString beyond = QStringLiteral("99999999999999999999");
  for (const Case c : {Case{1, "gen1.otID"}, Case{2, "gen2.otID"}, Case{4, "gen4.money"},
                       Case{4, "gen4.playHours"}, Case{4, "gen4.playMinutes"}, Case{5, "gen5.money"},
                       Case{5, "gen5.playHours"}, Case{5, "gen5.playMinutes"}}) {
    SCOPED_TRACE(c.field);
    const auto view = show(c.generation);
    auto* field = find<QLineEdit>(view.get(), QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr);
    const auto before = bytes();
    const auto steps = undos();
    commit(field, beyond);
    EXPECT_EQ(undos(), steps);
    EXPECT_EQ(bytes(), before);
    commit(field, QStringLiteral("9223372036854775807"));
    EXPECT_EQ(undos(), steps + 1) << "the largest 64-bit number is read and clamped by the save";
    // The field lets go of the keyboard while its view still stands.
    field->clearFocus();
    QApplication::processEvents();
  }
}

// Choosing another species keeps the member's name, whether it is the species' own or a nickname.
TEST_F(PartyFieldRules, ASpeciesChangeKeepsTheName)
{
  quarn::TolvListItem raichu;
  raichu.speciesKey = g45::raichu;
  raichu.nationalDex = g45::raichu;
  raichu.formKey = "base";
  raichu.name = "Raichu";
  store->speciesLists[GameVersion::gold] = {raichu};
  struct Case {
    int generation;
    std::string nickname;
  };
  for (const Case& c : {Case{1, "PIKACHU"}, Case{1, "SPARKY"}, Case{2, "PIKACHU"}, Case{2, "SPARKY"}}) {
    SCOPED_TRACE(testing::Message() << "Generation " << c.generation << " " << c.nickname);
    std::unique_ptr<QWidget> view;
    if (c.generation == 1) {
      auto mon = g45::gen1Mon();
      mon.nickname = c.nickname;
      open(quarn::test::Gen1ImageBuilder().party({mon}).build());
      auto gen1 = std::make_unique<Gen1BrowserView>(document, GameVersion::red);
      ostrel::test::pickTitled(gen1->inspector()->speciesPicker(), QStringLiteral("Raichu"));
      view = std::move(gen1);
    } else {
      quarn::test::Gen2Mon mon;
      mon.nickname = c.nickname;
      open(quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver).party({mon}).build());
      auto gen2 = std::make_unique<Gen2BrowserView>(document, GameVersion::gold);
      ostrel::test::pickTitled(gen2->inspector()->speciesPicker(), QStringLiteral("Raichu"));
      view = std::move(gen2);
    }
    if (c.generation == 1) {
      EXPECT_EQ(gen1().partyPokemon()[0].internalSpecies, g45::raichuIndex);
      EXPECT_EQ(gen1().partyPokemon()[0].nickname, c.nickname);
    } else {
      EXPECT_EQ(gen2().party()[0].species, g45::raichu);
      EXPECT_EQ(gen2().party()[0].nickname, c.nickname);
    }
  }
}

// Choosing a party member while a box is shown fades the party board in; in Generations IV and V the
// inspector's old member also fades into the new one. Nothing fades with reduced motion.
TEST_F(PartyFieldRules, BoardAndMemberChangesFade)
{
  for (const bool reduce : {false, true}) {
    ostrel::AccessibilityPrefs::shared().setReduceMotion(reduce);
    for (const int generation : {1, 2, 4, 5}) {
      SCOPED_TRACE(testing::Message() << "Generation " << generation << (reduce ? ", reduced" : ""));
      const auto view = show(generation, 2);
      const QString prefix = QStringLiteral("gen%1").arg(generation);
      if (generation == 1)
        static_cast<Gen1BrowserView*>(view.get())->setCenter(ostrel::PartyBrowserCenter::boxAt(0));
      else if (generation == 2)
        static_cast<Gen2BrowserView*>(view.get())->setCenter(ostrel::PartyBrowserCenter::boxAt(0));
      else
        static_cast<ostrel::ModernBrowserView*>(view.get())->setCenter(ostrel::PartyBrowserCenter::boxAt(0));
      ostrel::Motion::finishAll(view.get());
      click(view.get(), prefix + QStringLiteral(".partyRow.1"));
      EXPECT_EQ(fading(view.get()) > 0, !reduce) << "the party board fades in";
      ostrel::Motion::finishAll(view.get());
      if (generation >= 4) {
        click(view.get(), prefix + QStringLiteral(".partyRow.0"));
        EXPECT_EQ(fading(view.get()), reduce ? 0 : 1) << "the old member fades into the new";
        ostrel::Motion::finishAll(view.get());
      }
    }
  }
  ostrel::AccessibilityPrefs::shared().setReduceMotion(false);
}

// The slot action buttons of Generations IV and V show their symbol and title from the leading edge, 8
// pixels apart, however wide the card makes them.
TEST_F(PartyFieldRules, SlotActionsStartAtTheLeadingEdge)
{
  for (const int generation : {4, 5}) {
    SCOPED_TRACE(generation);
    const auto view = show(generation);
    const QString prefix = QStringLiteral("gen%1.").arg(generation);
    for (const char* action : {"restoreHP", "deposit"}) {
      SCOPED_TRACE(action);
      auto* button = find<ostrel::ChromeButton>(view.get(), prefix + QString::fromLatin1(action));
      ASSERT_NE(button, nullptr);
      ASSERT_GT(button->width(), button->sizeHint().width() + 40) << "the button spans the card";
      const auto label = button->labelGeometry();
      ASSERT_FALSE(label.symbol.isEmpty());
      EXPECT_LT(label.symbol.left(), 24) << "at the leading edge, inside the padding";
      EXPECT_DOUBLE_EQ(label.text.left() - label.symbol.right(), 8);
      EXPECT_LT(label.text.right(), button->width() / 2.0 + 40) << "not centred in a wide button";
    }
  }
}
