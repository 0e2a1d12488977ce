#include <array>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Gen1/Gen1BrowserView.h"
#include "OstrelTolv/Gen2/Gen2BrowserView.h"

namespace {

using StatExp = std::array<std::int64_t, 5>;

class StatExpButtons : public BrowserFixture {
public:
  std::unique_ptr<QWidget> showGen1()
  {
    open(g45::gen1Image(1));
    return place(std::make_unique<ostrel::Gen1BrowserView>(document, quarn::GameVersion::red));
  }
  std::unique_ptr<QWidget> showGen2()
  {
    open(g45::gen2Image(1));
    return place(std::make_unique<ostrel::Gen2BrowserView>(document, quarn::GameVersion::gold));
  }
  StatExp gen1StatExp() const { return gen1().partyPokemon()[0].statExp; }
  StatExp gen2StatExp() const { return gen2().party()[0].statExp; }
  ostrel::SaveDocument& doc() { return document; }
  using BrowserFixture::click;
  using BrowserFixture::undos;

private:
  static std::unique_ptr<QWidget> place(std::unique_ptr<QWidget> view)
  {
    view->resize(1440, 900);
    view->show();
    QApplication::processEvents();
    return view;
  }
};

// The stat-experience "Max" and "Clear" buttons of the Generation I and II inspectors are five edits, HP to
// Special, each on the save the one before left: one click adds five undo steps, and undo takes the values
// back one at a time, Special first.
TEST_F(StatExpButtons, MaxAndClearAreFiveEditsAndFiveUndoSteps)
{
  using F = StatExpButtons;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QWidget>(F&)> show;
    std::function<StatExp(const F&)> statExp;
    std::function<bool(F&, int index, std::int64_t value)> set;
    const char* button;
    std::int64_t value;
  };
  const auto gen1 = [](F& f) { return f.showGen1(); };
  const auto gen2 = [](F& f) { return f.showGen2(); };
  const auto read1 = [](const F& f) { return f.gen1StatExp(); };
  const auto read2 = [](const F& f) { return f.gen2StatExp(); };
  const auto set1 = [](F& f, int i, std::int64_t v) { return f.doc().setGen1PartyStatExp(0, i, v); };
  const auto set2 = [](F& f, int i, std::int64_t v) { return f.doc().setGen2PartyStatExp(0, i, v); };
  const std::vector<Case> cases = {
      {"Gen I Max", gen1, read1, set1, "gen1.statExpMax", 65535},
      {"Gen I Clear", gen1, read1, set1, "gen1.statExpClear", 0},
      {"Gen II Max", gen2, read2, set2, "gen2.statExpMax", 65535},
      {"Gen II Clear", gen2, read2, set2, "gen2.statExpClear", 0},
  };
  const StatExp start = {100, 200, 300, 400, 500};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto view = c.show(*this);
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(c.set(*this, i, start[static_cast<std::size_t>(i)]));
    const std::size_t steps = undos();
    click(view.get(), QString::fromLatin1(c.button));
    EXPECT_EQ(undos(), steps + 5);
    StatExp expected;
    expected.fill(c.value);
    EXPECT_EQ(c.statExp(*this), expected);
    for (int i = 4; i >= 0; --i) {
      doc().undo();
      expected[static_cast<std::size_t>(i)] = start[static_cast<std::size_t>(i)];
      EXPECT_EQ(c.statExp(*this), expected) << "after undoing index " << i;
    }
    EXPECT_EQ(undos(), steps);
  }
}

} // namespace
