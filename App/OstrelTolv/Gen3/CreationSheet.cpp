#include "OstrelTolv/Gen3/CreationSheet.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/LineClampLabel.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/ProvenanceMarkerRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Gen3/CreationTabs.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {
namespace {

SymbolName tabSymbol(CreationTab tab)
{
  switch (tab) {
  case CreationTab::basics:
    return "square.grid.2x2.fill"_sym;
  case CreationTab::stats:
    return "chart.bar.fill"_sym;
  case CreationTab::moves:
    return "bolt.fill"_sym;
  case CreationTab::origin:
    return "scope"_sym;
  }
  return {};
}

QColor withAlpha(QColor color, double alpha)
{
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// The ink well behind a group of segments and behind the tab bar.
class SegmentWell : public QWidget {
public:
  SegmentWell(int radius, double opacity, QWidget* parent = nullptr)
      : QWidget(parent), radius_(radius), opacity_(opacity)
  {
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Palette::hairline(), 1));
    p.setBrush(withAlpha(Palette::surfaceInk(), opacity_));
    p.drawRoundedRect(r, radius_, radius_);
  }

private:
  int radius_;
  double opacity_;
};

SegmentWell* segmentGroup(std::initializer_list<QWidget*> segments, int radius, double opacity, int spacing)
{
  auto* well = new SegmentWell(radius, opacity);
  auto* row = new QHBoxLayout(well);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(spacing);
  for (QWidget* segment : segments)
    row->addWidget(segment, 1);
  return well;
}

// The recessed ground of the legality card and the event record row.
class RecessedCard : public QAbstractButton {
public:
  explicit RecessedCard(QWidget* parent = nullptr) : QAbstractButton(parent) {}

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    CreationCard::paint(p, rect());
  }
};

// The leaving and the entering page while the tab changes: the old picture sinks and fades, the new one
// rises from the bottom edge and fades in.
class TabTransitionOverlay : public QWidget {
public:
  TabTransitionOverlay(QPixmap leaving, QPixmap entering, QWidget* parent)
      : QWidget(parent), leaving_(std::move(leaving)), entering_(std::move(entering))
  {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setProgress(double t)
  {
    t_ = t;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    const double travel = 28;
    p.setOpacity(1 - t_);
    p.drawPixmap(QPointF(0, travel * t_), leaving_);
    p.setOpacity(t_);
    p.drawPixmap(QPointF(0, travel * (1 - t_)), entering_);
  }

private:
  QPixmap leaving_;
  QPixmap entering_;
  double t_ = 0;
};

QLabel* goldTitle(const QString& text, int size)
{
  auto* label = tolv::label(text, tolv::font(size, QFont::DemiBold), Palette::gold());
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

QLabel* mutedLine(const QString& text)
{
  auto* label = tolv::label(text, tolv::font(13, QFont::Normal), withAlpha(Palette::bronzeText(), 0.82));
  label->setWordWrap(true);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

QWidget* pill(QLabel* label, int horizontal, int vertical)
{
  auto* well = new FieldWell(8);
  auto* row = new QHBoxLayout(well);
  row->setContentsMargins(horizontal, vertical, horizontal, vertical);
  row->addWidget(label);
  return well;
}

} // namespace

// --- CreationSheet -----------------------------------------------------------------------------------------

CreationSheet::CreationSheet(SaveDocument& document, BrowserModel& browser, QWidget* parent)
    : CreationSheet(document, browser, UserDefaults::standard(), parent)
{
}

CreationSheet::CreationSheet(SaveDocument& document, BrowserModel& browser, UserDefaults& defaults,
                             QWidget* parent)
    : ModalSheet(parent, 16), defaults_(defaults),
      model_(std::make_unique<CreationSheetModel>(document, browser, GameDataService::shared(), defaults))
{
  setObjectName(QStringLiteral("gen3.create"));
  setWindowTitle(QStringLiteral("Add Pokémon"));
  fitSheetToWindow(this, QSize(1000, 752));
  build();
  connect(&model_->draft(), &PokemonDraft::changed, this, &CreationSheet::refresh);
  installEscapeClose(this, [this] { reject(); });
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, [this] { add(); });
  }
  refresh();
}

