#include "OstrelTolv/Gen3/CreationTabs.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/InspectorStatSlider.h"
#include "OstrelTolv/Editors/ItemSearchField.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"
#include "OstrelTolv/Gen3/CompactPresetCard.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Gen3/CreationSheetModel.h"
#include "OstrelTolv/Gen3/IdentityTraitsEditor.h"
#include "OstrelTolv/Gen3/MoveEditRow.h"
#include "OstrelTolv/Gen3/OriginTab.h"
#include "OstrelTolv/Presentation/Gen3MetLocation.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {
namespace {

const QColor systemOrange(255, 149, 0);
const QColor systemRed(255, 59, 48);

QColor tabColorWithAlpha(QColor color, double alpha)
{
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

QLabel* fieldLabel(const QString& title)
{
  return tolv::label(title, tolv::font(14, QFont::DemiBold), tabColorWithAlpha(Palette::bronzeText(), 0.85));
}

// A recessed card with its bronze header; the content goes into the returned layout.
QVBoxLayout* formCard(CreationCard*& card, const QString& title, int spacing)
{
  card = new CreationCard;
  auto* stack = new QVBoxLayout(card);
  stack->setContentsMargins(14, 14, 14, 14);
  stack->setSpacing(spacing);
  stack->addWidget(new BronzeSectionHeader(title, Palette::labelMuted(), 12));
  auto* content = new QVBoxLayout;
  content->setSpacing(spacing);
  stack->addLayout(content);
  return content;
}

// The title above its content, 8 apart.
QWidget* fieldBlock(const QString& title, QWidget* content)
{
  auto* block = new QWidget;
  auto* stack = new QVBoxLayout(block);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(8);
  stack->addWidget(fieldLabel(title));
  stack->addWidget(content);
  return block;
}

// A row of segments on the ink well, each an equal share.
QWidget* segmentWell(const std::vector<CreationSegment*>& segments)
{
  class Well : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(Palette::hairline(), 1));
      p.setBrush(tabColorWithAlpha(Palette::surfaceInk(), 0.85));
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
  };
  auto* well = new Well;
  auto* row = new QHBoxLayout(well);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(3);
  for (CreationSegment* segment : segments)
    row->addWidget(segment, 1);
  return well;
}

// The symbol and text line under a tab's cards.
QWidget* noteLine(SymbolView*& symbol, QLabel*& text, const QString& objectName)
{
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  symbol = new SymbolView("info.circle"_sym, 13, Palette::textSecondary());
  row->addWidget(symbol, 0, Qt::AlignTop);
  text = tolv::label(QString(), tolv::font(13, QFont::Normal), Palette::textSecondary());
  text->setObjectName(objectName);
  text->setWordWrap(true);
  row->addWidget(text, 1);
  return line;
}

void setNote(SymbolView* symbol, QLabel* text, SymbolName name, const QString& message, const QColor& color)
{
  symbol->setSymbol(name);
  symbol->setColor(color);
  text->setText(message);
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText, color);
  text->setPalette(palette);
}

// A page whose content is at most `maxWidth` wide and centred.
QVBoxLayout* centredColumn(QWidget* page, int maxWidth, int spacing)
{
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  inner->setMaximumWidth(maxWidth);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  outer->addWidget(inner, 1, Qt::AlignTop);
  return column;
}

// Drops the item listed after the options for a value outside them: these menus offer only their table.
void offerOnly(InspectorMenuField* menu, std::size_t optionCount)
{
  QList<QAction*> actions = menu->menu()->actions();
  while (static_cast<std::size_t>(actions.size()) > optionCount) {
    menu->menu()->removeAction(actions.takeLast());
  }
}

std::int64_t parseWholeNumber(const QString& text, bool* ok)
{
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale.toLongLong(text.trimmed(), ok);
}

} // namespace

// --- Card and page ---------------------------------------------------------------------------------------

