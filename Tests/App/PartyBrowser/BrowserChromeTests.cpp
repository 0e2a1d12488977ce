#include <gtest/gtest.h>

#include "App/Design/DesignTestSupport.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/PartyBrowser/PartyCards.h"

namespace ostrel {
namespace {

TEST(BrowserChrome, SectionsAndCardButtonsDrawOnThePoolWhatTheirPaintDraws)
{
  test::expectPreparedChromeAsPainted({
      {"inspector section", [] { return new BrowserSection(QStringLiteral("Stats")); }, {320, 200}},
      {"box card", [] { return makeBoxJumpCard(QStringLiteral("test")); }, {260, 70}},
      {"selected box card",
       [] {
         auto* card = makeBoxJumpCard(QStringLiteral("test"));
         card->setSelected(true);
         return card;
       },
       {260, 70}},
  });
}

} // namespace
} // namespace ostrel
