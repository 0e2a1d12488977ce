#include "Support/ControllingTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarn::test {

std::optional<bool> takesControllingTerminal(const std::function<void(const std::string& terminal)>& open)
{
  constexpr int taken = 1;
  constexpr int notTaken = 0;
  constexpr int noTerminal = 2;
  const pid_t child = ::fork();
  if (child < 0)
    return std::nullopt;
  if (child == 0) {
    // A session leader without a controlling terminal acquires the first terminal it opens without
    // O_NOCTTY; /dev/tty opens only once it has one.
    if (::setsid() < 0)
      ::_exit(noTerminal);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    const char* name =
        master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    if (name == nullptr)
      ::_exit(noTerminal);
    open(name);
    ::_exit(::open("/dev/tty", O_RDWR | O_NOCTTY) >= 0 ? taken : notTaken);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == noTerminal)
    return std::nullopt;
  return WEXITSTATUS(status) == taken;
}

} // namespace quarn::test
