#include "OstrelTolv/Editors/ListKeyboard.h"

#include <algorithm>
#include <utility>

#include <QAbstractItemView>
#include <QKeyEvent>

namespace ostrel {

namespace {

class ArrowChooser : public QObject {
public:
  ArrowChooser(QAbstractItemView* view, std::function<std::optional<int>()> chosenRow,
               std::function<void(int)> choose)
      : QObject(view), view_(view), chosenRow_(std::move(chosenRow)), choose_(std::move(choose))
  {
    view->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched != view_ || event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false;
    const int count = view_->model() ? view_->model()->rowCount() : 0;
    if (count == 0)
      return false;
    const std::optional<int> from = chosenRow_();
    int to = 0;
    switch (key->key()) {
    case Qt::Key_Down:
      to = from ? *from + 1 : 0;
      break;
    case Qt::Key_Up:
      to = from ? *from - 1 : 0;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = count - 1;
      break;
    default:
      return false;
    }
    to = std::clamp(to, 0, count - 1);
    if (from != to) {
      const QModelIndex index = view_->model()->index(to, 0);
      view_->setCurrentIndex(index);
      choose_(to);
      view_->scrollTo(index);
    }
    return true;
  }

private:
  QAbstractItemView* view_;
  std::function<std::optional<int>()> chosenRow_;
  std::function<void(int)> choose_;
};

} // namespace

void chooseRowsWithArrows(QAbstractItemView* view, std::function<std::optional<int>()> chosenRow,
                          std::function<void(int row)> choose)
{
  new ArrowChooser(view, std::move(chosenRow), std::move(choose));
}

void chooseIDsWithArrows(QAbstractItemView* view, int idRole,
                         std::function<std::optional<std::int64_t>()> chosenID,
                         std::function<void(std::int64_t id)> choose)
{
  const auto idAt = [view, idRole](int row) {
    return view->model()->index(row, 0).data(idRole).toLongLong();
  };
  chooseRowsWithArrows(
      view,
      [view, idAt, chosenID = std::move(chosenID)]() -> std::optional<int> {
        const auto id = chosenID();
        if (!id || !view->model())
          return std::nullopt;
        for (int row = 0; row < view->model()->rowCount(); ++row)
          if (idAt(row) == *id)
            return row;
        return std::nullopt;
      },
      [idAt, choose = std::move(choose)](int row) { choose(idAt(row)); });
}

} // namespace ostrel
