/*
 * Builds the bronze-styled backgrounds and small controls: search field, card, panel, section
 * heading and selection ring. The card and panel put their drawing in static paint functions that
 * take the accessibility flags as arguments, so other code can draw the same look with its own
 * painter. Their widgets read the shared preferences at paint time and repaint when those change.
 * The field and the card draw through ChromeCache, where the key has to describe what the paint
 * function draws. The card also prepares its picture on resize, before the paint that needs it.
 */
#include "OstrelTolv/Design/BronzeChrome.h"

#include <functional>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"

namespace ostrel {

// MARK: BronzeSearchField

BronzeSearchField::BronzeSearchField(const QString& placeholder, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(8);

  auto* glass = new SymbolView("magnifyingglass"_sym, 14, Palette::bronzeMuted(), this);
  row->addWidget(glass, 0, Qt::AlignVCenter);

  edit_ = new QLineEdit(this);
  edit_->setPlaceholderText(placeholder);
  edit_->setFrame(false);
  edit_->setFont(ChromePaint::font(12, QFont::Normal));
  // The field draws its own rounded border, so the native macOS focus frame around the inner edit
  // is turned off.
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
  edit_->setAccessibleName(placeholder);
  row->addWidget(edit_, 1);

  clear_ = new QToolButton(this);
  clear_->setObjectName(QStringLiteral("bronzeSearchField.clear"));
  clear_->setAutoRaise(true);
  clear_->setIcon(SymbolIcon::icon("xmark.circle.fill"_sym, Palette::textSecondary()));
  clear_->setIconSize(QSize(14, 14));
  clear_->setCursor(Qt::PointingHandCursor);
  clear_->setFocusPolicy(Qt::TabFocus);
  clear_->setAccessibleName(tr("Clear search"));
  clear_->setToolTip(tr("Clear search"));
  clear_->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; padding: 0; }"));
  // The edit starts empty and textChanged has not fired yet, so the starting state is set by hand;
  // from then on the handler below keeps it in step with the text.
  clear_->setVisible(false);
  row->addWidget(clear_, 0, Qt::AlignVCenter);

  // QLineEdit emits this for typing, for setText and for clear, so all three update the clear
  // button and reach listeners through the field's own signal.
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    clear_->setVisible(!text.isEmpty());
    emit textChanged(text);
  });
  connect(clear_, &QToolButton::clicked, this, [this] {
    // Clearing triggers the handler above, which hides the button that was just clicked. Focus
    // then goes to the edit explicitly, so the user can type a new search at once.
    edit_->clear();
    edit_->setFocus();
  });
  // Giving focus to the field as a whole lands in the edit, so callers need not reach for
  // lineEdit().
  setFocusProxy(edit_);
}

QString BronzeSearchField::text() const
{
  return edit_->text();
}

void BronzeSearchField::setText(const QString& text)
{
  edit_->setText(text);
}

void BronzeSearchField::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The muted bronze is the one palette colour the lambda reads, so it is part of the key. If the
  // lambda comes to depend on another changing value, add that to the key too, or a picture drawn
  // with the old value could be reused.
  ChromeCache::draw(p, QRectF(rect()), ChromeCache::Key("bronzeSearchField").add(Palette::bronzeMuted()),
                    [](QPainter& painter, const QRectF& r) {
                      painter.setPen(Qt::NoPen);
                      painter.setBrush(withOpacity(Qt::black, 0.18));
                      painter.drawPath(ChromePaint::roundedRect(r, 10));
                      ChromePaint::strokeRoundedRectInside(painter, r, 10,
                                                           withOpacity(Palette::bronzeMuted(), 0.55), 1);
                    });
}

// MARK: BronzeInspectorCard

BronzeInspectorCard::BronzeInspectorCard(QWidget* parent) : QFrame(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setContentsMargins(0, 0, 0, 0);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The flags are read in paintEvent and not stored, so a repaint is enough to pick up a change.
  // qOverload<> selects the update() without arguments.
  connect(&AccessibilityPrefs::shared(), &AccessibilityPrefs::changed, this, qOverload<>(&QWidget::update));
}

