#include "OstrelTolv/Dozoduz/DozoduzEVTrainingView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeSegmented.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {
namespace {

QString trainingText(const std::string& text)
{
  return QString::fromStdString(text);
}

QLabel* message(const QString& text)
{
  auto* label = tolv::label(text, tolv::font(13, QFont::Normal), Palette::textSecondary());
  label->setObjectName(QStringLiteral("tolvEVTraining.empty"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setMinimumHeight(120);
  return label;
}

} // namespace

DozoduzEVTrainingView::DozoduzEVTrainingView(quarn::GameVersion version,
                                             std::optional<quarn::SaveState> saveState,
                                             std::shared_ptr<const quarn::DozoduzStore> store,
                                             QWidget* parent)
    : QWidget(parent), version_(version), saveState_(std::move(saveState)), store_(std::move(store))
{
  setObjectName(QStringLiteral("tolvEVTraining"));
  setFixedSize(720, 560);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  if (!store_) {
    // Without the encyclopedia the sheet stays empty.
    column->addStretch(1);
    return;
  }
  auto* intro =
      tolv::label(QStringLiteral("Top wild spots for EV training \u2014 reachable now on your save, ranked "
                                 "by encounter rate \u00d7 EV yield."),
                  tolv::font(13, QFont::Normal), Palette::textSecondary(), this);
  intro->setWordWrap(true);
  column->addWidget(intro);

  auto* track = new BronzeSegmentedControl({}, this);
  track->setObjectName(QStringLiteral("tolvEVTraining.statPicker"));
  track->setAccessibleName(QStringLiteral("Stat"));
  for (const quarn::EVStat stat : quarn::allEVStats)
    track->addSegment(statLabel(stat), static_cast<int>(stat));
  picker_ = track->group();
  track->setCurrentId(static_cast<int>(stat_));
  connect(track, &BronzeSegmentedControl::chosen, this,
          [this](int id) { setStat(quarn::allEVStats[static_cast<std::size_t>(id)]); });
  column->addWidget(track);

  content_ = new QWidget(this);
  contentLayout_ = new QVBoxLayout(content_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content_, 1);
  refresh();
}

void DozoduzEVTrainingView::setStat(quarn::EVStat stat)
{
  if (!picker_)
    return;
  picker_->button(static_cast<int>(stat))->setChecked(true);
  if (stat == stat_)
    return;
  stat_ = stat;
  refresh();
}

void DozoduzEVTrainingView::refresh()
{
  while (QLayoutItem* item = contentLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget())
      widget->deleteLater();
    delete item;
  }
  if (!saveState_) {
    contentLayout_->addWidget(message(QStringLiteral("Open a matching save to see reachable EV spots.")));
    contentLayout_->addStretch(1);
    return;
  }
  const auto spots = quarn::EVTrainingEngine(store_).topSpots(version_, *saveState_, stat_, 5);
  if (spots.empty()) {
    contentLayout_->addWidget(message(noSpotMessage(stat_)));
    contentLayout_->addStretch(1);
    return;
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("tolvEVTraining.list"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(scroll);
  auto* list = new QWidget;
  list->setAttribute(Qt::WA_TranslucentBackground);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 2, 0, 2);
  rows->setSpacing(8);
  for (std::size_t i = 0; i < spots.size(); ++i)
    rows->addWidget(spotRow(static_cast<int>(i) + 1, spots[i]));
  rows->addStretch(1);
  scroll->setWidget(list);
  list->setAutoFillBackground(false);
  contentLayout_->addWidget(scroll);
}

QWidget* DozoduzEVTrainingView::spotRow(int rank, const quarn::EVTrainingSpot& spot) const
{
  auto* tile = new BronzeTile(false, 10);
  tile->setObjectName(QStringLiteral("tolvEVTraining.row"));
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(10);
  auto* rankLabel = tolv::label(QString::number(rank), tolv::font(13, QFont::Bold, true), Palette::gold());
  rankLabel->setObjectName(QStringLiteral("tolvEVTraining.rank"));
  rankLabel->setFixedWidth(18);
  rankLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  row->addWidget(rankLabel, 0, Qt::AlignTop);

  QString name = QStringLiteral("Species #") + QString::number(spot.speciesKey);
  try {
    if (const auto entry = store_->entry(version_, spot.speciesKey, "base"))
      name = trainingText(entry->name);
  } catch (const std::exception&) {
    // An unreadable entry reads like a missing one.
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  auto* nameLabel = tolv::label(name, tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  nameLabel->setObjectName(QStringLiteral("tolvEVTraining.species"));
  texts->addWidget(nameLabel);
  auto* detail = tolv::label(detailLine(spot), tolv::font(12, QFont::Normal), Palette::textSecondary());
  detail->setObjectName(QStringLiteral("tolvEVTraining.detail"));
  texts->addWidget(detail);
  row->addLayout(texts);
  row->addStretch(1);
  row->addSpacing(4);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(2);
  auto* yield = tolv::label(yieldLine(spot, stat_), tolv::font(12, QFont::DemiBold), Palette::gold());
  yield->setAlignment(Qt::AlignRight);
  figures->addWidget(yield, 0, Qt::AlignRight);
  auto* formula =
      tolv::label(formulaLine(spot), tolv::font(11, QFont::Normal, true), Palette::textTertiary());
  formula->setObjectName(QStringLiteral("tolvEVTraining.formula"));
  formula->setAlignment(Qt::AlignRight);
  figures->addWidget(formula, 0, Qt::AlignRight);
  row->addLayout(figures);
  return tile;
}

QString DozoduzEVTrainingView::statLabel(quarn::EVStat stat)
{
  switch (stat) {
  case quarn::EVStat::hp:
    return QStringLiteral("HP");
  case quarn::EVStat::attack:
    return QStringLiteral("Atk");
  case quarn::EVStat::defense:
    return QStringLiteral("Def");
  case quarn::EVStat::spAttack:
    return QStringLiteral("SpA");
  case quarn::EVStat::spDefense:
    return QStringLiteral("SpD");
  case quarn::EVStat::speed:
    break;
  }
  return QStringLiteral("Spe");
}

QString DozoduzEVTrainingView::methodLabel(const QString& method)
{
  static const std::pair<const char*, const char*> labels[] = {
      {"grass", "Grass"},       {"surf", "Surf"},           {"old_rod", "Old Rod"},
      {"good_rod", "Good Rod"}, {"super_rod", "Super Rod"}, {"rock_smash", "Rock Smash"}};
  for (const auto& [code, label] : labels)
    if (method == QLatin1String(code))
      return QString::fromLatin1(label);
  // Capitalised word by word; words start after white space only.
  QString shown = method;
  bool wordStart = true;
  for (QChar& c : shown) {
    c = wordStart ? c.toUpper() : c.toLower();
    wordStart = c.isSpace();
  }
  return shown;
}

QString DozoduzEVTrainingView::detailLine(const quarn::EVTrainingSpot& spot)
{
  return trainingText(spot.locationName) + QStringLiteral(" \u00b7 ") + methodLabel(trainingText(spot.method)) +
         QStringLiteral(" \u00b7 Lv ") + QString::number(spot.levelMin) + QStringLiteral("\u2013") +
         QString::number(spot.levelMax);
}

QString DozoduzEVTrainingView::yieldLine(const quarn::EVTrainingSpot& spot, quarn::EVStat stat)
{
  return u'+' + QString::number(spot.evYield) + u' ' + statLabel(stat);
}

QString DozoduzEVTrainingView::formulaLine(const quarn::EVTrainingSpot& spot)
{
  return QString::number(spot.spawnPercent) + QStringLiteral("% \u00d7 ") + QString::number(spot.evYield) +
         QStringLiteral(" = ") + QString::number(spot.score);
}

QString DozoduzEVTrainingView::noSpotMessage(quarn::EVStat stat)
{
  return QStringLiteral("No reachable wild species award ") + statLabel(stat) +
         QStringLiteral(" EVs with your current access.");
}

} // namespace ostrel
