/*
 * Shows one Pokémon record in a column of controls and turns each control's signal into an edit of
 * that record. setEditor is the one way in: it stores the SlotEditor, then fills the controls from
 * the presentation, and builds the species, ability and item fields on first use because they need
 * game data. The handlers read editor_ when a signal arrives, so controls wired once follow later
 * slots, and before the first setEditor they do nothing. Name, level and friendship are written
 * directly, while nature, ability, shininess and gender go through applyPIDDerived because they
 * share the PID. The nickname field keeps typed text apart from the stored name, so a refresh does
 * not overwrite typing in progress.
 */
#include "OstrelTolv/Gen3/IdentityTraitsEditor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/AbilityChoiceField.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Editors/ItemSearchField.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Editors/SpeciesSearchField.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"

namespace ostrel {

namespace {

// Counted in graphemes, not in QChars, both while typing and again when the name is written.
constexpr int nicknameLength = 10;

QLabel* noteLabel(const QString& text, const QColor& color, QWidget* parent)
{
  QLabel* label = tolv::label(text, tolv::font(10, QFont::Normal), color, parent);
  label->setWordWrap(true);
  return label;
}

// A note row: the symbol and the wrapping text.
QWidget* noteRow(QLabel* label, SymbolName symbol, const QColor& color, QWidget* parent)
{
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  line->addWidget(new SymbolView(symbol, 11, color, row), 0, Qt::AlignTop);
  // The row takes over the label, so label->parentWidget() is the whole row. setEditor relies on
  // this to hide the hint together with its symbol.
  label->setParent(row);
  line->addWidget(label, 1);
  return row;
}

} // namespace

// Walks the grapheme boundaries and cuts at the count-th one, so a base letter with a combining
// mark, or a surrogate pair, is never split. With "abc" and a count of 2 the boundaries 1 and 2
// are visited and "ab" is returned. Text with fewer graphemes runs out of boundaries and comes
// back whole. The count must be at least 1, since seen is already 1 at the first comparison.
QString firstGraphemes(const QString& text, int count)
{
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int seen = 0;
  while (finder.toNextBoundary() != -1) {
    if (++seen == count)
      return text.left(finder.position());
  }
  return text;
}

// --- Nickname field
// -------------------------------------------------------------------------------------------

InspectorNicknameField::InspectorNicknameField(QWidget* parent) : QLineEdit(parent)
{
  setObjectName(QStringLiteral("inspector.nickname"));
  setAccessibleName(QStringLiteral("Nickname"));
  setPlaceholderText(QStringLiteral("Nickname"));
  // textEdited comes from user input and not from setText, so stored names put in by setValue do
  // not pass through this cut.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString cut = firstGraphemes(text, nicknameLength);
    if (cut != text) {
      // Keeps the corrective setText from sending textChanged to listeners a second time.
      const QSignalBlocker block(this);
      setText(cut);
    }
  });
  // Focus stays in the field after Return. The stored result then updates value_ through setValue,
  // so leaving the field afterwards commits again only if the text still differs from it.
  connect(this, &QLineEdit::returnPressed, this, [this] {
    if (text() != value_)
      emit committed(text());
  });
}

// Takes in a stored name. value_ is replaced even while the user is typing, because both commit
// paths compare against it; the visible text is replaced only for a new key or an unfocused field.
void InspectorNicknameField::setValue(const QString& value, const std::pair<SlotLocation, qint64>& key)
{
  // key_ starts empty, and an empty optional differs from any key, so the first call counts as
  // fresh.
  const bool fresh = key_ != key;
  key_ = key;
  value_ = value;
  if (fresh || !hasFocus())
    setText(value);
}

void InspectorNicknameField::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  if (text() != value_)
    emit committed(text());
  // The commit's stored result has arrived through setValue by now.
  setText(value_);
}

// --- Lineage
// ----------------------------------------------------------------------------------------------------

