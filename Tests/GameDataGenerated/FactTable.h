#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quarn::test {

// One fact table of Tools/gamedata/facts as its rows: each row maps the header's column names to the field
// texts (an absent field reads as the empty text). Leading "#" lines describe the table and are skipped;
// fields follow RFC 4180 quoting. A missing file gives no rows and an error message.
struct FactTable {
  std::vector<std::map<std::string, std::string>> rows;
  std::string error;

  // The GameVersion raw values of a fact table's versions text: groups ("rb", "hgss", ...) and raw values,
  // separated by spaces.
  static std::vector<std::string> versionsOf(const std::string& text)
  {
    static const std::map<std::string, std::vector<std::string>> groups = {
        {"rb", {"red", "blue"}},
        {"y", {"yellow"}},
        {"rby", {"red", "blue", "yellow"}},
        {"gs", {"gold", "silver"}},
        {"c", {"crystal"}},
        {"gsc", {"gold", "silver", "crystal"}},
        {"rs", {"ruby", "sapphire"}},
        {"e", {"emerald"}},
        {"rse", {"ruby", "sapphire", "emerald"}},
        {"frlg", {"fireRed", "leafGreen"}},
        {"dp", {"diamond", "pearl"}},
        {"pt", {"platinum"}},
        {"dppt", {"diamond", "pearl", "platinum"}},
        {"hgss", {"heartGold", "soulSilver"}},
        {"bw", {"black", "white"}},
        {"b2w2", {"black2", "white2"}},
    };
    std::vector<std::string> out;
    std::istringstream words(text);
    for (std::string token; words >> token;) {
      const auto group = groups.find(token);
      if (group == groups.end()) {
        out.push_back(token);
      } else {
        out.insert(out.end(), group->second.begin(), group->second.end());
      }
    }
    return out;
  }

  static FactTable read(const std::string& name)
  {
    FactTable table;
    const std::filesystem::path path =
        std::filesystem::path(QUARN_SOURCE_DIR) / "Tools" / "gamedata" / "facts" / (name + ".csv");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      table.error = "cannot read " + path.string();
      return table;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text;
    std::istringstream lines(buffer.str());
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with('#')) {
        text += line + '\n';
      }
    }
    const auto records = parse(text);
    if (records.empty()) {
      table.error = path.string() + " has no header";
      return table;
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
      std::map<std::string, std::string> row;
      for (std::size_t c = 0; c < records[0].size(); ++c) {
        row[records[0][c]] = c < records[r].size() ? records[r][c] : std::string();
      }
      table.rows.push_back(std::move(row));
    }
    return table;
  }

private:
  static std::vector<std::vector<std::string>> parse(const std::string& text)
  {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (quoted) {
        if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else if (c == '"') {
          quoted = false;
        } else {
          field += c;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        record.push_back(std::move(field));
        field.clear();
      } else if (c == '\n' || c == '\r') {
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
          ++i;
        }
        record.push_back(std::move(field));
        field.clear();
        if (!(record.size() == 1 && record[0].empty())) {
          records.push_back(std::move(record));
        }
        record.clear();
      } else {
        field += c;
      }
    }
    if (!field.empty() || !record.empty()) {
      record.push_back(std::move(field));
      records.push_back(std::move(record));
    }
    return records;
  }
};

// `list` one entry a line, indented, for a failure message: the first `limit` entries and how many more.
inline std::string lines(const std::vector<std::string>& list, std::size_t limit = 40)
{
  std::string out;
  for (std::size_t i = 0; i < list.size() && i < limit; ++i)
    out += "\n  " + list[i];
  if (list.size() > limit)
    out += "\n  … and " + std::to_string(list.size() - limit) + " more";
  return out;
}

} // namespace quarn::test
