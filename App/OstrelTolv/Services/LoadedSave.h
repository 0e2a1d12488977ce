#pragma once

#include <optional>
#include <variant>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace ostrel {

// The save a document holds: one of the five generations' save models, or nothing (std::monostate).
// A value: copying it copies the whole save. Reach a generation with std::get_if, e.g.
// `std::get_if<quarn::Gen4Save>(&loaded)`.
using LoadedSave = std::variant<std::monostate, quarn::GBASave, quarn::Gen1Save, quarn::Gen2Save,
                                quarn::Gen4Save, quarn::Gen5Save>;

// The case of a LoadedSave, in the order the document lists them.
enum class LoadedSaveKind { gen3, gen1, gen2, gen4, gen5, none };

LoadedSaveKind kind(const LoadedSave& save);

// The bytes the save is written as: the image followed by the trailer or footer kept at load (a
// Generation IV image alone). Nothing when no save is loaded.
std::optional<quarn::Bytes> serializedBytes(const LoadedSave& save);

} // namespace ostrel
