/*
 * Builds the widgets of an inspector page: sections and rows that lay out content, and
 * custom-painted controls that report what the user did. State mostly flows one way: the owner
 * pushes a value in through a setter, which emits nothing, and a user action comes back as a
 * signal. The menu field and the stepper keep their old value until the owner sets the new one,
 * whereas the tab bar and the legality section update themselves before they emit. Helpers for
 * Return keys, Tab order and symbol painting are shared by the controls.
 */
#include "OstrelTolv/Editors/InspectorBlocks.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {

namespace {

void paintSymbol(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color)
{
  // The symbol name is a view into these bytes, so they are held in a local that lasts through the
  // paint call.
  const QByteArray utf8 = name.toUtf8();
  SymbolIcon::paint(painter, rect, SymbolName{std::string_view(utf8.constData(), utf8.size())}, color);
}

// The result points into the caller's bytes and must not be used after they are gone. A temporary
// passed in lasts until the end of the full expression.
SymbolName symbolOf(const QByteArray& utf8)
{
  return SymbolName{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))};
}

} // namespace

bool clickOnReturn(QAbstractButton& button, const QKeyEvent& event)
{
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
    return false;
  // Enter on the number pad carries KeypadModifier, so that one is masked out. With another
  // modifier, such as Ctrl+Return, or on a disabled button the key is not taken and the caller
  // hands it to its base class.
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !button.isEnabled())
    return false;
  button.click();
  return true;
}

// Links each usable widget to the last usable one before it, so a skipped entry leaves no gap: for
// A, null, B, a NoFocus widget and D the links are A to B and B to D. With fewer than two usable
// widgets nothing changes.
void chainTabOrder(const std::vector<QWidget*>& widgets)
{
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    if (!widget || widget->focusPolicy() == Qt::NoFocus)
      continue;
    if (previous)
      QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void placeTabStopsAfter(QWidget* anchor, QWidget* container)
{
  // The stops are collected before any is moved, because setTabOrder rewrites the very chain this
  // loop walks.
  std::vector<QWidget*> stops{anchor};
  // The focus chain is a ring through the whole window, so the walk ends on coming back to
  // container, and isAncestorOf drops the widgets outside it.
  for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus && container->isAncestorOf(w))
      stops.push_back(w);
  chainTabOrder(stops);
}

// --- Sections ----------------------------------------------------------------------------------------------

InspectorSection::InspectorSection(const QString& title, std::optional<Tag> tag,
                                   std::optional<QString> guideID, QWidget* parent)
    : QWidget(parent)
{
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new BronzeSectionHeader(title, Palette::labelMuted(), 12, this));
  if (tag)
    header->addWidget(new TagChip(tag->text, tag->color, std::nullopt, std::nullopt, this));
  header->addStretch(1);
  if (guideID) {
    // The guide action is looked up when clicked, so a section made before it is installed still finds it.
    guide_ = new GuideHelpButton(
        *guideID,
        [this](const QString& id) {
          if (const OpenTolvGuide open = openTolvGuide(this))
            open(id);
        },
        QStringLiteral("Learn about this"), this);
    header->addWidget(guide_);
  }
  column->addLayout(header);
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(8);
  // Nesting the body in the section's own layout makes widgets added to it children of the
  // section.
  column->addLayout(body_);
}

InspectorFormSection::InspectorFormSection(const QString& title, std::optional<Tag> tag, QWidget* parent)
    : InspectorSection(title, std::move(tag), std::nullopt, parent)
{
}

// Takes items from the front until takeAt returns null. Inner layouts are emptied by recursion
// first and then deleted as items themselves; spacers are simply deleted.
void clearInspectorLayout(QLayout* layout)
{
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater waits for the event loop, so without hide the old widgets would still show
      // beside those that replace them. The delay also lets a widget be cleared away from within
      // its own signal.
      w->hide();
      w->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clearInspectorLayout(inner);
    }
    // For a widget this frees only the layout's item, not the widget, which deleteLater handles.
    delete item;
  }
}

// The fixed caption width lines up the contents of rows stacked above each other, and the content
// takes the remaining width. The layout reparents content to the row, so hiding or deleting the
// row does the same to it.
QWidget* inspectorRow(const QString& label, QWidget* content, QWidget* parent)
{
  auto* row = new QWidget(parent);
  row->setMinimumHeight(32);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  QLabel* caption = tolv::label(label, tolv::font(11, QFont::Medium), Palette::textSecondary(), row);
  caption->setFixedWidth(InspectorFormSection::labelColumn);
  line->addWidget(caption);
  line->addWidget(content, 1);
  return row;
}

