#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "OstrelTolv/Services/WalkthroughService.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace ostrel {
namespace {

using quarn::test::TempDir;
using quarn::test::TestGameDb;

WalkthroughService::StoreOpener openerFor(const std::filesystem::path& path)
{
  return [path] { return std::make_unique<quarn::WalkthroughSQLiteStore>(path.string()); };
}

TEST(WalkthroughService, KeepsTheLoadErrorOfAWrongSchema)
{
  TestGameDb old(TestGameDb::Options{27, true});
  TempDir dir;
  WalkthroughService service(openerFor(old.path()), dir.path());
  EXPECT_EQ(service.store(), nullptr);
  ASSERT_TRUE(service.loadError().has_value());
  EXPECT_EQ(*service.loadError(), "gamedata.sqlite schema version 27 != expected 28");

  // The file stores work without the database.
  const quarn::SaveIdentity identity(quarn::GameVariant::emerald, 1, 2, "MAY", 1);
  service.progress().setTicked("a", true, identity, quarn::GameVersion::emerald, 3, 4);
  EXPECT_EQ(service.progress().ticks(identity, quarn::GameVersion::emerald).size(), 1u);

  TestGameDb current;
  WalkthroughService opened(openerFor(current.path()), dir.path());
  EXPECT_NE(opened.store(), nullptr);
  EXPECT_EQ(opened.loadError(), std::nullopt);
}

TEST(WalkthroughService, SharedIsOneInstanceWithTheFilesInTheWalkthroughFolder)
{
  TempDir support;
  const QByteArray previous = qgetenv("OSTRELTOLV_APP_SUPPORT_DIR");
  qputenv("OSTRELTOLV_APP_SUPPORT_DIR", QByteArray::fromStdString(support.path().string()));
  EXPECT_EQ(WalkthroughService::walkthroughDirectory(), support.path() / "OstrelTolv" / "Walkthrough");

  WalkthroughService& first = WalkthroughService::shared();
  EXPECT_EQ(&first, &WalkthroughService::shared());
  EXPECT_NE(first.store() == nullptr, !first.loadError().has_value())
      << "exactly one of store and load error";
  EXPECT_EQ(first.progress().directory(), first.notes().directory());
  qputenv("OSTRELTOLV_APP_SUPPORT_DIR", previous);
}

} // namespace
} // namespace ostrel
