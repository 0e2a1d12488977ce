#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "QuarnKit/Dozoduz/MechanicsLibrary.h"
#include "Support/TempDir.h"

namespace quarn {
void PrintTo(const MechanicsLibrary::LoadError& error, std::ostream* os)
{
  *os << "LoadError(" << static_cast<int>(error.kind) << ", \"" << error.location << "\")";
}
} // namespace quarn

namespace quarn::test {
namespace {

using Method = MechanicsEvolutionMethod;
using LoadError = MechanicsLibrary::LoadError;

std::filesystem::path shippedMechanicsFolder()
{
  return std::filesystem::path(QUARN_MECHANICS_DIR);
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// A Mechanics folder with the given manifest and a body file "a.md".
class MechanicsFolder {
public:
  explicit MechanicsFolder(const std::string& manifest)
  {
    writeFile(dir_ / "manifest.json", manifest);
    writeFile(dir_ / "a.md", "Body A");
  }
  MechanicsLibrary load() const { return MechanicsLibrary::load(dir_.path()); }
  const std::filesystem::path& path() const { return dir_.path(); }

private:
  TempDir dir_;
};

std::string guideJSON(const std::string& id, const std::string& predicates, const std::string& extra = "")
{
  return R"({"id": ")" + id + R"(", "title": "T )" + id +
         R"(", "summary": "S", "body": "a.md", "predicates": )" + predicates + extra + "}";
}

std::string manifestJSON(const std::vector<std::string>& guides)
{
  std::string text = R"({"guides": [)";
  for (std::size_t i = 0; i < guides.size(); ++i)
    text += (i ? ", " : "") + guides[i];
  return text + "]}";
}

MechanicsContext context(std::int64_t generation, std::set<Method> methods = {}, bool isEvent = false,
                         std::set<std::string> eventKinds = {}, std::set<std::int64_t> eggGroups = {},
                         bool isBreedable = false, bool hasHeldItem = false)
{
  return MechanicsContext(generation, std::move(methods), isEvent, std::move(eventKinds),
                          std::move(eggGroups), isBreedable, hasHeldItem);
}

std::vector<std::string> idsOf(const std::vector<MechanicsGuide>& guides)
{
  std::vector<std::string> ids;
  for (const auto& g : guides)
    ids.push_back(g.id);
  return ids;
}

TEST(MechanicsManifest, AlwaysGuideWithoutGenerationsMatchesEveryContext)
{
  const MechanicsFolder folder(manifestJSON({guideJSON("all", R"([{"kind": "always"}])")}));
  const auto library = folder.load();
  ASSERT_EQ(library.loadError(), std::nullopt);
  ASSERT_EQ(library.guidesByOrder.size(), 1u);
  const MechanicsGuide expected{"all",       "T all", "S", "Body A", {MechanicsPredicate::always("general")},
                                std::nullopt};
  EXPECT_EQ(library.guidesByOrder.front(), expected);
  for (const auto& ctx :
       {context(1), context(3, {Method::trade}, true, {"gift"}, {5}, true, true), context(0)})
    EXPECT_EQ(idsOf(library.guides(ctx)), std::vector<std::string>{"all"});
}

