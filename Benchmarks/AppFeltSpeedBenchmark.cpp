// What a player waits for, on the platform the process runs on (run it under xvfb-run with
// QT_QPA_PLATFORM=xcb: scripts/felt-speed.sh): the whole application in a shown 1440×900 window, each figure
// the wall time from the input to the end of the last paint it causes (the window's dirty region painted and
// flushed to the display server), with the process's CPU time beside it. Every benchmark reports the median
// of its iterations as the counters `wall_ms` and `cpu_ms`. The launches start the application's own
// executable with `--quit-after-first-paint` and time it to its exit; the floor row does the same with a bare
// window. The pane fade is left out (reduce
// motion): the first frame of a switch is then the whole new pane, not a nearly transparent one.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define OSTREL_PROFILE_ON CALLGRIND_START_INSTRUMENTATION
#define OSTREL_PROFILE_OFF CALLGRIND_STOP_INSTRUMENTATION
#else
#define OSTREL_PROFILE_ON
#define OSTREL_PROFILE_OFF
#endif

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QWindow>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen45/ModernBrowserView.h"
#include "OstrelTolv/Platform/PoolTask.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/GeneratedData.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double cpuMilliseconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Wall and CPU samples of one benchmark, reported as medians.
struct Samples {
  std::vector<double> wall;
  std::vector<double> cpu;
  void report(benchmark::State& state) const
  {
    state.counters["wall_ms"] = median(wall);
    state.counters["cpu_ms"] = median(cpu);
    if (!wall.empty())
      state.counters["fastest_ms"] = *std::min_element(wall.begin(), wall.end());
  }
};

// Counts the paint events of every widget.
class PaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return QObject::eventFilter(watched, event);
  }
};

PaintCounter& paintCounter()
{
  static PaintCounter* counter = [] {
    auto* made = new PaintCounter;
    qApp->installEventFilter(made);
    return made;
  }();
  return *counter;
}

// Runs the event loop's work until it is quiet: posted events (layout, queued calls, the window's update
// request that paints and flushes its dirty region) and the display server's events. Returns the wall and
// CPU clock at the end of the last turn that painted (or now, when nothing painted).
std::pair<Clock::time_point, double> settle()
{
  PaintCounter& counter = paintCounter();
  Clock::time_point wall = Clock::now();
  double cpu = cpuMilliseconds();
  int quiet = 0;
  while (quiet < 3) {
    const int before = counter.paints;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (counter.paints != before) {
      wall = Clock::now();
      cpu = cpuMilliseconds();
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  return {wall, cpu};
}

// Lets timers and animations run for `ms` (untimed, between samples).
void idle(int ms)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
}

// Times `act` to the end of its paint, `iterations` times; `prepare` runs untimed before each.
void measure(benchmark::State& state, const std::function<void(int)>& act,
             const std::function<void(int)>& prepare = {}, int pauseMs = 20)
{
  Samples samples;
  int i = 0;
  for (auto _ : state) {
    if (prepare)
      prepare(i);
    idle(pauseMs);
    // Under `valgrind --tool=callgrind --instr-atstart=no` only the timed part is profiled.
    OSTREL_PROFILE_ON;
    const Clock::time_point start = Clock::now();
    const double cpuStart = cpuMilliseconds();
    act(i);
    const auto [end, cpuEnd] = settle();
    OSTREL_PROFILE_OFF;
    const double wall = std::chrono::duration<double, std::milli>(end - start).count();
    state.SetIterationTime(wall / 1e3);
    samples.wall.push_back(wall);
    samples.cpu.push_back(cpuEnd - cpuStart);
    ++i;
  }
  samples.report(state);
}

// MARK: Saves

quarn::Pk3 gen3Record(std::uint16_t species, std::int64_t level, bool shiny, bool party)
{
  ostrel::GameDataService& data = ostrel::GameDataService::shared();
  const auto info = data.species(species);
  const quarn::BaseStats base = info ? info->baseStats : quarn::BaseStats{50, 50, 50, 50, 50, 50};
  const std::string speciesName = info ? info->name : std::string("POKEMON");
  const quarn::Gen3Name name =
      quarn::Gen3Name::defaultSpeciesName(QString::fromStdString(speciesName).toUpper().toStdString());
  const quarn::Pk3::Template t(species, level, species % 25, quarn::IVSpread{31, 25, 28, 30, 20, 27},
                               quarn::EVSpread{}, {33, 98}, {35, 30}, {0, 0}, 0, 70, 0, name, "MAY", 12345,
                               54321, shiny, std::nullopt, info ? info->genderRatio : 127, 4, 5, 16, 3, 0,
                               quarn::Pk3::englishLanguage);
  return quarn::Pk3::create(t, base, data.growthRate(species), party);
}

// Emerald with a party of four and twelve Pokémon in the first box.
quarn::Bytes emeraldImage()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  const std::uint16_t party[] = {6, 25, 130, 94};
  builder.money(148200).partyCount(4);
  for (int i = 0; i < 4; ++i)
    builder.partyRecord(i, gen3Record(party[i], 40 + i, false, true).raw());
  const std::uint16_t boxed[] = {1, 4, 7, 149, 143, 65, 248, 197, 133, 81, 113, 150};
  for (int i = 0; i < 12; ++i)
    builder.boxRecord(0, i * 2, gen3Record(boxed[i], 10 + i * 4, false, false).raw());
  return builder.build();
}

