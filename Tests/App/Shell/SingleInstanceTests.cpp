// A second launch hands its file to the running instance.
#include <future>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "App/Document/DocumentTestSupport.h"
#include "OstrelTolv/Shell/SingleInstance.h"
#include "Support/TempDir.h"

namespace {

using ostrel::SingleInstance;

class SingleInstanceTest : public ::testing::Test {
protected:
  // A second launch, on its own thread while this one serves.
  std::optional<bool> launch(const std::optional<QString>& path)
  {
    auto answer = std::async(std::launch::async, [this, path] { return SingleInstance::handOff(name, path); });
    QElapsedTimer waited;
    waited.start();
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && waited.elapsed() < 10000)
      QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return answer.get();
  }

  QString file(const char* fileName)
  {
    const QString path = QDir(docfix::qpath(dir.path())).filePath(QString::fromLatin1(fileName));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("save");
    return path;
  }

  quarn::test::TempDir dir;
  QString name = SingleInstance::serverName(docfix::qpath(dir.path() / "support"));
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsFileToTheRunningInstance)
{
  EXPECT_EQ(SingleInstance::handOff(name, file("Gold.sav")), std::nullopt) << "no instance: start as before";

  SingleInstance running(name);
  ASSERT_TRUE(running.listen());
  std::vector<std::optional<QString>> received;
  QObject::connect(&running, &SingleInstance::received,
                   [&](const std::optional<QString>& path) { received.push_back(path); });
  SingleInstance second(name);
  EXPECT_FALSE(second.listen()) << "one instance listens";

  const QString save = file("Gold.sav");
  EXPECT_EQ(launch(save), std::optional<bool>(true));
  EXPECT_EQ(launch(std::nullopt), std::optional<bool>(true)) << "without a file the window comes forward";
  EXPECT_EQ(launch(save + QStringLiteral(".missing")), std::optional<bool>(false));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], QDir::cleanPath(save));
  EXPECT_EQ(received[1], std::nullopt);
}

TEST_F(SingleInstanceTest, OnlyAnAbsolutePathOfAnExistingFileIsTaken)
{
  const QString save = file("Crystal.sav");
  struct Case {
    QByteArray message;
    bool taken;
  };
  const std::vector<Case> cases{
      {save.toUtf8(), true},
      {QByteArray("Crystal.sav"), false},
      {docfix::qpath(dir.path()).toUtf8(), false}, // a folder
      {save.toUtf8() + QByteArray("\x01"), false},
      {save.toUtf8() + QByteArray("\xC3"), false}, // not UTF-8
      {QByteArray("/") + QByteArray(SingleInstance::maximumMessageBytes, 'a'), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SingleInstance::acceptedPath(c.message).has_value(), c.taken) << c.message.left(60).toStdString();
}

TEST_F(SingleInstanceTest, ASocketLeftByAnInstanceThatEndedIsReplaced)
{
  QFile stale(name);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly)) << name.toStdString();
  stale.close();
  SingleInstance running(name);
  EXPECT_TRUE(running.listen());
  EXPECT_EQ(launch(std::nullopt), std::optional<bool>(true));
}

} // namespace
