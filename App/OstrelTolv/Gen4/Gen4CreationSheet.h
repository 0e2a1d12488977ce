#pragma once

#include "OstrelTolv/Gen45/ModernCreationSheet.h"

namespace ostrel {

// The creation sheet of a Generation IV save.
class Gen4CreationSheet : public ModernCreationSheet {
  Q_OBJECT
public:
  Gen4CreationSheet(SaveDocument& document, quarn::GameVersion version, OnCreate onCreate,
                    QWidget* parent = nullptr, CreationModel::Environment environment = {});
};

} // namespace ostrel