CreationCard::CreationCard(QWidget* parent) : QWidget(parent) {}

void CreationCard::paint(QPainter& painter, const QRectF& rect)
{
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Palette::hairline(), 1));
  painter.setBrush(QColor(0, 0, 0, 51));
  painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

void CreationCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect());
}

CreationTabPage::CreationTabPage(CreationSheetModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
}

// --- Basics ----------------------------------------------------------------------------------------------

CreationBasicsTab::CreationBasicsTab(CreationSheetModel& model, QWidget* parent)
    : CreationTabPage(model, parent)
{
  setObjectName(QStringLiteral("creation.page.Basics"));
  GameDataService& data = model_.data();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);

  CreationCard* identity = nullptr;
  QVBoxLayout* identityContent = formCard(identity, QStringLiteral("Identity"), 14);
  species_ = new SpeciesSearchField({}, std::nullopt, {}, model_.draft().shiny());
  species_->setObjectName(QStringLiteral("creation.species"));
  connect(species_, &SpeciesSearchField::speciesSelected, this,
          [this](std::int64_t id) { model_.draft().changeSpecies(id, model_.data()); });
  identityContent->addWidget(fieldBlock(QStringLiteral("Species"), species_));

  auto* nicknameBox = new QWidget;
  auto* nicknameStack = new QVBoxLayout(nicknameBox);
  nicknameStack->setContentsMargins(0, 0, 0, 0);
  nicknameStack->setSpacing(4);
  nickname_ = new QLineEdit;
  nickname_->setObjectName(QStringLiteral("creation.nickname"));
  nickname_->setAccessibleName(QStringLiteral("Nickname"));
  nickname_->setFont(tolv::font(15, QFont::Normal));
  nickname_->setMinimumHeight(30);
  connect(nickname_, &QLineEdit::textChanged, this, &CreationBasicsTab::writeNickname);
  nicknameStack->addWidget(nickname_);
  caption_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::textSecondary());
  caption_->setObjectName(QStringLiteral("creation.nicknameCaption"));
  caption_->setWordWrap(true);
  nicknameStack->addWidget(caption_);
  identityContent->addWidget(fieldBlock(QStringLiteral("Nickname"), nicknameBox));

  const struct {
    const char* title;
    const char* glyph;
    GenderSeg segment;
  } genders[] = {{"Male", "\u2642", GenderSeg::male},
                 {"Female", "\u2640", GenderSeg::female},
                 {"Genderless", "\u26B2", GenderSeg::genderless}};
  std::vector<CreationSegment*> genderCells;
  for (std::size_t i = 0; i < 3; ++i) {
    auto* cell = new CreationSegment(QString::fromUtf8(genders[i].title), SymbolName{}, 14, 8);
    cell->setGlyph(QString::fromUtf8(genders[i].glyph));
    cell->setObjectName(QStringLiteral("creation.gender.") + QString::fromUtf8(genders[i].title).toLower());
    const GenderSeg segment = genders[i].segment;
    connect(cell, &CreationSegment::clicked, this, [this, segment] { model_.chooseGender(segment); });
    gender_[i] = cell;
    genderCells.push_back(cell);
  }
  identityContent->addWidget(fieldBlock(QStringLiteral("Gender"), segmentWell(genderCells)));

  nature_ = new InspectorMenuField;
  nature_->setObjectName(QStringLiteral("creation.nature"));
  connect(nature_, &InspectorMenuField::chosen, this,
          [this](std::int64_t nature) { model_.draft().setNature(nature); });
  identityContent->addWidget(fieldBlock(QStringLiteral("Nature"), nature_));
  identityContent->addStretch(1);
  row->addWidget(identity, 1);

  CreationCard* traits = nullptr;
  QVBoxLayout* traitsContent = formCard(traits, QStringLiteral("Traits"), 14);
  ability_ = new AbilityChoiceField({}, 0, data);
  ability_->setObjectName(QStringLiteral("creation.ability"));
  connect(ability_, &AbilityChoiceField::selectionChanged, this,
          [this](std::int64_t slot) { model_.draft().setAbilitySlot(slot); });
  traitsContent->addWidget(fieldBlock(QStringLiteral("Ability"), ability_));

  auto* itemLevel = new QHBoxLayout;
  itemLevel->setSpacing(16);
  item_ = new ItemSearchField(model_.heldItemOptions(), model_.draft().heldItem(), data);
  item_->setObjectName(QStringLiteral("creation.heldItem"));
  connect(item_, &ItemSearchField::selectionChanged, this,
          [this](std::int64_t item) { model_.draft().setHeldItem(item); });
  itemLevel->addWidget(fieldBlock(QStringLiteral("Held Item"), item_), 1, Qt::AlignBottom);
  level_ = new InspectorStepper(1, 100);
  level_->setObjectName(QStringLiteral("creation.levelStepper"));
  level_->label()->setFont(tolv::font(17, QFont::DemiBold, true));
  level_->label()->setMinimumWidth(28);
  connect(level_, &InspectorStepper::stepped, this, [this](int level) { model_.setLevel(level); });
  itemLevel->addWidget(fieldBlock(QStringLiteral("Level"), level_), 0, Qt::AlignBottom);
  traitsContent->addLayout(itemLevel);

  auto* friendshipBox = new QWidget;
  auto* friendshipStack = new QVBoxLayout(friendshipBox);
  friendshipStack->setContentsMargins(0, 0, 0, 0);
  friendshipStack->setSpacing(8);
  auto* friendshipHead = new QHBoxLayout;
  friendshipHead->addWidget(fieldLabel(QStringLiteral("Friendship")));
  friendshipHead->addStretch(1);
  friendshipValue_ = tolv::label(QString(), tolv::font(16, QFont::DemiBold, true), Palette::bronzeText());
  friendshipValue_->setObjectName(QStringLiteral("creation.friendshipValue"));
  friendshipHead->addWidget(friendshipValue_);
  friendshipStack->addLayout(friendshipHead);
  friendship_ = new QSlider(Qt::Horizontal);
  friendship_->setObjectName(QStringLiteral("creation.friendship"));
  friendship_->setAccessibleName(QStringLiteral("Friendship"));
  friendship_->setRange(0, 255);
  QPalette accent = friendship_->palette();
  accent.setColor(QPalette::Highlight, Palette::iv());
  friendship_->setPalette(accent);
  connect(friendship_, &QSlider::valueChanged, this, [this](int value) { model_.setFriendship(value); });
  friendshipStack->addWidget(friendship_);
  traitsContent->addWidget(friendshipBox);
  traitsContent->addStretch(1);
  row->addWidget(traits, 1);
  refresh();
}

