// sign-release: makes the Ed25519 key pair of the release feed and signs a feed.
//
//   sign-release keygen <key-id> <secret-key-file>
//       Writes a new secret key (mode 0600, refuses to overwrite) and prints "<key-id>=<public key, base64>"
//       for OSTREL_UPDATE_PUBLIC_KEYS.
//   sign-release sign <key-id> <secret-key-file> <feed.json>
//       Writes <feed.json>.sig: {"key_id", "signature"} over the feed domain and the feed's exact bytes.
#include <cstdio>
#include <sys/stat.h>

#include <sodium.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "OstrelTolv/Update/UpdateConfig.h"

namespace {

// Returns 2 for a malformed command line, so a calling script can tell it from the 1 that fail()
// gives when the work itself goes wrong.
int usage()
{
  std::fprintf(stderr, "usage: sign-release keygen <key-id> <secret-key-file>\n"
                       "       sign-release sign <key-id> <secret-key-file> <feed.json>\n");
  return 2;
}

int fail(const QString& message)
{
  std::fprintf(stderr, "sign-release: %s\n", qPrintable(message));
  return 1;
}

// Writes through a temporary file that replaces `path` only in commit(). Returning early leaves
// commit() uncalled, so a short write keeps whatever stood at `path` before.
bool writeWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    return false;
  // Set before commit(), so that the permissions are requested before the file takes its final
  // name.
  file.setPermissions(permissions);
  return file.commit();
}

int keygen(const QString& keyId, const QString& secretPath)
{
  // writeWhole() replaces an existing file, so this check is what keeps an earlier key from being
  // lost.
  if (QFile::exists(secretPath))
    return fail(QStringLiteral("%1 exists; not overwriting a key").arg(secretPath));
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  // The copy has to come before the wipe below, or the file would hold zeros.
  const QByteArray secret(reinterpret_cast<const char*>(secretKey), sizeof secretKey);
  sodium_memzero(secretKey, sizeof secretKey);
  ::umask(077);
  if (!writeWhole(secretPath, secret.toBase64(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return fail(QStringLiteral("couldn't write %1").arg(secretPath));
  // Printed only once the secret is on disk, so no public key is handed out for a key that failed
  // to save. Its 32 bytes become 44 base64 characters.
  std::printf("%s=%s\n", qPrintable(keyId),
              QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64().constData());
  return 0;
}

int sign(const QString& keyId, const QString& secretPath, const QString& feedPath)
{
  QFile secretFile(secretPath);
  if (!secretFile.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("couldn't read %1").arg(secretPath));
  // trimmed() tolerates a trailing newline; any other stray character makes the decoding fail
  // instead of being skipped.
  const auto secret =
      QByteArray::fromBase64Encoding(secretFile.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  // crypto_sign_detached() takes no key length and reads 64 bytes regardless, so a shorter key
  // must be stopped here. 88 base64 characters with padding decode to those 64.
  if (!secret || secret.decoded.size() != crypto_sign_SECRETKEYBYTES)
    return fail(QStringLiteral("%1 is not a secret key").arg(secretPath));
  QFile feedFile(feedPath);
  if (!feedFile.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("couldn't read %1").arg(feedPath));
  // A verifier has to join the same domain and the same raw bytes; even reindenting the feed
  // afterwards invalidates the signature.
  const QByteArray message = QByteArray(ostrel::feedSignatureDomain) + feedFile.readAll();
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<unsigned long long>(message.size()),
                       reinterpret_cast<const unsigned char*>(secret.decoded.constData()));
  // The key id is only a label, not checked against the secret, so the caller must pass the one
  // given to keygen.
  const QJsonObject document{
      {QStringLiteral("key_id"), keyId},
      {QStringLiteral("signature"),
       QString::fromLatin1(
           QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toBase64())}};
  // Unlike the secret key, the signature is readable by everyone, and signing again replaces it.
  if (!writeWhole(feedPath + QStringLiteral(".sig"), QJsonDocument(document).toJson(QJsonDocument::Compact),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther))
    return fail(QStringLiteral("couldn't write %1.sig").arg(feedPath));
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // Must precede any other libsodium call. A result of 1 means it was already initialised, so only
  // negatives are failures.
  if (sodium_init() < 0)
    return fail(QStringLiteral("libsodium could not start"));
  const QStringList args = QCoreApplication::arguments();
  // The count includes the program name: keygen plus two operands makes 4.
  if (args.size() == 4 && args[1] == QLatin1String("keygen"))
    return keygen(args[2], args[3]);
  if (args.size() == 5 && args[1] == QLatin1String("sign"))
    return sign(args[2], args[3], args[4]);
  return usage();
}
