#include "OstrelTolv/Update/FeedSignature.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "OstrelTolv/Update/UpdateError.h"
#include "OstrelTolv/Update/UpdaterModule.h"

namespace ostrel::FeedSignature {

bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
  // Without the module nothing verifies.
  const OstrelUpdaterModule* module = UpdaterModule::get();
  if (!module)
    return false;
  const auto bytes = [](const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
  };
  return module->verifyEd25519(bytes(publicKey), static_cast<std::size_t>(publicKey.size()), bytes(message),
                               static_cast<std::size_t>(message.size()), bytes(signature),
                               static_cast<std::size_t>(signature.size())) == 1;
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
