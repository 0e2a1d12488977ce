#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "OstrelTolv/Update/FeedSignature.h"
#include "OstrelTolv/Update/UpdateError.h"
#include "UpdateTestSupport.h"

namespace {

namespace FeedSignature = ostrel::FeedSignature;
using ostrel::UpdateError;
using ostrel::UpdateException;
using updatetest::SigningKey;

// RFC 8032, section 7.1, tests 1 to 3 and SHA(abc).
TEST(FeedSignature, Rfc8032Vectors)
{
  const struct {
    const char* publicKey;
    const char* message;
    const char* signature;
  } vectors[] = {
      {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
       "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf"
       "5f0595bbe"
       "24655141438e7a100b"},
      {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
       "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2"
       "eaeb4302a"
       "eeb00d291612bb0c00"},
      {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
       "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c1"
       "5e9716ed2"
       "8dc027beceea1ec40a"},
  };
  for (const auto& v : vectors) {
    const QByteArray key = QByteArray::fromHex(v.publicKey);
    const QByteArray message = QByteArray::fromHex(v.message);
    const QByteArray signature = QByteArray::fromHex(v.signature);
    EXPECT_TRUE(FeedSignature::verifyEd25519(key, message, signature)) << v.publicKey;
    QByteArray flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 0x01);
    EXPECT_FALSE(FeedSignature::verifyEd25519(key, message, flipped));
    EXPECT_FALSE(FeedSignature::verifyEd25519(key, message + QByteArray(1, '\0'), signature));
  }
}

class FeedSignatureTest : public ::testing::Test {
protected:
  SigningKey current = SigningKey::fromSeed("2026-a", 0x11);
  SigningKey next = SigningKey::fromSeed("2027-a", 0x22);
  QList<ostrel::UpdatePublicKey> pinned{current.pinned(), next.pinned()};
  QByteArray feed = R"({"version":"1.4.0","sha256":"00"})";

  void expectInvalid(const QByteArray& body, const QByteArray& signature,
                     const QList<ostrel::UpdatePublicKey>& keys, const char* what)
  {
    try {
      FeedSignature::verify(body, signature, keys);
      ADD_FAILURE() << what << " verified";
    } catch (const UpdateException& error) {
      EXPECT_EQ(error.failure().kind, UpdateError::signatureInvalid) << what;
      EXPECT_EQ(error.failure().message, "The update's code signature couldn't be verified.");
    }
  }
};

TEST_F(FeedSignatureTest, CurrentAndNextKeysBothVerify)
{
  EXPECT_NO_THROW(FeedSignature::verify(feed, current.signFeed(feed), pinned));
  EXPECT_NO_THROW(FeedSignature::verify(feed, next.signFeed(feed), pinned));
}

TEST_F(FeedSignatureTest, AnyChangedByteOrForeignKeyFails)
{
  const QByteArray signature = current.signFeed(feed);
  for (qsizetype i : {qsizetype{0}, feed.size() / 2, feed.size() - 1}) {
    QByteArray changed = feed;
    changed[i] = static_cast<char>(changed[i] ^ 0x20);
    expectInvalid(changed, signature, pinned, "flipped feed byte");
  }
  expectInvalid(feed + " ", signature, pinned, "appended space");

  QJsonObject document = QJsonDocument::fromJson(signature).object();
  QByteArray raw = QByteArray::fromBase64(document.value("signature").toString().toLatin1());
  raw[63] = static_cast<char>(raw[63] ^ 0x01);
  document.insert("signature", QString::fromLatin1(raw.toBase64()));
  expectInvalid(feed, QJsonDocument(document).toJson(), pinned, "flipped signature byte");

  ostrel::UpdatePublicKey changedKey = current.pinned();
  changedKey.key[5] = static_cast<char>(changedKey.key[5] ^ 0x04);
  expectInvalid(feed, signature, {changedKey, next.pinned()}, "flipped key byte");

  const SigningKey stranger = SigningKey::fromSeed("2026-a", 0x33);
  expectInvalid(feed, stranger.signFeed(feed), pinned, "same id, unpinned key");
  const SigningKey unknownId = SigningKey::fromSeed("retired", 0x11);
  expectInvalid(feed, unknownId.signFeed(feed), pinned, "unknown key id");
  expectInvalid(feed, current.signFeed(feed, "OstrelTolv update feed v2\n"), pinned, "other domain");
  expectInvalid(feed, current.signFeed(feed, ""), pinned, "no domain");
  expectInvalid(feed, signature, {}, "no pinned keys");
  for (const char* document :
       {"", "{}", "[]", R"({"key_id":"2026-a"})", R"({"key_id":"2026-a","signature":"%%%"})",
        R"({"key_id":"2026-a","signature":"AAAA"})"})
    expectInvalid(feed, document, pinned, document);
}

