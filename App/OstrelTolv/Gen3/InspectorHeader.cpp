/*
 * Shows who a Pokémon is and whether it is legal, as the upper part of the inspector.
 * legalityVerdict reduces a report to one tone, sentence and detail, and the badge derives its
 * seal, tooltip and popover lines from that. InspectorHeader creates its labels once and refills
 * them for each presentation, while the sprite, gender glyph and type chips are replaced by new
 * widgets. A chip hands its drawings to a cache on resize and draws them from there on paint. The
 * header edits nothing itself: activating the nickname just emits a signal.
 */
#include "OstrelTolv/Gen3/InspectorHeader.h"

#include <algorithm>
#include <utility>

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PopupPlacement.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

} // namespace

// The order of the tests carries the meaning: no report, then legal, then errors, and whatever is
// left reads as warnings. A report holding both an error and a warning therefore comes out as
// illegal. The missing report has to be ruled out first, since the later tests dereference it.
LegalityVerdict legalityVerdict(const std::optional<quarn::LegalityReport>& report)
{
  if (!report)
    return {
        LegalityTone::unavailable, QStringLiteral("Legality can't be checked without game data."),
        QStringLiteral("questionmark.circle"), Palette::textSecondary(),
        QStringLiteral("The rules that judge a Pok\u00e9mon come with the game data, which isn't loaded.")};
  if (report->isLegal())
    return {LegalityTone::legal, QStringLiteral("This Pok\u00e9mon is legal."),
            QStringLiteral("checkmark.seal.fill"), Palette::positive(),
            QStringLiteral("Valid encounter, no flags.")};
  // front() needs at least one issue, so this counts on isLegal() having taken the reports with an
  // empty list. The message is the first in the report's order, whatever its severity.
  const QString first = QString::fromStdString(report->issues.front().message);
  if (report->hasErrors())
    return {LegalityTone::illegal, QStringLiteral("This Pok\u00e9mon is illegal."),
            QStringLiteral("exclamationmark.octagon.fill"), Palette::negative(), first};
  return {LegalityTone::warning, QStringLiteral("This Pok\u00e9mon has warnings."),
          QStringLiteral("exclamationmark.triangle.fill"), legalityToneColor(LegalityTone::warning), first};
}

// --- Type chip
// ----------------------------------------------------------------------------------------------

InspectorTypeChip::InspectorTypeChip(quarn::MoveType type, QWidget* parent) : QWidget(parent), type_(type)
{
  setFixedSize(sizeHint());
  setAccessibleName(TypeChip::displayName(type));
}

QString InspectorTypeChip::labelText() const
{
  return TypeChip::displayName(type_).toUpper();
}

namespace {

constexpr double gemSide = 32;
// In the 38 px high chip the 32 px gem leaves 3 px above and 3 below.
const QRectF gemRect(5, 3, gemSide, gemSide);

// Shared by resizeEvent and paintEvent so that both name the same cached drawing. The tint is the
// one varying part: anything else that came to change the ground's look would have to be added to
// the key.
ChromeCache::Key typeChipGroundKey(const QColor& tint)
{
  return ChromeCache::Key("inspectorTypeChip").add(tint);
}

void paintTypeChipGround(QPainter& p, const QRectF& bounds, const QColor& tint)
{
  p.setPen(QPen(withOpacity(tint, 0.45), 1));
  p.setBrush(withOpacity(tint, 0.16));
  // The half pixel inset keeps the 1 px outline inside the bounds and on whole pixels: a 152 by 38
  // chip strokes a 151 by 37 rectangle starting at 0.5, 0.5.
  p.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace

void InspectorTypeChip::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // Key, rectangle and drawing must match those paintEvent uses, as must the gem's below, or what
  // is prepared here is not what gets painted. The lambda holds its own copy of the tint, so it
  // does not depend on this call's locals.
  ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true),
                          typeChipGroundKey(tint(type_)),
                          [t = tint(type_)](QPainter& p, const QRectF& r) { paintTypeChipGround(p, r, t); });
  GemOrb::prepare(*this, gemRect, type_, gemSide, ChromeCache::painterHints(true));
}

