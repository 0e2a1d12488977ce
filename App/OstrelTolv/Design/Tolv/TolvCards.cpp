#include "OstrelTolv/Design/Tolv/TolvCards.h"

#include <QCache>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

constexpr int genderLabelHeight = 18;
constexpr int genderBarHeight = 8;

} // namespace

TolvCard::TolvCard(const QString& title, QWidget* content, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  caption_ = new tolv::SectionCaption(title, Palette::labelMuted(), 12);
  column->addWidget(caption_);
  if (content)
    column->addWidget(content);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TolvCard::setTitle(const QString& title)
{
  caption_->setText(title.toUpper());
}

void TolvCard::paintEvent(QPaintEvent*)
{
  // Cards of one size look alike: the face is drawn once per size and reused.
  static QCache<QString, QPixmap> faces(8 * 1024 * 1024);
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("%1x%2@%3").arg(width()).arg(height()).arg(ratio);
  const QPixmap* face = faces.object(key);
  QPixmap drawn;
  if (!face) {
    drawn = QPixmap(size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
      QPainter painter(&drawn);
      PanelCard::paint(painter, QRectF(rect()), 14, false, QColor());
    }
    faces.insert(key, new QPixmap(drawn), static_cast<qsizetype>(drawn.width()) * drawn.height() * 4);
    face = &drawn;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, *face);
}

TolvValueText::TolvValueText(const QString& text, QWidget* parent) : QLabel(text, parent)
{
  setTextFormat(Qt::PlainText);
  setFont(tolv::font(14, QFont::DemiBold));
  tolv::setLabelColor(this, Palette::bronzeText());
  setAlignment(Qt::AlignRight | Qt::AlignTop);
  setWordWrap(true);
}

TolvDetailRow::TolvDetailRow(const QString& label, QWidget* trailing, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* name = tolv::label(label, tolv::font(13, QFont::Medium), Palette::textSecondary());
  // The label's baseline meets the value's first line: both are top-aligned, the smaller label nudged down
  // by the difference of the ascents.
  const int nudge = std::max(0, QFontMetrics(tolv::font(14, QFont::DemiBold)).ascent() -
                                    QFontMetrics(name->font()).ascent());
  name->setContentsMargins(0, nudge, 0, 0);
  row->addWidget(name, 0, Qt::AlignTop);
  row->addSpacing(8);
  row->addStretch(1);
  if (trailing)
    row->addWidget(trailing, 0, Qt::AlignTop | Qt::AlignRight);
}

TolvGenderBar::TolvGenderBar(int genderRatio, QWidget* parent)
    : QWidget(parent), split_(tolv::genderSplit(genderRatio))
{
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(texts().join(QStringLiteral(", ")));
}

QStringList TolvGenderBar::texts() const
{
  if (!split_)
    return {QStringLiteral("\u26B2 Genderless")};
  QStringList parts;
  if (split_->male > 0)
    parts << QStringLiteral("\u2642 ") + tolv::percentText(split_->male);
  if (split_->female > 0)
    parts << QStringLiteral("\u2640 ") + tolv::percentText(split_->female);
  return parts;
}

QRectF TolvGenderBar::barRect() const
{
  if (!split_)
    return {};
  return QRectF(0, genderLabelHeight + 5, width(), genderBarHeight);
}

QSize TolvGenderBar::sizeHint() const
{
  return QSize(200, split_ ? genderLabelHeight + 5 + genderBarHeight : genderLabelHeight + 2);
}

void TolvGenderBar::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QFont signFont = tolv::font(13, QFont::Bold);
  const QFont pctFont = tolv::font(13, QFont::DemiBold, true);

  if (!split_) {
    const QFont neuter = tolv::font(14, QFont::Bold);
    const int signWidth = QFontMetrics(neuter).horizontalAdvance(QStringLiteral("\u26B2"));
    p.setFont(neuter);
    p.setPen(Palette::bronzeText());
    LaidOutText::draw(p, QRectF(0, 0, signWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("\u26B2"));
    p.setFont(tolv::font(14, QFont::Medium));
    p.setPen(Palette::textSecondary());
    LaidOutText::draw(p, QRectF(signWidth + 5, 0, width() - signWidth - 5, height()),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Genderless"));
    return;
  }

  // One side's sign and percentage, from `x` rightward, or ending at `x` when `fromRight`.
  auto side = [&](const QString& sign, const QColor& color, double percent, double x, bool fromRight) {
    const QString pct = tolv::percentText(percent);
    const int signWidth = QFontMetrics(signFont).horizontalAdvance(sign);
    const int pctWidth = QFontMetrics(pctFont).horizontalAdvance(pct);
    const double left = fromRight ? x - (signWidth + 3 + pctWidth) : x;
    p.setFont(signFont);
    p.setPen(color);
    LaidOutText::draw(p, QRectF(left, 0, signWidth + 1, genderLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      sign);
    p.setFont(pctFont);
    p.setPen(Palette::bronzeText());
    LaidOutText::draw(p, QRectF(left + signWidth + 3, 0, pctWidth + 1, genderLabelHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, pct);
  };
  if (split_->male > 0)
    side(QStringLiteral("\u2642"), Palette::maleBlue(), split_->male, 0, false);
  if (split_->female > 0)
    side(QStringLiteral("\u2640"), Palette::femalePink(), split_->female, width(), true);

  const QRectF bar = barRect();
  QPainterPath capsule;
  capsule.addRoundedRect(bar, genderBarHeight / 2.0, genderBarHeight / 2.0);
  p.save();
  p.setClipPath(capsule);
  const double maleWidth = bar.width() * split_->male / 100.0;
  const QRectF male(bar.left(), bar.top(), maleWidth, bar.height());
  const QRectF female(bar.left() + maleWidth, bar.top(), bar.width() - maleWidth, bar.height());
  p.fillRect(male, tolv::colourGradient(Palette::maleBlue(), male));
  p.fillRect(female, tolv::colourGradient(Palette::femalePink(), female));
  p.restore();
  QPainterPath rim;
  const QRectF inner = bar.adjusted(0.5, 0.5, -0.5, -0.5);
  rim.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
  p.setPen(QPen(Palette::hairline(), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rim);
}

TolvItemSprite::TolvItemSprite(std::int64_t itemID, int size, bool enabled, const GameDataService& data,
                               QWidget* parent)
    : QWidget(parent), itemID_(itemID), size_(size), enabled_(enabled), data_(data)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(size, size);
  reload();
}

TolvItemSprite::TolvItemSprite(std::int64_t itemID, int size, quarn::GameVersion version,
                               const GameDataService& data, QWidget* parent)
    : QWidget(parent), itemID_(itemID), size_(size), enabled_(true), version_(version), data_(data)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(size, size);
  reload();
}

void TolvItemSprite::setItem(std::int64_t itemID, bool enabled)
{
  if (itemID == itemID_ && enabled == enabled_ && !version_)
    return;
  itemID_ = itemID;
  enabled_ = enabled;
  version_.reset();
  reload();
}

void TolvItemSprite::setItem(std::int64_t itemID, quarn::GameVersion version)
{
  if (itemID == itemID_ && enabled_ && version_ == version)
    return;
  itemID_ = itemID;
  enabled_ = true;
  version_ = version;
  reload();
}

void TolvItemSprite::reload()
{
  // Read on demand and never cached: each change of item, version or flag reads the file again.
  std::optional<QUrl> url;
  if (enabled_)
    url = version_ ? data_.itemSpriteURL(itemID_, *version_) : data_.itemSpriteURL(itemID_);
  image_ = url && url->isLocalFile() ? QImage(url->toLocalFile()) : QImage();
  update();
}

void TolvItemSprite::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  if (!image_.isNull()) {
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, image_);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  const double side = size_ * 0.52;
  SymbolIcon::paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), "bag.fill"_sym,
                    withOpacity(Palette::bronzeText(), 0.45));
}

TolvHeldItemRow::TolvHeldItemRow(std::int64_t itemID, std::optional<std::int64_t> percent,
                                 const QString& rarity, quarn::GameVersion version, GameDataService& data,
                                 QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  sprite_ = new TolvItemSprite(itemID, 22, version, data);
  row->addWidget(sprite_, 0, Qt::AlignVCenter);
  row->addWidget(
      tolv::label(data.itemName(itemID, version), tolv::font(14, QFont::Medium), Palette::bronzeText()), 0,
      Qt::AlignVCenter);
  row->addStretch(1);
  row->addSpacing(4);
  if (percent)
    row->addWidget(tolv::label(QStringLiteral("%1% %2").arg(*percent).arg(rarity),
                               tolv::font(12, QFont::DemiBold), Palette::textSecondary()),
                   0, Qt::AlignVCenter);
  else
    row->addWidget(new TagChip(rarity, Palette::bronze()), 0, Qt::AlignVCenter);
  setToolTip(QStringLiteral("Wild held-item roll: ~%1% %2 slot (Gen III decomp held-item tables).")
                 .arg(percent.value_or(0))
                 .arg(rarity.toLower()));
}

} // namespace ostrel
