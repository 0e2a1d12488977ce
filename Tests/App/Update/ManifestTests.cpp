#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "OstrelTolv/Update/UpdateError.h"
#include "OstrelTolv/Update/UpdateManifest.h"

namespace {

using ostrel::UpdateException;
using ostrel::UpdateManifest;

QJsonObject fullFeed()
{
  return QJsonObject{
      {"slug", "ostrel-tolv"},
      {"name", "Ostrel Tolv"},
      {"version", "1.4.0"},
      {"display_version", "1.4"},
      {"download_url", "https://releases.example.org/tools/ostrel-tolv/OstrelTolv-1.4.0.tar.xz"},
      {"minimum_system_version", "2.31"},
      {"architecture", "linux-x86_64"},
      {"date", "2026-11-02"},
      {"size_bytes", 1234},
      {"sha256", QString(64, u'a')},
      {"changelog",
       QJsonObject{{"version", "1.4.0"}, {"changes", QJsonObject{{"New", QJsonArray{"A", "B"}}}}}},
  };
}

QByteArray bytes(const QJsonObject& object)
{
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

TEST(UpdateManifest, DecodesEveryFieldAndIgnoresUnknownKeys)
{
  QJsonObject feed = fullFeed();
  feed.insert("extra", QJsonObject{{"nested", true}});
  const UpdateManifest manifest = UpdateManifest::decode(bytes(feed));
  EXPECT_EQ(manifest.version, "1.4.0");
  EXPECT_EQ(manifest.displayVersion, "1.4");
  EXPECT_EQ(manifest.downloadURL.host(), "releases.example.org");
  EXPECT_EQ(manifest.sizeBytes, 1234);
  EXPECT_EQ(manifest.date, QString("2026-11-02"));
  ASSERT_TRUE(manifest.changelog);
  EXPECT_EQ(manifest.changelog->changes.value("New"), QStringList({"A", "B"}));
  EXPECT_EQ(manifest, UpdateManifest::decode(bytes(fullFeed())));

  QJsonObject nulls = fullFeed();
  nulls.insert("date", QJsonValue::Null);
  nulls.insert("changelog", QJsonValue::Null);
  const UpdateManifest bare = UpdateManifest::decode(bytes(nulls));
  EXPECT_FALSE(bare.date);
  EXPECT_FALSE(bare.changelog);
}

TEST(UpdateManifest, EachRequiredKeyMissingOrNullIsRefusedNamingIt)
{
  for (const char* key : {"slug", "name", "version", "display_version", "download_url",
                          "minimum_system_version", "architecture", "size_bytes", "sha256"}) {
    for (const bool asNull : {false, true}) {
      QJsonObject feed = fullFeed();
      if (asNull)
        feed.insert(key, QJsonValue::Null);
      else
        feed.remove(key);
      try {
        UpdateManifest::decode(bytes(feed));
        ADD_FAILURE() << key << " accepted";
      } catch (const UpdateException& error) {
        EXPECT_FALSE(error.failure().kind) << key;
        EXPECT_TRUE(error.failure().message.contains(QString("\"%1\" is missing").arg(key)))
            << error.failure().message.toStdString();
      }
    }
  }
}

TEST(UpdateManifest, WrongTypesAreRefused)
{
  const struct {
    const char* key;
    QJsonValue value;
  } cases[] = {
      {"size_bytes", "1234"},
      {"size_bytes", 12.5},
      {"size_bytes", 1e30},
      {"version", 140},
      {"sha256", QJsonArray{}},
      {"download_url", "not a url at all"},
      {"download_url", ""},
      {"date", 20261102},
      {"changelog", "none"},
      {"changelog", QJsonObject{{"changes", QJsonObject{}}}},
      {"changelog", QJsonObject{{"version", "1"}}},
      {"changelog", QJsonObject{{"version", "1"}, {"changes", QJsonObject{{"New", "one"}}}}},
      {"changelog", QJsonObject{{"version", "1"}, {"changes", QJsonObject{{"New", QJsonArray{1}}}}}},
  };
  for (const auto& c : cases) {
    QJsonObject feed = fullFeed();
    feed.insert(c.key, c.value);
    EXPECT_THROW(UpdateManifest::decode(bytes(feed)), UpdateException) << c.key;
  }
  for (const char* text : {"", "[]", "null", "\"feed\"", "{\"slug\":", "<html></html>"})
    EXPECT_THROW(UpdateManifest::decode(QByteArray(text)), UpdateException) << text;
}

TEST(UpdateManifest, TheFirstFailingKeyInFeedOrderDecides)
{
  QJsonObject feed = fullFeed();
  feed.remove("size_bytes");
  feed.remove("architecture");
  try {
    UpdateManifest::decode(bytes(feed));
    FAIL();
  } catch (const UpdateException& error) {
    EXPECT_TRUE(error.failure().message.contains("\"architecture\"")) << error.what();
  }
}

} // namespace