QWidget* InspectorFormSection::addRow(const QString& label, QWidget* content)
{
  QWidget* row = inspectorRow(label, content, this);
  body()->addWidget(row);
  return row;
}

QWidget* InspectorFormSection::addFullRow(QWidget* content)
{
  body()->addWidget(content);
  return content;
}

// --- Glyph and menu field ----------------------------------------------------------------------------------

InspectorFieldGlyph::InspectorFieldGlyph(const QString& systemImage, QWidget* parent)
    : QWidget(parent), systemImage_(systemImage)
{
  setFixedSize(18, 18);
  setAttribute(Qt::WA_TranslucentBackground);
}

// Static so that the menu field can draw the same glyph without a child widget. In an 18 by 18
// frame the side is 18 * 0.72 = 12.96, which leaves 2.52 free on each edge.
void InspectorFieldGlyph::paint(QPainter& painter, const QRectF& rect, const QString& systemImage)
{
  // The small scale: about two thirds of the frame.
  const double side = std::min(rect.width(), rect.height()) * 0.72;
  const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
  paintSymbol(painter, square, systemImage, Palette::textSecondary());
}

void InspectorFieldGlyph::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p, QRectF(rect()), systemImage_);
}

InspectorMenuFieldLabel::InspectorMenuFieldLabel(QWidget* parent) : QAbstractButton(parent)
{
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(30);
  // sizeHint and paintEvent both read this font back through font(), which keeps measured and
  // drawn text alike.
  setFont(tolv::font(13, QFont::Normal));
}

void InspectorMenuFieldLabel::setTitle(const QString& title)
{
  setText(title);
  setAccessibleName(title);
  update();
}

void InspectorMenuFieldLabel::setLeadingSymbol(const QString& systemImage)
{
  symbol_ = systemImage;
  // paintEvent prefers the image, so one left over would cover the new symbol.
  image_ = QImage();
  update();
}

void InspectorMenuFieldLabel::setLeadingImage(const QImage& image)
{
  image_ = image;
  symbol_.clear();
  update();
}

// The parts are left margin, glyph, gap, title, gap, chevron and right margin: 64 plus the title.
// A title 100 wide gives 164, and one 200 wide is capped at 240 and cut when painted. The glyph's
// room is counted even when there is none.
QSize InspectorMenuFieldLabel::sizeHint() const
{
  const QFontMetrics fm(font());
  return {std::min(240, 10 + 18 + 8 + fm.horizontalAdvance(text()) + 8 + 10 + 10), 30};
}

QSize InspectorMenuFieldLabel::minimumSizeHint() const
{
  return {80, 30};
}

void InspectorMenuFieldLabel::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px outline on whole pixels; otherwise it would blur over
  // two.
  const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(bounds, 8, 8);
  p.fillPath(shape, withOpacity(Palette::panelDark(), 0.55));
  p.fillPath(shape, withOpacity(palette().color(QPalette::Window), 0.16));
  if (isDown() || underMouse())
    p.fillPath(shape, withOpacity(Qt::white, isDown() ? 0.08 : 0.04));
  p.setPen(QPen(withOpacity(Palette::hairlineStrong(), 0.45), 1));
  p.drawPath(shape);

  const QRectF leading(10, (height() - 18) / 2.0, 18, 18);
  if (!image_.isNull()) {
    // Without smoothing, small pictures keep hard pixel edges when scaled up.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture is fitted whole and centred: 32 by 16 becomes 18 by 9 within the 18 by 18
    // square.
    const QSizeF fitted = QSizeF(image_.size()).scaled(leading.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(leading.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image_);
  } else if (!symbol_.isEmpty()) {
    InspectorFieldGlyph::paint(p, leading, symbol_);
  }
  const double chevron = 10;
  const QRectF chevronRect(width() - 10 - chevron, (height() - chevron) / 2.0, chevron, chevron);
  paintSymbol(p, chevronRect, QStringLiteral("chevron.up.chevron.down"), Palette::textSecondary());
  // Starts at 36 and is width() - 64 wide, matching sizeHint: a field 164 wide leaves exactly 100
  // for the title.
  const QRectF title(leading.right() + 8, 0, chevronRect.left() - 8 - leading.right() - 8, height());
  p.setFont(font());
  p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : Palette::textDisabled());
  LaidOutText::draw(p, title, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    QFontMetrics(font()).elidedText(text(), Qt::ElideRight, static_cast<int>(title.width())));
  if (hasFocus())
    ChromePaint::focusRing(p, QRectF(rect()), 8);
}

