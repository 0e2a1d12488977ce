// The launch's first frame: work handed over while it is pending waits for the start task, then runs in
// order, one piece per turn of the event loop, without the pieces whose owner went away.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include "OstrelTolv/Design/FirstFrame.h"

namespace ostrel {
namespace {

TEST(FirstFrame, WorkRunsAtOnceOutsideALaunch)
{
  QObject owner;
  std::string ran;
  EXPECT_FALSE(FirstFrame::pending());
  FirstFrame::afterFirstFrame(&owner, [&] { ran += 'a'; });
  EXPECT_EQ(ran, "a");
}

TEST(FirstFrame, HandedOverWorkWaitsForTheStartTaskAndRunsOnePiecePerTurn)
{
  QObject owner;
  auto leaving = std::make_unique<QObject>();
  std::string ran;
  FirstFrame::begin();
  EXPECT_TRUE(FirstFrame::pending());
  FirstFrame::afterFirstFrame(&owner, [&] { ran += 'a'; });
  FirstFrame::afterFirstFrame(leaving.get(), [&] { ran += 'x'; });
  FirstFrame::afterFirstFrame(&owner, [&] { ran += 'b'; });

  // Painted: nothing more is built for the frame, and what comes now still waits.
  FirstFrame::painted();
  EXPECT_FALSE(FirstFrame::pending());
  FirstFrame::afterFirstFrame(&owner, [&] { ran += 'c'; });
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ran, "");

  leaving.reset();
  FirstFrame::release();
  EXPECT_EQ(ran, "") << "the first piece runs on the next turn";
  const std::string expected = "abc";
  for (std::size_t turn = 1; turn <= expected.size(); ++turn) {
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, expected.substr(0, turn));
  }
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ran, expected);

  // Released, the next piece runs at once.
  FirstFrame::afterFirstFrame(&owner, [&] { ran += 'd'; });
  EXPECT_EQ(ran, "abcd");
}

} // namespace
} // namespace ostrel
