#include "OstrelTolv/Update/UpdateError.h"

namespace ostrel {

QString message(UpdateError error)
{
  switch (error) {
  case UpdateError::badResponse:
    return QStringLiteral("The update server returned an unexpected response.");
  case UpdateError::checksumMismatch:
    return QStringLiteral("The downloaded update failed its integrity check.");
  case UpdateError::unzipFailed:
    return QStringLiteral("Couldn't unpack the update archive.");
  case UpdateError::appNotFound:
    return QStringLiteral("The update archive didn't contain an app bundle.");
  case UpdateError::invalidBundleID:
    return QStringLiteral("The update isn't signed for Ostrel Tolv.");
  case UpdateError::notNewer:
    return QStringLiteral("The downloaded build isn't newer than the version you're running.");
  case UpdateError::signatureInvalid:
    return QStringLiteral("The update's code signature couldn't be verified.");
  case UpdateError::notWritable:
    return QStringLiteral("Ostrel Tolv can't replace itself in its current location. Reveal the downloaded "
                          "update and install it manually.");
  case UpdateError::installFailed:
    return QStringLiteral("Couldn't start the install helper.");
  case UpdateError::unsupportedRelease:
    return QStringLiteral("This update can't be installed on this system.");
  }
  return {};
}

UpdateException::UpdateException(UpdateFailure failure)
    : std::runtime_error(failure.message.toStdString()), failure_(std::move(failure))
{
}

} // namespace ostrel
