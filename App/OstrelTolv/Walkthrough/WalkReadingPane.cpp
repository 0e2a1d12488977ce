#include "OstrelTolv/Walkthrough/WalkReadingPane.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/ClearLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkCoachCard.h"
#include "OstrelTolv/Walkthrough/WalkMissReportSheet.h"
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "OstrelTolv/Walkthrough/WalkStepCard.h"
#include "OstrelTolv/Walkthrough/WalkStepKind.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

const QColor& orange()
{
  static const QColor colour = QColor::fromRgbF(1.0f, 0.584f, 0.0f);
  return colour;
}

// A rounded panel in one fill and edge colour over `Base`, laying its children out inside.
template <class Base> class Tinted : public Base {
public:
  Tinted(const QColor& fill, const QColor& stroke) : fill_(fill), stroke_(stroke) {}

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(this->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(ChromePaint::roundedRect(box, 10), fill_);
    ChromePaint::strokeRoundedRectInside(painter, box, 10, stroke_, 1);
  }

private:
  QColor fill_;
  QColor stroke_;
};

using TintedPanel = Tinted<QWidget>;

// A whole-panel button over a tinted panel's look.
class TintedButton : public Tinted<QAbstractButton> {
public:
  TintedButton(const QColor& fill, const QColor& stroke) : Tinted(fill, stroke)
  {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 40); }
};

// The chapter's kind glyph: the symbol at 17 points, centred on a faint gold disc edged with the hairline.
class ChapterGlyph : public QWidget {
public:
  ChapterGlyph()
  {
    setFixedSize(30, 30);
    setAttribute(Qt::WA_TranslucentBackground);
  }

  void setSymbol(const std::string& name)
  {
    if (name == symbol_)
      return;
    symbol_ = name;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Palette::gold(), 0.1));
    painter.drawEllipse(bounds);
    ChromePaint::strokeCircleInside(painter, bounds, Palette::hairline(), 1);
    SymbolIcon::paint(painter, ChromePaint::centredSquare(bounds, 17), SymbolName{symbol_}, Palette::gold());
  }

private:
  std::string symbol_;
};

// The chapter's kind in capitals on a faint bronze capsule.
class KindTag : public QLabel {
public:
  KindTag()
  {
    setTextFormat(Qt::PlainText);
    setFont(tolv::font(10, QFont::Black, false, 0.8));
    tolv::setLabelColor(this, Palette::textSecondary());
    setContentsMargins(6, 2, 6, 2);
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.fillPath(ChromePaint::capsule(QRectF(rect())), withOpacity(Palette::bronze(), 0.14));
    }
    QLabel::paintEvent(event);
  }
};

QWidget* poNRBanner(const std::vector<quarn::WalkthroughStep>& unresolved)
{
  auto* banner = new TintedPanel(withOpacity(orange(), 0.1), withOpacity(orange(), 0.35));
  banner->setObjectName(QStringLiteral("walkPoNR"));
  auto* column = new QVBoxLayout(banner);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(6);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new SymbolView("exclamationmark.octagon.fill"_sym, 16, orange()), 0, Qt::AlignTop);
  auto* text =
      tolv::label(QStringLiteral("Point of no return — finish anything missable above before continuing."),
                  tolv::font(13, QFont::DemiBold), withOpacity(Palette::bronzeText(), 0.9));
  text->setWordWrap(true);
  heading->addWidget(text, 1);
  column->addLayout(heading);
  if (unresolved.empty())
    return banner;
  auto* list = new QVBoxLayout;
  list->setContentsMargins(25, 0, 0, 0);
  list->setSpacing(3);
  const auto count = static_cast<long long>(unresolved.size());
  auto* countLine = tolv::label(QString::asprintf("%lld", count) + QStringLiteral(" missable") +
                                    (count == 1 ? QString() : QStringLiteral("s")) +
                                    QStringLiteral(" still behind this point:"),
                                tolv::font(12, QFont::Black, false, 0.4), orange());
  countLine->setObjectName(QStringLiteral("walkPoNR.count"));
  list->addWidget(countLine);
  for (const auto& step : unresolved) {
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(new SymbolView("arrow.turn.down.right"_sym, 10, Palette::textTertiary()), 0, Qt::AlignTop);
    auto* title = tolv::label(QString::fromStdString(step.title), tolv::font(12, QFont::Normal),
                              withOpacity(Palette::bronzeText(), 0.85));
    title->setObjectName(QStringLiteral("walkPoNR.step.") + QString::fromStdString(step.key));
    title->setWordWrap(true);
    row->addWidget(title, 1);
    list->addLayout(row);
  }
  column->addLayout(list);
  return banner;
}

} // namespace