void CreationBasicsTab::writeNickname(const QString& text)
{
  model_.setNickname(text);
  // A cut leaves the field showing what was stored.
  if (nickname_->text() != model_.draft().nickname()) {
    const QSignalBlocker block(nickname_);
    nickname_->setText(model_.draft().nickname());
  }
}

void CreationBasicsTab::refresh()
{
  const PokemonDraft& d = model_.draft();
  GameDataService& data = model_.data();
  const std::tuple key{d.species(), d.strict(), model_.scopeIsNational()};
  if (!speciesListed_ || speciesKey_ != key) {
    speciesListed_ = true;
    speciesKey_ = key;
    species_->setOptions(model_.speciesPickerOptions(model_.speciesOptions()));
    species_->setProvenance(model_.speciesRowProvenance());
    species_->setCurrent(model_.speciesRecord());
  }

  if (nickname_->text() != d.nickname()) {
    const QSignalBlocker block(nickname_);
    nickname_->setText(d.nickname());
  }
  nickname_->setPlaceholderText(IdentityTraitsEditor::defaultName(data, d.species()));
  const auto caption = model_.nicknameCaption();
  caption_->setVisible(caption.has_value());
  caption_->setText(caption.value_or(QString()));

  const bool choosable = model_.genderIsChoosable();
  const GenderSeg active = model_.activeGenderSeg();
  for (std::size_t i = 0; i < gender_.size(); ++i) {
    const auto segment = static_cast<GenderSeg>(i);
    gender_[i]->setOn(segment == active);
    gender_[i]->setEnabled(choosable && segment != GenderSeg::genderless);
  }

  if (shownNature_ != d.nature()) {
    shownNature_ = d.nature();
    std::vector<InspectorMenuField::Option> natures;
    const auto natureOption = [](std::int64_t n) {
      return InspectorMenuField::Option{n,
                                        IdentityTraitsEditor::natureLabel(static_cast<int>(n)),
                                        Gen3Reference::natureEffect(static_cast<int>(n))
                                            ? QStringLiteral("arrow.up.arrow.down.circle")
                                            : QStringLiteral("equal.circle"),
                                        {}};
    };
    for (std::int64_t n = 0; n < 25; ++n)
      natures.push_back(natureOption(n));
    nature_->setOptions(natures, d.nature(), natureOption(d.nature()));
    nature_->setLeadingSymbol(Gen3Reference::natureEffect(static_cast<int>(d.nature()))
                                  ? QStringLiteral("arrow.up.arrow.down.circle")
                                  : QStringLiteral("equal.circle"));
  }

  ability_->setAbilityIDs(model_.abilityIDs());
  ability_->setSelection(d.abilitySlot());
  item_->setSelection(d.heldItem());
  level_->setValue(static_cast<int>(d.level()), QString::number(d.level()));
  friendshipValue_->setText(QString::number(d.friendship()));
  if (friendship_->value() != d.friendship()) {
    const QSignalBlocker block(friendship_);
    friendship_->setValue(static_cast<int>(d.friendship()));
  }
}

