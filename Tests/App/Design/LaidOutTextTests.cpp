#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {
namespace {

QImage paintText(double dpr, const QPointF& origin, const std::function<void(QPainter&)>& draw)
{
  QImage image(QSize(260, 60) * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(QColor(24, 28, 33));
  QPainter p(&image);
  p.translate(origin);
  p.setPen(QColor(230, 210, 170));
  draw(p);
  p.end();
  return image;
}

// A line drawn from its kept layout has the pixels the painter's own text drawing gives, the first time and
// from the cache, whatever the alignment, clipping, font, place and pixel ratio.
TEST(LaidOutText, DrawsWhatThePainterDraws)
{
  struct Case {
    const char* name;
    QString text;
    int flags;
    QRectF rect;
    QFont font;
    double dpr = 1;
    QPointF origin = {};
  };
  QFont plain = QApplication::font();
  plain.setPixelSize(13);
  QFont bold = plain;
  bold.setWeight(QFont::DemiBold);
  bold.setPointSizeF(10.5);
  QFont tracked = plain;
  tracked.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  tracked.setCapitalization(QFont::AllUppercase);
  const Case cases[] = {
      {"left, centred vertically",
       "Pikachu Lv. 42",
       Qt::AlignLeft | Qt::AlignVCenter,
       {8, 4, 200, 30},
       plain},
      {"right", "148,200", Qt::AlignRight | Qt::AlignVCenter, {8, 4, 200, 30}, bold},
      {"centred", "Route 104 — Petalburg Woods", Qt::AlignCenter, {8, 4, 240, 40}, plain},
      {"bottom", "HP 120 / 135", Qt::AlignHCenter | Qt::AlignBottom, {2, 2, 180, 50}, bold},
      {"no alignment", "Tackle", 0, {2, 2, 180, 50}, plain},
      {"trailing spaces, right", "Item   ", Qt::AlignRight | Qt::AlignVCenter, {8, 4, 200, 30}, plain},
      {"leading spaces, centred", "   Item", Qt::AlignCenter, {8, 4, 200, 30}, plain},
      {"clipped",
       "A name far too long for the narrow box it is given",
       Qt::AlignLeft | Qt::AlignVCenter,
       {8, 4, 90, 30},
       plain},
      {"not clipped",
       "A name far too long for the narrow box",
       Qt::AlignLeft | Qt::TextDontClip,
       {8, 4, 90, 30},
       plain},
      {"short box, clipped vertically", "Ember", Qt::AlignCenter, {8, 4, 100, 8}, bold},
      {"symbols from a fallback font",
       QString::fromUtf8("♂ ♀ ★ ピカチュウ"),
       Qt::AlignCenter,
       {4, 4, 240, 40},
       plain},
      {"mixed direction",
       QString::fromUtf8("Ab שלום 12"),
       Qt::AlignLeft | Qt::AlignVCenter,
       {4, 4, 240, 40},
       plain},
      {"ampersand", "Fish & Chips", Qt::AlignCenter | Qt::TextSingleLine, {4, 4, 240, 40}, plain},
      {"a label's flags",
       "Trainer MAY",
       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight,
       {4, 4, 240, 40},
       plain},
      {"tracked capitals", "Summary", Qt::AlignLeft | Qt::AlignVCenter, {4, 4, 240, 40}, tracked},
      {"fractional rectangle",
       "Nature: Adamant",
       Qt::AlignRight | Qt::AlignVCenter,
       {3.25, 2.5, 201.3, 29.7},
       plain},
      {"fractional origin",
       "Nature: Adamant",
       Qt::AlignLeft | Qt::AlignVCenter,
       {3, 2, 200, 30},
       plain,
       1,
       {0.5, 0.25}},
      {"pixel ratio 2", "Nature: Adamant", Qt::AlignCenter, {3, 2, 200, 30}, bold, 2},
      // Handed to the painter: more than one line, or flags it lays out itself.
      {"two lines", "First\nSecond", Qt::AlignLeft | Qt::AlignTop, {3, 2, 200, 50}, plain},
      {"wrapped", "Words that wrap in a narrow box", Qt::AlignLeft | Qt::TextWordWrap, {3, 2, 90, 56}, plain},
      {"mnemonic", "&Open", Qt::AlignLeft | Qt::TextShowMnemonic, {3, 2, 90, 56}, plain},
      {"tab", "A\tB", Qt::AlignLeft, {3, 2, 90, 56}, plain},
      {"expanded tab", "A\tB", Qt::AlignLeft | Qt::TextExpandTabs, {3, 2, 90, 56}, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaidOutText::clear();
    const auto drawn = [&](const std::function<void(QPainter&)>& text) {
      return paintText(c.dpr, c.origin, [&](QPainter& p) {
        p.setFont(c.font);
        text(p);
      });
    };
    const QImage expected = drawn([&](QPainter& p) { p.drawText(c.rect, c.flags, c.text); });
    const QImage first = drawn([&](QPainter& p) { LaidOutText::draw(p, c.rect, c.flags, c.text); });
    const QImage again = drawn([&](QPainter& p) { LaidOutText::draw(p, c.rect, c.flags, c.text); });
    EXPECT_EQ(first, expected);
    EXPECT_EQ(again, expected);
  }
  LaidOutText::clear();
}

// A font given in points is larger on a device of a higher resolution, though it compares equal.
TEST(LaidOutText, DevicesOfAnotherResolutionGetTheirOwnLayout)
{
  LaidOutText::clear();
  QFont font = QApplication::font();
  font.setPointSizeF(10);
  const auto paintAt = [&](int dpi, bool laidOut) {
    QImage image(QSize(260, 60), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::black);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::white);
    if (laidOut)
      LaidOutText::draw(p, QRectF(4, 4, 250, 50), Qt::AlignLeft | Qt::AlignVCenter, "Slateport City");
    else
      p.drawText(QRectF(4, 4, 250, 50), Qt::AlignLeft | Qt::AlignVCenter, "Slateport City");
    p.end();
    return image;
  };
  EXPECT_EQ(paintAt(96, true), paintAt(96, false));
  EXPECT_NE(paintAt(192, false), paintAt(96, false));
  EXPECT_EQ(paintAt(192, true), paintAt(192, false));
  EXPECT_EQ(LaidOutText::size(), 2);
  LaidOutText::clear();
}

// Kept measures are the font metrics' own, asked again or not, and a changed font, text or width is measured
// anew.
TEST(LaidOutText, MeasuresAreTheFontMetricsOwn)
{
  LaidOutText::clear();
  QFont pixels = QApplication::font();
  pixels.setPixelSize(13);
  QFont larger = pixels;
  larger.setPixelSize(19);
  larger.setWeight(QFont::DemiBold);
  QFont points = QApplication::font();
  points.setPointSizeF(10);
  const QString texts[] = {"ZIGZAGOON",
                           "Trainer MAY",
                           "   spaced   ",
                           QString::fromUtf8("♂ ピカチュウ"),
                           "",
                           QStringLiteral("Long variant\x9cShort")};
  for (int round = 0; round < 2; ++round)
    for (const QFont& font : {pixels, larger, points})
      for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QFontMetricsF metrics(font);
        EXPECT_EQ(LaidOutText::horizontalAdvance(font, text), metrics.horizontalAdvance(text));
        // Widths about the text's own advance as well: there it just fits, or just does not.
        const double advance = metrics.horizontalAdvance(text);
        for (const double width : {0.0, 30.0, 61.5, 400.0, advance, advance - 0.01, advance - 0.02,
                                   advance + 0.005, advance - 1.0})
          EXPECT_EQ(LaidOutText::elidedText(font, text, Qt::ElideRight, width),
                    metrics.elidedText(text, Qt::ElideRight, width))
              << width;
        EXPECT_EQ(LaidOutText::elidedText(font, text, Qt::ElideMiddle, 40),
                  metrics.elidedText(text, Qt::ElideMiddle, 40));
      }
  LaidOutText::clear();
}

TEST(LaidOutText, KeepsOneLayoutPerFontAndTextOnTheGuiThreadOnly)
{
  LaidOutText::clear();
  QFont small = QApplication::font();
  small.setPixelSize(11);
  QFont large = small;
  large.setPixelSize(15);
  const QRectF rect(0, 0, 200, 30);
  paintText(1, {}, [&](QPainter& p) {
    p.setFont(small);
    LaidOutText::draw(p, rect, Qt::AlignLeft, "Torchic");
    LaidOutText::draw(p, rect.translated(0, 10), Qt::AlignRight, "Torchic");
    LaidOutText::draw(p, QRectF(5, 5, 80, 20), Qt::AlignCenter, "Torchic");
    EXPECT_EQ(LaidOutText::size(), 1) << "placement and alignment share one layout";
    LaidOutText::draw(p, rect, Qt::AlignLeft, "Treecko");
    p.setFont(large);
    LaidOutText::draw(p, rect, Qt::AlignLeft, "Torchic");
    EXPECT_EQ(LaidOutText::size(), 3);
    LaidOutText::draw(p, rect, Qt::AlignLeft, "Two\nlines");
    LaidOutText::draw(p, rect, Qt::AlignLeft, QString());
    EXPECT_EQ(LaidOutText::size(), 3) << "text the painter lays out itself is not kept";
  });

  // A painting task's fonts belong to its thread: it draws through the painter and keeps nothing.
  QImage fromTask;
  PoolSignal done;
  PoolTask::startPainting([&] {
    fromTask = paintText(1, {}, [&](QPainter& p) {
      p.setFont(small);
      LaidOutText::draw(p, rect, Qt::AlignLeft, "Mudkip");
    });
    done.release();
  });
  done.acquire();
  EXPECT_EQ(LaidOutText::size(), 3);
  const QImage expected = paintText(1, {}, [&](QPainter& p) {
    p.setFont(small);
    p.drawText(rect, Qt::AlignLeft, "Mudkip");
  });
  EXPECT_EQ(fromTask, expected);
  LaidOutText::clear();
}

} // namespace
} // namespace ostrel
