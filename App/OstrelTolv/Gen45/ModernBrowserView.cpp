#include "OstrelTolv/Gen45/ModernBrowserView.h"

#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/RefusalNote.h"
#include "OstrelTolv/Gen45/ModernCreationSeam.h"
#include "OstrelTolv/Gen45/ModernInspectorSeam.h"
#include "OstrelTolv/Gen45/ModernSidebarView.h"
#include "OstrelTolv/Gen45/ModernStorageBoard.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"
#include "OstrelTolv/PartyBrowser/BrowserLayout.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

ModernBrowserView::ModernBrowserView(std::unique_ptr<BrowserBackend> backend, QWidget* parent)
    : PartyBrowserFrame(backend->prefix(), browser::modernFloatingHeight, parent,
                        browser::modernFloatingWidth),
      backend_(std::move(backend))
{
  setObjectName(QStringLiteral("pane.") + backend_->prefix());
  // The party's sprites are decoded on the pool while the columns are built.
  const auto party = backend_->party();
  std::vector<std::optional<QUrl>> sprites;
  for (const auto& member : party)
    sprites.push_back(GameDataService::spriteURL(member.species, member.shiny));
  SpriteCache::shared().decodeAhead(sprites);
  sidebar_ = new ModernSidebarView(*backend_);
  board_ = new ModernStorageBoard(*backend_);
  setColumns(sidebar_, board_);

  connect(this, &PartyBrowserFrame::backdropClicked, this, [this] { setSelectedSlot(std::nullopt); });
  // A party member chosen beside a box brings the party board in.
  const auto bringPartyIn = [this] {
    if (!(center_ == PartyBrowserCenter::party()))
      playBoardChange();
    center_ = PartyBrowserCenter::party();
  };
  connect(sidebar_, &PartySidebarView::memberChosen, this, [this, bringPartyIn](int index) {
    bringPartyIn();
    setSelectedSlot(ModernSlot::party(index));
  });
  connect(sidebar_, &PartySidebarView::centerRequested, this, &ModernBrowserView::setCenter);
  connect(board_, &ModernStorageBoard::centerRequested, this, &ModernBrowserView::setCenter);
  connect(board_, &ModernStorageBoard::slotChosen, this, [this, bringPartyIn](const ModernSlot& slot) {
    if (slot.isParty())
      bringPartyIn();
    setSelectedSlot(slot);
  });
  connect(board_, &ModernStorageBoard::createRequested, this, &ModernBrowserView::presentCreation);
  connect(&backend_->document(), &SaveDocument::loadedChanged, this, &ModernBrowserView::refresh);
  // A refused drop, paste, import, deposit, withdrawal or duplicate (Mail kept out of the boxes, or a Mail
  // holder without its letter) is said over the browser.
  new RefusalNote(backend_->document(), this);

  // On appearing the first party member is selected.
  if (!party.empty())
    selected_ = ModernSlot::party(0);
  if (backend_->hasSave())
    showParty(party);
}

ModernBrowserView::~ModernBrowserView()
{
  // Fields lose focus while the pane goes: a draft then is not the user's edit, and the backend the
  // fields write through goes first.
  for (auto* field : findChildren<CommitLineEdit*>())
    field->blockSignals(true);
}

void ModernBrowserView::setCenter(const PartyBrowserCenter& center)
{
  if (!(center == center_))
    playBoardChange();
  center_ = center;
  refresh();
}

void ModernBrowserView::setSelectedSlot(const std::optional<ModernSlot>& slot)
{
  selected_ = slot;
  refresh();
}

void ModernBrowserView::presentCreation()
{
  openModernCreationSheet(backend_->document(), backend_->version(), backend_->generation(), window(),
                          [this](const ModernCreatedSlot& created) {
                            const ModernSlot slot = BrowserBackend::fromDocument(created);
                            center_ = slot.isParty() ? PartyBrowserCenter::party()
                                                     : PartyBrowserCenter::boxAt(static_cast<int>(slot.box));
                            setSelectedSlot(slot);
                          });
}

void ModernBrowserView::refresh()
{
  if (backend_->hasSave())
    showParty(backend_->party());
}

void ModernBrowserView::showParty(const std::vector<ModernMember>& party)
{
  sidebar_->refresh(party, center_, selected_);
  board_->refresh(party, center_, selected_);
  syncInspector();
}

void ModernBrowserView::syncInspector()
{
  const bool occupied = selected_ && backend_->member(*selected_).has_value();
  if (inspector_ && occupied && inspectedSlot_ == selected_)
    return;
  bool crossfaded = false;
  if (inspector_ && occupied) {
    // Another Pokémon: the inspector shown takes it when it can, the old member fading into the new.
    inspectedSlot_ = selected_;
    playInspectorExit(true);
    crossfaded = true;
    if (retargetModernInspector(inspector_, {backend_->document(), backend_->version(),
                                             backend_->generation(), backend_->documentSlot(*selected_)}))
      return;
  }
  if (inspector_) {
    if (!crossfaded)
      playInspectorExit(occupied);
    inspector_->hide();
    inspector_->deleteLater();
    inspector_ = nullptr;
  }
  inspectedSlot_ = selected_;
  if (occupied)
    inspector_ =
        makeModernInspector({backend_->document(), backend_->version(), backend_->generation(),
                             backend_->documentSlot(*selected_), [this] { setSelectedSlot(std::nullopt); }},
                            inspectorHost());
  placeInspector(inspector_);
}

} // namespace ostrel
