#include "OstrelTolv/Shell/WelcomeView.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"

namespace ostrel {
namespace {

QLabel* makeLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
                  QWidget* parent)
{
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignHCenter);
  label->setWordWrap(true);
  return label;
}

} // namespace

QString WelcomeView::subtitle()
{
  return QStringLiteral("Ruby \u00B7 Sapphire \u00B7 Emerald \u00B7 FireRed \u00B7 LeafGreen \u00B7 Red "
                        "\u00B7 Blue \u00B7 Yellow \u00B7 Gold \u00B7 Silver \u00B7 Crystal");
}

WelcomeView::WelcomeView(std::function<void()> openAction, QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("welcome"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new PanelCard(22, false, Palette::selection(), this);
  // The subtitle is wider than the 460-point stack, so the stack takes all of it.
  card->setFixedWidth(460 + 2 * (42 + PanelCard::shadowMargin));
  outer->addWidget(card, 0, Qt::AlignCenter);

  auto* stack = new QVBoxLayout(card);
  const int margin = 42 + PanelCard::shadowMargin;
  stack->setContentsMargins(margin, margin, margin, margin);
  stack->setSpacing(20);
  auto* tile = new BronzeIconTile(QStringLiteral("nav-workbench"), 58, "folder"_sym, card);
  auto* shadow = new QGraphicsDropShadowEffect(tile);
  shadow->setColor(QColor(0, 0, 0, 71));
  shadow->setBlurRadius(4);
  shadow->setOffset(0, 1);
  tile->setGraphicsEffect(shadow);
  stack->addWidget(tile, 0, Qt::AlignHCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(
      makeLabel(QStringLiteral("Open a Save File"), 24, QFont::DemiBold, Palette::titleText(), card));
  texts->addWidget(makeLabel(subtitle(), 11, QFont::Normal, Palette::textSecondary(), card));
  stack->addLayout(texts);

  auto* button = new ChromeButton(ChromeButtonStyle::primaryAction, QStringLiteral("Open a .sav File"), card);
  button->setObjectName(QStringLiteral("welcome.open"));
  button->setMinimumHeight(32);
  stack->addWidget(button, 0, Qt::AlignHCenter);
  connect(button, &QAbstractButton::clicked, this, [action = std::move(openAction)] {
    if (action)
      action();
  });
}

} // namespace ostrel