CreationSheet::~CreationSheet() = default;

void CreationSheet::showEvent(QShowEvent* event)
{
  ModalSheet::showEvent(event);
  if (!seeded_) {
    seeded_ = true;
    model_->seed();
    refresh();
  }
}

bool CreationSheet::add()
{
  if (!model_->canAdd())
    return false;
  if (!model_->addPokemon())
    return false;
  accept();
  return true;
}

void CreationSheet::setTab(CreationTab tab)
{
  if (tab_ == tab)
    return;
  tab_ = tab;
  showPage(!AccessibilityPrefs::shared().reduceMotion());
  refresh();
}

QVariantAnimation* CreationSheet::transition() const
{
  return findChild<QVariantAnimation*>(QStringLiteral("creation.transition"));
}

void CreationSheet::showPage(bool animated)
{
  QPixmap leaving;
  if (animated && page_ && isVisible())
    leaving = scroll_->viewport()->grab();
  CreationTabPage* page = nullptr;
  switch (tab_) {
  case CreationTab::basics:
    page = new CreationBasicsTab(*model_);
    break;
  case CreationTab::stats:
    page = new CreationStatsTab(*model_);
    break;
  case CreationTab::moves:
    page = new CreationMovesTab(*model_);
    break;
  case CreationTab::origin:
    page = new CreationOriginTab(*model_);
    break;
  }
  // The page sits inside a padded holder, so the scroll area's resizing leaves its margins alone.
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("creation.pageHolder"));
  auto* padding = new QVBoxLayout(holder);
  padding->setContentsMargins(22, 8, 22, 8);
  padding->addWidget(page);
  padding->addStretch(1);
  scroll_->setWidget(holder);
  holder->setAutoFillBackground(false); // setWidget turned it on
  page_ = page;

  if (auto* running = transition())
    running->stop();
  delete transitionOverlay_;
  transitionOverlay_ = nullptr;
  if (leaving.isNull())
    return;
  holder->resize(scroll_->viewport()->size().width(),
                 std::max(holder->sizeHint().height(), scroll_->viewport()->height()));
  if (QLayout* layout = holder->layout())
    layout->activate();
  const QPixmap entering = scroll_->viewport()->grab();
  auto* overlay = new TabTransitionOverlay(leaving, entering, scroll_);
  overlay->setGeometry(scroll_->viewport()->geometry());
  overlay->show();
  overlay->raise();
  transitionOverlay_ = overlay;
  // A critically damped spring of response 0.28 s settles in about a third of a second.
  auto* animation = new QVariantAnimation(this);
  animation->setObjectName(QStringLiteral("creation.transition"));
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setDuration(340);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  QPointer<TabTransitionOverlay> target(overlay);
  connect(animation, &QVariantAnimation::valueChanged, overlay, [target](const QVariant& value) {
    if (target)
      target->setProgress(value.toDouble());
  });
  connect(animation, &QVariantAnimation::finished, this, [this, target] {
    if (target && target == transitionOverlay_) {
      transitionOverlay_ = nullptr;
      delete target.data();
    }
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CreationSheet::build()
{
  auto* body = new QVBoxLayout(frame());
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(buildTitleBar());

  auto* top = new QVBoxLayout;
  top->setContentsMargins(22, 0, 22, 10);
  top->setSpacing(12);
  auto* section = new QHBoxLayout;
  section->setSpacing(20);
  section->addWidget(buildHero(), 1, Qt::AlignTop);
  section->addWidget(buildControls(), 0, Qt::AlignTop);
  top->addLayout(section);
  top->addWidget(buildTabBar());
  body->addLayout(top);

  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("creation.content"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  slimBronzeScrollbar(scroll_);
  body->addWidget(scroll_, 1);
  body->addWidget(buildBottomBar());
}

QWidget* CreationSheet::buildTitleBar()
{
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 16, 20, 10);
  row->setSpacing(10);
  auto* spacerLeft = new QWidget;
  spacerLeft->setFixedWidth(28);
  row->addWidget(spacerLeft);
  row->addStretch(1);
  row->addWidget(
      tolv::label(QStringLiteral("Add Pokémon"), tolv::font(24, QFont::DemiBold), Palette::gold()));
  info_ = new ChromeButton(ChromeButtonStyle::bronzeIcon, "info.circle"_sym);
  info_->setObjectName(QStringLiteral("creation.info"));
  info_->setAccessibleName(QStringLiteral("Information"));
  connect(info_, &ChromeButton::clicked, this, &CreationSheet::showInfoPopover);
  row->addWidget(info_);
  row->addStretch(1);
  auto* close = new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym);
  close->setObjectName(QStringLiteral("creation.close"));
  close->setToolTip(QStringLiteral("Close"));
  close->setAccessibleName(QStringLiteral("Close"));
  connect(close, &ChromeButton::clicked, this, &QDialog::reject);
  row->addWidget(close);
  return bar;
}

QWidget* CreationSheet::buildHero()
{
  auto* hero = new QWidget;
  auto* row = new QHBoxLayout(hero);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);

  pedestal_ = new SpritePedestal(Palette::gold(), !AccessibilityPrefs::shared().reduceTransparency());
  pedestal_->setFixedSize(132, 132);
  sprite_ = new PokemonSprite(std::nullopt, Palette::gold(), pedestal_);
  sprite_->setGeometry(8, 8, 116, 116);
  itemBadge_ = new ItemSpriteBadge(std::nullopt, pedestal_);
  itemBadge_->setGeometry(132 - ItemSpriteBadge::side, 132 - ItemSpriteBadge::side, ItemSpriteBadge::side,
                          ItemSpriteBadge::side);
  row->addWidget(pedestal_);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(10);
  auto* nameLine = new QHBoxLayout;
  nameLine->setSpacing(10);
  name_ = tolv::label(QString(), tolv::font(28, QFont::DemiBold), Palette::gold());
  name_->setObjectName(QStringLiteral("creation.speciesName"));
  nameLine->addWidget(name_);
  genderHolder_ = new QHBoxLayout;
  nameLine->addLayout(genderHolder_);
  nameLine->addStretch(1);
  texts->addLayout(nameLine);

  dexPill_ =
      tolv::label(QString(), tolv::font(14, QFont::DemiBold, true), withAlpha(Palette::bronzeText(), 0.9));
  dexWell_ = pill(dexPill_, 10, 4);
  auto* dexRow = new QHBoxLayout;
  dexRow->addWidget(dexWell_);
  dexRow->addStretch(1);
  texts->addLayout(dexRow);

  typeRow_ = new QHBoxLayout;
  typeRow_->setSpacing(8);
  texts->addLayout(typeRow_);

  auto* levelRow = new QHBoxLayout;
  levelRow->setSpacing(14);
  level_ = tolv::label(QString(), tolv::font(16, QFont::DemiBold, true), Palette::bronzeText());
  level_->setObjectName(QStringLiteral("creation.level"));
  levelRow->addWidget(pill(level_, 12, 6));
  levelRow->addWidget(
      tolv::label(QStringLiteral("Shiny"), tolv::font(16, QFont::Medium), Palette::bronzeText()));
  shiny_ = new InspectorSwitch;
  shiny_->setObjectName(QStringLiteral("creation.shiny"));
  shiny_->setAccessibleName(QStringLiteral("Shiny"));
  connect(shiny_, &InspectorSwitch::toggled, this, [this](bool on) { model_->draft().setShiny(on); });
  levelRow->addWidget(shiny_);
  levelRow->addStretch(1);
  texts->addLayout(levelRow);

  row->addLayout(texts, 1);
  return hero;
}

