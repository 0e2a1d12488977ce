#include "OstrelTolv/Design/Theme.h"

#include <mutex>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/ScopedStyleSheet.h"
#include "OstrelTolv/Design/WheelGuard.h"

namespace ostrel::Theme {

namespace {

constexpr auto interFamily = "Inter";
constexpr auto fallbackFamily = "DejaVu Sans";

// Asking the font database is slow, and its answer changes only when fonts are registered: kept until then.
// Painting tasks ask too, under the lock.
std::mutex familiesLock;
std::optional<QStringList>& knownFamilies()
{
  static std::optional<QStringList> families;
  return families;
}

// Whether a family the font database holds has this very name. QFontDatabase::hasFamily first asks the
// font configuration for the family's alias, which at launch costs more than the whole list; the names
// asked for here are real family names, so the list alone answers.
bool installed(const QStringList& families, const char* family)
{
  return families.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
}

// Inter is usually known through the system font configuration; where it is not, its files are registered
// from the usual install folder.
void registerInter()
{
  if (installed(QFontDatabase::families(), interFamily))
    return;
  const QDir folder(QStringLiteral("/usr/share/fonts/opentype/inter"));
  for (const QString& file : folder.entryList({QStringLiteral("Inter-*.otf")}, QDir::Files))
    QFontDatabase::addApplicationFont(folder.filePath(file));
  const std::scoped_lock guard(familiesLock);
  knownFamilies().reset();
}

QString css(const QColor& color)
{
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(QString::number(color.alphaF(), 'f', 3));
}

} // namespace

QStringList fontFamilies()
{
  const std::scoped_lock guard(familiesLock);
  std::optional<QStringList>& known = knownFamilies();
  if (!known) {
    known.emplace();
    const QStringList families = QFontDatabase::families();
    for (const char* family : {interFamily, fallbackFamily})
      if (installed(families, family))
        *known << QString::fromLatin1(family);
  }
  return *known;
}

QFont uiFont()
{
  QFont font;
  const QStringList families = fontFamilies();
  if (!families.isEmpty())
    font.setFamilies(families);
  font.setPixelSize(13);
  return font;
}

QPalette palette()
{
  QPalette p;
  const auto set = [&p](QPalette::ColorRole role, const QColor& color, const QColor& disabled) {
    p.setColor(QPalette::Active, role, color);
    p.setColor(QPalette::Inactive, role, color);
    p.setColor(QPalette::Disabled, role, disabled);
  };
  const QColor disabledText = mix(Palette::surface(), Palette::bronzeText(), 0.46);
  set(QPalette::Window, Palette::surface(), Palette::surface());
  set(QPalette::WindowText, Palette::titleText(), disabledText);
  set(QPalette::Base, Palette::surfaceInk(), Palette::surfaceInk());
  set(QPalette::AlternateBase, Palette::surfaceRaised(), Palette::surfaceRaised());
  set(QPalette::Text, Palette::titleText(), disabledText);
  set(QPalette::PlaceholderText, mix(Palette::surface(), Palette::bronzeText(), 0.68), disabledText);
  set(QPalette::Button, Palette::surfaceRaised(), Palette::surface());
  set(QPalette::ButtonText, Palette::bronzeText(), disabledText);
  set(QPalette::BrightText, Palette::goldBright(), disabledText);
  set(QPalette::Highlight, Palette::selection(), Palette::bronzeMuted());
  set(QPalette::HighlightedText, Palette::onGold(), Palette::onGold());
  set(QPalette::ToolTipBase, Palette::surfaceRaised(), Palette::surfaceRaised());
  set(QPalette::ToolTipText, Palette::titleText(), disabledText);
  set(QPalette::Link, Palette::gold(), disabledText);
  set(QPalette::LinkVisited, Palette::goldDeep(), disabledText);
  set(QPalette::Light, Palette::bronzeHighlight(), Palette::bronzeHighlight());
  set(QPalette::Midlight, Palette::bronze(), Palette::bronze());
  set(QPalette::Mid, Palette::bronzeMuted(), Palette::bronzeMuted());
  set(QPalette::Dark, Palette::bronzeShadow(), Palette::bronzeShadow());
  set(QPalette::Shadow, Palette::surfaceInk(), Palette::surfaceInk());
  return p;
}

QString styleSheet()
{
  // Only what the palette cannot say: hairline borders, tooltips and the selection of item views. The
  // widgets these rules select are listed in `selectedByStyleSheet`.
  return QStringLiteral(
             "QToolTip { color: %1; background-color: %2; border: 1px solid %3; padding: 4px; }\n"
             "QAbstractItemView { selection-background-color: %4; selection-color: %5; }\n"
             "QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %3; }\n"
             "QLineEdit, QSpinBox, QComboBox, QPlainTextEdit, QTextEdit { border: 1px solid %6; "
             "border-radius: 6px; background-color: %7; padding: 2px 6px; }\n"
             "QLineEdit:focus, QSpinBox:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus "
             "{ border-color: %8; }\n")
      .arg(css(Palette::titleText()), css(Palette::surfaceRaised()), css(Palette::hairlineStrong()),
           css(Palette::selection()), css(Palette::onGold()), css(Palette::hairline()),
           css(Palette::surfaceInk()), css(withOpacity(Palette::gold(), 0.6)));
}

namespace {

// The widgets that carry `styleSheet` from their polish on: those its rules select (type selectors match
// subclasses; a tooltip is a QTipLabel) and message boxes, whose parts are laid out under it as under an
// application style sheet.
bool selectedByStyleSheet(const QWidget& widget)
{
  for (const char* type : {"QTipLabel", "QAbstractItemView", "QLineEdit", "QSpinBox", "QComboBox",
                           "QPlainTextEdit", "QTextEdit", "QMessageBox"})
    if (widget.inherits(type))
      return true;
  const auto* frame = qobject_cast<const QFrame*>(&widget);
  return frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

// Qt's file dialog sizes its parts as it builds them: it carries the sheet from its first part on.
bool wrappedByStyleSheet(const QWidget& widget)
{
  return widget.inherits("QFileDialog");
}

// Fusion, with the text of labels and buttons drawn from kept layouts: a window repaints the same labels
// on every frame of a resize, and shaping their text again each time was the larger part of the frame.
class AppStyle : public QProxyStyle {
public:
  AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  // Fusion's: the role's brush at the pen's width, enabled or not (the palette's group tells them apart).
  void drawItemText(QPainter* painter, const QRect& rect, int alignment, const QPalette& palette,
                    bool enabled, const QString& text, QPalette::ColorRole textRole) const override
  {
    if (text.isEmpty())
      return;
    const QPen saved = painter->pen();
    if (textRole != QPalette::NoRole)
      painter->setPen(QPen(palette.brush(textRole), saved.widthF()));
    Q_UNUSED(enabled);
    LaidOutText::draw(*painter, QRectF(rect), alignment, text);
    painter->setPen(saved);
  }
};

} // namespace

void apply(QApplication& app)
{
  registerInter();
  app.setStyle(new AppStyle);
  app.setPalette(palette());
  app.setFont(uiFont());
  ScopedStyleSheet::install(app, styleSheet(), selectedByStyleSheet, wrappedByStyleSheet);
  WheelGuard::install(app);
}

} // namespace ostrel::Theme
