#pragma once

#include <memory>
#include <optional>

#include <QSettings>
#include <QString>
#include <QStringList>

namespace ostrel {

// The user defaults: typed reads and writes over QSettings. The standard instance lives in the user's
// configuration folder; OSTRELTOLV_SETTINGS_FILE points it at another file (tests).
class UserDefaults {
public:
  // Defaults stored in an INI file at `path`.
  explicit UserDefaults(const QString& path);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  static UserDefaults& standard();

  bool contains(const QString& key) const;
  // A stored Boolean, also when the backend hands it back as text ("true"/"false", "1"/"0").
  std::optional<bool> boolValue(const QString& key) const;
  bool boolValue(const QString& key, bool fallback) const;
  std::optional<QString> stringValue(const QString& key) const;
  // A list of texts; a one-element list reads back as a list. Absent or not a list of texts → nullopt.
  std::optional<QStringList> stringList(const QString& key) const;
  std::optional<QByteArray> dataValue(const QString& key) const;

  void setBool(const QString& key, bool value);
  void setString(const QString& key, const QString& value);
  void setStringList(const QString& key, const QStringList& value);
  void setData(const QString& key, const QByteArray& value);
  void remove(const QString& key);
  void sync();

private:
  void store(const QString& key, const QVariant& value);

  std::unique_ptr<QSettings> settings_;
};

} // namespace ostrel