namespace Gen3Lineage {

// Inverts the evolution edges into a child-to-parents map on the first call and keeps it for later
// ones, then walks up from the species with a stack. In a chain A to B to C, asking for C yields
// B, then A. Where a species has several parents the walk is depth-first, so one branch is
// followed upwards before the next is begun.
std::vector<std::int64_t> ancestors(std::int64_t species)
{
  static std::optional<std::map<std::int64_t, std::vector<std::int64_t>>> parents;
  if (!parents) {
    parents.emplace();
    if (const auto& store = GameDataService::shared().store())
      for (const quarn::EvolutionPair& edge : store->evolutionEdges())
        (*parents)[edge.to].push_back(edge.from);
  }
  // Seeding the set with the species itself keeps it out of its own result and, with the insert
  // check below, ends the walk even if the edges form a loop or two branches meet.
  std::set<std::int64_t> seen{species};
  std::vector<std::int64_t> stack;
  if (const auto it = parents->find(species); it != parents->end())
    stack = it->second;
  std::vector<std::int64_t> result;
  while (!stack.empty()) {
    const std::int64_t c = stack.back();
    stack.pop_back();
    if (!seen.insert(c).second)
      continue;
    result.push_back(c);
    if (const auto it = parents->find(c); it != parents->end())
      stack.insert(stack.end(), it->second.begin(), it->second.end());
  }
  return result;
}

} // namespace Gen3Lineage

// --- Editor
// -----------------------------------------------------------------------------------------------------

QString IdentityTraitsEditor::natureLabel(int nature)
{
  const QString name = Gen3Reference::natureName(nature);
  if (const auto effect = Gen3Reference::natureEffect(nature))
    return name + QStringLiteral("  (+") + effect->up + QStringLiteral(" / \u2212") + effect->down +
           QLatin1Char(')');
  return name + QStringLiteral("  (neutral)");
}

QString IdentityTraitsEditor::defaultName(GameDataService& data, std::int64_t species)
{
  return data.speciesName(species).toUpper();
}

// Works by elimination. A record that is not English, or whose name already is the species'
// default, needs no hint. Otherwise the name is upper-cased on a copy and tested against the
// species and then its ancestors: "Pikachu" on a Pikachu matches the first test, and "PIKACHU" on
// a Raichu matches through the ancestor. The record itself is not changed.
bool IdentityTraitsEditor::looksLikeEditorDefault(const PokemonPresentation& presentation)
{
  const quarn::Pk3& pk = presentation.pk();
  if (pk.languageRaw() != quarn::Pk3::englishLanguage)
    return false;
  GameDataService& data = presentation.data();
  const std::int64_t species = presentation.decoded().species;
  const std::string own = defaultName(data, species).toStdString();
  if (!pk.isNicknamed(own))
    return false;
  // The comparison is left to isNicknamed on a copied record, so the upper-cased name goes through
  // the same setNickname as a real edit would.
  quarn::Pk3 upper = pk;
  upper.setNickname(presentation.nickname().toUpper().toStdString());
  if (!upper.isNicknamed(own))
    return true;
  for (std::int64_t ancestor : Gen3Lineage::ancestors(species))
    if (!upper.isNicknamed(defaultName(data, ancestor).toStdString()))
      return true;
  return false;
}