// --- Stats -----------------------------------------------------------------------------------------------

CreationStatsTab::CreationStatsTab(CreationSheetModel& model, QWidget* parent)
    : CreationTabPage(model, parent)
{
  setObjectName(QStringLiteral("creation.page.Stats"));
  QVBoxLayout* column = centredColumn(this, 960, 12);
  auto* cards = new QHBoxLayout;
  cards->setSpacing(14);

  const auto statGroup = [](const QString& title, const InspectorSection::Tag& tag, const QString& caption) {
    auto* card = new CreationCard;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(14, 14, 14, 14);
    auto* section = new InspectorSection(title, tag);
    section->body()->setSpacing(6);
    QLabel* text = tolv::label(caption, tolv::font(12, QFont::Normal), Palette::textSecondary());
    text->setWordWrap(true);
    section->body()->addWidget(text);
    stack->addWidget(section);
    stack->addStretch(1);
    return std::pair{card, section};
  };

  auto [ivCard, ivSection] =
      statGroup(QStringLiteral("Individual Values"), {QStringLiteral("IV"), Palette::iv()},
                QStringLiteral("Genetics \u00b7 each stat 0\u201331"));
  auto [evCard, evSection] = statGroup(
      QStringLiteral("Effort Values"), {QStringLiteral("EV"), systemOrange},
      QStringLiteral("Training \u00b7 0\u2013255 per stat \u00b7 510 total \u00b7 252 is efficient"));
  for (std::size_t i = 0; i < allStatFields.size(); ++i) {
    const StatField stat = allStatFields[i];
    auto* iv = new InspectorStatSlider(rawValue(stat), 0, 31, InspectorStatSlider::Kind::iv);
    iv->setObjectName(QStringLiteral("creation.iv.") + rawValue(stat));
    iv->setCommitsWhileDragging(true);
    connect(iv, &InspectorStatSlider::valueCommitted, this,
            [this, stat](std::int64_t value) { model_.setIV(stat, value); });
    ivSection->body()->addWidget(iv);
    ivs_[i] = iv;
    auto* ev = new InspectorStatSlider(rawValue(stat), 0, 255, InspectorStatSlider::Kind::ev);
    ev->setObjectName(QStringLiteral("creation.ev.") + rawValue(stat));
    ev->setCommitsWhileDragging(true);
    connect(ev, &InspectorStatSlider::valueCommitted, this,
            [this, stat](std::int64_t value) { model_.setEV(stat, value); });
    evSection->body()->addWidget(ev);
    evs_[i] = ev;
  }
  evSection->body()->addSpacing(2);
  evSection->body()->addWidget(new InspectorDivider);
  auto* meter = new QHBoxLayout;
  meter->setSpacing(8);
  meter->addWidget(
      tolv::label(QStringLiteral("EV total"), tolv::font(14, QFont::Medium), Palette::textSecondary()));
  evBar_ = new QProgressBar;
  evBar_->setObjectName(QStringLiteral("creation.evBar"));
  evBar_->setRange(0, 510);
  evBar_->setTextVisible(false);
  evBar_->setFixedHeight(6);
  meter->addWidget(evBar_, 1);
  evTotal_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold, true), Palette::bronzeText());
  evTotal_->setObjectName(QStringLiteral("creation.evTotal"));
  meter->addWidget(evTotal_);
  evWarning_ = new SymbolView("exclamationmark.triangle.fill"_sym, 13, systemOrange);
  evWarning_->setObjectName(QStringLiteral("creation.evWarning"));
  evWarning_->setToolTip(QStringLiteral("EV total exceeds the legal cap of 510"));
  meter->addWidget(evWarning_);
  evSection->body()->addLayout(meter);
  cards->addWidget(ivCard, 1);
  cards->addWidget(evCard, 1);
  column->addLayout(cards);

  baseRow_ = new QWidget;
  baseRow_->setObjectName(QStringLiteral("creation.baseStatRow"));
  auto* base = new QHBoxLayout(baseRow_);
  base->setContentsMargins(6, 0, 6, 0);
  base->setSpacing(8);
  base->addWidget(new SymbolView("chart.bar.doc.horizontal"_sym, 13, Palette::textSecondary()));
  base->addWidget(tolv::label(QStringLiteral("Base-stat total"), tolv::font(14, QFont::Medium),
                              Palette::textSecondary()));
  base->addStretch(1);
  baseTotal_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold, true), Palette::textSecondary());
  baseTotal_->setObjectName(QStringLiteral("creation.baseStatTotal"));
  base->addWidget(baseTotal_);
  column->addWidget(baseRow_);
  column->addStretch(1);
  refresh();
}

