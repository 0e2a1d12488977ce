/*
 * Offers the distribution events that fit the loaded Generation III save and applies the one the
 * user confirms. The free functions turn an event's status and prerequisite into an affordance, a
 * verb and the confirmation texts without touching any widget; EventRow feeds them fresh readings
 * from the save, in refresh() and again in confirm(). The write goes through
 * SaveDocument::applyEvent, called from the confirmation's click handler. The section listens for
 * loadedChanged, and its rebuild() refreshes the rows in place or replaces them when the list of
 * events differs. A separate function wraps a section in a scrolling modal sheet.
 */
#include "OstrelTolv/Gen3/SpecialEventsSection.h"

#include <memory>
#include <variant>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzGuidesView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {
namespace {

using Kind = quarn::DistributionEventStatus::Kind;

QString qs(std::string_view text)
{
  // A string view carries its own length and need not end in a zero byte, so the size is passed
  // along and Qt does not search for a terminator.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor withAlpha(QColor color, double alpha)
{
  // Replaces the alpha and does not multiply it; the colour came in by value, so the caller's copy
  // keeps its own.
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// Interpolates each channel linearly: amount 0 gives a, 1 gives b, and the result is opaque
// whatever alpha the inputs had. White mixed with systemGreen at 0.55 has red 255 + (52 - 255) *
// 0.55, about 143, green about 224 and blue about 164.
QColor mixed(const QColor& a, const QColor& b, double amount)
{
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * amount),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * amount),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * amount));
}

const QColor systemGreen(52, 199, 89);
const QColor systemOrange(255, 149, 0);

// Null covers both a missing document and a loaded save of another type, so callers need one
// check. The pointer leads into the document's variant, which is why each function asks for it
// anew and none stores it.
const quarn::GBASave* gen3Save(const SaveDocument* document)
{
  return document ? std::get_if<quarn::GBASave>(&document->loaded()) : nullptr;
}

