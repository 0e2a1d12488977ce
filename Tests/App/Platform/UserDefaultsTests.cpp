#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "OstrelTolv/Platform/AppPaths.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "Support/TempDir.h"

using namespace ostrel;

TEST(UserDefaults, TypedReadsSurviveAReload)
{
  quarn::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "defaults.ini").string());
  {
    UserDefaults d(path);
    d.setBool("flag", false);
    d.setStringList("one", {"ruby"});
    d.setStringList("two", {"ruby", "emerald"});
    d.setString("text", "fireRed");
    d.sync();
  }
  UserDefaults d(path);
  EXPECT_EQ(d.boolValue("flag"), false);
  EXPECT_TRUE(d.boolValue("missing", true));
  EXPECT_EQ(d.stringList("one"), QStringList{"ruby"});
  EXPECT_EQ(d.stringList("two"), (QStringList{"ruby", "emerald"}));
  EXPECT_EQ(d.stringValue("text"), QStringLiteral("fireRed"));
  EXPECT_FALSE(d.stringList("text").has_value());
  d.remove("one");
  EXPECT_FALSE(d.contains("one"));
}

// Setting what is stored, or removing what is absent, leaves the file alone: every launch does both.
TEST(UserDefaults, UnchangedValuesAreNotWrittenAgain)
{
  quarn::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "defaults.ini").string());
  {
    UserDefaults d(path);
    d.remove("start.tab");
    d.sync();
    EXPECT_FALSE(QFile::exists(path)) << "removing an absent key wrote the file";
    d.setString("game", "emerald");
    d.setStringList("owned", {"emerald", "platinum"});
    d.setData("blob", QByteArray("\x01\x02"));
    d.sync();
  }
  const QDateTime past = QDateTime::currentDateTime().addDays(-3);
  const auto stamp = [&] {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(past, QFileDevice::FileModificationTime));
  };
  const auto written = [&] { return QFileInfo(path).lastModified() != past; };
  stamp();
  UserDefaults d(path);
  d.setString("game", "emerald");
  d.setStringList("owned", {"emerald", "platinum"});
  d.setData("blob", QByteArray("\x01\x02"));
  d.remove("start.tab");
  d.sync();
  EXPECT_FALSE(written());

  d.setString("game", "platinum");
  d.sync();
  EXPECT_TRUE(written());
  stamp();
  d.setStringList("owned", {"emerald"});
  d.sync();
  EXPECT_TRUE(written());
  stamp();
  d.remove("game");
  d.sync();
  EXPECT_TRUE(written());
  EXPECT_FALSE(d.contains("game"));

  UserDefaults reloaded(path);
  EXPECT_EQ(reloaded.stringList("owned"), QStringList{"emerald"});
  EXPECT_EQ(reloaded.dataValue("blob"), QByteArray("\x01\x02"));
}

TEST(UserDefaults, TextualBooleansFromAnIniFile)
{
  quarn::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "hand.ini").string());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\nyes=true\nno=false\njunk=maybe\n");
  f.close();
  UserDefaults d(path);
  EXPECT_EQ(d.boolValue("yes"), true);
  EXPECT_EQ(d.boolValue("no"), false);
  EXPECT_FALSE(d.boolValue("junk").has_value());
}

TEST(AppPaths, FoldersLiveUnderTheOverride)
{
  quarn::test::TempDir dir;
  qputenv("OSTRELTOLV_APP_SUPPORT_DIR", QByteArray::fromStdString(dir.path().string()));
  const QString base = QDir(QString::fromStdString(dir.path().string())).filePath("OstrelTolv");
  EXPECT_EQ(AppPaths::applicationSupport(), base);
  EXPECT_EQ(AppPaths::backupsFolder(), base + "/Backups");
  EXPECT_EQ(AppPaths::walkthroughFolder(), base + "/Walkthrough");
  EXPECT_EQ(AppPaths::updatesFolder(), base + "/Updates");
  qunsetenv("OSTRELTOLV_APP_SUPPORT_DIR");
}
