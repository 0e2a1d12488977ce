#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ostrel {

struct UpdateChangelog {
  QString version;
  std::optional<QString> date;
  QMap<QString, QStringList> changes;

  bool operator==(const UpdateChangelog&) const = default;
};

// The release feed: one object describing the newest release.
struct UpdateManifest {
  QString slug;
  QString name;
  QString version;
  QString displayVersion;
  QUrl downloadURL;
  QString minimumSystemVersion;
  QString architecture;
  std::optional<QString> date;
  std::int64_t sizeBytes = 0;
  QString sha256;
  std::optional<UpdateChangelog> changelog;

  bool operator==(const UpdateManifest&) const = default;

  // Decodes the feed's bytes. Unknown keys are ignored; null in an optional key reads as absent. The first
  // failing key, in the feed's key order, throws an UpdateException of kind "other" naming it.
  static UpdateManifest decode(const QByteArray& json);
};

} // namespace ostrel
