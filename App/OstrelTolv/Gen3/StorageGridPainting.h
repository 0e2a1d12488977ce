#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>

#include "QuarnKit/GameData/MoveType.h"

// Small painting helpers shared by the Generation III grid's painted cells.
namespace ostrel::StorageGridPainting {

// The UI font at a pixel size and weight.
QFont uiFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// The fixed-pitch face at a pixel size and weight, for figures that must not jump.
QFont monoFont(int pixelSize, QFont::Weight weight = QFont::Normal);
// A type chip drawn once per type and size and kept for the life of the process.
const QPixmap& typeChipPixmap(quarn::MoveType type, bool compact);
// The chip `typeChipPixmap` keeps, drawn with the gem's artwork (`GemOrb::art`): on any thread when `art` is
// not null. Each thread keeps what it drew.
QImage typeChipImage(quarn::MoveType type, bool compact, const QImage& art);

} // namespace ostrel::StorageGridPainting
