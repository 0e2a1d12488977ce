#include "OstrelTolv/Gen4/Gen4CreationSheet.h"

#include <utility>

#include "OstrelTolv/Gen45/ModernCreationSeam.h"

namespace ostrel {

Gen4CreationSheet::Gen4CreationSheet(SaveDocument& document, quarn::GameVersion version, OnCreate onCreate,
                                     QWidget* parent, CreationModel::Environment environment)
    : ModernCreationSheet(document, version, makeGen4CreationBackend(), std::move(onCreate), parent,
                          std::move(environment))
{
}

ModernCreationSheet* makeGen4CreationSheet(SaveDocument& document, quarn::GameVersion version,
                                           std::function<void(ModernCreatedSlot)> onCreate, QWidget* window)
{
  return new Gen4CreationSheet(document, version, std::move(onCreate), window);
}

} // namespace ostrel