QWidget* CreationSheet::buildControls()
{
  auto* column = new QWidget;
  column->setFixedWidth(350);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(12);

  regional_ = new CreationSegment(QStringLiteral("Regional"), SymbolName{}, 14, 8);
  national_ = new CreationSegment(QStringLiteral("National"), SymbolName{}, 14, 8);
  strict_ = new CreationSegment(QStringLiteral("Strict"), SymbolName{}, 14, 8);
  permissive_ = new CreationSegment(QStringLiteral("Permissive"), SymbolName{}, 14, 8);
  connect(regional_, &CreationSegment::clicked, this, [this] {
    model_->setScopeNational(false);
    refresh();
  });
  connect(national_, &CreationSegment::clicked, this, [this] {
    model_->setScopeNational(true);
    refresh();
  });
  connect(strict_, &CreationSegment::clicked, this, [this] { model_->draft().setStrict(true); });
  connect(permissive_, &CreationSegment::clicked, this, [this] { model_->draft().setStrict(false); });
  auto* segments = new QHBoxLayout;
  segments->setSpacing(8);
  auto* scope = segmentGroup({regional_, national_}, 10, 0.85, 3);
  scope->setObjectName(QStringLiteral("creation.scope"));
  segments->addWidget(scope, 1);
  segments->addWidget(segmentGroup({strict_, permissive_}, 10, 0.85, 3), 1);
  stack->addLayout(segments);

  auto* card = new RecessedCard;
  card->setObjectName(QStringLiteral("creation.legality"));
  card->setFocusPolicy(Qt::NoFocus);
  auto* cardRow = new QHBoxLayout(card);
  cardRow->setContentsMargins(12, 12, 12, 12);
  cardRow->setSpacing(12);
  seal_ = new LegalitySeal(LegalityTone::legal, 38);
  cardRow->addWidget(seal_);
  auto* cardTexts = new QVBoxLayout;
  cardTexts->setSpacing(2);
  cardTexts->addWidget(goldTitle(QStringLiteral("Legality"), 17));
  // At most two lines; a longer message ends in an ellipsis and shows whole as the tooltip.
  summary_ = new LineClampLabel(2);
  summary_->setFont(tolv::font(13, QFont::Normal));
  tolv::setLabelColor(summary_, withAlpha(Palette::bronzeText(), 0.82));
  summary_->setObjectName(QStringLiteral("creation.legalitySummary"));
  cardTexts->addWidget(summary_);
  cardRow->addLayout(cardTexts, 1);
  stack->addWidget(card);

  eventRow_ = new RecessedCard;
  eventRow_->setObjectName(QStringLiteral("creation.useVerifiedEventRecord"));
  eventRow_->setCursor(Qt::PointingHandCursor);
  auto* eventLine = new QHBoxLayout(eventRow_);
  eventLine->setContentsMargins(12, 12, 12, 12);
  eventLine->setSpacing(10);
  auto* seal = new SymbolView("checkmark.seal.fill"_sym, 17, Palette::gold());
  seal->setAttribute(Qt::WA_TransparentForMouseEvents);
  eventLine->addWidget(seal);
  auto* eventTexts = new QVBoxLayout;
  eventTexts->setSpacing(2);
  eventTexts->addWidget(goldTitle(QStringLiteral("Use verified event record"), 14));
  eventSubtitle_ = mutedLine(QString());
  eventTexts->addWidget(eventSubtitle_);
  eventLine->addLayout(eventTexts, 1);
  connect(eventRow_, &QAbstractButton::clicked, this, [this] {
    if (const auto encounter = model_->eventEncounter())
      model_->applyVerifiedEventRecord(*encounter);
  });
  stack->addWidget(eventRow_);
  return column;
}

