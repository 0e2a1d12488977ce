#include "OstrelTolv/Shell/UpdateOptInPrompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "OstrelTolv/Shell/ShellDesign.h"

namespace ostrel {
namespace {

// The card of the question, 460 points wide.
class OptInCard : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ink(0, 0, 0, height());
    ink.setColorAt(0, ShellDesign::inkTop());
    ink.setColorAt(1, ShellDesign::inkBottom());
    painter.setBrush(ink);
    painter.setPen(QPen(ShellDesign::hairline(), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
  }
};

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

QPushButton* button(const QString& text, const QString& id, bool primary, std::function<void()> action,
                    QWidget* parent)
{
  auto* result = new QPushButton(text, parent);
  result->setObjectName(id);
  result->setCursor(Qt::PointingHandCursor);
  if (primary)
    result->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                         "border-radius: 7px; padding: 6px 16px; font-weight: 600; }")
                              .arg(ShellDesign::gold().name(), ShellDesign::onGold().name()));
  QObject::connect(result, &QPushButton::clicked, parent, [action = std::move(action)] {
    if (action)
      action();
  });
  return result;
}

} // namespace

UpdateOptInPrompt::UpdateOptInPrompt(std::function<void()> enable, std::function<void()> decline,
                                     QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("update.optIn"));
  auto* outer = new QVBoxLayout(this);
  auto* card = new OptInCard(this);
  card->setFixedWidth(460);
  outer->addWidget(card, 0, Qt::AlignCenter);
  auto* stack = new QVBoxLayout(card);
  stack->setContentsMargins(34, 34, 34, 34);
  stack->setSpacing(20);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(label(QStringLiteral("Automatically check for updates?"), 22, QFont::DemiBold,
                         ShellDesign::titleText(), card));
  texts->addWidget(label(QStringLiteral("Ostrel Tolv can quietly check for new releases, download them, and "
                                        "ask before installing."),
                         11, QFont::Normal, ShellDesign::textSecondary(), card));
  stack->addLayout(texts);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addStretch(1);
  row->addWidget(button(QStringLiteral("Not Now"), QStringLiteral("update.optIn.decline"), false,
                        std::move(decline), card));
  row->addWidget(button(QStringLiteral("Enable Updates"), QStringLiteral("update.optIn.enable"), true,
                        std::move(enable), card));
  row->addStretch(1);
  stack->addLayout(row);
}

void UpdateOptInPrompt::paintEvent(QPaintEvent*)
{
  // The dimmed window behind the card.
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 184));
}

} // namespace ostrel
