#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace ostrel {

class FontConfigWarmup;

// A launch while an instance of the application runs: it hands the file it was given to that instance's
// window and ends.
namespace SecondLaunch {

// How the launch ends: its exit status and what it says (empty when nothing).
struct Ending {
  int status = 0;
  QString message;
};

// Hands `fileName` (the file named on the command line, spelled as the system spells it; none only brings
// the window forward) to the instance listening at `serverName`. Nothing when there is no instance: the
// launch goes on to open its own window. Otherwise status 0 when the instance took the file, else 1 and a
// message that names the file and, when this side refused to send it, why: `refusal`, when set, is the
// launch's own reason to refuse its request. An instance that does not answer within `timeoutMilliseconds`
// ends the launch all the same, with status 1 and words that say so: its message, once sent, is never sent
// again, and the instance may still open the file. An ending comes only once `fontConfig` has finished
// reading: the process ends next, and the application's end tears down the font configuration the warm-up
// reads.
std::optional<Ending> handOff(const QString& serverName, const std::optional<QByteArray>& fileName,
                              int timeoutMilliseconds, FontConfigWarmup& fontConfig,
                              const QString& refusal = QString());

// Says how the launch ends where the player sees it: a failure in a message box (the launch may come from
// the file manager, with no terminal), and on the standard error.
void tell(const Ending& ending);

} // namespace SecondLaunch
} // namespace ostrel
