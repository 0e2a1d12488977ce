#include "OstrelTolv/Dozoduz/TolvChipFlow.h"

#include "OstrelTolv/Dozoduz/DozoduzViewText.h"

namespace ostrel {

TolvChipFlow::TolvChipFlow(int spacing, int lineSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing)
{
  setContentsMargins(0, 0, 0, 0);
}

TolvChipFlow::~TolvChipFlow()
{
  for (QLayoutItem* item : items_)
    delete item;
}

void TolvChipFlow::addItem(QLayoutItem* item)
{
  items_.push_back(item);
}

int TolvChipFlow::count() const
{
  return static_cast<int>(items_.size());
}

QLayoutItem* TolvChipFlow::itemAt(int index) const
{
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* TolvChipFlow::takeAt(int index)
{
  if (index < 0 || index >= count())
    return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  return item;
}

std::vector<QLayoutItem*> TolvChipFlow::shownItems() const
{
  std::vector<QLayoutItem*> shown;
  shown.reserve(items_.size());
  for (QLayoutItem* item : items_)
    if (!item->isEmpty())
      shown.push_back(item);
  return shown;
}

std::vector<QSize> TolvChipFlow::itemSizes() const
{
  std::vector<QSize> sizes;
  sizes.reserve(items_.size());
  for (const QLayoutItem* item : shownItems())
    sizes.push_back(item->sizeHint());
  return sizes;
}

QSize TolvChipFlow::sizeHint() const
{
  return dozoduz::flowLayout(itemSizes(), spacing_, lineSpacing_, std::nullopt).size;
}

QSize TolvChipFlow::minimumSize() const
{
  int width = 0;
  for (const QSize& size : itemSizes())
    width = std::max(width, size.width());
  return {std::min(width, 60), heightForWidth(std::min(width, 60))};
}

int TolvChipFlow::heightForWidth(int width) const
{
  return dozoduz::flowLayout(itemSizes(), spacing_, lineSpacing_, width).size.height();
}

void TolvChipFlow::setGeometry(const QRect& rect)
{
  QLayout::setGeometry(rect);
  const std::vector<QLayoutItem*> shown = shownItems();
  const std::vector<QSize> sizes = itemSizes();
  const auto flow = dozoduz::flowLayout(sizes, spacing_, lineSpacing_, rect.width());
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->setGeometry(QRect(rect.topLeft() + flow.positions[i], sizes[i]));
}

} // namespace ostrel
