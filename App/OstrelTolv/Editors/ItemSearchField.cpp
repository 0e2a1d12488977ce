#include "OstrelTolv/Editors/ItemSearchField.h"

#include <utility>

#include <QHBoxLayout>
#include <QPainter>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {
constexpr int itemRowHeight = 36;
} // namespace

ItemSearchField::ItemSearchField(std::vector<std::int64_t> options, std::int64_t selection,
                                 GameDataService& data, QWidget* parent)
    : QWidget(parent), data_(data), selection_(selection),
      picker_([](const std::int64_t& id) { return id; },
              [this](const std::int64_t& id, const QString& needle) {
                return itemPickerMatch(id, id == 0 ? QString() : data_.itemName(id), needle);
              },
              [this](const std::int64_t& id) {
                selection_ = id;
                refreshButton();
                emit selectionChanged(id);
              })
{
  picker_.setOptions(itemPickerRows(options));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = new PickerButton(this);
  button_->setObjectName(QStringLiteral("itemSearchField.button"));
  button_->setToolTip(QStringLiteral("Search and pick a held item"));
  layout->addWidget(button_);
  rows_ = new PickerRows(this);
  auto* delegate = new PickerRowDelegate(
      itemRowHeight, [this](QPainter& p, const QRect& r, int row) { paintRow(p, r, row); }, this);
  popup_ = new PickerPopup(
      QStringLiteral("Search items"), rows_, delegate,
      PickerPopup::forPicker(
          picker_, shown_, [](std::int64_t id) { return id; }, [this] { refreshRows(); }, popup_),
      this);
  popup_->setObjectName(QStringLiteral("itemSearchField.popup"));
  connect(button_, &PickerButton::clicked, this, &ItemSearchField::open);
  refreshButton();
}

void ItemSearchField::setOptions(std::vector<std::int64_t> options)
{
  picker_.setOptions(itemPickerRows(options));
  if (picker_.isPresented())
    refreshRows();
}

void ItemSearchField::setSelection(std::int64_t selection)
{
  if (selection == selection_)
    return;
  selection_ = selection;
  refreshButton();
  popup_->repaintRows();
}

void ItemSearchField::open()
{
  picker_.present();
  refreshRows();
  popup_->openBelow(button_);
  popup_->applyFocus(picker_.focus());
  const auto ids = picker_.filteredIDs();
  if (const auto& h = picker_.highlighted())
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == *h) {
        popup_->scrollToRow(static_cast<int>(i));
        break;
      }
}

void ItemSearchField::refreshButton()
{
  buttonImage_ = selection_ == 0 ? QImage() : ItemSpriteBadge::cachedImage(data_.itemSpriteURL(selection_));
  button_->setTitle(data_.itemName(selection_));
  button_->setGlyph([this](QPainter& p, const QRectF& r) { paintGlyph(p, r, selection_, buttonImage_); });
}

void ItemSearchField::refreshRows()
{
  shown_ = picker_.filtered();
  looks_.assign(shown_.size(), std::nullopt);
  rows_->reset(static_cast<int>(shown_.size()));
  popup_->refresh(picker_.query(), shown_.empty(),
                  QStringLiteral("No items match \"") + picker_.query() + QStringLiteral("\"."));
}

const ItemSearchField::RowLook& ItemSearchField::look(int row)
{
  auto& slot = looks_[static_cast<std::size_t>(row)];
  if (!slot) {
    const std::int64_t id = shown_[static_cast<std::size_t>(row)];
    slot = RowLook{data_.itemName(id),
                   id == 0 ? QImage() : ItemSpriteBadge::cachedImage(data_.itemSpriteURL(id))};
  }
  return *slot;
}

void ItemSearchField::paintGlyph(QPainter& p, const QRectF& rect, std::int64_t id, const QImage& image) const
{
  if (id != 0) {
    ItemSpriteBadge::paint(p, rect, image);
    return;
  }
  const double side = 22.0 * rect.width() / 28.0;
  const QRectF slash(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
  SymbolIcon::paint(p, slash.adjusted(3, 3, -3, -3), "circle.slash"_sym, Palette::textSecondary());
}

void ItemSearchField::paintRow(QPainter& p, const QRect& rect, int row)
{
  if (row < 0 || row >= static_cast<int>(shown_.size()))
    return;
  const std::int64_t id = shown_[static_cast<std::size_t>(row)];
  if (picker_.highlighted() == id)
    paintPickerRowHighlight(p, rect);
  const RowLook& rowLook = look(row);
  const QRect content = rect.adjusted(12, 0, -12, 0);
  const QRectF glyph(content.left(), rect.center().y() - 13.5, 28, 28);
  paintGlyph(p, glyph, id, rowLook.image);
  QRectF text(glyph.right() + 10, rect.top(), content.right() - glyph.right() - 10, rect.height());
  if (id == selection_) {
    const QRectF check(content.right() - 12, rect.center().y() - 5.5, 12, 12);
    SymbolIcon::paint(p, check, "checkmark"_sym, Palette::selection());
    text.setRight(check.left() - 8);
  }
  QFont f = p.font();
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(Palette::titleText());
  LaidOutText::draw(p, text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(f).elidedText(rowLook.name, Qt::ElideRight, static_cast<int>(text.width())));
}

} // namespace ostrel
