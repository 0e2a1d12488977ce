#pragma once

#include <QByteArray>
#include <QList>

#include "OstrelTolv/Update/UpdateConfig.h"

namespace ostrel::FeedSignature {

// Plain Ed25519 check of `signature` (64 bytes) over `message` with `publicKey` (32 bytes).
bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);

// Checks the signature document {"key_id", "signature" (base64)} against the feed's exact bytes, prefixed
// with the feed domain, using the pinned key it names. Throws signatureInvalid on any failure.
void verify(const QByteArray& feed, const QByteArray& signatureDocument, const QList<UpdatePublicKey>& keys);

} // namespace ostrel::FeedSignature