QWidget* CreationSheet::buildTabBar()
{
  std::vector<QWidget*> cells;
  auto* well = new SegmentWell(14, 0.8);
  well->setObjectName(QStringLiteral("creation.tabs"));
  auto* row = new QHBoxLayout(well);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  for (const CreationTab tab : allCreationTabs) {
    auto* cell = new CreationSegment(rawValue(tab), tabSymbol(tab), 16, 10);
    cell->setObjectName(QStringLiteral("creation.tab.") + rawValue(tab).toLower());
    cell->setFixedHeight(34);
    connect(cell, &CreationSegment::clicked, this, [this, tab] { setTab(tab); });
    tabs_[tab] = cell;
    row->addWidget(cell, 1);
  }
  return well;
}

QWidget* CreationSheet::buildBottomBar()
{
  auto* bar = new QWidget;
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new CodexDivider);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(22, 12, 22, 16);
  row->setSpacing(14);

  partySeg_ = new CreationSegment(QStringLiteral("Party"), "person.2.fill"_sym, 14, 8);
  partySeg_->setObjectName(QStringLiteral("creation.dest.party"));
  boxSeg_ = new CreationSegment(QStringLiteral("Box"), "shippingbox.fill"_sym, 14, 8);
  boxSeg_->setObjectName(QStringLiteral("creation.dest.box"));
  connect(partySeg_, &CreationSegment::clicked, this, [this] { model_->choosePartyDestination(); });
  connect(boxSeg_, &CreationSegment::clicked, this, [this] { model_->chooseBoxDestination(); });
  auto* destination = segmentGroup({partySeg_, boxSeg_}, 10, 0.85, 3);
  destination->setFixedWidth(196);
  row->addWidget(destination);

  partyCount_ = tolv::label(QString(), tolv::font(14, QFont::Medium), withAlpha(Palette::bronzeText(), 0.85));
  partyCount_->setObjectName(QStringLiteral("creation.partyCount"));
  row->addWidget(partyCount_);

  boxControls_ = new QWidget;
  auto* boxRow = new QHBoxLayout(boxControls_);
  boxRow->setContentsMargins(0, 0, 0, 0);
  boxRow->setSpacing(10);
  prevBox_ = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.left"_sym);
  prevBox_->setAccessibleName(QStringLiteral("Previous Box"));
  connect(prevBox_, &ChromeButton::clicked, this,
          [this] { model_->selectBox(model_->draft().destination().box - 1); });
  boxRow->addWidget(prevBox_);
  boxMenu_ = new InspectorMenuFieldLabel;
  boxMenu_->setObjectName(QStringLiteral("creation.boxMenu"));
  boxMenu_->setLeadingSymbol(QStringLiteral("shippingbox.fill"));
  boxMenu_->setFixedWidth(148);
  auto* menu = new QMenu(boxMenu_);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    for (int box = 0; box < quarn::GBASave::boxCount; ++box)
      menu->addAction(model_->boxDestinationLabel(box), this, [this, box] { model_->selectBox(box); });
  });
  connect(boxMenu_, &QAbstractButton::clicked, this,
          [this, menu] { menu->popup(boxMenu_->mapToGlobal(QPoint(0, boxMenu_->height()))); });
  boxRow->addWidget(boxMenu_);
  nextBox_ = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.right"_sym);
  nextBox_->setAccessibleName(QStringLiteral("Next Box"));
  connect(nextBox_, &ChromeButton::clicked, this,
          [this] { model_->selectBox(model_->draft().destination().box + 1); });
  boxRow->addWidget(nextBox_);
  slotStepper_ = new InspectorStepper(1, 30);
  slotStepper_->setObjectName(QStringLiteral("creation.slot"));
  slotStepper_->label()->setFont(tolv::font(16, QFont::DemiBold, true));
  slotStepper_->label()->setMinimumWidth(22);
  connect(slotStepper_, &InspectorStepper::stepped, this, [this](int value) { model_->setSlotStep(value); });
  boxRow->addWidget(slotStepper_);
  row->addWidget(boxControls_);
  row->addSpacing(12);
  row->addStretch(1);

  warning_ = new SymbolView("exclamationmark.triangle.fill"_sym, 17, QColor(255, 149, 0));
  warning_->setObjectName(QStringLiteral("creation.warning"));
  row->addWidget(warning_);
  auto* cancel = new ChromeButton(ChromeButtonStyle::ghostBronzeProminent, QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("creation.cancel"));
  cancel->setMinimumWidth(80);
  connect(cancel, &ChromeButton::clicked, this, &QDialog::reject);
  row->addWidget(cancel);
  add_ = new ChromeButton(ChromeButtonStyle::primaryAction, QStringLiteral("Add Pokémon"));
  add_->setObjectName(QStringLiteral("creation.add"));
  add_->setMinimumWidth(116);
  connect(add_, &ChromeButton::clicked, this, [this] { add(); });
  row->addWidget(add_);
  column->addLayout(row);
  return bar;
}

