#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "QuarnKit/GameData/MoveType.h"

namespace ostrel {

// One release of the shipped changelog.
struct ChangelogEntry {
  QString version;
  // Shown exactly as written.
  QString date;
  QMap<QString, QStringList> changes;

  friend bool operator==(const ChangelogEntry&, const ChangelogEntry&) = default;
};

// The release notes shipped as changelog.json in the resource folder, latest first.
namespace AppChangelog {

struct Category {
  QString key;
  QString label;
};

// A JSON array of {"version", "date", "changes": {key: [lines]}}; anything malformed, in any entry, gives an
// empty list. Other members are ignored.
std::vector<ChangelogEntry> decode(const QByteArray& json);
// The decoded file; empty when it is missing or unreadable.
std::vector<ChangelogEntry> load(const QString& path);
// changelog.json of the resource folder, read once per process.
const std::vector<ChangelogEntry>& entries();

// The categories shown, in order: features "New", improvements "Improved", fixes "Fixed", changes
// "Changes", safety "Safety".
const std::vector<Category>& categories();
// The orb of a category key; normal for keys outside the table.
quarn::MoveType orbType(const QString& key);

struct Section {
  QString key;
  QString label;
  QStringList lines;
  friend bool operator==(const Section&, const Section&) = default;
};
// The entry's categories with lines, in table order.
std::vector<Section> sections(const ChangelogEntry& entry);
// "Latest version: <version> · <date>" of the first entry; nothing for an empty list.
std::optional<QString> latestSubtitle(const std::vector<ChangelogEntry>& entries);

} // namespace AppChangelog
} // namespace ostrel
