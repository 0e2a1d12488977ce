#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "OstrelTolv/Update/UpdateConfig.h"
#include "OstrelTolv/Update/UpdateManifest.h"

namespace updatetest {

// An Ed25519 key pair made from a fixed seed.
struct SigningKey {
  QString keyId;
  QByteArray publicKey;
  QByteArray secretKey;

  static SigningKey fromSeed(const QString& keyId, unsigned char seedByte);
  ostrel::UpdatePublicKey pinned() const { return {keyId, publicKey}; }
  // The signature document for `feed`, signed over `domain` + feed.
  QByteArray signFeed(const QByteArray& feed, const QByteArray& domain = ostrel::feedSignatureDomain) const;
};

// One archive entry as the archive builder writes it.
struct Entry {
  enum Type { file, directory, symlink, hardlink, fifo };
  std::string path;
  Type type = file;
  std::string data;
  int mode = 0644;
  std::string target; // symlink or hard-link target
};

// A release tree "ostreltolv-<v>/" with release.json and an ELF bin/ostreltolv.
std::vector<Entry> releaseEntries(const std::string& version,
                                  const std::string& identifier = "dev.morvane.ostreltolv",
                                  const std::string& top = {});
QByteArray buildArchive(const std::vector<Entry>& entries, bool zip = false);

// Every entry under `root`: relative path -> type, mode, bytes or link target. Two equal snapshots mean an
// identical tree.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root);

QByteArray sha256Hex(const QByteArray& bytes);
QByteArray feedFor(const std::string& version, const QByteArray& archive, const QString& downloadURL,
                   const QString& architecture = ostrel::buildArchitecture());

// An ELF header followed by some padding.
std::string elfBinary();

} // namespace updatetest