void CreationSheet::showInfoPopover()
{
  const quarn::LegalityReport report = model_->legality();
  auto* popover = new QFrame(this, Qt::Popup);
  popover->setAttribute(Qt::WA_DeleteOnClose);
  popover->setObjectName(QStringLiteral("creation.infoPopover"));
  popover->setStyleSheet(QStringLiteral("QFrame#creation\\.infoPopover{background:%1;border:1px solid %2;}")
                             .arg(Palette::panelDark().name(), Palette::hairline().name(QColor::HexArgb)));
  popover->setFixedWidth(340);
  auto* stack = new QVBoxLayout(popover);
  stack->setContentsMargins(14, 14, 14, 14);
  stack->setSpacing(8);
  const auto heading = [&](SymbolName symbol, const QString& title, const QColor& color) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new SymbolView(symbol, 14, color));
    line->addWidget(tolv::label(title, tolv::font(13, QFont::DemiBold), color));
    line->addStretch(1);
    stack->addLayout(line);
  };
  const auto text = [&](const QString& body) {
    auto* label = tolv::label(body, tolv::font(13, QFont::Normal), Palette::textSecondary());
    label->setWordWrap(true);
    stack->addWidget(label);
  };
  if (!report.markers.empty()) {
    heading("map"_sym, QStringLiteral("How you'd get it"), Palette::gold());
    stack->addWidget(new ProvenanceMarkerRows(report.markers));
    stack->addWidget(new CodexDivider);
  }
  heading("checkmark.shield.fill"_sym, QStringLiteral("Strict"), QColor(52, 199, 89));
  text(
      QStringLiteral("Only species and moves that are legal in this game are offered, so anything you create "
                     "is tournament-legal."));
  heading("exclamationmark.triangle.fill"_sym, QStringLiteral("Permissive"), QColor(255, 149, 0));
  text(QStringLiteral(
      "Every species and move is offered, regardless of legality — for power users who know what "
      "they want."));
  heading("map.circle"_sym, QStringLiteral("Regional / National"), Palette::bronzeText());
  text(QStringLiteral(
      "Regional lists the species in this game's own Pokédex; National opens the picker to every "
      "species the current mode offers."));
  popover->adjustSize();
  const QPoint below = info_->mapToGlobal(QPoint(info_->width() / 2, info_->height() + 4));
  popover->move(below.x() - popover->width() / 2, below.y());
  popover->show();
}