void InspectorTypeChip::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor t = tint(type_);
  // The ground's outline spans the chip: drawn once per size and blitted.
  ChromeCache::draw(p, QRectF(rect()), typeChipGroundKey(t),
                    [&t](QPainter& painter, const QRectF& r) { paintTypeChipGround(painter, r, t); });
  GemOrb::paint(p, gemRect, type_, gemSide);
  p.setFont(tolv::font(16, QFont::Medium, false, 1.2));
  p.setPen(mix(t, Qt::white, 0.7));
  // Starts at 43 (5 inset, 32 gem, 6 gap) and stops 8 px before the right edge, so a 152 px chip
  // leaves 101 px for the name. The name is centred in that space, not in the whole chip. Eliding
  // measures with the painter's font, so setFont has to come first.
  const QRectF label(5 + 32 + 6, 0, width() - 5 - 32 - 6 - 8, height());
  LaidOutText::draw(
      p, label, Qt::AlignCenter | Qt::TextSingleLine,
      QFontMetrics(p.font()).elidedText(labelText(), Qt::ElideRight, static_cast<int>(label.width())));
}

// --- Stat bar
// -----------------------------------------------------------------------------------------------

SummaryStatBar::SummaryStatBar(long long value, long long maxValue, const QColor& tint, double height,
                               QWidget* parent)
    : QWidget(parent), value_(value), maxValue_(maxValue), tint_(tint), height_(height)
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Widget heights are whole pixels, so a fractional bar height is rounded up rather than cut: 7.5
  // gives an 8 px widget with a 7.5 px bar at its top.
  setFixedHeight(static_cast<int>(std::ceil(height)));
}

void SummaryStatBar::setValue(long long value, long long maxValue)
{
  value_ = value;
  maxValue_ = maxValue;
  // A repaint is enough: the size hint depends on the height alone, so no layout has to run again.
  update();
}

double SummaryStatBar::fillWidth(double width) const
{
  return statBarFillWidth(value_, maxValue_, width, height_);
}

QSize SummaryStatBar::sizeHint() const
{
  return {120, static_cast<int>(std::ceil(height_))};
}

void SummaryStatBar::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF track(0, 0, width(), height_);
  const double r = height_ / 2;
  p.setBrush(QColor::fromRgbF(0.22f, 0.21f, 0.19f));
  p.drawRoundedRect(track, r, r);
  const double fill = fillWidth(track.width());
  // A fill as wide as it is high, say 8 by 8 with a radius of 4, comes out as a full circle; wider
  // ones are capsules.
  if (fill > 0) {
    p.setBrush(tint_);
    p.drawRoundedRect(QRectF(0, 0, fill, height_), r, r);
  }
}

// --- Legality badge
// -------------------------------------------------------------------------------------------

HeaderLegalityBadge::HeaderLegalityBadge(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.legality"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  seal_ = new LegalitySeal(LegalityTone::legal, 20, this);
  seal_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(seal_);
  // The badge owns the popover as its QObject parent, but the ToolTip flag makes it a window of
  // its own, so the inspector's edges do not clip it. Showing it must not take the focus from the
  // field being edited.
  popover_ = new QFrame(this, Qt::ToolTip | Qt::FramelessWindowHint);
  popover_->setObjectName(QStringLiteral("inspector.legalityPopover"));
  popover_->setAttribute(Qt::WA_ShowWithoutActivating);
  popover_->setAutoFillBackground(true);
  popover_->setFrameShape(QFrame::StyledPanel);
  // 248 px for the rows plus the 12 px margin on either side, 272 in all.
  popover_->setFixedWidth(248 + 24);
  auto* column = new QVBoxLayout(popover_);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  // Fills the verdict, tooltip and lines before the first real report arrives. It has to come
  // last, because setReport uses both the seal and the popover.
  setReport(quarn::LegalityReport{});
}

