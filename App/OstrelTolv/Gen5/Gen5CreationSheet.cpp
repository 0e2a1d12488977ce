#include "OstrelTolv/Gen5/Gen5CreationSheet.h"

#include <utility>

#include "OstrelTolv/Gen45/ModernCreationSeam.h"
#include "OstrelTolv/Gen5/Gen5CreationBackend.h"

namespace ostrel {

Gen5CreationSheet::Gen5CreationSheet(SaveDocument& document, quarn::GameVersion version, OnCreate onCreate,
                                     QWidget* parent, CreationModel::Environment environment)
    : ModernCreationSheet(document, version, makeGen5CreationBackend(), std::move(onCreate), parent,
                          std::move(environment))
{
}

ModernCreationSheet* makeGen5CreationSheet(SaveDocument& document, quarn::GameVersion version,
                                           std::function<void(ModernCreatedSlot)> onCreate, QWidget* window)
{
  return new Gen5CreationSheet(document, version, std::move(onCreate), window);
}

} // namespace ostrel
