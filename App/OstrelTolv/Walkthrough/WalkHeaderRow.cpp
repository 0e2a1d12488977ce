#include "OstrelTolv/Walkthrough/WalkHeaderRow.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

QWidget* metaChip(SymbolName symbol, const QString& text, const QString& id)
{
  auto* chip = new QWidget;
  chip->setObjectName(id);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(new SymbolView(symbol, 11, Palette::textSecondary()));
  auto* label = tolv::label(text, tolv::font(13, QFont::DemiBold, true), Palette::textSecondary());
  label->setObjectName(id + QStringLiteral(".text"));
  row->addWidget(label);
  return chip;
}

struct TrainerLine {
  std::int64_t id = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t badges = 0;
  int badgeSlots = 8;
};

std::optional<TrainerLine> trainerLine(const LoadedSave& save)
{
  if (const auto* gba = std::get_if<quarn::GBASave>(&save))
    return TrainerLine{gba->trainerID(), gba->playTimeHours(), gba->playTimeMinutes(), gba->badgeCount(), 8};
  if (const auto* gen1 = std::get_if<quarn::Gen1Save>(&save)) {
    const auto time = gen1->playTime();
    return TrainerLine{gen1->trainerID(), time.hours, time.minutes, gen1->badgeCount(), 8};
  }
  if (const auto* gen2 = std::get_if<quarn::Gen2Save>(&save))
    return TrainerLine{gen2->trainerID(), gen2->playTimeHours(), gen2->playTimeMinutes(), gen2->badgeCount(),
                       16};
  if (const auto* gen4 = std::get_if<quarn::Gen4Save>(&save))
    return TrainerLine{gen4->fullTrainerID() & 0xFFFF, gen4->playTimeHours(), gen4->playTimeMinutes(),
                       gen4->badgeCount(), static_cast<int>(gen4->badgeSlots())};
  return std::nullopt;
}

} // namespace

WalkSearchField::WalkSearchField(QWidget* parent) : QWidget(parent)
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  field_ = new QLineEdit;
  field_->setObjectName(QStringLiteral("walkSearch"));
  field_->setPlaceholderText(QStringLiteral("Search steps…"));
  field_->setFont(tolv::font(14, QFont::Normal));
  field_->setFixedWidth(180);
  clear_ = new WalkRoundButton("xmark.circle.fill"_sym, 13, 18);
  clear_->setObjectName(QStringLiteral("walkSearch.clear"));
  clear_->setColors(Palette::textTertiary(), QColor());
  clear_->setToolTip(QStringLiteral("Clear the search"));
  toggle_ = new WalkRoundButton("magnifyingglass"_sym, 14, 28);
  toggle_->setObjectName(QStringLiteral("walkSearch.toggle"));
  toggle_->setToolTip(QStringLiteral("Search step titles and bodies"));
  row->addWidget(field_);
  row->addWidget(clear_);
  row->addWidget(toggle_);
  connect(field_, &QLineEdit::textEdited, this, &WalkSearchField::textEdited);
  connect(clear_, &QAbstractButton::clicked, this, [this] {
    field_->clear();
    emit textEdited(QString());
  });
  connect(toggle_, &QAbstractButton::clicked, this, [this] {
    const bool expanded = !expanded_;
    emit expandedToggled(expanded);
    if (expanded)
      focusField();
  });
  showState(QString(), false);
}

void WalkSearchField::showState(const QString& text, bool expanded)
{
  expanded_ = expanded;
  if (field_->text() != text)
    field_->setText(text);
  const bool open = expanded || !text.isEmpty();
  field_->setVisible(open);
  clear_->setVisible(open && !text.isEmpty());
  toggle_->setColors(open ? Palette::gold() : Palette::textSecondary(),
                     withOpacity(Palette::bronze(), expanded ? 0.22 : 0.1));
}

void WalkSearchField::focusField()
{
  field_->setVisible(true);
  field_->setFocus(Qt::ShortcutFocusReason);
}

WalkVersionButton::WalkVersionButton(QWidget* parent) : QAbstractButton(parent)
{
  setObjectName(QStringLiteral("walkVersion"));
  setFocusPolicy(Qt::TabFocus);
}

void WalkVersionButton::setFace(const QString& label, bool ambiguous)
{
  setText(label);
  ambiguous_ = ambiguous;
  setEnabled(ambiguous);
  updateGeometry();
  update();
}

QSize WalkVersionButton::sizeHint() const
{
  const QFontMetrics metrics(tolv::font(14, QFont::DemiBold));
  int width = 10 + 13 + 8 + metrics.horizontalAdvance(text()) + 10;
  if (ambiguous_)
    width += 8 + 11;
  return {width, metrics.height() + 16};
}

void WalkVersionButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  FieldWell::paint(painter, bounds, 10);
  const double midY = bounds.center().y();
  double x = 10;
  SymbolIcon::paint(painter, QRectF(x, midY - 6.5, 13, 13), "map.fill"_sym, Palette::gold());
  x += 13 + 8;
  painter.setFont(tolv::font(14, QFont::DemiBold));
  painter.setPen(Palette::bronzeText());
  const double textRight = bounds.right() - 10 - (ambiguous_ ? 19 : 0);
  LaidOutText::draw(painter, QRectF(x, 0, textRight - x, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    text());
  if (ambiguous_)
    SymbolIcon::paint(painter, QRectF(bounds.right() - 10 - 11, midY - 5.5, 11, 11),
                      "chevron.up.chevron.down"_sym, Palette::textSecondary());
}

WalkHeaderRow::WalkHeaderRow(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("walkHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* title = new QWidget;
  auto* titleRow = new QHBoxLayout(title);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(10);
  titleRow->addWidget(new SymbolView("book.pages.fill"_sym, 17, Palette::gold()));
  titleRow->addWidget(
      tolv::label(QStringLiteral("Walkthrough"), tolv::font(22, QFont::DemiBold), Palette::titleText()));
  row->addWidget(title);
  row->addSpacing(8);
  row->addStretch(1);
  search_ = new WalkSearchField;
  row->addWidget(search_);
  versionButton_ = new WalkVersionButton;
  menu_ = new QMenu(versionButton_);
  menu_->setObjectName(QStringLiteral("walkVersion.menu"));
  connect(versionButton_, &QAbstractButton::clicked, this,
          [this] { menu_->popup(versionButton_->mapToGlobal(QPoint(0, versionButton_->height()))); });
  row->addWidget(versionButton_);
  summary_ = new QWidget;
  summary_->setObjectName(QStringLiteral("walkSummary"));
  summaryLayout_ = new QHBoxLayout(summary_);
  summaryLayout_->setContentsMargins(0, 0, 0, 0);
  summaryLayout_->setSpacing(10);
  row->addWidget(summary_);
}

QString WalkHeaderRow::versionLabel(quarn::GameVersion version,
                                    const std::vector<quarn::GameVersion>& candidates)
{
  if (candidates.size() == 2)
    return walkVersionName(candidates[0]) + QStringLiteral(" / ") + walkVersionName(candidates[1]);
  return walkVersionName(version);
}

void WalkHeaderRow::showState(const LoadedSave& save, quarn::GameVersion version,
                              const std::vector<quarn::GameVersion>& candidates)
{
  const bool ambiguous = candidates.size() > 1;
  versionButton_->setFace(versionLabel(version, candidates), ambiguous);
  menu_->clear();
  for (quarn::GameVersion candidate : candidates) {
    QAction* action = menu_->addAction(walkVersionName(candidate));
    action->setObjectName(QStringLiteral("walkVersion.") + QString::fromUtf8(quarn::rawValue(candidate)));
    action->setCheckable(true);
    action->setChecked(candidate == version);
    if (candidate == version)
      action->setIcon(SymbolIcon::icon("checkmark"_sym, Palette::gold()));
    connect(action, &QAction::triggered, this, [this, candidate] { emit versionChosen(candidate); });
  }
  showSummary(save);
}

void WalkHeaderRow::showSummary(const LoadedSave& save)
{
  const auto line = trainerLine(save);
  const bool none = std::holds_alternative<std::monostate>(save);
  QString key = none ? QStringLiteral("hint") : QString();
  if (line)
    key = QStringLiteral("%1|%2|%3|%4/%5")
              .arg(line->id)
              .arg(line->hours)
              .arg(line->minutes)
              .arg(line->badges)
              .arg(line->badgeSlots);
  if (key == summaryKey_ && summaryLayout_->count() > 0)
    return;
  summaryKey_ = key;
  while (QLayoutItem* item = summaryLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (line) {
    summaryLayout_->addWidget(
        metaChip("number"_sym, QString::number(line->id), QStringLiteral("walkSummary.id")));
    summaryLayout_->addWidget(
        metaChip("clock"_sym,
                 QString::asprintf("%d:%02d", static_cast<int>(line->hours), static_cast<int>(line->minutes)),
                 QStringLiteral("walkSummary.time")));
    summaryLayout_->addWidget(metaChip("rosette"_sym,
                                       QStringLiteral("%1/%2").arg(line->badges).arg(line->badgeSlots),
                                       QStringLiteral("walkSummary.badges")));
  } else if (none) {
    auto* hint = new QWidget;
    hint->setObjectName(QStringLiteral("walkSummary.hint"));
    auto* row = new QHBoxLayout(hint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new SymbolView("info.circle"_sym, 12, Palette::textSecondary()));
    row->addWidget(tolv::label(QStringLiteral("Open a save to track progress & milestones"),
                               tolv::font(13, QFont::Medium), Palette::textSecondary()));
    summaryLayout_->addWidget(hint);
  }
}

} // namespace ostrel
