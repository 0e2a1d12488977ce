/*
 * Stacks the legality switch, the identity editor and the origin section in one column. Each
 * setEditor call hands the same slot and presentation to both editors, while the strict mode goes
 * only to the switch and the identity editor.
 */
#include "OstrelTolv/Gen3/InfoTab.h"

#include <QVBoxLayout>

#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Gen3/IdentityTraitsEditor.h"
#include "OstrelTolv/Gen3/OriginTab.h"

namespace ostrel {

InfoTab::InfoTab(bool strict, QWidget* parent) : QWidget(parent)
{
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  status_ = new InspectorLegalityStatus(strict, this);
  column->addWidget(status_);
  column->addWidget(new InspectorDivider(this));
  identity_ = new IdentityTraitsEditor(this);
  column->addWidget(identity_);
  column->addWidget(new InspectorDivider(this));
  origin_ = new OriginTab(this);
  column->addWidget(origin_);
  column->addStretch(1);
  // Only passed on; the identity editor learns the new mode at the next setEditor.
  connect(status_, &InspectorLegalityStatus::strictChanged, this, &InfoTab::strictChanged);
}

void InfoTab::setEditor(const SlotEditor& editor, const PokemonPresentation& presentation, bool strict)
{
  status_->setStrict(strict);
  identity_->setEditor(editor, presentation, strict);
  origin_->setEditor(editor, presentation);
}

} // namespace ostrel
