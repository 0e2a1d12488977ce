#include "OstrelTolv/Shell/UpdateOptInPrompt.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"

namespace ostrel {
namespace {

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent)
{
  auto* result = new QLabel(text, parent);
  QFont font = result->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  result->setFont(font);
  QPalette palette = result->palette();
  palette.setColor(QPalette::WindowText, color);
  result->setPalette(palette);
  result->setAlignment(Qt::AlignHCenter);
  result->setWordWrap(true);
  return result;
}

ChromeButton* button(const QString& text, const QString& id, ChromeButtonStyle style,
                     std::function<void()> action, QWidget* parent)
{
  auto* result = new ChromeButton(style, text, parent);
  result->setObjectName(id);
  QObject::connect(result, &QAbstractButton::clicked, parent, [action = std::move(action)] {
    if (action)
      action();
  });
  return result;
}

} // namespace

QString UpdateOptInPrompt::sentence(const QString& host)
{
  return QStringLiteral("Ostrel Tolv can quietly check ") + host +
         QStringLiteral(" for new releases, download them, and ask before installing.");
}

UpdateOptInPrompt::UpdateOptInPrompt(std::function<void()> enable, std::function<void()> decline,
                                     const QString& host, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("update.optIn"));
  // Input below the layer is blocked: the layer takes every click and keeps the focus.
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  if (parent) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
  auto* outer = new QVBoxLayout(this);
  auto* card = new ModalFrame(22, this);
  card->setFixedWidth(460);
  outer->addWidget(card, 0, Qt::AlignCenter);
  auto* stack = new QVBoxLayout(card);
  stack->setContentsMargins(34, 34, 34, 34);
  stack->setSpacing(20);

  auto* tile = new BronzeIconTile(QStringLiteral("act-info"), 52, "arrow.down.circle"_sym, card);
  auto* shadow = new QGraphicsDropShadowEffect(tile);
  shadow->setColor(QColor(0, 0, 0, 90));
  shadow->setBlurRadius(6);
  shadow->setOffset(0, 2);
  tile->setGraphicsEffect(shadow);
  stack->addWidget(tile, 0, Qt::AlignHCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(label(QStringLiteral("Automatically check for updates?"), 22, QFont::DemiBold,
                         Palette::titleText(), card));
  auto* detail = label(sentence(host), 13, QFont::Normal, Palette::textSecondary(), card);
  detail->setObjectName(QStringLiteral("update.optIn.sentence"));
  texts->addWidget(detail);
  stack->addLayout(texts);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addStretch(1);
  row->addWidget(button(QStringLiteral("Not Now"), QStringLiteral("update.optIn.decline"),
                        ChromeButtonStyle::ghostBronze, std::move(decline), card));
  row->addWidget(button(QStringLiteral("Enable Updates"), QStringLiteral("update.optIn.enable"),
                        ChromeButtonStyle::primaryAction, std::move(enable), card));
  row->addStretch(1);
  stack->addLayout(row);
}

bool UpdateOptInPrompt::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == parentWidget() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void UpdateOptInPrompt::paintEvent(QPaintEvent*)
{
  // The window dimmed behind the card: black at 72 %.
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 184));
}

} // namespace ostrel
