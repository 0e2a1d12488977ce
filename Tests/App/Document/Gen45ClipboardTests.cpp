#include "App/Document/Gen45DocumentFixture.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace gen45_clipboard_tests {

using namespace g45;

namespace {

quarn::Pk4Template unknownTemplate()
{
  return pikachuTemplate(unknownSpecies);
}

// Counts the document's clipboard notifications.
struct ClipboardSignals {
  explicit ClipboardSignals(SaveDocument& document)
  {
    QObject::connect(&document, &SaveDocument::gen4ClipboardChanged, [this] { ++gen4; });
    QObject::connect(&document, &SaveDocument::gen5ClipboardChanged, [this] { ++gen5; });
  }
  int gen4 = 0;
  int gen5 = 0;
};

class Gen4Clipboard : public DocumentFixture {
protected:
  Gen4Clipboard() { profile.setPreferredGame(GameVersion::pearl); }
};

TEST_F(Gen4Clipboard, CopyingIsNoEditAndAnEmptySlotLeavesTheClipboard)
{
  open(gen4Image(2, {{0, 0, pikachuTemplate()}, {0, 1, unknownTemplate()}}));
  ClipboardSignals notified(document);
  const Snapshot before = snapshot();
  document.copyGen4(Gen4Slot::boxSlot(0, 0));
  ASSERT_TRUE(document.gen4Clipboard().has_value());
  EXPECT_EQ(document.gen4Clipboard()->speciesName, "Pikachu");
  EXPECT_EQ(document.gen4Clipboard()->boxedRaw, *document.exportPk4(Gen4Slot::boxSlot(0, 0)));
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(notified.gen4, 1);

  const auto copied = document.gen4Clipboard();
  for (const Gen4Slot empty : {Gen4Slot::boxSlot(0, 2), Gen4Slot::boxSlot(18, 0), Gen4Slot::party(2)})
    document.copyGen4(empty);
  EXPECT_EQ(document.gen4Clipboard(), copied);
  document.copyGen4(Gen4Slot::boxSlot(0, 0));
  EXPECT_EQ(notified.gen4, 1) << "the same Pokémon again notifies nobody";

  document.copyGen4(Gen4Slot::boxSlot(0, 1));
  EXPECT_EQ(document.gen4Clipboard()->speciesName, "#151");
  EXPECT_EQ(notified.gen4, 2);
  EXPECT_EQ(notified.gen5, 0);
}

TEST_F(Gen4Clipboard, SurvivesOpeningAnotherSaveAndPastesThere)
{
  open(gen4Image(1, {{5, 5, pikachuTemplate()}}), "first.sav");
  document.copyGen4(Gen4Slot::boxSlot(5, 5));
  const auto copied = document.gen4Clipboard();
  open(gen4Image(3), "second.sav");
  ASSERT_EQ(document.gen4Clipboard(), copied);
  ASSERT_TRUE(document.canPasteGen4(Gen4Slot::boxSlot(9, 9)));
  ASSERT_TRUE(document.importPk4(copied->boxedRaw, Gen4Slot::boxSlot(9, 9)));
  EXPECT_EQ(*document.exportPk4(Gen4Slot::boxSlot(9, 9)), copied->boxedRaw);
}

TEST_F(Gen4Clipboard, WherePastingIsOffered)
{
  open(gen4Image(2, {{0, 0, pikachuTemplate()}}));
  EXPECT_FALSE(document.canPasteGen4(Gen4Slot::boxSlot(0, 0))) << "nothing copied yet";
  document.copyGen4(Gen4Slot::party(0));
  struct Case {
    std::optional<Gen4Slot> slot;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false},
      {Gen4Slot::boxSlot(0, 0), true},
      {Gen4Slot::boxSlot(17, 29), true},
      {Gen4Slot::boxSlot(18, 0), false},
      {Gen4Slot::boxSlot(0, 30), false},
      {Gen4Slot::party(1), true},
      {Gen4Slot::party(2), true},
      {Gen4Slot::party(5), true},
      {Gen4Slot::party(6), false},
      {Gen4Slot::party(-1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot ? (c.slot->isParty() ? "party " : "box ") + std::to_string(c.slot->box) + "/" +
                              std::to_string(c.slot->slot)
                        : std::string("no slot"));
    EXPECT_EQ(document.canPasteGen4(c.slot), c.allowed);
  }
  open(gen4Image(6));
  EXPECT_TRUE(document.canPasteGen4(Gen4Slot::party(5))) << "replaces member 5";
  open(gen5Image(1));
  EXPECT_FALSE(document.canPasteGen4(Gen4Slot::boxSlot(0, 0))) << "not a Generation IV save";
}

class Gen5Clipboard : public DocumentFixture {
protected:
  Gen5Clipboard() { profile.setPreferredGame(GameVersion::white); }
};

TEST_F(Gen5Clipboard, CopyingIsNoEditAndAnEmptySlotLeavesTheClipboard)
{
  open(gen5Image(2, {{23, 29, pikachuTemplate()}, {0, 1, unknownTemplate()}}));
  ClipboardSignals notified(document);
  const Snapshot before = snapshot();
  document.copyGen5(Gen5Slot::party(1));
  ASSERT_TRUE(document.gen5Clipboard().has_value());
  EXPECT_EQ(document.gen5Clipboard()->speciesName, "Pikachu");
  EXPECT_EQ(document.gen5Clipboard()->boxedRaw.size(), 136u);
  EXPECT_EQ(snapshot(), before);

  const auto copied = document.gen5Clipboard();
  for (const Gen5Slot empty : {Gen5Slot::boxSlot(0, 0), Gen5Slot::boxSlot(24, 0), Gen5Slot::party(2)})
    document.copyGen5(empty);
  EXPECT_EQ(document.gen5Clipboard(), copied);
  document.copyGen5(Gen5Slot::boxSlot(0, 1));
  EXPECT_EQ(document.gen5Clipboard()->speciesName, "#151");
  EXPECT_EQ(notified.gen5, 2);
  EXPECT_EQ(notified.gen4, 0);
}

TEST_F(Gen5Clipboard, SurvivesOpeningAnotherSaveAndPastesThere)
{
  open(gen5Image(2), "first.sav");
  document.setGen5Nickname(Gen5Slot::party(1), "COPIED");
  document.copyGen5(Gen5Slot::party(1));
  const auto copied = document.gen5Clipboard();
  open(gen5Image(1), "second.sav");
  ASSERT_EQ(document.gen5Clipboard(), copied);
  ASSERT_TRUE(document.canPasteGen5(Gen5Slot::party(1)));
  ASSERT_TRUE(document.importPk5(copied->boxedRaw, Gen5Slot::party(1)));
  EXPECT_EQ(gen5At(Gen5Slot::party(1)).nickname(), "COPIED");
  EXPECT_EQ(gen5At(Gen5Slot::party(1)).currentHP(), gen5At(Gen5Slot::party(1)).maxHP());
}

TEST_F(Gen5Clipboard, WherePastingIsOffered)
{
  open(gen5Image(2, {{0, 0, pikachuTemplate()}}));
  document.copyGen5(Gen5Slot::boxSlot(0, 0));
  struct Case {
    std::optional<Gen5Slot> slot;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false},
      {Gen5Slot::boxSlot(0, 0), true},
      {Gen5Slot::boxSlot(23, 29), true},
      {Gen5Slot::boxSlot(24, 0), false},
      {Gen5Slot::boxSlot(0, -1), false},
      {Gen5Slot::party(1), true},
      {Gen5Slot::party(2), true},
      {Gen5Slot::party(3), false},
      {Gen5Slot::party(-1), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(document.canPasteGen5(c.slot), c.allowed) << (c.slot ? c.slot->slot : -99);
  open(gen5Image(6));
  EXPECT_FALSE(document.canPasteGen5(Gen5Slot::party(6)));
  EXPECT_TRUE(document.canPasteGen5(Gen5Slot::party(5)));
  open(gen4Image(1));
  EXPECT_FALSE(document.canPasteGen5(Gen5Slot::boxSlot(0, 0)));
}

// A boxed .pk4 or .pk5 (136 bytes, no letter) holding Mail goes nowhere: a box can't hold Mail, and a party
// member would hold it without the letter only the game writes (Platinum's party mail area would read type
// 0xFF). Each refusal has its
// words, and the written file keeps the slot as it was.
class MailImport : public DocumentFixture {};

TEST_F(MailImport, ARecordHoldingMailIsRefusedInWords)
{
  constexpr std::int64_t grassMail = 137;
  quarn::Pk4Template holding = pikachuTemplate();
  holding.heldItem = grassMail;
  const Bytes pk4 = quarn::Pk4::create(holding, pikachuBase, 0, false).exportPk4();
  const Bytes pk5 = quarn::Pk5::create(holding, pikachuBase, 0, false).exportPk5();
  store->addEntry(entry(GameVersion::platinum, pikachu, "base", "Pikachu", pikachuBase, 0, 127, {9}));
  const auto platinum = [] {
    return storedImage<quarn::Gen4Save, quarn::Pk4>(
        quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build(), 2,
        {{0, 0, pikachuTemplate()}}, false);
  };
  const QString inBox = QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail.");
  const QString inParty =
      QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it.");
  // The record at the slot, read from a save's bytes.
  using SlotBytes = std::function<Bytes(const Bytes&)>;
  const auto gen4Slot = [](Gen4Slot slot) -> SlotBytes {
    return [slot](const Bytes& image) { return recordAt<quarn::Pk4>(quarn::Gen4Save(image), slot).raw(); };
  };
  const auto gen5Slot = [](Gen5Slot slot) -> SlotBytes {
    return [slot](const Bytes& image) { return recordAt<quarn::Pk5>(quarn::Gen5Save(image), slot).raw(); };
  };
  struct Case {
    const char* name;
    std::function<Bytes()> image;
    std::function<std::optional<QString>(SaveDocument&)> refusal;
    std::function<bool(SaveDocument&)> import;
    QString words;
    SlotBytes slot;
  };
  const std::vector<Case> cases = {
      {"Platinum party member", platinum,
       [&](SaveDocument& d) { return d.gen4ImportRefusal(pk4, Gen4Slot::party(1)); },
       [&](SaveDocument& d) { return d.importPk4(pk4, Gen4Slot::party(1)); }, inParty,
       gen4Slot(Gen4Slot::party(1))},
      {"Platinum box slot", platinum,
       [&](SaveDocument& d) { return d.gen4ImportRefusal(pk4, Gen4Slot::boxSlot(0, 0)); },
       [&](SaveDocument& d) { return d.importPk4(pk4, Gen4Slot::boxSlot(0, 0)); }, inBox,
       gen4Slot(Gen4Slot::boxSlot(0, 0))},
      {"Black/White party member",
       [] {
         return gen5Image(2, {{0, 0, pikachuTemplate()}});
       },
       [&](SaveDocument& d) { return d.gen5ImportRefusal(pk5, Gen5Slot::party(0)); },
       [&](SaveDocument& d) { return d.importPk5(pk5, Gen5Slot::party(0)); }, inParty,
       gen5Slot(Gen5Slot::party(0))},
      {"Black/White box slot",
       [] {
         return gen5Image(2, {{0, 0, pikachuTemplate()}});
       },
       [&](SaveDocument& d) { return d.gen5ImportRefusal(pk5, Gen5Slot::boxSlot(0, 0)); },
       [&](SaveDocument& d) { return d.importPk5(pk5, Gen5Slot::boxSlot(0, 0)); }, inBox,
       gen5Slot(Gen5Slot::boxSlot(0, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image());
    const Bytes opened = bytes();
    const Snapshot before = snapshot();
    EXPECT_EQ(c.refusal(document), c.words);
    EXPECT_FALSE(c.import(document));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(c.slot(written()), c.slot(opened));
  }
  // The same records without Mail are taken.
  open(platinum());
  holding.heldItem = 0;
  EXPECT_FALSE(document.gen4ImportRefusal(quarn::Pk4::create(holding, pikachuBase, 0, false).exportPk4(),
                                          Gen4Slot::party(1)));
  EXPECT_TRUE(
      document.importPk4(quarn::Pk4::create(holding, pikachuBase, 0, false).exportPk4(), Gen4Slot::party(1)));
}

} // namespace

} // namespace gen45_clipboard_tests
