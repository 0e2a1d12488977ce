/*
 * Shows one species entry as a scrolling column of cards, or a placeholder while there is no
 * detail. The inputs are stored as members, and each change throws the whole body away and builds
 * it anew, so cards are not updated in place. What must outlive a rebuild is kept in the column:
 * learnset tab, scroll offset and the identity last used for the shimmer. Clicks on forms,
 * evolutions, guides and the shiny toggle leave through the callbacks, while the planning group's
 * open state is written to the user defaults and read back during the rebuild.
 */
#include "OstrelTolv/Dozoduz/DozoduzEntryColumn.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvScoreBadge.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStatBars.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DozoduzEntryCards.h"
#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"

namespace ostrel {

using dozoduz::kit::box;
using dozoduz::kit::text;

namespace {

// The hero sprite's soft glow in the first type's tint.
class HeroGlow : public QWidget {
public:
  // Sized as the ground for the 104 px sprite that the hero card places on it: 18 px of glow on
  // each side gives 104 + 2 × 18 = 140. A change to one of these sizes needs the others changed
  // too.
  HeroGlow(const QColor& tint, QWidget* parent = nullptr) : QWidget(parent), tint_(tint)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(140, 140);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The radius of 78 × 0.9 = 70.2 px is about half the 140 px side, so the glow fades out just
    // as it reaches the edges and shows no square outline.
    QRadialGradient glow(centre, 78 * 0.9);
    // Stops are fractions of the radius: 6 / 78 ≈ 0.077 puts the first about 5.4 px from the
    // centre, and inside it the tint stays flat at half opacity. The next, at 0.55, lies about
    // 38.6 px out.
    glow.setColorAt(6.0 / 78.0, withOpacity(tint_, 0.5));
    glow.setColorAt(0.55, withOpacity(tint_, 0.12));
    glow.setColorAt(1.0, Qt::transparent);
    p.fillRect(rect(), glow);
  }

private:
  QColor tint_;
};

// A plain-style chip of one form: gold when it is the entry's own form.
class FormChip : public QAbstractButton {
public:
  FormChip(const QString& label, bool selected, QWidget* parent = nullptr)
      : QAbstractButton(parent), selected_(selected)
  {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(30, 26);
    // Expanding across lets the chips of a grid row share its width, while the height stays at the
    // 26 px of the size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  bool isSelectedForm() const { return selected_; }
  QSize sizeHint() const override { return {std::max(30, fontMetrics().horizontalAdvance(text()) + 16), 26}; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel centres the 1 px border on whole pixels, so it stays sharp and is
    // not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (selected_) {
      QLinearGradient fill(r.topLeft(), r.bottomLeft());
      fill.setColorAt(0, Palette::goldBright());
      fill.setColorAt(1, Palette::bronze());
      p.setBrush(fill);
      p.setPen(QPen(withOpacity(Palette::gold(), 0.7), 1));
    } else {
      p.setBrush(withOpacity(Palette::surfaceInk(), 0.85));
      p.setPen(QPen(Palette::hairline(), 1));
    }
    p.drawRoundedRect(r, 8, 8);
    p.setPen(selected_ ? Palette::onGold() : Palette::bronzeText());
    p.setFont(tolv::font(14, QFont::Bold));
    LaidOutText::draw(p, rect(), Qt::AlignCenter, text());
  }

private:
  // Fixed at construction: choosing another form gives new chips in a rebuilt hero card, so there
  // is no setter and no repaint on change.
  bool selected_;
};

// Turns a form key into its chip text. The two punctuation forms have word keys and need a
// mapping; other keys are upper-cased, so "a" becomes "A".
QString formLabel(const std::string& formKey)
{
  if (formKey == "emark")
    return QStringLiteral("!");
  if (formKey == "qmark")
    return QStringLiteral("?");
  return QString::fromStdString(formKey).toUpper();
}

} // namespace

// The section header is added once and stays; later rebuilds replace only the body below it. The
// rebuild here also sets built_, so a first setInputs call with values equal to the initial ones
// does nothing.
DozoduzEntryColumn::DozoduzEntryColumn(UserDefaults& defaults, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), defaults_(defaults), callbacks_(std::move(callbacks))
{
  setObjectName(QStringLiteral("dozoduz.entryColumn"));
  setAttribute(Qt::WA_TranslucentBackground);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(14, 14, 14, 14);
  layout_->setSpacing(14);
  layout_->addWidget(new BronzeSectionHeader(QStringLiteral("Entry Overview"), Palette::labelMuted(), 12));
  rebuild();
}

