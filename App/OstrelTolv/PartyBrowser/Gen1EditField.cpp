#include "OstrelTolv/PartyBrowser/Gen1EditField.h"

#include <algorithm>

#include <QFontMetrics>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

Gen1EditField::Gen1EditField(double width, bool fitsContent, std::function<void(const QString&)> commit,
                             QWidget* parent, int minimumFitWidth)
    : CommitLineEdit(parent), width_(width), fitsContent_(fitsContent), minimumFitWidth_(minimumFitWidth)
{
  setFont(tolv::font(14, QFont::Medium));
  setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;border-bottom:1px solid %1;"
                               "color:%2;padding:1px 2px;}QLineEdit:focus{border-bottom:1px solid %3;}")
                    .arg(Palette::hairline().name(QColor::HexArgb), Palette::bronzeText().name(),
                         Palette::gold().name()));
  connect(this, &CommitLineEdit::committed, this, [commit = std::move(commit)](const QString& text) {
    if (commit)
      commit(text);
  });
  if (fitsContent_)
    connect(this, &QLineEdit::textChanged, this, &Gen1EditField::fitWidth);
  fitWidth();
}

void Gen1EditField::fitWidth()
{
  if (!fitsContent_) {
    setFixedWidth(static_cast<int>(width_));
    return;
  }
  const int textWidth = QFontMetrics(font()).horizontalAdvance(text()) + 12;
  setFixedWidth(std::max(minimumFitWidth_, textWidth));
}

} // namespace ostrel
