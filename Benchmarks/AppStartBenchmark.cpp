// Start of the application to its first painted window (the application quits right after that paint).
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

void BM_AppStartToFirstPaint(benchmark::State& state)
{
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char program[] = OSTRELTOLV_APP_PATH;
  char flag[] = "--quit-after-first-paint";
  char* argv[] = {program, flag, nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the application");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the application did not exit cleanly");
      return;
    }
  }
}
BENCHMARK(BM_AppStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
