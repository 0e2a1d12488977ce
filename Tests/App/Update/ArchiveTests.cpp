#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "OstrelTolv/Update/ReleaseArchive.h"
#include "OstrelTolv/Update/UpdateError.h"
#include "Support/TempDir.h"
#include "UpdateTestSupport.h"

namespace {

namespace ReleaseArchive = ostrel::ReleaseArchive;
using ostrel::UpdateError;
using ostrel::UpdateException;
using updatetest::Entry;

struct HostileCase {
  const char* name;
  std::vector<Entry> extra;
  UpdateError expected;
};

// Archives that must never be unpacked, each added to an otherwise valid 2.0 release.
std::vector<HostileCase> hostileArchives()
{
  const std::string top = "ostreltolv-2.0/";
  return {
      {"dot-dot", {{top + "../evil", Entry::file, "x", 0644, {}}}, UpdateError::unzipFailed},
      {"dot-dot top", {{"../evil", Entry::file, "x", 0644, {}}}, UpdateError::unzipFailed},
      {"absolute", {{"/tmp/ostrel-evil", Entry::file, "x", 0644, {}}}, UpdateError::unzipFailed},
      {"outside symlink",
       {{top + "lib", Entry::symlink, {}, 0777, "../../.."}, {top + "lib/evil", Entry::file, "x", 0644, {}}},
       UpdateError::unzipFailed},
      {"absolute symlink", {{top + "lib", Entry::symlink, {}, 0777, "/etc"}}, UpdateError::unzipFailed},
      {"write through in-tree symlink",
       {{top + "lib", Entry::symlink, {}, 0777, "bin"}, {top + "lib/evil", Entry::file, "x", 0644, {}}},
       UpdateError::unzipFailed},
      {"setuid", {{top + "bin/helper", Entry::file, "x", 04755, {}}}, UpdateError::unzipFailed},
      {"setgid dir", {{top + "var/", Entry::directory, {}, 02755, {}}}, UpdateError::unzipFailed},
      {"hard link",
       {{top + "bin/copy", Entry::hardlink, {}, 0755, top + "bin/ostreltolv"}},
       UpdateError::unzipFailed},
      {"fifo", {{top + "pipe", Entry::fifo, {}, 0644, {}}}, UpdateError::unzipFailed},
      {"two tops", {{"other/", Entry::directory, {}, 0755, {}}}, UpdateError::unzipFailed},
      {"over-cap file",
       {{top + "big.bin", Entry::file, std::string(300 * 1024, 'z'), 0644, {}}},
       UpdateError::unzipFailed},
      {"duplicate", {{top + "release.json", Entry::file, "{}", 0644, {}}}, UpdateError::unzipFailed},
  };
}

class ReleaseArchiveTest : public ::testing::Test {
protected:
  quarn::test::TempDir temp;
  ostrel::ArchiveLimits limits{100, 256 * 1024, 200};

