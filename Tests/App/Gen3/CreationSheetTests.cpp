#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"
#include "OstrelTolv/Gen3/BrowserView.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Platform/UserDefaults.h"

using namespace ostrel;
using namespace g3fix;

namespace {

class CreationSheetTest : public Gen3DocumentTest {
protected:
  void SetUp() override
  {
    Gen3DocumentTest::SetUp();
    defaults = std::make_unique<UserDefaults>(QString::fromStdString((dir.path() / "d.ini").string()));
  }
  void TearDown() override { view.reset(); }

  // The workbench with the sheet factory wired as the application wires it.
  void showWorkbench()
  {
    SaveContents contents;
    contents.party = partyOf(2);
    contents.boxed = {{0, 0, makePokemon(pikachu, 5, false)}};
    open(contents);
    browser.resetSelection(&save());
    view = std::make_unique<BrowserView>(document, browser);
    view->setCreationSheetFactory([this](SaveDocument& d, BrowserModel& b, QWidget* parent) {
      return new CreationSheet(d, b, *defaults, parent);
    });
    view->resize(1440, 900);
    view->show();
    QApplication::processEvents();
  }

  CreationSheet* present()
  {
    browser.presentCreation(SaveDocument::CreateDestination::toParty(), &save());
    QApplication::processEvents();
    return view->findChild<CreationSheet*>();
  }

  quarn::test::TempDir dir;
  std::unique_ptr<UserDefaults> defaults;
  BrowserModel browser;
  std::unique_ptr<BrowserView> view;
};

TEST_F(CreationSheetTest, OpensSeededOnBasicsAndEscapeDismisses)
{
  showWorkbench();
  QPointer<CreationSheet> sheet = present();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->size(), QSize(1000, 752));
  EXPECT_EQ(sheet->tab(), CreationTab::basics);
  EXPECT_TRUE(sheet->model().draft().seeded());
  EXPECT_EQ(sheet->model().draft().originGame(), 3);

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(sheet, &escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(sheet);
  EXPECT_FALSE(browser.creationPresented());

  // A new presentation builds a new draft.
  CreationSheet* again = present();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->model().draft().level(), 5);
}

