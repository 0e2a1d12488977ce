#include <stdexcept>

#include "App/Document/DocumentTestSupport.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace save_document_edit_tests {

using namespace ostrel;
using namespace docfix;
using quarn::Bytes;

namespace {

quarn::Pk3 pikachu(bool party)
{
  const quarn::Pk3::Template t(25, 5, 3, quarn::IVSpread{31, 30, 29, 28, 27, 26}, quarn::EVSpread{}, {85, 98},
                               {15, 30}, {0, 0}, 0, 70, 0, quarn::Gen3Name::defaultSpeciesName("PIKACHU"),
                               "MAY", 12345, 54321, false, std::nullopt, 127, 4, 5, 16, 3, 0, 2);
  return quarn::Pk3::create(t, quarn::BaseStats{35, 55, 30, 90, 50, 40}, 0, party);
}

// An Emerald save with one party member and one Pokémon in box 2, slot 3.
Bytes emeraldWithPokemon()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  builder.money(0).partyCount(1).partyRecord(0, pikachu(true).raw()).boxRecord(2, 3, pikachu(false).raw());
  return builder.build();
}

bool setMoney(SaveDocument& document, std::int64_t amount)
{
  return SaveDocumentTestAccess::editSave<quarn::GBASave>(document, [amount](quarn::GBASave& save) {
    save.setMoney(amount);
    return true;
  });
}

std::int64_t money(const SaveDocument& document)
{
  return std::get<quarn::GBASave>(document.loaded()).money();
}

class SaveDocumentEdit : public ::testing::Test {
protected:
  void SetUp() override
  {
    writeFile(world.save("Emerald.sav"), emeraldWithPokemon());
    document.open(qpath(world.save("Emerald.sav")));
    ASSERT_EQ(kind(document.loaded()), LoadedSaveKind::gen3);
    opened = *document.serializedBytes();
  }

  DocumentWorld world;
  SaveDocument document;
  Bytes opened;
};

// One step of a history script: an edit setting the money to `amount`, an undo or a redo.
struct Step {
  enum Kind { edit, undo, redo } kind;
  std::int64_t amount = 0;
};

struct HistoryCase {
  const char* name;
  std::vector<Step> steps;
  std::int64_t money;
  std::size_t undos;
  std::size_t redos;
  bool dirty;
  qint64 generationDelta;
};

std::vector<Step> edits(int count)
{
  std::vector<Step> steps;
  for (int i = 1; i <= count; ++i)
    steps.push_back({Step::edit, i});
  return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Step> repeat(Step step, int count)
{
  return std::vector<Step>(static_cast<std::size_t>(count), step);
}

TEST_F(SaveDocumentEdit, UndoAndRedoFollowTheHistory)
{
  const std::vector<HistoryCase> cases = {
      {"undo with an empty stack changes nothing", {{Step::undo}}, 0, 0, 0, false, 0},
      {"redo with an empty stack changes nothing", {{Step::redo}}, 0, 0, 0, false, 0},
      {"one edit", edits(1), 1, 1, 0, true, 1},
      {"edit then undo is clean again", edits(1) + std::vector<Step>{{Step::undo}}, 0, 0, 1, false, 2},
      {"undo then redo is dirty again", edits(1) + std::vector<Step>{{Step::undo}, {Step::redo}}, 1, 1, 0,
       true, 3},
      {"edit, undo, new edit: redo is gone", edits(2) + std::vector<Step>{{Step::undo}, {Step::edit, 7}}, 7,
       2, 0, true, 4},
      {"101 edits keep 100 steps", edits(101), 101, 100, 0, true, 101},
      {"101 edits then 100 undos stop after the first edit", edits(101) + repeat({Step::undo}, 100), 1, 0,
       100, true, 201},
      {"a 101st undo finds nothing", edits(101) + repeat({Step::undo}, 101), 1, 0, 100, true, 201},
      {"100 redos return to the last edit",
       edits(101) + repeat({Step::undo}, 100) + repeat({Step::redo}, 100), 101, 100, 0, true, 301},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    document.open(qpath(world.save("Emerald.sav")));
    const qint64 before = document.saveGeneration();
    for (const Step& step : c.steps) {
      if (step.kind == Step::edit)
        ASSERT_TRUE(setMoney(document, step.amount));
      else if (step.kind == Step::undo)
        document.undo();
      else
        document.redo();
    }
    EXPECT_EQ(money(document), c.money);
    EXPECT_EQ(SaveDocumentTestAccess::undoCount(document), c.undos);
    EXPECT_EQ(SaveDocumentTestAccess::redoCount(document), c.redos);
    EXPECT_EQ(document.canUndo(), c.undos > 0);
    EXPECT_EQ(document.canRedo(), c.redos > 0);
    EXPECT_EQ(document.isDirty(), c.dirty);
    EXPECT_EQ(document.saveGeneration() - before, c.generationDelta);
  }
}

TEST_F(SaveDocumentEdit, AnEditThatKeepsEveryByteIsStillAStep)
{
  int dirtySignals = 0;
  QObject::connect(&document, &SaveDocument::isDirtyChanged, [&] { ++dirtySignals; });
  const qint64 before = document.saveGeneration();
  ASSERT_TRUE(setMoney(document, money(document)));
  EXPECT_EQ(document.saveGeneration(), before + 1);
  EXPECT_TRUE(document.canUndo());
  EXPECT_FALSE(document.isDirty());
  EXPECT_EQ(dirtySignals, 0) << "an unchanged value notifies nobody";
  EXPECT_EQ(document.serializedBytes(), opened);
}

TEST_F(SaveDocumentEdit, RefusedChangesLeaveNoTrace)
{
  const qint64 before = document.saveGeneration();
  const std::vector<std::pair<const char*, std::function<bool()>>> refusals = {
      {"the change says it did not apply",
       [&] {
         return SaveDocumentTestAccess::editSave<quarn::GBASave>(document, [](quarn::GBASave& save) {
           save.setMoney(5);
           return false;
         });
       }},
      {"the library throws",
       [&] {
         return SaveDocumentTestAccess::editSave<quarn::GBASave>(document, [](quarn::GBASave& save) -> bool {
           save.setMoney(5);
           throw quarn::GBASave::BagWriteError::pocketFull();
         });
       }},
      {"another generation's operation",
       [&] {
         return SaveDocumentTestAccess::editSave<quarn::Gen4Save>(document,
                                                                  [](quarn::Gen4Save&) { return true; });
       }},
  };
  for (const auto& [name, refuse] : refusals) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(refuse());
    EXPECT_EQ(document.saveGeneration(), before);
    EXPECT_FALSE(document.canUndo());
    EXPECT_FALSE(document.isDirty());
    EXPECT_EQ(document.serializedBytes(), opened);
  }
}

