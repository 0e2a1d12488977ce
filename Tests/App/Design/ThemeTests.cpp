#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/ScopedStyleSheet.h"
#include "OstrelTolv/Design/Theme.h"

namespace ostrel {
namespace {

TEST(Theme, AppliesTheDarkPaletteFusionAndTheUIFont)
{
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  Theme::apply(*app);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Palette::surface());
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), Palette::selection());
  EXPECT_EQ(QApplication::font().pixelSize(), 13);
  // The style sheet goes to the widgets it selects, not to the application (see below).
  EXPECT_TRUE(app->styleSheet().isEmpty());
  EXPECT_FALSE(Theme::styleSheet().isEmpty());
  // The style sheet is generated from the tokens, not written with colour literals.
  EXPECT_FALSE(Theme::styleSheet().contains(QLatin1Char('#')));
}

// The application's style draws the text of labels and buttons from kept layouts: the pixels are Fusion's.
TEST(Theme, LabelsAndButtonsLookAsUnderFusion)
{
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  Theme::apply(*app);
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
  };
  const Case cases[] = {
      {"label", [] { return new QLabel(QStringLiteral("Trainer MAY \u00B7 ID 12345")); }},
      {"right-aligned label",
       [] {
         auto* label = new QLabel(QStringLiteral("148,200"));
         label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         return label;
       }},
      {"clipped label",
       [] { return new QLabel(QStringLiteral("A label much wider than the space it is given")); }},
      {"disabled label",
       [] {
         auto* label = new QLabel(QStringLiteral("Unavailable"));
         label->setEnabled(false);
         return label;
       }},
      {"button", [] { return new QPushButton(QStringLiteral("Save")); }},
      {"disabled button",
       [] {
         auto* button = new QPushButton(QStringLiteral("Export"));
         button->setEnabled(false);
         return button;
       }},
      {"button with a mnemonic", [] { return new QPushButton(QStringLiteral("&Open")); }},
      {"check box", [] { return new QCheckBox(QStringLiteral("Shiny")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QWidget> styled(c.make());
    const std::unique_ptr<QWidget> plain(c.make());
    plain->setStyle(fusion.get());
    for (QWidget* w : {styled.get(), plain.get()})
      w->resize(180, 32);
    EXPECT_EQ(styled->grab().toImage(), plain->grab().toImage());
  }
}

TEST(Theme, TextGlyphsAreCoveredByTheUIFontOrItsFallback)
{
  const QStringList families = Theme::fontFamilies();
  ASSERT_FALSE(families.isEmpty()) << "neither Inter nor its fallback is installed";
  EXPECT_EQ(families.front(), QStringLiteral("Inter"));
  // ♂ ♀ ⚲ ⚥ × · — −
  for (char32_t glyph :
       {U'\u2642', U'\u2640', U'\u26B2', U'\u26A5', U'\u00D7', U'\u00B7', U'\u2014', U'\u2212'}) {
    bool covered = false;
    for (const QString& family : families) {
      QFont font(family);
      font.setPixelSize(13);
      covered = covered || QFontMetrics(font).inFontUcs4(glyph);
    }
    EXPECT_TRUE(covered) << "U+" << std::hex << static_cast<unsigned>(glyph);
  }
}

// A small form of the widgets the style sheet has rules for and of some it has none for.
struct Form {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit* edit = new QLineEdit(QStringLiteral("Ash"));
  QLineEdit* ownEdit = new QLineEdit(QStringLiteral("Misty"));
  QSpinBox* spin = new QSpinBox;
  QComboBox* combo = new QComboBox;
  QFrame* line = new QFrame;
  QLabel* label = new QLabel(QStringLiteral("Trainer"));
  QPushButton* button = new QPushButton(QStringLiteral("Save"));
  QListWidget* list = new QListWidget;

  Form()
  {
    ownEdit->setStyleSheet(QStringLiteral("QLineEdit { padding: 0; }"));
    combo->addItems({QStringLiteral("Red"), QStringLiteral("Blue")});
    line->setFrameShape(QFrame::HLine);
    list->addItems({QStringLiteral("Route 1"), QStringLiteral("Route 2")});
    list->setCurrentRow(1);
    auto* layout = new QVBoxLayout(window.get());
    for (QWidget* w : std::initializer_list<QWidget*>{edit, ownEdit, spin, combo, line, label, button, list})
      layout->addWidget(w);
    window->resize(240, 320);
    window->show();
    QApplication::processEvents();
  }
};

TEST(Theme, TheStyleSheetGoesToTheWidgetsItSelectsAndTheirPartsInheritIt)
{
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  Theme::apply(*app);
  const QString sheet = Theme::styleSheet();
  Form form;
  for (QWidget* carrier : std::initializer_list<QWidget*>{form.edit, form.spin, form.combo, form.line, form.list})
    EXPECT_EQ(ScopedStyleSheet::carried(*carrier), sheet) << carrier->metaObject()->className();
  for (QWidget* plain : std::initializer_list<QWidget*>{form.window.get(), form.label, form.button}) {
    EXPECT_TRUE(ScopedStyleSheet::carried(*plain).isEmpty()) << plain->metaObject()->className();
    EXPECT_TRUE(plain->styleSheet().isEmpty()) << plain->metaObject()->className();
  }
  // The spin box's own line edit inherits the sheet from the spin box instead of carrying a copy.
  auto* inner = form.spin->findChild<QLineEdit*>();
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->styleSheet().isEmpty());
  // A widget's own rules come after the theme's, set before it was polished or after.
  EXPECT_EQ(form.ownEdit->styleSheet(), sheet + QStringLiteral("\nQLineEdit { padding: 0; }"));
  form.edit->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
  EXPECT_EQ(form.edit->styleSheet(), sheet + QStringLiteral("\nQLineEdit { color: red; }"));
  form.edit->setStyleSheet(QString());
  EXPECT_EQ(form.edit->styleSheet(), sheet);
}

// The widgets look as they did with the sheet on the whole application.
TEST(Theme, WidgetsLookAsUnderAnApplicationStyleSheet)
{
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  Theme::apply(*app);
  const auto grab = [] {
    Form form;
    form.combo->setFocus();
    QApplication::processEvents();
    return form.window->grab().toImage();
  };
  const auto grabTip = [] {
    QWidget anchor;
    anchor.show();
    QToolTip::showText(anchor.mapToGlobal(QPoint(4, 4)), QStringLiteral("Held item"), &anchor);
    QApplication::processEvents();
    QImage tip;
    // The offscreen platform may leave it hidden (no pointer is over the anchor); its picture is the same.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel"))
        tip = top->grab().toImage();
    QToolTip::hideText();
    QApplication::processEvents();
    return tip;
  };
  const QImage scoped = grab();
  const QImage scopedTip = grabTip();
  auto* filter = app->findChild<ScopedStyleSheet*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(filter, nullptr);
  app->removeEventFilter(filter);
  app->setStyleSheet(Theme::styleSheet());
  const QImage whole = grab();
  const QImage wholeTip = grabTip();
  app->setStyleSheet(QString());
  app->installEventFilter(filter);
  EXPECT_EQ(scoped, whole);
  ASSERT_FALSE(scopedTip.isNull());
  EXPECT_EQ(scopedTip, wholeTip);
}

} // namespace
} // namespace ostrel
