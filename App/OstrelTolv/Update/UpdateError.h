#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

namespace ostrel {

// The self-updater's own failures, each with the fixed message the user sees.
enum class UpdateError {
  badResponse,
  checksumMismatch,
  unzipFailed,
  appNotFound,
  invalidBundleID,
  notNewer,
  signatureInvalid,
  notWritable,
  installFailed,
  unsupportedRelease,
};

QString message(UpdateError error);

// A failure as reported to the caller: its kind (an UpdateError, or none for a failure of the network,
// the file system or the feed's decoding) and the text shown to the user.
struct UpdateFailure {
  std::optional<UpdateError> kind;
  QString message;

  static UpdateFailure of(UpdateError error) { return {error, ostrel::message(error)}; }
  static UpdateFailure other(const QString& text) { return {std::nullopt, text}; }
  bool operator==(const UpdateFailure&) const = default;
};

// Thrown by the blocking steps; carries the failure unchanged.
class UpdateException : public std::runtime_error {
public:
  explicit UpdateException(UpdateFailure failure);
  explicit UpdateException(UpdateError error) : UpdateException(UpdateFailure::of(error)) {}
  const UpdateFailure& failure() const { return failure_; }

private:
  UpdateFailure failure_;
};

} // namespace ostrel
