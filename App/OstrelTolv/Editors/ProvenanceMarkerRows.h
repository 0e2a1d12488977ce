#pragma once

#include <vector>

#include <QWidget>

#include "QuarnKit/Legality/ProvenanceMarker.h"

namespace ostrel {

// A species' provenance markers, one row each: an info or warning symbol beside the marker's text, which
// wraps. With no markers the view is hidden and takes no space.
class ProvenanceMarkerRows : public QWidget {
  Q_OBJECT
public:
  explicit ProvenanceMarkerRows(std::vector<quarn::ProvenanceMarker> markers, QWidget* parent = nullptr);

  const std::vector<quarn::ProvenanceMarker>& markers() const { return markers_; }
  // One widget per marker, in order.
  const std::vector<QWidget*>& rows() const { return rows_; }

private:
  std::vector<quarn::ProvenanceMarker> markers_;
  std::vector<QWidget*> rows_;
};

} // namespace ostrel