void InspectorMenuFieldLabel::keyPressEvent(QKeyEvent* event)
{
  // Space is not taken here, so it reaches QAbstractButton, which handles it as a press.
  if (!clickOnReturn(*this, *event))
    QAbstractButton::keyPressEvent(event);
}

InspectorMenuField::InspectorMenuField(QWidget* parent)
    : InspectorMenuFieldLabel(parent), menu_(new QMenu(this))
{
  // popup returns at once instead of waiting for a choice; the choice arrives later through the
  // action's triggered signal.
  connect(this, &QAbstractButton::clicked, this, [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
}

// Rebuilds the whole menu, then picks the option shown on the face. It emits nothing, so the owner
// can call it just to show a value.
void InspectorMenuField::setOptions(std::vector<Option> options, std::int64_t current, const Option& extra)
{
  current_ = current;
  menu_->clear();
  const auto add = [this](const Option& option) {
    QAction* action = menu_->addAction(option.title);
    if (!option.image.isNull())
      action->setIcon(QIcon(QPixmap::fromImage(option.image)));
    else if (!option.symbol.isEmpty())
      action->setIcon(SymbolIcon::icon(symbolOf(option.symbol.toUtf8()), Palette::textSecondary()));
    // listedValues reads the values back from here.
    action->setData(QVariant::fromValue<qlonglong>(option.value));
    action->setCheckable(true);
    action->setChecked(option.value == current_);
    // Copied because the option does not outlive this call, while the action's handler does.
    const std::int64_t value = option.value;
    connect(action, &QAction::triggered, this, [this, value] { choose(value); });
  };
  bool listed = false;
  for (const Option& option : options) {
    add(option);
    listed = listed || option.value == current;
  }
  // Points into options or at extra, both of which live until the call returns. If several options
  // share the current value, the last one gives the face, though each of them is checked.
  const Option* face = nullptr;
  for (const Option& option : options)
    if (option.value == current)
      face = &option;
  // With options 1, 2 and 3 and current 7, the menu lists those three and then extra, whose title
  // and picture go on the face. Extra is checked only if its own value is 7.
  if (!listed) {
    add(extra);
    face = &extra;
  }
  setTitle(face->title);
  if (!face->image.isNull())
    setLeadingImage(face->image);
  else
    setLeadingSymbol(face->symbol);
}

std::vector<std::int64_t> InspectorMenuField::listedValues() const
{
  std::vector<std::int64_t> values;
  for (const QAction* action : menu_->actions())
    values.push_back(action->data().toLongLong());
  return values;
}

void InspectorMenuField::choose(std::int64_t value)
{
  // Leaves current_ and the face untouched; a new value shows there once setOptions is called with
  // it.
  emit chosen(value);
}

// --- Divider, stepper, switch ------------------------------------------------------------------------------

InspectorDivider::InspectorDivider(QWidget* parent, double opacity) : QWidget(parent), opacity_(opacity)
{
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InspectorDivider::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), withOpacity(Palette::hairline(), opacity_));
}

InspectorStepper::InspectorStepper(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum)
{
  setFocusPolicy(Qt::TabFocus);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  label_ = tolv::label(QString(), tolv::font(13, QFont::DemiBold, true),
                       palette().color(QPalette::WindowText), this);
  line->addWidget(label_);
  const auto button = [this](const QString& text) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFixedSize(20, 20);
    // Keeps the focus on the stepper itself, which handles the arrow keys.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  down_ = button(QStringLiteral("\u2212"));
  up_ = button(QStringLiteral("+"));
  line->addWidget(down_);
  line->addWidget(up_);
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  // value_ is still 0 here, so with a minimum of 1 the down button stays disabled until setValue
  // brings a larger value.
  refreshButtons();
}

void InspectorStepper::setRange(int minimum, int maximum)
{
  minimum_ = minimum;
  // std::clamp in stepBy is undefined when the upper bound is below the lower one, so an inverted
  // range collapses to the single value minimum.
  maximum_ = std::max(minimum, maximum);
  // value_ is not pulled into the new range. With value 80 and a new range of 0 to 50, up is
  // disabled, and the next step in either direction reports 50.
  refreshButtons();
}

// Stores the value unchecked and emits nothing, so a handler of stepped can call it without
// starting a loop.
void InspectorStepper::setValue(int value, const QString& text)
{
  value_ = value;
  label_->setText(text);
  refreshButtons();
}

