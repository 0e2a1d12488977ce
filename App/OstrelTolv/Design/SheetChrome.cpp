#include "OstrelTolv/Design/SheetChrome.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QRadialGradient>
#include <QShortcut>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel {

QShortcut* installEscapeClose(QWidget* owner, std::function<void()> onClose)
{
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), owner);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, owner, [onClose = std::move(onClose)] {
    if (onClose)
      onClose();
  });
  return shortcut;
}

// MARK: Fitting a sheet to its window

namespace {

// Keeps a sheet within the window of its parent; lives as a child of the sheet.
class SheetWindowFit : public QObject {
public:
  SheetWindowFit(QDialog* sheet, QSize size) : QObject(sheet), sheet_(sheet), size_(size)
  {
    setObjectName(QStringLiteral("sheetWindowFit"));
    sheet->installEventFilter(this);
    follow();
  }

  void setSize(QSize size)
  {
    size_ = size;
    apply();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    const QEvent::Type type = event->type();
    if (watched == sheet_ && (type == QEvent::ParentChange || type == QEvent::Show))
      follow();
    else if (watched == window_ && (type == QEvent::Resize || type == QEvent::Show))
      apply();
    return false;
  }

private:
  void follow()
  {
    QWidget* window = sheet_->parentWidget() ? sheet_->parentWidget()->window() : nullptr;
    if (window != window_) {
      if (window_)
        window_->removeEventFilter(this);
      window_ = window;
      if (window)
        window->installEventFilter(this);
    }
    apply();
  }

  void apply()
  {
    // A window not yet shown has no size of its own to keep to.
    const QSize size = window_ && window_->isVisible() ? size_.boundedTo(window_->size()) : size_;
    if (sheet_->minimumSize() != size || sheet_->maximumSize() != size)
      sheet_->setFixedSize(size);
  }

  QDialog* sheet_;
  QSize size_;
  QPointer<QWidget> window_;
};

} // namespace

void fitSheetToWindow(QDialog* sheet, QSize size)
{
  auto* fit = dynamic_cast<SheetWindowFit*>(
      sheet->findChild<QObject*>(QStringLiteral("sheetWindowFit"), Qt::FindDirectChildrenOnly));
  if (fit)
    fit->setSize(size);
  else
    new SheetWindowFit(sheet, size);
}

// MARK: ModalFrame

ModalFrame::ModalFrame(double radius, QWidget* parent) : QWidget(parent), radius_(radius)
{
  setAttribute(Qt::WA_TranslucentBackground);
  connect(&AccessibilityPrefs::shared(), &AccessibilityPrefs::changed, this, qOverload<>(&QWidget::update));
}

void ModalFrame::paint(QPainter& painter, const QRectF& rect, double radius, bool reduceTransparency)
{
  using namespace ChromePaint;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath card = roundedRect(rect, radius);
  QLinearGradient ink(rect.topLeft(), rect.bottomLeft());
  ink.setColorAt(0.0, Palette::inkTop());
  ink.setColorAt(1.0, Palette::inkBottom());
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawPath(card);
  if (!reduceTransparency) {
    const QPointF top(rect.center().x(), rect.top());
    QRadialGradient glowFill(top, 460);
    glowFill.setColorAt(0.0, withOpacity(Palette::bronze(), 0.06));
    glowFill.setColorAt(10.0 / 460, withOpacity(Palette::bronze(), 0.06));
    glowFill.setColorAt(1.0, Qt::transparent);
    painter.setBrush(glowFill);
    painter.drawPath(card);
  }
  strokeRoundedRectInside(painter, rect, radius, Palette::hairlineStrong(), 1);
  painter.restore();
}

namespace {

ChromeCache::Key modalFrameKey(double radius, bool reduceTransparency)
{
  return ChromeCache::Key("modalFrame")
      .add(radius)
      .add(reduceTransparency)
      .add(Palette::inkTop())
      .add(Palette::inkBottom())
      .add(Palette::bronze())
      .add(Palette::hairlineStrong());
}

} // namespace

// The frame spans the sheet, which a window resize resizes: drawn on the pool as it is laid out, and blitted.
void ModalFrame::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const bool reduce = AccessibilityPrefs::shared().reduceTransparency();
  const double radius = radius_;
  ChromeCache::draw(
      p, QRectF(rect()), modalFrameKey(radius, reduce),
      [radius, reduce](QPainter& painter, const QRectF& r) { paint(painter, r, radius, reduce); });
}

void ModalFrame::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  const bool reduce = AccessibilityPrefs::shared().reduceTransparency();
  const double radius = radius_;
  ChromeCache::prepareFor(
      *this, QRectF(rect()), ChromeCache::painterHints(false), modalFrameKey(radius, reduce),
      [radius, reduce](QPainter& painter, const QRectF& r) { paint(painter, r, radius, reduce); });
}

// MARK: ModalSheet