// A capsule badge: symbol and word on a tinted fill with a thin edge.
class EventBadge : public QWidget {
public:
  EventBadge(SymbolName symbol, int symbolSize, const QString& text, QColor content, QColor fill, QColor edge)
      : fill_(fill), edge_(edge)
  {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(3);
    row->addWidget(new SymbolView(symbol, symbolSize, content));
    row->addWidget(tolv::label(text, tolv::font(12, QFont::DemiBold), content));
    // Fixed in both directions, so the badge keeps the size its row layout asks for and the header
    // cannot stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the 1-wide pen on pixel centres, so the edge stays
    // sharp and is not cut off at the widget's border.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(edge_, 1));
    p.setBrush(fill_);
    // A radius of half the height turns both ends into semicircles at whatever size the badge
    // gets.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  }

private:
  QColor fill_;
  QColor edge_;
};

// The row's Enable or Repair capsule: the verb on a gold gradient.
class EventActionButton : public QAbstractButton {
public:
  EventActionButton()
  {
    setCursor(Qt::PointingHandCursor);
    setFont(tolv::font(13, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // With the fixed size policy this hint is the button's real size: the text plus 12 on each side
  // and 5 above and below. It depends on the text, so a change of verb changes the width.
  QSize sizeHint() const override
  {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 10};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so a pressed button dims its fill, edge and text together.
    if (isDown())
      p.setOpacity(0.8);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Palette::goldBright());
    fill.setColorAt(1, Palette::bronze());
    p.setPen(QPen(withAlpha(Palette::goldBright(), 0.7), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(Palette::onGold());
    LaidOutText::draw(p, rect(), Qt::AlignCenter, text());
  }
};

// A wrapping line with a leading symbol.
QWidget* symbolLine(SymbolName symbol, const QString& text, int size, const QColor& color)
{
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Top alignment keeps the symbol beside the first line when the text wraps.
  row->addWidget(new SymbolView(symbol, size, color), 0, Qt::AlignTop);
  QLabel* label = tolv::label(text, tolv::font(size, QFont::Normal), color);
  label->setWordWrap(true);
  // EventRow::detailLines() finds the label by this name; changing it here alone would make that
  // list come back empty.
  label->setObjectName(QStringLiteral("event.line"));
  row->addWidget(label, 1);
  return line;
}

QLabel* caption(const QString& text)
{
  QLabel* label = tolv::label(text, tolv::font(13, QFont::Normal), withAlpha(Palette::bronzeText(), 0.85));
  label->setWordWrap(true);
  return label;
}

} // namespace

EventAffordance eventAffordance(const quarn::DistributionEventStatus& status,
                                const quarn::EventPrerequisite& prereq)
{
  // Tested before the prerequisite, so an event already applied keeps its badge even on a save
  // that does not meet the requirements.
  if (status.kind == Kind::active)
    return EventAffordance::activeBadge;
  // Outside the family the document refuses the write, so no button is offered.
  if (status.kind == Kind::notApplicable)
    return EventAffordance::none;
  if (prereq.kind == quarn::EventPrerequisite::Kind::met)
    return status.kind == Kind::partial ? EventAffordance::repairButton : EventAffordance::enableButton;
  // Partial events land here too: one with an unmet requirement is locked, and Repair is not
  // offered until the requirement is met.
  return EventAffordance::lockedBadge;
}

QString eventVerb(const quarn::DistributionEventStatus& status)
{
  // Every kind other than partial yields "Enable", including active and notApplicable, so the
  // caller decides whether the verb is shown at all.
  return status.kind == Kind::partial ? QStringLiteral("Repair") : QStringLiteral("Enable");
}

QString eventConfirmTitle(quarn::DistributionEvent event, const quarn::DistributionEventStatus& status)
{
  return eventVerb(status) + QLatin1Char(' ') + qs(quarn::displayName(event)) + QLatin1Char('?');
}

QString eventConfirmMessage(quarn::DistributionEvent event, const quarn::DistributionEventStatus& status)
{
  QString message =
      QStringLiteral("This adds the ") + qs(quarn::displayName(event)) +
      QStringLiteral(" to your Key Items and enables ") + qs(quarn::unlocks(event)) +
      QStringLiteral(" \u2014 exactly what the official event distribution did, and nothing else.");
  // Goes in front of the standard text, so a partial event explains itself first; the two line
  // breaks leave an empty line between the paragraphs.
  if (status.kind == Kind::partial)
    message.prepend(QStringLiteral("Part of this event is already present. Re-applying restores the rest, so "
                                   "both the ticket and its destination are set.\n\n"));
  return message;
}

std::vector<quarn::DistributionEvent> listedEvents(const SaveDocument* document)
{
  const quarn::GBASave* save = gen3Save(document);
  if (!save)
    return {};
  std::vector<quarn::DistributionEvent> events;
  // Filtering in the fixed order of allDistributionEvents gives equal lists for equal variants,
  // which lets rebuild() compare an old and a new list with ==.
  for (const quarn::DistributionEvent event : quarn::allDistributionEvents)
    if (quarn::availability(event, save->variant()))
      events.push_back(event);
  return events;
}

// --- EventRow --------------------------------------------------------------------------------------------

EventRow::EventRow(quarn::DistributionEvent event, SaveDocument& document, QWidget* parent)
    : QWidget(parent), event_(event), document_(document)
{
  setObjectName(QStringLiteral("event.") + qs(quarn::rawValue(event)));
  auto* well = new QVBoxLayout(this);
  well->setContentsMargins(0, 0, 0, 0);
  auto* card = new FieldWell(10);
  well->addWidget(card);
  auto* stack = new QVBoxLayout(card);
  stack->setContentsMargins(10, 10, 10, 10);
  stack->setSpacing(6);

  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(
      tolv::label(qs(quarn::displayName(event)), tolv::font(14, QFont::DemiBold), Palette::bronzeText()));
  QLabel* unlocks =
      tolv::label(qs(quarn::unlocks(event)), tolv::font(12, QFont::Normal), Palette::textSecondary());
  unlocks->setWordWrap(true);
  texts->addWidget(unlocks);
  head->addLayout(texts, 1);
  head->addSpacing(6);

  // The badge, the button and the lock are all created once and share one place in the header.
  // refresh() shows at most one of them, and a hidden widget takes no room in the layout.
  active_ = new EventBadge("checkmark.seal.fill"_sym, 12, QStringLiteral("Active"),
                           mixed(Qt::white, systemGreen, 0.55), withAlpha(systemGreen, 0.15),
                           withAlpha(systemGreen, 0.5));
  active_->setObjectName(QStringLiteral("event.active"));
  active_->setToolTip(QStringLiteral("This event is fully applied to the save."));
  head->addWidget(active_, 0, Qt::AlignTop);
  auto* button = new EventActionButton;
  // Only a starting text; refresh() sets the verb that matches the status.
  button->setText(QStringLiteral("Enable"));
  button->setObjectName(QStringLiteral("event.action"));
  connect(button, &QAbstractButton::clicked, this, &EventRow::confirm);
  button_ = button;
  head->addWidget(button_, 0, Qt::AlignTop);
  locked_ = new EventBadge("lock.fill"_sym, 11, QStringLiteral("Locked"), Palette::textTertiary(),
                           QColor(0, 0, 0, 56), withAlpha(Palette::hairline(), 0.55));
  locked_->setObjectName(QStringLiteral("event.locked"));
  locked_->setToolTip(QStringLiteral("Requirements not yet met on this save."));
  head->addWidget(locked_, 0, Qt::AlignTop);
  stack->addLayout(head);

  lines_ = new QVBoxLayout;
  lines_->setSpacing(6);
  stack->addLayout(lines_);
  // Has to come last: it uses active_, button_, locked_ and lines_, which hold no valid pointer
  // until the code above has set them.
  refresh();
}

// Reads status and prerequisite from the save again, shows the matching affordance and rebuilds
// the detail lines from nothing. It keeps no state from the previous call, so it can run after any
// change to the document.
void EventRow::refresh()
{
  const quarn::GBASave* save = gen3Save(&document_);
  // Without a Generation III save there is nothing to read, and the row keeps its last appearance.
  if (!save)
    return;
  const quarn::DistributionEventStatus status = quarn::eventStatus(*save, event_);
  const quarn::EventPrerequisite prereq = quarn::prerequisitesMet(event_, *save);
  affordance_ = eventAffordance(status, prereq);
  active_->setVisible(affordance_ == EventAffordance::activeBadge);
  locked_->setVisible(affordance_ == EventAffordance::lockedBadge);
  const bool offersAction =
      affordance_ == EventAffordance::enableButton || affordance_ == EventAffordance::repairButton;
  button_->setVisible(offersAction);
  button_->setText(eventVerb(status));
  // The button's width follows its text, so the layout must ask for the size hint again when the
  // verb changes between "Enable" and "Repair".
  button_->updateGeometry();

  // takeAt() hands over the layout item but not the widget inside it, so both are deleted. It
  // returns null once the layout is empty, which ends the loop.
  while (QLayoutItem* item = lines_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const bool met = prereq.kind == quarn::EventPrerequisite::Kind::met;
  if (status.kind != Kind::active && !met)
    lines_->addWidget(symbolLine("lock.fill"_sym, qs(prereq.reason), 12, Palette::textSecondary()));
  // Repair reasons need a met prerequisite and the lock line above an unmet one, so the two never
  // appear together. A partial event with two reasons gets two wrench lines.
  if (status.kind == Kind::partial && met)
    for (const std::string& reason : status.reasons)
      lines_->addWidget(
          symbolLine("wrench.and.screwdriver.fill"_sym, qs(reason), 12, withAlpha(systemOrange, 0.9)));
  // Independent of the affordance, so the note also appears under an active or a locked Eon
  // Ticket, after the other lines.
  if (event_ == quarn::DistributionEvent::eonTicket && quarn::southernIslandRoamerEncountered(*save))
    lines_->addWidget(symbolLine("info.circle"_sym,
                                 QStringLiteral("Southern Island has already been visited on this save."), 11,
                                 Palette::textTertiary()));
}

// Reads the texts back from the widgets, top to bottom, so the result is what refresh() last built
// and not a new evaluation of the save.
QStringList EventRow::detailLines() const
{
  QStringList lines;
  for (int i = 0; i < lines_->count(); ++i)
    if (QWidget* line = lines_->itemAt(i)->widget())
      if (auto* label = line->findChild<QLabel*>(QStringLiteral("event.line")))
        lines << label->text();
  return lines;
}

void EventRow::confirm()
{
  const quarn::GBASave* save = gen3Save(&document_);
  // confirmation_ is a QPointer and turns null when the box is destroyed. While a box exists a
  // second click does nothing; after it has closed and been deleted, the row can ask again.
  if (!save || confirmation_)
    return;
  // Read at the moment of the click and used for title, message and button, so the three agree
  // with each other.
  const quarn::DistributionEventStatus status = quarn::eventStatus(*save, event_);
  auto* box = new QMessageBox(QMessageBox::Question, eventConfirmTitle(event_, status),
                              eventConfirmMessage(event_, status), QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("event.confirm"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The constructor placed the message in the main text. This puts the question there instead, and
  // the next line moves the message to the informative text below it.
  box->setText(eventConfirmTitle(event_, status));
  box->setInformativeText(eventConfirmMessage(event_, status));
  box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  QPushButton* apply = box->addButton(eventVerb(status), QMessageBox::AcceptRole);
  apply->setObjectName(QStringLiteral("event.confirm.apply"));
  box->setDefaultButton(apply);
  // The handler captures the event and the document by value and not the row, so applying does not
  // go through the row's members. With the document as context object, the connection also ends
  // when the document is destroyed.
  const quarn::DistributionEvent event = event_;
  SaveDocument* document = &document_;
  connect(box, &QMessageBox::buttonClicked, document, [document, event, apply](QAbstractButton* clicked) {
    // Any button other than apply, such as Cancel, leaves the save as it is.
    if (clicked == apply)
      document->applyEvent(event);
  });
  // Stored before the box is shown. open() returns at once, so confirm() has ended long before the
  // user answers.
  confirmation_ = box;
  box->open();
}

// --- SpecialEventsSection --------------------------------------------------------------------------------

SpecialEventsSection::SpecialEventsSection(SaveDocument* document, QWidget* parent)
    : QWidget(parent), document_(document)
{
  setObjectName(QStringLiteral("specialEvents.section"));
  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(10);
  auto* intro = new QHBoxLayout;
  intro->setSpacing(6);
  intro->addWidget(caption(QStringLiteral(
                       "Re-create the official ticket & map distributions on the open save. Ostrel Tolv "
                       "writes exactly what the real event did \u2014 the key item and its ferry flag "
                       "\u2014 and unlocks Enable only once the save is far enough along to actually use "
                       "it.")),
                   1);
  // The handler ignores the topic it is given, because openGuide() has its own fixed one.
  auto* guide = new GuideHelpButton(
      QStringLiteral("event-types"), [this](const QString&) { openGuide(); },
      QStringLiteral("About distribution events"));
  guide->setObjectName(QStringLiteral("specialEvents.guide"));
  guide_ = guide;
  intro->addWidget(guide_, 0, Qt::AlignTop);
  stack->addLayout(intro);
  empty_ = caption(QStringLiteral("Open a save file to manage its distribution events."));
  empty_->setObjectName(QStringLiteral("specialEvents.empty"));
  empty_->setContentsMargins(0, 4, 0, 4);
  stack->addWidget(empty_);
  list_ = new QVBoxLayout;
  list_->setSpacing(6);
  stack->addLayout(list_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(new CodexSection(QStringLiteral("Special Events"), Palette::labelMuted(), content));
  outer->addStretch(1);
  // The document may be null; the section then has nothing to listen to and stays on the empty
  // text.
  if (document_)
    connect(document_, &SaveDocument::loadedChanged, this, &SpecialEventsSection::rebuild);
  // The first fill, after empty_ and list_ exist, since rebuild() uses both.
  rebuild();
}

void SpecialEventsSection::rebuild()
{
  // False also for a loaded save that is not a GBASave, so the empty text appears there as well.
  const bool hasSave = gen3Save(document_) != nullptr;
  empty_->setVisible(!hasSave);
  const std::vector<quarn::DistributionEvent> events = listedEvents(document_);
  // Rows stay (with an open confirmation) while the family is the same; they only redraw.
  if (events == listed_ && !rows_.empty()) {
    // Reached only with rows present. When the old and new lists are both empty, the code goes on
    // below, where the loops have nothing to do.
    for (EventRow* row : rows_)
      row->refresh();
    return;
  }
  listed_ = events;
  // Deleting a row takes it out of list_ and also destroys a confirmation box it owns. The vector
  // is cleared afterwards so that rows() returns no dangling pointers.
  for (EventRow* row : rows_)
    delete row;
  rows_.clear();
  for (const quarn::DistributionEvent event : events) {
    // Dereferencing document_ is valid here: a null document gives an empty list, so the loop body
    // does not run.
    auto* row = new EventRow(event, *document_);
    list_->addWidget(row);
    rows_.push_back(row);
  }
}

void SpecialEventsSection::openGuide()
{
  auto* view = new DozoduzGuidesView(DozoduzService::shared().mechanics(), QStringLiteral("event-types"));
  // The close callback must reach the sheet, but the sheet exists only after the call that takes
  // the callback. The shared holder bridges this: it is filled once the call returns, and its
  // QPointer turns null when the sheet deletes itself on closing.
  auto holder = std::make_shared<QPointer<ReferenceSheet>>();
  ReferenceSheet* opened = tolvReferenceSheet(this, view, 920, 640, [holder] {
    if (*holder)
      (*holder)->close();
  });
  *holder = opened;
  opened->setObjectName(QStringLiteral("specialEvents.guides"));
  opened->setAttribute(Qt::WA_DeleteOnClose);
  opened->open();
}

ModalSheet* specialEventsSheet(SaveDocument* document, std::function<void()> onClose, QWidget* parent)
{
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("specialEvents"));
  content->setFixedSize(560, 620);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ModalHeader(QStringLiteral("Special Events"), std::nullopt,
                                    new SymbolView("ticket.fill"_sym, 20, Palette::gold(), content),
                                    std::move(onClose), content));
  auto* scroll = new QScrollArea(content);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body follow the viewport's width, so the captions wrap to it.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget;
  auto* padding = new QVBoxLayout(body);
  padding->setContentsMargins(20, 12, 20, 20);
  padding->addWidget(new SpecialEventsSection(document));
  scroll->setWidget(body);
  // Must come after setWidget(), which switches this property on for the widget it receives; set
  // earlier, it would be overridden and the body would paint its own background.
  body->setAutoFillBackground(false);
  slimBronzeScrollbar(scroll);
  column->addWidget(scroll, 1);
  return sheetAround(content, parent);
}

} // namespace ostrel
