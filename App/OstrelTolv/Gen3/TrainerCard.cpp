#include "OstrelTolv/Gen3/TrainerCard.h"

#include <algorithm>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Platform/AppResources.h"

namespace ostrel {

using StorageGridPainting::monoFont;
using StorageGridPainting::uiFont;

namespace {

const quarn::GBASave* cardSave(const SaveDocument& document)
{
  return std::get_if<quarn::GBASave>(&document.loaded());
}

QColor subtext()
{
  return Palette::textSecondary();
}

void colour(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

QLineEdit* plainField(const QString& placeholder, const QFont& font, int width)
{
  auto* field = new QLineEdit;
  field->setFrame(false);
  field->setPlaceholderText(placeholder);
  field->setAccessibleName(placeholder);
  field->setFont(font);
  colour(field, QPalette::Base, Qt::transparent);
  colour(field, QPalette::Text, subtext());
  if (width > 0)
    field->setFixedWidth(width);
  return field;
}

QString trimmedName(const quarn::GBASave& save)
{
  QString name = QString::fromStdString(save.trainerName());
  while (!name.isEmpty() && (name.front() == u' ' || name.front() == u'\t'))
    name.remove(0, 1);
  while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'\t'))
    name.chop(1);
  return name;
}

} // namespace

// MARK: TrainerSprite

TrainerSprite::TrainerSprite(const QString& path, const QColor& tint, QWidget* parent)
    : QWidget(parent), image_(load(path)), tint_(tint)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QImage TrainerSprite::crop(const QImage& sheet)
{
  if (sheet.isNull())
    return {};
  return sheet.copy(0, 0, std::min(sheet.width(), 16), std::min(sheet.height(), 32));
}

QImage TrainerSprite::load(const QString& path)
{
  if (path.isEmpty())
    return {};
  const QString key = QStringLiteral("trainer:") + path;
  QImage cached = SpriteCache::shared().image(key);
  if (!cached.isNull())
    return cached;
  QImage sheet;
  if (!sheet.load(path))
    return {};
  QImage sprite = crop(sheet);
  if (!sprite.isNull())
    SpriteCache::shared().insert(key, sprite);
  return sprite;
}

namespace {

constexpr SymbolName missingTrainerSymbol = "person.crop.square"_sym;

} // namespace

double TrainerSprite::symbolSide() const
{
  return std::min(width(), height()) * 0.5;
}

void TrainerSprite::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (image_.isNull())
    SymbolIcon::prepare(missingTrainerSymbol, symbolSide(), devicePixelRatioF());
}

void TrainerSprite::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  if (image_.isNull()) {
    const double side = symbolSide();
    SymbolIcon::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                      missingTrainerSymbol, tint_);
    return;
  }
  PokemonSprite::paint(painter, QRectF(rect()), image_, tint_);
}

// MARK: TrainerCard

TrainerCard::TrainerCard(SaveDocument& document, QWidget* parent) : QWidget(parent), document_(document)
{
  setObjectName(QStringLiteral("trainerCard"));
  auto* card = new PanelCard(10, false, Palette::selection());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);

  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14 + PanelCard::shadowMargin, 14 + PanelCard::shadowMargin,
                             14 + PanelCard::shadowMargin, 14 + PanelCard::shadowMargin);
  column->setSpacing(10);

  auto* identity = new QHBoxLayout;
  identity->setSpacing(12);
  spriteWell_ = new FieldWell(8);
  spriteWell_->setFixedSize(48 + 16, 66);
  auto* wellLayout = new QHBoxLayout(spriteWell_);
  wellLayout->setContentsMargins(8, 5, 8, 5);
  identity->addWidget(spriteWell_, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  name_ = plainField(QStringLiteral("Trainer name"), uiFont(19, QFont::DemiBold), 0);
  colour(name_, QPalette::Text, Palette::gold());
  connect(name_, &QLineEdit::textEdited, this, [this] { nameError_->hide(); });
  connect(name_, &QLineEdit::returnPressed, this, &TrainerCard::commitName);
  texts->addWidget(name_);
  nameError_ = new QLabel(nameErrorText);
  nameError_->setFont(uiFont(11, QFont::Medium));
  colour(nameError_, QPalette::WindowText, QColor(255, 149, 0));
  nameError_->setWordWrap(true);
  nameError_->hide();
  texts->addWidget(nameError_);
  trainerID_ = new QLabel;
  trainerID_->setFont(monoFont(13, QFont::Medium));
  colour(trainerID_, QPalette::WindowText, subtext());
  texts->addWidget(trainerID_);

  auto* moneyRow = new QHBoxLayout;
  moneyRow->setSpacing(6);
  auto* currency = new QLabel(QStringLiteral("\u20BD"));
  currency->setFont(monoFont(13, QFont::DemiBold));
  colour(currency, QPalette::WindowText, subtext());
  moneyRow->addWidget(currency);
  money_ = plainField(QStringLiteral("Money"), monoFont(13, QFont::DemiBold), 90);
  connect(money_, &QLineEdit::returnPressed, this, &TrainerCard::commitMoney);
  moneyRow->addWidget(money_);
  moneyRow->addStretch();
  texts->addLayout(moneyRow);

  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(4);
  hours_ = plainField(QStringLiteral("H"), monoFont(12, QFont::Medium), 34);
  hours_->setAlignment(Qt::AlignRight);
  minutes_ = plainField(QStringLiteral("M"), monoFont(12, QFont::Medium), 24);
  connect(hours_, &QLineEdit::returnPressed, this, &TrainerCard::commitPlayTime);
  connect(minutes_, &QLineEdit::returnPressed, this, &TrainerCard::commitPlayTime);
  auto* colon = new QLabel(QStringLiteral(":"));
  colon->setFont(monoFont(12, QFont::Medium));
  colour(colon, QPalette::WindowText, subtext());
  auto* played = new QLabel(QStringLiteral("played"));
  played->setFont(uiFont(12, QFont::Medium));
  colour(played, QPalette::WindowText, withOpacity(subtext(), 0.7));
  timeRow->addWidget(hours_);
  timeRow->addWidget(colon);
  timeRow->addWidget(minutes_);
  timeRow->addWidget(played);
  timeRow->addStretch();
  texts->addLayout(timeRow);

  badgeCount_ = new QLabel;
  badgeCount_->setFont(uiFont(12, QFont::Medium));
  colour(badgeCount_, QPalette::WindowText, subtext());
  texts->addWidget(badgeCount_);
  identity->addLayout(texts, 1);
  column->addLayout(identity);

  badges_ = new QWidget;
  auto* badgeRow = new QHBoxLayout(badges_);
  badgeRow->setContentsMargins(0, 0, 0, 0);
  badgeRow->setSpacing(4);
  column->addWidget(badges_);

  connect(&document_, &SaveDocument::saveGenerationChanged, this, [this] {
    rebuildStatic();
    syncDrafts();
  });
  rebuildStatic();
  syncDrafts();
}

