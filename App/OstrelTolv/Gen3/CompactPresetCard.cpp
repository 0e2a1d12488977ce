#include "OstrelTolv/Gen3/CompactPresetCard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

const QColor bestBlue(10, 132, 255);

QLabel* cardLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
  QLabel* label = tolv::label(text, font, color, parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

} // namespace

QString CompactPresetCard::evSummary(const quarn::EVSpread& evs)
{
  const std::pair<std::int64_t, const char*> parts[] = {{evs.hp, "HP"},
                                                        {evs.attack, "Atk"},
                                                        {evs.defense, "Def"},
                                                        {evs.specialAttack, "SpA"},
                                                        {evs.specialDefense, "SpD"},
                                                        {evs.speed, "Spe"}};
  QStringList kept;
  for (const auto& [value, label] : parts)
    if (value > 0)
      kept << QString::number(value) + QLatin1Char(' ') + QString::fromLatin1(label);
  return kept.isEmpty() ? QStringLiteral("No EV investment") : kept.join(QStringLiteral(" / "));
}

CompactPresetCard::CompactPresetCard(quarn::CompetitiveSet set, std::int64_t, bool isBest,
                                     std::function<void()> apply, GameDataService& data, QWidget* parent)
    : QAbstractButton(parent), set_(std::move(set)), isBest_(isBest)
{
  const QString name = QString::fromStdString(set_.name);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Apply ") + name);
  setAccessibleName(QStringLiteral("Apply ") + name);
  setMinimumHeight(128);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  connect(this, &QAbstractButton::clicked, this, [apply = std::move(apply)] {
    if (apply)
      apply();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);
  auto* title = new QHBoxLayout;
  title->setSpacing(5);
  QLabel* nameLabel = cardLabel(name, tolv::font(11, QFont::DemiBold), Palette::titleText(), this);
  nameLabel->setMinimumWidth(10);
  title->addWidget(nameLabel, 1);
  column->addLayout(title);
  auto* moves = new QVBoxLayout;
  moves->setSpacing(2);
  for (std::size_t i = 0; i < std::min<std::size_t>(set_.moves.size(), 4); ++i)
    moves->addWidget(cardLabel(data.moveName(set_.moves[i]), tolv::font(12, QFont::Normal),
                               Palette::textSecondary(), this));
  column->addLayout(moves);
  auto* divider = new InspectorDivider(this, 0.35);
  divider->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(divider);
  QLabel* evs = cardLabel(evSummary(set_.evs), tolv::font(11, QFont::Medium), Palette::textSecondary(), this);
  evs->setWordWrap(true);
  evs->setMaximumHeight(QFontMetrics(evs->font()).lineSpacing() * 2 + 2);
  column->addWidget(evs);
  column->addWidget(cardLabel(Gen3Reference::natureName(static_cast<int>(set_.nature)),
                              tolv::font(12, QFont::DemiBold), Palette::bronzeText(), this));
  if (set_.item != 0) {
    auto* item = new QHBoxLayout;
    item->setSpacing(4);
    auto* sprite = new InlineSprite(data.itemSpriteURL(set_.item), this);
    sprite->setFixedSize(14, 14);
    sprite->setAttribute(Qt::WA_TransparentForMouseEvents);
    item->addWidget(sprite);
    item->addWidget(
        cardLabel(data.itemName(set_.item), tolv::font(11, QFont::Normal), Palette::textSecondary(), this),
        1);
    column->addLayout(item);
  }
  column->addStretch(1);
}

void CompactPresetCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(isBest_ ? withOpacity(bestBlue, 0.75) : withOpacity(Palette::bronzeMuted(), 0.55), 1));
  p.setBrush(withOpacity(Qt::black, isDown() ? 0.28 : 0.18));
  p.drawRoundedRect(bounds, 10, 10);
  // The dot at the end of the title row.
  p.setPen(Qt::NoPen);
  p.setBrush(isBest_ ? bestBlue : Palette::bronze());
  p.drawEllipse(QRectF(width() - 10 - 6, 10 + 4, 6, 6));
  if (hasFocus())
    ChromePaint::focusRing(p, QRectF(rect()), 10);
}

void CompactPresetCard::keyPressEvent(QKeyEvent* event)
{
  if (!clickOnReturn(*this, *event))
    QAbstractButton::keyPressEvent(event);
}

} // namespace ostrel
