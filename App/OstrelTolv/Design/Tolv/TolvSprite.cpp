#include "OstrelTolv/Design/Tolv/TolvSprite.h"

#include <QHBoxLayout>
#include <QPainter>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

TolvSprite::TolvSprite(std::optional<std::int64_t> nationalDex, bool shiny, int size, const QColor& tint,
                       QWidget* parent)
    : QWidget(parent), nationalDex_(nationalDex), shiny_(shiny), tint_(tint)
{
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void TolvSprite::setNationalDex(std::optional<std::int64_t> nationalDex)
{
  const QString before = identity();
  nationalDex_ = nationalDex;
  if (identity() != before)
    reload();
}

void TolvSprite::setShiny(bool shiny)
{
  const QString before = identity();
  shiny_ = shiny;
  if (identity() != before)
    reload();
}

void TolvSprite::setTint(const QColor& tint)
{
  if (tint == tint_)
    return;
  tint_ = tint;
  rebuild();
}

QString TolvSprite::identity() const
{
  return QStringLiteral("%1-%2").arg(nationalDex_.value_or(0)).arg(shiny_ ? "true" : "false");
}

QImage TolvSprite::image() const
{
  return sprite_ ? sprite_->image() : QImage();
}

void TolvSprite::reload()
{
  // The sprite reads the new identity's image at once, so the next frame shows it and nothing of the old one.
  sprite_->setUrl(GameDataService::spriteURL(nationalDex_.value_or(0), shiny_));
}

void TolvSprite::rebuild()
{
  // A fresh sprite for a new identity: it reads its image on construction, so the first frame is right.
  auto* fresh = new PokemonSprite(GameDataService::spriteURL(nationalDex_.value_or(0), shiny_), tint_, this);
  layout()->addWidget(fresh);
  if (sprite_) {
    layout()->removeWidget(sprite_);
    sprite_->hide();
    sprite_->deleteLater();
  }
  sprite_ = fresh;
  sprite_->show();
}

TolvTypeBadges::TolvTypeBadges(const std::vector<quarn::MoveType>& types, QWidget* parent) : QWidget(parent)
{
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  for (quarn::MoveType type : types)
    row->addWidget(new TagChip(tolv::typeName(type), tint(type), glyph(type)), 0, Qt::AlignVCenter);
  row->addStretch(1);
}

namespace {

QFont numberFont()
{
  return tolv::font(13, QFont::DemiBold, true);
}

} // namespace

DozoDuzNumber::DozoDuzNumber(std::int64_t dex, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 3, 8, 3);
  layout->addWidget(
      tolv::label(tolv::dexNumberText(dex), numberFont(), withOpacity(Palette::bronzeText(), 0.9)));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DozoDuzNumber::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  FieldWell::paint(p, QRectF(rect()), 8);
}

TolvRegionalDexNumber::TolvRegionalDexNumber(const QString& region, std::int64_t number, QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 3, 8, 3);
  layout->setSpacing(4);
  layout->addWidget(tolv::label(region.toUpper(), tolv::font(10, QFont::Black, false, 0.4),
                                withOpacity(Palette::gold(), 0.85)),
                    0, Qt::AlignVCenter);
  layout->addWidget(
      tolv::label(tolv::dexNumberText(number), numberFont(), withOpacity(Palette::bronzeText(), 0.9)), 0,
      Qt::AlignVCenter);
  setToolTip(QStringLiteral("%1 Regional Dex #%2").arg(region).arg(number));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TolvRegionalDexNumber::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(withOpacity(Palette::gold(), 0.08));
  p.setPen(QPen(withOpacity(Palette::gold(), 0.35), 1));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

TolvGenderGlyph::TolvGenderGlyph(int genderRatio, int size, QWidget* parent)
    : QWidget(parent), symbol_(tolv::genderSymbol(genderRatio)), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(symbol_);
}

QSize TolvGenderGlyph::sizeHint() const
{
  return QSize(size_ + 4, size_ + 4);
}

void TolvGenderGlyph::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  QColor color = Palette::bronzeText();
  if (symbol_ == QStringLiteral("\u2642"))
    color = Palette::maleBlue();
  else if (symbol_ == QStringLiteral("\u2640"))
    color = Palette::femalePink();
  p.setPen(color);
  p.setFont(tolv::font(size_, QFont::Bold));
  LaidOutText::draw(p, rect(), Qt::AlignCenter, symbol_);
}

} // namespace ostrel
