#include "OstrelTolv/Platform/UserDefaults.h"

#include <QDir>
#include <QStandardPaths>

namespace ostrel {

namespace {
// Lists are stored with a type tag so a one-element list is not mistaken for a plain text.
const QString kListPrefix = QStringLiteral("__list__/");
} // namespace

UserDefaults::UserDefaults(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

UserDefaults& UserDefaults::standard()
{
  static UserDefaults instance([] {
    const QString overridePath = qEnvironmentVariable("OSTRELTOLV_SETTINGS_FILE");
    if (!overridePath.isEmpty())
      return overridePath;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("OstrelTolv/OstrelTolv.ini"));
  }());
  return instance;
}

bool UserDefaults::contains(const QString& key) const
{
  return settings_->contains(key) || settings_->contains(kListPrefix + key);
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const
{
  if (!settings_->contains(key))
    return std::nullopt;
  const QVariant v = settings_->value(key);
  if (v.typeId() == QMetaType::Bool)
    return v.toBool();
  const QString text = v.toString().trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes"))
    return true;
  if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"))
    return false;
  return std::nullopt;
}

bool UserDefaults::boolValue(const QString& key, bool fallback) const
{
  return boolValue(key).value_or(fallback);
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const
{
  if (!settings_->contains(key))
    return std::nullopt;
  const QVariant v = settings_->value(key);
  if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
    return std::nullopt;
  return v.toString();
}

std::optional<QStringList> UserDefaults::stringList(const QString& key) const
{
  const QString listKey = kListPrefix + key;
  if (!settings_->contains(listKey))
    return std::nullopt;
  const QVariant v = settings_->value(listKey);
  if (v.typeId() == QMetaType::QStringList)
    return v.toStringList();
  if (v.typeId() == QMetaType::QVariantList) {
    QStringList out;
    for (const QVariant& item : v.toList()) {
      if (item.typeId() != QMetaType::QString)
        return std::nullopt;
      out << item.toString();
    }
    return out;
  }
  if (v.typeId() == QMetaType::QString)
    return QStringList{v.toString()};
  return std::nullopt;
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const
{
  if (!settings_->contains(key))
    return std::nullopt;
  return settings_->value(key).toByteArray();
}

// Each change makes the settings write their file, flushed to disk, at the event loop's next turn: a value
// already stored is not set again, so a launch that changes nothing writes nothing.
void UserDefaults::store(const QString& key, const QVariant& value)
{
  if (settings_->contains(key) && settings_->value(key) == value)
    return;
  settings_->setValue(key, value);
}

void UserDefaults::setBool(const QString& key, bool value)
{
  store(key, value);
}

void UserDefaults::setString(const QString& key, const QString& value)
{
  store(key, value);
}

void UserDefaults::setStringList(const QString& key, const QStringList& value)
{
  if (settings_->contains(key))
    settings_->remove(key);
  store(kListPrefix + key, QVariant::fromValue(value));
}

void UserDefaults::setData(const QString& key, const QByteArray& value)
{
  store(key, value);
}

void UserDefaults::remove(const QString& key)
{
  for (const QString& stored : {key, kListPrefix + key})
    if (settings_->contains(stored))
      settings_->remove(stored);
}

void UserDefaults::sync()
{
  settings_->sync();
}

} // namespace ostrel
