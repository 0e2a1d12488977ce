#include <gtest/gtest.h>

#include <QApplication>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {
namespace {

using quarn::MoveType;

TEST(TypeStyle, TypesAndStatsHaveTheirTintsAndGlyphs)
{
  EXPECT_EQ(tint(MoveType::fire), QColor::fromRgbF(0.91f, 0.49f, 0.27f));
  EXPECT_EQ(glyph(MoveType::fire), "flame.fill"_sym);
  EXPECT_EQ(glyph(MoveType::psychic), "hurricane"_sym);
  EXPECT_EQ(tint(MoveType::mystery), QColor::fromRgbF(0.42f, 0.49f, 0.49f));
  // A value outside the enumeration takes the typeless row rather than reading past the table.
  const auto unknown = static_cast<MoveType>(200);
  EXPECT_EQ(tint(unknown), tint(MoveType::mystery));
  EXPECT_EQ(glyph(unknown), "questionmark"_sym);

  const StatKind order[] = {StatKind::hp,       StatKind::attack,    StatKind::defense,
                            StatKind::spAttack, StatKind::spDefense, StatKind::speed};
  EXPECT_TRUE(std::equal(std::begin(order), std::end(order), allStatKinds.begin(), allStatKinds.end()));
  EXPECT_EQ(tint(StatKind::hp), QColor::fromRgbF(0.46f, 0.77f, 0.40f));
  EXPECT_EQ(tint(StatKind::speed), QColor::fromRgbF(0.66f, 0.48f, 0.85f));
  EXPECT_EQ(tint(static_cast<StatKind>(9)), tint(MoveType::mystery));
}

quarn::MoveInfo move(MoveType type, std::int64_t power, std::int64_t accuracy, std::int64_t pp)
{
  quarn::MoveInfo m;
  m.type = type;
  m.power = power;
  m.accuracy = accuracy;
  m.pp = pp;
  return m;
}

TEST(TypeStyle, EditorHelpTextDescribesTheMove)
{
  struct Case {
    const char* label;
    quarn::MoveInfo move;
    QString expected;
  };
  std::vector<Case> cases;
  cases.push_back({"special by type", move(MoveType::fire, 95, 100, 10),
                   "Special · Power 95 · Accuracy 100% · 10 PP · No contact — Gen III class follows the Fire "
                   "type (special)"});
  {
    quarn::MoveInfo m = move(MoveType::steel, 50, 95, 35);
    m.flagsRaw = 0x01;
    cases.push_back({"physical contact", m,
                     "Physical · Power 50 · Accuracy 95% · 35 PP · Makes contact — Gen III class follows the "
                     "Steel type (physical)"});
  }
  {
    quarn::MoveInfo m = move(MoveType::normal, 0, 0, 20);
    m.effect = "Lowers the foe's Attack.";
    cases.push_back({"status with effect", m,
                     "Status · No base power · Never misses · 20 PP\nLowers the foe's "
                     "Attack."});
  }
  {
    quarn::MoveInfo m = move(MoveType::mystery, 40, 100, 15);
    m.priority = 1;
    m.secondaryChance = 30;
    m.targetRaw = 8;
    cases.push_back(
        {"typeless with extras", m,
         "Special · Power 40 · Accuracy 100% · 15 PP · Priority +1 · 30% secondary effect · Targets: "
         "Both foes · No contact — Gen III class follows the Typeless type (special)"});
  }
  {
    quarn::MoveInfo m = move(MoveType::fire, 0, 100, 5);
    m.damageClassOverride = quarn::DamageClass::physical;
    m.flagsRaw = 0x02 | 0x10;
    m.targetRaw = 1;
    cases.push_back(
        {"override keeps power 0", m,
         "Physical · Power 0 · Accuracy 100% · 5 PP · No contact — Gen III class follows the Fire type "
         "(physical)\nInteractions: Protectable, Mirror Move"});
  }
  {
    quarn::MoveInfo m = move(MoveType::dark, 80, 100, 10);
    m.damageClassOverride = quarn::DamageClass::status;
    m.priority = -3;
    cases.push_back(
        {"status override, no effect", m, "Status · No base power · Accuracy 100% · 10 PP · Priority -3"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(editorHelpText(c.move), c.expected);
  }
}

TEST(TypeStyle, TagChipSizesToItsLabelOrFixedWidth)
{
  TagChip plain(QStringLiteral("Fire"), tint(MoveType::fire));
  TagChip withSymbol(QStringLiteral("Fire"), tint(MoveType::fire), "flame.fill"_sym);
  TagChip fixed(QStringLiteral("HP"), tint(StatKind::hp), std::nullopt, 40);
  EXPECT_GT(withSymbol.sizeHint().width(), plain.sizeHint().width());
  EXPECT_EQ(fixed.sizeHint().width(), 40 + 16);
  EXPECT_EQ(plain.sizeHint().height(), fixed.sizeHint().height());

  // The label is drawn in the pale tint: some pixel of the chip is close to it.
  plain.resize(plain.sizeHint());
  const QImage grab = plain.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QColor pale = mix(tint(MoveType::fire), Qt::white, 0.7);
  bool found = false;
  for (int y = 0; y < grab.height() && !found; ++y)
    for (int x = 0; x < grab.width() && !found; ++x) {
      const QColor c = grab.pixelColor(x, y);
      found = std::abs(c.red() - pale.red()) < 8 && std::abs(c.green() - pale.green()) < 8 &&
              std::abs(c.blue() - pale.blue()) < 8;
    }
  EXPECT_TRUE(found);
}

} // namespace
} // namespace ostrel
