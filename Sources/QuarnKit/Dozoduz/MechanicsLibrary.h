#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Dozoduz/MechanicsContext.h"
#include "QuarnKit/Dozoduz/MechanicsPredicate.h"

namespace quarn {

// One mechanics guide: a short article with the predicates that tie it to species.
struct MechanicsGuide {
  std::string id;
  std::string title;
  std::string summary;
  std::string body; // the text of the body file
  std::vector<MechanicsPredicate> predicates;
  std::optional<std::vector<std::int64_t>> generations; // absent: every generation

  friend bool operator==(const MechanicsGuide&, const MechanicsGuide&) = default;
};

// The mechanics guides shipped in the library's Mechanics folder: manifest.json lists them in reading order
// and names each body file (relative to the folder). Loading never throws: a missing folder, an unreadable or
// undecodable manifest gives an empty library, with the reason kept in loadError(); a body file that cannot
// be read gives an empty body.
class MechanicsLibrary {
public:
  // Why a library came out empty.
  class LoadError : public Error {
  public:
    enum class Kind {
      folderMissing,       // no Mechanics folder was found
      manifestUnreadable,  // location: the manifest's path
      manifestUndecodable, // location: where in the JSON ("guides[2].predicates[0].group"; "byte N" for
                           // syntax)
    };

    LoadError(Kind kind, std::string location);

    Kind kind;
    std::string location;

    friend bool operator==(const LoadError& a, const LoadError& b)
    {
      return a.kind == b.kind && a.location == b.location;
    }
  };

  // manifest.json as written.
  struct Manifest {
    struct Entry {
      std::string id;
      std::string title;
      std::string summary;
      std::string body; // file name, relative to the Mechanics folder
      std::vector<MechanicsPredicate> predicates;
      std::optional<std::vector<std::int64_t>> generations;

      friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::vector<Entry> guides;

    // Decodes the manifest text. A missing required key, or any known key of the wrong JSON type (null counts
    // as absent for the optional ones), throws LoadError (manifestUndecodable); unknown keys are ignored.
    static Manifest decode(std::string_view json);

    friend bool operator==(const Manifest&, const Manifest&) = default;
  };

  // The guides of the shipped Mechanics folder, found through the library's resource locator.
  MechanicsLibrary();
  // A library over the given guides, unchanged.
  explicit MechanicsLibrary(std::vector<MechanicsGuide> guides);
  // The guides of the Mechanics folder at `folder` (tests, tools).
  static MechanicsLibrary load(const std::filesystem::path& folder);

  // The shipped Mechanics folder; nothing when the resource locator finds none.
  static std::optional<std::filesystem::path> resourceDirectoryURL();

  // Why the library is empty, when loading failed; nothing after a successful load.
  const std::optional<LoadError>& loadError() const { return loadError_; }

  // The first guide in manifest order with exactly this id; nothing when none has it.
  std::optional<MechanicsGuide> guide(std::string_view id) const;
  // The guides relevant to the context, in manifest order: those whose generations (when given) include the
  // context's generation and of which at least one predicate matches.
  std::vector<MechanicsGuide> guides(const MechanicsContext& context) const;

  std::vector<MechanicsGuide> guidesByOrder;

private:
  explicit MechanicsLibrary(LoadError error);

  std::optional<LoadError> loadError_;
};

} // namespace quarn

template <> struct std::hash<quarn::MechanicsGuide> {
  std::size_t operator()(const quarn::MechanicsGuide& g) const noexcept;
};
