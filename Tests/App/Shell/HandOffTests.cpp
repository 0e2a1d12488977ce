// What the window does with files that second launches hand over.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include "OstrelTolv/Shell/SingleInstance.h"
#include "ShellTestSupport.h"

namespace {

using ostrel::AlertRequest;
using shellfix::Generation;

constexpr int waitMilliseconds = 10000;

// Answers every alert through `answer` for the life of the value.
struct AlertAnswers {
  explicit AlertAnswers(std::function<int(const AlertRequest&)> answer)
  {
    ostrel::Alert::setPresenterForTesting(
        [answer](QWidget*, const AlertRequest& request) { return answer(request); });
  }
  ~AlertAnswers() { ostrel::Alert::setPresenterForTesting({}); }
  AlertAnswers(const AlertAnswers&) = delete;
  AlertAnswers& operator=(const AlertAnswers&) = delete;
};

const QString discardBody = QStringLiteral("\u201CEmerald.sav\u201D has unsaved edits. Opening another save "
                                           "will discard them. This can't be undone.");

class HandOffTest : public shellfix::ShellTest {
protected:
  // Emerald with an unsaved edit.
  void openEdited()
  {
    open(Generation::gen3);
    ASSERT_TRUE(app->document().setMoney(1234));
  }
};

TEST_F(HandOffTest, ANewerRequestReplacesTheOneAskedAbout)
{
  struct Case {
    int answer; // to the question about the newer file: 0 "Discard Changes", 1 "Cancel"
    ostrel::LoadedSaveKind loaded;
  };
  for (const Case c : {Case{0, ostrel::LoadedSaveKind::gen5}, Case{1, ostrel::LoadedSaveKind::gen3}}) {
    SCOPED_TRACE(c.answer);
    openEdited();
    const QString diamond = writeSave(Generation::gen4);
    const QString black = writeSave(Generation::gen5);
    std::vector<AlertRequest> questions;
    int depth = 0;
    int deepest = 0;
    AlertAnswers answers([&](const AlertRequest& request) {
      questions.push_back(request);
      deepest = std::max(deepest, ++depth);
      // A third launch while the question about the second one is up; its Discard comes too late.
      if (questions.size() == 1)
        app->receiveHandOff(black);
      --depth;
      return questions.size() == 1 ? 0 : c.answer;
    });
    const int opensBefore = app->document().openGeneration();
    app->receiveHandOff(diamond);

    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(deepest, 1) << "one question at a time";
    EXPECT_EQ(questions[0].title, QStringLiteral("Discard unsaved changes?"));
    EXPECT_EQ(questions[0].body, discardBody);
    EXPECT_EQ(questions[1].body, discardBody);
    EXPECT_EQ(ostrel::kind(app->document().loaded()), c.loaded);
    EXPECT_EQ(app->document().openGeneration(), opensBefore + (c.answer == 0 ? 1 : 0))
        << "Diamond never opened";
    EXPECT_EQ(app->document().isDirty(), c.answer != 0);
  }
}

TEST_F(HandOffTest, TheQuestionOnScreenClosesWhenANewerRequestReplacesIt)
{
  openEdited();
  app->window().resize(1200, 800);
  app->window().show();
  const QString diamond = writeSave(Generation::gen4);
  const QString black = writeSave(Generation::gen5);

  // Plays the user: reads each message box that comes up, and a third launch arrives while the first is up.
  // Both questions read alike; each box is told apart by the number it is given when first seen.
  constexpr const char* seenAs = "handOffTest.seenAs";
  QStringList shown;
  bool replaced = false;
  QElapsedTimer waited;
  waited.start();
  QTimer user;
  user.setInterval(5);
  QObject::connect(&user, &QTimer::timeout, [&] {
    for (QMessageBox* box : app->window().findChildren<QMessageBox*>()) {
      if (!box->isVisible())
        continue;
      if (!box->property(seenAs).isValid()) {
        box->setProperty(seenAs, static_cast<int>(shown.size()));
        shown.append(box->text());
      }
      const bool newest = box->property(seenAs).toInt() > 0;
      if (!newest && !replaced && waited.elapsed() < waitMilliseconds) {
        replaced = true;
        app->receiveHandOff(black);
        return;
      }
      const QString choice = newest && waited.elapsed() < waitMilliseconds ? QStringLiteral("Discard Changes")
                                                                           : QStringLiteral("Cancel");
      for (QAbstractButton* button : box->buttons())
        if (button->text() == choice)
          button->click();
      return;
    }
  });
  user.start();
  app->receiveHandOff(diamond);
  user.stop();

  EXPECT_EQ(shown, QStringList({discardBody, discardBody}));
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen5);
  EXPECT_TRUE(app->window().findChildren<QMessageBox*>().isEmpty()) << "no question is left behind";
  app->window().hide();
}

