#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QuarnKit/Walkthrough/WalkthroughFiles.h"

namespace quarn::detail {

// The entries of a JSON array file that decode, and whether every one did (false also when the text is not
// a JSON array at all).
template <class Record> struct DecodedList {
  std::vector<Record> entries;
  bool complete = true;
};

// Decodes a JSON array element by element with `decode`, which returns false for an element it rejects.
template <class Record, class Decode> DecodedList<Record> decodeList(const std::string& text, Decode&& decode)
{
  DecodedList<Record> out;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) {
    out.complete = false;
    return out;
  }
  for (const nlohmann::json& element : doc) {
    Record record;
    if (element.is_object() && decode(element, record))
      out.entries.push_back(std::move(record));
    else
      out.complete = false;
  }
  return out;
}

// Compact JSON with sorted keys; invalid UTF-8 in texts is replaced rather than refused.
inline std::string encodeList(const nlohmann::json& list)
{
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The entries of the file `name` that decode; nothing when it is missing, unreadable or too large.
template <class Record, class Decode>
std::vector<Record> readEntries(const WalkthroughJSONFile& file, const std::string& name, Decode&& decode)
{
  const auto contents = file.read(name);
  if (!contents.exists || !contents.readable || contents.tooLarge)
    return {};
  return decodeList<Record>(contents.text, decode).entries;
}

// Under the folder's lock, drops the file's entries keyed `stepKey`, appends `replacement` unless it is null
// and writes the list back, each entry made an object by `encode`. Throws WalkthroughFileError when the file
// is too large or cannot be read.
template <class Record, class Decode, class Encode>
WalkthroughWriteOutcome replaceEntry(WalkthroughJSONFile& file, const std::string& name,
                                     const std::string& stepKey, const Record* replacement, Decode&& decode,
                                     Encode&& encode)
{
  return file.locked([&] {
    const auto contents = file.read(name);
    const auto path = (file.directory() / name).string();
    if (contents.tooLarge)
      throw WalkthroughFileError(WalkthroughFileError::Kind::tooLarge, "The file " + path + " is too large.");
    if (!contents.readable)
      throw WalkthroughFileError(WalkthroughFileError::Kind::read, "Couldn’t read " + path + ".");
    auto decoded = contents.exists ? decodeList<Record>(contents.text, decode) : DecodedList<Record>{};
    std::erase_if(decoded.entries, [&](const Record& entry) { return entry.stepKey == stepKey; });
    if (replacement)
      decoded.entries.push_back(*replacement);
    nlohmann::json list = nlohmann::json::array();
    for (const Record& entry : decoded.entries)
      list.push_back(encode(entry));
    return file.write(name, encodeList(list), contents.exists && !decoded.complete);
  });
}

} // namespace quarn::detail
