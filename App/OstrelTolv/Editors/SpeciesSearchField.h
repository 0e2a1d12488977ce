#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QWidget>

#include "OstrelTolv/Editors/SearchPickerModel.h"
#include "OstrelTolv/Services/SpeciesRowProvenance.h"
#include "QuarnKit/GameData/SpeciesInfo.h"

namespace ostrel {

class PickerButton;
class PickerPopup;
class PickerRows;

// The species picker: a button with the current species' sprite, number and name that opens a searchable
// list of the offered species, each with its sprite, number, name and provenance caption. A commit or a
// row click reports the internal ID through `speciesSelected`; the field never changes `current` itself.
class SpeciesSearchField : public QWidget {
  Q_OBJECT
public:
  SpeciesSearchField(std::vector<quarn::SpeciesInfo> options, std::optional<quarn::SpeciesInfo> current,
                     std::map<std::int64_t, SpeciesRowProvenance> provenance, bool shiny,
                     QWidget* parent = nullptr);

  void setOptions(std::vector<quarn::SpeciesInfo> options);
  void setCurrent(std::optional<quarn::SpeciesInfo> current);
  void setProvenance(std::map<std::int64_t, SpeciesRowProvenance> provenance);

  // "Select species"; "#025  Name" from number 1 on; the name alone below 1.
  static QString buttonTitle(const std::optional<quarn::SpeciesInfo>& current);
  // The sprite tint: the first type's colour, else grey.
  static QColor spriteTint(const quarn::SpeciesInfo& species);

  void open();
  const SearchPickerModel<quarn::SpeciesInfo, std::int64_t>& picker() const { return picker_; }
  const std::vector<quarn::SpeciesInfo>& shownRows() const { return shown_; }
  PickerButton* button() const { return button_; }
  PickerPopup* popup() const { return popup_; }

signals:
  void speciesSelected(std::int64_t internalID);

private:
  void refreshButton();
  void refreshRows();
  void paintRow(QPainter& painter, const QRect& rect, int row);
  const QImage& rowImage(int row);

  std::optional<quarn::SpeciesInfo> current_;
  std::map<std::int64_t, SpeciesRowProvenance> provenance_;
  bool shiny_;
  SearchPickerModel<quarn::SpeciesInfo, std::int64_t> picker_;
  std::vector<quarn::SpeciesInfo> shown_;
  std::vector<std::optional<QImage>> images_;
  QImage buttonImage_;
  PickerButton* button_;
  PickerRows* rows_;
  PickerPopup* popup_;
};

} // namespace ostrel
