#include "OstrelTolv/Gen5/Gen5CreationSheet.h"

#include <utility>

#include "OstrelTolv/Gen5/Gen5CreationBackend.h"

namespace ostrel {

Gen5CreationSheet::Gen5CreationSheet(SaveDocument& document, quarn::GameVersion version, OnCreate onCreate,
                                     QWidget* parent, CreationModel::Environment environment)
    : ModernCreationSheet(document, version, makeGen5CreationBackend(), std::move(onCreate), parent,
                          std::move(environment))
{
}

} // namespace ostrel
