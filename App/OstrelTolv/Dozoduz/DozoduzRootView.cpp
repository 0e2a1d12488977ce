#include "OstrelTolv/Dozoduz/DozoduzRootView.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzAcquisitionColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzBrowserColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzEntryColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

// Whether the acquisition column shows the same for `a` as for `b`, the actions aside.
bool showsTheSame(const DozoduzAcquisitionColumn::Inputs& a, const DozoduzAcquisitionColumn::Inputs& b)
{
  return a.detail == b.detail && a.hasSave == b.hasSave && a.hasSaveState == b.hasSaveState &&
         a.shiny == b.shiny && a.tab == b.tab && a.create.description == b.create.description &&
         a.create.markers == b.create.markers && a.create.errors == b.create.errors &&
         a.create.disabledReason == b.create.disabledReason && a.create.strict == b.create.strict &&
         a.create.strictBlockReason == b.create.strictBlockReason &&
         a.tradeEvo.enabled == b.tradeEvo.enabled && a.tradeEvo.helper == b.tradeEvo.helper &&
         a.loadRefusal == b.loadRefusal;
}

} // namespace

using dozoduz::kit::box;
using dozoduz::kit::text;

namespace {

QString fromStd(std::string_view s)
{
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A column's ground: black at 20 % in a rounded rectangle with a hairline, over a soft drop shadow.
class ContentBlock : public QWidget {
public:
  explicit ContentBlock(QWidget* content, QWidget* parent = nullptr) : QWidget(parent)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    for (int i = 3; i >= 1; --i) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 14 * i));
      p.drawRoundedRect(r.adjusted(-i + 1, 2, i - 1, i), 16 + i, 16 + i);
    }
    p.setBrush(Palette::canvasDark());
    p.drawRoundedRect(r, 16, 16);
    p.setBrush(QColor(0, 0, 0, 51));
    p.setPen(QPen(Palette::hairline(), 1));
    p.drawRoundedRect(r, 16, 16);
  }
};

// The three columns, placed by width: side by side from 1250 px, else the entry above the acquisition
// column. Stacked, the acquisition column takes 40 % of the height, and at least the room that shows its
// species header, tab strip and the best path's verdict and summary above its footer while the entry keeps
// its hero card in view (at the minimum window the entry gives up the rest); never less than 250 px.
class ColumnsHost : public QWidget {
public:
  ColumnsHost(QWidget* browser, QWidget* entry, QWidget* acquisition, QWidget* parent = nullptr)
      : QWidget(parent), browser_(browser), entry_(entry), acquisition_(acquisition)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget* w : {browser_, entry_, acquisition_})
      w->setParent(this);
  }

protected:
  void resizeEvent(QResizeEvent*) override
  {
    const int w = width();
    const int h = height();
    const int gap = 12;
    const int browserWidth = 324;
    browser_->setGeometry(0, 0, browserWidth, h);
    const int rest = std::max(0, w - browserWidth - gap);
    if (DozoduzRootView::columnsSideBySide(w)) {
      const int acquisitionWidth = 380;
      entry_->setGeometry(browserWidth + gap, 0, std::max(0, rest - acquisitionWidth - gap), h);
      acquisition_->setGeometry(w - acquisitionWidth, 0, acquisitionWidth, h);
    } else {
      const int bestPathShown = std::min(acquisitionWithBestPath, h - gap - entryWithHero);
      const int acquisitionHeight = std::max({250, bestPathShown, static_cast<int>(h * 0.4)});
      const int entryHeight = std::max(0, h - acquisitionHeight - gap);
      entry_->setGeometry(browserWidth + gap, 0, rest, entryHeight);
      acquisition_->setGeometry(browserWidth + gap, entryHeight + gap, rest, acquisitionHeight);
    }
  }

private:
  static constexpr int acquisitionWithBestPath = 380;
  static constexpr int entryWithHero = 240;
  QWidget* browser_;
  QWidget* entry_;
  QWidget* acquisition_;
};

// One button of the chooser: cartridge, version name and region.
class GameChoiceButton : public ChromeButton {
public:
  explicit GameChoiceButton(quarn::GameVersion version, QWidget* parent = nullptr)
      : ChromeButton(ChromeButtonStyle::ghostBronzeProminent, QString(), parent), version_(version)
  {
    const QString name = fromStd(quarn::displayName(version));
    setObjectName(QStringLiteral("dozoduz.chooser.") + fromStd(quarn::rawValue(version)));
    setAccessibleName(name);
    setToolTip(QStringLiteral("Browse the Dozoduz for Pok\u00E9mon ") + name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(10);
    auto* icon = new SymbolView("cartridge.fill"_sym, 14, withOpacity(Palette::gold(), 0.85));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* title = dozoduz::kit::text(name, 16, QFont::DemiBold, Palette::bronzeText());
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    row->addStretch();
    auto* region =
        dozoduz::kit::text(fromStd(quarn::region(version)), 12, QFont::Medium, Palette::textSecondary());
    region->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(region);
  }
  QSize sizeHint() const override { return {300, 38}; }
  quarn::GameVersion version() const { return version_; }

private:
  quarn::GameVersion version_;
};

} // namespace

