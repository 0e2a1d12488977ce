// A save the game would refuse is named in an alert when it opens.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace {

class DamagedSaveAlert : public shellfix::ShellTest {
protected:
  shellfix::AlertRecorder alerts;
};

TEST_F(DamagedSaveAlert, OpeningASaveTheGameWouldRefuseSaysSoOnceWithTheFileName)
{
  using quarn::Gen4SaveFile;
  // The general block is intact only in the primary copy and the storage block only in the backup.
  const auto damaged = world.saves() / "Refused.sav";
  docfix::writeFile(damaged, quarn::test::Gen4ImageBuilder(Gen4SaveFile::Layout::heartGoldSoulSilver)
                                 .corrupt(Gen4SaveFile::BlockKind::general, Gen4SaveFile::Copy::backup)
                                 .corrupt(Gen4SaveFile::BlockKind::storage, Gen4SaveFile::Copy::primary)
                                 .build());
  makeApp();
  app->window().resize(1200, 800);
  app->window().show();
  drain();

  alerts.answer = 0;
  app->openFile(writeSave(shellfix::Generation::gen4));
  drain();
  EXPECT_TRUE(alerts.requests.empty()) << "an intact save opens without a word";

  app->openFile(docfix::qpath(damaged));
  drain();
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_TRUE(alerts.requests[0].title.contains(QStringLiteral("Refused.sav")));
  EXPECT_TRUE(alerts.requests[0].body.contains(QStringLiteral("would refuse to load it")));
  EXPECT_EQ(alerts.requests[0].buttons, QStringList{QStringLiteral("OK")});

  // Edits, undo and a later look at the window do not repeat it.
  ASSERT_TRUE(app->document().setGen4Money(5));
  app->document().undo();
  app->window().hide();
  app->window().show();
  drain();
  EXPECT_EQ(alerts.requests.size(), 1u);
}

TEST_F(DamagedSaveAlert, ASaveWhoseNewestCopyIsDamagedSaysSoOnceAndNamesTheCopySavingWrites)
{
  using quarn::Gen5SaveFile;
  const auto fallback = world.saves() / "White.sav";
  docfix::writeFile(fallback, quarn::test::Gen5ImageBuilder(Gen5SaveFile::Layout::blackWhite)
                                  .setSaveCounter(Gen5SaveFile::Copy::backup, 2)
                                  .corruptBlock(Gen5SaveFile::Copy::backup, 27)
                                  .build());
  makeApp();
  app->window().resize(1200, 800);
  app->window().show();
  drain();
  alerts.answer = 0;
  app->openFile(docfix::qpath(fallback));
  drain();
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_TRUE(alerts.requests[0].title.contains(QStringLiteral("White.sav")));
  EXPECT_TRUE(alerts.requests[0].body.startsWith(
      QStringLiteral("The newest save is damaged; the previous one is shown. Saving writes to it (the first "
                     "half of the file)")));
  ASSERT_TRUE(app->document().setGen5Money(5));
  drain();
  EXPECT_EQ(alerts.requests.size(), 1u);
}

} // namespace
