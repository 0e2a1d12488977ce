#include "OstrelTolv/Gen1/Gen1TrainerCard.h"

#include <QLabel>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1Presentation.h"

namespace ostrel {

Gen1TrainerCard::Gen1TrainerCard(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyTrainerCard(
          document, version, QStringLiteral("gen1"), false,
          [&document](const QString& name) { document.setGen1TrainerName(name); }, parent)
{
  id_ = statRow("number"_sym, QStringLiteral("ID"), QStringLiteral("id"));
  badges_ = statRow("rosette"_sym, QStringLiteral("Badges"), QStringLiteral("badges"));
  money_ = statRow("yensign.circle"_sym, QStringLiteral("Money"), QStringLiteral("money"));
  playTime_ = statRow("clock"_sym, QStringLiteral("Play time"), QStringLiteral("playTime"));
  dex_ = statRow("book.closed"_sym, QStringLiteral("Pokédex"), QStringLiteral("pokedex"));
}

void Gen1TrainerCard::setSave(const quarn::Gen1Save& save)
{
  setStoredName(QString::fromStdString(save.trainerName()));
  id_->setText(QStringLiteral("%1").arg(save.trainerID(), 5, 10, QLatin1Char('0')));
  badges_->setText(QStringLiteral("%1 / 8").arg(save.badgeCount()));
  money_->setText(moneyText(save.money()));
  const auto time = save.playTime();
  playTime_->setText(gen12PlayTimeText(time.hours, time.minutes));
  dex_->setText(
      QStringLiteral("%1 · %2 seen").arg(save.caughtSpecies().size()).arg(save.seenSpecies().size()));
}

} // namespace ostrel
