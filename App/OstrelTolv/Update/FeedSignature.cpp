#include "OstrelTolv/Update/FeedSignature.h"

#include <sodium.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "OstrelTolv/Update/UpdateError.h"

namespace ostrel::FeedSignature {

bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
  static const bool ready = sodium_init() >= 0;
  if (!ready || publicKey.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
    return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                     reinterpret_cast<const unsigned char*>(message.constData()),
                                     static_cast<unsigned long long>(message.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

void verify(const QByteArray& feed, const QByteArray& signatureDocument, const QList<UpdatePublicKey>& keys)
{
  const QJsonDocument document = QJsonDocument::fromJson(signatureDocument);
  const QJsonValue keyId = document.object().value(QStringLiteral("key_id"));
  const QJsonValue encoded = document.object().value(QStringLiteral("signature"));
  if (!document.isObject() || !keyId.isString() || !encoded.isString())
    throw UpdateException(UpdateError::signatureInvalid);
  const auto signature =
      QByteArray::fromBase64Encoding(encoded.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!signature)
    throw UpdateException(UpdateError::signatureInvalid);
  const QByteArray message = QByteArray(feedSignatureDomain) + feed;
  for (const UpdatePublicKey& key : keys) {
    if (key.keyId == keyId.toString() && verifyEd25519(key.key, message, signature.decoded))
      return;
  }
  throw UpdateException(UpdateError::signatureInvalid);
}

} // namespace ostrel::FeedSignature
