// The mechanics manifest: any bytes as manifest.json, decoded, then loaded from a folder with a file beside
// it that no body name may reach.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "FuzzSupport.h"
#include "QuarnKit/Dozoduz/MechanicsLibrary.h"

using namespace quarn;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view outsideText = "OUTSIDE THE MECHANICS FOLDER";

// <tmp>/quarn-fuzz-mechanics-<pid>/{outside.txt, Mechanics/}, made once per process and removed at exit.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("quarn-fuzz-mechanics-" + std::to_string(getpid()));
  Scratch()
  {
    fs::create_directories(root / "Mechanics" / "sub");
    std::ofstream(root / "outside.txt") << outsideText;
    std::ofstream(root / "Mechanics" / "body.md") << "A body.";
    std::ofstream(root / "Mechanics" / "sub" / "nested.md") << "A nested body.";
  }
  ~Scratch()
  {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

fs::path mechanicsFolder()
{
  static const Scratch scratch;
  return scratch.root / "Mechanics";
}

void exercise(const MechanicsLibrary& library)
{
  std::size_t predicates = 0;
  for (const MechanicsGuide& guide : library.guidesByOrder) {
    fuzz::require(library.guide(guide.id).has_value(), "every guide is found by its id");
    fuzz::require(guide.body != outsideText, "a body name never leaves the Mechanics folder");
    fuzz::sink(std::hash<MechanicsGuide>{}(guide));
    for (const MechanicsPredicate& predicate : guide.predicates) {
      // An evolution method the system does not know keeps its known kind but is not recognised.
      fuzz::require(!predicate.isRecognised() ||
                        MechanicsPredicate::knownKinds().count(predicate.kind()) == 1,
                    "a recognised predicate has a known kind");
      ++predicates;
    }
  }
  fuzz::sink(predicates);
  MechanicsContext context;
  for (std::int64_t generation = 1; generation <= 5; ++generation) {
    context.generation = generation;
    context.evolutionMethods = {MechanicsEvolutionMethod::trade, MechanicsEvolutionMethod::level};
    context.isEvent = generation % 2 == 0;
    context.eventKinds = {"", "wonder_card"};
    context.eggGroups = {1, 15};
    context.isBreedable = generation != 3;
    context.hasHeldItem = generation > 2;
    const auto matching = library.guides(context);
    fuzz::require(matching.size() <= library.guidesByOrder.size(), "matches are a subset");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<MechanicsLibrary::Manifest> manifest;
  try {
    manifest.emplace(MechanicsLibrary::Manifest::decode(text));
  } catch (const MechanicsLibrary::LoadError& error) {
    fuzz::require(error.kind == MechanicsLibrary::LoadError::Kind::manifestUndecodable,
                  "decode errors are undecodable");
  }

  // The same bytes as the manifest of a folder on disk.
  const fs::path folder = mechanicsFolder();
  {
    std::ofstream out(folder / "manifest.json", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const MechanicsLibrary library = MechanicsLibrary::load(folder);
  fuzz::require(library.loadError().has_value() == !manifest.has_value(), "load agrees with decode");
  if (manifest) {
    fuzz::require(library.guidesByOrder.size() == manifest->guides.size(), "one guide per manifest entry");
    for (std::size_t i = 0; i < manifest->guides.size(); ++i) {
      const auto& entry = manifest->guides[i];
      const auto& guide = library.guidesByOrder[i];
      fuzz::require(guide.id == entry.id && guide.predicates == entry.predicates &&
                        guide.generations == entry.generations,
                    "guides keep their manifest entries");
    }
  }
  exercise(library);
  return 0;
}
