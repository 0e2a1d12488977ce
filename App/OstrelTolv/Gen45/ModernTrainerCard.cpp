#include "OstrelTolv/Gen45/ModernTrainerCard.h"

#include <limits>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Gen45/BrowserBackend.h"
#include "OstrelTolv/Gen45/Gen4EditField.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"

namespace ostrel {
namespace {

// Any typed number: the save clamps it.
std::optional<std::int64_t> typedNumber(const QString& text)
{
  return browser::parseCommittedNumber(text, 0, std::numeric_limits<std::int64_t>::max());
}

QLabel* unit(const QString& text)
{
  return tolv::label(text, tolv::font(10, QFont::Normal), Palette::textTertiary());
}

} // namespace

ModernTrainerCard::ModernTrainerCard(BrowserBackend& backend, QWidget* parent)
    : PartyTrainerCard(
          backend.document(), backend.version(), backend.prefix(), true,
          [&backend](const QString& name) { backend.setTrainerName(name); }, parent),
      backend_(backend)
{
  const QString prefix = backend.prefix();
  id_ = statRow("number"_sym, QStringLiteral("ID"), QStringLiteral("id"));

  auto* moneyRow = iconRow("yensign.circle"_sym, QStringLiteral("Money"));
  moneyRow->addWidget(
      tolv::label(QStringLiteral("₽"), tolv::font(13, QFont::DemiBold), Palette::bronzeText()));
  money_ = new Gen4EditField(120, true, [this](const QString& text) { commitMoney(text); });
  money_->setObjectName(prefix + QStringLiteral(".money"));
  money_->setAccessibleName(QStringLiteral("Money"));
  moneyRow->addWidget(money_);
  cardLayout()->addLayout(moneyRow);

  badges_ = statRow("rosette"_sym, QStringLiteral("Badges"), QStringLiteral("badges"));

  auto* timeRow = iconRow("clock"_sym, QStringLiteral("Play time"));
  hours_ = new Gen4EditField(120, true, [this](const QString& text) { commitHours(text); });
  hours_->setObjectName(prefix + QStringLiteral(".playHours"));
  hours_->setAccessibleName(QStringLiteral("Play time hours"));
  minutes_ = new Gen4EditField(120, true, [this](const QString& text) { commitMinutes(text); });
  minutes_->setObjectName(prefix + QStringLiteral(".playMinutes"));
  minutes_->setAccessibleName(QStringLiteral("Play time minutes"));
  timeRow->addWidget(hours_);
  timeRow->addWidget(unit(QStringLiteral("h")));
  timeRow->addWidget(minutes_);
  timeRow->addWidget(unit(QStringLiteral("m")));
  cardLayout()->addLayout(timeRow);

  pokedex_ = statRow("book.closed"_sym, QStringLiteral("Pokédex"), QStringLiteral("pokedex"));
  refresh();
}

void ModernTrainerCard::refresh()
{
  const auto trainer = backend_.trainer();
  if (!trainer)
    return;
  setStoredName(trainer->name);
  id_->setText(QStringLiteral("%1").arg(trainer->fullTrainerID & 0xFFFF, 5, 10, QLatin1Char('0')));
  money_->setValue(QString::number(trainer->money));
  badges_->setText(QStringLiteral("%1 / %2").arg(trainer->badges).arg(trainer->badgeTotal));
  hours_->setValue(QString::number(trainer->hours));
  minutes_->setValue(QStringLiteral("%1").arg(trainer->minutes, 2, 10, QLatin1Char('0')));
  pokedex_->setText(QStringLiteral("%1 · %2 seen").arg(trainer->pokedexCaught).arg(trainer->pokedexSeen));
}

void ModernTrainerCard::commitMoney(const QString& text)
{
  if (const auto money = typedNumber(text))
    backend_.setMoney(*money);
}

void ModernTrainerCard::commitHours(const QString& text)
{
  const auto hours = typedNumber(text);
  const auto trainer = backend_.trainer();
  if (hours && trainer)
    backend_.setPlayTime(*hours, trainer->minutes, trainer->seconds);
}

void ModernTrainerCard::commitMinutes(const QString& text)
{
  const auto minutes = typedNumber(text);
  const auto trainer = backend_.trainer();
  if (minutes && trainer)
    backend_.setPlayTime(trainer->hours, std::min<std::int64_t>(*minutes, 59), trainer->seconds);
}

} // namespace ostrel