ModalSheet::ModalSheet(QWidget* parent, double radius) : QDialog(parent)
{
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  frame_ = new ModalFrame(radius, this);
  layout->addWidget(frame_);
}

void ModalSheet::paintEvent(QPaintEvent*)
{
  // The window is opaque: the card's rounded corners sit on the darkest ink.
  QPainter p(this);
  p.fillRect(rect(), Palette::surfaceInk());
}

ModalSheet* sheetAround(QWidget* content, QWidget* parent, double radius)
{
  auto* sheet = new ModalSheet(parent, radius);
  auto* layout = new QVBoxLayout(sheet->frame());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  fitSheetToWindow(sheet, content->size());
  return sheet;
}

// MARK: ModalHeader

namespace {

// A heading filled with a top-to-bottom gradient from gold to bronze.
class GradientTitle : public QWidget {
public:
  GradientTitle(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text))
  {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override
  {
    const QFontMetricsF fm(titleFont());
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(text_))) + 2,
            static_cast<int>(std::ceil(fm.height()))};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = titleFont();
    const QFontMetricsF fm(f);
    QPainterPath path;
    path.addText(0, fm.ascent(), f, fm.elidedText(text_, Qt::ElideRight, width()));
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, Palette::gold());
    g.setColorAt(1.0, Palette::bronze());
    p.fillPath(path, g);
  }

private:
  static QFont titleFont() { return ChromePaint::font(24, QFont::DemiBold); }
  QString text_;
};

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

} // namespace

ModalHeader::ModalHeader(const QString& title, const std::optional<QString>& subtitle, QWidget* leading,
                         std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), onClose_(std::move(onClose))
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 18, 20, 14);
  row->setSpacing(12);
  if (leading)
    row->addWidget(leading, 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout;
  column->setSpacing(1);
  column->setContentsMargins(0, 0, 0, 0);
  auto* titleView = new GradientTitle(title, this);
  titleView->setObjectName(QStringLiteral("modalHeader.title"));
  column->addWidget(titleView);
  if (subtitle) {
    auto* sub = plainLabel(*subtitle, ChromePaint::font(13, QFont::Medium), Palette::textSecondary(), this);
    sub->setObjectName(QStringLiteral("modalHeader.subtitle"));
    column->addWidget(sub);
  }
  row->addLayout(column, 1);
  row->addSpacing(8);

  close_ = new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym, this);
  close_->setSquareSize(30);
  close_->setObjectName(QStringLiteral("modalHeader.close"));
  close_->setToolTip(tr("Close"));
  close_->setAccessibleName(tr("Close"));
  row->addWidget(close_, 0, Qt::AlignVCenter);

  const auto runClose = [this] {
    if (onClose_)
      onClose_();
  };
  connect(close_, &QAbstractButton::clicked, this, runClose);
  installEscapeClose(this, runClose);
}

// MARK: PanelCard

PanelCard::PanelCard(double radius, bool selected, const QColor& selectionColor, QWidget* parent)
    : QFrame(parent), radius_(radius), selected_(selected),
      selectionColor_(selectionColor.isValid() ? selectionColor : Palette::selection())
{
  setAttribute(Qt::WA_TranslucentBackground);
  setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
}

void PanelCard::setSelected(bool selected)
{
  if (selected == selected_)
    return;
  selected_ = selected;
  update();
}

namespace {

// The card's shadow, fill and border.
void paintPanelFrame(QPainter& painter, const QRectF& card, double radius, bool selected,
                     const QColor& selectionColor)
{
  using namespace ChromePaint;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = roundedRect(card, radius);
  // The shadow shows only around the card, so it never darkens the card's translucent fill.
  QPainterPath outside;
  outside.addRect(card.adjusted(-16, -16, 16, 16));
  painter.save();
  painter.setClipPath(outside.subtracted(shape), Qt::IntersectClip);
  if (selected)
    softShadow(painter, shape, withOpacity(selectionColor, 0.18), 6, QPointF(0, 2));
  else
    softShadow(painter, shape, withOpacity(Qt::black, 0.20), 4, QPointF(0, 2));
  painter.restore();
  painter.fillPath(shape, withOpacity(Qt::black, 0.20));
  if (selected)
    strokeRoundedRectInside(painter, card, radius, withOpacity(selectionColor, 0.95), 1.5);
  else
    strokeRoundedRectInside(painter, card, radius, Palette::hairline(), 1);
  painter.restore();
}

} // namespace

namespace {

// The shadow reaches at most 16 beyond the card (its clip).
QRectF panelBounds(const QRectF& card)
{
  return card.adjusted(-16, -16, 16, 16);
}

ChromeCache::Key panelKey(double radius, bool selected, const QColor& selectionColor)
{
  return ChromeCache::Key("panelCard")
      .add(radius)
      .add(selected)
      .add(selected ? selectionColor : QColor())
      .add(Palette::hairline());
}

} // namespace

