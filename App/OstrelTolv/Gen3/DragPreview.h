#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Document/SlotLocation.h"

namespace ostrel {

class PokemonPresentation;

// The pill under the pointer while a Generation III Pokémon is dragged: its sprite (shiny when shiny,
// from the shared cache) and its name on a raised capsule.
class DragPreview : public QWidget {
  Q_OBJECT
public:
  explicit DragPreview(const PokemonPresentation& presentation, QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  const QImage& sprite() const { return sprite_; }
  const QColor& tint() const { return tint_; }
  QSize sizeHint() const override;

  // The pill as a picture for the drag.
  static QPixmap pixmap(const PokemonPresentation& presentation);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString name_;
  QImage sprite_;
  QColor tint_;
};

// Starts the drag of a slot's payload from `source` with the Pokémon's preview (a thin wrapper around
// QDrag::exec; the drop's target performs the move).
void startSlotDrag(QWidget* source, const SlotLocation& location, const PokemonPresentation& presentation);

} // namespace ostrel
