#include <map>
#include <set>

#include <QFile>
#include <QXmlStreamReader>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Document/ContentTypes.h"
#include "OstrelTolv/Document/SlotTransfer.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace slot_transfer_tests {

using namespace ostrel;
using namespace g3fix;
using Kind = Gen4SlotTransfer::Kind;
using ErrorKind = PayloadDecodingError::Kind;

namespace {

SlotLocation P(int slot)
{
  return SlotLocation::party(slot);
}
SlotLocation B(int box, int slot)
{
  return SlotLocation::box(box, slot);
}

// --- JSON
// ---------------------------------------------------------------------------------------------------

TEST(SlotTransferJSON, EncodesByteExactly)
{
  const std::vector<std::tuple<const char*, QByteArray, QByteArray>> cases = {
      {"Generation III box 3, slot 7", SlotTransfer::from(B(3, 7)).encoded(),
       R"({"container":{"box":{"_0":3}},"slot":7})"},
      {"Generation III party slot 2", SlotTransfer::from(P(2)).encoded(),
       R"({"container":{"party":{}},"slot":2})"},
      {"Generation IV party index 1", Gen4SlotTransfer{Kind::party(1)}.encoded(),
       R"({"kind":{"party":{"_0":1}}})"},
      {"Generation IV box 0, slot 5", Gen4SlotTransfer{Kind::box(0, 5)}.encoded(),
       R"({"kind":{"box":{"_0":0,"_1":5}}})"},
      {"Generation V party index 1", Gen5SlotTransfer{Kind::party(1)}.encoded(),
       R"({"kind":{"party":{"_0":1}}})"},
      {"Generation V box 23, slot 29", Gen5SlotTransfer{Kind::box(23, 29)}.encoded(),
       R"({"kind":{"box":{"_0":23,"_1":29}}})"},
  };
  for (const auto& [name, encoded, expected] : cases)
    EXPECT_EQ(encoded, expected) << name;
}

TEST(SlotTransferJSON, DecodesGenerationThreePayloads)
{
  const std::vector<std::tuple<QByteArray, SlotLocation>> valid = {
      {R"({"container":{"box":{"_0":3}},"slot":7})", B(3, 7)},
      {R"({"container":{"party":{}},"slot":2})", P(2)},
      {R"({"slot":4,"container":{"box":{"_0":2},"x":1}})", B(2, 4)},
      {R"( { "container" : { "party" : { "_0" : 9 } } , "slot" : 0 , "extra" : [1] } )", P(0)},
  };
  for (const auto& [json, location] : valid)
    EXPECT_EQ(SlotTransfer::decoded(json).location(), location) << json.toStdString();

  const std::vector<std::tuple<QByteArray, ErrorKind, std::string>> invalid = {
      {R"({"container":{"party":{},"box":{"_0":1}},"slot":0})", ErrorKind::typeMismatch,
       "Invalid number of keys found, expected one."},
      {R"({"container":{},"slot":0})", ErrorKind::typeMismatch,
       "Invalid number of keys found, expected one."},
      {R"({"container":{"crate":{}},"slot":0})", ErrorKind::typeMismatch,
       "Invalid number of keys found, expected one."},
      {R"({"container":{"box":{}},"slot":0})", ErrorKind::keyNotFound,
       R"(No value associated with key CodingKeys(stringValue: "_0", intValue: nil) ("_0").)"},
      {R"({"container":{"party":{}}})", ErrorKind::keyNotFound,
       R"(No value associated with key CodingKeys(stringValue: "slot", intValue: nil) ("slot").)"},
      {R"({"container":{"box":{"_0":"3"}},"slot":0})", ErrorKind::typeMismatch,
       "Expected to decode Int but found a string instead."},
      {R"({"container":{"box":{"_0":2.5}},"slot":0})", ErrorKind::dataCorrupted,
       "Parsed JSON number <2.5> does not fit in Int."},
      {R"({"container":{"party":{}},"slot":99999999999})", ErrorKind::dataCorrupted,
       "Parsed JSON number <99999999999> does not fit in Int."},
      {R"({"container":{"party":true},"slot":0})", ErrorKind::typeMismatch,
       "Expected to decode Dictionary<String, Any> but found bool instead."},
      {R"([1,2])", ErrorKind::typeMismatch,
       "Expected to decode Dictionary<String, Any> but found an array instead."},
      {R"({"container":)", ErrorKind::dataCorrupted, "The given data was not valid JSON."},
      {"", ErrorKind::dataCorrupted, "The given data was not valid JSON."},
  };
  for (const auto& [json, kind, description] : invalid) {
    SCOPED_TRACE(json.toStdString());
    try {
      SlotTransfer::decoded(json);
      ADD_FAILURE() << "decoded";
    } catch (const PayloadDecodingError& error) {
      EXPECT_EQ(error.kind(), kind);
      EXPECT_EQ(std::string(error.what()), description);
    }
  }
}

TEST(SlotTransferJSON, DecodesGenerationFourAndFivePayloads)
{
  const std::vector<std::tuple<QByteArray, Kind>> valid = {
      {R"({"kind":{"party":{"_0":0}}})", Kind::party(0)},
      {R"({"kind":{"box":{"_1":5,"_0":0}}})", Kind::box(0, 5)},
      {R"({"other":1,"kind":{"box":{"_0":17,"_1":29,"_2":3}}})", Kind::box(17, 29)},
  };
  for (const auto& [json, kind] : valid) {
    EXPECT_EQ(Gen4SlotTransfer::decoded(json).kind, kind) << json.toStdString();
    EXPECT_EQ(Gen5SlotTransfer::decoded(json).kind, kind) << json.toStdString();
  }
  const std::vector<std::tuple<QByteArray, ErrorKind, std::string>> invalid = {
      {R"({"kind":{"box":{"_0":3}}})", ErrorKind::keyNotFound,
       R"(No value associated with key CodingKeys(stringValue: "_1", intValue: nil) ("_1").)"},
      {R"({"kind":{"party":{}}})", ErrorKind::keyNotFound,
       R"(No value associated with key CodingKeys(stringValue: "_0", intValue: nil) ("_0").)"},
      {R"({"kind":{"party":{"_0":1},"box":{"_0":1,"_1":2}}})", ErrorKind::typeMismatch,
       "Invalid number of keys found, expected one."},
      {R"({"kind":{"party":{"_0":null}}})", ErrorKind::typeMismatch,
       "Expected Int value but found null instead."},
      {R"({"container":{"party":{}},"slot":2})", ErrorKind::keyNotFound,
       R"(No value associated with key CodingKeys(stringValue: "kind", intValue: nil) ("kind").)"},
  };
  for (const auto& [json, kind, description] : invalid) {
    SCOPED_TRACE(json.toStdString());
    for (int generation : {4, 5}) {
      try {
        if (generation == 4)
          Gen4SlotTransfer::decoded(json);
        else
          Gen5SlotTransfer::decoded(json);
        ADD_FAILURE() << "decoded as Generation " << generation;
      } catch (const PayloadDecodingError& error) {
        EXPECT_EQ(error.kind(), kind);
        EXPECT_EQ(std::string(error.what()), description);
      }
    }
  }
}

TEST(SlotTransferJSON, RoundTripsAndMirrorsTheDocumentSlots)
{
  for (const SlotLocation& location : {P(0), P(5), B(0, 0), B(13, 29)})
    EXPECT_EQ(SlotTransfer::decoded(SlotTransfer::from(location).encoded()).location(), location);
  const SaveDocument::Gen4Slot gen4 = SaveDocument::Gen4Slot::boxSlot(17, 29);
  EXPECT_EQ(Gen4SlotTransfer::decoded(Gen4SlotTransfer::from(gen4).encoded()).slot(), gen4);
  EXPECT_EQ(Gen4SlotTransfer::from(SaveDocument::Gen4Slot::party(3)).kind, Kind::party(3));
  const SaveDocument::Gen5Slot gen5 = SaveDocument::Gen5Slot::party(2);
  EXPECT_EQ(Gen5SlotTransfer::decoded(Gen5SlotTransfer::from(gen5).encoded()).slot(), gen5);
  EXPECT_EQ(Gen5SlotTransfer::from(SaveDocument::Gen5Slot::boxSlot(23, 1)).kind, Kind::box(23, 1));
}

// --- Drag data --------------------------------------------------------------------------------------------

TEST(SlotTransferDrag, AcceptsOnlyItsOwnTypeFromThisProcess)
{
  const auto gen3 = SlotTransfer::from(B(4, 9)).mimeData();
  EXPECT_EQ(gen3->data(QStringLiteral("application/x-dev.morvane.ostreltolv.slot")),
            QByteArray(R"({"container":{"box":{"_0":4}},"slot":9})"));
  EXPECT_TRUE(SlotTransfer::accepts(gen3.get()));
  EXPECT_EQ(SlotTransfer::fromMimeData(gen3.get()), SlotTransfer::from(B(4, 9)));

  const auto gen4 = Gen4SlotTransfer{Kind::box(1, 2)}.mimeData();
  const auto gen5 = Gen5SlotTransfer{Kind::party(1)}.mimeData();
  EXPECT_EQ(Gen4SlotTransfer::fromMimeData(gen4.get())->kind, Kind::box(1, 2));
  EXPECT_EQ(Gen5SlotTransfer::fromMimeData(gen5.get())->kind, Kind::party(1));
  // Each payload type has its own content type: no target takes another generation's payload.
  EXPECT_FALSE(SlotTransfer::accepts(gen4.get()));
  EXPECT_FALSE(Gen5SlotTransfer::accepts(gen4.get()));
  EXPECT_FALSE(Gen4SlotTransfer::accepts(gen5.get()));
  EXPECT_EQ(Gen5SlotTransfer::fromMimeData(gen4.get()), std::nullopt);
  EXPECT_EQ(SlotTransfer::fromMimeData(gen5.get()), std::nullopt);
  EXPECT_EQ(SlotTransfer::fromMimeData(nullptr), std::nullopt);

  // The same JSON from another process (another token, or none) is refused.
  const QString type = SlotTransfer::contentType.mimeTypeName();
  QMimeData foreign;
  foreign.setData(type, gen3->data(type));
  EXPECT_FALSE(SlotTransfer::accepts(&foreign));
  foreign.setData(QString::fromLatin1(DragOrigin::originMimeType), QByteArray("another-process"));
  EXPECT_FALSE(SlotTransfer::accepts(&foreign));
  EXPECT_EQ(SlotTransfer::fromMimeData(&foreign), std::nullopt);

  // From this process but not decodable: no item.
  QMimeData broken;
  broken.setData(type, QByteArray(R"({"container":{},"slot":0})"));
  broken.setData(QString::fromLatin1(DragOrigin::originMimeType), DragOrigin::processToken());
  EXPECT_TRUE(SlotTransfer::accepts(&broken));
  EXPECT_EQ(SlotTransfer::fromMimeData(&broken), std::nullopt);
}

class SlotTransferDrop : public Gen3DocumentTest {};

TEST_F(SlotTransferDrop, DropsCallTheOperationForTheirContainers)
{
  struct Case {
    const char* name;
    SlotLocation source;
    SlotLocation target;
    bool committed;
    std::vector<std::pair<SlotLocation, int>> after;
  };
  const std::vector<Case> cases = {
      {"party onto an empty box slot leaves the party",
       P(1),
       B(0, 5),
       true,
       {{B(0, 5), bulbasaur}, {P(1), 0}}},
      {"party onto an occupied box slot swaps", P(0), B(0, 0), true, {{B(0, 0), pikachu}, {P(0), raichu}}},
      {"box onto a box slot moves", B(0, 0), B(3, 3), true, {{B(3, 3), raichu}, {B(0, 0), 0}}},
      {"party onto party swaps", P(0), P(1), true, {{P(0), bulbasaur}, {P(1), pikachu}}},
      {"box onto a party slot past the end appends", B(0, 0), P(4), true, {{P(2), raichu}, {B(0, 0), 0}}},
      {"a payload for a slot that is now empty", B(0, 7), B(0, 8), false, {}},
      {"a payload for an impossible box", B(40, 0), B(0, 8), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({partyOf(2), {{0, 0, makePokemon(raichu, 30, false)}}, {}});
    const DocumentState before = stateOf(document);
    const auto drag = SlotTransfer::from(c.source).mimeData();
    EXPECT_EQ(SlotTransfer::drop(drag.get(), c.target, document), c.committed);
    if (!c.committed) {
      EXPECT_EQ(stateOf(document), before);
    }
    for (const auto& [location, species] : c.after)
      EXPECT_EQ(speciesAt(location), species);
  }
  // A foreign drag changes nothing.
  open({partyOf(2), {{0, 0, makePokemon(raichu, 30, false)}}, {}});
  const DocumentState before = stateOf(document);
  QMimeData foreign;
  foreign.setData(SlotTransfer::contentType.mimeTypeName(), SlotTransfer::from(B(0, 0)).encoded());
  EXPECT_FALSE(SlotTransfer::drop(&foreign, B(1, 1), document));
  EXPECT_EQ(stateOf(document), before);
}

// --- Content types
// ------------------------------------------------------------------------------------------

TEST(SlotTransferContentTypes, IdentifiersExtensionsAndFilters)
{
  const std::vector<std::tuple<ContentType, const char*, QString>> cases = {
      {ContentTypes::gen3Save, "dev.morvane.ostreltolv.sav", "Pokémon Save File (*.sav)"},
      {ContentTypes::pk3, "dev.morvane.ostreltolv.pk3", "Generation III Pokémon (*.pk3)"},
      {ContentTypes::pk4, "dev.morvane.ostreltolv.pk4", "Generation IV Pokémon (*.pk4)"},
      {ContentTypes::pk5, "dev.morvane.ostreltolv.pk5", "Generation V Pokémon (*.pk5)"},
  };
  for (const auto& [type, identifier, filter] : cases) {
    EXPECT_EQ(type.identifier, identifier);
    EXPECT_EQ(type.fileDialogFilter(), filter);
  }
  EXPECT_EQ(SlotTransfer::contentType.identifier, "dev.morvane.ostreltolv.slot");
  EXPECT_EQ(Gen4SlotTransfer::contentType.identifier, "dev.morvane.ostreltolv.gen4slot");
  EXPECT_EQ(Gen5SlotTransfer::contentType.identifier, "dev.morvane.ostreltolv.gen5slot");
  std::set<std::string_view> mimeTypes;
  for (const ContentType& type : ContentTypes::all) {
    EXPECT_EQ(type.mimeType, "application/x-" + std::string(type.identifier));
    mimeTypes.insert(type.mimeType);
  }
  EXPECT_EQ(mimeTypes.size(), 7u);
}

// The shared-mime-info file installed with the application declares exactly the types of the header: file
// types with their glob and plain data as parent, the payload types with neither.
TEST(SlotTransferContentTypes, SharedMimeInfoFileDeclaresEveryType)
{
  QFile file(QStringLiteral(QUARN_SOURCE_DIR "/App/OstrelTolv/Resources/ostreltolv-mime.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  struct Declared {
    QString comment;
    QStringList globs;
    QStringList parents;
  };
  std::map<QString, Declared> declared;
  QXmlStreamReader xml(&file);
  QString current;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement())
      continue;
    const QString type = xml.attributes().value(QStringLiteral("type")).toString();
    if (xml.name() == QStringLiteral("mime-type")) {
      current = type;
      declared[current];
    } else if (xml.name() == QStringLiteral("comment")) {
      declared[current].comment = xml.readElementText();
    } else if (xml.name() == QStringLiteral("glob")) {
      declared[current].globs << xml.attributes().value(QStringLiteral("pattern")).toString();
    } else if (xml.name() == QStringLiteral("sub-class-of")) {
      declared[current].parents << type;
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  ASSERT_EQ(declared.size(), ContentTypes::all.size());
  for (const ContentType& type : ContentTypes::all) {
    SCOPED_TRACE(std::string(type.identifier));
    ASSERT_EQ(declared.count(type.mimeTypeName()), 1u);
    const Declared& entry = declared[type.mimeTypeName()];
    EXPECT_EQ(entry.comment.toStdString(), type.description);
    if (type.extension.empty()) {
      EXPECT_TRUE(entry.globs.isEmpty());
      EXPECT_TRUE(entry.parents.isEmpty());
    } else {
      EXPECT_EQ(entry.globs,
                QStringList{QStringLiteral("*.") + QString::fromStdString(std::string(type.extension))});
      EXPECT_EQ(entry.parents, QStringList{QStringLiteral("application/octet-stream")});
    }
  }
}

} // namespace

} // namespace slot_transfer_tests
