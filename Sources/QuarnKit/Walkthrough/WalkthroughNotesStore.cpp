#include "QuarnKit/Walkthrough/WalkthroughNotesStore.h"

#include <algorithm>

#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Walkthrough/WalkthroughJSON.h"

namespace quarn {

namespace {

const std::string kSuffix = "-notes.json";

bool decodeNote(const nlohmann::json& object, StepNote& note)
{
  const auto key = object.find("stepKey");
  const auto text = object.find("text");
  const auto date = object.find("date");
  if (key == object.end() || !key->is_string() || text == object.end() || !text->is_string() ||
      date == object.end() || !date->is_number()) {
    return false;
  }
  note.stepKey = key->get<std::string>();
  note.text = text->get<std::string>();
  note.date = date->get<double>();
  return true;
}

detail::DecodedList<StepNote> decodeNotes(const std::string& text)
{
  return detail::decodeList<StepNote>(text, decodeNote);
}

bool isWhitespace(char32_t c)
{
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The text without white space and line breaks at either end.
std::string trimmed(const std::string& text)
{
  const std::u32string s = TextUnicode::scalars(text);
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && isWhitespace(s[begin]))
    ++begin;
  while (end > begin && isWhitespace(s[end - 1]))
    --end;
  std::string out;
  for (std::size_t i = begin; i < end; ++i)
    out += TextUnicode::utf8(s[i]);
  return out;
}

} // namespace

std::vector<StepNote> WalkthroughNotesStore::notes(const SaveIdentity& identity, GameVersion version) const
{
  const auto contents = file_.read(detail::WalkthroughJSONFile::fileName(identity, version, kSuffix));
  if (!contents.exists || !contents.readable || contents.tooLarge)
    return {};
  return decodeNotes(contents.text).entries;
}

WalkthroughWriteOutcome WalkthroughNotesStore::setNote(const std::string& stepKey, const std::string& text,
                                                       const SaveIdentity& identity, GameVersion version,
                                                       double date)
{
  const std::string name = detail::WalkthroughJSONFile::fileName(identity, version, kSuffix);
  std::string note = trimmed(text);
  if (TextUnicode::characterCount(note) > maxNoteCharacters)
    note = trimmed(TextUnicode::prefixCharacters(note, maxNoteCharacters));
  return file_.locked([&] {
    const auto contents = file_.read(name);
    const auto path = (file_.directory() / name).string();
    if (contents.tooLarge)
      throw WalkthroughFileError(WalkthroughFileError::Kind::tooLarge, "The file " + path + " is too large.");
    if (!contents.readable)
      throw WalkthroughFileError(WalkthroughFileError::Kind::read, "Couldn’t read " + path + ".");
    auto decoded = contents.exists ? decodeNotes(contents.text) : detail::DecodedList<StepNote>{};
    std::erase_if(decoded.entries, [&](const StepNote& entry) { return entry.stepKey == stepKey; });
    if (!note.empty())
      decoded.entries.push_back({stepKey, note, date});
    nlohmann::json list = nlohmann::json::array();
    for (const StepNote& entry : decoded.entries)
      list.push_back({{"date", entry.date}, {"stepKey", entry.stepKey}, {"text", entry.text}});
    return file_.write(name, detail::encodeList(list), contents.exists && !decoded.complete);
  });
}

} // namespace quarn
