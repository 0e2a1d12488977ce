#include "OstrelTolv/Gen2/Gen2BrowserView.h"

#include <optional>
#include <vector>

#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/RefusalNote.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/Gen2/Gen2InspectorView.h"
#include "OstrelTolv/Gen2/Gen2SidebarView.h"
#include "OstrelTolv/Gen2/Gen2StorageBoard.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

Gen2BrowserView::Gen2BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyBrowserFrame(QStringLiteral("gen2"), 760, parent), document_(document), version_(version)
{
  // The party's sprites are decoded on the pool while the columns are built.
  if (const auto* save = std::get_if<quarn::Gen2Save>(&document_.loaded())) {
    std::vector<std::optional<QUrl>> sprites;
    for (const auto& member : gen2Party(*save, version_))
      sprites.push_back(GameDataService::spriteURL(member.pk.species, false));
    SpriteCache::shared().decodeAhead(sprites);
  }
  sidebar_ = new Gen2SidebarView(document, version);
  board_ = new Gen2StorageBoard(version);
  setColumns(sidebar_, board_);
  // A refused duplicate (a Mail holder's copy would have no letter) is said over the browser.
  new RefusalNote(document_, this);

  createAction_ = [this] {
    auto* sheet = new Gen2CreationSheet(document_, version_, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
  };
  connect(this, &PartyBrowserFrame::backdropClicked, this, [this] { setSelectedSlot(std::nullopt); });
  const auto choose = [this](int slot) {
    // A member chosen beside a box brings the party board in.
    if (!(center_ == Gen2Center::party()))
      playBoardChange();
    center_ = Gen2Center::party();
    setSelectedSlot(slot);
  };
  connect(sidebar_, &Gen2SidebarView::memberChosen, this, choose);
  connect(board_, &Gen2StorageBoard::memberChosen, this, choose);
  connect(sidebar_, &Gen2SidebarView::centerRequested, this, &Gen2BrowserView::setCenter);
  connect(board_, &Gen2StorageBoard::centerRequested, this, &Gen2BrowserView::setCenter);
  connect(board_, &Gen2StorageBoard::createRequested, this, [this] {
    if (createAction_)
      createAction_();
  });
  connect(&document_, &SaveDocument::loadedChanged, this, &Gen2BrowserView::refresh);

  // On appearing the first member is selected.
  if (const auto* save = std::get_if<quarn::Gen2Save>(&document_.loaded()); save && save->partyCount() > 0)
    selectedSlot_ = 0;
  refresh();
}

void Gen2BrowserView::setCenter(const Gen2Center& center)
{
  if (!(center == center_))
    playBoardChange();
  center_ = center;
  refresh();
}

void Gen2BrowserView::setSelectedSlot(std::optional<int> slot)
{
  selectedSlot_ = slot;
  refresh();
}

void Gen2BrowserView::refresh()
{
  const auto* save = std::get_if<quarn::Gen2Save>(&document_.loaded());
  if (!save)
    return;
  const auto party = gen2Party(*save, version_);
  sidebar_->refresh(*save, party, center_, selectedSlot_);
  board_->refresh(*save, party, center_, selectedSlot_);

  inspector_ =
      syncInspector(inspector_, party, center_, selectedSlot_, [this](const Gen2PokemonPresentation& member) {
        return new Gen2InspectorView(document_, member, version_, inspectorHost());
      });
  placeInspector(inspector_);
}

} // namespace ostrel
