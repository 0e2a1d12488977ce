#include "OstrelTolv/Gen4/Gen4CreationSheet.h"

#include <utility>

namespace ostrel {

Gen4CreationSheet::Gen4CreationSheet(SaveDocument& document, quarn::GameVersion version, OnCreate onCreate,
                                     QWidget* parent, CreationModel::Environment environment)
    : ModernCreationSheet(document, version, makeGen4CreationBackend(), std::move(onCreate), parent,
                          std::move(environment))
{
}

} // namespace ostrel