void CreationStatsTab::refresh()
{
  const PokemonDraft& d = model_.draft();
  for (std::size_t i = 0; i < allStatFields.size(); ++i) {
    ivs_[i]->setValue(d.ivs()[allStatFields[i]]);
    evs_[i]->setValue(d.evs()[allStatFields[i]]);
  }
  const std::int64_t total = model_.evTotal();
  const bool over = total > 510;
  evBar_->setValue(static_cast<int>(std::min<std::int64_t>(total, 510)));
  QPalette bar = evBar_->palette();
  bar.setColor(QPalette::Highlight, over ? systemRed : Palette::gold());
  evBar_->setPalette(bar);
  evTotal_->setText(QString::number(total) + QStringLiteral(" / 510"));
  QPalette text = evTotal_->palette();
  text.setColor(QPalette::WindowText, over ? systemRed : Palette::bronzeText());
  evTotal_->setPalette(text);
  evWarning_->setVisible(over);

  const auto baseTotal = model_.baseStatTotal();
  baseRow_->setVisible(baseTotal.has_value());
  baseTotal_->setText(baseTotal ? QString::number(*baseTotal) : QString());
}

// --- Moves -----------------------------------------------------------------------------------------------

CreationMovesTab::CreationMovesTab(CreationSheetModel& model, QWidget* parent)
    : CreationTabPage(model, parent)
{
  setObjectName(QStringLiteral("creation.page.Moves"));
  QVBoxLayout* column = centredColumn(this, 940, 8);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);

  auto* movesCard = new CreationCard;
  movesCard->setObjectName(QStringLiteral("creation.movesCard"));
  auto* movesStack = new QVBoxLayout(movesCard);
  movesStack->setContentsMargins(14, 14, 14, 14);
  movesStack->setSpacing(4);
  movesStack->addWidget(new BronzeSectionHeader(QStringLiteral("Moves"), Palette::labelMuted(), 12));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (i > 0)
      movesStack->addWidget(new CodexDivider);
    auto* slot = new MoveEditRow(static_cast<int>(i), false, model_.data());
    slot->setObjectName(QStringLiteral("creation.move.%1").arg(i));
    const int index = static_cast<int>(i);
    connect(slot, &MoveEditRow::moveChosen, this,
            [this, index](std::int64_t id) { model_.setMove(index, id); });
    movesStack->addWidget(slot);
    rows_[i] = slot;
  }
  movesStack->addStretch(1);
  row->addWidget(movesCard, 1);

  auto* presetsCard = new CreationCard;
  presets_ = presetsCard;
  presets_->setObjectName(QStringLiteral("creation.presets"));
  presets_->setFixedWidth(300);
  auto* presetsStack = new QVBoxLayout(presetsCard);
  presetsStack->setContentsMargins(14, 14, 14, 14);
  presetsStack->setSpacing(4);
  presetsStack->addWidget(
      new BronzeSectionHeader(QStringLiteral("Suggested Presets"), Palette::labelMuted(), 12));
  presetCards_ = new QVBoxLayout;
  presetCards_->setSpacing(8);
  presetsStack->addLayout(presetCards_);
  presetsStack->addStretch(1);
  row->addWidget(presets_, 0);
  column->addLayout(row);
  column->addWidget(noteLine(noteSymbol_, note_, QStringLiteral("creation.moveNote")));
  column->addStretch(1);
  refresh();
}

