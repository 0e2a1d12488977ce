#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Editors/StatField.h"
#include "QuarnKit/Legality/LegalityReport.h"

class QVBoxLayout;

namespace ostrel {

// The inspector's read-only Summary page: stat bars, earned ribbons, the four moves with PP and the
// legality verdict. Rebuilt from each new presentation and report; it edits nothing.
class SummaryDossier : public QWidget {
  Q_OBJECT
public:
  struct StatRowData {
    StatField field = StatField::hp;
    QString label;
    QString display;
    std::int64_t barValue = 0;
    std::int64_t barMax = 0;
    friend bool operator==(const StatRowData&, const StatRowData&) = default;
  };

  explicit SummaryDossier(QWidget* parent = nullptr);
  // Nothing for a report that could not be made (no rules engine).
  void setPresentation(const PokemonPresentation& presentation,
                       const std::optional<quarn::LegalityReport>& report);

  // The six rows in display order; empty without game data for the species.
  static std::vector<StatRowData> statRows(const PokemonPresentation& presentation);

private:
  QVBoxLayout* column_;
};

} // namespace ostrel