// Read from the defaults on each call, with no copy held in the column, so the defaults stay the
// single source for the open state.
bool DozoduzEntryColumn::planningExpanded() const
{
  return defaults_.boolValue(SettingsKeys::showPlanningDetails, SettingsKeys::showPlanningDetailsDefault);
}

// The setting must be stored before the rebuild, because planningGroup reads it back to decide
// whether to make the content. The rebuild is flagged as coming from inside the body: the caller
// is the toggled signal of a header that lives there and must survive until its signal has
// returned.
void DozoduzEntryColumn::setPlanningExpanded(bool expanded)
{
  defaults_.setBool(SettingsKeys::showPlanningDetails, expanded);
  rebuild(true);
}

// Does nothing when all four inputs equal the stored ones, which spares a full teardown when a
// caller passes the same state again. Any difference, even in the save state alone, rebuilds the
// entire body.
void DozoduzEntryColumn::setInputs(const std::optional<TolvDetail>& detail,
                                   const std::optional<quarn::SaveState>& saveState, bool shiny,
                                   const std::vector<quarn::TolvListItem>& forms)
{
  if (built_ && detail == detail_ && saveState == saveState_ && shiny == shiny_ && forms == forms_)
    return;
  detail_ = detail;
  saveState_ = saveState;
  shiny_ = shiny;
  forms_ = forms;
  rebuild();
}

