// The Software Update sheet and the opt-in prompt, read by object name.
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

#include "FakeUpdateBackend.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Shell/UpdateOptInPrompt.h"
#include "OstrelTolv/Shell/UpdateSheet.h"
#include "ShellTestSupport.h"

namespace {

using Kind = ostrel::UpdatePhase::Kind;
using ostrel::UpdateSheet;

// Builds the sheet once, while the manager is idle, and then moves the manager through its phases.
// The helpers look up the child widgets anew at each call, so they hold no pointer to one that a
// phase change might have replaced.
class UpdateSheetTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    auto owned = std::make_unique<shellfix::FakeUpdateBackend>();
    backend = owned.get();
    manager = std::make_unique<ostrel::UpdateManager>(defaults, std::move(owned));
    sheet = std::make_unique<UpdateSheet>(*manager, [this] { ++closes; });
  }

  // Gives an empty text when the sheet shows no status card.
  QString status() const
  {
    auto* label = sheet->findChild<QLabel*>("update.status.text");
    return label ? label->text() : QString();
  }
  QStringList footer() const
  {
    QStringList titles;
    // Keeps only buttons that sit directly on the sheet and have an "update." name, so a button
    // nested deeper, such as inside a card, is not taken for part of the footer.
    for (auto* button : sheet->findChildren<QAbstractButton*>())
      if (button->objectName().startsWith("update.") && button->parent() == sheet.get())
        titles.append(button->text());
    return titles;
  }
  bool hasChangelog() const { return sheet->findChild<QWidget*>("update.changelog") != nullptr; }

  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "settings.ini")};
  shellfix::FakeUpdateBackend* backend = nullptr;
  std::unique_ptr<ostrel::UpdateManager> manager;
  // Declared after the manager that it refers to, so it is destroyed first.
  std::unique_ptr<UpdateSheet> sheet;
  int closes = 0;
};

TEST_F(UpdateSheetTest, TheStatusCardFooterAndChangelogFollowThePhase)
{
  EXPECT_EQ(sheet->findChild<QWidget*>("update.status"), nullptr) << "idle shows no card";
  EXPECT_EQ(footer(), QStringList{"Close"});
  EXPECT_EQ(sheet->findChild<QLabel*>("modalHeader.subtitle")->text(), "You're on v1.0");

  manager->checkManually();
  EXPECT_EQ(status(), "Checking for updates…");
  EXPECT_EQ(footer(), QStringList{"Close"});

  // The setting governs automatic checks only. The manual check under way still goes straight on
  // to the download.
  defaults.setBool(ostrel::SettingsKeys::autoDownloadEnabled, false);
  backend->answerFeed("2.0");
  EXPECT_EQ(status(), "Downloading update…");
  EXPECT_FALSE(hasChangelog()) << "no changelog while downloading";
  backend->answerDownload();
  EXPECT_EQ(status(), "Ready to install 2.0");
  EXPECT_TRUE(hasChangelog());
  EXPECT_EQ(footer(), (QStringList{"Install and Relaunch", "Later"}));

  // The update is downloaded but cannot be installed, which is why the footer offers Reveal
  // Download in place of a new attempt.
  backend->eligibility = ostrel::UpdateFailure::of(ostrel::UpdateError::notWritable);
  sheet->findChild<QAbstractButton*>("update.install")->click();
  EXPECT_EQ(status(), ostrel::message(ostrel::UpdateError::notWritable));
  EXPECT_EQ(footer(), (QStringList{"Reveal Download", "Close"}));
  EXPECT_FALSE(hasChangelog());

  // Close does two things: it runs the sheet's callback and dismisses the sheet in the manager,
  // which turns the error into idle.
  sheet->findChild<QAbstractButton*>("update.close")->click();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(manager->phase().kind, Kind::idle);

  manager->checkManually();
  backend->failFeed(ostrel::message(ostrel::UpdateError::badResponse));
  EXPECT_EQ(footer(), QStringList{"Close"}) << "any other error offers Close alone";
  manager->dismissSheet();
  manager->checkManually();
  backend->answerFeed("1.0");
  EXPECT_EQ(status(), "Ostrel Tolv is up to date.");
}

