#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Gen4/Gen4BrowserView.h"
#include "OstrelTolv/Gen45/ModernStorageBoard.h"
#include "OstrelTolv/Gen5/Gen5BrowserView.h"
#include "OstrelTolv/PartyBrowser/PartyInspectorBase.h"
#include "QuarnKit/Gen4/Gen4SaveLayout.h"
#include "Support/TempDir.h"

using namespace ostrel;
using quarn::GameVersion;
using L4 = quarn::Gen4SaveFile::Layout;
using Block = quarn::Gen4SaveFile::BlockKind;

namespace {

// A Generation IV save of `layout` with `members` Pikachu, the `boxed` ones, and the trainer ID and badges.
quarn::Bytes gen4Save(L4 layout, int members, const std::vector<g45::BoxedPokemon>& boxed = {},
                      std::uint32_t trainerID = 0, std::uint8_t johto = 0, std::uint8_t kanto = 0)
{
  namespace layouts = quarn::Gen4SaveLayout;
  const auto& offsets = layout == L4::platinum              ? layouts::platinumOffsets
                        : layout == L4::heartGoldSoulSilver ? layouts::heartGoldSoulSilverOffsets
                                                            : layouts::diamondPearlOffsets;
  quarn::test::Gen4ImageBuilder builder(layout);
  builder.setU32(Block::general, offsets.trainerID, trainerID).setU8(Block::general, offsets.badges, johto);
  if (offsets.kantoBadges)
    builder.setU8(Block::general, *offsets.kantoBadges, kanto);
  return g45::storedImage<quarn::Gen4Save, quarn::Pk4>(builder.build(), members, boxed, false);
}

} // namespace

class ModernBrowser : public BrowserFixture {
protected:
  Gen4BrowserView& openGen4(const quarn::Bytes& image, GameVersion version = GameVersion::diamond)
  {
    view.reset();
    open(image);
    view = std::make_unique<Gen4BrowserView>(document, version);
    view->resize(1440, 900);
    return static_cast<Gen4BrowserView&>(*view);
  }
  void type(const QString& field, const QString& text)
  {
    auto* edit = find<QLineEdit>(view.get(), field);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QApplication::processEvents();
  }

  std::unique_ptr<ModernBrowserView> view;
};