// Builds the sections that do not depend on a record and wires their signals. The species, ability
// and item rows get only an empty holder with a layout, which setEditor fills later.
IdentityTraitsEditor::IdentityTraitsEditor(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("inspector.identity"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* identity = new InspectorFormSection(QStringLiteral("Identity"), std::nullopt, this);
  auto* nameBox = new QWidget(identity);
  auto* nameLine = new QHBoxLayout(nameBox);
  nameLine->setContentsMargins(0, 0, 0, 0);
  nameLine->setSpacing(6);
  nickname_ = new InspectorNicknameField(nameBox);
  nameLine->addWidget(nickname_, 1);
  reset_ = new QToolButton(nameBox);
  reset_->setObjectName(QStringLiteral("inspector.resetNickname"));
  reset_->setAutoRaise(true);
  reset_->setIconSize(QSize(16, 16));
  nameLine->addWidget(reset_);
  identity->addRow(QStringLiteral("Nickname"), nameBox);
  hint_ = noteLabel(QString(), Palette::bronzeText(), identity);
  hint_->setObjectName(QStringLiteral("inspector.defaultNameHint"));
  identity->addFullRow(noteRow(hint_, "wand.and.stars"_sym, Palette::bronzeText(), identity));
  speciesRowHolder_ = new QWidget(identity);
  auto* speciesLine = new QHBoxLayout(speciesRowHolder_);
  speciesLine->setContentsMargins(0, 0, 0, 0);
  identity->addRow(QStringLiteral("Species"), speciesRowHolder_);
  level_ = new InspectorStepper(1, 100, identity);
  level_->setObjectName(QStringLiteral("inspector.identity.level"));
  level_->setAccessibleName(QStringLiteral("Level"));
  levelRow_ = identity->addRow(QStringLiteral("Level"), level_);
  column->addWidget(identity);
  column->addWidget(new InspectorDivider(this));

  auto* traits = new InspectorFormSection(QStringLiteral("Traits"), std::nullopt, this);
  auto* natureBox = new QWidget(traits);
  auto* natureLine = new QHBoxLayout(natureBox);
  natureLine->setContentsMargins(0, 0, 0, 0);
  natureLine->setSpacing(6);
  nature_ = new InspectorMenuField(natureBox);
  nature_->setObjectName(QStringLiteral("inspector.nature"));
  natureLine->addWidget(nature_, 1);
  natureGuide_ = new GuideHelpButton(
      QStringLiteral("ivs-evs-natures"),
      [this](const QString& id) {
        // The guide opener is looked up at the click, not at construction, and the click does
        // nothing when none is found.
        if (const OpenTolvGuide open = openTolvGuide(this))
          open(id);
      },
      QStringLiteral("How natures shape stats"), natureBox);
  natureGuide_->setObjectName(QStringLiteral("inspector.natureGuide"));
  natureLine->addWidget(natureGuide_);
  traits->addRow(QStringLiteral("Nature"), natureBox);
  abilityHolder_ = new QWidget(traits);
  auto* abilityLine = new QVBoxLayout(abilityHolder_);
  abilityLine->setContentsMargins(0, 0, 0, 0);
  traits->addRow(QStringLiteral("Ability"), abilityHolder_);
  shiny_ = new InspectorSwitch(traits);
  shiny_->setObjectName(QStringLiteral("inspector.shiny"));
  shiny_->setAccessibleName(QStringLiteral("Shiny"));
  auto* shinyBox = new QWidget(traits);
  auto* shinyLine = new QHBoxLayout(shinyBox);
  shinyLine->setContentsMargins(0, 0, 0, 0);
  shinyLine->addWidget(shiny_);
  shinyLine->addStretch(1);
  traits->addRow(QStringLiteral("Shiny"), shinyBox);
  genderGlyphHolder_ = new QWidget(traits);
  auto* genderLine = new QHBoxLayout(genderGlyphHolder_);
  genderLine->setContentsMargins(0, 0, 0, 0);
  gender_ = new InspectorMenuField(genderGlyphHolder_);
  gender_->setObjectName(QStringLiteral("inspector.gender"));
  genderLine->addWidget(gender_, 1);
  genderRow_ = traits->addRow(QStringLiteral("Gender"), genderGlyphHolder_);
  traits->addFullRow(noteRow(
      noteLabel(QStringLiteral(
                    "Changing nature, ability, shininess or gender re-rolls the PID, which can shift the "
                    "others (they share one value)."),
                Palette::textSecondary(), traits),
      "dice"_sym, Palette::textSecondary(), traits));
  column->addWidget(traits);
  column->addWidget(new InspectorDivider(this));

  auto* held = new InspectorFormSection(QStringLiteral("Held & Bond"), std::nullopt, this);
  itemHolder_ = new QWidget(held);
  auto* itemLine = new QVBoxLayout(itemHolder_);
  itemLine->setContentsMargins(0, 0, 0, 0);
  itemLine->setSpacing(4);
  held->addRow(QStringLiteral("Held Item"), itemHolder_);
  itemRefusal_ = noteLabel(QString(), Palette::negative(), held);
  itemRefusal_->setObjectName(QStringLiteral("inspector.heldItem.refusal"));
  itemRefusalRow_ = noteRow(itemRefusal_, "exclamationmark.triangle"_sym, Palette::negative(), held);
  itemRefusalRow_->setVisible(false);
  held->addFullRow(itemRefusalRow_);
  auto* bond = new QWidget(held);
  auto* bondLine = new QHBoxLayout(bond);
  bondLine->setContentsMargins(0, 0, 0, 0);
  bondLine->setSpacing(8);
  friendshipSlider_ = new QSlider(Qt::Horizontal, bond);
  friendshipSlider_->setObjectName(QStringLiteral("inspector.friendship"));
  friendshipSlider_->setAccessibleName(QStringLiteral("Friendship"));
  friendshipSlider_->setRange(0, 255);
  bondLine->addWidget(friendshipSlider_, 1);
  friendship_ = new InspectorStepper(0, 255, bond);
  friendship_->setObjectName(QStringLiteral("inspector.friendship.stepper"));
  bondLine->addWidget(friendship_);
  held->addRow(QStringLiteral("Friendship"), bond);
  column->addWidget(held);

  connect(nickname_, &InspectorNicknameField::committed, this, &IdentityTraitsEditor::writeNickname);
  connect(reset_, &QToolButton::clicked, this, [this] {
    if (!editor_)
      return;
    // The name is worked out here and captured by value, so the closure needs neither the editor
    // nor the data service when it runs.
    const std::string name = defaultName(editor_->data(), editor_->decoded().species).toStdString();
    editor_->write([name](quarn::Pk3& pk) { pk.setNickname(name); });
  });
  connect(level_, &InspectorStepper::stepped, this, [this](int value) {
    if (!editor_)
      return;
    const std::int64_t growth = editor_->data().growthRate(editor_->decoded().species);
    editor_->writeStat([value, growth](quarn::Pk3& pk) { pk.setLevel(value, growth); });
  });
  connect(nature_, &InspectorMenuField::chosen, this, [this](std::int64_t n) {
    if (editor_)
      editor_->applyPIDDerived([n](quarn::Pk3& pk, std::int64_t ratio) { pk.setNature(n, ratio); });
  });
  connect(shiny_, &QAbstractButton::toggled, this, [this](bool on) {
    // toggled also fires for changes made in code. Comparing with the decoded record avoids
    // re-rolling the PID for a state it already has.
    if (editor_ && on != editor_->decoded().isShiny)
      editor_->applyPIDDerived([on](quarn::Pk3& pk, std::int64_t ratio) { pk.setShiny(on, ratio); });
  });
  connect(gender_, &InspectorMenuField::chosen, this, [this](std::int64_t g) {
    if (!editor_)
      return;
    // The values 0 and 1 must agree with the options given to gender_ in setEditor; anything but 0
    // is taken as female.
    const auto gender = g == 0 ? quarn::Gender::male : quarn::Gender::female;
    editor_->applyPIDDerived([gender](quarn::Pk3& pk, std::int64_t ratio) {
      const quarn::DecodedPk3 d = pk.decoded();
      // Asks for a new PID with the chosen gender while passing on the record's present nature,
      // shininess and ability slot, so that those are requested again along with it.
      pk.regeneratePID(d.natureIndex, d.isShiny, gender, d.abilitySlot, ratio);
    });
  });
  // While the handle is dragged, valueChanged only updates the stepper's display, and the release
  // writes the final value. Dragging from 70 to 120 therefore makes one write of 120, not one for
  // every step between. Changes without a press, such as arrow keys, are written at once.
  connect(friendshipSlider_, &QSlider::sliderPressed, this, [this] { friendshipDragging_ = true; });
  connect(friendshipSlider_, &QSlider::sliderReleased, this, [this] {
    // The flag must be cleared before the write, because a refresh caused by the write leaves the
    // slider alone for as long as the flag is set.
    friendshipDragging_ = false;
    writeFriendship(friendshipSlider_->value());
  });
  connect(friendshipSlider_, &QSlider::valueChanged, this, [this](int value) {
    if (friendshipDragging_)
      friendship_->setValue(value, QString::number(value));
    else
      writeFriendship(value);
  });
  connect(friendship_, &InspectorStepper::stepped, this, [this](int value) { writeFriendship(value); });
}

// Stores what was typed, or the default name if it is blank. Trimming serves only to decide
// whether the text is blank: " Bo " keeps its spaces, while two spaces count as empty. A blank
// name on an English record becomes the species' default; on a record in another language the
// closure leaves the name as it is.
void IdentityTraitsEditor::writeNickname(const QString& text)
{
  if (!editor_)
    return;
  const quarn::DecodedPk3 d = editor_->decoded();
  const std::string fallback = defaultName(editor_->data(), d.species).toStdString();
  QString trimmed = text;
  while (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char(' ') || trimmed.front() == QLatin1Char('\t')))
    trimmed.remove(0, 1);
  while (!trimmed.isEmpty() && (trimmed.back() == QLatin1Char(' ') || trimmed.back() == QLatin1Char('\t')))
    trimmed.chop(1);
  const std::string typed = firstGraphemes(text, nicknameLength).toStdString();
  const bool empty = trimmed.isEmpty();
  editor_->write([empty, typed, fallback](quarn::Pk3& pk) {
    if (!empty)
      pk.setNickname(typed);
    else if (pk.languageRaw() == quarn::Pk3::englishLanguage)
      pk.setNickname(fallback);
  });
}