// A full party and a full first box of a Generation IV or V save.
template <class Save, class Record> quarn::Bytes filledModern(const quarn::Bytes& blank)
{
  constexpr quarn::BaseStats base{70, 80, 70, 80, 70, 70};
  Save save(blank);
  for (int i = 0; i < 6; ++i) {
    quarn::Pk4Template t;
    t.species = 390 + i;
    t.level = 30 + i;
    t.moves = {33, 45};
    save.addToParty(Record::create(t, base, 0, true));
  }
  for (std::int64_t slot = 0; slot < Save::monsPerBox; ++slot) {
    quarn::Pk4Template t;
    t.species = 1 + slot * 7;
    t.level = 5 + slot;
    save.setBoxPokemon(Record::create(t, base, 0, false), 0, slot);
  }
  return save.serialized();
}

// Platinum with a full party and a full first box.
quarn::Bytes platinumImage()
{
  return filledModern<quarn::Gen4Save, quarn::Pk4>(
      quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
}

// Black 2 with a full party and a full first box.
quarn::Bytes black2Image()
{
  return filledModern<quarn::Gen5Save, quarn::Pk5>(
      quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::black2White2).build());
}

// Red with a full party and twenty Pokémon in the current box.
quarn::Bytes redImage()
{
  return quarn::test::Gen1ImageBuilder()
      .trainerName("RED")
      .selectedBoxByte(0x80)
      .currentBox(std::vector<quarn::test::Gen1Mon>(20))
      .party(std::vector<quarn::test::Gen1Mon>(6))
      .build();
}

// Crystal with a full party and twenty Pokémon in the first box.
quarn::Bytes crystalImage()
{
  return quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::crystal)
      .trainerName("GOLD")
      .party(std::vector<quarn::test::Gen2Mon>(6))
      .box(0, std::vector<quarn::test::Gen2Mon>(20))
      .build();
}

// MARK: The application

// An update manager that never looks for updates nor asks to.
class QuietUpdates : public ostrel::UpdateManager {
public:
  using UpdateManager::UpdateManager;
  void onLaunch() override {}
};

struct World {
  QTemporaryDir dir;
  QString emerald;
  QString platinum;
  std::unique_ptr<ostrel::UserDefaults> defaults;
  std::unique_ptr<QuietUpdates> updates;
  std::unique_ptr<ostrel::OstrelTolvApp> app;
  QString openPath;

  ostrel::RootView& root() { return app->rootView(); }
  QWidget& window() { return app->window(); }
};

World* world()
{
  static World* made = []() -> World* {
    if (!ostrel::bench::installGeneratedServices(ostrel::bench::SharedServices::gameDataAndEncyclopedia))
      return nullptr;
    auto* w = new World;
    // As the application does before it starts. FELT_FILL_THREADS=n gives the main thread's fills n threads
    // beside the painters at work (comparisons only).
    ostrel::PoolTask::setUpPools(qEnvironmentVariableIntValue("FELT_FILL_THREADS"));
    // FELT_POOL_THREADS=n sets the thread count of the pool the raster engine hands large fills to instead
    // (comparisons only).
    if (const int threads = qEnvironmentVariableIntValue("FELT_POOL_THREADS"); threads > 0)
      QThreadPool::globalInstance()->setMaxThreadCount(threads);
    qputenv("OSTRELTOLV_APP_SUPPORT_DIR", w->dir.filePath(QStringLiteral("support")).toUtf8());
    ostrel::AccessibilityPrefs::shared().setReduceMotion(true);
    w->emerald = ostrel::bench::writeSaveFile(w->dir, QStringLiteral("Emerald.sav"), emeraldImage());
    w->platinum = ostrel::bench::writeSaveFile(w->dir, QStringLiteral("Platinum.sav"), platinumImage());
    w->defaults = std::make_unique<ostrel::UserDefaults>(w->dir.filePath(QStringLiteral("settings.ini")));
    w->updates = std::make_unique<QuietUpdates>(*w->defaults);
    w->app = std::make_unique<ostrel::OstrelTolvApp>(QStringList{QStringLiteral("OstrelTolv")}, *w->defaults,
                                                     *w->updates);
    ostrel::SavePanels::setPanelsForTesting(
        [w](QWidget*, const QString&, const QString&) -> std::optional<QString> { return w->openPath; }, {});
    w->app->start();
    w->window().resize(1440, 900);
    w->window().show();
    if (QWindow* handle = w->window().windowHandle())
      handle->requestActivate();
    idle(300);
    return w;
  }();
  return made;
}