TEST_F(ModernBrowser, TrainerCardShowsIDBadgesAndTotalsPerGame)
{
  struct Case {
    const char* name;
    std::function<quarn::Bytes()> image;
    bool gen5;
    QString id, badges;
  };
  const std::vector<Case> cases{
      {"HeartGold", [] { return gen4Save(L4::heartGoldSoulSilver, 1, {}, 0xFFFF04D2, 0xFF, 0x07); }, false,
       "01234", "11 / 16"},
      {"Platinum", [] { return gen4Save(L4::platinum, 1, {}, 0x0001FFFF, 0xFF); }, false, "65535", "8 / 8"},
      {"Black", [] { return g45::gen5Image(1); }, true, "00000", "0 / 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view.reset();
    open(c.image());
    if (c.gen5)
      view = std::make_unique<Gen5BrowserView>(document, GameVersion::black);
    else
      view = std::make_unique<Gen4BrowserView>(document, GameVersion::platinum);
    const QString prefix = c.gen5 ? "gen5" : "gen4";
    EXPECT_EQ(text(view.get(), prefix + ".trainerCard.id"), c.id);
    EXPECT_EQ(text(view.get(), prefix + ".trainerCard.badges"), c.badges);
  }
}

TEST_F(ModernBrowser, MoneyAndPlayTimeCommitTheirDigits)
{
  struct Case {
    const char* field;
    QString typed;
    std::int64_t money, hours, minutes;
  };
  // Starting from 0 money and 0:00:00, each case on a fresh save.
  const std::vector<Case> cases{
      {"gen4.money", "1,234,567", 999999, 0, 0},
      {"gen4.money", "12ab3", 123, 0, 0},
      {"gen4.money", "abc", 0, 0, 0},
      {"gen4.playHours", "1200", 0, 999, 0},
      {"gen4.playMinutes", "75", 0, 0, 59},
      {"gen4.playHours", "h", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.typed.toStdString());
    openGen4(gen4Save(L4::platinum, 1));
    view->show();
    const std::size_t before = undos();
    type(c.field, c.typed);
    EXPECT_EQ(gen4().money(), c.money);
    EXPECT_EQ(gen4().playTime().hours, c.hours);
    EXPECT_EQ(gen4().playTime().minutes, c.minutes);
    const bool changed = c.money != 0 || c.hours != 0 || c.minutes != 0;
    EXPECT_EQ(undos(), before + (changed ? 1 : 0));
  }
  // Minutes keep the hours and seconds.
  openGen4(gen4Save(L4::platinum, 1));
  view->show();
  document.setGen4PlayTime(12, 3, 45);
  type("gen4.playMinutes", "30");
  EXPECT_EQ(gen4().playTime(), (quarn::Gen4Save::PlayTime{12, 30, 45}));
  EXPECT_EQ(find<QLineEdit>(view.get(), "gen4.playMinutes")->text(), QStringLiteral("30"));
}

TEST_F(ModernBrowser, TrainerNameCommitsOnSaveTrimmedAndTheSaveKeepsSevenCharacters)
{
  openGen4(gen4Save(L4::platinum, 1));
  view->show();
  click(view.get(), "gen4.trainerNameEdit");
  auto* field = find<QLineEdit>(view.get(), "gen4.trainerNameField");
  ASSERT_NE(field, nullptr);
  field->setText(QStringLiteral("  LUCAS "));
  const std::size_t before = undos();
  click(view.get(), "gen4.trainerNameEdit");
  EXPECT_EQ(gen4().trainerName(), "LUCAS");
  EXPECT_EQ(undos(), before + 1);
  EXPECT_EQ(text(view.get(), "gen4.trainerName"), QStringLiteral("LUCAS"));
  // The same name again writes nothing.
  click(view.get(), "gen4.trainerNameEdit");
  click(view.get(), "gen4.trainerNameEdit");
  EXPECT_EQ(undos(), before + 1);
  // The field takes a longer name whole; the save keeps its first seven characters.
  click(view.get(), "gen4.trainerNameEdit");
  field->setText(QStringLiteral("BARRY THE RIVAL"));
  EXPECT_EQ(field->text(), QStringLiteral("BARRY THE RIVAL"));
  click(view.get(), "gen4.trainerNameEdit");
  EXPECT_EQ(gen4().trainerName(), "BARRY T");
  EXPECT_EQ(undos(), before + 2);
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("gen4.trainerNameLimit")), nullptr) << "no counter";
}

TEST_F(ModernBrowser, AnAllBlankTrainerNameIsWrittenAndShownAsADash)
{
  for (const bool gen5 : {false, true}) {
    SCOPED_TRACE(gen5 ? "Black" : "Platinum");
    view.reset();
    open(gen5 ? g45::gen5Image(1) : gen4Save(L4::platinum, 1));
    if (gen5) {
      ASSERT_TRUE(document.setGen5TrainerName(QStringLiteral("HILDA"))); // the image's name is blank
      view = std::make_unique<Gen5BrowserView>(document, GameVersion::black);
    } else {
      view = std::make_unique<Gen4BrowserView>(document, GameVersion::platinum);
    }
    view->show();
    const QString p = gen5 ? QStringLiteral("gen5.") : QStringLiteral("gen4.");
    ASSERT_NE(text(view.get(), p + "trainerName"), QStringLiteral("—"));
    const std::size_t before = undos();
    click(view.get(), p + "trainerNameEdit");
    find<QLineEdit>(view.get(), p + "trainerNameField")->setText(QStringLiteral("  \t "));
    click(view.get(), p + "trainerNameEdit");
    EXPECT_EQ(undos(), before + 1);
    EXPECT_EQ(text(view.get(), p + "trainerName"), QStringLiteral("—"));
    // Blank again: nothing more to write.
    click(view.get(), p + "trainerNameEdit");
    click(view.get(), p + "trainerNameEdit");
    EXPECT_EQ(undos(), before + 1);
  }
}