TEST_F(SaveDocumentEdit, AFaultInsideAnEditIsNotTakenForARefusal)
{
  const qint64 before = document.saveGeneration();
  EXPECT_THROW(SaveDocumentTestAccess::editSave<quarn::GBASave>(document,
                                                                [](quarn::GBASave& save) -> bool {
                                                                  save.setMoney(5);
                                                                  throw std::out_of_range("index");
                                                                }),
               std::out_of_range);
  EXPECT_EQ(document.saveGeneration(), before);
  EXPECT_FALSE(document.canUndo());
  EXPECT_EQ(document.serializedBytes(), opened);
}

TEST(SaveDocumentEditEmpty, NothingLoadedRefusesEveryEdit)
{
  SaveDocument document;
  EXPECT_FALSE(SaveDocumentTestAccess::commit(document, [](LoadedSave&) { return true; }));
  EXPECT_FALSE(document.edit(SlotLocation::party(0), [](quarn::Pk3&) {}));
  document.undo();
  document.redo();
  EXPECT_EQ(document.saveGeneration(), 0);
  EXPECT_FALSE(document.serializedBytes().has_value());
  EXPECT_FALSE(document.isDirty());
}

TEST_F(SaveDocumentEdit, RecordEditAddressesOnlyOccupiedSlotsInRange)
{
  struct LocationCase {
    const char* name;
    SlotLocation location;
    bool commits;
  };
  const std::vector<LocationCase> cases = {
      {"party member", SlotLocation::party(0), true},
      {"boxed Pokémon", SlotLocation::box(2, 3), true},
      {"party slot at the count", SlotLocation::party(1), false},
      {"party slot beyond six", SlotLocation::party(6), false},
      {"negative party slot", SlotLocation::party(-1), false},
      {"empty box slot", SlotLocation::box(2, 4), false},
      {"box 14", SlotLocation::box(14, 0), false},
      {"negative box", SlotLocation::box(-1, 3), false},
      {"slot 30", SlotLocation::box(2, 30), false},
  };
  for (const LocationCase& c : cases) {
    SCOPED_TRACE(c.name);
    document.open(qpath(world.save("Emerald.sav")));
    const qint64 before = document.saveGeneration();
    bool called = false;
    EXPECT_EQ(document.edit(c.location,
                            [&](quarn::Pk3& record) {
                              called = true;
                              record.setHeldItem(13);
                            }),
              c.commits);
    EXPECT_EQ(called, c.commits);
    EXPECT_EQ(document.saveGeneration(), before + (c.commits ? 1 : 0));
    EXPECT_EQ(document.canUndo(), c.commits);
    EXPECT_EQ(document.isDirty(), c.commits);
  }

  document.open(qpath(world.save("Emerald.sav")));
  ASSERT_TRUE(document.edit(SlotLocation::box(2, 3), [](quarn::Pk3& record) { record.setHeldItem(13); }));
  const quarn::GBASave& save = std::get<quarn::GBASave>(document.loaded());
  ASSERT_TRUE(save.box(2)[3].has_value());
  EXPECT_EQ(save.box(2)[3]->decoded().heldItem, 13);
  EXPECT_TRUE(save.box(2)[3]->isChecksumValid());
  EXPECT_EQ(save.party()[0].decoded().heldItem, 0);

  // A change that turns a party record into a boxed one cannot be stored in the party.
  EXPECT_FALSE(document.edit(SlotLocation::party(0), [](quarn::Pk3& record) {
    record = *quarn::Pk3::fromRaw(pikachu(false).raw());
  }));
}

TEST(SaveDocumentEditOtherGeneration, RecordEditNeedsAGenerationIIISave)
{
  DocumentWorld world;
  writeFile(world.save("Red.sav"), quarn::test::Gen1ImageBuilder().build());
  SaveDocument document;
  document.open(qpath(world.save("Red.sav")));
  ASSERT_EQ(kind(document.loaded()), LoadedSaveKind::gen1);
  EXPECT_FALSE(document.edit(SlotLocation::party(0), [](quarn::Pk3&) {}));
  EXPECT_FALSE(document.canUndo());
  EXPECT_TRUE(SaveDocumentTestAccess::editSave<quarn::Gen1Save>(document, [](quarn::Gen1Save& save) {
    save.setTrainerName("BLUE");
    return true;
  }));
  EXPECT_TRUE(document.isDirty());
}

} // namespace

} // namespace save_document_edit_tests