World* ready(benchmark::State& state)
{
  World* w = world();
  if (!w)
    state.SkipWithError(ostrel::bench::kMissingGameData);
  return w;
}

void openSave(World& w, const QString& path)
{
  if (w.app->document().fileURL() != path)
    w.app->openFile(path);
  idle(50);
}

void showTab(World& w, ostrel::AppTab tab)
{
  w.root().setTab(tab);
  idle(50);
}

// The world with its save `save` open on `tab`; null (the benchmark skipped) without game data.
World* readyOn(benchmark::State& state, QString World::*save, ostrel::AppTab tab)
{
  World* w = ready(state);
  if (w) {
    openSave(*w, w->*save);
    showTab(*w, tab);
  }
  return w;
}

template <class T = QWidget> T* find(World& w, const QString& name)
{
  return w.window().findChild<T*>(name);
}

void press(QWidget* target, Qt::Key key, const QString& text = {})
{
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &up);
}

void click(QWidget* target, const QPoint& at)
{
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &up);
}

// "pika" typed and erased again, one key per sample.
void typeInto(benchmark::State& state, QLineEdit* edit)
{
  if (!edit) {
    state.SkipWithError("no search field");
    return;
  }
  edit->setFocus();
  edit->clear();
  idle(50);
  const QString word = QStringLiteral("pika");
  measure(state, [&](int i) {
    const int step = i % 8;
    if (step < 4)
      press(edit, static_cast<Qt::Key>(Qt::Key_A + (word[step].unicode() - 'a')), word.mid(step, 1));
    else
      press(edit, Qt::Key_Backspace);
  });
}

// MARK: Launch

// The executable a launch row starts: the application (FELT_APP=path starts another build's, so both builds'
// launches are timed by the same harness) or the bare window of the floor row.
std::string launchedProgram(bool floor)
{
  if (floor)
    return OSTREL_BARE_WINDOW_PATH;
  if (const QByteArray other = qgetenv("FELT_APP"); !other.isEmpty())
    return other.toStdString();
  return OSTRELTOLV_APP_PATH;
}

// Starts `program` with `--quit-after-first-paint` (and the save built by `image`, when given) in a fresh
// home, and times it from the start to its exit after the first painted frame.
void launch(benchmark::State& state, const std::string& program, const char* save = nullptr,
            quarn::Bytes (*image)() = nullptr)
{
  QTemporaryDir home;
  QString savePath;
  if (image) {
    if (!ostrel::bench::installGeneratedServices(ostrel::bench::SharedServices::gameDataAndEncyclopedia)) {
      state.SkipWithError(ostrel::bench::kMissingGameData);
      return;
    }
    savePath = ostrel::bench::writeSaveFile(home, QStringLiteral("game.sav"), image());
    // FELT_SAVES_DIR=folder keeps a copy of the save there, to profile a launch by hand.
    if (const QString folder = qEnvironmentVariable("FELT_SAVES_DIR"); !folder.isEmpty())
      QFile::copy(savePath, QDir(folder).filePath(QString::fromLatin1(save) + QStringLiteral(".sav")));
  }
  const std::string flag = "--quit-after-first-paint";
  const std::string file = savePath.toStdString();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0 &&
        entry.rfind("OSTRELTOLV_APP_SUPPORT_DIR=", 0) != 0)
      env.push_back(entry);
  }
  const std::string root = home.path().toStdString();
  env.push_back("HOME=" + root);
  env.push_back("XDG_CONFIG_HOME=" + root + "/config");
  env.push_back("XDG_DATA_HOME=" + root + "/data");
  env.push_back("XDG_CACHE_HOME=" + root + "/cache");
  env.push_back("XDG_RUNTIME_DIR=" + root);
  std::vector<char*> envp;
  for (std::string& entry : env)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(flag.c_str())};
  if (image)
    argv.push_back(const_cast<char*>(file.c_str()));
  argv.push_back(nullptr);
  Samples samples;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("cannot start the application");
      return;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the application did not exit cleanly");
      return;
    }
    state.SetIterationTime(wall / 1e3);
    samples.wall.push_back(wall);
    samples.cpu.push_back(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  }
  samples.report(state);
}