QString TrainerCard::spriteName(quarn::GameVariant variant, quarn::TrainerGender gender)
{
  const bool female = gender == quarn::TrainerGender::female;
  if (variant == quarn::GameVariant::fireRedLeafGreen)
    return female ? QStringLiteral("frlg_girl") : QStringLiteral("frlg_boy");
  return female ? QStringLiteral("rs_girl") : QStringLiteral("rs_boy");
}

QString TrainerCard::spritePath(quarn::GameVariant variant, quarn::TrainerGender gender)
{
  return AppResources::path(QStringLiteral("Sprites/trainers/") + spriteName(variant, gender) +
                            QStringLiteral(".png"));
}

std::optional<long long> TrainerCard::parseInteger(const QString& text)
{
  const QString trimmed = text.trimmed();
  bool ok = false;
  long long value = QLocale().toLongLong(trimmed, &ok);
  if (!ok)
    value = QLocale::c().toLongLong(trimmed, &ok);
  if (!ok)
    return std::nullopt;
  return value;
}

void TrainerCard::rebuildStatic()
{
  const quarn::GBASave* save = cardSave(document_);
  if (!save)
    return;
  const std::pair key{save->variant(), save->trainerGender()};
  if (spriteKey_ != key) {
    spriteKey_ = key;
    delete sprite_;
    sprite_ = new TrainerSprite(spritePath(key.first, key.second), Palette::bronze());
    sprite_->setFixedSize(48, 56);
    spriteWell_->layout()->addWidget(sprite_);
  }
  trainerID_->setText(QStringLiteral("ID: %1").arg(save->trainerID(), 5, 10, QLatin1Char('0')));
  const int count = save->badgeCount();
  badgeCount_->setText(
      QStringLiteral("%1 Badge%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")));
  auto* row = static_cast<QHBoxLayout*>(badges_->layout());
  while (QLayoutItem* item = row->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const auto earned = save->badges();
  for (int i = 0; i < 8; ++i)
    row->addWidget(new GymBadgeArt(save->variant(), i, earned[static_cast<std::size_t>(i)], 24));
  row->addStretch();
}

void TrainerCard::syncDrafts()
{
  const quarn::GBASave* save = cardSave(document_);
  if (!save)
    return;
  const QSignalBlocker nameBlock(name_);
  const QSignalBlocker moneyBlock(money_);
  const QSignalBlocker hoursBlock(hours_);
  const QSignalBlocker minutesBlock(minutes_);
  name_->setText(trimmedName(*save));
  money_->setText(QLocale().toString(static_cast<qlonglong>(save->money())));
  hours_->setText(QString::number(save->playTimeHours()));
  minutes_->setText(QString::number(save->playTimeMinutes()));
}

void TrainerCard::commitName()
{
  if (document_.setTrainerName(name_->text())) {
    nameError_->hide();
    return;
  }
  nameError_->setText(nameErrorText);
  nameError_->show();
  syncDrafts();
}

void TrainerCard::commitMoney()
{
  const auto amount = parseInteger(money_->text());
  if (!amount) {
    syncDrafts();
    return;
  }
  document_.setMoney(std::clamp<long long>(*amount, 0, 999'999));
}

void TrainerCard::commitPlayTime()
{
  const auto hours = parseInteger(hours_->text());
  const auto minutes = parseInteger(minutes_->text());
  if (!hours || !minutes) {
    syncDrafts();
    return;
  }
  document_.setPlayTime(std::clamp<long long>(*hours, 0, 999), std::clamp<long long>(*minutes, 0, 59));
}

} // namespace ostrel
