#include "OstrelTolv/Editors/ProvenanceMarkerRows.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

ProvenanceMarkerRows::ProvenanceMarkerRows(std::vector<quarn::ProvenanceMarker> markers, QWidget* parent)
    : QWidget(parent), markers_(std::move(markers))
{
  if (markers_.empty()) {
    // Explicitly hidden: stays hidden when the parent is shown and leaves no gap in a layout.
    setVisible(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return;
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const quarn::ProvenanceMarker& marker : markers_) {
    const bool warning = marker.emphasis == quarn::ProvenanceMarker::Emphasis::warning;
    const QString text = QString::fromStdString(marker.text);
    auto* row = new QWidget(this);
    row->setObjectName(QString::fromStdString(marker.key));
    row->setAccessibleName(text);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon =
        new SymbolView(warning ? "exclamationmark.triangle.fill"_sym : "info.circle"_sym, 12,
                       warning ? legalityToneColor(LegalityTone::warning) : Palette::textTertiary(), row);
    icon->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(icon, 0, Qt::AlignTop);
    QFont f = row->font();
    f.setPixelSize(13);
    QLabel* label = tolv::label(text, f, warning ? Palette::bronzeText() : Palette::textSecondary(), row);
    label->setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    layout->addWidget(label, 1, Qt::AlignTop);
    column->addWidget(row);
    rows_.push_back(row);
  }
}

} // namespace ostrel
