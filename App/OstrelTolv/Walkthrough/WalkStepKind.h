#pragma once

#include <vector>

#include <QColor>
#include <QString>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/Walkthrough/WalkthroughModels.h"

class QPainter;
class QRectF;

namespace ostrel {

// What a step is mostly about, for its small coloured glyph.
enum class WalkStepKind { battle, catchMon, item, travel, story };

namespace WalkStepKinds {
// The first deciding signal (badge or trainer: battle; key or bag item: item; species: catch), else the first
// keyword list the lower-cased title matches, else story.
WalkStepKind of(const quarn::WalkthroughStep& step, const std::vector<quarn::WalkthroughSignal>& stepSignals);
QColor tint(WalkStepKind kind);
SymbolName symbol(WalkStepKind kind);
QString label(WalkStepKind kind);
// The kind's symbol in its tint over a faint disc of the tint, in the square `rect`.
void paintGlyph(QPainter& painter, const QRectF& rect, WalkStepKind kind);
} // namespace WalkStepKinds

} // namespace ostrel
