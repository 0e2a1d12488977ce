#include "OstrelTolv/Design/Tolv/TolvText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel::tolv {

namespace {

bool isTrimmedSpace(QChar c)
{
  return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimSpaces(const QString& text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isTrimmedSpace(text[begin]))
    ++begin;
  while (end > begin && isTrimmedSpace(text[end - 1]))
    --end;
  return text.mid(begin, end - begin);
}

} // namespace

quarn::AcquisitionStep display(const quarn::AcquisitionStep& step)
{
  if (step.title != step.detail || step.title.empty())
    return step;
  const QString text = QString::fromStdString(step.title);
  static const std::array<QString, 3> separators = {QStringLiteral(" \u2014 "), QStringLiteral(" \u2013 "),
                                                    QStringLiteral(" - ")};
  for (const QString& separator : separators) {
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
      continue;
    const QString before = trimSpaces(text.left(at));
    const QString after = trimSpaces(text.mid(at + separator.size()));
    if (before.isEmpty() || after.isEmpty())
      continue;
    quarn::AcquisitionStep split = step;
    split.title = before.toStdString();
    split.detail = after.toStdString();
    return split;
  }
  quarn::AcquisitionStep titled = step;
  titled.title = stepTitle(step.icon).toStdString();
  return titled;
}

QString stepTitle(quarn::StepIcon icon)
{
  using enum quarn::StepIcon;
  switch (icon) {
  case seen:
    return QStringLiteral("Register");
  case location:
    return QStringLiteral("Wild Encounter");
  case level:
    return QStringLiteral("Level Up");
  case trade:
    return QStringLiteral("Trade");
  case item:
    return QStringLiteral("Use Item");
  case evolve:
    return QStringLiteral("Evolve");
  case breed:
    return QStringLiteral("Breed");
  case roam:
    return QStringLiteral("Roaming Encounter");
  case event:
    return QStringLiteral("Event");
  case gift:
    return QStringLiteral("Gift");
  }
  return QStringLiteral("Event");
}

SymbolName symbolName(quarn::StepIcon icon)
{
  using enum quarn::StepIcon;
  switch (icon) {
  case seen:
    return "eye.fill"_sym;
  case location:
    return "mappin.and.ellipse"_sym;
  case level:
    return "arrow.up.circle.fill"_sym;
  case trade:
    return "arrow.left.arrow.right"_sym;
  case item:
    return "wand.and.stars"_sym;
  case evolve:
    return "arrow.triangle.2.circlepath"_sym;
  case breed:
    return "heart.fill"_sym;
  case roam:
    return "dot.radiowaves.left.and.right"_sym;
  case event:
    return "star.circle.fill"_sym;
  case gift:
    return "gift.fill"_sym;
  }
  return "star.circle.fill"_sym;
}

// The platform's green and red of the status marks (not palette colours: they read as verdicts).
QColor statusGreen()
{
  return QColor(48, 209, 88);
}

QColor statusRed()
{
  return QColor(255, 69, 58);
}

std::optional<StatusChipStyle> statusChipStyle(quarn::StepStatus status)
{
  switch (status) {
  case quarn::StepStatus::met:
    return StatusChipStyle{QStringLiteral("MET"), statusGreen()};
  case quarn::StepStatus::unmet:
    return StatusChipStyle{QStringLiteral("UNMET"), statusRed()};
  case quarn::StepStatus::unknown:
    return StatusChipStyle{QStringLiteral("UNKNOWN"), Palette::bronzeText()};
  case quarn::StepStatus::descriptive:
    return std::nullopt;
  }
  return std::nullopt;
}

QString genderSymbol(int genderRatio)
{
  switch (genderRatio) {
  case 0:
    return QStringLiteral("\u2642");
  case 254:
    return QStringLiteral("\u2640");
  case 255:
    return QStringLiteral("\u26B2");
  default:
    return QStringLiteral("\u26A5");
  }
}

std::optional<GenderSplit> genderSplit(int genderRatio)
{
  switch (genderRatio) {
  case 0:
    return GenderSplit{100, 0};
  case 31:
    return GenderSplit{87.5, 12.5};
  case 63:
    return GenderSplit{75, 25};
  case 127:
    return GenderSplit{50, 50};
  case 191:
    return GenderSplit{25, 75};
  case 225:
    return GenderSplit{12.5, 87.5};
  case 254:
    return GenderSplit{0, 100};
  case 255:
    return std::nullopt;
  default:
    break;
  }
  // std::round rounds halves away from zero.
  const double female = std::round(static_cast<double>(genderRatio) / 256.0 * 100.0);
  return GenderSplit{100 - female, female};
}

