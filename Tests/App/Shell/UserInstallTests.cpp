// "--install-user": the user-level layout made from a release tree.
#include <filesystem>
#include <fstream>

#include <QLockFile>

#include "OstrelTolv/Shell/AfterUpdate.h"
#include "OstrelTolv/Shell/UserInstall.h"
#include "ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace UserInstall = ostrel::UserInstall;

class UserInstallTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const fs::path tree = dir / "ostreltolv-1.2.0";
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "lib");
    std::ofstream(tree / "release.json") << R"({"identifier":"dev.morvane.ostreltolv","version":"1.2.0"})";
    std::ofstream(tree / "bin/ostreltolv") << "\x7f"
                                              "ELF";
    fs::permissions(tree / "bin/ostreltolv", fs::perms(0755));
    std::ofstream(tree / "lib/libQt6Core.so.6") << "lib";
    locations = {q(tree), q(dir / "data/ostreltolv"), q(dir / "home/.local/bin"),
                 q(dir / "data/applications")};
  }
  static QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

  quarn::test::TempDir dir;
  UserInstall::Locations locations;
};

TEST_F(UserInstallTest, MakesTheLayoutTheLinkAndTheDesktopEntry)
{
  ASSERT_EQ(UserInstall::install(locations), std::nullopt);
  const fs::path root = dir / "data/ostreltolv";
  EXPECT_TRUE(fs::exists(root / "versions/1.2.0/lib/libQt6Core.so.6"));
  EXPECT_TRUE(fs::exists(root / "install.json"));
  EXPECT_EQ(fs::read_symlink(root / "current"), "versions/1.2.0");
  EXPECT_EQ(fs::read_symlink(dir / "home/.local/bin/ostreltolv"), root / "current/bin/ostreltolv");
  std::ifstream entry(dir / "data/applications/dev.morvane.ostreltolv.desktop");
  const std::string text((std::istreambuf_iterator<char>(entry)), {});
  EXPECT_NE(text.find("Exec=\"" + (root / "current/bin/ostreltolv").string() + "\" %f"), std::string::npos);

  // Again: nothing breaks, the version folder is kept.
  EXPECT_EQ(UserInstall::install(locations), std::nullopt);
}

TEST_F(UserInstallTest, RefusesAForeignTreeAndNeverReplacesAFile)
{
  std::ofstream(fs::path(locations.releaseTree.toStdString()) / "release.json")
      << R"({"identifier":"x","version":"1.2.0"})";
  EXPECT_TRUE(UserInstall::install(locations).has_value());
  EXPECT_FALSE(fs::exists(dir / "data/ostreltolv/current"));

  std::ofstream(fs::path(locations.releaseTree.toStdString()) / "release.json")
      << R"({"identifier":"dev.morvane.ostreltolv","version":"1.2.0"})";
  fs::create_directories(dir / "home/.local/bin");
  std::ofstream(dir / "home/.local/bin/ostreltolv") << "my own script";
  EXPECT_TRUE(UserInstall::install(locations).has_value());
  std::ifstream kept(dir / "home/.local/bin/ostreltolv");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "my own script");
}

TEST(AfterUpdateLock, ASecondInstanceWaitsOnlyAfterAnUpdate)
{
  quarn::test::TempDir dir;
  const QString path = QString::fromStdString((dir / "instance.lock").string());
  QLockFile first(path);
  ASSERT_TRUE(ostrel::AfterUpdate::takeInstanceLock(first, false));
  QLockFile second(path);
  EXPECT_FALSE(ostrel::AfterUpdate::takeInstanceLock(second, true, 200)) << "held by the running instance";
  first.unlock();
  EXPECT_TRUE(ostrel::AfterUpdate::takeInstanceLock(second, true, 200));
}

} // namespace
