#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Desktop/DesktopServices.h"
#include "OstrelTolv/Dozoduz/DozoduzGuidesView.h"
#include "OstrelTolv/Dozoduz/MarkdownBody.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"

namespace {

using ostrel::MarkdownBody;
using ostrel::GuideGroup::label;
using ostrel::GuideGroup::sectionLabel;
using P = quarn::MechanicsPredicate;
using Kind = MarkdownBody::BlockKind;

quarn::MechanicsGuide guide(std::string id, std::string title, std::vector<P> predicates,
                            std::string summary = "", std::string body = "")
{
  return {std::move(id),   std::move(title),      std::move(summary),
          std::move(body), std::move(predicates), std::nullopt};
}

QStringList texts(const std::vector<QString>& list)
{
  return QStringList(list.begin(), list.end());
}

TEST(MarkdownBlocks, CutOnlyAtExactBlankLinesAndTrimEachPiece)
{
  const struct {
    const char* body;
    QStringList blocks;
  } cases[] = {
      {"a\r\nb\r\n\r\nc", {"a\nb", "c"}}, {"one\n\ntwo", {"one", "two"}}, {"one\n  \ntwo", {"one\n  \ntwo"}},
      {"one\n\n\ntwo", {"one", "two"}},   {"\n \t\n\n   \n", {}},         {"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(texts(MarkdownBody::blocks(QString::fromUtf8(c.body))), c.blocks) << c.body;
}

TEST(MarkdownBlocks, KindsFollowTheFirstMatchingTest)
{
  const struct {
    const char* block;
    Kind kind;
    const char* shown;
  } cases[] = {
      {"## Stones", Kind::heading2, "Stones"},
      {"#  Wide", Kind::heading1, " Wide"},
      {"### Deep", Kind::paragraph, "### Deep"},
      {"#Tag", Kind::paragraph, "#Tag"},
      {"## Title\nmore **x**", Kind::heading2, "Title\nmore **x**"},
      {"- a\n  - b\n\t- c", Kind::bullets, nullptr},
      {"- a\nplain", Kind::paragraph, "- a\nplain"},
      {"-word", Kind::paragraph, "-word"},
      {"* star", Kind::paragraph, "* star"},
      {"> quote", Kind::paragraph, "> quote"},
      {"1. first", Kind::paragraph, "1. first"},
  };
  for (const auto& c : cases) {
    const QString block = QString::fromUtf8(c.block);
    EXPECT_EQ(MarkdownBody::kind(block), c.kind) << c.block;
    if (c.shown) {
      EXPECT_EQ(MarkdownBody::shownText(block), QString::fromUtf8(c.shown)) << c.block;
    }
  }
  EXPECT_EQ(texts(MarkdownBody::bulletItems(QStringLiteral("- a\n  -  b\n\t- **c**"))),
            (QStringList{"a", " b", "**c**"}));
}

TEST(MarkdownInline, FiveStylesAndRejectionFallsBackToPlainText)
{
  using Run = MarkdownBody::InlineRun;
  const auto runs =
      MarkdownBody::inlineMarkdown(QStringLiteral("a **b** *c* `d` ~~e~~ [f](https://x.example) g_h_i"));
  std::vector<Run> expected{
      {"a ", false, false, false, false, {}},    {"b", true, false, false, false, {}},
      {" ", false, false, false, false, {}},     {"c", false, true, false, false, {}},
      {" ", false, false, false, false, {}},     {"d", false, false, true, false, {}},
      {" ", false, false, false, false, {}},     {"e", false, false, false, true, {}},
      {" ", false, false, false, false, {}},     {"f", false, false, false, false, "https://x.example"},
      {" g_h_i", false, false, false, false, {}}};
  EXPECT_EQ(runs, expected);
  // Whitespace and block syntax stay as written; unpaired markers stay literal.
  const auto literal = MarkdownBody::inlineMarkdown(QStringLiteral("> a  b\n1. c * d"));
  ASSERT_EQ(literal.size(), 1u);
  EXPECT_EQ(literal[0].text, QStringLiteral("> a  b\n1. c * d"));
  // An unclosed link destination is rejected: the markers show as typed.
  EXPECT_FALSE(MarkdownBody::parseInline(QStringLiteral("**see** [x](http://a")).has_value());
  const auto fallback = MarkdownBody::inlineMarkdown(QStringLiteral("**see** [x](http://a"));
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0].text, QStringLiteral("**see** [x](http://a"));
  EXPECT_FALSE(fallback[0].strong);
}

TEST(MarkdownLinks, OnlyWebLinksReachTheOpener)
{
  std::vector<QUrl> opened;
  ostrel::Desktop::setOpenerForTesting([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_FALSE(MarkdownBody::activateLink(QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_FALSE(MarkdownBody::activateLink(QUrl(QStringLiteral("javascript:alert(1)"))));
  EXPECT_TRUE(MarkdownBody::activateLink(QUrl(QStringLiteral("https://example.org/a"))));
  ostrel::Desktop::setOpenerForTesting({});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.org/a")));
}

TEST(GuideGroups, FirstPredicateDecidesTheGroupAndSectionsFollowTheFixedOrder)
{
  EXPECT_EQ(label(guide("a", "A", {})), "General");
  EXPECT_EQ(label(guide("a", "A", {P::eventKind("x"), P::eggGroup(1)})), "Events");
  EXPECT_EQ(label(guide("a", "A", {P::evolutionMethod(quarn::MechanicsEvolutionMethod::trade)})),
            "Evolution");
  EXPECT_EQ(label(guide("a", "A", {P::eggGroup(std::nullopt)})), "Breeding");
  EXPECT_EQ(label(guide("a", "A", {P::hasHeldItem()})), "Training");
  EXPECT_EQ(label(guide("a", "A", {P::unknown("evolution_method")})), "General");
  const struct {
    const char* section;
    const char* label;
  } sections[] = {{"training", "Training"}, {"stats", "Stats & Moves"}, {"moves", "Stats & Moves"},
                  {"breeding", "Breeding"}, {"capture", "Capture"},     {"events", "Events"},
                  {"Training", "General"},  {"general", "General"},     {" stats", "General"}};
  for (const auto& s : sections)
    EXPECT_EQ(sectionLabel(QString::fromUtf8(s.section)), QString::fromUtf8(s.label)) << s.section;
  EXPECT_EQ(ostrel::GuideGroup::icon(guide("a", "A", {P::always("capture")})).toString(),
            "circle.circle.fill");

  const std::vector<quarn::MechanicsGuide> guides{
      guide("g", "General Tips", {}, "Odds and ends"),
      guide("e", "Stones", {P::evolutionMethod(quarn::MechanicsEvolutionMethod::stone)}, "Use an item"),
      guide("g2", "Friendship", {P::always("general")}, "Hidden STONES values")};
  const auto all = ostrel::guideSections(ostrel::filteredGuides(guides, QStringLiteral(" \t ")));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].title, "Evolution");
  EXPECT_EQ(all[1].title, "General");
  EXPECT_EQ(all[1].guides.size(), 2u);
  // Case-insensitive, title or summary only, never the id or the body.
  EXPECT_EQ(ostrel::filteredGuides(guides, QStringLiteral("  STONES ")).size(), 2u);
  EXPECT_TRUE(ostrel::filteredGuides(guides, QStringLiteral("g2")).empty());
}

struct GuidesViewTest : ::testing::Test {
  quarn::MechanicsLibrary library{std::vector<quarn::MechanicsGuide>{
      guide("general-first", "General Tips", {}, "Odds and ends", "Plain **words**."),
      guide("stones", "Evolution Stones", {P::evolutionMethod(quarn::MechanicsEvolutionMethod::stone)},
            "Use an item", "## Stones\n\n- Fire\n- Water"),
      guide("event-types", "Event Types", {P::eventKind("distribution")}, "Distributions", "")}};

  static QStringList listTitles(const ostrel::DozoduzGuidesView& view)
  {
    QStringList titles;
    QAbstractItemModel* model = view.frame()->masterList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      titles << model->index(row, 0).data().toString();
    return titles;
  }
  static QString selectedRow(const ostrel::DozoduzGuidesView& view)
  {
    QAbstractItemModel* model = view.frame()->masterList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data(ostrel::ReferenceListModel::selectedRole).toBool())
        return model->index(row, 0).data().toString();
    return {};
  }
};

TEST_F(GuidesViewTest, OpensOnTheManifestsFirstGuideEvenWhenItIsListedLast)
{
  ostrel::DozoduzGuidesView view(library, std::nullopt);
  EXPECT_EQ(listTitles(view), (QStringList{"Evolution", "Evolution Stones", "Events", "Event Types",
                                           "General", "General Tips"}));
  EXPECT_EQ(view.selectedID(), QStringLiteral("general-first"));
  EXPECT_EQ(selectedRow(view), "General Tips");
  auto* title = view.findChild<QLabel*>(QStringLiteral("guides.detailTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "General Tips");
}

TEST_F(GuidesViewTest, TheFilterHidesTheSelectionWithoutClearingIt)
{
  ostrel::DozoduzGuidesView view(library, QStringLiteral("stones"));
  view.frame()->searchField()->setText(QStringLiteral("  tips "));
  EXPECT_EQ(listTitles(view), (QStringList{"General", "General Tips"}));
  EXPECT_EQ(selectedRow(view), QString());
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("guides.detailTitle"))->text(), "Evolution Stones");
  view.frame()->searchField()->setText(QString());
  EXPECT_EQ(selectedRow(view), "Evolution Stones");

  view.frame()->searchField()->setText(QStringLiteral(" zz "));
  EXPECT_TRUE(listTitles(view).isEmpty());
  auto* message = view.findChild<QLabel*>(QStringLiteral("guides.noMatch"));
  EXPECT_EQ(message->text(), QStringLiteral("No guides match “ zz ”."));
}

TEST_F(GuidesViewTest, AnUnknownInitialIdShowsThePlaceholderAndAnEmptyLibraryTheUnavailableState)
{
  ostrel::DozoduzGuidesView view(library, QStringLiteral("missing"));
  EXPECT_EQ(view.selectedGuide(), nullptr);
  EXPECT_EQ(selectedRow(view), QString());
  EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("guides.detailTitle")), nullptr);

