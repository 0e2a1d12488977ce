#pragma once

#include <vector>

#include <QLayout>

namespace ostrel {

// A wrapping row of chips: each keeps its ideal size, lines break greedily and keep the order, a chip wider
// than the line sits alone on it; hidden chips take no place. Its height follows its width.
class TolvChipFlow : public QLayout {
public:
  TolvChipFlow(int spacing, int lineSpacing, QWidget* parent = nullptr);
  ~TolvChipFlow() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  Qt::Orientations expandingDirections() const override { return {}; }
  void setGeometry(const QRect& rect) override;

private:
  // The shown items and their ideal sizes.
  std::vector<QLayoutItem*> shownItems() const;
  std::vector<QSize> itemSizes() const;

  int spacing_;
  int lineSpacing_;
  std::vector<QLayoutItem*> items_;
};

} // namespace ostrel
