// The shipped changelog: strict decoding, category order and the What's New sheet.
#include <QFile>
#include <QLabel>

#include "OstrelTolv/Shell/AppChangelog.h"
#include "OstrelTolv/Shell/BuildInfo.h"
#include "OstrelTolv/Shell/ChangelogView.h"
#include "ShellTestSupport.h"

namespace {

using ostrel::ChangelogEntry;
namespace AppChangelog = ostrel::AppChangelog;

TEST(AppChangelog, DecodingIsAllOrNothing)
{
  struct Case {
    const char* name;
    QByteArray json;
    std::size_t entries;
  };
  const std::vector<Case> cases{
      {"valid", R"([{"version":"2.0","date":"soon","changes":{"fixes":["a"]},"extra":1},
                    {"version":"1.0","date":"2026-01-02","changes":{}}])",
       2},
      {"one entry without a date",
       R"([{"version":"2.0","date":"x","changes":{}},{"version":"1.0","changes":{}}])", 0},
      {"a line that is not text", R"([{"version":"2.0","date":"x","changes":{"fixes":[1]}}])", 0},
      {"a top level that is not an array", R"({"version":"2.0","date":"x","changes":{}})", 0},
      {"an empty array", "[]", 0},
      {"malformed", "[{", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppChangelog::decode(c.json).size(), c.entries) << c.name;

  quarn::test::TempDir dir;
  EXPECT_TRUE(AppChangelog::load(docfix::qpath(dir.path() / "missing.json")).empty());
  EXPECT_TRUE(AppChangelog::load(QString()).empty());
}

TEST(AppChangelog, SectionsKeepTheTableOrderAndSkipEmptyAndUnknownCategories)
{
  const auto entries = AppChangelog::decode(
      R"([{"version":"1.1","date":"in spring","changes":{"safety":[],"zebra":["z"],"fixes":["f1","f2"],"features":["n"]}},
          {"version":"1.0","date":"2026-01-02","changes":{}}])");
  ASSERT_EQ(entries.size(), 2u);
  const auto sections = AppChangelog::sections(entries[0]);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0], (AppChangelog::Section{"features", "New", {"n"}}));
  EXPECT_EQ(sections[1], (AppChangelog::Section{"fixes", "Fixed", {"f1", "f2"}}));
  EXPECT_TRUE(AppChangelog::sections(entries[1]).empty());
  EXPECT_EQ(AppChangelog::latestSubtitle(entries), "Latest version: 1.1 \u00B7 in spring");
  EXPECT_FALSE(AppChangelog::latestSubtitle({}));
  EXPECT_EQ(AppChangelog::orbType("safety"), quarn::MoveType::electric);
  EXPECT_EQ(AppChangelog::orbType("zebra"), quarn::MoveType::normal);
}

TEST(AppChangelog, TheShippedFileDecodesWithAnEntryForThisVersion)
{
  const auto& entries = AppChangelog::entries();
  ASSERT_FALSE(entries.empty()) << "changelog.json is missing from the resource folder or does not decode";
  EXPECT_EQ(entries.front().version, ostrel::BuildInfo::version());
}

TEST(ChangelogView, ShowsACardPerEntryOrTheEmptyState)
{
  ostrel::ChangelogView empty({}, {});
  EXPECT_NE(empty.findChild<QWidget*>("whatsNew.empty"), nullptr);
  EXPECT_EQ(empty.findChild<QLabel*>("modalHeader.subtitle"), nullptr);
  bool foundText = false;
  for (auto* label : empty.findChildren<QLabel*>())
    foundText |= label->text() == "The changelog wasn't bundled with this build.";
  EXPECT_TRUE(foundText);

  int closes = 0;
  const auto entries = AppChangelog::decode(
      R"([{"version":"1.1","date":"x","changes":{"fixes":["f"],"features":["n"]}},{"version":"1.0","date":"y","changes":{}}])");
  ostrel::ChangelogView view(entries, [&] { ++closes; });
  EXPECT_EQ(view.findChildren<QWidget*>("whatsNew.entry").size(), 2);
  EXPECT_EQ(view.findChild<QLabel*>("modalHeader.subtitle")->text(), "Latest version: 1.1 \u00B7 x");
  EXPECT_NE(view.findChild<QWidget*>("whatsNew.section.features"), nullptr);
  view.findChild<QAbstractButton*>("whatsNew.close")->click();
  EXPECT_EQ(closes, 1);
}

} // namespace
