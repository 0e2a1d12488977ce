#pragma once

#include "OstrelTolv/Gen45/ModernCreationSheet.h"

namespace ostrel {

// The creation sheet of a Generation V save: the Generation IV sheet with hidden abilities and the
// Generation V origin games.
class Gen5CreationSheet : public ModernCreationSheet {
  Q_OBJECT
public:
  Gen5CreationSheet(SaveDocument& document, quarn::GameVersion version, OnCreate onCreate,
                    QWidget* parent = nullptr, CreationModel::Environment environment = {});
};

} // namespace ostrel
