#include "OstrelTolv/Editors/ChoicePicker.h"

#include <utility>

#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QWidget>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {
constexpr int rowHeight = 32;
constexpr int spriteRowHeight = 36;
} // namespace

std::optional<PickerMatch> choicePickerMatch(const PickerChoice& choice, const QString& needle)
{
  if (const auto match = pickerNameMatch(choice.title, needle))
    return match;
  if (!choice.number)
    return std::nullopt;
  if (QString::number(*choice.number).contains(needle) ||
      QString::asprintf("%03lld", static_cast<long long>(*choice.number)).contains(needle))
    return PickerMatch::contains;
  return std::nullopt;
}

std::vector<PickerChoice> speciesChoices(const std::vector<quarn::TolvListItem>& species)
{
  std::vector<PickerChoice> choices;
  choices.reserve(species.size());
  for (const auto& row : species)
    choices.push_back({row.speciesKey, QString::fromStdString(row.name),
                       row.nationalDex > 0 ? std::optional<std::int64_t>(row.nationalDex) : std::nullopt,
                       row.types.empty() ? QColor() : tint(row.types.front()), std::nullopt, QString()});
  return choices;
}

ChoicePicker::ChoicePicker(const QString& placeholder, const QString& noun, QWidget* owner)
    : QObject(owner), placeholder_(placeholder), noun_(noun),
      popupName_(QStringLiteral("choicePicker.popup")),
      picker_([](const PickerChoice& c) { return c.id; }, &choicePickerMatch,
              [this](const std::int64_t& id) { emit chosen(id); })
{
  rows_ = new PickerRows(this);
  rows_->setToolTips([this](int row) {
    return row >= 0 && row < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(row)].help
                                                              : QString();
  });
  const auto painter = [this](QPainter& p, const QRect& r, int row) { paintRow(p, r, row); };
  plainRows_ = new PickerRowDelegate(rowHeight, painter, this);
  spriteRows_ = new PickerRowDelegate(spriteRowHeight, painter, this);
  rowDelegate_ = plainRows_;
}

PickerPopup* ChoicePicker::popup()
{
  if (!popup_) {
    popup_ = new PickerPopup(placeholder_, rows_, rowDelegate_,
                             PickerPopup::forPicker(
                                 picker_, shown_, [](const PickerChoice& c) { return c.id; },
                                 [this] { refreshRows(); }, popup_),
                             static_cast<QWidget*>(parent()));
    popup_->setObjectName(popupName_);
  }
  return popup_;
}

void ChoicePicker::setPopupObjectName(const QString& name)
{
  popupName_ = name;
  if (popup_)
    popup_->setObjectName(name);
}

void ChoicePicker::setChoices(std::vector<PickerChoice> choices)
{
  // Rows with sprites are taller.
  const bool sprites = !choices.empty() && choices.front().number.has_value();
  rowDelegate_ = sprites ? spriteRows_ : plainRows_;
  if (popup_)
    popup_->list()->setItemDelegate(rowDelegate_);
  picker_.setOptions(std::move(choices));
  if (picker_.isPresented())
    refreshRows();
}

void ChoicePicker::setCurrent(std::optional<std::int64_t> current)
{
  current_ = current;
  if (popup_)
    popup_->repaintRows();
}

void ChoicePicker::open(QWidget* anchor)
{
  PickerPopup* shown = popup();
  // Each opening starts from the whole list at the current value, not from the last opening's search.
  picker_.setQuery(QString());
  picker_.present();
  if (current_ && picker_.query().isEmpty())
    picker_.highlight(*current_);
  refreshRows();
  shown->openBelow(anchor);
  shown->applyFocus(picker_.focus());
  if (const auto& h = picker_.highlighted())
    for (std::size_t i = 0; i < shown_.size(); ++i)
      if (shown_[i].id == *h) {
        shown->scrollToRow(static_cast<int>(i));
        break;
      }
}

void ChoicePicker::pick(std::int64_t id)
{
  picker_.pick(id);
  if (popup_)
    popup_->hide();
}

void ChoicePicker::refreshRows()
{
  shown_ = picker_.filtered();
  images_.assign(shown_.size(), std::nullopt);
  rows_->reset(static_cast<int>(shown_.size()));
  if (popup_)
    popup_->refresh(picker_.query(), shown_.empty(),
                    QStringLiteral("No %1 match \"").arg(noun_) + picker_.query() + QStringLiteral("\"."));
}

void ChoicePicker::paintRow(QPainter& p, const QRect& rect, int row)
{
  if (row < 0 || row >= static_cast<int>(shown_.size()))
    return;
  const PickerChoice& choice = shown_[static_cast<std::size_t>(row)];
  const QFont base = p.font();
  if (picker_.highlighted() == choice.id)
    paintPickerRowHighlight(p, rect);
  const QRect content = rect.adjusted(12, 0, -12, 0);
  double x = content.left();
  double right = content.right();
  if (current_ && *current_ == choice.id) {
    const QRectF check(right - 12, rect.center().y() - 5.5, 12, 12);
    SymbolIcon::paint(p, check, "checkmark"_sym, Palette::selection());
    right = check.left() - 8;
  }
  if (choice.number) {
    auto& image = images_[static_cast<std::size_t>(row)];
    if (!image)
      image = ItemSpriteBadge::cachedImage(GameDataService::spriteURL(*choice.number, false));
    const QRectF sprite(x, rect.center().y() - 13.5, 28, 28);
    PokemonSprite::paint(p, sprite, *image, choice.tint.isValid() ? choice.tint : Palette::bronze());
    x = sprite.right() + 10;
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    digits.setPixelSize(11);
    p.setFont(digits);
    p.setPen(Palette::textSecondary());
    LaidOutText::draw(p, QRectF(x, rect.top(), 40, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      QString::asprintf("#%03lld", static_cast<long long>(*choice.number)));
    x += 40 + 10;
  }
  if (choice.symbol && !choice.number) {
    const QRectF glyph(x, rect.center().y() - 7, 14, 14);
    SymbolIcon::paint(p, glyph, *choice.symbol, choice.tint.isValid() ? choice.tint : Palette::textSecondary());
    x = glyph.right() + 10;
  }
  QFont nameFont = base;
  nameFont.setPixelSize(13);
  p.setFont(nameFont);
  p.setPen(Palette::titleText());
  const double room = std::max(0.0, right - x);
  LaidOutText::draw(p, QRectF(x, rect.top(), room, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetricsF(nameFont).elidedText(choice.title, Qt::ElideRight, room));
}

} // namespace ostrel
