#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "OstrelTolv/Update/UpdaterModule.h"
#include "Support/TempDir.h"

namespace {

namespace UpdaterModule = ostrel::UpdaterModule;

QString executableFolder()
{
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

// The tests' executable has a copy of the module beside it, as the application has.
TEST(UpdaterModule, LoadsFromTheFirstAbsoluteFolderThatHoldsAWorkingModule)
{
  const OstrelUpdaterModule* module = UpdaterModule::get();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(UpdaterModule::loadFrom({executableFolder()}), module);

  quarn::test::TempDir temp;
  const QString empty = QString::fromStdString(temp.path().string());
  const QString broken = QString::fromStdString((temp / "broken").string());
  ASSERT_TRUE(QDir().mkpath(broken));
  QFile file(QDir(broken).filePath(QString::fromLatin1(UpdaterModule::fileName)));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a library");
  file.close();
  EXPECT_EQ(UpdaterModule::loadFrom({empty}), nullptr);
  EXPECT_EQ(UpdaterModule::loadFrom({broken}), nullptr);
  EXPECT_EQ(UpdaterModule::loadFrom({empty, broken, executableFolder()}), module);
}

TEST(UpdaterModule, NeverLooksInTheWorkingFolder)
{
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(executableFolder()));
  const OstrelUpdaterModule* relative =
      UpdaterModule::loadFrom({QStringLiteral("."), QString(), QStringLiteral("lib")});
  QDir::setCurrent(before);
  EXPECT_EQ(relative, nullptr);
}

} // namespace