void CreationSheet::refresh()
{
  refreshHero();
  const PokemonDraft& d = model_->draft();
  const bool national = model_->scopeIsNational();
  regional_->setOn(!national);
  national_->setOn(national);
  const auto regionalVersion = quarn::displayName(model_->version());
  regional_->parentWidget()->setToolTip(
      QStringLiteral("Regional shows the species in ") +
      QString::fromUtf8(regionalVersion.data(), static_cast<qsizetype>(regionalVersion.size())) +
      QStringLiteral("'s own Pokédex; National shows every species the current legality mode offers. "
                     "Remembered across launches."));
  strict_->setOn(d.strict());
  permissive_->setOn(!d.strict());

  const quarn::LegalityReport report = model_->legality();
  seal_->setTone(report.isLegal()     ? LegalityTone::legal
                 : report.hasErrors() ? LegalityTone::illegal
                                      : LegalityTone::warning);
  summary_->setFullText(CreationSheetModel::legalitySummary(report));
  info_->setToolTip(report.markers.empty()
                        ? QStringLiteral("What do Strict and Permissive mean?")
                        : QStringLiteral("How you'd get ") + model_->data().speciesName(d.species()) +
                              QStringLiteral(" — and what Strict and Permissive mean"));

  const auto encounter = model_->eventEncounter();
  eventRow_->setVisible(encounter.has_value());
  if (encounter) {
    eventSubtitle_->setText(CreationSheetModel::eventSubtitle(*encounter));
    eventRow_->setToolTip(model_->eventHelp(*encounter));
  }

  for (const auto& [tab, cell] : tabs_)
    cell->setOn(tab == tab_);
  if (!page_)
    showPage(false);
  page_->refresh();
  refreshDestination();
}

