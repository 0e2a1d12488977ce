#pragma once

#include "OstrelTolv/Gen45/Gen4EditField.h"

namespace ostrel {

// The Generation V browser's inline field: the same field as Generation IV's.
using Gen5EditField = Gen4EditField;

} // namespace ostrel