WalkNotePopover::WalkNotePopover(const QString& text, bool hasSave, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
  setObjectName(QStringLiteral("walkNote.popover"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  column->addWidget(tolv::label(QStringLiteral("Personal note"), tolv::font(13, QFont::Black, false, 0.4),
                                Palette::textSecondary()));
  editor_ = new QPlainTextEdit(text);
  editor_->setObjectName(QStringLiteral("walkNote.editor"));
  editor_->setFont(tolv::font(14, QFont::Normal));
  editor_->setFixedSize(260, 100);
  column->addWidget(editor_);
  if (!hasSave) {
    // Notes are kept per save: without one, Save stores nothing, and the popover says so.
    auto* notice =
        tolv::label(QStringLiteral("Open your save to keep notes; without one, Save keeps nothing."),
                    tolv::font(11, QFont::Normal), Palette::textTertiary());
    notice->setObjectName(QStringLiteral("walkNote.noSave"));
    notice->setWordWrap(true);
    notice->setFixedWidth(260);
    column->addWidget(notice);
  }
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* save = new ChromeButton(ChromeButtonStyle::bronzeProminent, QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("walkNote.save"));
  connect(save, &QAbstractButton::clicked, this, [this] {
    emit saved(editor_->toPlainText());
    close();
  });
  row->addWidget(save);
  column->addLayout(row);
}

WalkReadingPane::WalkReadingPane(WalkthroughModel& model, Actions actions, QWidget* parent)
    : QScrollArea(parent), model_(model), actions_(std::move(actions))
{
  setObjectName(QStringLiteral("walkReading.pane"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  slimBronzeScrollbar(this);
  content_ = new QWidget;
  content_->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 8, 4);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  glyph_ = new ChapterGlyph;
  glyph_->setObjectName(QStringLiteral("walkReading.glyph"));
  header->addWidget(glyph_);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = tolv::label(QString(), tolv::font(18.5, QFont::DemiBold), Palette::titleText());
  title_->setObjectName(QStringLiteral("walkReading.title"));
  count_ = tolv::label(QString(), tolv::font(12, QFont::Medium), Palette::textSecondary());
  count_->setObjectName(QStringLiteral("walkReading.count"));
  titles->addWidget(title_);
  titles->addWidget(count_);
  header->addLayout(titles);
  header->addStretch(1);
  kindTag_ = new KindTag;
  kindTag_->setObjectName(QStringLiteral("walkReading.kind"));
  header->addWidget(kindTag_, 0, Qt::AlignVCenter);
  ring_ = new WalkProgressRing(28);
  ring_->setObjectName(QStringLiteral("walkReading.ring"));
  header->addWidget(ring_);
  column->addLayout(header);

  grid_ = new QWidget;
  grid_->setObjectName(QStringLiteral("walkReading.grid"));
  gridLayout_ = new AdaptiveGridLayout(230, 8, 8, grid_);
  gridLayout_->setUniformRowHeight(true);
  column->addWidget(grid_);

  block_ = new QWidget;
  block_->setObjectName(QStringLiteral("walkReading.block"));
  blockLayout_ = new QVBoxLayout(block_);
  blockLayout_->setContentsMargins(0, 0, 0, 0);
  blockLayout_->setSpacing(8);
  column->addWidget(block_);
  // Owned by the block from the start, so a pane that never shows a step still frees it.
  noteButton_ = new WalkRoundButton("note.text"_sym, 14, 24, block_);
  noteButton_->hide();
  noteButton_->setObjectName(QStringLiteral("walkNote.toggle"));
  connect(noteButton_, &QAbstractButton::clicked, this, &WalkReadingPane::openNotePopover);

  deskArea_ = new QWidget;
  deskArea_->setObjectName(QStringLiteral("walkReading.deskArea"));
  deskLayout_ = new QVBoxLayout(deskArea_);
  deskLayout_->setContentsMargins(0, 4, 0, 0);
  column->addWidget(deskArea_);
  column->addStretch(1);
  setWidget(content_);
  content_->setAutoFillBackground(false);
}

std::vector<quarn::WalkthroughStep> WalkReadingPane::unresolvedMissablesBefore(const WalkthroughSpine* spine,
                                                                               const StepGrader& grader,
                                                                               bool hasSave,
                                                                               std::int64_t stepID)
{
  std::vector<quarn::WalkthroughStep> found;
  if (!hasSave || !spine)
    return found;
  for (const auto& chapter : spine->chapters)
    for (const auto& step : spine->steps(chapter.id)) {
      if (step.id == stepID)
        return found;
      if (step.missable && !grader.progress.isCompleteForProgress(step.id))
        found.push_back(step);
    }
  return found;
}

QString WalkReadingPane::jumpText(bool readingAhead)
{
  return QStringLiteral("You’re reading ") +
         (readingAhead ? QStringLiteral("ahead of") : QStringLiteral("behind")) +
         QStringLiteral(" your save");
}

void WalkReadingPane::refresh()
{
  const auto chapter = model_.selectedChapter();
  content_->setVisible(chapter.has_value());
  if (!chapter)
    return;
  const bool hasSave = !std::holds_alternative<std::monostate>(model_.sources().loaded());
  const auto& all = model_.spine()->steps(chapter->id);
  refreshHeader(*chapter, all, hasSave);
  refreshGrid(model_.filteredSteps(*chapter), hasSave);
  // The block and the desk are rebuilt only when what they show changed. The selected step is looked up among
  // all the chapter's steps, so a step the filters hide from the grid keeps its block.
  const auto& detail = model_.detail();
  const std::vector<std::int64_t> blockKey{model_.selectedStepID().value_or(-1),
                                           detail ? detail->step.id : -1,
                                           model_.detailLoads(),
                                           model_.contextLoads(),
                                           model_.spineLoads(),
                                           hasSave ? 1 : 0,
                                           chapter->id};
  if (blockKey != blockKey_) {
    blockKey_ = blockKey;
    refreshBlock(*chapter, all, hasSave);
  }
  const std::vector<std::int64_t> deskKey{chapter->id, model_.currentChapterID().value_or(-1),
                                          model_.contextLoads(), model_.spineLoads(), hasSave ? 1 : 0};
  if (deskKey != deskKey_) {
    deskKey_ = deskKey;
    refreshDesk(*chapter, hasSave);
  }
}

void WalkReadingPane::refreshHeader(const quarn::WalkthroughChapter& chapter,
                                    const std::vector<quarn::WalkthroughStep>& all, bool hasSave)
{
  static_cast<ChapterGlyph*>(glyph_)->setSymbol(ChapterKind::glyph(chapter.kind).toStdString());
  title_->setText(QString::fromStdString(chapter.title));
  const auto done = std::count_if(all.begin(), all.end(), [this](const quarn::WalkthroughStep& step) {
    return model_.grader().progress.isCompleteForProgress(step.id);
  });
  const auto total = static_cast<long long>(all.size());
  count_->setText(hasSave ? QString::asprintf("%lld", static_cast<long long>(done)) + QStringLiteral(" of ") +
                                QString::asprintf("%lld", total) + QStringLiteral(" steps complete")
                          : QString::asprintf("%lld", total) + QStringLiteral(" steps"));
  kindTag_->setText(ChapterKind::label(chapter.kind).toUpper());
  ring_->setVisible(hasSave && !all.empty());
  ring_->setProgress(static_cast<int>(done), static_cast<int>(total));
}

void WalkReadingPane::refreshGrid(const std::vector<quarn::WalkthroughStep>& steps, bool hasSave)
{
  while (cards_.size() > steps.size()) {
    deleteDetachedLater(cards_.back());
    cards_.pop_back();
  }
  while (cards_.size() < steps.size()) {
    auto* card = new WalkStepCard(grid_);
    connect(card, &WalkStepCard::tapped, this, [this](std::int64_t stepID) { model_.selectStep(stepID); });
    connect(card, &WalkStepCard::toggleRequested, this,
            [this, card](std::int64_t) { model_.toggleManual(card->look().step); });
    gridLayout_->addWidget(card);
    cards_.push_back(card);
  }
  const auto& grader = model_.grader();
  const auto& spine = *model_.spine();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const auto& step = steps[i];
    const auto& stepSignals = spine.stepSignals(step.id);
    StepCardLook look;
    look.step = step;
    look.kind = WalkStepKinds::of(step, stepSignals);
    look.status = StepStatusLook::of(!stepSignals.empty(), grader.progress.state(step.id), hasSave);
    look.hasNote = model_.notesByKey().contains(step.key);
    look.selected = model_.selectedStepID() == step.id;
    look.playerHere =
        step.locationID && model_.currentLocationID() && *step.locationID == *model_.currentLocationID();
    look.hasSave = hasSave;
    if (grader.currentPlayTimeMinutes)
      if (const auto tick = grader.ticksByKey.find(step.key); tick != grader.ticksByKey.end())
        look.ahead = tick->second.totalPlayTimeMinutes > *grader.currentPlayTimeMinutes;
    cards_[i]->setLook(look);
  }
  gridLayout_->invalidate();
}

WalkReadingPane::~WalkReadingPane() = default;

void WalkReadingPane::refreshBlock(const quarn::WalkthroughChapter&,
                                   const std::vector<quarn::WalkthroughStep>& all, bool hasSave)
{
  // Everything but the note button and the detail view is rebuilt.
  while (QLayoutItem* item = blockLayout_->takeAt(0)) {
    if (item->widget() && item->widget() != noteButton_ && item->widget() != detailView_)
      deleteDetachedLater(item->widget());
    else if (QLayout* inner = item->layout())
      // A nested row: its widgets (only the note button) stay, its items go.
      while (QLayoutItem* child = inner->takeAt(0))
        delete child;
    delete item;
  }
  const auto selected = std::find_if(all.begin(), all.end(), [this](const quarn::WalkthroughStep& step) {
    return model_.selectedStepID() == step.id;
  });
  block_->setVisible(selected != all.end());
  const auto& detail = model_.detail();
  if (detailView_ && !parkedDetail_ &&
      !(selected != all.end() && detail && detail->step.id == selected->id)) {
    detailView_->hide();
    detailView_->setParent(nullptr);
    parkedDetail_.reset(detailView_);
  }
  if (selected == all.end()) {
    noteButton_->setParent(block_);
    noteButton_->hide();
    return;
  }
  auto* noteBar = new QHBoxLayout;
  noteBar->addStretch(1);
  noteBar->addWidget(noteButton_);
  noteButton_->show();
  const bool hasNote = model_.notesByKey().contains(selected->key);
  noteButton_->setSymbol(hasNote ? "note.text.badge.plus"_sym : "note.text"_sym);
  noteButton_->setColors(hasNote ? Palette::gold() : Palette::textTertiary(), QColor());
  noteButton_->setToolTip(QStringLiteral("Add or edit a personal note for this step"));
  noteButton_->setAccessibleName(noteButton_->toolTip());
  blockLayout_->addLayout(noteBar);
  if (selected->pointOfNoReturn) {
    const auto& spine = model_.spine();
    blockLayout_->addWidget(poNRBanner(
        unresolvedMissablesBefore(spine ? &*spine : nullptr, model_.grader(), hasSave, selected->id)));
  }
  if (detail && detail->step.id == selected->id) {
    if (!detail->step.body.empty()) {
      auto* body = tolv::label(QString::fromStdString(detail->step.body), tolv::font(14, QFont::Normal),
                               withOpacity(Palette::bronzeText(), 0.85));
      body->setObjectName(QStringLiteral("walkStep.body"));
      body->setWordWrap(true);
      body->setContentsMargins(0, 2, 0, 0);
      blockLayout_->addWidget(body);
    }
    if (detailView_) {
      detailView_->setDetail(*detail, model_.saveState(), model_.version());
      (void)parkedDetail_.release();
    } else {
      detailView_ = new WalkStepDetailView(*detail, model_.saveState(), model_.version(),
                                           {.openInDozoduz = actions_.openInDozoduz,
                                            .openTrainer = actions_.openTrainer,
                                            .openItem = actions_.openItem});
    }
    detailView_->setPlayerLocationID(model_.currentLocationID());
    blockLayout_->addWidget(detailView_);
    detailView_->show();
  }
}

void WalkReadingPane::refreshDesk(const quarn::WalkthroughChapter& chapter, bool hasSave)
{
  // The jump chip is kept for the next chapter; the desk is built afresh.
  while (QLayoutItem* item = deskLayout_->takeAt(0)) {
    if (item->widget() == jumpChip_)
      jumpChip_->hide();
    else
      deleteDetachedLater(item->widget());
    delete item;
  }
  const auto current = model_.currentChapterID();
  if (!hasSave || !current || *current == chapter.id) {
    // The chip may be the sender: its click jumps here.
    deleteDetachedLater(jumpChip_);
    jumpChip_ = nullptr;
    jumpText_ = nullptr;
  }
  if (!hasSave || !current)
    return;
  if (*current == chapter.id) {
    auto* desk = new QWidget;
    desk->setObjectName(QStringLiteral("walkDesk"));
    auto* column = new QVBoxLayout(desk);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new BronzeSectionHeader(QStringLiteral("Trainer’s Desk"), Palette::labelMuted(), 10));
    header->addStretch(1);
    auto* miss = new WalkPillButton("list.bullet.clipboard"_sym, QStringLiteral("What did I miss?"), 12);
    miss->setObjectName(QStringLiteral("walkDesk.missReport"));
    miss->setToolTip(QStringLiteral("Review missable steps, version exclusives, and unclaimed rewards"));
    miss->setPadding(8, 4);
    connect(miss, &QAbstractButton::clicked, this, &WalkReadingPane::openMissReport);
    auto* copy = new WalkPillButton("doc.on.clipboard"_sym, QStringLiteral("Copy checklist"), 12);
    copy->setObjectName(QStringLiteral("walkDesk.copyChecklist"));
    copy->setToolTip(QStringLiteral("Copy every not-complete-for-progress step as a markdown checklist"));
    copy->setPadding(8, 4);
    connect(copy, &QAbstractButton::clicked, this, [this] {
      if (const auto text = model_.remainingChecklist())
        QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
    });
    header->addWidget(miss);
    header->addWidget(copy);
    column->addLayout(header);
    if (const auto& coach = model_.coach();
        coach && (coach->objective || coach->challenge || !coach->topPicks.empty()))
      column->addWidget(new CoachNextUpCard(*coach, actions_.openInDozoduz));
    if (!model_.missedRoutes().empty())
      column->addWidget(new WalkthroughRoutesFooter(model_.missedRoutes(), actions_.openInDozoduz, 6));
    deskLayout_->addWidget(desk);
    return;
  }
  std::optional<std::int64_t> currentOrd;
  for (const auto& c : model_.spine()->chapters)
    if (c.id == *current)
      currentOrd = c.ord;
  const bool ahead = currentOrd && *currentOrd < chapter.ord;
  if (!jumpChip_) {
    auto* chip = new TintedButton(withOpacity(Palette::gold(), 0.08), withOpacity(Palette::gold(), 0.35));
    chip->setObjectName(QStringLiteral("walkJump"));
    chip->setToolTip(QStringLiteral("Jump to the chapter your save is currently on"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(new SymbolView("location.fill"_sym, 12, Palette::gold()));
    jumpText_ = tolv::label(QString(), tolv::font(13, QFont::DemiBold), Palette::gold());
    jumpText_->setObjectName(QStringLiteral("walkJump.text"));
    row->addWidget(jumpText_);
    row->addStretch(1);
    row->addWidget(tolv::label(QStringLiteral("Jump to current"), tolv::font(13, QFont::Black, false, 0.4),
                               Palette::gold()));
    row->addWidget(new SymbolView("arrow.right"_sym, 12, Palette::gold()));
    connect(chip, &QAbstractButton::clicked, this, [this] {
      if (const auto target = model_.currentChapterID())
        model_.selectChapter(*target);
    });
    jumpChip_ = chip;
  }
  jumpText_->setText(jumpText(ahead));
  deskLayout_->addWidget(jumpChip_);
  jumpChip_->show();
}

void WalkReadingPane::openNotePopover()
{
  const auto step = model_.selectedStepID();
  if (!step)
    return;
  std::string key;
  for (const auto& [s, signals_] : model_.orderedSpineSteps())
    if (s.id == *step)
      key = s.key;
  if (key.empty())
    return;
  const auto note = model_.notesByKey().find(key);
  const bool hasSave = !std::holds_alternative<std::monostate>(model_.sources().loaded());
  auto* popover = new WalkNotePopover(
      note == model_.notesByKey().end() ? QString() : QString::fromStdString(note->second.text), hasSave,
      this);
  connect(popover, &WalkNotePopover::saved, this,
          [this, key](const QString& text) { model_.saveNote(key, text.toStdString()); });
  notePopover_ = popover;
  popover->adjustSize();
  popover->move(
      noteButton_->mapToGlobal(QPoint(noteButton_->width() - popover->width(), noteButton_->height())));
  popover->show();
  popover->editor()->setFocus();
}

void WalkReadingPane::openMissReport()
{
  auto* sheet = new WalkMissReportSheet(
      model_.missReport(),
      [this](std::int64_t chapterID, std::int64_t stepID) { model_.selectSearchResult(chapterID, stepID); },
      [this](std::int64_t species) {
        if (actions_.openInDozoduz)
          actions_.openInDozoduz(static_cast<int>(species));
      },
      this);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  missSheet_ = sheet;
  sheet->open();
}

void WalkReadingPane::closeOverlays()
{
  if (notePopover_)
    notePopover_->close();
  if (missSheet_)
    missSheet_->close();
}

void WalkReadingPane::keyPressEvent(QKeyEvent* event)
{
  switch (event->key()) {
  case Qt::Key_Left:
    model_.navigateChapter(-1);
    break;
  case Qt::Key_Right:
    model_.navigateChapter(1);
    break;
  case Qt::Key_Up:
    model_.navigateStep(-1);
    break;
  case Qt::Key_Down:
    model_.navigateStep(1);
    break;
  case Qt::Key_Space:
    model_.toggleManualIfAllowed();
    break;
  case Qt::Key_F:
    if (event->modifiers() & Qt::ControlModifier) {
      if (actions_.focusSearch)
        actions_.focusSearch();
      break;
    }
    event->ignore();
    return;
  default:
    QScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

} // namespace ostrel
