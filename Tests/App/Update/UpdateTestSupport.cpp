#include "UpdateTestSupport.h"

#include <archive_entry.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include <archive.h>
#include <sodium.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace updatetest {

SigningKey SigningKey::fromSeed(const QString& keyId, unsigned char seedByte)
{
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium");
  unsigned char seed[crypto_sign_SEEDBYTES];
  std::fill(std::begin(seed), std::end(seed), seedByte);
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(pk, sk, seed);
  return {keyId, QByteArray(reinterpret_cast<char*>(pk), sizeof pk),
          QByteArray(reinterpret_cast<char*>(sk), sizeof sk)};
}

QByteArray SigningKey::signFeed(const QByteArray& feed, const QByteArray& domain) const
{
  const QByteArray message = domain + feed;
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<unsigned long long>(message.size()),
                       reinterpret_cast<const unsigned char*>(secretKey.constData()));
  const QJsonObject document{
      {"key_id", keyId},
      {"signature",
       QString::fromLatin1(QByteArray(reinterpret_cast<char*>(signature), sizeof signature).toBase64())}};
  return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

std::string elfBinary()
{
  return std::string("\x7f"
                     "ELF\x02\x01\x01",
                     7) +
         std::string(200, '\0');
}

std::vector<Entry> releaseEntries(const std::string& version, const std::string& identifier,
                                  const std::string& top)
{
  const std::string root = top.empty() ? "ostreltolv-" + version : top;
  return {
      {root + "/", Entry::directory, {}, 0755, {}},
      {root + "/release.json",
       Entry::file,
       R"({"identifier":")" + identifier + R"(","version":")" + version + R"("})",
       0644,
       {}},
      {root + "/bin/", Entry::directory, {}, 0755, {}},
      {root + "/bin/ostreltolv", Entry::file, elfBinary(), 0755, {}},
      {root + "/share/", Entry::directory, {}, 0700, {}},
      {root + "/share/notes.txt", Entry::file, "notes", 0600, {}},
      {root + "/share/readme", Entry::symlink, {}, 0777, "notes.txt"},
  };
}

QByteArray buildArchive(const std::vector<Entry>& entries, bool zip)
{
  archive* writer = archive_write_new();
  if (zip) {
    archive_write_set_format_zip(writer);
  } else {
    archive_write_set_format_pax_restricted(writer);
    archive_write_add_filter_xz(writer);
    archive_write_set_filter_option(writer, "xz", "compression-level", "0");
  }
  std::vector<char> buffer(16 << 20);
  std::size_t used = 0;
  archive_write_open_memory(writer, buffer.data(), buffer.size(), &used);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_perm(entry, static_cast<mode_t>(e.mode));
    archive_entry_set_mtime(entry, 1700000000, 0);
    switch (e.type) {
    case Entry::file:
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
      break;
    case Entry::directory:
      archive_entry_set_filetype(entry, AE_IFDIR);
      break;
    case Entry::symlink:
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, e.target.c_str());
      break;
    case Entry::hardlink:
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_hardlink(entry, e.target.c_str());
      break;
    case Entry::fifo:
      archive_entry_set_filetype(entry, AE_IFIFO);
      break;
    }
    if (archive_write_header(writer, entry) != ARCHIVE_OK)
      throw std::runtime_error(archive_error_string(writer));
    if (e.type == Entry::file && !e.data.empty())
      archive_write_data(writer, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
  return QByteArray(buffer.data(), static_cast<qsizetype>(used));
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& root)
{
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  if (!fs::exists(fs::symlink_status(root)))
    return out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    struct stat info {};
    lstat(path.c_str(), &info);
    std::ostringstream text;
    text << std::oct << info.st_mode << ' ';
    if (S_ISLNK(info.st_mode)) {
      text << fs::read_symlink(path).string();
    } else if (S_ISREG(info.st_mode)) {
      std::ifstream file(path, std::ios::binary);
      text << file.rdbuf();
    }
    out[path.lexically_relative(root).string()] = text.str();
  }
  return out;
}

QByteArray sha256Hex(const QByteArray& bytes)
{
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray feedFor(const std::string& version, const QByteArray& archive, const QString& downloadURL,
                   const QString& architecture)
{
  const QJsonObject feed{
      {"slug", "ostrel-tolv"},
      {"name", "Ostrel Tolv"},
      {"version", QString::fromStdString(version)},
      {"display_version", QString::fromStdString(version)},
      {"download_url", downloadURL},
      {"minimum_system_version", "2.17"},
      {"architecture", architecture},
      {"size_bytes", archive.size()},
      {"sha256", QString::fromLatin1(sha256Hex(archive))},
  };
  return QJsonDocument(feed).toJson(QJsonDocument::Indented);
}

} // namespace updatetest
