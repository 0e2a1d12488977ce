#include "OstrelTolv/Shell/AppChangelog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "OstrelTolv/Platform/AppResources.h"

namespace ostrel::AppChangelog {
namespace {

std::optional<ChangelogEntry> decodeEntry(const QJsonValue& value)
{
  if (!value.isObject())
    return std::nullopt;
  const QJsonObject object = value.toObject();
  const QJsonValue version = object.value(QStringLiteral("version"));
  const QJsonValue date = object.value(QStringLiteral("date"));
  const QJsonValue changes = object.value(QStringLiteral("changes"));
  if (!version.isString() || !date.isString() || !changes.isObject())
    return std::nullopt;
  ChangelogEntry entry{version.toString(), date.toString(), {}};
  const QJsonObject categories = changes.toObject();
  for (auto it = categories.begin(); it != categories.end(); ++it) {
    if (!it->isArray())
      return std::nullopt;
    QStringList lines;
    for (const QJsonValue& line : it->toArray()) {
      if (!line.isString())
        return std::nullopt;
      lines.append(line.toString());
    }
    entry.changes.insert(it.key(), lines);
  }
  return entry;
}

} // namespace

std::vector<ChangelogEntry> decode(const QByteArray& json)
{
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray())
    return {};
  std::vector<ChangelogEntry> entries;
  for (const QJsonValue& value : document.array()) {
    auto entry = decodeEntry(value);
    if (!entry)
      return {};
    entries.push_back(std::move(*entry));
  }
  return entries;
}

std::vector<ChangelogEntry> load(const QString& path)
{
  if (path.isEmpty())
    return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return decode(file.readAll());
}

const std::vector<ChangelogEntry>& entries()
{
  static const std::vector<ChangelogEntry> loaded =
      load(AppResources::path(QStringLiteral("changelog.json")));
  return loaded;
}

const std::vector<Category>& categories()
{
  static const std::vector<Category> table{
      {QStringLiteral("features"), QStringLiteral("New")},
      {QStringLiteral("improvements"), QStringLiteral("Improved")},
      {QStringLiteral("fixes"), QStringLiteral("Fixed")},
      {QStringLiteral("changes"), QStringLiteral("Changes")},
      {QStringLiteral("safety"), QStringLiteral("Safety")},
  };
  return table;
}

quarn::MoveType orbType(const QString& key)
{
  using quarn::MoveType;
  if (key == QLatin1String("features"))
    return MoveType::grass;
  if (key == QLatin1String("improvements"))
    return MoveType::ice;
  if (key == QLatin1String("fixes"))
    return MoveType::fire;
  if (key == QLatin1String("changes"))
    return MoveType::psychic;
  if (key == QLatin1String("safety"))
    return MoveType::electric;
  return MoveType::normal;
}

std::vector<Section> sections(const ChangelogEntry& entry)
{
  std::vector<Section> kept;
  for (const Category& category : categories()) {
    const auto it = entry.changes.constFind(category.key);
    if (it != entry.changes.cend() && !it->isEmpty())
      kept.push_back({category.key, category.label, *it});
  }
  return kept;
}

std::optional<QString> latestSubtitle(const std::vector<ChangelogEntry>& entries)
{
  if (entries.empty())
    return std::nullopt;
  return QStringLiteral("Latest version: ") + entries.front().version + QStringLiteral(" \u00B7 ") +
         entries.front().date;
}

} // namespace ostrel::AppChangelog
