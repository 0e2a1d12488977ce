#include "OstrelTolv/Shell/WelcomeView.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "OstrelTolv/Shell/ShellDesign.h"

namespace ostrel {
namespace {

class WelcomeCard : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    ShellDesign::paintPanelCard(painter, rect(), 22);
  }
};

class WelcomeTile : public QWidget {
public:
  explicit WelcomeTile(QWidget* parent) : QWidget(parent) { setFixedSize(58 + 4, 58 + 4); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Black shadow at 28%, one point down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 71));
    painter.drawRoundedRect(QRectF(2, 3, 58, 58), 13, 13);
    ShellDesign::paintTile(painter, QRectF(2, 2, 58, 58), QStringLiteral("nav-workbench"),
                           QStringLiteral("folder"));
  }
};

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
  auto* card = new WelcomeCard(this);
  // The subtitle is wider than the 460-point stack, so the stack takes all of it.
  card->setFixedWidth(460 + 2 * 42);
  outer->addWidget(card, 0, Qt::AlignCenter);

  auto* stack = new QVBoxLayout(card);
  stack->setContentsMargins(42, 42, 42, 42);
  stack->setSpacing(20);
  auto* tile = new WelcomeTile(card);
  tile->setAccessibleName(QString());
  stack->addWidget(tile, 0, Qt::AlignHCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(
      makeLabel(QStringLiteral("Open a Save File"), 24, QFont::DemiBold, ShellDesign::titleText(), card));
  texts->addWidget(makeLabel(subtitle(), 11, QFont::Normal, ShellDesign::textSecondary(), card));
  stack->addLayout(texts);

  auto* button = new QPushButton(QStringLiteral("Open a .sav File"), card);
  button->setObjectName(QStringLiteral("welcome.open"));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(34);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: "
                     "8px; padding: 6px 18px; font-weight: 600; }"
                     "QPushButton:pressed { background: %3; }")
          .arg(ShellDesign::gold().name(), ShellDesign::onGold().name(),
               ShellDesign::gold().darker(115).name()));
  stack->addWidget(button, 0, Qt::AlignHCenter);
  connect(button, &QPushButton::clicked, this, [action = std::move(openAction)] {
    if (action)
      action();
  });
}

} // namespace ostrel
