#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quarn::test {

// Whether `open`, handed the path of a terminal, makes it the controlling terminal of a session that has
// none: it runs in a child process that starts a new session, then opens a fresh pseudo-terminal's path
// through `open`. Nothing when no pseudo-terminal can be made here.
std::optional<bool> takesControllingTerminal(const std::function<void(const std::string& terminal)>& open);

} // namespace quarn::test