// Reports the clamped result but does not store it, so a second step before setValue reports the
// same number again. In a range of 0 to 6, a step up from 5 reports 6, and a step up from 6
// reports nothing.
void InspectorStepper::stepBy(int delta)
{
  const int next = std::clamp(value_ + delta, minimum_, maximum_);
  if (next != value_ && isEnabled())
    emit stepped(next);
}

void InspectorStepper::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right)
    stepBy(1);
  else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left)
    stepBy(-1);
  else
    QWidget::keyPressEvent(event);
}

void InspectorStepper::paintEvent(QPaintEvent*)
{
  if (!hasFocus())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  ChromePaint::focusRing(p, QRectF(down_->geometry().united(up_->geometry())), 6);
}

void InspectorStepper::refreshButtons()
{
  down_->setEnabled(value_ > minimum_);
  up_->setEnabled(value_ < maximum_);
}

InspectorSwitch::InspectorSwitch(QWidget* parent) : QAbstractButton(parent)
{
  setFocusPolicy(Qt::TabFocus);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  // Inside the constructor this calls the switch's own sizeHint, 30 by 17.
  setFixedSize(sizeHint());
}

void InspectorSwitch::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double r = track.height() / 2;
  p.setPen(QPen(withOpacity(Palette::hairlineStrong(), 0.8), 1));
  p.setBrush(isChecked() ? tolv::statusGreen() : withOpacity(Palette::surfaceRaised(), 0.9));
  p.drawRoundedRect(track, r, r);
  // The track is 29 by 16, so the knob is 13 across with 1.5 free above and below. Its left edge
  // is at 2 when off and at 29.5 - 1.5 - 13 = 15 when on.
  const double knob = track.height() - 3;
  const double x = isChecked() ? track.right() - 1.5 - knob : track.left() + 1.5;
  p.setPen(Qt::NoPen);
  p.setBrush(isEnabled() ? QColor(245, 242, 235) : Palette::textDisabled());
  p.drawEllipse(QRectF(x, track.top() + 1.5, knob, knob));
  if (hasFocus())
    ChromePaint::focusRing(p, QRectF(rect()), height() / 2.0);
}

// --- Tabs -------------------------------------------------------------------------------------------------

QString rawValue(InspectorTab tab)
{
  switch (tab) {
  case InspectorTab::summary:
    return QStringLiteral("Summary");
  case InspectorTab::stats:
    return QStringLiteral("Stats");
  case InspectorTab::moves:
    return QStringLiteral("Moves");
  case InspectorTab::info:
    return QStringLiteral("Origin");
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // tab is left out of the switch.
  return {};
}

std::optional<InspectorTab> inspectorTab(const QString& text)
{
  // Searching through rawValue keeps the two directions in agreement without a second table.
  for (InspectorTab tab : allInspectorTabs)
    if (rawValue(tab) == text)
      return tab;
  return std::nullopt;
}

namespace {

// One cell of the tab bar. Its ground goes through ChromeCache, while the label and focus ring are
// drawn directly on each paint. The checked state picks the colours and is managed by the picker.
class TabCell : public QAbstractButton {
public:
  TabCell(const QString& text, QWidget* parent) : QAbstractButton(parent)
  {
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(tolv::font(14, QFont::Medium));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
  }
  // The width ignores the label, so together with equal stretch in the picker all cells come out
  // equally wide.
  QSize sizeHint() const override { return {60, QFontMetrics(font()).height() + 16}; }

protected:
  // A window resize stretches the cells: their grounds are drawn on the pool as they are laid out.
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    ChromeCache::draw(p, QRectF(rect()), groundKey(on),
                      [on](QPainter& painter, const QRectF& r) { paintGround(painter, r, on); });
    p.setFont(font());
    p.setPen(on ? Palette::bronzeText() : Palette::textTertiary());
    LaidOutText::draw(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::AlignCenter, text());
    if (hasFocus())
      ChromePaint::focusRing(p, QRectF(rect()), 10);
  }

  void keyPressEvent(QKeyEvent* event) override
  {
    if (!clickOnReturn(*this, *event))
      QAbstractButton::keyPressEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override
  {
    QAbstractButton::resizeEvent(event);
    const bool on = isChecked();
    // Uses the same key and painter function as paintEvent, so the prepared ground is the one
    // looked up there. Only the ground of the present checked state is prepared.
    ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true), groundKey(on),
                            [on](QPainter& painter, const QRectF& r) { paintGround(painter, r, on); });
  }

private:
  // Whatever changes the look of paintGround, apart from the bounds, belongs in this key; without
  // the flag a selected and an unselected cell of equal size could share one picture.
  static ChromeCache::Key groundKey(bool on) { return ChromeCache::Key("inspectorTabCell").add(on); }

  static void paintGround(QPainter& p, const QRectF& bounds, bool on)
  {
    p.setPen(QPen(on ? Palette::hairlineStrong() : Palette::hairline(), 1));
    p.setBrush(withOpacity(Palette::surface(), on ? 0.95 : 0.45));
    p.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

} // namespace

InspectorSectionPicker::InspectorSectionPicker(InspectorTab tab, QWidget* parent) : QWidget(parent), tab_(tab)
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (InspectorTab t : allInspectorTabs) {
    auto* cell = new TabCell(rawValue(t), this);
    cell->setObjectName(QStringLiteral("inspector.tab.") + rawValue(t).toLower());
    cell->setChecked(t == tab_);
    connect(cell, &QAbstractButton::clicked, this, [this, t, cell] {
      // A checkable button has already flipped itself when clicked arrives. Clicking the current
      // tab would therefore switch it off, and this turns it back on; for another tab it undoes
      // the flip until setTab selects properly.
      cell->setChecked(t == tab_);
      if (t != tab_) {
        // Runs before the signal so that handlers already see the new tab in tab(). The cells are
        // connected through clicked, not toggled, so the setChecked calls do not come back here.
        setTab(t);
        emit tabChosen(t);
      }
    });
    row->addWidget(cell, 1);
    cells_.push_back(cell);
  }
}