TEST(MechanicsManifest, PredicatesAndGenerationsSelectGuides)
{
  const MechanicsFolder folder(manifestJSON({
      guideJSON("gen3-only", R"([{"kind": "always", "section": "stats"}])", R"(, "generations": [3])"),
      guideJSON("no-generation", R"([{"kind": "always"}])", R"(, "generations": [])"),
      guideJSON("trade", R"([{"kind": "evolution_method", "method": "trade"}])"),
      guideJSON("capital-trade", R"([{"kind": "evolution_method", "method": "Trade"}])"),
      guideJSON("any-egg", R"([{"kind": "egg_group"}])"),
      guideJSON("field-egg", R"([{"kind": "egg_group", "group": 5}])"),
      guideJSON("ticket", R"([{"kind": "event_kind", "value": "ticket"}])"),
      guideJSON("held", R"([{"kind": "has_held_item"}])"),
      guideJSON("mystery", R"([{"kind": "mystery", "value": "x"}])"),
      guideJSON("no-predicates", "[]"),
      guideJSON("second-matches",
                R"([{"kind": "has_held_item"}, {"kind": "evolution_method", "method": "stone"}])"),
  }));
  const auto library = folder.load();
  ASSERT_EQ(library.loadError(), std::nullopt);
  ASSERT_EQ(library.guidesByOrder.size(), 11u);
  EXPECT_EQ(library.guidesByOrder[3].predicates.front(), MechanicsPredicate::unknown("evolution_method"));
  EXPECT_EQ(library.guidesByOrder[8].predicates.front(), MechanicsPredicate::unknown("mystery"));
  EXPECT_EQ(library.guidesByOrder[0].generations, (std::vector<std::int64_t>{3}));

  struct Case {
    const char* name;
    MechanicsContext ctx;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"generation 3, no facts", context(3), {"gen3-only"}},
      {"generation 4, no facts", context(4), {}},
      {"traded species", context(4, {Method::trade}), {"trade"}},
      {"breedable, other group", context(5, {}, false, {}, {1}, true), {"any-egg"}},
      {"breedable, group 5", context(5, {}, false, {}, {1, 5}, true), {"any-egg", "field-egg"}},
      {"group 5 but not breedable", context(5, {}, false, {}, {5}, false), {}},
      {"event kind without being an event", context(5, {}, false, {"ticket"}), {}},
      {"ticket event", context(5, {}, true, {"ticket"}), {"ticket"}},
      {"held item", context(5, {}, false, {}, {}, false, true), {"held", "second-matches"}},
      {"stone evolution", context(5, {Method::stone}), {"second-matches"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idsOf(library.guides(c.ctx)), c.expected) << c.name;
}

TEST(MechanicsManifest, WrongTypesAndMissingKeysGiveAnEmptyLibrary)
{
  struct Case {
    std::string manifest;
    std::string location;
  };
  const std::vector<Case> cases = {
      {manifestJSON({guideJSON("g", R"([{"kind": "egg_group", "group": "5"}])")}),
       "guides[0].predicates[0].group"},
      {manifestJSON({guideJSON("g", R"([{"kind": "always", "section": 1}])")}),
       "guides[0].predicates[0].section"},
      {manifestJSON({guideJSON("g", R"([{"kind": "always", "method": false}])")}),
       "guides[0].predicates[0].method"},
      {manifestJSON({guideJSON("g", R"([{"kind": 4}])")}), "guides[0].predicates[0].kind"},
      {manifestJSON({guideJSON("g", R"([{"section": "x"}])")}), "guides[0].predicates[0].kind"},
      {manifestJSON({guideJSON("g", R"([{"kind": "egg_group", "group": 1.5}])")}),
       "guides[0].predicates[0].group"},
      {manifestJSON({guideJSON("g", R"({"kind": "always"})")}), "guides[0].predicates"},
      {manifestJSON({guideJSON("g", "[]", R"(, "generations": "3")")}), "guides[0].generations"},
      {manifestJSON({guideJSON("g", "[]", R"(, "generations": [3, "4"])")}), "guides[0].generations[1]"},
      {manifestJSON(
           {guideJSON("g", "[]"), R"({"id": 7, "title": "", "summary": "", "body": "", "predicates": []})"}),
       "guides[1].id"},
      {manifestJSON({R"({"id": "x", "title": "", "summary": "", "predicates": []})"}), "guides[0].body"},
      {manifestJSON({R"({"id": "x", "title": null, "summary": "", "body": "", "predicates": []})"}),
       "guides[0].title"},
      {manifestJSON({"[]"}), "guides[0]"},
      {R"({"guides": {}})", "guides"},
      {R"({"other": []})", "guides"},
      {"[]", ""},
      {"", "byte 1"},
      {R"({"guides": [)", "byte 13"},
      {R"({"guides": [], "x": 1e400})", ""},
      {"{\"guides\": [\"\xff\"]}", "byte 14"},
  };
  for (const auto& c : cases) {
    const MechanicsFolder folder(c.manifest);
    const auto library = folder.load();
    EXPECT_TRUE(library.guidesByOrder.empty()) << c.manifest;
    EXPECT_EQ(library.loadError(), LoadError(LoadError::Kind::manifestUndecodable, c.location)) << c.manifest;
    EXPECT_THROW(MechanicsLibrary::Manifest::decode(c.manifest), LoadError);
  }
}

TEST(MechanicsManifest, LenientWhereTheFormatAllows)
{
  // Unknown keys are ignored, null optional keys are absent, whole-number floats are integers, and any
  // identifiers (repeated ones too) are kept.
  const MechanicsFolder folder(manifestJSON({
      guideJSON("dup", R"([{"kind": "egg_group", "group": 5.0, "note": [1, {"x": 2}]}])",
                R"(, "generations": null, "extra": {"a": 1})"),
      guideJSON("dup", R"([{"kind": "always", "section": null}])", R"(, "generations": [2.0])"),
  }));
  const auto library = folder.load();
  ASSERT_EQ(library.loadError(), std::nullopt);
  ASSERT_EQ(library.guidesByOrder.size(), 2u);
  EXPECT_EQ(library.guidesByOrder[0].predicates, std::vector{MechanicsPredicate::eggGroup(5)});
  EXPECT_EQ(library.guidesByOrder[0].generations, std::nullopt);
  EXPECT_EQ(library.guidesByOrder[1].predicates, std::vector{MechanicsPredicate::always("general")});
  EXPECT_EQ(library.guidesByOrder[1].generations, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(library.guide("dup"), library.guidesByOrder[0]);
  EXPECT_EQ(library.guide("DUP"), std::nullopt);
  EXPECT_EQ(library.guide(""), std::nullopt);
}

TEST(MechanicsManifest, UnreadableBodiesAreEmpty)
{
  const MechanicsFolder folder(manifestJSON({
      guideJSON("ok", "[]"),
      R"({"id": "missing", "title": "", "summary": "", "body": "absent.md", "predicates": []})",
      R"({"id": "outside", "title": "", "summary": "", "body": "../outside.md", "predicates": []})",
      R"({"id": "absolute", "title": "", "summary": "", "body": "/etc/hostname", "predicates": []})",
      R"({"id": "folder", "title": "", "summary": "", "body": "sub", "predicates": []})",
      R"({"id": "latin1", "title": "", "summary": "", "body": "latin1.md", "predicates": []})",
      R"({"id": "nested", "title": "", "summary": "", "body": "sub/n.md", "predicates": []})",
  }));
  writeFile(folder.path().parent_path() / "outside.md", "secret");
  std::filesystem::create_directory(folder.path() / "sub");
  writeFile(folder.path() / "sub" / "n.md", "Nested");
  writeFile(folder.path() / "latin1.md", "caf\xe9");
  const auto library = folder.load();
  ASSERT_EQ(library.guidesByOrder.size(), 7u);
  std::vector<std::string> bodies;
  for (const auto& g : library.guidesByOrder)
    bodies.push_back(g.body);
  EXPECT_EQ(bodies, (std::vector<std::string>{"Body A", "", "", "", "", "", "Nested"}));
  std::filesystem::remove(folder.path().parent_path() / "outside.md");
}

TEST(MechanicsManifest, MissingFolderOrManifest)
{
  TempDir dir;
  const auto noFolder = MechanicsLibrary::load(dir / "Mechanics");
  EXPECT_TRUE(noFolder.guidesByOrder.empty());
  EXPECT_EQ(noFolder.loadError(), LoadError(LoadError::Kind::folderMissing, (dir / "Mechanics").string()));
  const auto noManifest = MechanicsLibrary::load(dir.path());
  EXPECT_TRUE(noManifest.guidesByOrder.empty());
  EXPECT_EQ(noManifest.loadError(),
            LoadError(LoadError::Kind::manifestUnreadable, (dir.path() / "manifest.json").string()));
}

TEST(MechanicsManifest, ShippedManifestLoadsWithEveryBody)
{
  const auto library = MechanicsLibrary::load(shippedMechanicsFolder());
  ASSERT_EQ(library.loadError(), std::nullopt) << library.loadError()->what();
  EXPECT_EQ(
      idsOf(library.guidesByOrder),
      (std::vector<std::string>{"ivs-evs-natures", "ev-training", "breeding-basics", "friendship-evolution",
                                "trade-evolution", "evolution-stones", "beauty-evolution", "held-items",
                                "event-types", "tm-locations", "move-tutors"}));
  std::unordered_set<std::string> ids;
  for (const auto& guide : library.guidesByOrder) {
    EXPECT_FALSE(guide.body.empty()) << guide.id;
    EXPECT_FALSE(guide.title.empty()) << guide.id;
    EXPECT_TRUE(ids.insert(guide.id).second) << "repeated id " << guide.id;
    for (const auto& predicate : guide.predicates)
      EXPECT_TRUE(predicate.isRecognised()) << guide.id << ": " << predicate.kind();
  }
  // The build copies the folder beside the executables, where the resource locator finds it.
  if (!MechanicsLibrary::resourceDirectoryURL())
    GTEST_SKIP() << "no Mechanics folder beside the test executable";
  EXPECT_EQ(MechanicsLibrary().guidesByOrder, library.guidesByOrder);
}

TEST(MechanicsPredicateValue, KindsEqualityAndHash)
{
  const std::vector<std::pair<MechanicsPredicate, std::string>> kinds = {
      {MechanicsPredicate::evolutionMethod(Method::beauty), "evolution_method"},
      {MechanicsPredicate::always("moves"), "always"},
      {MechanicsPredicate::eventKind("ticket"), "event_kind"},
      {MechanicsPredicate::eggGroup(std::nullopt), "egg_group"},
      {MechanicsPredicate::hasHeldItem(), "has_held_item"},
      {MechanicsPredicate::unknown("always"), "always"},
  };
  for (const auto& [predicate, kind] : kinds) {
    EXPECT_EQ(predicate.kind(), kind);
    EXPECT_EQ(predicate.isRecognised(),
              !std::holds_alternative<MechanicsPredicate::Unknown>(predicate.value));
  }
  EXPECT_EQ(
      MechanicsPredicate::knownKinds(),
      (std::set<std::string>{"evolution_method", "always", "event_kind", "egg_group", "has_held_item"}));
  // An unknown predicate with a known kind text is still unknown.
  EXPECT_NE(MechanicsPredicate::unknown("always"), MechanicsPredicate::always("always"));
  EXPECT_NE(MechanicsPredicate::eggGroup(0), MechanicsPredicate::eggGroup(std::nullopt));
  std::hash<MechanicsPredicate> hash;
  EXPECT_EQ(hash(MechanicsPredicate::eventKind("x")), hash(MechanicsPredicate::eventKind("x")));
  EXPECT_NE(hash(MechanicsPredicate::eventKind("x")), hash(MechanicsPredicate::always("x")));
}

TEST(MechanicsContextFromLine, EvolutionMethodsOfEdgesTouchingTheSpecies)
{
  DozoduzEntry entry;
  entry.speciesKey = 2;
  const EvolutionLine line{
      {}, {{1, 2, 6, 0, ""}, {2, 3, 7, 0, ""}, {2, 4, 0, 0, ""}, {2, 5, 16, 0, ""}, {1, 6, 15, 0, ""}}};
  const MechanicsContext ctx(entry, line, 3, {5}, true, true, {"gift"});
  EXPECT_EQ(ctx, context(3, {Method::trade, Method::stone}, true, {"gift"}, {5}, true, false));

  entry.heldVeryRareItem = 1;
  EXPECT_TRUE(MechanicsContext(entry, {}, 3, {}, false, false, {}).hasHeldItem);
}

TEST(MechanicsContextFromLine, EarlyGenerationCodesAreTranslated)
{
  struct Case {
    std::int64_t generation;
    std::int64_t code;
    std::optional<Method> expected;
  };
  const std::vector<Case> cases = {
      {1, 1, Method::level},      {1, 2, Method::stone},  {1, 3, Method::trade},   {1, 4, std::nullopt},
      {1, 0, std::nullopt},       {2, 1, Method::level},  {2, 2, Method::stone},   {2, 3, Method::trade},
      {2, 4, Method::friendship}, {2, 5, Method::level},  {2, 6, std::nullopt},    {3, 1, Method::friendship},
      {3, 4, Method::level},      {3, 5, Method::trade},  {3, 6, Method::trade},   {3, 7, Method::stone},
      {3, 8, Method::level},      {3, 14, Method::level}, {3, 15, Method::beauty}, {4, 8, Method::level},
      {5, 3, Method::friendship}, {5, 16, std::nullopt},  {5, -1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mechanicsEvolutionMethodFromMethodRaw(c.code, c.generation), c.expected)
        << "generation " << c.generation << " code " << c.code;
    DozoduzEntry entry;
    entry.speciesKey = 7;
    const MechanicsContext ctx(entry, EvolutionLine{{}, {{7, 8, c.code, 0, ""}}}, c.generation, {}, false,
                               false, {});
    EXPECT_EQ(ctx.evolutionMethods, c.expected ? std::set<Method>{*c.expected} : std::set<Method>{});
  }
  for (const auto method : allMechanicsEvolutionMethods) {
    EXPECT_EQ(mechanicsEvolutionMethodFromRawValue(rawValue(method)), method);
    const nlohmann::json encoded = method;
    EXPECT_EQ(encoded, nlohmann::json(std::string(rawValue(method))));
    EXPECT_EQ(encoded.get<Method>(), method);
  }
  EXPECT_EQ(mechanicsEvolutionMethodFromRawValue("Trade"), std::nullopt);
  EXPECT_THROW(nlohmann::json("Trade").get<Method>(), nlohmann::json::type_error);
}

} // namespace
} // namespace quarn::test