TEST_F(ModernBrowser, AShinyMemberShowsItsShinySpriteInTheRowAndTheCard)
{
  for (const bool gen5 : {false, true}) {
    SCOPED_TRACE(gen5 ? "White" : "Pearl");
    view.reset();
    profile.setPreferredGame(gen5 ? GameVersion::white : GameVersion::pearl);
    open(gen5 ? g45::gen5Image(2) : gen4Save(L4::diamondPearl, 2));
    if (gen5) {
      ASSERT_TRUE(document.setGen5Shiny(g45::Gen5Slot::party(1), true));
      view = std::make_unique<Gen5BrowserView>(document, GameVersion::white);
    } else {
      ASSERT_TRUE(document.setGen4Shiny(g45::Gen4Slot::party(1), true));
      view = std::make_unique<Gen4BrowserView>(document, GameVersion::pearl);
    }
    view->resize(1440, 900);
    view->show();
    const QString p = gen5 ? QStringLiteral("gen5.") : QStringLiteral("gen4.");
    for (const QString& holder : {QStringLiteral("partyRow."), QStringLiteral("partyCard.")})
      for (int slot = 0; slot < 2; ++slot) {
        auto* widget = find(view.get(), p + holder + QString::number(slot));
        ASSERT_NE(widget, nullptr) << (holder + QString::number(slot)).toStdString();
        auto* sprite = widget->findChild<ostrel::TolvSprite*>(QStringLiteral("sprite"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->identity(), slot == 1 ? QStringLiteral("25-true") : QStringLiteral("25-false"))
            << holder.toStdString() << slot;
      }
  }
}

TEST_F(ModernBrowser, PartyCardsBoxArrowsAndEmptyBox)
{
  auto& pane = openGen4(gen4Save(L4::platinum, 4, {{4, 7, g45::pikachuTemplate()}}));
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("gen4.partyCard.%1").arg(i)), nullptr) << i;
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("gen4.partyCard.4")), nullptr);
  for (int n : {5, 6})
    EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("gen4.createCard.%1").arg(n)), nullptr) << n;
  EXPECT_EQ(pane.selectedSlot(), ModernSlot::party(0)) << "the first member is selected on appearing";
  ASSERT_EQ(view->findChildren<QWidget*>(QRegularExpression("^gen4\\.partyRow\\.")).size(), 4);

  struct Step {
    int from;
    const char* arrow;
    PartyBrowserCenter to;
  };
  for (const auto& s : std::vector<Step>{{0, "gen4.boxBack", PartyBrowserCenter::party()},
                                         {17, "gen4.boxForward", PartyBrowserCenter::party()},
                                         {4, "gen4.boxForward", PartyBrowserCenter::boxAt(5)},
                                         {4, "gen4.boxBack", PartyBrowserCenter::boxAt(3)}}) {
    SCOPED_TRACE(s.from);
    pane.setCenter(PartyBrowserCenter::boxAt(s.from));
    click(view.get(), s.arrow);
    EXPECT_EQ(pane.center(), s.to);
    EXPECT_EQ(pane.selectedSlot(), ModernSlot::party(0)) << "arrows leave the selection";
  }

  pane.setCenter(PartyBrowserCenter::boxAt(0));
  EXPECT_TRUE(find(view.get(), "gen4.boxEmptyNotice")->isVisibleTo(view.get()));
  EXPECT_EQ(text(view.get(), "gen4.boxFooter"), QStringLiteral("0 stored  ·  Box 1 of 18"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(view->findChildren<QWidget*>(QRegularExpression("^gen4\\.boxCell\\.")).size(), 0);

  pane.setCenter(PartyBrowserCenter::boxAt(4));
  EXPECT_EQ(text(view.get(), "gen4.boxFooter"), QStringLiteral("1 stored  ·  Box 5 of 18"));
  click(view.get(), "gen4.boxCell.4.7");
  EXPECT_EQ(pane.selectedSlot(), ModernSlot::boxSlot(4, 7));
  EXPECT_EQ(pane.center(), PartyBrowserCenter::boxAt(4)) << "a box cell leaves the centre";
  click(view.get(), "gen4.boxJump");
  EXPECT_EQ(pane.center(), PartyBrowserCenter::boxAt(4));
  click(view.get(), "gen4.partyRow.2");
  EXPECT_EQ(pane.center(), PartyBrowserCenter::party());
  EXPECT_EQ(pane.selectedSlot(), ModernSlot::party(2));
}

// Arrow keys on a cell move the selection to the next occupied cell in their direction, in the box and on
// the party page; at the edge or with nothing beyond, the selection stays.
TEST_F(ModernBrowser, ArrowKeysMoveTheSelectionAcrossOccupiedCells)
{
  auto& pane = openGen4(gen4Save(L4::diamondPearl, 4,
                                 {{0, 3, g45::nicknamed()}, {0, 4, g45::pikachuTemplate()},
                                  {0, 10, g45::pikachuTemplate()}}));
  const auto cellOf = [](const ModernSlot& slot) {
    return slot.isParty() ? QStringLiteral("gen4.partyCard.%1").arg(slot.slot)
                          : QStringLiteral("gen4.boxCell.%1.%2").arg(slot.box).arg(slot.slot);
  };
  struct Step {
    Qt::Key key;
    ModernSlot expected;
  };
  const auto walk = [&](const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      const ModernSlot from = pane.selectedSlot().value();
      QTest::keyClick(find(view.get(), cellOf(from)), s.key);
      QApplication::processEvents();
      EXPECT_EQ(pane.selectedSlot(), s.expected) << s.key << " from " << from.slot;
    }
  };
  pane.setCenter(PartyBrowserCenter::boxAt(0));
  click(view.get(), "gen4.boxCell.0.3");
  ASSERT_EQ(pane.selectedSlot(), ModernSlot::boxSlot(0, 3));
  walk({{Qt::Key_Right, ModernSlot::boxSlot(0, 4)},
        {Qt::Key_Down, ModernSlot::boxSlot(0, 10)},
        {Qt::Key_Down, ModernSlot::boxSlot(0, 10)},
        {Qt::Key_Left, ModernSlot::boxSlot(0, 4)},
        {Qt::Key_Left, ModernSlot::boxSlot(0, 3)},
        {Qt::Key_Up, ModernSlot::boxSlot(0, 3)}});

  pane.setCenter(PartyBrowserCenter::party());
  click(view.get(), "gen4.partyCard.1");
  ASSERT_EQ(pane.selectedSlot(), ModernSlot::party(1));
  walk({{Qt::Key_Down, ModernSlot::party(1)},
        {Qt::Key_Right, ModernSlot::party(2)},
        {Qt::Key_Right, ModernSlot::party(3)},
        {Qt::Key_Up, ModernSlot::party(0)}});

  // A click gives the rebuilt cell of the new selection the keyboard focus, so the arrows go on from there.
  view->show();
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  QTest::mouseClick(find(view.get(), "gen4.partyCard.2"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("gen4.partyCard.2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QApplication::processEvents();
  EXPECT_EQ(pane.selectedSlot(), ModernSlot::party(3));
}

TEST_F(ModernBrowser, AnotherSelectionKeepsTheInspectorOfItsContainer)
{
  auto& pane =
      openGen4(gen4Save(L4::diamondPearl, 2, {{0, 3, g45::nicknamed()}, {0, 4, g45::pikachuTemplate()}}));
  auto* party = qobject_cast<PartyInspectorBase*>(pane.inspector());
  ASSERT_NE(party, nullptr);
  pane.setSelectedSlot(ModernSlot::party(1));
  EXPECT_EQ(pane.inspector(), party) << "the next member in the same inspector";
  EXPECT_EQ(party->slot(), 1);

  pane.setSelectedSlot(ModernSlot::boxSlot(0, 3));
  auto* box = qobject_cast<PartyInspectorBase*>(pane.inspector());
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box, party) << "a box Pokémon has sections of its own";
  EXPECT_EQ(box->findChild<QWidget*>(QStringLiteral("gen4.stats")), nullptr);
  EXPECT_EQ(find<QLineEdit>(box, "gen4.nickname")->text(), QStringLiteral("SPARKY"));
  pane.setSelectedSlot(ModernSlot::boxSlot(0, 4));
  EXPECT_EQ(pane.inspector(), box);
  EXPECT_EQ(box->slot(), 4);
  EXPECT_EQ(find<QLineEdit>(box, "gen4.nickname")->text(), QStringLiteral("PIKACHU"));

  pane.setSelectedSlot(ModernSlot::boxSlot(0, 5));
  EXPECT_EQ(pane.inspector(), nullptr) << "an empty slot has no inspector";
  pane.setSelectedSlot(ModernSlot::boxSlot(0, 3));
  ASSERT_NE(pane.inspector(), nullptr);
  EXPECT_EQ(find<QLineEdit>(pane.inspector(), "gen4.nickname")->text(), QStringLiteral("SPARKY"));
}

// Clicking a free box slot selects it: no inspector is left on the Pokémon selected before, so no import can
// land there; an import writes into the slot clicked.
TEST_F(ModernBrowser, AClickedFreeBoxSlotClosesTheInspectorAndImportsGoWhereThePlayerPoints)
{
  quarn::test::TempDir dir;
  const QString file = QString::fromStdString((dir / "sparky.pk").string());
  SavePanels::setPanelsForTesting([&](QWidget*, const QString&, const QString&) { return file; }, {});
  struct RestorePanels {
    ~RestorePanels() { SavePanels::setPanelsForTesting({}, {}); }
  } restorePanels;
  for (const bool gen5 : {false, true}) {
    SCOPED_TRACE(gen5 ? "Black" : "Diamond");
    view.reset();
    const std::vector<g45::BoxedPokemon> boxed{{0, 3, g45::nicknamed()}, {0, 4, g45::pikachuTemplate()}};
    open(gen5 ? g45::gen5Image(2, boxed) : gen4Save(L4::diamondPearl, 2, boxed));
    const auto sparky = gen5 ? document.exportPk5(g45::Gen5Slot::boxSlot(0, 3))
                             : document.exportPk4(g45::Gen4Slot::boxSlot(0, 3));
    ASSERT_TRUE(sparky.has_value());
    std::ofstream(file.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(sparky->data()), static_cast<std::streamsize>(sparky->size()));
    if (gen5)
      view = std::make_unique<Gen5BrowserView>(document, GameVersion::black);
    else
      view = std::make_unique<Gen4BrowserView>(document, GameVersion::diamond);
    ModernBrowserView& pane = *view;
    const QString p = pane.backend().prefix() + QStringLiteral(".");
    const auto nickname = [&pane](const ModernSlot& slot) {
      const auto member = pane.backend().member(slot);
      return member ? member->nickname : QStringLiteral("<empty>");
    };
    const auto importEverywhere = [this] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      for (QAction* action : view->findChildren<QAction*>())
        if (action->text().startsWith(QStringLiteral("Import .")))
          action->trigger();
      QApplication::processEvents();
    };
    view->resize(1440, 900);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ASSERT_EQ(pane.selectedSlot(), ModernSlot::party(0));
    ASSERT_NE(pane.inspector(), nullptr);

    pane.setCenter(PartyBrowserCenter::boxAt(0));
    QApplication::processEvents();
    auto* occupied = find(view.get(), p + "boxCell.0.4");
    ASSERT_NE(occupied, nullptr);
    QGridLayout* grid = nullptr;
    for (auto* layout : view->findChildren<QGridLayout*>())
      if (layout->indexOf(occupied) >= 0)
        grid = layout;
    ASSERT_NE(grid, nullptr);
    QWidget* freeCell = grid->itemAtPosition(0, 5)->widget();
    QTest::mouseClick(freeCell, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pane.selectedSlot(), ModernSlot::boxSlot(0, 5));
    EXPECT_EQ(pane.inspector(), nullptr) << "a free slot has no inspector";
    EXPECT_EQ(pane.center(), PartyBrowserCenter::boxAt(0));

    const std::size_t before = undos();
    importEverywhere();
    EXPECT_EQ(undos(), before) << "no import is offered for the free slot";
    EXPECT_EQ(nickname(ModernSlot::party(0)), QStringLiteral("PIKACHU"));
    EXPECT_EQ(nickname(ModernSlot::boxSlot(0, 5)), QStringLiteral("<empty>"));

    click(view.get(), p + "boxCell.0.4");
    ASSERT_EQ(pane.selectedSlot(), ModernSlot::boxSlot(0, 4));
    ASSERT_NE(pane.inspector(), nullptr);
    importEverywhere();
    EXPECT_EQ(undos(), before + 1);
    EXPECT_EQ(nickname(ModernSlot::boxSlot(0, 4)), QStringLiteral("SPARKY")) << "the slot clicked";
    EXPECT_EQ(nickname(ModernSlot::party(0)), QStringLiteral("PIKACHU"));
  }
}

TEST_F(ModernBrowser, DropsTransferOnceAndRefuseForeignAndOwnCells)
{
  auto& pane = openGen4(gen4Save(L4::platinum, 2, {{0, 3, g45::nicknamed()}}));
  ModernStorageBoard& board = *pane.board();
  BrowserBackend& backend = pane.backend();
  const auto source = ModernSlot::boxSlot(0, 3);

  const std::size_t before = undos();
  EXPECT_FALSE(board.drop(backend.dragData(source).get(), source)) << "onto its own cell";
  QMimeData foreign; // the payload without this process's drag token
  foreign.setData(Gen4SlotTransfer::contentType.mimeTypeName(),
                  Gen4SlotTransfer::from(SaveDocument::Gen4Slot::boxSlot(0, 3)).encoded());
  EXPECT_FALSE(board.drop(&foreign, ModernSlot::boxSlot(0, 4)));
  EXPECT_FALSE(board.drop(backend.dragData(ModernSlot::boxSlot(0, 9)).get(), ModernSlot::boxSlot(0, 4)))
      << "an empty source";
  EXPECT_EQ(undos(), before);

  pane.setSelectedSlot(source);
  EXPECT_TRUE(board.drop(backend.dragData(source).get(), ModernSlot::boxSlot(1, 0)));
  EXPECT_EQ(undos(), before + 1);
  EXPECT_EQ(gen4At(g45::Gen4Slot::boxSlot(1, 0)).nickname(), "SPARKY");
  EXPECT_EQ(pane.selectedSlot(), source) << "a stale selection stays";
  EXPECT_EQ(pane.inspector(), nullptr);
  EXPECT_EQ(pane.center(), PartyBrowserCenter::party());

  // A Generation V payload is not a Generation IV one.
  EXPECT_FALSE(board.drop(Gen5SlotTransfer::from(SaveDocument::Gen5Slot::boxSlot(1, 0)).mimeData().get(),
                          ModernSlot::boxSlot(0, 0)));
}

TEST_F(ModernBrowser, Gen5BoardHasTwentyFourBoxesAndItsOwnNames)
{
  open(g45::gen5Image(2, {{23, 29, g45::nicknamed()}}));
  view = std::make_unique<Gen5BrowserView>(document, GameVersion::black);
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("gen5.partyCard.1")), nullptr);
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("gen5.createCard.3")), nullptr);
  view->setCenter(PartyBrowserCenter::boxAt(23));
  EXPECT_EQ(text(view.get(), "gen5.boxFooter"), QStringLiteral("1 stored  ·  Box 24 of 24"));
  auto* cell = find(view.get(), "gen5.boxCell.23.29");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->toolTip(), QStringLiteral("SPARKY"));
  click(view.get(), "gen5.boxForward");
  EXPECT_EQ(view->center(), PartyBrowserCenter::party());

  // A transfer through the Generation V payload moves the Pokémon into the party.
  auto& backend = view->backend();
  EXPECT_TRUE(view->board()->drop(backend.dragData(ModernSlot::boxSlot(23, 29)).get(), ModernSlot::party(5)));
  EXPECT_EQ(gen5().party().size(), 3u);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("gen5.partyRow.2")), nullptr);
}
