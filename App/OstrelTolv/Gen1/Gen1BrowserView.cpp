#include "OstrelTolv/Gen1/Gen1BrowserView.h"

#include <optional>
#include <vector>

#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen1/Gen1InspectorView.h"
#include "OstrelTolv/Gen1/Gen1SidebarView.h"
#include "OstrelTolv/Gen1/Gen1StorageBoard.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

Gen1BrowserView::Gen1BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyBrowserFrame(QStringLiteral("gen1"), 720, parent), document_(document), version_(version)
{
  // The party's sprites are decoded on the pool while the columns are built.
  if (const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded())) {
    std::vector<std::optional<QUrl>> sprites;
    for (const auto& member : gen1Party(*save, version_))
      sprites.push_back(GameDataService::spriteURL(member.nationalDex.value_or(0), false));
    SpriteCache::shared().decodeAhead(sprites);
  }
  sidebar_ = new Gen1SidebarView(document, version);
  board_ = new Gen1StorageBoard;
  setColumns(sidebar_, board_);

  createAction_ = [this] {
    auto* sheet = new Gen1CreationSheet(document_, version_, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
  };
  connect(this, &PartyBrowserFrame::backdropClicked, this, [this] { setSelectedSlot(std::nullopt); });
  const auto choose = [this](int slot) {
    // A member chosen beside a box brings the party board in.
    if (!(center_ == Gen1Center::party()))
      playBoardChange();
    center_ = Gen1Center::party();
    setSelectedSlot(slot);
  };
  connect(sidebar_, &Gen1SidebarView::memberChosen, this, choose);
  connect(board_, &Gen1StorageBoard::memberChosen, this, choose);
  connect(sidebar_, &Gen1SidebarView::centerRequested, this, &Gen1BrowserView::setCenter);
  connect(board_, &Gen1StorageBoard::centerRequested, this, &Gen1BrowserView::setCenter);
  connect(board_, &Gen1StorageBoard::createRequested, this, [this] {
    if (createAction_)
      createAction_();
  });
  connect(&document_, &SaveDocument::loadedChanged, this, &Gen1BrowserView::refresh);

  // On appearing the first member is selected.
  if (const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded()); save && save->partyCount() > 0)
    selectedSlot_ = 0;
  refresh();
}

void Gen1BrowserView::setCenter(const Gen1Center& center)
{
  if (!(center == center_))
    playBoardChange();
  center_ = center;
  refresh();
}

void Gen1BrowserView::setSelectedSlot(std::optional<int> slot)
{
  selectedSlot_ = slot;
  refresh();
}

void Gen1BrowserView::refresh()
{
  const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded());
  if (!save)
    return;
  const auto party = gen1Party(*save, version_);
  sidebar_->refresh(*save, party, center_, selectedSlot_);
  board_->refresh(*save, party, center_, selectedSlot_);

  inspector_ =
      syncInspector(inspector_, party, center_, selectedSlot_, [this](const Gen1PokemonPresentation& member) {
        return new Gen1InspectorView(document_, member, version_, inspectorHost());
      });
  placeInspector(inspector_);
}

} // namespace ostrel
