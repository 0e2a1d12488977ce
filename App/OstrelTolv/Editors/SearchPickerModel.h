#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "QuarnKit/GameData/SpeciesInfo.h"

namespace ostrel {

// The search text as matched: spaces and tabs trimmed from both ends (line breaks kept), lower-cased.
QString pickerNeedle(const QString& query);

// How a row matches the needle: its name is the needle, or its name or number merely contains it.
enum class PickerMatch { exactName, contains };

// How `name`, compared lower-cased, matches the needle; nothing when it does not contain it.
std::optional<PickerMatch> pickerNameMatch(const QString& name, const QString& needle);
// Item rows: 0 matches when "none" contains the needle; any other item when its display name or its decimal
// ID contains it.
std::optional<PickerMatch> itemPickerMatch(std::int64_t itemID, const QString& displayName,
                                           const QString& needle);
// Species rows: the name, the national number in decimal, or the number zero-padded to three digits contains
// the needle (the padded form applies to every number, those below 1 included).
std::optional<PickerMatch> speciesPickerMatch(const quarn::SpeciesInfo& species, const QString& needle);
// The item field's rows: 0 first, then `options` in order without their zeros (other repeats kept).
std::vector<std::int64_t> itemPickerRows(const std::vector<std::int64_t>& options);

// Which part of an open picker has the keyboard.
enum class PickerFocus { none, search, list };

// What a key handler did: whether it consumed the key, and the row to scroll into view.
struct PickerKeyResult {
  bool consumed = false;
  std::optional<std::size_t> scrollTo;
  friend bool operator==(const PickerKeyResult&, const PickerKeyResult&) = default;
};

// The state and keyboard rules of a search picker: the offered options, the query, the keyboard highlight,
// which part has focus and whether the popup is open. The filtered list is derived on each use: the rows
// `match` accepts in option order, except that rows whose name is exactly what was typed come first, so
// Return with nothing highlighted takes the row named ("mew" gives Mew, not Mewtwo). Options are identified
// by `idOf` (repeated IDs stay separate rows; the highlight and the scroll target take the first row of an
// ID); `select` receives a committed or clicked ID.
template <typename Option, typename Id> class SearchPickerModel {
public:
  using IdOf = std::function<Id(const Option&)>;
  // Nothing for a row that does not match.
  using Matcher = std::function<std::optional<PickerMatch>(const Option&, const QString& needle)>;
  using Select = std::function<void(const Id&)>;

  SearchPickerModel(IdOf idOf, Matcher match, Select select)
      : idOf_(std::move(idOf)), match_(std::move(match)), select_(std::move(select))
  {
  }

  void setOptions(std::vector<Option> options) { options_ = std::move(options); }
  const std::vector<Option>& options() const { return options_; }

  std::vector<Option> filtered() const
  {
    const QString needle = pickerNeedle(query_);
    if (needle.isEmpty())
      return options_;
    std::vector<Option> out;
    std::vector<const Option*> rest;
    for (const Option& option : options_) {
      const std::optional<PickerMatch> match = match_(option, needle);
      if (match == PickerMatch::exactName)
        out.push_back(option);
      else if (match)
        rest.push_back(&option);
    }
    out.reserve(out.size() + rest.size());
    for (const Option* option : rest)
      out.push_back(*option);
    return out;
  }

  std::vector<Id> filteredIDs() const
  {
    std::vector<Id> ids;
    for (const Option& option : filtered())
      ids.push_back(idOf_(option));
    return ids;
  }

  const QString& query() const { return query_; }
  // A different query clears the highlight.
  void setQuery(const QString& query)
  {
    if (query == query_)
      return;
    query_ = query;
    highlighted_.reset();
  }

  const std::optional<Id>& highlighted() const { return highlighted_; }
  // Highlights `id` (a caller's current value) when it is listed; otherwise the highlight stays.
  void highlight(const Id& id)
  {
    if (position(filteredIDs(), id))
      highlighted_ = id;
  }
  PickerFocus focus() const { return focus_; }
  bool isPresented() const { return presented_; }

  // Opening gives the search field the keyboard; query and highlight are kept from the last opening.
  void present()
  {
    presented_ = true;
    focus_ = PickerFocus::search;
  }
  void dismiss()
  {
    presented_ = false;
    focus_ = PickerFocus::none;
  }

  // Down in the search field: highlights the first row unless the highlight is still listed, then moves
  // the keyboard into the list (without scrolling). Not consumed when nothing is listed.
  PickerKeyResult searchDown()
  {
    const std::vector<Id> ids = filteredIDs();
    if (ids.empty())
      return {};
    if (!highlighted_ || !position(ids, *highlighted_))
      highlighted_ = ids.front();
    focus_ = PickerFocus::list;
    return {true, std::nullopt};
  }

  // Return in the search field: commits the highlight, else the first row.
  PickerKeyResult searchReturn()
  {
    const std::vector<Id> ids = filteredIDs();
    std::optional<Id> candidate = highlighted_;
    if (!candidate && !ids.empty())
      candidate = ids.front();
    return commit(candidate, ids);
  }

  // Up (-1) and Down (+1) in the list. Up from the first row, or with nothing highlighted, hands the
  // keyboard back to the search field and keeps the highlight; otherwise the highlight moves, clamped to
  // the list, and its row is scrolled into view.
  PickerKeyResult moveHighlight(int step)
  {
    const std::vector<Id> ids = filteredIDs();
    if (ids.empty())
      return {};
    const auto at = highlighted_ ? position(ids, *highlighted_) : std::nullopt;
    if (at) {
      if (step < 0 && *at == 0) {
        focus_ = PickerFocus::search;
        return {true, std::nullopt};
      }
      const auto last = static_cast<std::ptrdiff_t>(ids.size()) - 1;
      const auto next = static_cast<std::size_t>(std::clamp(
          static_cast<std::ptrdiff_t>(*at) + static_cast<std::ptrdiff_t>(step), std::ptrdiff_t{0}, last));
      highlighted_ = ids[next];
      return {true, next};
    }
    if (step >= 0) {
      highlighted_ = ids.front();
      return {true, std::size_t{0}};
    }
    focus_ = PickerFocus::search;
    return {true, std::nullopt};
  }

  // Return in the list: commits the highlight only.
  PickerKeyResult listReturn() { return commit(highlighted_, filteredIDs()); }

  // A click on a row.
  void pick(const Id& id)
  {
    select_(id);
    dismiss();
  }

private:
  static std::optional<std::size_t> position(const std::vector<Id>& ids, const Id& id)
  {
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end())
      return std::nullopt;
    return static_cast<std::size_t>(it - ids.begin());
  }

  // A listed candidate is handed to `select` and closes the picker; anything else is not consumed. The
  // query and the highlight stay.
  PickerKeyResult commit(const std::optional<Id>& candidate, const std::vector<Id>& ids)
  {
    if (!candidate || !position(ids, *candidate))
      return {};
    select_(*candidate);
    dismiss();
    return {true, std::nullopt};
  }

  IdOf idOf_;
  Matcher match_;
  Select select_;
  std::vector<Option> options_;
  QString query_;
  std::optional<Id> highlighted_;
  PickerFocus focus_ = PickerFocus::none;
  bool presented_ = false;
};

} // namespace ostrel