TEST(UpdateConfig, PublicKeysParseFromTheConfiguredText)
{
  const SigningKey key = SigningKey::fromSeed("a", 1);
  const QString text =
      QStringLiteral("a=%1, b=%1 ,broken,c=AAAA").arg(QString::fromLatin1(key.publicKey.toBase64()));
  const auto keys = ostrel::parsePublicKeys(text);
  ASSERT_EQ(keys.size(), 2);
  EXPECT_EQ(keys[0].keyId, "a");
  EXPECT_EQ(keys[1].keyId, "b");
  EXPECT_EQ(keys[1].key, key.publicKey);
}

TEST(UpdateConfig, OnlyAnHttpsFeedAddressIsTaken)
{
  struct Case {
    const char* text;
    bool taken;
  };
  for (const Case& c : {Case{"https://releases.example.org/tools/ostrel-tolv/update.json", true},
                        Case{"http://releases.example.org/tools/ostrel-tolv/update.json", false},
                        Case{"HTTP://releases.example.org/tools/ostrel-tolv/update.json", false},
                        Case{"https://user:secret@releases.example.org/tools/ostrel-tolv/update.json", false},
                        Case{"https:///tools/ostrel-tolv/update.json", false},
                        Case{"ftp://releases.example.org/tools/ostrel-tolv/update.json", false},
                        Case{"releases.example.org/tools/ostrel-tolv/update.json", false}, Case{"", false}}) {
    const QUrl url = ostrel::feedURLFromText(QString::fromLatin1(c.text));
    EXPECT_EQ(url.isEmpty(), !c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(url, QUrl(QString::fromLatin1(c.text))) << c.text;
    }
  }
}

TEST(UpdateConfig, TheBuildsConfigurationIsFixedAtConfigureTime)
{
  qputenv("OSTRELTOLV_APP_SUPPORT_DIR", "/nonexistent/support");
  const ostrel::UpdateConfig config = ostrel::UpdateConfig::standard();
  qunsetenv("OSTRELTOLV_APP_SUPPORT_DIR");
  EXPECT_EQ(config.currentVersion, UPDATE_TEST_PROJECT_VERSION);
  EXPECT_NE(config.currentVersion, "0.0.0");
  // The feed is the configured one; a build without one (the default) has the updater off.
  EXPECT_EQ(config.feedURL, QUrl(QStringLiteral(UPDATE_TEST_FEED_URL)));
  if (!config.feedURL.isEmpty()) {
    EXPECT_EQ(config.feedURL.scheme(), "https");
    EXPECT_EQ(config.feedURL.path(), "/tools/ostrel-tolv/update.json");
  }
  EXPECT_EQ(config.updatesFolder, "/nonexistent/support/OstrelTolv/Updates");
  EXPECT_TRUE(config.architecture == "linux-x86_64" || config.architecture == "linux-aarch64");
  EXPECT_FALSE(config.systemLibcVersion.isEmpty());
  EXPECT_EQ(config.transferTimeout, std::chrono::seconds(45));
  EXPECT_EQ(config.feedDeadline, std::chrono::seconds(60));
  EXPECT_EQ(config.archiveDeadline, std::chrono::seconds(600));
  EXPECT_EQ(config.maxFeedBytes, 256 * 1024);
  EXPECT_EQ(config.maxArchiveBytes, 512 * 1024 * 1024);
}

} // namespace