  ostrel::DozoduzGuidesView empty(quarn::MechanicsLibrary(std::vector<quarn::MechanicsGuide>{}),
                                  std::nullopt);
  auto* state = empty.findChild<QWidget*>(QStringLiteral("guides.unavailableState"));
  ASSERT_NE(state, nullptr);
  QStringList lines;
  for (auto* label : state->findChildren<QLabel*>())
    lines << label->text();
  EXPECT_TRUE(lines.contains("Guides unavailable"));
  EXPECT_TRUE(lines.contains("The mechanics library could not be loaded from the app bundle."));
  empty.frame()->searchField()->setText(QStringLiteral("x"));
  EXPECT_EQ(empty.frame()->searchField()->text(), "x");
}

TEST(ShippedGuides, EveryGuideRendersAtLeastOneBlock)
{
  const auto library = quarn::MechanicsLibrary::load(QUARN_MECHANICS_DIR);
  ASSERT_FALSE(library.guidesByOrder.empty());
  for (const quarn::MechanicsGuide& g : library.guidesByOrder) {
    EXPECT_FALSE(MarkdownBody::blocks(QString::fromStdString(g.body)).empty()) << g.id;
    MarkdownBody body(QString::fromStdString(g.body));
    EXPECT_FALSE(body.document()->toPlainText().trimmed().isEmpty()) << g.id;
  }
}

} // namespace