std::vector<CompactPresetCard*> CreationMovesTab::presetCards() const
{
  std::vector<CompactPresetCard*> cards;
  for (int i = 0; i < presetCards_->count(); ++i)
    if (auto* card = qobject_cast<CompactPresetCard*>(presetCards_->itemAt(i)->widget()))
      cards.push_back(card);
  return cards;
}

void CreationMovesTab::refresh()
{
  const PokemonDraft& d = model_.draft();
  const std::pair key{d.species(), d.strict()};
  const bool rebuilt = !pooled_ || poolKey_ != key;
  if (rebuilt) {
    pooled_ = true;
    poolKey_ = key;
    pool_ = model_.movePool();
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i]->setHiddenPowerIVs(d.ivs().ivSpread());
    rows_[i]->setMove(d.moves()[i], pool_, std::nullopt);
  }

  // Strict changes which presets are offered, as it changes the pool.
  if (rebuilt) {
    clearInspectorLayout(presetCards_);
    std::vector<quarn::CompetitiveSet> sets = model_.suggestedSets();
    if (sets.size() > 3)
      sets.resize(3);
    for (const quarn::CompetitiveSet& set : sets) {
      auto* card = new CompactPresetCard(
          set, d.species(), set.order == 0, [this, set] { model_.draft().apply(set); }, model_.data());
      presetCards_->addWidget(card);
    }
    presets_->setVisible(!sets.empty());
  }

  if (d.strict())
    setNote(noteSymbol_, note_, "checkmark.shield"_sym, model_.moveModeNote(), Palette::textSecondary());
  else
    setNote(noteSymbol_, note_, "exclamationmark.triangle"_sym, model_.moveModeNote(), systemOrange);
}

// --- Origin ----------------------------------------------------------------------------------------------

