#include "OstrelTolv/Update/UpdateManifest.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "OstrelTolv/Update/UpdateError.h"

namespace ostrel {
namespace {

[[noreturn]] void fail(const QString& text)
{
  throw UpdateException(UpdateFailure::other(text));
}

[[noreturn]] void missing(const QString& key)
{
  fail(QStringLiteral("The update feed couldn't be read because the value for \"%1\" is missing.").arg(key));
}

[[noreturn]] void wrongType(const QString& key)
{
  fail(QStringLiteral("The update feed couldn't be read because the value for \"%1\" isn't in the correct "
                      "format.")
           .arg(key));
}

QString requiredText(const QJsonObject& object, const QString& key)
{
  const QJsonValue value = object.value(key);
  if (value.isUndefined() || value.isNull())
    missing(key);
  if (!value.isString())
    wrongType(key);
  return value.toString();
}

std::optional<QString> optionalText(const QJsonObject& object, const QString& key)
{
  const QJsonValue value = object.value(key);
  if (value.isUndefined() || value.isNull())
    return std::nullopt;
  if (!value.isString())
    wrongType(key);
  return value.toString();
}

UpdateChangelog decodeChangelog(const QJsonObject& object)
{
  UpdateChangelog changelog;
  changelog.version = requiredText(object, QStringLiteral("version"));
  changelog.date = optionalText(object, QStringLiteral("date"));
  const QJsonValue changes = object.value(QStringLiteral("changes"));
  if (changes.isUndefined() || changes.isNull())
    missing(QStringLiteral("changes"));
  if (!changes.isObject())
    wrongType(QStringLiteral("changes"));
  const QJsonObject categories = changes.toObject();
  for (auto it = categories.begin(); it != categories.end(); ++it) {
    if (!it.value().isArray())
      wrongType(QStringLiteral("changes"));
    QStringList lines;
    for (const QJsonValue& line : it.value().toArray()) {
      if (!line.isString())
        wrongType(QStringLiteral("changes"));
      lines.append(line.toString());
    }
    changelog.changes.insert(it.key(), lines);
  }
  return changelog;
}

} // namespace

UpdateManifest UpdateManifest::decode(const QByteArray& json)
{
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    fail(QStringLiteral("The update feed couldn't be read because it isn't in the correct format."));
  const QJsonObject object = document.object();

  UpdateManifest manifest;
  manifest.slug = requiredText(object, QStringLiteral("slug"));
  manifest.name = requiredText(object, QStringLiteral("name"));
  manifest.version = requiredText(object, QStringLiteral("version"));
  manifest.architecture = requiredText(object, QStringLiteral("architecture"));
  manifest.date = optionalText(object, QStringLiteral("date"));
  const QJsonValue changelog = object.value(QStringLiteral("changelog"));
  if (!changelog.isUndefined() && !changelog.isNull()) {
    if (!changelog.isObject())
      wrongType(QStringLiteral("changelog"));
    manifest.changelog = decodeChangelog(changelog.toObject());
  }
  manifest.sha256 = requiredText(object, QStringLiteral("sha256"));
  manifest.displayVersion = requiredText(object, QStringLiteral("display_version"));
  const QString url = requiredText(object, QStringLiteral("download_url"));
  manifest.downloadURL = QUrl(url, QUrl::StrictMode);
  if (url.isEmpty() || !manifest.downloadURL.isValid() || manifest.downloadURL.isRelative())
    wrongType(QStringLiteral("download_url"));
  manifest.minimumSystemVersion = requiredText(object, QStringLiteral("minimum_system_version"));
  const QJsonValue size = object.value(QStringLiteral("size_bytes"));
  if (size.isUndefined() || size.isNull())
    missing(QStringLiteral("size_bytes"));
  // JSON numbers arrive as doubles; only whole numbers in the signed 64-bit range are integers.
  const double number = size.toDouble();
  if (!size.isDouble() || std::trunc(number) != number || std::fabs(number) >= 9.2e18)
    wrongType(QStringLiteral("size_bytes"));
  manifest.sizeBytes = static_cast<std::int64_t>(number);
  return manifest;
}

} // namespace ostrel
