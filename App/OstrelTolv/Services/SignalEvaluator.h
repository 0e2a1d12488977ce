#pragma once

#include "QuarnKit/Walkthrough/SignalEvaluator.h"

namespace ostrel {

// The walkthrough's signal evaluator; its candidate lists key the encyclopedia service's save states.
using SignalEvaluator = quarn::SignalEvaluator;

} // namespace ostrel
