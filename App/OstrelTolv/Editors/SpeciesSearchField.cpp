#include "OstrelTolv/Editors/SpeciesSearchField.h"

#include <utility>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

constexpr int rowHeight = 36;

QString name(const quarn::SpeciesInfo& species)
{
  return QString::fromStdString(species.name);
}

QImage spriteImage(const quarn::SpeciesInfo& species, bool shiny)
{
  return ItemSpriteBadge::cachedImage(GameDataService::spriteURL(species.nationalDex, shiny));
}

} // namespace

SpeciesSearchField::SpeciesSearchField(std::vector<quarn::SpeciesInfo> options,
                                       std::optional<quarn::SpeciesInfo> current,
                                       std::map<std::int64_t, SpeciesRowProvenance> provenance, bool shiny,
                                       QWidget* parent)
    : QWidget(parent), current_(std::move(current)), provenance_(std::move(provenance)), shiny_(shiny),
      picker_([](const quarn::SpeciesInfo& s) { return s.internalID; }, &speciesPickerMatch,
              [this](const std::int64_t& id) { emit speciesSelected(id); })
{
  picker_.setOptions(std::move(options));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = new PickerButton(this);
  button_->setObjectName(QStringLiteral("speciesSearchField.button"));
  button_->setToolTip(QStringLiteral("Search and pick a species"));
  layout->addWidget(button_);
  rows_ = new PickerRows(this);
  rows_->setToolTips([this](int row) {
    if (row < 0 || row >= static_cast<int>(shown_.size()))
      return QString();
    const auto found = provenance_.find(shown_[static_cast<std::size_t>(row)].internalID);
    return found == provenance_.end() ? QString() : found->second.detail;
  });
  auto* delegate = new PickerRowDelegate(
      rowHeight, [this](QPainter& p, const QRect& r, int row) { paintRow(p, r, row); }, this);
  popup_ = new PickerPopup(QStringLiteral("Search species"), rows_, delegate,
                           PickerPopup::forPicker(
                               picker_, shown_,
                               [](const quarn::SpeciesInfo& species) { return species.internalID; },
                               [this] { refreshRows(); }, popup_),
                           this);
  popup_->setObjectName(QStringLiteral("speciesSearchField.popup"));
  connect(button_, &PickerButton::clicked, this, &SpeciesSearchField::open);
  refreshButton();
}

QString SpeciesSearchField::buttonTitle(const std::optional<quarn::SpeciesInfo>& current)
{
  if (!current)
    return QStringLiteral("Select species");
  if (current->nationalDex >= 1)
    return QString::asprintf("#%03lld  ", static_cast<long long>(current->nationalDex)) + name(*current);
  return name(*current);
}

QColor SpeciesSearchField::spriteTint(const quarn::SpeciesInfo& species)
{
  return species.types.empty() ? Palette::textTertiary() : tint(species.types.front());
}

void SpeciesSearchField::setOptions(std::vector<quarn::SpeciesInfo> options)
{
  picker_.setOptions(std::move(options));
  if (picker_.isPresented())
    refreshRows();
}

void SpeciesSearchField::setCurrent(std::optional<quarn::SpeciesInfo> current)
{
  current_ = std::move(current);
  refreshButton();
  popup_->repaintRows();
}

void SpeciesSearchField::setProvenance(std::map<std::int64_t, SpeciesRowProvenance> provenance)
{
  provenance_ = std::move(provenance);
  popup_->repaintRows();
}

void SpeciesSearchField::open()
{
  picker_.present();
  refreshRows();
  popup_->openBelow(button_);
  popup_->applyFocus(picker_.focus());
  if (const auto& h = picker_.highlighted())
    for (std::size_t i = 0; i < shown_.size(); ++i)
      if (shown_[i].internalID == *h) {
        popup_->scrollToRow(static_cast<int>(i));
        break;
      }
}