DozoduzRootView::DozoduzRootView(SaveDocument& document, DozoduzService& service, DozoduzProfile& profile,
                                 GameDataService& data, UserDefaults& defaults, OpenGuide openGuide,
                                 QWidget* parent)
    : QWidget(parent), document_(document), service_(service), profile_(profile), defaults_(defaults),
      openGuide_(std::move(openGuide)),
      model_(std::make_unique<DozoduzRootModel>(document, service, profile, data, defaults))
{
  setObjectName(QStringLiteral("pane.dozoduz"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 0, 16, 16);
  stack_ = new QStackedLayout;
  outer->addLayout(stack_);
  unavailable_ = makeUnavailable();
  chooser_ = makeChooser();
  columns_ = makeColumns();
  stack_->addWidget(unavailable_);
  stack_->addWidget(chooser_);
  stack_->addWidget(columns_);

  const auto schedule = [this] { scheduleRefresh(); };
  for (auto signal : {&DozoduzRootModel::listChanged, &DozoduzRootModel::controlsChanged,
                      &DozoduzRootModel::selectionChanged, &DozoduzRootModel::contextChanged,
                      &DozoduzRootModel::displayOptionsChanged, &DozoduzRootModel::saveRevisionChanged})
    connect(model_.get(), signal, this, schedule);
  connect(&profile_, &DozoduzProfile::preferredGameChanged, this, schedule);
  connect(&document_, &SaveDocument::loadedChanged, this, schedule);
  model_->settle();
  refresh();
}

DozoduzRootView::DozoduzRootView(SaveDocument& document, OpenGuide openGuide, QWidget* parent)
    : DozoduzRootView(document, DozoduzService::shared(), DozoduzProfile::shared(), GameDataService::shared(),
                      UserDefaults::standard(), std::move(openGuide), parent)
{
}

DozoduzRootView::~DozoduzRootView() = default;

void DozoduzRootView::showDefaultState()
{
  model_->showDefaultState();
  model_->settle();
  refresh();
}

QString DozoduzRootView::state() const
{
  if (stack_->currentWidget() == unavailable_)
    return QStringLiteral("unavailable");
  if (stack_->currentWidget() == chooser_)
    return QStringLiteral("chooser");
  return QStringLiteral("columns");
}

QWidget* DozoduzRootView::makeUnavailable()
{
  QBoxLayout* column = nullptr;
  QWidget* screen = box(QBoxLayout::TopToBottom, 14, &column);
  screen->setObjectName(QStringLiteral("dozoduz.unavailable"));
  column->addStretch();
  column->addWidget(new SymbolView("exclamationmark.icloud"_sym, 42, Palette::textTertiary()), 0,
                    Qt::AlignHCenter);
  column->addWidget(
      text(QStringLiteral("Dozoduz Data Unavailable"), 22, QFont::DemiBold, Palette::titleText()), 0,
      Qt::AlignHCenter);
  column->addWidget(text(QStringLiteral("The bundled game-data library couldn\u2019t be opened."), 13,
                         QFont::Normal, Palette::textSecondary()),
                    0, Qt::AlignHCenter);
  column->addStretch();
  return screen;
}

QWidget* DozoduzRootView::makeChooser()
{
  auto* screen = new QWidget;
  screen->setObjectName(QStringLiteral("dozoduz.chooser"));
  screen->setAttribute(Qt::WA_TranslucentBackground);
  auto* centre = new QVBoxLayout(screen);
  centre->addStretch();
  auto* card = new PanelCard(22, false, Palette::selection());
  card->setMaximumWidth(520 + 2 * PanelCard::shadowMargin);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(22);
  QBoxLayout* header = nullptr;
  QWidget* headerWidget = box(QBoxLayout::TopToBottom, 10, &header);
  header->addWidget(new SymbolView("gamecontroller"_sym, 42, Palette::textTertiary()), 0, Qt::AlignHCenter);
  header->addWidget(text(QStringLiteral("Choose Your Game"), 24, QFont::DemiBold, Palette::titleText()), 0,
                    Qt::AlignHCenter);
  auto* intro = text(
      QStringLiteral("The Dozoduz is version-exact \u2014 every dex entry, encounter and acquisition path "
                     "is tuned to one specific game. Pick the one you\u2019re playing, or just open a "
                     "save file and it\u2019s detected for you."),
      13, QFont::Normal, Palette::textSecondary(), true);
  intro->setAlignment(Qt::AlignHCenter);
  intro->setMaximumWidth(430);
  // Without a layout alignment the wrapped text gets the column's width and the height that width needs.
  header->addWidget(intro);
  column->addWidget(headerWidget);
  QBoxLayout* buttons = nullptr;
  QWidget* buttonWidget = box(QBoxLayout::TopToBottom, 10, &buttons);
  buttonWidget->setMaximumWidth(300);
  for (const auto version : quarn::allGameVersions) {
    auto* button = new GameChoiceButton(version);
    connect(button, &QAbstractButton::clicked, this, [this, version] { profile_.setPreferredGame(version); });
    buttons->addWidget(button);
  }
  column->addWidget(buttonWidget, 0, Qt::AlignHCenter);
  centre->addWidget(card, 0, Qt::AlignHCenter);
  centre->addStretch();
  // The chooser scrolls when the window is shorter than its card, so it never sets the tab's height.
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("dozoduz.chooser.scroll"));
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(screen);
  dozoduz::kit::clearScrollGround(scroll);
  slimBronzeScrollbar(scroll);
  return scroll;
}