CreationOriginTab::CreationOriginTab(CreationSheetModel& model, QWidget* parent)
    : CreationTabPage(model, parent)
{
  setObjectName(QStringLiteral("creation.page.Origin"));
  QVBoxLayout* column = centredColumn(this, 760, 12);
  auto* card = new CreationCard;
  auto* stack = new QVBoxLayout(card);
  stack->setContentsMargins(14, 14, 14, 14);
  stack->setSpacing(16);
  stack->addWidget(new BronzeSectionHeader(QStringLiteral("Origin"), Palette::labelMuted(), 12));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(36);
  grid->setVerticalSpacing(18);
  const auto place = [grid](int row, int col, const QString& title, QWidget* control) {
    grid->addWidget(fieldBlock(title, control), row, col, Qt::AlignTop);
  };

  ball_ = new InspectorMenuField;
  ball_->setObjectName(QStringLiteral("creation.ball"));
  connect(ball_, &InspectorMenuField::chosen, this,
          [this](std::int64_t ball) { model_.draft().setBall(ball); });
  place(0, 0, QStringLiteral("Pok\u00e9 Ball"), ball_);

  auto* metLevelBox = new QWidget;
  auto* metLevelLine = new QHBoxLayout(metLevelBox);
  metLevelLine->setContentsMargins(0, 0, 0, 0);
  metLevel_ = new InspectorStepper(0, 100);
  metLevel_->setObjectName(QStringLiteral("creation.metLevel"));
  metLevel_->label()->setFont(tolv::font(15, QFont::DemiBold, true));
  connect(metLevel_, &InspectorStepper::stepped, this,
          [this](int level) { model_.draft().setMetLevel(std::clamp(level, 0, 100)); });
  metLevelLine->addWidget(metLevel_);
  metLevelLine->addStretch(1);
  place(0, 1, QStringLiteral("Met Level"), metLevelBox);

  game_ = new InspectorMenuField;
  game_->setObjectName(QStringLiteral("creation.originGame"));
  connect(game_, &InspectorMenuField::chosen, this,
          [this](std::int64_t game) { model_.draft().setOriginGame(game); });
  place(1, 0, QStringLiteral("Origin Game"), game_);

  auto* locationBox = new QWidget;
  auto* locationLines = new QVBoxLayout(locationBox);
  locationLines->setContentsMargins(0, 0, 0, 0);
  locationLines->setSpacing(3);
  metLocation_ = new QLineEdit;
  metLocation_->setObjectName(QStringLiteral("creation.metLocation"));
  metLocation_->setAccessibleName(QStringLiteral("Location ID"));
  metLocation_->setPlaceholderText(QStringLiteral("Location ID"));
  metLocation_->setAlignment(Qt::AlignRight);
  metLocation_->setMaximumWidth(140);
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
  locationLines->addWidget(metLocation_);
  place_ = tolv::label(QString(), tolv::font(12, QFont::Normal), Palette::textSecondary());
  place_->setObjectName(QStringLiteral("creation.metPlace"));
  locationLines->addWidget(place_);
  place(1, 1, QStringLiteral("Met Location"), locationBox);

  otGender_[0] = new CreationSegment(QStringLiteral("\u2642 Male"), SymbolName{}, 14, 8);
  otGender_[0]->setObjectName(QStringLiteral("creation.otGender.male"));
  otGender_[1] = new CreationSegment(QStringLiteral("\u2640 Female"), SymbolName{}, 14, 8);
  otGender_[1]->setObjectName(QStringLiteral("creation.otGender.female"));
  for (std::size_t i = 0; i < otGender_.size(); ++i) {
    const auto gender = static_cast<std::int64_t>(i);
    connect(otGender_[i], &CreationSegment::clicked, this,
            [this, gender] { model_.draft().setOTGender(gender); });
  }
  place(2, 0, QStringLiteral("OT Gender"), segmentWell({otGender_[0], otGender_[1]}));

  language_ = new InspectorMenuField;
  language_->setObjectName(QStringLiteral("creation.language"));
  connect(language_, &InspectorMenuField::chosen, this,
          [this](std::int64_t language) { model_.draft().setLanguage(static_cast<std::uint8_t>(language)); });
  place(2, 1, QStringLiteral("Language"), language_);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  stack->addLayout(grid);
  column->addWidget(card);
  column->addWidget(noteLine(noteSymbol_, note_, QStringLiteral("creation.originNote")));
  column->addStretch(1);
  refresh();
}