// The floor: a bare Qt Widgets window of the same size, on the same platform, timed the same way.
void Floor_BareWindow(benchmark::State& state)
{
  launch(state, launchedProgram(true));
}
void Launch_NoSave(benchmark::State& state)
{
  launch(state, launchedProgram(false));
}
// One save of each generation, named on the command line.
void Launch_Red(benchmark::State& state)
{
  launch(state, launchedProgram(false), "red", redImage);
}
void Launch_Crystal(benchmark::State& state)
{
  launch(state, launchedProgram(false), "crystal", crystalImage);
}
void Launch_Emerald(benchmark::State& state)
{
  launch(state, launchedProgram(false), "emerald", emeraldImage);
}
void Launch_Platinum(benchmark::State& state)
{
  launch(state, launchedProgram(false), "platinum", platinumImage);
}
void Launch_Black2(benchmark::State& state)
{
  launch(state, launchedProgram(false), "black2", black2Image);
}

// MARK: Open from the menu

QAction* openAction(World& w)
{
  for (QAction* action : w.window().findChildren<QAction*>())
    if (action->shortcut() == QKeySequence(QKeySequence::Open))
      return action;
  return nullptr;
}

// Opens `path` through the menu's "Open Save…" with the other save open before each sample.
void openFromMenu(benchmark::State& state, bool gen3)
{
  World* w = ready(state);
  if (!w)
    return;
  QAction* open = openAction(*w);
  if (!open) {
    state.SkipWithError("no Open action");
    return;
  }
  showTab(*w, ostrel::AppTab::workbench);
  const QString target = gen3 ? w->emerald : w->platinum;
  const QString other = gen3 ? w->platinum : w->emerald;
  measure(
      state,
      [&](int) {
        w->openPath = target;
        open->trigger();
      },
      [&](int) { openSave(*w, other); });
}

void OpenFromMenu_Emerald(benchmark::State& state)
{
  openFromMenu(state, true);
}
void OpenFromMenu_Platinum(benchmark::State& state)
{
  openFromMenu(state, false);
}

// MARK: Tab switches

// Switches to `tab` from the tab before it in the rail (from the last for the first).
void tabSwitch(benchmark::State& state, bool gen3, ostrel::AppTab tab)
{
  World* w = ready(state);
  if (!w)
    return;
  openSave(*w, gen3 ? w->emerald : w->platinum);
  const int index = static_cast<int>(tab);
  const auto from = static_cast<ostrel::AppTab>(index == 0 ? 4 : index - 1);
  measure(
      state, [&](int) { w->root().setTab(tab); }, [&](int) { showTab(*w, from); });
}

#define OSTREL_TAB_BENCHMARKS(save, gen3)                                                                    \
  void TabSwitch_##save##_Workbench(benchmark::State& s)                                                     \
  {                                                                                                          \
    tabSwitch(s, gen3, ostrel::AppTab::workbench);                                                           \
  }                                                                                                          \
  void TabSwitch_##save##_Dozoduz(benchmark::State& s)                                                       \
  {                                                                                                          \
    tabSwitch(s, gen3, ostrel::AppTab::dozoduz);                                                             \
  }                                                                                                          \
  void TabSwitch_##save##_Walkthrough(benchmark::State& s)                                                   \
  {                                                                                                          \
    tabSwitch(s, gen3, ostrel::AppTab::walkthrough);                                                         \
  }                                                                                                          \
  void TabSwitch_##save##_ItemTolv(benchmark::State& s)                                                      \
  {                                                                                                          \
    tabSwitch(s, gen3, ostrel::AppTab::itemTolv);                                                            \
  }                                                                                                          \
  void TabSwitch_##save##_Records(benchmark::State& s)                                                       \
  {                                                                                                          \
    tabSwitch(s, gen3, ostrel::AppTab::records);                                                             \
  }
