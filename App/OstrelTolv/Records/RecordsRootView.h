#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/ResettablePane.h"
#include "OstrelTolv/Records/Gen3SaveReadings.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Records/TrainerRecords.h"

class QVBoxLayout;

namespace ostrel {

class DozoduzProfile;
class SaveDocument;

namespace records {

// The Generation III page: the header over the trainer card, the save's own records and the trainer records.
class Gen3RecordsPage : public QWidget {
  Q_OBJECT

public:
  Gen3RecordsPage(const quarn::GBASave& save, quarn::GameVersion version,
                  const quarn::TrainerRecords& records, const Gen3SaveReadings& readings,
                  QWidget* parent = nullptr);
};

} // namespace records

// The Records tab: the records page of the open save's generation, or "No Save Open". The Generation III
// records are rebuilt on a later turn of the event loop whenever the resolved version, the file or the
// document's revision changes; a rebuild whose key is no longer current is dropped. The other generations'
// pages are built once per revision and version. The scroll position survives a rebuild. Kept while another
// tab shows, it rebuilds nothing until it is shown again, and then shows the current records at their top.
class RecordsRootView : public QWidget, public ResettablePane {
  Q_OBJECT

public:
  struct ContextKey {
    quarn::GameVersion version = quarn::GameVersion::fireRed;
    std::optional<QString> url;
    std::int64_t generation = 0;
    friend bool operator==(const ContextKey&, const ContextKey&) = default;
  };

  RecordsRootView(SaveDocument& document, DozoduzProfile& profile, QWidget* parent = nullptr);

  ContextKey contextKey() const;
  // The Generation III records last built; absent for other saves, before the first rebuild and when the
  // records cannot be built.
  const std::optional<quarn::TrainerRecords>& records() const { return records_; }
  // Rebuilds of the Generation III records that were applied.
  int appliedReloads() const { return appliedReloads_; }
  // The page or state shown.
  QWidget* content() const { return content_; }
  void putAway() override;
  void showDefaultState() override;

signals:
  // A Generation III rebuild finished and its page is shown.
  void recordsReloaded();

private:
  void refresh();
  void reload(const ContextKey& key);
  void show(QWidget* content);

  SaveDocument& document_;
  DozoduzProfile& profile_;
  QVBoxLayout* holder_;
  QPointer<QWidget> content_;
  std::optional<quarn::TrainerRecords> records_;
  std::optional<ContextKey> shownKey_;
  std::optional<ContextKey> pendingKey_;
  // The scroll position a rebuild restores on its next turn.
  std::optional<int> restoredScroll_;
  bool away_ = false;
  int appliedReloads_ = 0;
};

} // namespace ostrel
