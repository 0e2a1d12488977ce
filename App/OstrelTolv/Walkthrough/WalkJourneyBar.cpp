#include "OstrelTolv/Walkthrough/WalkJourneyBar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

constexpr WalkPhase phases[] = {WalkPhase::start, WalkPhase::main, WalkPhase::postgame};

SymbolName phaseSymbol(WalkPhase phase)
{
  switch (phase) {
  case WalkPhase::start:
    return "flag.fill"_sym;
  case WalkPhase::main:
    return "book.closed.fill"_sym;
  case WalkPhase::postgame:
    return "crown.fill"_sym;
  }
  return "flag.fill"_sym;
}

QWidget* hairlineRule()
{
  auto* rule = new QWidget;
  rule->setFixedSize(1, 28);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, Palette::hairline());
  rule->setPalette(palette);
  return rule;
}

void styleToggle(WalkPillButton* button, bool on)
{
  button->setSelectedLook(on);
  button->setColor(on ? Palette::gold() : Palette::textSecondary());
}

} // namespace

WalkFilterChips::WalkFilterChips(QWidget* parent) : QWidget(parent)
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  incomplete_ = new WalkPillButton(std::nullopt, QStringLiteral("Incomplete"), 13);
  incomplete_->setObjectName(QStringLiteral("walkFilter.incomplete"));
  incomplete_->setToolTip(QStringLiteral("Hide steps already complete for progress"));
  missables_ = new WalkPillButton(std::nullopt, QStringLiteral("Missables"), 13);
  missables_->setObjectName(QStringLiteral("walkFilter.missables"));
  missables_->setToolTip(QStringLiteral("Show only missable steps"));
  for (WalkPillButton* chip : {incomplete_, missables_}) {
    chip->setPadding(10, 6);
    row->addWidget(chip);
  }
  connect(incomplete_, &QAbstractButton::clicked, this, [this] { emit incompleteToggled(!incompleteOn_); });
  connect(missables_, &QAbstractButton::clicked, this, [this] { emit missablesToggled(!missablesOn_); });
  showState(false, false);
}

void WalkFilterChips::showState(bool incompleteOnly, bool missablesOnly)
{
  incompleteOn_ = incompleteOnly;
  missablesOn_ = missablesOnly;
  styleToggle(incomplete_, incompleteOnly);
  styleToggle(missables_, missablesOnly);
}

WalkJourneyBar::WalkJourneyBar(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("walkJourney"));
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  for (WalkPhase phase : phases) {
    auto* segment = new WalkPillButton(phaseSymbol(phase), phaseTitle(phase), 14);
    segment->setObjectName(QStringLiteral("walkPhase.") + phaseTitle(phase));
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(segment, &QAbstractButton::clicked, this, [this, phase] { emit phaseSelected(phase); });
    segments_[phase] = segment;
    row->addWidget(segment, 1);
  }
  row->addWidget(hairlineRule());
  chips_ = new WalkFilterChips;
  row->addWidget(chips_);
  row->addWidget(hairlineRule());
  gyms_ = new WalkPillButton("rosette"_sym, QStringLiteral("Gyms"), 14);
  gyms_->setObjectName(QStringLiteral("walkLens.Gyms"));
  gyms_->setToolTip(QStringLiteral("Show only the gym chapters on the journey line"));
  legendaries_ = new WalkPillButton("crown.fill"_sym, QStringLiteral("Legendaries"), 14);
  legendaries_->setObjectName(QStringLiteral("walkLens.Legendaries"));
  legendaries_->setToolTip(QStringLiteral("Open the Legendary board"));
  for (WalkPillButton* lens : {gyms_, legendaries_}) {
    lens->setPadding(12, 0);
    lens->setMinimumHeightHint(34);
    row->addWidget(lens);
  }
  connect(gyms_, &QAbstractButton::clicked, this, [this] { emit lensToggled(WalkLens::gyms); });
  connect(legendaries_, &QAbstractButton::clicked, this, [this] { emit lensToggled(WalkLens::legendaries); });
}

QString WalkJourneyBar::phaseTitle(WalkPhase phase)
{
  switch (phase) {
  case WalkPhase::start:
    return QStringLiteral("Start");
  case WalkPhase::main:
    return QStringLiteral("Main Game");
  case WalkPhase::postgame:
    return QStringLiteral("Post-Game");
  }
  return {};
}

int WalkJourneyBar::badgeSlots(quarn::GameVersion version)
{
  using enum quarn::GameVersion;
  switch (version) {
  case gold:
  case silver:
  case crystal:
  case heartGold:
  case soulSilver:
    return 16;
  default:
    return 8;
  }
}

QString WalkJourneyBar::countText(const PhaseSummary& summary, int badgeCount, int badgeSlots)
{
  if (summary.stepsTotal > 0 && summary.stepsDone == summary.stepsTotal)
    return QStringLiteral("✓");
  QString text = QStringLiteral("%1/%2").arg(summary.chaptersDone).arg(summary.chapters.size());
  if (summary.phase == WalkPhase::main)
    text += QStringLiteral(" · %1/%2").arg(badgeCount).arg(badgeSlots);
  return text;
}

void WalkJourneyBar::showState(const std::vector<PhaseSummary>& summaries, WalkPhase selected,
                               std::optional<WalkLens> lens, bool hasSave, int badgeCount,
                               quarn::GameVersion version, bool filterIncomplete, bool filterMissables)
{
  for (WalkPhase phase : phases) {
    WalkPillButton* segment = segments_.at(phase);
    const auto it = std::find_if(summaries.begin(), summaries.end(),
                                 [phase](const PhaseSummary& s) { return s.phase == phase; });
    const PhaseSummary summary = it == summaries.end() ? PhaseSummary{phase, {}, 0, 0, 0} : *it;
    const bool empty = summary.chapters.empty();
    const bool isSelected = phase == selected && !lens;
    segment->setEnabled(!empty);
    segment->setSelectedLook(isSelected);
    segment->setColor(isSelected ? Palette::gold()
                      : empty    ? Palette::textDisabled()
                                 : Palette::textSecondary());
    segment->setCount(hasSave && !empty ? countText(summary, badgeCount, badgeSlots(version)) : QString());
    segment->setProgress(hasSave ? std::optional<double>(summary.stepsTotal > 0
                                                             ? double(summary.stepsDone) / summary.stepsTotal
                                                             : 0.0)
                                 : std::nullopt);
    segment->setToolTip(empty ? phaseTitle(phase) + QStringLiteral(" — no chapters in this game")
                              : QStringLiteral("Jump to ") + phaseTitle(phase));
  }
  chips_->showState(filterIncomplete, filterMissables);
  styleToggle(gyms_, lens == WalkLens::gyms);
  styleToggle(legendaries_, lens == WalkLens::legendaries);
}

void WalkJourneyBar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.fillPath(ChromePaint::roundedRect(bounds, 10), withOpacity(Palette::surfaceInk(), 0.85));
  ChromePaint::strokeRoundedRectInside(painter, bounds, 10, Palette::hairline(), 1);
}

} // namespace ostrel
