#pragma once

#include <functional>

class QObject;

// The window's first frame at launch. While a save named at launch is opened and that frame is not painted
// yet, a view may build only what the frame shows and hand the rest over with `afterFirstFrame`. What is
// handed over waits until the start task has run after the frame, then runs one piece per turn of the event
// loop, so the window keeps answering meanwhile. At any other time the work runs at once.
namespace ostrel::FirstFrame {

// Whether the first frame is still to be painted (from `begin` to `painted`).
bool pending();
// The launch opens its save: the frame is pending.
void begin();
// The root view has painted: nothing more is built for the first frame.
void painted();
// The start task has run: what was handed over starts, one piece per turn.
void release();
// Runs `work` now, or once released when the first frame is pending or painted but not released yet; never
// when `context` is gone by then.
void afterFirstFrame(QObject* context, std::function<void()> work);

} // namespace ostrel::FirstFrame
