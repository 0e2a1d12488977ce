/*
 * Builds the inspector pane for a Generation III save: a title row with an optional close button
 * above a text summary of the selected slot. The layout is built once in the constructor;
 * afterwards only the summary text changes. Both a change of the loaded save and a change of
 * selection lead to refresh, which reads the current state anew from the document and the browser
 * and keeps no copy of the record.
 */
#include "OstrelTolv/Gen3/Gen3InspectorSlot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

QWidget* makeGen3Inspector(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction,
                           QWidget* parent)
{
  return new Gen3InspectorSlot(document, browser, std::move(closeAction), parent);
}

Gen3InspectorSlot::Gen3InspectorSlot(SaveDocument& document, BrowserModel& browser,
                                     std::function<void()> closeAction, QWidget* parent)
    : QWidget(parent), document_(document), browser_(browser)
{
  setObjectName(QStringLiteral("inspector"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(12);
  auto* head = new QHBoxLayout;
  head->addWidget(new PaneTitleLabel(QStringLiteral("Inspector")));
  head->addStretch();
  // An empty closeAction means no button and no Escape handling, so the lambda below never calls
  // an empty function.
  if (closeAction) {
    close_ = new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym);
    close_->setObjectName(QStringLiteral("inspector.close"));
    close_->setAccessibleName(QStringLiteral("Close Inspector"));
    close_->setToolTip(QStringLiteral("Close Inspector"));
    connect(close_, &QAbstractButton::clicked, this, [closeAction] { closeAction(); });
    installEscapeClose(this, closeAction);
    head->addWidget(close_);
  }
  column->addLayout(head);
  summary_ = new QLabel;
  summary_->setWordWrap(true);
  summary_->setFont(StorageGridPainting::uiFont(15, QFont::Medium));
  QPalette palette = summary_->palette();
  palette.setColor(QPalette::WindowText, Palette::textSecondary());
  summary_->setPalette(palette);
  column->addWidget(summary_);
  column->addStretch();
  connect(&document_, &SaveDocument::saveGenerationChanged, this, &Gen3InspectorSlot::refresh);
  connect(&browser_, &BrowserModel::selectedSlotChanged, this, &Gen3InspectorSlot::refresh);
  // The signals report only later changes, so the first text is set here, once summary_ exists.
  refresh();
}

void Gen3InspectorSlot::refresh()
{
  // get_if gives null when the document holds something other than a GBA save, so a selection left
  // in the browser is then ignored.
  const auto* save = std::get_if<quarn::GBASave>(&document_.loaded());
  const auto& slot = browser_.selectedSlot();
  std::optional<quarn::Pk3> record;
  // The record stays empty unless there is both a save and a selected slot, and an empty record
  // shows the placeholder text.
  if (save && slot)
    record = BrowserModel::pokemon(*slot, *save);
  summary_->setText(record
                        ? StorageGridLogic::describe(PokemonPresentation(*record, GameDataService::shared()))
                        : QStringLiteral("No Pok\u00E9mon selected"));
}

} // namespace ostrel