QString percentText(double percent)
{
  if (percent != std::floor(percent))
    return QString::asprintf("%.1f%%", percent);
  return QStringLiteral("%1%").arg(static_cast<long long>(percent));
}

QString signedPoints(double points)
{
  const auto n = static_cast<long long>(std::round(points));
  if (n > 0)
    return QStringLiteral("+%1").arg(n);
  if (n == 0)
    return QStringLiteral("0");
  return QStringLiteral("\u2212%1").arg(-n);
}

QString typeName(quarn::MoveType type)
{
  if (type == quarn::MoveType::mystery)
    return QStringLiteral("Typeless");
  QString name =
      QString::fromUtf8(quarn::rawValue(type).data(), static_cast<qsizetype>(quarn::rawValue(type).size()));
  if (!name.isEmpty())
    name[0] = name[0].toUpper();
  return name;
}

QString dexNumberText(std::int64_t dex)
{
  return QString::asprintf("#%03lld", static_cast<long long>(dex));
}

int filterStripColumns(int width)
{
  return std::max(1, (width + filterGemSpacing) / (filterGemSide + filterGemSpacing));
}

QString statLabel(StatKind kind)
{
  switch (kind) {
  case StatKind::hp:
    return QStringLiteral("HP");
  case StatKind::attack:
    return QStringLiteral("Atk");
  case StatKind::defense:
    return QStringLiteral("Def");
  case StatKind::spAttack:
    return QStringLiteral("SpA");
  case StatKind::spDefense:
    return QStringLiteral("SpD");
  case StatKind::speed:
    return QStringLiteral("Spe");
  }
  return {};
}

std::vector<StatRow> baseStatRows(const quarn::BaseStats& stats, bool oneSpecial)
{
  if (oneSpecial)
    return {{StatKind::hp, stats.hp, std::nullopt},
            {StatKind::attack, stats.attack, std::nullopt},
            {StatKind::defense, stats.defense, std::nullopt},
            {StatKind::spAttack, stats.specialAttack, QStringLiteral("Spc")},
            {StatKind::speed, stats.speed, std::nullopt}};
  return {{StatKind::hp, stats.hp, std::nullopt},
          {StatKind::attack, stats.attack, std::nullopt},
          {StatKind::defense, stats.defense, std::nullopt},
          {StatKind::spAttack, stats.specialAttack, std::nullopt},
          {StatKind::spDefense, stats.specialDefense, std::nullopt},
          {StatKind::speed, stats.speed, std::nullopt}};
}

std::vector<EVChip> evChips(const std::vector<StatRow>& rows, const std::optional<quarn::BaseStats>& evYield)
{
  std::vector<EVChip> chips;
  if (!evYield)
    return chips;
  for (const StatRow& row : rows) {
    std::int64_t yield = 0;
    switch (row.kind) {
    case StatKind::hp:
      yield = evYield->hp;
      break;
    case StatKind::attack:
      yield = evYield->attack;
      break;
    case StatKind::defense:
      yield = evYield->defense;
      break;
    case StatKind::spAttack:
      yield = evYield->specialAttack;
      break;
    case StatKind::spDefense:
      yield = evYield->specialDefense;
      break;
    case StatKind::speed:
      yield = evYield->speed;
      break;
    }
    if (yield >= 1)
      chips.push_back({row.kind, yield});
  }
  return chips;
}

QString evChipText(const EVChip& chip)
{
  return QStringLiteral("+%1 %2").arg(chip.yield).arg(statLabel(chip.kind));
}

double statBarFillWidth(double trackWidth, std::int64_t value)
{
  const double share = std::clamp(static_cast<double>(value) / 200.0, 0.0, 1.0);
  return std::max(4.0, trackWidth * share);
}

std::optional<QString> ownedTrailing(std::int64_t ownedCount, bool compact)
{
  if (ownedCount < 1)
    return std::nullopt;
  return compact ? QString::number(ownedCount) : QStringLiteral("\u00D7%1").arg(ownedCount);
}

} // namespace ostrel::tolv