void HeaderLegalityBadge::setReport(const std::optional<quarn::LegalityReport>& report)
{
  verdict_ = legalityVerdict(report);
  lines_.clear();
  // Legal and unavailable have no issues to list, so their one note becomes the single line. The
  // other two tones arise only from an existing report, which is why the loop may dereference it.
  if (verdict_.tone == LegalityTone::legal || verdict_.tone == LegalityTone::unavailable)
    lines_ << verdict_.detail;
  else
    for (const quarn::LegalityIssue& issue : report->issues)
      lines_ << QString::fromStdString(issue.message);
  seal_->setTone(verdict_.tone);
  setToolTip(verdict_.text);
  setAccessibleName(QStringLiteral("Legality: ") + verdict_.text);
  // The popover's rows are made when it shows: most reports are never hovered.
  popoverStale_ = true;
  // An open popover would go on showing the previous report, so it is rebuilt and placed again at
  // once.
  if (popover_->isVisible())
    showPopover();
}

void HeaderLegalityBadge::rebuildPopover()
{
  auto* column = static_cast<QVBoxLayout*>(popover_->layout());
  clearInspectorLayout(column);
  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  const QByteArray symbol = verdict_.symbol.toUtf8();
  title->addWidget(new SymbolView(
      SymbolName{std::string_view(symbol.constData(), static_cast<std::size_t>(symbol.size()))}, 16,
      verdict_.color, popover_));
  title->addWidget(
      tolv::label(verdict_.text, tolv::font(16, QFont::DemiBold), Palette::titleText(), popover_), 1);
  column->addLayout(title);
  // Bullets mark the entries of an issue list; the lone note of the legal and unavailable verdicts
  // goes without one.
  const bool listed = verdict_.tone == LegalityTone::warning || verdict_.tone == LegalityTone::illegal;
  for (const QString& line : lines_) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    if (listed) {
      QLabel* bullet = tolv::label(QStringLiteral("\u2022"), tolv::font(11, QFont::Normal),
                                   Palette::textSecondary(), popover_);
      bullet->setAlignment(Qt::AlignTop);
      row->addWidget(bullet, 0, Qt::AlignTop);
    }
    QLabel* text = tolv::label(line, tolv::font(11, QFont::Normal), Palette::textSecondary(), popover_);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row);
  }
  popover_->adjustSize();
}

void HeaderLegalityBadge::showPopover()
{
  // Reads and clears the flag in one step, so hovering again without a new report reuses the rows
  // already built.
  if (std::exchange(popoverStale_, false))
    rebuildPopover();
  popover_->adjustSize();
  // Its rows wrap at the popover's fixed width: the height is the one that width asks for.
  if (const int height = popover_->heightForWidth(popover_->width()); height > 0)
    popover_->resize(popover_->width(), height);
  // Centred below the badge, kept on the screen when the badge is near its edge.
  const QPoint below = mapToGlobal(QPoint(width() / 2 - popover_->width() / 2, height() + 4));
  popover_->move(keptOnScreen(this, below, popover_->size()));
  popover_->show();
}

void HeaderLegalityBadge::hidePopover()
{
  popover_->hide();
}

void HeaderLegalityBadge::enterEvent(QEnterEvent* event)
{
  showPopover();
  QWidget::enterEvent(event);
}

void HeaderLegalityBadge::leaveEvent(QEvent* event)
{
  hidePopover();
  QWidget::leaveEvent(event);
}

// --- Header
// -----------------------------------------------------------------------------------------------------

QString InspectorHeader::levelDexLine(const PokemonPresentation& presentation)
{
  // An egg shows "Egg" in place of its level but keeps the dex part. The number is padded to three
  // digits, so 6 reads "006" and 386 stays as it is. An unknown species, or one whose number is 0,
  // ends the line after the level.
  QString line = presentation.isEgg() ? QStringLiteral("Egg")
                                      : QStringLiteral("Lv. ") + QString::number(PartyRow::level(presentation));
  const auto species = presentation.data().species(presentation.decoded().species);
  if (species && species->nationalDex > 0)
    line += QStringLiteral("   \u00b7   No. ") +
            QStringLiteral("%1").arg(species->nationalDex, 3, 10, QLatin1Char('0'));
  return line;
}