TEST_F(HandOffTest, AMissingFileOrAFolderShowsTheAlertAFirstLaunchShows)
{
  std::filesystem::create_directories(world.save("Folder.sav"));
  for (const QString& path :
       {docfix::qpath(world.save("Missing.sav")), docfix::qpath(world.save("Folder.sav"))}) {
    SCOPED_TRACE(path.toStdString());
    std::vector<AlertRequest> alerts;
    AlertAnswers answers([&](const AlertRequest& request) {
      alerts.push_back(request);
      return 0;
    });
    makeApp({path}).start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, waitMilliseconds)) << "first launch";
    app->window().hide();

    makeApp().start();
    const std::optional<QString> handed = ostrel::SingleInstance::acceptedPath(path.toUtf8());
    ASSERT_TRUE(handed.has_value()) << "the running instance takes it";
    app->receiveHandOff(handed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 2; }, waitMilliseconds)) << "second launch";
    EXPECT_EQ(alerts[1].title, alerts[0].title);
    EXPECT_EQ(alerts[1].body, alerts[0].body);
    EXPECT_EQ(alerts[1].buttons, alerts[0].buttons);
    EXPECT_EQ(alerts[1].title, QStringLiteral("Couldn\u2019t Open Save"));
    EXPECT_TRUE(alerts[1].body.contains(QFileInfo(path).fileName())) << alerts[1].body.toStdString();
    app->window().hide();
  }
}

// A file a second launch handed over that the instance will not take is refused in the window's alert, in
// words that say what is wrong with its path; the window comes forward.
TEST_F(HandOffTest, AFileTheInstanceRefusesIsReportedInItsWindow)
{
  const std::filesystem::path runtime = dir.path() / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const std::filesystem::path loop = world.save("Loop.sav");
  std::filesystem::create_symlink(loop, loop);
  makeApp().start();
  ostrel::SingleInstance running(docfix::qpath(runtime / "instance"));
  ASSERT_TRUE(running.listen());
  QObject::connect(&running, &ostrel::SingleInstance::refused,
                   [this](const QString& name, const QString& reason) { app->refuseHandOff(name, reason); });
  std::vector<AlertRequest> alerts;
  AlertAnswers answers([&](const AlertRequest& request) {
    alerts.push_back(request);
    return 0;
  });

  const QByteArray path = QFile::encodeName(docfix::qpath(loop));
  QByteArray message(ostrel::SingleInstance::lengthBytes, '\0');
  qToBigEndian(static_cast<quint32>(path.size()), message.data());
  QLocalSocket sender;
  sender.connectToServer(docfix::qpath(runtime / "instance"));
  ASSERT_TRUE(sender.waitForConnected(waitMilliseconds));
  sender.write(message + path);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, waitMilliseconds));
  EXPECT_EQ(sender.readAll(), QByteArray("NO\n"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.empty(); }, waitMilliseconds));
  EXPECT_EQ(alerts[0].title, QStringLiteral("Couldn\u2019t Open Save"));
  EXPECT_EQ(alerts[0].body,
            QStringLiteral("Couldn't open \u201C%1\u201D: its path leads into a loop of symbolic links.")
                .arg(docfix::qpath(loop)));
  EXPECT_TRUE(app->window().isVisible());
  app->window().hide();
}

} // namespace
