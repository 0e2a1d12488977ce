/*
 * Makes an InspectorView behind a plain QWidget pointer, moving the close action in and handing
 * the references on.
 */
#include "OstrelTolv/Gen3/InspectorFactory.h"

#include <utility>

#include "OstrelTolv/Gen3/InspectorView.h"

namespace ostrel {

QWidget* makeGen3Inspector(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction,
                           QWidget* parent)
{
  return new InspectorView(document, browser, std::move(closeAction), parent);
}

} // namespace ostrel
