#include "OstrelTolv/Gen1/Gen1InspectorView.h"


#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/PartyBrowser/Gen1EditField.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

Gen1InspectorView::Gen1InspectorView(SaveDocument& document, const Gen1PokemonPresentation& member,
                                     quarn::GameVersion version, QWidget* parent)
    : PartyInspectorBase(QStringLiteral("gen1"), member.id, version, hooks(this),
                         new Gen1EditField(120, true,
                                           [&document, slot = member.id](const QString& text) {
                                             document.setGen1PartyNickname(slot, text);
                                           }),
                         parent),
      document_(document), member_(member)
{
  nickname_ = findChild<Gen1EditField*>(QStringLiteral("gen1.nickname"));
  addStatsSection({QStringLiteral("HP"), QStringLiteral("Attack"), QStringLiteral("Defense"),
                   QStringLiteral("Speed"), QStringLiteral("Special")},
                  {tint(StatKind::hp), tint(StatKind::attack), tint(StatKind::defense), tint(StatKind::speed),
                   tint(StatKind::spAttack)});
  addMovesSection();
  addDVSection(gen12Accent(member.types()));
  addStatExpSection(gen12Accent(member.types()));
  const int slot = member.id;
  otName_ = new Gen1EditField(
      140, false, [this, slot](const QString& text) { document_.setGen1PartyOTName(slot, text); });
  otID_ = new Gen1EditField(80, false, [this, slot](const QString& text) {
    if (const auto id = browser::parseCommittedNumber(text, 0, 65535))
      document_.setGen1PartyOTID(slot, *id);
  });
  addOriginSection(otName_, otID_);
  finishSections();
  refresh(member);
}

PartyInspectorBase::Hooks Gen1InspectorView::hooks(Gen1InspectorView* self)
{
  // Built before the view: the hooks reach its members only once it exists.
  Hooks h;
  h.heal = [self] { self->document_.healGen1Party(self->slot()); };
  h.duplicate = [self] { self->document_.duplicateGen1PartyMember(self->slot()); };
  h.setLevel = [self](std::int64_t level) { self->document_.setGen1PartyLevel(self->slot(), level); };
  h.speciesOptions = [self] {
    const auto& store = DozoduzService::shared().store();
    return store ? store->speciesList(self->version()) : std::vector<quarn::TolvListItem>{};
  };
  h.setSpecies = [self](std::int64_t key) {
    const auto& store = DozoduzService::shared().store();
    if (!store)
      return;
    if (const auto index = store->gen1InternalIndex(key))
      self->document_.setGen1PartySpecies(self->slot(), *index);
  };
  h.moveChoices = [self] {
    return Gen1MoveCatalog::options(self->member_.nationalDex, self->version(), self->member_.pk.moves);
  };
  h.setMove = [self](int index, std::int64_t moveID) {
    self->document_.setGen1PartyMove(self->slot(), index, moveID);
  };
  h.setDVs = [self](const std::array<std::int64_t, 4>& v) {
    self->document_.setGen1PartyDVs(self->slot(), v[0], v[1], v[2], v[3]);
  };
  h.setStatExp = [self](int index, std::int64_t value) {
    self->document_.setGen1PartyStatExp(self->slot(), index, value);
  };
  return h;
}

void Gen1InspectorView::refresh(const Gen1PokemonPresentation& member)
{
  member_ = member;
  const quarn::Pk1& pk = member.pk;
  const auto* loaded = std::get_if<quarn::Gen1Save>(&document_.loaded());
  showHeader(member.nationalDex, member.speciesName(), pk.level, member.types(),
             loaded && loaded->partyCount() <= 5);
  nickname_->setValue(QString::fromStdString(pk.nickname));
  showStats({pk.maxHP, pk.attack, pk.defense, pk.speed, pk.special});
  showMoves(pk.moves, pk.pp);
  showDVs({pk.dvAttack, pk.dvDefense, pk.dvSpeed, pk.dvSpecial},
          QStringLiteral("HP DV %1 (derived)").arg(pk.dvHP()));
  showStatExp(pk.statExp);
  otName_->setValue(QString::fromStdString(pk.otName));
  otID_->setValue(QString::number(pk.otID));
}

} // namespace ostrel
