#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

} // namespace quarn::detail