QWidget* DozoduzRootView::makeColumns()
{
  DozoduzBrowserColumn::Callbacks browser;
  browser.setVersion = [this](quarn::GameVersion version) { profile_.setPreferredGame(version); };
  browser.setSearch = [this](const QString& value) { model_->setSearch(value); };
  browser.setFilter = [this](TolvFilter filter) { model_->setFilter(filter); };
  browser.setTypeFilter = [this](std::optional<quarn::MoveType> type) { model_->setTypeFilter(type); };
  browser.setSort = [this](TolvSort sort) { model_->setSort(sort); };
  browser.setBrowserShiny = [this](bool on) { model_->setBrowserShiny(on); };
  browser.select = [this](TolvSelection selection) { model_->setSelection(selection); };
  browser_ = new DozoduzBrowserColumn(std::move(browser));

  DozoduzEntryColumn::Callbacks entry;
  entry.selectForm = [this](const std::string& key) { model_->selectForm(key); };
  entry.selectSpecies = [this](std::int64_t key) { model_->selectSpecies(key); };
  entry.openGuide = [this](const QString& id) {
    if (openGuide_)
      openGuide_(id);
  };
  entry.setShiny = [this](bool on) { model_->setShiny(on); };
  entry_ = new DozoduzEntryColumn(defaults_, std::move(entry));

  DozoduzAcquisitionColumn::Callbacks acquisition;
  acquisition.setTab = [this](TolvAcqTab tab) { model_->setAcqTab(tab); };
  acquisition.openGuide = [this](const QString& id) {
    if (openGuide_)
      openGuide_(id);
  };
  // Queued: the load rebuilds the column whose button is still handling its click.
  acquisition.loadSet = [this](const quarn::CompetitiveSet& set) {
    QMetaObject::invokeMethod(
        this, [this, set] { model_->loadCompetitiveSet(set); }, Qt::QueuedConnection);
  };
  acquisition_ = new DozoduzAcquisitionColumn(std::move(acquisition));

  auto* host =
      new ColumnsHost(new ContentBlock(browser_), new ContentBlock(entry_), new ContentBlock(acquisition_));
  host->setObjectName(QStringLiteral("dozoduz.columns"));
  return host;
}

void DozoduzRootView::scheduleRefresh()
{
  if (refreshScheduled_)
    return;
  refreshScheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { refresh(); }, Qt::QueuedConnection);
}

void DozoduzRootView::refresh()
{
  refreshScheduled_ = false;
  if (!model_->hasStore()) {
    stack_->setCurrentWidget(unavailable_);
    return;
  }
  if (model_->isUnresolved()) {
    stack_->setCurrentWidget(chooser_);
    return;
  }
  stack_->setCurrentWidget(columns_);
  refreshColumns();
}

void DozoduzRootView::refreshColumns()
{
  DozoduzRootModel& m = *model_;
  DozoduzBrowserColumn::Inputs browser;
  browser.version = m.resolvedVersion();
  browser.candidateVersions = DozoduzProfile::choosableVersions(document_.loaded());
  browser.isAmbiguous = browser.candidateVersions.size() > 1;
  browser.items = m.filteredItems();
  browser.availableTypes = m.availableTypes();
  browser.saveState = m.saveState();
  browser.dexScopeHint = m.regionalScopeHint();
  browser.controls = {m.search(), m.filter(), m.typeFilter(), m.sort()};
  browser.browserShiny = m.browserShiny();
  browser.selection = m.selection();
  browser.trainer = dozoduz::trainerMeta(document_.loaded());
  browser_->setInputs(browser);

  entry_->setInputs(m.detail(), m.saveState(), m.shiny(), m.selectedForms());

  DozoduzAcquisitionColumn::Inputs acquisition;
  acquisition.detail = m.detail();
  acquisition.hasSave = kind(document_.loaded()) != LoadedSaveKind::none;
  acquisition.hasSaveState = m.saveState().has_value();
  acquisition.shiny = m.shiny();
  acquisition.tab = m.acqTab();
  acquisition.create = m.createAvailability();
  acquisition.tradeEvo = m.tradeEvoAvailability();
  acquisition.loadRefusal = m.loadRefusal();
  // The actions are not compared: they come from the model and the save, whose revision is.
  const std::pair revision{document_.openGeneration(), document_.saveGeneration()};
  if (acquisitionShown_ && acquisitionRevision_ == revision && showsTheSame(*acquisitionShown_, acquisition))
    return;
  acquisitionShown_ = acquisition;
  acquisitionRevision_ = revision;
  acquisition_->setInputs(std::move(acquisition));
}

} // namespace ostrel
