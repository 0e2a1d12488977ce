#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "DesignTestSupport.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {
namespace {

TEST(SymbolIcon, TableIsSortedAndUnique)
{
  const auto table = symbolTable();
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const SymbolEntry& a, const SymbolEntry& b) { return a.name < b.name; }));
  EXPECT_EQ(std::adjacent_find(table.begin(), table.end(),
                               [](const SymbolEntry& a, const SymbolEntry& b) { return a.name == b.name; }),
            table.end());
  for (const SymbolEntry& entry : table)
    EXPECT_EQ(findSymbol(entry.name), &entry) << entry.name;
  EXPECT_EQ(findSymbol("no.such.symbol"), nullptr);
}

// Every symbol name written in the application's sources ("name"_sym) has a row in the table.
TEST(SymbolIcon, TableCoversEverySymbolNameInTheSources)
{
  const QString root = QStringLiteral(QUARN_SOURCE_DIR "/App/OstrelTolv");
  const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)"_sym\b)re"));
  std::set<std::string> used;
  QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = literal.globalMatch(text); match.hasNext();) {
      // The literal operator's own declaration has an empty name.
      if (const QString name = match.next().captured(1); !name.isEmpty())
        used.insert(name.toStdString());
    }
  }
  // The move types alone use eighteen names; finding fewer means the scan is broken.
  EXPECT_GE(used.size(), 18u);
  for (const std::string& name : used)
    EXPECT_NE(findSymbol(name), nullptr) << "symbol \"" << name << "\" is used but has no row in the table";
}

TEST(SymbolIcon, UnknownNameOrMissingFileDrawsTheNeutralGlyph)
{
  test::ResourceFolderOverride empty;
  const QSize size(32, 32);
  const QColor tintColor(200, 120, 40);
  const QImage neutral = test::renderImage(
      size, [&](QPainter& p) { SymbolIcon::paintNeutralGlyph(p, QRectF(0, 0, 32, 32), tintColor); });
  const QImage unknown = test::renderImage(size, [&](QPainter& p) {
    SymbolIcon::paint(p, QRectF(0, 0, 32, 32), "no.such.symbol"_sym, tintColor);
  });
  const QImage missingFile = test::renderImage(
      size, [&](QPainter& p) { SymbolIcon::paint(p, QRectF(0, 0, 32, 32), "bolt.fill"_sym, tintColor); });
  EXPECT_GT(test::brightPixels(neutral, neutral.rect()), 20);
  EXPECT_EQ(unknown, neutral);
  EXPECT_EQ(missingFile, neutral);
  EXPECT_TRUE(SymbolIcon::filePath("bolt.fill"_sym).isEmpty());
  EXPECT_FALSE(SymbolIcon::pixmap("no.such.symbol"_sym, 16, tintColor).isNull());
}

TEST(SymbolIcon, IconFileIsDrawnInTheTint)
{
  test::ResourceFolderOverride folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Icons/fill")));
  QFile svg(folder.filePath(QStringLiteral("Icons/fill/lightning-fill.svg")));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  // A black square over the middle half.
  svg.write(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256"><rect x="64" y="64" width="128" )"
      R"(height="128" fill="#000"/></svg>)");
  svg.close();
  ASSERT_FALSE(SymbolIcon::filePath("bolt.fill"_sym).isEmpty());

  const QColor tintColor(200, 120, 40);
  const QImage drawn = test::renderImage(QSize(32, 32), [&](QPainter& p) {
    SymbolIcon::paint(p, QRectF(0, 0, 32, 32), "bolt.fill"_sym, tintColor);
  });
  EXPECT_EQ(drawn.pixelColor(16, 16), tintColor);
  EXPECT_EQ(drawn.pixelColor(2, 2).alpha(), 0);
}

TEST(SymbolIcon, EveryTypeGlyphIsInTheTable)
{
  for (quarn::MoveType type : quarn::allMoveTypes)
    EXPECT_NE(findSymbol(glyph(type).name), nullptr) << quarn::rawValue(type);
}

} // namespace
} // namespace ostrel