TEST_F(CreationSheetTest, SegmentsActWhenThePressEndsOutside)
{
  showWorkbench();
  CreationSheet* sheet = present();
  ASSERT_NE(sheet, nullptr);
  auto* stats = sheet->findChild<CreationSegment*>(QStringLiteral("creation.tab.stats"));
  ASSERT_NE(stats, nullptr);
  const QPointF inside(5, 5);
  const QPointF outside(-40, -40);
  QMouseEvent press(QEvent::MouseButtonPress, inside, stats->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(stats, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, outside, stats->mapToGlobal(outside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(stats, &release);
  EXPECT_EQ(sheet->tab(), CreationTab::stats);
  EXPECT_TRUE(stats->isOn());
}

TEST_F(CreationSheetTest, AddWritesNavigatesAndCloses)
{
  showWorkbench();
  QPointer<CreationSheet> sheet = present();
  ASSERT_TRUE(sheet);
  sheet->model().draft().setStrict(false);
  sheet->model().draft().changeSpecies(raichu, GameDataService::shared());
  ASSERT_TRUE(sheet->model().canAdd()) << sheet->model().bottomWarning().value_or(QString()).toStdString();
  EXPECT_TRUE(sheet->addButton()->isEnabled());
  sheet->addButton()->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(sheet);
  EXPECT_EQ(speciesAt(SlotLocation::party(2)), raichu);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(2));
  EXPECT_FALSE(browser.creationPresented());
}

// The legality card's summary keeps to two lines: a longer message ends in an ellipsis, whole in the tooltip,
// and the card is as tall as the lines it shows.
TEST_F(CreationSheetTest, TheLegalitySummaryKeepsToTwoLines)
{
  // A species met only as static encounters at a few fixed levels: met at level 20 it reads "… can't have
  // been met at level 20 — its only Generation III encounters are at levels …", longer than two lines.
  store->addSpecies(speciesRow(151, "Mew", {100, 100, 100, 100, 100, 100}, 255, {28}));
  for (const std::int64_t level : {10, 30, 50, 70}) {
    quarn::SpeciesAcquisition row;
    row.speciesInternalID = 151;
    row.method = quarn::AcquisitionMethod::staticEncounter;
    row.levelMin = level;
    row.levelMax = level;
    store->acquisitionLists[quarn::GameVersion::emerald].push_back(row);
  }
  showWorkbench();
  CreationSheet* sheet = present();
  ASSERT_NE(sheet, nullptr);
  auto& draft = sheet->model().draft();
  draft.changeSpecies(151, GameDataService::shared());
  draft.setLevel(20);
  draft.setMetLevel(20);
  QApplication::processEvents();
  auto* summary = sheet->findChild<QLabel*>(QStringLiteral("creation.legalitySummary"));
  ASSERT_NE(summary, nullptr);
  const QString message = CreationSheetModel::legalitySummary(sheet->model().legality());
  ASSERT_GT(summary->fontMetrics().horizontalAdvance(message), 2 * summary->width())
      << "a message longer than two lines: " << message.toStdString();
  const int needed = summary->heightForWidth(summary->width());
  EXPECT_GE(summary->height(), needed) << "every line shown is whole";
  EXPECT_LE(needed, 2 * summary->fontMetrics().lineSpacing() + 2) << "at most two lines";
  EXPECT_GT(needed, summary->fontMetrics().lineSpacing() + 2) << "two lines";
  EXPECT_TRUE(summary->text().endsWith(QChar(0x2026))) << summary->text().toStdString();
  EXPECT_EQ(summary->toolTip(), message) << "the whole message";

  draft.setLevel(30);
  draft.setMetLevel(30);
  QApplication::processEvents();
  EXPECT_EQ(summary->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
            CreationSheetModel::legalitySummary(sheet->model().legality()));
  EXPECT_TRUE(summary->toolTip().isEmpty()) << "a message that fits has no tooltip";
}

// Return in the species search with nothing listed is the search's: it neither picks nor reaches the sheet's
// Add. With a result it picks that species and the sheet stays open.
TEST_F(CreationSheetTest, ReturnInTheSpeciesSearchStaysInTheSearch)
{
  showWorkbench();
  QPointer<CreationSheet> sheet = present();
  ASSERT_TRUE(sheet);
  sheet->model().draft().setStrict(false);
  sheet->model().draft().changeSpecies(raichu, GameDataService::shared());
  ASSERT_TRUE(sheet->model().canAdd()) << "Return reaching the sheet would add";
  auto* field = sheet->findChild<SpeciesSearchField*>(QStringLiteral("creation.species"));
  ASSERT_NE(field, nullptr);
  QTest::mouseClick(field->button(), Qt::LeftButton);
  QApplication::processEvents();
  PickerPopup* popup = field->popup();
  ASSERT_TRUE(popup->isVisible());
  QTest::keyClicks(popup->searchField(), QStringLiteral("zzz"));
  ASSERT_TRUE(field->shownRows().empty());
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    // The search keeps the key: no shortcut of the sheet takes it, and it goes no further than the field.
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
    override.ignore();
    QApplication::sendEvent(popup->searchField(), &override);
    EXPECT_TRUE(override.isAccepted()) << "the sheet's Return shortcut would take it";
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(popup->searchField(), &press);
    EXPECT_TRUE(press.isAccepted()) << "left for the windows beneath";
    QTest::keyClick(popup->searchField(), key);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(sheet) << "the sheet did not add and close";
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(speciesAt(SlotLocation::party(2)), 0);
    EXPECT_EQ(sheet->model().draft().species(), raichu);
  }

  QTest::keyClick(popup->searchField(), Qt::Key_Backspace);
  QTest::keyClick(popup->searchField(), Qt::Key_Backspace);
  QTest::keyClick(popup->searchField(), Qt::Key_Backspace);
  QTest::keyClicks(popup->searchField(), QStringLiteral("pika"));
  QTest::keyClick(popup->searchField(), Qt::Key_Return);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(sheet->model().draft().species(), pikachu);
  EXPECT_EQ(speciesAt(SlotLocation::party(2)), 0);
}

} // namespace