void CreationOriginTab::commitMetLocation()
{
  bool ok = false;
  const std::int64_t value = parseWholeNumber(metLocation_->text(), &ok);
  if (ok)
    model_.setMetLocation(value);
  refresh();
}

void CreationOriginTab::refresh()
{
  const PokemonDraft& d = model_.draft();
  GameDataService& data = model_.data();

  if (shownMenus_[0] != d.ball()) {
    shownMenus_[0] = d.ball();
    const auto ballOption = [&data](std::int64_t id) {
      return InspectorMenuField::Option{
          id, OriginTab::ballName(data, id), {}, ItemSpriteBadge::cachedImage(data.itemSpriteURL(id))};
    };
    std::vector<InspectorMenuField::Option> balls;
    for (const std::int64_t id : data.availableBallIDs())
      balls.push_back(ballOption(id));
    const InspectorMenuField::Option currentBall = ballOption(d.ball());
    ball_->setOptions(balls, d.ball(), currentBall);
    ball_->setLeadingImage(currentBall.image);
  }

  metLevel_->setValue(static_cast<int>(d.metLevel()),
                      d.metLevel() == 0 ? QStringLiteral("0 (hatched)") : QString::number(d.metLevel()));

  if (shownMenus_[1] != d.originGame()) {
    shownMenus_[1] = d.originGame();
    const auto gameOption = [](std::int64_t id) {
      return InspectorMenuField::Option{
          id, Gen3Reference::originGameName(static_cast<int>(id)), QStringLiteral("gamecontroller.fill"), {}};
    };
    std::vector<InspectorMenuField::Option> games;
    for (const int id : Gen3Reference::originGameIDs)
      games.push_back(gameOption(id));
    game_->setOptions(games, d.originGame(), gameOption(d.originGame()));
    offerOnly(game_, games.size());
    game_->setLeadingSymbol(QStringLiteral("gamecontroller.fill"));
  }

  if (!metLocation_->hasFocus() || !metLocation_->isModified()) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    metLocation_->setText(locale.toString(static_cast<qlonglong>(d.metLocation())));
  }
  place_->setText(Gen3MetLocation::name(static_cast<int>(d.metLocation()),
                                        quarn::gameVersionFromOriginGameID(d.originGame()))
                      .value_or(QStringLiteral("Unknown location")));

  otGender_[0]->setOn(d.otGender() == 0);
  otGender_[1]->setOn(d.otGender() == 1);

  if (shownMenus_[2] != d.language()) {
    shownMenus_[2] = d.language();
    const auto languageOption = [](std::int64_t id) {
      return InspectorMenuField::Option{
          id, Gen3Reference::languageName(static_cast<std::uint8_t>(id)), QStringLiteral("textformat"), {}};
    };
    std::vector<InspectorMenuField::Option> languages;
    for (const int id : Gen3Reference::languageIDs)
      languages.push_back(languageOption(id));
    language_->setOptions(languages, d.language(), languageOption(d.language()));
    offerOnly(language_, languages.size());
    language_->setLeadingSymbol(QStringLiteral("textformat"));
  }

  if (model_.metLevelAboveLevel())
    setNote(noteSymbol_, note_, "exclamationmark.triangle"_sym, model_.originNote(), systemOrange);
  else
    setNote(noteSymbol_, note_, "info.circle"_sym, model_.originNote(), Palette::textSecondary());
}

} // namespace ostrel