OSTREL_TAB_BENCHMARKS(Emerald, true)
OSTREL_TAB_BENCHMARKS(Platinum, false)

// MARK: Search keystrokes

void Keystroke_DozoduzSearch(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::dozoduz);
  if (!w)
    return;
  auto* field = find(*w, QStringLiteral("dozoduz.search"));
  typeInto(state, field ? field->findChild<QLineEdit*>() : nullptr);
}

void Keystroke_ItemTolvSearch(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::itemTolv);
  if (!w)
    return;
  auto* field = find(*w, QStringLiteral("itemTolv.search"));
  typeInto(state, field ? field->findChild<QLineEdit*>() : nullptr);
}

void Keystroke_WalkthroughSearch(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::walkthrough);
  if (!w)
    return;
  auto* edit = find<QLineEdit>(*w, QStringLiteral("walkSearch"));
  if (edit && !edit->isVisible())
    if (auto* toggle = find<QAbstractButton>(*w, QStringLiteral("walkSearch.toggle"))) {
      toggle->click();
      idle(50);
    }
  typeInto(state, edit);
  if (auto* toggle = find<QAbstractButton>(*w, QStringLiteral("walkSearch.toggle"));
      toggle && edit && edit->isVisible())
    toggle->click();
  idle(50);
}

void Keystroke_StorageSearch(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::workbench);
  if (!w)
    return;
  w->app->browser().setSelection(ostrel::StorageSelection::box(0));
  idle(50);
  // The search row opens from the box's magnifying glass.
  for (auto* button : w->root().pane()->findChildren<QAbstractButton*>())
    if (button->accessibleName() == QStringLiteral("Search") && button->isVisible()) {
      button->click();
      idle(100);
      break;
    }
  QLineEdit* edit = nullptr;
  for (auto* candidate : w->root().pane()->findChildren<QLineEdit*>())
    if (candidate->placeholderText().startsWith(QStringLiteral("Search Pok")))
      edit = candidate;
  typeInto(state, edit);
  if (edit)
    press(edit, Qt::Key_Escape);
  idle(50);
}

// MARK: Selections

void Select_DozoduzSpecies(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::dozoduz);
  if (!w)
    return;
  QListView* list = nullptr;
  for (auto* candidate : w->root().pane()->findChildren<QListView*>())
    if (candidate->isVisible() && candidate->model() && candidate->model()->rowCount() > 20)
      list = candidate;
  if (!list) {
    state.SkipWithError("no species list");
    return;
  }
  measure(state, [&](int i) {
    const QRect row = list->visualRect(list->model()->index(i % 2 ? 3 : 6, 0));
    click(list->viewport(), row.center());
  });
}

// Two steps of the first chapter in turn.
void Select_WalkthroughStep(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::walkthrough);
  if (!w)
    return;
  std::vector<QWidget*> steps;
  for (auto* candidate : w->root().pane()->findChildren<QWidget*>()) {
    const QString name = candidate->objectName();
    if (name.startsWith(QStringLiteral("walkStep.")) && name.count(QLatin1Char('.')) >= 3 &&
        !name.endsWith(QStringLiteral(".status")) && candidate->isVisible())
      steps.push_back(candidate);
  }
  if (steps.size() < 2) {
    state.SkipWithError("no steps");
    return;
  }
  measure(state, [&](int i) {
    QWidget* step = steps[i % 2];
    click(step, QPoint(step->width() / 2, std::min(step->height() / 2, 12)));
  });
}

void Select_Gen3Pokemon(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::workbench);
  if (!w)
    return;
  ostrel::BrowserModel& browser = w->app->browser();
  measure(state, [&](int i) {
    browser.navigate(i % 2 ? ostrel::SlotLocation::party(1) : ostrel::SlotLocation::party(2));
  });
}

// Party and box in turn: the inspector moves between the two kinds of slot.
void Select_Gen4PartyAndBox(benchmark::State& state)
{
  World* w = readyOn(state, &World::platinum, ostrel::AppTab::workbench);
  if (!w)
    return;
  auto* view = qobject_cast<ostrel::ModernBrowserView*>(w->root().pane());
  if (!view) {
    state.SkipWithError("no Generation IV browser");
    return;
  }
  measure(state, [&](int i) {
    view->setSelectedSlot(i % 2 ? ostrel::ModernSlot::party(1) : ostrel::ModernSlot::boxSlot(0, 3));
  });
}

