#include "QuarnKit/Walkthrough/WalkthroughNotesStore.h"

#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Walkthrough/WalkthroughJSON.h"

namespace quarn {

namespace {

const std::string kNotesSuffix = "-notes.json";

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

nlohmann::json encodeNote(const StepNote& note)
{
  return {{"date", note.date}, {"stepKey", note.stepKey}, {"text", note.text}};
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
  return detail::readEntries<StepNote>(
      file_, detail::WalkthroughJSONFile::fileName(identity, version, kNotesSuffix), decodeNote);
}

WalkthroughWriteOutcome WalkthroughNotesStore::setNote(const std::string& stepKey, const std::string& text,
                                                       const SaveIdentity& identity, GameVersion version,
                                                       double date)
{
  const std::string note = trimmed(text);
  const StepNote entry{stepKey, note, date};
  return detail::replaceEntry(file_, detail::WalkthroughJSONFile::fileName(identity, version, kNotesSuffix),
                              stepKey, note.empty() ? nullptr : &entry, decodeNote, encodeNote);
}

} // namespace quarn