void PanelCard::paint(QPainter& painter, const QRectF& card, double radius, bool selected,
                      const QColor& selectionColor)
{
  ChromeCache::draw(painter, panelBounds(card), panelKey(radius, selected, selectionColor),
                    [&](QPainter& p, const QRectF&) { paintPanelFrame(p, card, radius, selected, selectionColor); });
}

void PanelCard::prepare(const QWidget& widget, QPainter::RenderHints hints, const QRectF& card, double radius,
                        bool selected, const QColor& selectionColor)
{
  ChromeCache::prepareFor(widget, panelBounds(card), hints, panelKey(radius, selected, selectionColor),
                          [card, radius, selected, selectionColor](QPainter& p, const QRectF&) {
                            paintPanelFrame(p, card, radius, selected, selectionColor);
                          });
}

QRectF PanelCard::cardRect() const
{
  return QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

void PanelCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, cardRect(), radius_, selected_, selectionColor_);
}

void PanelCard::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  prepare(*this, ChromeCache::painterHints(false), cardRect(), radius_, selected_, selectionColor_);
}

// MARK: FieldWell

FieldWell::FieldWell(double radius, QWidget* parent) : QFrame(parent), radius_(radius)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

namespace {

ChromeCache::Key fieldWellKey(double radius)
{
  return ChromeCache::Key("fieldWell").add(radius).add(Palette::hairline());
}

void paintFieldWell(QPainter& p, const QRectF& r, double radius)
{
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(ChromePaint::roundedRect(r, radius), withOpacity(Qt::black, 0.30));
  ChromePaint::strokeRoundedRectInside(p, r, radius, withOpacity(Palette::hairline(), 0.70), 1);
  p.restore();
}

} // namespace

void FieldWell::paint(QPainter& painter, const QRectF& rect, double radius)
{
  ChromeCache::draw(painter, rect, fieldWellKey(radius),
                    [radius](QPainter& p, const QRectF& r) { paintFieldWell(p, r, radius); });
}

void FieldWell::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, QRectF(rect()), radius_);
}

void FieldWell::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  const double radius = radius_;
  ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(false), fieldWellKey(radius),
                          [radius](QPainter& p, const QRectF& r) { paintFieldWell(p, r, radius); });
}

// MARK: SpritePedestal

void paintSpritePedestal(QPainter& painter, const QRectF& content, const QColor& tint)
{
  using namespace ChromePaint;
  // Halo: a disc scaled by 1.18 and softened by 12.
  const double side = std::min(content.width(), content.height()) * 1.18 + 24;
  glow(painter, centredSquare(content, side), withOpacity(tint, 0.30));
  // Floor: a 14-high ellipse as wide as the content, 4 below its bottom edge, softened by 6.
  const QRectF floor(content.left() - 6, content.bottom() - 14 + 4 - 6, content.width() + 12, 14 + 12);
  glow(painter, floor, withOpacity(tint, 0.28));
}

SpritePedestal::SpritePedestal(const QColor& tint, bool enabled, QWidget* parent)
    : QWidget(parent), tint_(tint), enabled_(enabled)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

void SpritePedestal::setTint(const QColor& tint)
{
  tint_ = tint;
  update();
}

void SpritePedestal::setPedestalEnabled(bool enabled)
{
  enabled_ = enabled;
  update();
}

void SpritePedestal::paintEvent(QPaintEvent*)
{
  if (!enabled_)
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintSpritePedestal(p, QRectF(contentsRect()), tint_);
}

// MARK: Sections and labels

CodexSection::CodexSection(const QString& title, const QColor& tint, QWidget* content, QWidget* accessory,
                           QWidget* parent)
    : QWidget(parent)
{
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  if (accessory)
    header->addWidget(accessory, 0, Qt::AlignVCenter);
  header->addWidget(new BronzeSectionHeader(title, tint, 12, this), 0, Qt::AlignVCenter);
  header->addStretch(1);
  column->addLayout(header);
  if (content)
    column->addWidget(content);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

CodexDivider::CodexDivider(QWidget* parent) : QWidget(parent)
{
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CodexDivider::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), Palette::hairline());
  p.fillRect(rect(), withOpacity(Palette::hairline(), 0.5));
}

PaneTitleLabel::PaneTitleLabel(const QString& text, const std::optional<QString>& suffix, QWidget* parent)
    : QWidget(parent)
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new BronzeSectionHeader(text, Palette::labelMuted(), 12, this), 0, Qt::AlignVCenter);
  if (suffix) {
    auto* label = plainLabel(suffix->toUpper(), ChromePaint::font(11, QFont::Medium, 0.8),
                             withOpacity(Palette::labelMuted(), 0.70), this);
    label->setObjectName(QStringLiteral("paneTitle.suffix"));
    row->addWidget(label, 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
}

SectionLabel::SectionLabel(const QString& text, QWidget* parent)
    : BronzeSectionHeader(text, Palette::labelMuted(), 12, parent)
{
}

} // namespace ostrel