void Select_Gen4Party(benchmark::State& state)
{
  World* w = readyOn(state, &World::platinum, ostrel::AppTab::workbench);
  if (!w)
    return;
  auto* view = qobject_cast<ostrel::ModernBrowserView*>(w->root().pane());
  if (!view) {
    state.SkipWithError("no Generation IV browser");
    return;
  }
  measure(state, [&](int i) { view->setSelectedSlot(ostrel::ModernSlot::party(i % 2 ? 1 : 2)); });
}

// MARK: Records

void RecordsRepaint(benchmark::State& state, bool gen3)
{
  World* w = ready(state);
  if (!w)
    return;
  openSave(*w, gen3 ? w->emerald : w->platinum);
  showTab(*w, ostrel::AppTab::records);
  QWidget* pane = w->root().pane();
  measure(state, [&](int) { pane->update(); });
}

void RecordsRepaint_Emerald(benchmark::State& state)
{
  RecordsRepaint(state, true);
}
void RecordsRepaint_Platinum(benchmark::State& state)
{
  RecordsRepaint(state, false);
}

// The whole window painted again (an expose).
void WindowRepaint_Workbench(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::workbench);
  if (!w)
    return;
  measure(state, [&](int) { w->window().update(); });
}

// A live resize: the window made 8 pixels narrower and 4 lower every 16 ms, as dragging its corner does, each
// sample one frame from the resize to the end of its paint.
void LiveResize_Workbench(benchmark::State& state)
{
  World* w = readyOn(state, &World::emerald, ostrel::AppTab::workbench);
  if (!w)
    return;
  const QSize start = w->window().size();
  measure(
      state,
      [&](int i) {
        const QSize size(start.width() - 8 * (i + 1), start.height() - 4 * (i + 1));
        w->window().resize(size);
        // The display server confirms the size before the frame is painted.
        QElapsedTimer confirmed;
        confirmed.start();
        while (w->window().size() != size && confirmed.elapsed() < 500)
          QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      },
      {}, 16);
  w->window().resize(start);
  idle(100);
}

void configure(benchmark::internal::Benchmark* b, int iterations)
{
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations);
}

} // namespace

#define OSTREL_FELT(name, iterations) BENCHMARK(name)->Apply([](auto* b) { configure(b, iterations); })

OSTREL_FELT(Floor_BareWindow, 15);
OSTREL_FELT(Launch_NoSave, 15);
OSTREL_FELT(Launch_Red, 15);
OSTREL_FELT(Launch_Crystal, 15);
OSTREL_FELT(Launch_Emerald, 15);
OSTREL_FELT(Launch_Platinum, 15);
OSTREL_FELT(Launch_Black2, 15);
OSTREL_FELT(OpenFromMenu_Emerald, 15);
OSTREL_FELT(OpenFromMenu_Platinum, 15);
OSTREL_FELT(TabSwitch_Emerald_Workbench, 11);
OSTREL_FELT(TabSwitch_Emerald_Dozoduz, 11);
OSTREL_FELT(TabSwitch_Emerald_Walkthrough, 11);
OSTREL_FELT(TabSwitch_Emerald_ItemTolv, 11);
OSTREL_FELT(TabSwitch_Emerald_Records, 11);
OSTREL_FELT(TabSwitch_Platinum_Workbench, 11);
OSTREL_FELT(TabSwitch_Platinum_Dozoduz, 11);
OSTREL_FELT(TabSwitch_Platinum_Walkthrough, 11);
OSTREL_FELT(TabSwitch_Platinum_ItemTolv, 11);
OSTREL_FELT(TabSwitch_Platinum_Records, 11);
OSTREL_FELT(Keystroke_DozoduzSearch, 24);
OSTREL_FELT(Keystroke_ItemTolvSearch, 24);
OSTREL_FELT(Keystroke_WalkthroughSearch, 24);
OSTREL_FELT(Keystroke_StorageSearch, 24);
OSTREL_FELT(Select_DozoduzSpecies, 16);
OSTREL_FELT(Select_WalkthroughStep, 16);
OSTREL_FELT(Select_Gen3Pokemon, 16);
OSTREL_FELT(Select_Gen4Party, 16);
OSTREL_FELT(Select_Gen4PartyAndBox, 16);
OSTREL_FELT(RecordsRepaint_Emerald, 16);
OSTREL_FELT(RecordsRepaint_Platinum, 16);
OSTREL_FELT(WindowRepaint_Workbench, 16);
OSTREL_FELT(LiveResize_Workbench, 21);
