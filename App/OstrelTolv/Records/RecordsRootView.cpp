#include "OstrelTolv/Records/RecordsRootView.h"

#include <string>
#include <variant>

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Records/Gen3RecordPanels.h"
#include "OstrelTolv/Records/GenerationRecordsViews.h"
#include "OstrelTolv/Records/RecordComponents.h"
#include "OstrelTolv/Services/DozoduzService.h"

namespace ostrel {

using namespace symbol_literals;

namespace records {

Gen3RecordsPage::Gen3RecordsPage(const quarn::GBASave& save, quarn::GameVersion version,
                                 const quarn::TrainerRecords& records, const Gen3SaveReadings& readings,
                                 QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  std::vector<QWidget*> cards{new TrainerCardPanel(records),
                              new RibbonsCollectedLine(readings.collectedRibbonCount),
                              new MinigameRecordsPanel(readings.minigames, version)};
  if (version == quarn::GameVersion::emerald)
    cards.push_back(new ContestMuseumPanel(readings.contestWinners));
  cards.push_back(new HallOfFamePanel(readings.hallOfFame));
  cards.push_back(new AchievementWall(records.achievements));
  if (!records.frontierSymbols.empty())
    cards.push_back(new FrontierPanel(records.frontierSymbols));
  cards.push_back(new LifetimeStatsPanel(records.stats));
  QWidget* head =
      recordsHeader(headerTrainerText(QString::fromStdString(save.trainerName()), save.trainerID()),
                    headerVersionText(QString::fromStdString(std::string(quarn::displayName(version)))));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RecordsPage(head, cards));
}

} // namespace records

RecordsRootView::RecordsRootView(SaveDocument& document, DozoduzProfile& profile, QWidget* parent)
    : QWidget(parent), document_(document), profile_(profile)
{
  setAttribute(Qt::WA_TranslucentBackground);
  holder_ = new QVBoxLayout(this);
  holder_->setContentsMargins(16, 0, 16, 16);
  holder_->setSpacing(0);
  connect(&document_, &SaveDocument::loadedChanged, this, &RecordsRootView::refresh);
  connect(&profile_, &DozoduzProfile::preferredGameChanged, this, &RecordsRootView::refresh);
  refresh();
}

RecordsRootView::ContextKey RecordsRootView::contextKey() const
{
  return ContextKey{profile_.resolvedVersion(document_), document_.fileURL(), document_.saveGeneration()};
}

void RecordsRootView::show(QWidget* content)
{
  // The position of the page's column is kept across a rebuild of the same save.
  std::optional<int> scrolled;
  if (content_) {
    if (auto* area = content_->findChild<QScrollArea*>(QStringLiteral("records.scroll")))
      scrolled = area->verticalScrollBar()->value();
    holder_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  holder_->addWidget(content);
  auto* area = content->findChild<QScrollArea*>(QStringLiteral("records.scroll"));
  restoredScroll_ = area ? scrolled : std::nullopt;
  if (restoredScroll_) {
    const QPointer<QScrollArea> target(area);
    QTimer::singleShot(0, area, [this, target] {
      if (target && restoredScroll_)
        target->verticalScrollBar()->setValue(*restoredScroll_);
      restoredScroll_.reset();
    });
  }
}

void RecordsRootView::putAway()
{
  away_ = true;
}

void RecordsRootView::showDefaultState()
{
  away_ = false;
  // What changed while away is built now, before the page shows, rather than on a later turn.
  refresh();
  if (pendingKey_)
    reload(*pendingKey_);
  restoredScroll_.reset();
  if (auto* area = content_ ? content_->findChild<QScrollArea*>(QStringLiteral("records.scroll")) : nullptr)
    area->verticalScrollBar()->setValue(0);
}

void RecordsRootView::refresh()
{
  if (away_)
    return;
  const ContextKey key = contextKey();
  const LoadedSave& loaded = document_.loaded();
  if (!std::holds_alternative<quarn::GBASave>(loaded)) {
    records_.reset();
    pendingKey_.reset();
    if (shownKey_ == key && content_)
      return;
    shownKey_ = key;
    const auto store = DozoduzService::shared().store();
    QWidget* page = nullptr;
    if (const auto* gen1 = std::get_if<quarn::Gen1Save>(&loaded))
      page = new records::Gen1RecordsView(*gen1, key.version);
    else if (const auto* gen2 = std::get_if<quarn::Gen2Save>(&loaded))
      page = new records::Gen2RecordsView(*gen2, key.version);
    else if (const auto* gen4 = std::get_if<quarn::Gen4Save>(&loaded))
      page = new records::Gen4RecordsView(*gen4, key.version, store);
    else if (const auto* gen5 = std::get_if<quarn::Gen5Save>(&loaded))
      page = new records::Gen5RecordsView(*gen5, key.version, store);
    else {
      page = records::messageState(
          "trophy"_sym, QStringLiteral("No Save Open"),
          QStringLiteral("Records are your trainer's own history — card stars, lifetime "
                         "stats and achievements. Open a save to see them."));
      page->setObjectName(QStringLiteral("records.noSave"));
    }
    show(page);
    return;
  }
  if (shownKey_ == key || pendingKey_ == key)
    return;
  if (!content_ || !shownKey_) {
    // Nothing is drawn until the first rebuild finishes.
    auto* empty = new QWidget;
    empty->setAttribute(Qt::WA_TranslucentBackground);
    empty->setObjectName(QStringLiteral("records.pending"));
    show(empty);
  }
  pendingKey_ = key;
  QTimer::singleShot(0, this, [this, key] { reload(key); });
}

void RecordsRootView::reload(const ContextKey& key)
{
  if (pendingKey_ != key || !(contextKey() == key) || away_)
    return; // a newer rebuild is on its way, or the rebuild waits until the page shows again
  pendingKey_.reset();
  shownKey_ = key;
  const auto* save = std::get_if<quarn::GBASave>(&document_.loaded());
  if (!save)
    return;
  const auto state = DozoduzService::shared().saveState(document_, key.version);
  if (!state) {
    // Without the save's facts there is nothing to build the page from: the tab stays an empty area.
    records_.reset();
    auto* empty = new QWidget;
    empty->setAttribute(Qt::WA_TranslucentBackground);
    empty->setObjectName(QStringLiteral("records.empty"));
    show(empty);
    ++appliedReloads_;
    emit recordsReloaded();
    return;
  }
  profile_.noteOpened(document_);
  const quarn::GameVersion version = profile_.resolvedVersion(document_);
  records_ = quarn::TrainerRecords::build(*save, *state, version);
  show(new records::Gen3RecordsPage(*save, version, *records_, records::Gen3SaveReadings::read(*save)));
  ++appliedReloads_;
  emit recordsReloaded();
}

} // namespace ostrel