TEST_F(UpdateSheetTest, AvailableShowsVersionDateSizeAndChangelogWithDownloadAndLater)
{
  // With this setting on, the automatic check would pass through available straight to the
  // download.
  defaults.setBool(ostrel::SettingsKeys::autoDownloadEnabled, false);
  manager->checkAutomatically();
  backend->answerFeed("2.0");
  ASSERT_EQ(manager->phase().kind, Kind::available);
  EXPECT_EQ(status(), "A new version is available");
  EXPECT_EQ(sheet->findChild<QLabel*>("update.status.version")->text(), "2.0 \u00B7 2026-12-01");
  // Only the start is compared, since the number is written in the current locale.
  EXPECT_TRUE(sheet->findChild<QLabel*>("update.status.size")->text().startsWith("Download size: "));
  EXPECT_EQ(footer(), (QStringList{"Download", "Later"}));
  QStringList categories;
  for (auto* label : sheet->findChildren<QLabel*>("update.changelog.category"))
    categories.append(label->text());
  EXPECT_EQ(categories, (QStringList{"New", "Fixed"}));
  sheet->findChild<QAbstractButton*>("update.later")->click();
  EXPECT_EQ(manager->phase().kind, Kind::available) << "Later keeps the phase";
}

// New and Fixed come first, although Added would precede both by code point. In the rest, capitals
// sort before small letters, so Zebra precedes apple. Names are matched exactly, so "new" does not
// share the place of "New", and Safety is left out because it has no lines.
TEST(UpdateSheetText, CategoriesSortByTheFixedOrderThenByCodePoint)
{
  const QMap<QString, QStringList> changes{{"New", {"a"}},   {"Zebra", {"b"}}, {"Fixed", {"c"}},
                                           {"apple", {"d"}}, {"Added", {"e"}}, {"Misc", {"f"}},
                                           {"new", {"g"}},   {"Safety", {}}};
  QStringList order;
  for (const auto& [label, lines] : UpdateSheet::sortedCategories(changes))
    order.append(label);
  EXPECT_EQ(order, (QStringList{"New", "Fixed", "Added", "Misc", "Zebra", "apple", "new"}));

  // The default locale is shared by the process, so it is kept and put back. Sizes use decimal
  // units: 12,500,000 divided by 1,000,000 is 12.5, where units of 1024 would give about 11.9.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UpdateSheet::sizeText(12'500'000), "Download size: 12.5 MB");
  EXPECT_EQ(UpdateSheet::sizeText(999), "Download size: 999 bytes");
  QLocale::setDefault(previous);
}

TEST(UpdateOptInPrompt, CoversItsParentDimmedAndNamesTheServer)
{
  QWidget window;
  window.resize(800, 600);
  window.show();
  int enables = 0;
  int declines = 0;
  // The parent window owns the prompt and deletes it, so there is no delete here.
  auto* prompt =
      new ostrel::UpdateOptInPrompt([&] { ++enables; }, [&] { ++declines; }, "releases.example.org", &window);
  EXPECT_EQ(prompt->objectName(), "update.optIn");
  EXPECT_EQ(prompt->geometry(), window.rect());
  window.resize(1000, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(prompt->geometry(), window.rect()) << "it follows resizes";
  EXPECT_EQ(
      prompt->findChild<QLabel*>("update.optIn.sentence")->text(),
      "Ostrel Tolv can quietly check releases.example.org for new releases, download them, and ask before "
      "installing.");
  // Paints only a small corner of the prompt, without a window background, over white. Black at 72
  // % leaves 255 × 0.28, about 71, which is 255 - 184; the tolerance of 2 allows for rounding.
  QImage image(prompt->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  prompt->render(&image, QPoint(), QRegion(QRect(0, 0, 4, 4)), QWidget::RenderFlags());
  EXPECT_NEAR(image.pixelColor(1, 1).red(), 255 - 184, 2) << "white under black at 72 %";
  // Each button must run its own callback once, so a swap that called one of them twice would show
  // in the counts.
  prompt->findChild<QAbstractButton*>("update.optIn.enable")->click();
  prompt->findChild<QAbstractButton*>("update.optIn.decline")->click();
  EXPECT_EQ(enables, 1);
  EXPECT_EQ(declines, 1);
}

} // namespace
