#include "OstrelTolv/Gen3/OriginTab.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Presentation/Gen3MetLocation.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

QLabel* valueLabel(QWidget* parent)
{
  QLabel* label =
      tolv::label(QString(), tolv::font(13, QFont::Normal, true), Palette::textSecondary(), parent);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

} // namespace

QString OriginTab::unownFormLabel(std::uint32_t pid)
{
  const std::uint32_t v =
      ((pid >> 24) & 3u) << 6 | ((pid >> 16) & 3u) << 4 | ((pid >> 8) & 3u) << 2 | (pid & 3u);
  const std::uint32_t form = v % 28;
  if (form < 26)
    return QString(QChar(static_cast<char16_t>(u'A' + form)));
  return form == 26 ? QStringLiteral("!") : QStringLiteral("?");
}

QString OriginTab::ballName(GameDataService& data, std::int64_t ball)
{
  if (data.store()) {
    const QString name = data.itemName(ball);
    if (!name.startsWith(QStringLiteral("Item #")) && ball != 0)
      return name;
  }
  return QStringLiteral("Ball #") + QString::number(ball);
}

OriginTab::OriginTab(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.origin"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* origin = new InspectorFormSection(QStringLiteral("Origin"), std::nullopt, this);
  game_ = new InspectorMenuField(origin);
  game_->setObjectName(QStringLiteral("inspector.originGame"));
  origin->addRow(QStringLiteral("Caught In"), game_);
  ball_ = new InspectorMenuField(origin);
  ball_->setObjectName(QStringLiteral("inspector.ball"));
  origin->addRow(QStringLiteral("Pok\u00e9 Ball"), ball_);
  metLevel_ = new InspectorStepper(0, 100, origin);
  metLevel_->setObjectName(QStringLiteral("inspector.metLevel"));
  auto* metLevelBox = new QWidget(origin);
  auto* metLevelLine = new QHBoxLayout(metLevelBox);
  metLevelLine->setContentsMargins(0, 0, 0, 0);
  metLevelLine->addWidget(metLevel_);
  metLevelLine->addStretch(1);
  origin->addRow(QStringLiteral("Met Level"), metLevelBox);
  auto* locationBox = new QWidget(origin);
  auto* locationLines = new QVBoxLayout(locationBox);
  locationLines->setContentsMargins(0, 0, 0, 0);
  locationLines->setSpacing(3);
  metLocation_ = new QLineEdit(locationBox);
  metLocation_->setObjectName(QStringLiteral("inspector.metLocation"));
  metLocation_->setPlaceholderText(QStringLiteral("Location ID"));
  metLocation_->setAlignment(Qt::AlignRight);
  locationLines->addWidget(metLocation_);
  place_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::textSecondary(), locationBox);
  place_->setObjectName(QStringLiteral("inspector.metPlace"));
  place_->setAlignment(Qt::AlignRight);
  locationLines->addWidget(place_);
  origin->addRow(QStringLiteral("Met Location"), locationBox);
  language_ = new InspectorMenuField(origin);
  language_->setObjectName(QStringLiteral("inspector.language"));
  origin->addRow(QStringLiteral("Language"), language_);
  ot_ = valueLabel(origin);
  ot_->setObjectName(QStringLiteral("inspector.ot"));
  origin->addRow(QStringLiteral("OT"), ot_);
  otGender_ = new InspectorMenuField(origin);
  otGender_->setObjectName(QStringLiteral("inspector.otGender"));
  origin->addRow(QStringLiteral("OT Gender"), otGender_);
  column->addWidget(origin);

  advancedToggle_ = new QToolButton(this);
  advancedToggle_->setObjectName(QStringLiteral("inspector.advanced"));
  advancedToggle_->setCheckable(true);
  advancedToggle_->setAutoRaise(true);
  advancedToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  advancedToggle_->setText(QStringLiteral("Advanced data"));
  advancedToggle_->setIcon(
      SymbolIcon::icon("chevron.left.forwardslash.chevron.right"_sym, Palette::bronzeText()));
  advancedToggle_->setFont(tolv::font(14, QFont::DemiBold));
  QPalette togglePalette = advancedToggle_->palette();
  togglePalette.setColor(QPalette::ButtonText, Palette::bronzeText());
  advancedToggle_->setPalette(togglePalette);
  column->addWidget(advancedToggle_, 0, Qt::AlignLeft);
  auto* identifiers = new InspectorFormSection(QStringLiteral("Identifiers"), std::nullopt, this);
  advanced_ = identifiers;
  identifiers->setContentsMargins(0, 8, 0, 0);
  pid_ = valueLabel(identifiers);
  pid_->setObjectName(QStringLiteral("inspector.pid"));
  identifiers->addRow(QStringLiteral("PID"), pid_);
  tid_ = valueLabel(identifiers);
  tid_->setObjectName(QStringLiteral("inspector.trainerID"));
  identifiers->addRow(QStringLiteral("Trainer ID"), tid_);
  sid_ = valueLabel(identifiers);
  sid_->setObjectName(QStringLiteral("inspector.secretID"));
  identifiers->addRow(QStringLiteral("Secret ID"), sid_);
  unown_ = valueLabel(identifiers);
  unown_->setObjectName(QStringLiteral("inspector.unownForm"));
  unownRow_ = identifiers->addRow(QStringLiteral("Unown Form"), unown_);
  column->addWidget(identifiers);
  advanced_->hide();
  connect(advancedToggle_, &QToolButton::toggled, advanced_, &QWidget::setVisible);

  connect(game_, &InspectorMenuField::chosen, this, [this](std::int64_t game) {
    if (editor_)
      editor_->write([game](quarn::Pk3& pk) { pk.setOriginGame(game); });
  });
  connect(ball_, &InspectorMenuField::chosen, this, [this](std::int64_t ball) {
    if (editor_)
      editor_->write([ball](quarn::Pk3& pk) { pk.setBall(ball); });
  });
  connect(metLevel_, &InspectorStepper::stepped, this, [this](int level) {
    if (editor_)
      editor_->write([level](quarn::Pk3& pk) { pk.setMetLevel(level); });
  });
  connect(metLocation_, &QLineEdit::returnPressed, this, [this] {
    metLocation_->setModified(false);
    commitMetLocation();
  });
  connect(metLocation_, &QLineEdit::editingFinished, this, [this] {
    if (metLocation_->isModified()) {
      metLocation_->setModified(false);
      commitMetLocation();
    }
  });
  connect(language_, &InspectorMenuField::chosen, this, [this](std::int64_t language) {
    if (editor_)
      editor_->write([language](quarn::Pk3& pk) { pk.setLanguage(static_cast<std::uint8_t>(language)); });
  });
  connect(otGender_, &InspectorMenuField::chosen, this, [this](std::int64_t gender) {
    if (editor_)
      editor_->write([gender](quarn::Pk3& pk) { pk.setOTGender(gender); });
  });
}