  QString write(const QByteArray& bytes, const std::string& name = "release.tar.xz")
  {
    const QString path = QString::fromStdString((temp / name).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }

  std::optional<UpdateError> inspect(const QByteArray& archive, const QString& version = "2.0",
                                     const QString& current = "1.0")
  {
    try {
      ReleaseArchive::inspect(write(archive), version, current, limits);
      return std::nullopt;
    } catch (const UpdateException& error) {
      EXPECT_TRUE(error.failure().kind);
      return error.failure().kind.value_or(UpdateError::installFailed);
    }
  }
};

TEST_F(ReleaseArchiveTest, AValidReleaseInspectsAndExtractsWithForcedModes)
{
  for (const bool zip : {false, true}) {
    const QByteArray archive = updatetest::buildArchive(updatetest::releaseEntries("2.0"), zip);
    EXPECT_EQ(inspect(archive), std::nullopt) << zip;
    const auto destination = temp / (zip ? "zip-out" : "tar-out");
    std::filesystem::create_directory(destination);
    ReleaseArchive::extract(write(archive), "2.0", QString::fromStdString(destination.string()), limits);
    const auto tree = updatetest::snapshot(destination);
    std::string listing;
    for (const auto& [path, description] : tree)
      listing += path + " ";
    ASSERT_EQ(tree.size(), 6u) << zip << ": " << listing;
    EXPECT_EQ(tree.at("bin").substr(0, 6), "40755 ");
    EXPECT_EQ(tree.at("bin/ostreltolv").substr(0, 7), "100755 ");
    EXPECT_EQ(tree.at("share"), "40755 ");
    EXPECT_EQ(tree.at("share/notes.txt"), "100644 notes");
    EXPECT_EQ(tree.at("share/readme"), "120777 notes.txt");
    EXPECT_TRUE(
        ReleaseArchive::isElfExecutable(QString::fromStdString((destination / "bin/ostreltolv").string())));
  }
}

TEST_F(ReleaseArchiveTest, HostileEntriesAreRefusedBeforeAnythingIsWritten)
{
  for (const HostileCase& c : hostileArchives()) {
    auto entries = updatetest::releaseEntries("2.0");
    entries.insert(entries.end(), c.extra.begin(), c.extra.end());
    const QByteArray archive = updatetest::buildArchive(entries);
    EXPECT_EQ(inspect(archive), c.expected) << c.name;
    const auto destination = temp / (std::string("out-") + c.name);
    std::filesystem::create_directory(destination);
    EXPECT_THROW(
        ReleaseArchive::extract(write(archive), "2.0", QString::fromStdString(destination.string()), limits),
        UpdateException)
        << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/ostrel-evil"));
}

TEST_F(ReleaseArchiveTest, TreeIdentityAndVersionChecks)
{
  const auto archive = [](const std::string& version,
                          const std::string& identifier = "dev.morvane.ostreltolv",
                          const std::string& top = {}) {
    return updatetest::buildArchive(updatetest::releaseEntries(version, identifier, top));
  };
  EXPECT_EQ(inspect(archive("2.0", "dev.morvane.ostreltolv", "OstrelTolv.app")), UpdateError::appNotFound);
  EXPECT_EQ(inspect(archive("2.0", "dev.morvane.other")), UpdateError::invalidBundleID);
  EXPECT_EQ(inspect(archive("2.0", "")), UpdateError::invalidBundleID);
  EXPECT_EQ(inspect(archive("2.0"), "2.0", "2.0"), UpdateError::notNewer);
  EXPECT_EQ(inspect(archive("2.0"), "2.0", "3.1"), UpdateError::notNewer);
  // release.json naming another version than the feed, inside the feed version's folder.
  EXPECT_EQ(inspect(archive("2.1", "dev.morvane.ostreltolv", "ostreltolv-2.0")), UpdateError::notNewer);
  EXPECT_EQ(inspect(archive("2.0"), "2.0.0", "1.0"), UpdateError::appNotFound);

  auto noBinary = updatetest::releaseEntries("2.0");
  noBinary.erase(noBinary.begin() + 3);
  EXPECT_EQ(inspect(updatetest::buildArchive(noBinary)), UpdateError::appNotFound);
  auto script = updatetest::releaseEntries("2.0");
  script[3].data = "#!/bin/sh\nrm -rf ~\n";
  EXPECT_EQ(inspect(updatetest::buildArchive(script)), UpdateError::appNotFound);
  EXPECT_EQ(inspect(QByteArray("not an archive at all")), UpdateError::unzipFailed);
  EXPECT_EQ(inspect(QByteArray()), UpdateError::unzipFailed);
  for (const char* bad : {"../../x", "1.2$(touch P)", "1.2/..", "9.0.$(x)"})
    EXPECT_EQ(inspect(archive("2.0"), bad), UpdateError::unzipFailed) << bad;
}

TEST_F(ReleaseArchiveTest, EntryCountAndPathLengthAreCapped)
{
  auto many = updatetest::releaseEntries("2.0");
  for (int i = 0; i < 100; ++i)
    many.push_back({"ostreltolv-2.0/share/f" + std::to_string(i), Entry::file, "x", 0644, {}});
  EXPECT_EQ(inspect(updatetest::buildArchive(many)), UpdateError::unzipFailed);
  auto deep = updatetest::releaseEntries("2.0");
  deep.push_back({"ostreltolv-2.0/" + std::string(250, 'd'), Entry::file, "x", 0644, {}});
  EXPECT_EQ(inspect(updatetest::buildArchive(deep)), UpdateError::unzipFailed);
}

} // namespace