QColor InspectorHeader::primaryTint(const PokemonPresentation& presentation)
{
  const auto species = presentation.data().species(presentation.decoded().species);
  if (species && !species->types.empty())
    return tint(species->types.front());
  return accentColor(presentation);
}

InspectorHeader::InspectorHeader(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.header"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->setSpacing(20);
  // The sprite, like the gender glyph further down, is made in setPresentation; this empty layout
  // keeps its place in the row until then.
  spriteHolder_ = new QHBoxLayout;
  spriteHolder_->setContentsMargins(0, 0, 0, 0);
  top->addLayout(spriteHolder_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(8);
  nickname_ = tolv::label(QString(), tolv::font(19, QFont::DemiBold), Palette::gold(), this);
  nickname_->setObjectName(QStringLiteral("inspector.header.nickname"));
  nickname_->setCursor(Qt::PointingHandCursor);
  nickname_->setFocusPolicy(Qt::TabFocus);
  nickname_->setToolTip(QStringLiteral("Edit the nickname"));
  // A QLabel has no clicked signal, so eventFilter watches the nickname for clicks, keys and focus
  // changes.
  nickname_->installEventFilter(this);
  nameRow->addWidget(nickname_);
  genderHolder_ = new QHBoxLayout;
  genderHolder_->setContentsMargins(0, 0, 0, 0);
  nameRow->addLayout(genderHolder_);
  sparkles_ = new SymbolView("sparkles"_sym, 14, Palette::goldBright(), this);
  nameRow->addWidget(sparkles_);
  nameRow->addStretch(1);
  texts->addLayout(nameRow);
  levelDex_ = tolv::label(QString(), tolv::font(16, QFont::DemiBold, true), Palette::textSecondary(), this);
  levelDex_->setObjectName(QStringLiteral("inspector.header.levelDex"));
  texts->addWidget(levelDex_);
  species_ = tolv::label(QString(), tolv::font(14, QFont::Medium), Palette::textSecondary(), this);
  texts->addWidget(species_);
  // Builds one caption and value row. The widgets belong to the header from the start, but the row
  // layout is returned loose and the caller has to add it. The fixed caption width lines up the
  // values of both rows.
  const auto traitLine = [this](const QString& label) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* caption = tolv::label(label.toUpper(), tolv::font(12, QFont::Medium, false, 0.8),
                                  withOpacity(Palette::labelMuted(), 0.85), this);
    caption->setFixedWidth(60);
    row->addWidget(caption);
    QLabel* value = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::textSecondary(), this);
    row->addWidget(value, 1);
    return std::pair{row, value};
  };
  auto* traits = new QVBoxLayout;
  traits->setContentsMargins(0, 6, 0, 0);
  traits->setSpacing(3);
  auto [natureRow, nature] = traitLine(QStringLiteral("Nature"));
  auto [abilityRow, ability] = traitLine(QStringLiteral("Ability"));
  nature_ = nature;
  ability_ = ability;
  traits->addLayout(natureRow);
  traits->addLayout(abilityRow);
  texts->addLayout(traits);
  texts->addStretch(1);
  top->addLayout(texts, 1);
  column->addLayout(top);
  column->addWidget(new InspectorDivider(this, 0.6));
  chips_ = new QHBoxLayout;
  chips_->setSpacing(12);
  column->addLayout(chips_);

  shimmer_ = new ShinyShimmer(false, steadyShimmerClock(), this);
  shimmer_->setReplayWhen(true);
  shimmer_->setHaptics(false);
  // The overlay sits in no layout: resizeEvent stretches it over the whole header and
  // setPresentation keeps it on top.
  shimmerOverlay_ = new ShinyShimmerOverlay(shimmer_, 14, this);
}