void OriginTab::commitMetLocation()
{
  if (!editor_)
    return;
  bool ok = false;
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  const qlonglong value = locale.toLongLong(metLocation_->text().trimmed(), &ok);
  if (!ok)
    return;
  const std::int64_t clamped = std::clamp<qlonglong>(value, 0, 255);
  editor_->write([clamped](quarn::Pk3& pk) { pk.setMetLocation(clamped); });
}

void OriginTab::setEditor(const SlotEditor& editor, const PokemonPresentation& presentation)
{
  editor_ = editor;
  GameDataService& data = editor.data();
  const quarn::DecodedPk3& d = presentation.decoded();

  const auto gameOption = [](std::int64_t id) {
    return InspectorMenuField::Option{
        id, Gen3Reference::originGameName(static_cast<int>(id)), QStringLiteral("gamecontroller.fill"), {}};
  };
  std::vector<InspectorMenuField::Option> games;
  for (int id : Gen3Reference::originGameIDs)
    games.push_back(gameOption(id));
  InspectorMenuField::Option extraGame = gameOption(d.originGame);
  extraGame.symbol = QStringLiteral("questionmark.circle");
  game_->setOptions(games, d.originGame, extraGame);
  game_->setLeadingSymbol(QStringLiteral("gamecontroller.fill"));

  const auto ballOption = [&data](std::int64_t id) {
    return InspectorMenuField::Option{
        id, ballName(data, id), {}, ItemSpriteBadge::cachedImage(data.itemSpriteURL(id))};
  };
  std::vector<InspectorMenuField::Option> balls;
  for (std::int64_t id : data.availableBallIDs())
    balls.push_back(ballOption(id));
  ball_->setOptions(balls, d.ball, ballOption(d.ball));

  metLevel_->setValue(static_cast<int>(d.metLevel),
                      d.metLevel < 1 ? QStringLiteral("0 (hatched)") : QString::number(d.metLevel));
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (!metLocation_->isModified())
    metLocation_->setText(locale.toString(static_cast<qlonglong>(d.metLocation)));
  place_->setText(Gen3MetLocation::name(d.metLocation, quarn::gameVersionFromOriginGameID(d.originGame))
                      .value_or(QStringLiteral("Unknown location")));

  const auto languageOption = [](std::int64_t id) {
    return InspectorMenuField::Option{
        id, Gen3Reference::languageName(static_cast<std::uint8_t>(id)), QStringLiteral("textformat"), {}};
  };
  std::vector<InspectorMenuField::Option> languages;
  for (int id : Gen3Reference::languageIDs)
    languages.push_back(languageOption(id));
  InspectorMenuField::Option extraLanguage = languageOption(d.language);
  extraLanguage.symbol = QStringLiteral("questionmark.circle");
  language_->setOptions(languages, d.language, extraLanguage);
  language_->setLeadingSymbol(QStringLiteral("textformat"));

  const QString otName = QString::fromStdString(d.otName);
  ot_->setText(otName.isEmpty() ? QStringLiteral("\u2014") : otName);
  const std::int64_t otGender = d.otGender != 0 ? 1 : 0;
  otGender_->setOptions({{0, QStringLiteral("\u2642 Male"), QStringLiteral("person.fill"), {}},
                         {1, QStringLiteral("\u2640 Female"), QStringLiteral("person.fill"), {}}},
                        otGender, {});

  pid_->setText(QStringLiteral("0x%1")
                    .arg(d.pid, 8, 16, QLatin1Char('0'))
                    .toUpper()
                    .replace(QStringLiteral("0X"), QStringLiteral("0x")));
  tid_->setText(QStringLiteral("%1").arg(d.tid, 5, 10, QLatin1Char('0')));
  sid_->setText(QStringLiteral("%1").arg(d.sid, 5, 10, QLatin1Char('0')));
  unownRow_->setVisible(d.species == quarn::Pk3::unownSpecies);
  unown_->setText(unownFormLabel(d.pid));
}

} // namespace ostrel