namespace {

// Holds both flags and both palette colours that inspectorCardPaint uses. Keep the two functions
// in step: an input missing here would let two different cards share one picture.
ChromeCache::Key inspectorCardKey(bool reduceTransparency, bool increasedContrast)
{
  return ChromeCache::Key("bronzeInspectorCard")
      .add(reduceTransparency)
      .add(increasedContrast)
      .add(Palette::panelDark())
      .add(Palette::hairline());
}

std::function<void(QPainter&, const QRectF&)> inspectorCardPaint(bool reduceTransparency, bool increasedContrast)
{
  // Captures the flags by value, because prepare may run this function after its caller has
  // returned; a reference to the parameters would dangle by then.
  return [=](QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(reduceTransparency ? Palette::panelDark() : withOpacity(Qt::black, 0.22));
    p.drawPath(ChromePaint::roundedRect(r, 14));
    ChromePaint::strokeRoundedRectInside(p, r, 14, Palette::hairline(), increasedContrast ? 2 : 1);
    p.restore();
  };
}

} // namespace

void BronzeInspectorCard::paint(QPainter& painter, const QRectF& rect, bool reduceTransparency,
                                bool increasedContrast)
{
  ChromeCache::draw(painter, rect, inspectorCardKey(reduceTransparency, increasedContrast),
                    inspectorCardPaint(reduceTransparency, increasedContrast));
}

// Uses the same key and paint function as paint, which is what lets the prepared picture serve the
// later draw. A rect or flags that differ from those of the paint would prepare a picture that
// paint does not ask for.
void BronzeInspectorCard::prepare(const QWidget& widget, QPainter::RenderHints hints, const QRectF& rect,
                                  bool reduceTransparency, bool increasedContrast)
{
  ChromeCache::prepareFor(widget, rect, hints, inspectorCardKey(reduceTransparency, increasedContrast),
                          inspectorCardPaint(reduceTransparency, increasedContrast));
}

void BronzeInspectorCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const auto& prefs = AccessibilityPrefs::shared();
  paint(p, QRectF(rect()), prefs.reduceTransparency(), prefs.increasedContrast());
}

void BronzeInspectorCard::resizeEvent(QResizeEvent* event)
{
  // The new size is already in rect() here, so the picture can be started before the paint event
  // that follows the resize.
  QFrame::resizeEvent(event);
  const auto& prefs = AccessibilityPrefs::shared();
  prepare(*this, ChromeCache::painterHints(false), QRectF(rect()), prefs.reduceTransparency(),
          prefs.increasedContrast());
}

// MARK: BronzePanel

BronzePanel::BronzePanel(QWidget* parent) : QWidget(parent)
{
  connect(&AccessibilityPrefs::shared(), &AccessibilityPrefs::changed, this, qOverload<>(&QWidget::update));
}

void BronzePanel::paint(QPainter& painter, const QRectF& rect, bool reduceTransparency)
{
  // The ground has to go first, since the veil is translucent and takes its final colour from what
  // lies beneath it.
  painter.fillRect(rect, Palette::canvasDark());
  if (!reduceTransparency)
    painter.fillRect(rect, withOpacity(Palette::surfaceRaised(), 0.25));
}

void BronzePanel::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, QRectF(rect()), AccessibilityPrefs::shared().reduceTransparency());
}

// MARK: BronzeSectionHeader

BronzeSectionHeader::BronzeSectionHeader(const QString& title, const QColor& tint, double size,
                                         QWidget* parent)
    : QLabel(parent)
{
  setFont(ChromePaint::font(size, QFont::DemiBold, 1.2));
  // Changes just the text colour in a copy of the current palette, so the label's other colour
  // roles stay as they were.
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, tint);
  setPalette(pal);
  setTitle(title);
}

void BronzeSectionHeader::setTitle(const QString& title)
{
  // The upper case is for the eye; the accessible name keeps the title as given, so "Recent" shows
  // as "RECENT" but is announced as "Recent". Calling setText directly would bypass both.
  setText(title.toUpper());
  setAccessibleName(title);
}

// MARK: Selection ring

void paintBronzeSelectionRing(QPainter& painter, const QRectF& rect, bool isSelected, double cornerRadius)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A 100 by 40 rect becomes 97 by 37 starting at (1.5, 1.5). The 1.5 wide stroke lies inside
  // that, so the ring covers the band from 1.5 to 3 within the caller's edge. Unselected, the same
  // stroke is made in a transparent colour and leaves no mark.
  const QRectF inset = rect.adjusted(1.5, 1.5, -1.5, -1.5);
  ChromePaint::strokeRoundedRectInside(
      painter, inset, cornerRadius, isSelected ? Palette::bronzeHighlight() : QColor(Qt::transparent), 1.5);
  painter.restore();
}

} // namespace ostrel