void CreationSheet::refreshHero()
{
  const PokemonDraft& d = model_->draft();
  GameDataService& data = model_->data();
  const auto record = model_->speciesRecord();
  QColor tint = palette().color(QPalette::Highlight);
  if (record && !record->types.empty())
    tint = ostrel::tint(record->types.front());
  pedestal_->setTint(tint);
  pedestal_->setPedestalEnabled(!AccessibilityPrefs::shared().reduceTransparency());
  sprite_->setUrl(GameDataService::spriteURL(record ? record->nationalDex : 0, d.shiny()));
  itemBadge_->setVisible(d.heldItem() != 0);
  if (d.heldItem() != 0)
    itemBadge_->setUrl(data.itemSpriteURL(d.heldItem()));
  name_->setText(data.speciesName(d.species()));

  while (QLayoutItem* item = genderHolder_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  genderHolder_->addWidget(new GenderGlyph(model_->heroGenderSymbol(), 22, QFont::Bold));

  const bool showDex = record && record->nationalDex >= 1;
  dexWell_->setVisible(showDex);
  if (showDex)
    dexPill_->setText(QStringLiteral("# ") +
                      QStringLiteral("%1").arg(record->nationalDex, 3, 10, QLatin1Char('0')));

  while (QLayoutItem* item = typeRow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (record)
    for (const quarn::MoveType type : record->types)
      typeRow_->addWidget(new TypeChip(type, false));
  typeRow_->addStretch(1);

  level_->setText(QStringLiteral("Lv. %1").arg(d.level()));
  const QSignalBlocker block(shiny_);
  shiny_->setChecked(d.shiny());
}

void CreationSheet::refreshDestination()
{
  const auto& dest = model_->draft().destination();
  const bool party = dest.kind == SaveDocument::CreateDestination::Kind::party;
  partySeg_->setOn(party);
  boxSeg_->setOn(!party);
  partyCount_->setVisible(party);
  partyCount_->setText(QStringLiteral("Party  (%1/6)").arg(model_->partyCount()));
  boxControls_->setVisible(!party);
  if (!party) {
    prevBox_->setEnabled(dest.box > 0);
    nextBox_->setEnabled(dest.box < quarn::GBASave::boxCount - 1);
    boxMenu_->setTitle(model_->boxShortLabel(dest.box));
    slotStepper_->setValue(model_->slotStep(), QString::number(model_->slotStep()));
  }
  const auto warning = model_->bottomWarning();
  warning_->setVisible(warning.has_value());
  warning_->setToolTip(warning.value_or(QString()));
  warning_->setAccessibleName(warning.value_or(QString()));
  add_->setEnabled(model_->canAdd());
}

} // namespace ostrel
