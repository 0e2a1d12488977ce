#pragma once

#include <algorithm>
#include <limits>

#include <QMimeData>

#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Gen45/BrowserBackend.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

// The backend of one DS generation over its traits: Save, Record, Slot, Transfer, the badge total, the
// trainer-name limit and the document's operations.
template <class Traits> class ModernBackend final : public BrowserBackend {
public:
  using Save = typename Traits::Save;
  using Record = typename Traits::Record;
  using Slot = typename Traits::Slot;
  using Transfer = typename Traits::Transfer;

  ModernBackend(SaveDocument& document, quarn::GameVersion version) : document_(document), version_(version)
  {
  }

  SaveDocument& document() const override { return document_; }
  quarn::GameVersion version() const override { return version_; }
  int generation() const override { return Traits::generation; }
  QString prefix() const override { return QStringLiteral("gen%1").arg(Traits::generation); }
  int boxCount() const override { return static_cast<int>(Save::boxCount); }
  QString fileExtension() const override { return QStringLiteral("pk%1").arg(Traits::generation); }

  bool hasSave() const override { return save() != nullptr; }

  std::optional<ModernTrainer> trainer() const override
  {
    const Save* s = save();
    if (!s)
      return std::nullopt;
    ModernTrainer t;
    t.name = QString::fromStdString(s->trainerName());
    t.fullTrainerID = s->fullTrainerID();
    t.money = s->money();
    const auto time = s->playTime();
    t.hours = time.hours;
    t.minutes = time.minutes;
    t.seconds = time.seconds;
    t.badges = s->badgeCount();
    t.badgeTotal = Traits::badgeTotal(*s);
    t.pokedexCaught = s->pokedexCaughtCount();
    t.pokedexSeen = s->pokedexSeenCount();
    return t;
  }

  std::vector<ModernMember> party() const override
  {
    std::vector<ModernMember> members;
    if (const Save* s = save()) {
      const auto records = s->party();
      for (std::size_t i = 0; i < records.size(); ++i)
        members.push_back(present(ModernSlot::party(static_cast<std::int64_t>(i)), records[i]));
    }
    return members;
  }

  std::optional<ModernMember> member(const ModernSlot& slot) const override
  {
    const Save* s = save();
    if (!s)
      return std::nullopt;
    if (slot.isParty()) {
      const auto records = s->party();
      if (slot.slot < 0 || slot.slot >= static_cast<std::int64_t>(records.size()))
        return std::nullopt;
      return present(slot, records[static_cast<std::size_t>(slot.slot)]);
    }
    if (slot.box < 0 || slot.box >= Save::boxCount || slot.slot < 0 || slot.slot >= Save::monsPerBox)
      return std::nullopt;
    const Record record(s->boxRecord(slot.box, slot.slot), false);
    if (record.species() == 0)
      return std::nullopt;
    return present(slot, record);
  }

  std::vector<std::optional<ModernMember>> box(int index) const override
  {
    std::vector<std::optional<ModernMember>> cells;
    const Save* s = save();
    if (!s || index < 0 || index >= Save::boxCount)
      return cells;
    for (std::int64_t slot = 0; slot < Save::monsPerBox; ++slot) {
      const Record record(s->boxRecord(index, slot), false);
      if (record.species() == 0)
        cells.emplace_back();
      else
        cells.emplace_back(present(ModernSlot::boxSlot(index, slot), record));
    }
    return cells;
  }

  int occupiedCount(int index) const override
  {
    const Save* s = save();
    int count = 0;
    if (s && index >= 0 && index < Save::boxCount)
      for (std::int64_t slot = 0; slot < Save::monsPerBox; ++slot)
        count += Record(s->boxRecord(index, slot), false).species() != 0 ? 1 : 0;
    return count;
  }

  bool setTrainerName(const QString& name) override { return Traits::setTrainerName(document_, name); }
  bool setMoney(std::int64_t money) override { return Traits::setMoney(document_, money); }
  bool setPlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds) override
  {
    return Traits::setPlayTime(document_, hours, minutes, seconds);
  }
  bool transfer(const ModernSlot& from, const ModernSlot& to) override
  {
    return Traits::transfer(document_, toSlot(from), toSlot(to));
  }

  std::unique_ptr<QMimeData> dragData(const ModernSlot& slot) const override
  {
    return Transfer::from(toSlot(slot)).mimeData();
  }
  std::optional<ModernSlot> dropSource(const QMimeData* data) const override
  {
    const auto payload = Transfer::fromMimeData(data);
    if (!payload)
      return std::nullopt;
    const Slot slot = payload->slot();
    return slot.isParty() ? ModernSlot::party(slot.slot) : ModernSlot::boxSlot(slot.box, slot.slot);
  }

  ModernCreatedSlot documentSlot(const ModernSlot& slot) const override { return toSlot(slot); }

private:
  static Slot toSlot(const ModernSlot& slot)
  {
    return slot.isParty() ? Slot::party(slot.slot) : Slot::boxSlot(slot.box, slot.slot);
  }

  const Save* save() const { return std::get_if<Save>(&document_.loaded()); }

  ModernMember present(const ModernSlot& slot, const Record& record) const
  {
    ModernMember m;
    m.slot = slot;
    m.species = record.species();
    m.form = record.form();
    m.shiny = isShiny(record.personality(), record.otID());
    m.nickname = QString::fromStdString(record.nickname());
    m.currentHP = record.currentHP();
    m.maxHP = record.maxHP();
    if (const auto& store = DozoduzService::shared().store())
      m.entry = store->entry(version_, record.species(), "base");
    if (const auto level = record.level()) {
      m.level = *level;
    } else {
      const auto experience =
          std::clamp<std::int64_t>(record.experience(), 0, std::numeric_limits<std::uint32_t>::max());
      m.level = quarn::StatCalculator::level(static_cast<std::uint32_t>(experience),
                                             m.entry ? m.entry->growthRate : 0);
    }
    return m;
  }

  static bool isShiny(std::uint32_t personality, std::uint32_t otID)
  {
    const std::uint32_t x = personality ^ otID;
    return ((x ^ (x >> 16)) & 0xFFF8) == 0;
  }

  SaveDocument& document_;
  quarn::GameVersion version_;
};

} // namespace ostrel