void InspectorHeader::setPresentation(const PokemonPresentation& presentation, const SlotLocation& location)
{
  const quarn::DecodedPk3& d = presentation.decoded();
  GameDataService& data = presentation.data();
  const auto species = data.species(d.species);
  const QColor tintColour = primaryTint(presentation);

  // Removing a widget from a layout neither hides nor deletes it. The old sprite is hidden at once
  // so that it does not show beside the new one, and its deletion waits for the event loop, in
  // case one of its own events led here.
  if (sprite_) {
    spriteHolder_->removeWidget(sprite_);
    sprite_->hide();
    sprite_->deleteLater();
  }
  SpeciesSpritePreview::Inputs inputs;
  if (species && species->nationalDex >= 1)
    inputs.nationalDex = species->nationalDex;
  inputs.shiny = d.isShiny;
  inputs.tint = tintColour;
  inputs.heldItemID = d.heldItem;
  inputs.size = 96;
  sprite_ = new SpeciesSpritePreview(inputs, data, this);
  spriteHolder_->addWidget(sprite_, 0, Qt::AlignTop);

  nickname_->setText(presentation.displayName());
  if (gender_) {
    genderHolder_->removeWidget(gender_);
    gender_->hide();
    gender_->deleteLater();
  }
  gender_ = new GenderGlyph(presentation.genderSymbol(), 17, QFont::DemiBold, this);
  genderHolder_->addWidget(gender_);
  sparkles_->setVisible(d.isShiny);
  levelDex_->setText(levelDexLine(presentation));
  species_->setText(presentation.speciesName());
  nature_->setText(Gen3Reference::natureName(static_cast<int>(d.natureIndex)));
  ability_->setText(presentation.abilityName());

  clearInspectorLayout(chips_);
  if (species)
    for (quarn::MoveType type : species->types)
      chips_->addWidget(new InspectorTypeChip(type, this));
  chips_->addStretch(1);

  setAccessibleName(presentation.displayName() + QStringLiteral(", ") + presentation.speciesName() +
                    (presentation.isEgg() ? QString()
                                          : QStringLiteral(", level ") +
                                                QString::number(PartyRow::level(presentation))));
  shimmer_->setShiny(d.isShiny);
  // The shimmer is triggered when the slot changes, not when the same slot is presented again
  // after an edit. An empty location_ differs from any slot, so the first presentation passes this
  // test too and gets appear(); later slots get triggerChanged(). setShiny comes before, so the
  // trigger meets the new state.
  if (location_ != location) {
    const bool first = !location_.has_value();
    location_ = location;
    if (first)
      shimmer_->appear();
    else
      shimmer_->triggerChanged();
  }
  // The sprite, glyph and chips just created are stacked above older siblings, so the overlay has
  // to be raised again after them.
  shimmerOverlay_->raise();
}

std::vector<InspectorTypeChip*> InspectorHeader::typeChips() const
{
  std::vector<InspectorTypeChip*> chips;
  // The layout also holds the closing stretch, whose widget() is null; the cast turns that into
  // null and it is skipped.
  for (int i = 0; i < chips_->count(); ++i)
    if (auto* chip = qobject_cast<InspectorTypeChip*>(chips_->itemAt(i)->widget()))
      chips.push_back(chip);
  return chips;
}

// The nickname's focus ring, around the label (which draws no ground of its own).
void InspectorHeader::paintEvent(QPaintEvent*)
{
  if (!nickname_->hasFocus())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The header draws the ring because it reaches 4 px beyond the label at the sides and 1 px above
  // and below, where the label itself can't paint. eventFilter repaints an area with the same
  // margins, so the two have to change together.
  ChromePaint::focusRing(p, QRectF(nickname_->geometry()).adjusted(-4, -1, 4, 1), 6);
}

void InspectorHeader::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  shimmerOverlay_->setGeometry(rect());
}

bool InspectorHeader::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == nickname_) {
    // No return here: the label still receives its focus events.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
      update(nickname_->geometry().adjusted(-4, -1, 4, 1));
    // Acts on release of the left button; other buttons fall through. Returning true ends the
    // event here, so neither the label nor its parents handle it a second time.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      emit nicknameActivated();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit nicknameActivated();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace ostrel