void DozoduzEntryColumn::rebuild(bool fromInsideBody)
{
  // The old learnset card belongs to the body about to be removed, so its tab is read first and
  // the pointer cleared. While the placeholder shows there is no card, and learnTab_ keeps its
  // last value for the next species.
  built_ = true;
  if (learnset_)
    learnTab_ = learnset_->tab();
  learnset_ = nullptr;
  // -1 means there was no scroll area to read, as after the placeholder, and skips the restore at
  // the end. 0 cannot serve for that, being a real offset.
  int scrollValue = -1;
  if (scroll_)
    scrollValue = scroll_->verticalScrollBar()->value();
  if (body_) {
    layout_->removeWidget(body_);
    body_->hide();
    if (fromInsideBody) {
      // Out of the tree at once, deleted on the next turn. Leaving the styled tree restyles every widget
      // in it, so a rebuild from outside deletes it directly.
      body_->setParent(nullptr);
      body_->deleteLater();
    } else {
      delete body_;
    }
  }
  // With an entry shown, both pointers name the same widget. Both are cleared here, before the
  // placeholder's early return, or the next rebuild would read the scroll bar of a deleted scroll
  // area.
  body_ = nullptr;
  scroll_ = nullptr;
  if (!detail_) {
    QBoxLayout* column = nullptr;
    body_ = box(QBoxLayout::TopToBottom, 12, &column);
    body_->setObjectName(QStringLiteral("dozoduz.entry.placeholder"));
    column->addStretch();
    column->addWidget(
        new SymbolView("sparkle.magnifyingglass"_sym, 42, withOpacity(Palette::bronzeText(), 0.45)), 0,
        Qt::AlignHCenter);
    auto* title = text(QStringLiteral("Select a species"), 20, QFont::DemiBold, Palette::titleText());
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addStretch();
    layout_->addWidget(body_, 1);
    return;
  }
  const auto& entry = detail_->entry;
  QBoxLayout* cards = nullptr;
  QWidget* content = box(QBoxLayout::TopToBottom, 14, &cards);
  cards->setContentsMargins(0, 0, 10, 4);
  // The scroll area joins the column before the cards are made: each card is styled once, as it joins,
  // not again with every container it is handed to.
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("dozoduz.entry.scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(content);
  dozoduz::kit::clearScrollGround(scroll_);
  slimBronzeScrollbar(scroll_);
  body_ = scroll_;
  layout_->addWidget(body_, 1);
  cards->addWidget(heroCard());

  QBoxLayout* row = nullptr;
  QWidget* rowWidget = box(QBoxLayout::LeftToRight, 14, &row);
  // Effort values go to the grid from generation 3 on; earlier versions pass an empty optional.
  // The first three versions also set oneSpecial, as their games have a single Special stat.
  // Yellow thus gets no yield and one Special, a generation 2 version no yield and oneSpecial
  // false.
  const int generation = quarn::generation(entry.version);
  const bool oneSpecial = entry.version == quarn::GameVersion::red ||
                          entry.version == quarn::GameVersion::blue ||
                          entry.version == quarn::GameVersion::yellow;
  auto* stats = new TolvBaseStatsGrid(
      entry.baseStats, entry.bst, generation >= 3 ? std::optional(entry.evYield) : std::nullopt, oneSpecial);
  auto* statsCard = new TolvCard(QStringLiteral("Base Stats"), stats);
  statsCard->setObjectName(QStringLiteral("dozoduz.baseStats"));
  // Equal stretch gives the two cards half the row each, and top alignment lets the shorter one
  // keep its own height instead of growing to match its neighbour.
  row->addWidget(statsCard, 1, Qt::AlignTop);
  row->addWidget(entrycards::matchupCard(entry.types, entry.version), 1, Qt::AlignTop);
  cards->addWidget(rowWidget);
  cards->addWidget(entrycards::biologyCard(entry));
  auto* chain = new TolvCard(
      QStringLiteral("Evolution Chain"),
      entrycards::evolutionChain(detail_->evolutionLine, shiny_, entry.speciesKey, callbacks_.selectSpecies));
  cards->addWidget(chain);
  // The learnset keeps the chosen tab; a new species falls back when it lacks that tab.
  learnset_ = new TolvLearnsetCard(*detail_, callbacks_.openGuide);
  // The values are positional and must follow the member order of LearnsetCounts. The last is a
  // flag, true when the entry has a move reminder, and not a count.
  const dozoduz::LearnsetCounts counts{detail_->levelUpMoves.size(), detail_->machineMoves.size(),
                                       detail_->tutorMoves.size(), detail_->eggMoves.size(),
                                       detail_->moveReminder.has_value()};
  // For the same entry the tab goes back unchanged; for another, fallbackTab first checks it
  // against the counts. The result is not written to learnTab_ here, but the next rebuild reads it
  // from the card. So if egg moves were chosen and the new species has none, the replacement tab
  // becomes the remembered one.
  learnset_->selectTab(entry.id() == learnEntryID_ ? learnTab_ : dozoduz::fallbackTab(learnTab_, counts));
  learnEntryID_ = entry.id();
  cards->addWidget(learnset_);
  cards->addWidget(planningGroup());
  cards->addStretch();
  if (scrollValue >= 0)
    scroll_->verticalScrollBar()->setValue(scrollValue);
}

// Dereferences detail_ without a check, so it may run only after rebuild has ruled out the
// placeholder case. It also updates the shimmer's remembered state, so calling it twice for one
// rebuild would lose the sweep. The returned card has no parent until the caller adds it to a
// layout.
QWidget* DozoduzEntryColumn::heroCard()
{
  const auto& entry = detail_->entry;
  const auto& score = detail_->score;
  auto* card = new PanelCard(14, false, Palette::selection());
  card->setObjectName(QStringLiteral("dozoduz.hero"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16 + PanelCard::shadowMargin, 16 + PanelCard::shadowMargin,
                             16 + PanelCard::shadowMargin, 16 + PanelCard::shadowMargin);
  column->setSpacing(14);

  QBoxLayout* top = nullptr;
  QWidget* topWidget = box(QBoxLayout::LeftToRight, 18, &top);
  // Sprite over its glow, with the shimmer and the shiny toggle.
  QBoxLayout* spriteColumn = nullptr;
  QWidget* spriteWidget = box(QBoxLayout::TopToBottom, 8, &spriteColumn);
  // An entry without types takes the palette's highlight colour, since front() on an empty vector
  // is undefined.
  const QColor tintColour =
      entry.types.empty() ? palette().color(QPalette::Highlight) : tint(entry.types.front());
  auto* glow = new HeroGlow(tintColour);
  auto* sprite = new TolvSprite(entry.nationalDex, shiny_, 104, tintColour, glow);
  sprite->setObjectName(QStringLiteral("dozoduz.hero.sprite"));
  // The glow has no layout, so the sprite is placed by hand: (140 − 104) / 2 = 18 centres it.
  sprite->setGeometry(18, 18, 104, 104);
  auto* shimmer = new ShinyShimmer(shiny_, steadyShimmerClock(), glow);
  shimmer->setObjectName(QStringLiteral("dozoduz.hero.shimmer"));
  auto* overlay = new ShinyShimmerOverlay(shimmer, 52, sprite);
  overlay->setGeometry(0, 0, 104, 104);
  // The card is rebuilt for many reasons; the band sweeps only for another species or form, or when the
  // species turns shiny.
  const std::string shown = std::to_string(entry.speciesKey) + "/" + entry.formKey;
  // Compares with the state left by the previous hero card, so the two assignments must come after
  // it. Going from normal to shiny sweeps; a rebuild with shiny still on, say after a save change,
  // does not. The placeholder leaves this state alone, so returning from it to the same species
  // and form does not count as a new one.
  if (shown != shimmerIdentity_ || (shiny_ && !shimmerShiny_))
    shimmer->appear();
  shimmerIdentity_ = shown;
  shimmerShiny_ = shiny_;
  spriteColumn->addWidget(glow, 0, Qt::AlignHCenter);
  auto* toggle = new TolvShinyToggle(shiny_);
  toggle->setObjectName(QStringLiteral("dozoduz.entry.shiny"));
  // The toggle gets its initial state in its constructor, before the connection, so building the
  // card does not report a change. An unset callback is skipped.
  const auto setShiny = callbacks_.setShiny;
  connect(toggle, &QAbstractButton::toggled, this, [setShiny](bool on) {
    if (setShiny)
      setShiny(on);
  });
  spriteColumn->addWidget(toggle, 0, Qt::AlignHCenter);
  top->addWidget(spriteWidget, 0, Qt::AlignTop);

  QBoxLayout* identity = nullptr;
  QWidget* identityWidget = box(QBoxLayout::TopToBottom, 8, &identity);
  QBoxLayout* nameRow = nullptr;
  QWidget* nameWidget = box(QBoxLayout::LeftToRight, 8, &nameRow);
  auto* name = text(QString::fromStdString(entry.name), 28, QFont::DemiBold, Palette::titleText());
  name->setObjectName(QStringLiteral("dozoduz.hero.name"));
  nameRow->addWidget(name);
  if (entrycards::versionHasGenders(entry.version))
    nameRow->addWidget(new TolvGenderGlyph(static_cast<int>(entry.genderRatio), 20));
  nameRow->addStretch();
  identity->addWidget(nameWidget);
  if (entry.flavor && !entry.flavor->category.empty())
    identity->addWidget(text(QString::fromStdString(entry.flavor->category) + QStringLiteral(" Pok\u00E9mon"),
                             14.5, QFont::DemiBold, withOpacity(Palette::bronzeText(), 0.85)));
  QBoxLayout* numbers = nullptr;
  QWidget* numberWidget = box(QBoxLayout::LeftToRight, 6, &numbers);
  numbers->addWidget(new DozoDuzNumber(entry.nationalDex));
  if (entry.regionalDexNum)
    numbers->addWidget(new TolvRegionalDexNumber(dozoduz::regionName(entry.version), *entry.regionalDexNum));
  numbers->addStretch();
  identity->addWidget(numberWidget);
  identity->addWidget(new TolvTypeBadges(entry.types), 0, Qt::AlignLeft);
  identity->addStretch();
  top->addWidget(identityWidget, 1);
  top->addSpacing(8);

  QBoxLayout* scores = nullptr;
  QWidget* scoreWidget = box(QBoxLayout::LeftToRight, 16, &scores);
  scores->addWidget(new TolvScoreBadge(QStringLiteral("Intrinsic Score"), score.intrinsic), 0, Qt::AlignTop);
  if (score.saveAdjusted)
    scores->addWidget(new TolvScoreBadge(QStringLiteral("Save-Adjusted Score"), *score.saveAdjusted), 0,
                      Qt::AlignTop);
  top->addWidget(scoreWidget, 0, Qt::AlignTop);
  column->addWidget(topWidget);

  // With fewer than two forms there is nothing to choose, so the selector is left out.
  if (forms_.size() >= 2) {
    QBoxLayout* selector = nullptr;
    QWidget* selectorWidget = box(QBoxLayout::TopToBottom, 6, &selector);
    selector->addWidget(text(QStringLiteral("Form"), 13, QFont::Medium, Palette::textSecondary()));
    auto* grid = new QWidget;
    grid->setAttribute(Qt::WA_TranslucentBackground);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(6);
    const int columns = 12;
    for (std::size_t i = 0; i < forms_.size(); ++i) {
      const auto& item = forms_[i];
      auto* chip = new FormChip(formLabel(item.formKey), item.formKey == entry.formKey);
      chip->setObjectName(QStringLiteral("dozoduz.form.") + QString::fromStdString(item.formKey));
      chip->setToolTip(QString::fromStdString(item.name));
      // The key is copied into the handler because setInputs replaces forms_, which would leave a
      // reference to the list item dangling.
      const std::string key = item.formKey;
      const auto selectForm = callbacks_.selectForm;
      connect(chip, &QAbstractButton::clicked, this, [selectForm, key] {
        if (selectForm)
          selectForm(key);
      });
      // Fills rows of 12 from the left by division and remainder: index 27 lands in row 2, column
      // 3, so 28 forms take two full rows and one of four.
      gridLayout->addWidget(chip, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    selector->addWidget(grid);
    column->addWidget(selectorWidget);
  }
  const auto dex = entry.nationalDex;
  // Without a save, seen and caught are false and owned stays 0. A species missing from
  // ownedCounts also counts as 0, and find leaves the map untouched.
  const bool seen = saveState_ && saveState_->seenSpecies.contains(dex);
  const bool caught = saveState_ && saveState_->caughtSpecies.contains(dex);
  std::int64_t owned = 0;
  if (saveState_) {
    if (const auto found = saveState_->ownedCounts.find(dex); found != saveState_->ownedCounts.end())
      owned = found->second;
  }
  column->addSpacing(2);
  column->addWidget(new TolvSeenCaughtOwned(seen, caught, owned, false), 0, Qt::AlignLeft);
  return card;
}

namespace {

// The planning group's header: a chevron, the cap symbol and the title; a click opens or closes it.
class DisclosureHeader : public QAbstractButton {
public:
  // The checked state is set before anyone can connect to the button. Set after planningGroup's
  // connection, it would emit toggled and start another rebuild in the middle of the current one.
  DisclosureHeader(bool expanded, QWidget* parent = nullptr) : QAbstractButton(parent)
  {
    setCheckable(true);
    setChecked(expanded);
    setText(QStringLiteral("Training, breeding & related mechanics"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
  }
  QSize sizeHint() const override { return {360, 26}; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Laid out by hand from the left: chevron at 0 to 12, cap at 20 to 34, text from 42, with 8 px
    // gaps. At the hinted height of 26 the symbols start at y = 7 and y = 6, which centres both.
    SymbolIcon::paint(p, QRectF(0, (height() - 12) / 2.0, 12, 12),
                      isChecked() ? "chevron.down"_sym : "chevron.right"_sym, Palette::gold());
    SymbolIcon::paint(p, QRectF(20, (height() - 14) / 2.0, 14, 14), "graduationcap.fill"_sym,
                      Palette::bronzeText());
    p.setPen(Palette::bronzeText());
    p.setFont(tolv::font(14, QFont::DemiBold));
    LaidOutText::draw(p, QRectF(42, 0, width() - 42, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
};

} // namespace

// The header is always made, the cards only while the group is open, so a closed group costs
// nothing to build. Toggling does not show or hide anything here: it stores the setting and
// rebuilds the column, which comes back through this method.
QWidget* DozoduzEntryColumn::planningGroup()
{
  const auto& entry = detail_->entry;
  QBoxLayout* column = nullptr;
  QWidget* group = box(QBoxLayout::TopToBottom, 8, &column);
  const bool expanded = planningExpanded();
  auto* header = new DisclosureHeader(expanded);
  header->setObjectName(QStringLiteral("dozoduz.planning"));
  connect(header, &QAbstractButton::toggled, this, [this](bool on) { setPlanningExpanded(on); });
  column->addWidget(header);
  if (!expanded)
    return group;
  QBoxLayout* content = nullptr;
  QWidget* contentWidget = box(QBoxLayout::TopToBottom, 14, &content);
  contentWidget->setObjectName(QStringLiteral("dozoduz.planning.content"));
  // Without breeding in the version, the training card takes the full width instead of sharing a
  // row with an empty half.
  if (!entrycards::versionHasBreeding(entry.version)) {
    content->addWidget(entrycards::trainingCard(entry));
  } else {
    QBoxLayout* row = nullptr;
    QWidget* rowWidget = box(QBoxLayout::LeftToRight, 14, &row);
    row->addWidget(entrycards::trainingCard(entry), 1, Qt::AlignTop);
    row->addWidget(entrycards::breedingCard(entry), 1, Qt::AlignTop);
    content->addWidget(rowWidget);
  }
  content->addWidget(entrycards::relatedMechanicsCard(*detail_, callbacks_.openGuide));
  column->addWidget(contentWidget);
  return group;
}

} // namespace ostrel
