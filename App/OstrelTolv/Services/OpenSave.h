#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "OstrelTolv/Services/LoadedSave.h"

namespace ostrel {

// What the services read of an open save: its save model, the file it came from and the generation of its
// bytes, which moves with every change. The save document is one, so the services need not know it.
class OpenSave {
public:
  virtual ~OpenSave() = default;

  virtual const LoadedSave& loaded() const = 0;
  // Moves by one on every change of the loaded save.
  virtual qint64 saveGeneration() const = 0;
  // Absolute path of the file the save came from or was last written to.
  virtual const std::optional<QString>& fileURL() const = 0;
};

} // namespace ostrel