void SpeciesSearchField::refreshButton()
{
  button_->setTitle(buttonTitle(current_));
  if (!current_) {
    buttonImage_ = QImage();
    button_->setGlyph({});
    return;
  }
  buttonImage_ = spriteImage(*current_, shiny_);
  const QColor spriteColor = spriteTint(*current_);
  button_->setGlyph([this, spriteColor](QPainter& p, const QRectF& r) {
    PokemonSprite::paint(p, r.adjusted(1, 1, -1, -1), buttonImage_, spriteColor);
  });
}

void SpeciesSearchField::refreshRows()
{
  shown_ = picker_.filtered();
  images_.assign(shown_.size(), std::nullopt);
  rows_->reset(static_cast<int>(shown_.size()));
  popup_->refresh(picker_.query(), shown_.empty(),
                  QStringLiteral("No species match \"") + picker_.query() + QStringLiteral("\"."));
}

const QImage& SpeciesSearchField::rowImage(int row)
{
  auto& slot = images_[static_cast<std::size_t>(row)];
  if (!slot)
    slot = spriteImage(shown_[static_cast<std::size_t>(row)], shiny_);
  return *slot;
}

void SpeciesSearchField::paintRow(QPainter& p, const QRect& rect, int row)
{
  if (row < 0 || row >= static_cast<int>(shown_.size()))
    return;
  const quarn::SpeciesInfo& species = shown_[static_cast<std::size_t>(row)];
  // The list's font, before the number column switches the painter to the fixed-pitch face.
  const QFont base = p.font();
  if (picker_.highlighted() == species.internalID)
    paintPickerRowHighlight(p, rect);
  const QRect content = rect.adjusted(12, 0, -12, 0);
  const QRectF sprite(content.left(), rect.center().y() - 13.5, 28, 28);
  PokemonSprite::paint(p, sprite, rowImage(row), spriteTint(species));
  double x = sprite.right() + 10;
  double right = content.right();
  if (current_ && current_->internalID == species.internalID) {
    const QRectF check(right - 12, rect.center().y() - 5.5, 12, 12);
    SymbolIcon::paint(p, check, "checkmark"_sym, Palette::selection());
    right = check.left() - 8;
  }
  if (species.nationalDex >= 1) {
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    digits.setPixelSize(11);
    p.setFont(digits);
    p.setPen(Palette::textSecondary());
    LaidOutText::draw(p, QRectF(x, rect.top(), 40, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      QString::asprintf("#%03lld", static_cast<long long>(species.nationalDex)));
    x += 40 + 10;
  }
  // The caption keeps its whole width; the name gives way.
  QString caption;
  QColor captionColor;
  QFont captionFont = base;
  captionFont.setPixelSize(11);
  if (const auto found = provenance_.find(species.internalID); found != provenance_.end()) {
    caption = QStringLiteral("\u26A0\uFE0E ") + found->second.caption;
    captionColor = found->second.tone == SpeciesRowProvenance::Tone::route
                       ? legalityToneColor(LegalityTone::warning)
                       : Palette::textSecondary();
  }
  const double captionWidth =
      caption.isEmpty() ? 0 : QFontMetricsF(captionFont).horizontalAdvance(caption) + 1;
  QFont nameFont = base;
  nameFont.setPixelSize(13);
  const double nameRoom = std::max(0.0, right - x - (caption.isEmpty() ? 0 : captionWidth + 10));
  const QString shownName = QFontMetricsF(nameFont).elidedText(name(species), Qt::ElideRight, nameRoom);
  p.setFont(nameFont);
  p.setPen(Palette::titleText());
  LaidOutText::draw(p, QRectF(x, rect.top(), nameRoom, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    shownName);
  if (!caption.isEmpty()) {
    const double captionX = x + QFontMetricsF(nameFont).horizontalAdvance(shownName) + 10;
    p.setFont(captionFont);
    p.setPen(captionColor);
    LaidOutText::draw(p, QRectF(captionX, rect.top(), captionWidth, rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, caption);
  }
}

} // namespace ostrel