void IdentityTraitsEditor::writeFriendship(std::int64_t value)
{
  if (!editor_)
    return;
  // Clamping has to come before the narrowing to eight bits: 300 becomes 255, where a bare cast
  // would wrap it to 44.
  const auto v = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
  editor_->write([v](quarn::Pk3& pk) { pk.setFriendship(v); });
}

// Refreshes every control from the given record and may be called again after each edit. editor_
// is replaced before any control is touched, so a signal raised during the refresh is judged
// against the new record.
void IdentityTraitsEditor::setEditor(const SlotEditor& editor, const PokemonPresentation& presentation,
                                     bool strict)
{
  // Compared before editor_ is overwritten, since the old location is needed. A refusal note thus
  // survives a refresh of the same slot and disappears when another slot is shown.
  if (!editor_ || editor_->location() != editor.location())
    itemRefusalRow_->setVisible(false);
  editor_ = editor;
  GameDataService& data = editor.data();
  const quarn::DecodedPk3& d = presentation.decoded();
  const quarn::Pk3& pk = presentation.pk();
  const bool english = pk.languageRaw() == quarn::Pk3::englishLanguage;
  const QString fallback = defaultName(data, d.species);

  // The open counter is part of the key because the same slot in a newly opened file is another
  // Pokémon, and text typed for the old one must not stay.
  nickname_->setValue(presentation.nickname(), {editor.location(), editor.document().openGeneration()});
  // The reset button is offered only on English records, the same limit that the blank-name rule
  // in writeNickname applies.
  const bool nicknamed = english && pk.isNicknamed(fallback.toStdString());
  const bool looksDefault = looksLikeEditorDefault(presentation);
  reset_->setVisible(nicknamed);
  const QColor resetColour = looksDefault ? Palette::gold() : withOpacity(Palette::bronzeText(), 0.75);
  reset_->setIcon(SymbolIcon::icon("arrow.uturn.backward.circle"_sym, resetColour));
  reset_->setToolTip(QStringLiteral("Reset to the default name (") + fallback +
                     QStringLiteral(") \u2014 how the cartridge stores an unnicknamed ") +
                     presentation.speciesName());
  reset_->setAccessibleName(QStringLiteral("Reset nickname to ") + fallback);
  hint_->setText(
      QStringLiteral("Stored name \u201c") + presentation.nickname() +
      QStringLiteral("\u201d matches this line's default, not a player nickname \u2014 reset it to ") +
      fallback + QLatin1Char('.'));
  hint_->parentWidget()->setVisible(looksDefault);

  // The species picker is rebuilt only when the species, the policy or the version change.
  const std::tuple<std::int64_t, bool, int> key{d.species, strict, static_cast<int>(editor.version())};
  const auto* save = std::get_if<quarn::GBASave>(&editor.document().loaded());
  // The key is stored only once a GBASave is at hand, so with another kind of document the picker
  // is left alone and the next call tries again. The species belongs to the key because the list
  // may need the current one added.
  if (speciesKey_ != key && save) {
    speciesKey_ = key;
    const auto context = quarn::SpeciesPoolContext::from(*save, editor.version());
    const auto mode =
        strict ? quarn::SpeciesPoolPolicy::Mode::strict : quarn::SpeciesPoolPolicy::Mode::permissive;
    std::vector<quarn::SpeciesInfo> options;
    for (const auto& entry : data.speciesPool(context, mode))
      options.push_back(entry.species);
    // An empty pool falls back to the variant's full list, or to its available species in strict
    // mode, so the picker still has something to offer.
    if (options.empty())
      options = strict ? data.availableSpecies(editor.variant()) : data.allSpecies(editor.variant());
    const auto current = data.species(d.species);
    auto provenance = data.speciesRowProvenance(context, mode);
    if (current) {
      const bool listed = std::any_of(options.begin(), options.end(), [&](const quarn::SpeciesInfo& s) {
        return s.internalID == current->internalID;
      });
      // The species held may lie outside the pool, for instance in strict mode. It is added so
      // that the picker can still show it, then sorted into place by national number, with the
      // internal ID settling ties. Its provenance is fetched separately because the pool's map
      // need not cover it.
      if (!listed) {
        options.insert(options.begin(), *current);
        std::stable_sort(
            options.begin(), options.end(), [](const quarn::SpeciesInfo& a, const quarn::SpeciesInfo& b) {
              return std::tie(a.nationalDex, a.internalID) < std::tie(b.nationalDex, b.internalID);
            });
        if (const auto entry = data.speciesPoolEntry(d.species, context))
          if (const auto row = SpeciesRowProvenance::make(*entry))
            provenance[d.species] = *row;
      }
    }
    if (!species_) {
      species_ = new SpeciesSearchField(options, current, provenance, d.isShiny, speciesRowHolder_);
      species_->setObjectName(QStringLiteral("inspector.species"));
      speciesRowHolder_->layout()->addWidget(species_);
      connect(species_, &SpeciesSearchField::speciesSelected, this, [this](std::int64_t id) {
        // Picking the species already held is ignored. A real change goes through the document by
        // location, not through a closure on the record.
        if (editor_ && id != editor_->decoded().species)
          editor_->document().setGen3Species(editor_->location(), id);
      });
    } else {
      species_->setOptions(options);
      species_->setCurrent(current);
      species_->setProvenance(provenance);
    }
  }

  levelRow_->setVisible(pk.isParty());
  // The 0 used for a record that is not in party form is not seen, because the row was hidden just
  // above.
  level_->setValue(static_cast<int>(PartyRow::level(presentation)),
                   QString::number(pk.isParty() ? pk.level() : 0));

  std::vector<InspectorMenuField::Option> natures;
  for (int n = 0; n < 25; ++n)
    natures.push_back({n,
                       natureLabel(n),
                       Gen3Reference::natureEffect(n) ? QStringLiteral("arrow.up.arrow.down.circle")
                                                      : QStringLiteral("equal.circle"),
                       {}});
  const int nature = static_cast<int>(d.natureIndex);
  nature_->setOptions(natures, nature,
                      {nature, natureLabel(nature), QStringLiteral("questionmark.circle"), {}});

  const std::vector<std::int64_t> abilities = editor.abilities(d.species);
  // Limits the slot to the abilities the species has. With one ability, slot 1 becomes min(1, 0) =
  // 0; with an empty list the inner max turns -1 into 0, so the index never goes negative. Only
  // the display is limited; the record keeps its slot.
  const std::int64_t abilitySlot = std::min<std::int64_t>(
      d.abilitySlot, std::max<std::int64_t>(static_cast<std::int64_t>(abilities.size()) - 1, 0));
  if (!ability_) {
    ability_ = new AbilityChoiceField(abilities, abilitySlot, data, abilityHolder_);
    ability_->setObjectName(QStringLiteral("inspector.ability"));
    abilityHolder_->layout()->addWidget(ability_);
    // A click on the shown ability re-derives the PID too, as one edit.
    connect(ability_, &AbilityChoiceField::selectionChanged, this, [this](std::int64_t slot) {
      if (!editor_)
        return;
      editor_->applyPIDDerived([slot](quarn::Pk3& p, std::int64_t ratio) { p.setAbilitySlot(slot, ratio); });
    });
  } else {
    ability_->setAbilityIDs(abilities);
    ability_->setSelection(abilitySlot);
  }

  {
    // setChecked emits toggled, which is wired to a PID re-roll; the blocker keeps a refresh from
    // passing for a click.
    const QSignalBlocker block(shiny_);
    shiny_->setChecked(d.isShiny);
  }

  const std::int64_t ratio = editor.genderRatio();
  // The row has three forms: a menu when both genders are possible, a fixed glyph when the
  // presentation supplies a symbol, and no row at all otherwise.
  const bool twoGenders = ratio != 0 && ratio != 254 && ratio != 255;
  gender_->setVisible(twoGenders);
  if (genderGlyph_) {
    // deleteLater keeps the old glyph alive until control returns to the event loop, so it is
    // hidden at once; otherwise it could show beside its replacement.
    genderGlyph_->hide();
    genderGlyph_->deleteLater();
    genderGlyph_ = nullptr;
  }
  if (twoGenders) {
    // The gender is derived from the PID and the species' ratio, which is why an edit that
    // re-rolls the PID can also move this menu.
    const bool male = quarn::Pk3::gender(d.pid, ratio) == quarn::Gender::male;
    const QString maleText = QStringLiteral("\u2642 Male");
    const QString femaleText = QStringLiteral("\u2640 Female");
    gender_->setOptions({{0, maleText, QStringLiteral("figure.stand"), {}},
                         {1, femaleText, QStringLiteral("figure.stand"), {}}},
                        male ? 0 : 1, {});
    genderRow_->setVisible(true);
  } else if (const auto symbol = presentation.genderSymbol()) {
    genderGlyph_ = new GenderGlyph(symbol, 14, QFont::Normal, genderGlyphHolder_);
    genderGlyph_->setObjectName(QStringLiteral("inspector.genderGlyph"));
    // The cast is unchecked and depends on the constructor having given this holder a QHBoxLayout.
    static_cast<QHBoxLayout*>(genderGlyphHolder_->layout())->insertWidget(0, genderGlyph_, 0, Qt::AlignLeft);
    genderRow_->setVisible(true);
  } else {
    genderRow_->setVisible(false);
  }

  if (!item_) {
    item_ = new ItemSearchField(data.availableItemIDs(editor.variant()), d.heldItem, data, itemHolder_);
    item_->setObjectName(QStringLiteral("inspector.heldItem"));
    itemHolder_->layout()->addWidget(item_);
    connect(item_, &ItemSearchField::selectionChanged, this, [this](std::int64_t id) {
      if (!editor_)
        return;
      // A refused item is said beside the field, which goes back to the item held.
      SaveDocument& document = editor_->document();
      // The document is asked before anything is written, so a refused pick leaves the record
      // untouched. The note then stays until a pick is accepted or another slot is shown.
      if (const auto refusal = document.gen3HeldItemRefusal(editor_->location(), id)) {
        itemRefusal_->setText(*refusal);
        itemRefusalRow_->setVisible(true);
        item_->setSelection(editor_->decoded().heldItem);
        return;
      }
      itemRefusalRow_->setVisible(false);
      document.setGen3HeldItem(editor_->location(), std::clamp<std::int64_t>(id, 0, 65535));
    });
  } else {
    item_->setSelection(d.heldItem);
  }

  // During a drag the handle belongs to the user, so a refresh must not pull it back. Otherwise
  // the blocker stops setValue from reaching the valueChanged handler, which would write the value
  // again.
  if (!friendshipDragging_) {
    const QSignalBlocker block(friendshipSlider_);
    friendshipSlider_->setValue(d.friendship);
  }
  friendship_->setValue(d.friendship, QString::number(d.friendship));
  // Runs last because the chain includes fields built above, and the ability cards may have
  // changed with the species.
  orderTabStops();
}

// Collects the controls from top to bottom, with the ability cards between the nature guide and
// the shiny switch. A null entry stands for a field that is not built yet, as the species picker
// is while no GBASave has been seen.
void IdentityTraitsEditor::orderTabStops()
{
  std::vector<QWidget*> stops{nickname_, reset_,  species_ ? species_->button() : nullptr,
                              level_,    nature_, natureGuide_};
  if (ability_)
    stops.insert(stops.end(), ability_->cards().begin(), ability_->cards().end());
  stops.insert(stops.end(),
               {shiny_, gender_, item_ ? item_->button() : nullptr, friendshipSlider_, friendship_});
  chainTabOrder(stops);
}

} // namespace ostrel