void InspectorSectionPicker::setTab(InspectorTab tab)
{
  tab_ = tab;
  // Relies on cells_ having been filled in the order of allInspectorTabs.
  for (std::size_t i = 0; i < cells_.size(); ++i)
    cells_[i]->setChecked(allInspectorTabs[i] == tab);
}

QAbstractButton* InspectorSectionPicker::cell(InspectorTab tab) const
{
  // Uses the enum's value as the index, stats being 1, so allInspectorTabs has to list the tabs in
  // the order they are declared.
  return cells_[static_cast<std::size_t>(tab)];
}

// --- Legality mode ----------------------------------------------------------------------------------------

InspectorLegalityStatus::InspectorLegalityStatus(bool strict, QWidget* parent)
    : InspectorSection(QStringLiteral("Legality Mode"), std::nullopt, std::nullopt, parent), strict_(strict)
{
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  symbol_ = new SymbolView("checkmark.shield.fill"_sym, 18, tolv::statusGreen(), this);
  row->addWidget(symbol_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  title_ =
      tolv::label(QString(), tolv::font(11, QFont::DemiBold), palette().color(QPalette::WindowText), this);
  subtitle_ = tolv::label(QString(), tolv::font(10, QFont::Normal), Palette::textSecondary(), this);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts);
  row->addStretch(1);
  switch_ = new InspectorSwitch(this);
  switch_->setObjectName(QStringLiteral("inspector.legalityMode"));
  switch_->setToolTip(QStringLiteral("On = strict: offer only legal species and moves"));
  switch_->setAccessibleName(QStringLiteral("Strict legality"));
  row->addWidget(switch_);
  body()->addLayout(row);
  connect(switch_, &QAbstractButton::toggled, this, [this](bool on) {
    // Stops when the switch merely agrees with the stored mode, so strictChanged is emitted only
    // for a real change.
    if (on == strict_)
      return;
    strict_ = on;
    // The flag and the texts are brought up to date before the signal, so handlers find the
    // section consistent.
    refresh();
    emit strictChanged(on);
  });
  // The labels were created empty; this gives them their first texts and sets the switch to match
  // strict_.
  refresh();
}

void InspectorLegalityStatus::setStrict(bool strict)
{
  strict_ = strict;
  refresh();
}

void InspectorLegalityStatus::refresh()
{
  // setChecked emits toggled, and code can reach the switch through toggle(). Blocking keeps a
  // mere display update from looking like a user's choice to such listeners.
  const QSignalBlocker block(switch_);
  switch_->setChecked(strict_);
  if (strict_) {
    symbol_->setSymbol("checkmark.shield.fill"_sym);
    symbol_->setColor(tolv::statusGreen());
  } else {
    symbol_->setSymbol("exclamationmark.triangle.fill"_sym);
    symbol_->setColor(legalityToneColor(LegalityTone::warning));
  }
  title_->setText(strict_ ? QStringLiteral("Strict legality") : QStringLiteral("Permissive legality"));
  subtitle_->setText(strict_ ? QStringLiteral("Only legal species & moves")
                             : QStringLiteral("Full tables \u2014 legality off"));
}

} // namespace ostrel
