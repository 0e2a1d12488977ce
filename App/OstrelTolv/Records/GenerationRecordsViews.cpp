/*
 * Builds the records pages of four save generations by turning figures from a save into rows, rows
 * into cards and cards into one page. Each view's constructor does all the work: it reads the save
 * into locals, reuses the same counts for the trainer card, the Pokédex bars and the milestones,
 * and ends with fill(), which lays out the header and the finished cards. Ribbons take a longer
 * path, from ribbonCandidates() through ribbonBearers() to ribbonsCard(). The views store no save,
 * store or counts of their own, so what they show is fixed once the constructor returns.
 */
#include "OstrelTolv/Records/GenerationRecordsViews.h"

#include <algorithm>
#include <map>
#include <optional>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Records/Gen3RecordPanels.h"
#include "OstrelTolv/Records/RecordComponents.h"
#include "QuarnKit/Records/TrainerRecords.h"

namespace ostrel::records {

using namespace symbol_literals;

namespace {

// QString::fromStdString reads the bytes as UTF-8, so text in another encoding would come out
// garbled.
QString recordText(const std::string& s)
{
  return QString::fromStdString(s);
}

QString versionName(quarn::GameVersion version)
{
  return recordText(std::string(quarn::displayName(version)));
}

// The name goes in as it is, without the dash nameValue() puts on the card, so an empty name
// reaches headerTrainerText() as an empty string.
QWidget* header(const std::string& name, std::int64_t id, quarn::GameVersion version)
{
  return recordsHeader(headerTrainerText(recordText(name), id), headerVersionText(versionName(version)));
}

// The dash keeps the Name row from looking broken when the save holds no name.
QString nameValue(const std::string& name)
{
  return name.empty() ? QStringLiteral("—") : recordText(name);
}

QWidget* dexCard(std::int64_t owned, std::int64_t seen, std::int64_t total)
{
  auto* ownedBar = new RecordProgressBar(QStringLiteral("Owned"), owned, total);
  ownedBar->setObjectName(QStringLiteral("dex.owned"));
  auto* seenBar = new RecordProgressBar(QStringLiteral("Seen"), seen, total);
  seenBar->setObjectName(QStringLiteral("dex.seen"));
  return recordsCard(QStringLiteral("Pokédex"), {ownedBar, seenBar});
}

// Code 1 is the only one shown as Female; 0 and any unexpected code fall back to Male. Generations
// IV and V use this, while Generation II tests an optional enum instead.
QString genderText(std::int64_t code)
{
  return code == 1 ? QStringLiteral("Female") : QStringLiteral("Male");
}

// Call this once per view, as the last step: it installs the view's only layout, and adding the
// page to that layout makes the page a child of the view. The cards appear in the order of the
// vector.
void fill(QWidget* view, QWidget* head, const std::vector<QWidget*>& cards)
{
  view->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RecordsPage(head, cards));
}

// The bearers of a ribbons card, painted row by row: a save can list hundreds of them, too many for a widget
// per row.
class RibbonBearerList : public QWidget {
public:
  // The height is fixed here from the number of bearers, without a gap after the last row: 3
  // bearers give 3 * 23 - 5 = 64 pixels. No bearers must be handled apart, since the formula would
  // give -5. The code reads bearers_ because the parameter has already been moved from.
  explicit RibbonBearerList(std::vector<RibbonBearer> bearers)
      : bearers_(std::move(bearers)), nameFont_(tolv::font(13, QFont::Medium)),
        countFont_(tolv::font(13, QFont::DemiBold, true))
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(bearers_.empty() ? 0
                                    : static_cast<int>(bearers_.size()) * (rowHeight + spacing) - spacing);
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only rows touching the exposed area are painted. With a pitch of 23 pixels, an area from y
    // 50 to y 100 covers rows 50 / 23 = 2 to 100 / 23 = 4. The upper limit is cut to the last
    // index, which is -1 for an empty list, so the loop then does not run.
    const int first = std::max(0, event->rect().top() / (rowHeight + spacing));
    const int last =
        std::min(static_cast<int>(bearers_.size()) - 1, event->rect().bottom() / (rowHeight + spacing));
    for (int i = first; i <= last; ++i) {
      const auto& bearer = bearers_[static_cast<std::size_t>(i)];
      const QRectF row(0, i * (rowHeight + spacing), width(), rowHeight);
      SymbolIcon::paint(p, QRectF(row.left() + 2.5, row.top() + (rowHeight - 13) / 2.0, 13, 13),
                        "rosette"_sym, Palette::gold());
      const QString count = QString::number(bearer.count);
      p.setFont(countFont_);
      // The count is measured before the name is drawn because its width decides how much room the
      // name gets.
      const double countWidth = QFontMetricsF(countFont_).horizontalAdvance(count);
      p.setPen(Palette::textSecondary());
      LaidOutText::draw(p, row, Qt::AlignRight | Qt::AlignVCenter, count);
      p.setFont(nameFont_);
      p.setPen(Palette::bronzeText());
      // The name starts 26 pixels in, clear of the rosette that ends at 15.5, and stops 8 pixels
      // before the count. In a 200 pixel row with a count 14 wide, 200 - 26 - 8 - 14 = 152 remain.
      // The floor of 0 covers widgets too narrow for any name.
      const QRectF nameRect(row.left() + 26, row.top(), std::max(0.0, row.width() - 26 - 8 - countWidth),
                            rowHeight);
      // A name too long for its rectangle is cut with an ellipsis, so it cannot run into the
      // count.
      LaidOutText::draw(p, nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetricsF(nameFont_).elidedText(bearer.name, Qt::ElideRight, nameRect.width()));
    }
  }

private:
  // The row height and the gap together form the 23 pixel pitch used for the widget's height, the
  // visible range and each row's position. All three must use the same values or rows would be
  // clipped or skipped.
  static constexpr int rowHeight = 18;
  static constexpr int spacing = 5;
  std::vector<RibbonBearer> bearers_;
  QFont nameFont_;
  QFont countFont_;
};

// The ribbons card of Generations IV and V.
QWidget* ribbonsCard(const std::vector<RibbonBearer>& bearers, const QString& identifier)
{
  // Holds either a single message or a total followed by the list, so the card is never left
  // without content.
  std::vector<QWidget*> rows;
  if (bearers.empty()) {
    rows.push_back(
        wrappingLabel(QStringLiteral("No ribbons earned yet — none of your stored Pokémon carry a ribbon."),
                      tolv::font(13, QFont::Normal), Palette::textSecondary()));
    rows.back()->setObjectName(QStringLiteral("empty"));
  } else {
    // The total is summed from the bearers shown below it, so the two agree: bearers with 3 and 1
    // ribbons give 4.
    std::int64_t total = 0;
    for (const auto& bearer : bearers)
      total += bearer.count;
    rows.push_back(
        statRow("rosette"_sym, QStringLiteral("Total ribbons"), QString::number(total), ValueFit::shrink));
    // The list takes its own copy of the bearers, because it paints long after the caller's vector
    // is gone.
    auto* list = new RibbonBearerList(bearers);
    list->setObjectName(QStringLiteral("bearers"));
    rows.push_back(list);
  }
  QWidget* card = recordsCard(QStringLiteral("Ribbons"), rows);
  // The identifier differs between the Generation IV and V pages, while the inner names "empty"
  // and "bearers" are shared, so a lookup by name should start from the card.
  card->setObjectName(identifier);
  return card;
}

// The name rule of the ribbon bearers and the Hall of Fame members, looking each species up once.
class Namer {
public:
  // Only a reference to the caller's shared_ptr is kept, so that pointer must outlive the Namer.
  // Both uses here keep it inside a single function, where the store parameter stays valid.
  Namer(const std::shared_ptr<const quarn::DozoduzStore>& store, quarn::GameVersion version)
      : store_(store), version_(version)
  {
  }

  // A nickname is returned at once and never cached, since it belongs to one Pokémon. Without one,
  // the species name is fetched on first use and reused afterwards. The species alone is enough as
  // a key because the version is fixed for each Namer.
  QString operator()(const std::string& nickname, std::int64_t species)
  {
    if (!nickname.empty())
      return recordText(nickname);
    auto found = names_.find(species);
    if (found == names_.end())
      found = names_.emplace(species, recordsupport::speciesName(store_, version_, species)).first;
    return found->second;
  }

private:
  const std::shared_ptr<const quarn::DozoduzStore>& store_;
  quarn::GameVersion version_;
  std::map<std::int64_t, QString> names_;
};

// Shared by both save types, which need only offer party(), boxes() and the three accessors read
// below. Pokémon without ribbons are kept at this stage; ribbonBearers() filters them out.
template <class Save> std::vector<RibbonCandidate> candidatesOf(const Save& save)
{
  std::vector<RibbonCandidate> out;
  // The lambda is generic so that party members and boxed Pokémon need not have the same type.
  const auto add = [&out](const auto& pk) { out.push_back({pk.nickname(), pk.species(), pk.ribbonCount()}); };
  for (const auto& pk : save.party())
    add(pk);
  for (const auto& box : save.boxes())
    for (const auto& pk : box)
      add(pk);
  return out;
}

} // namespace

// One Namer serves the whole walk, so a species that turns up many times without a nickname is
// looked up once.
std::vector<RibbonBearer> ribbonBearers(const std::vector<RibbonCandidate>& candidates,
                                        const std::shared_ptr<const quarn::DozoduzStore>& store,
                                        quarn::GameVersion version)
{
  Namer name(store, version);
  std::vector<RibbonBearer> out;
  for (const auto& candidate : candidates) {
    // The filter comes before the naming, so no species name is looked up for a Pokémon that will
    // not be listed. Ribbon counts of 0, 3 and 1 leave two bearers, with 3 and 1.
    if (candidate.ribbons < 1)
      continue;
    out.push_back({name(candidate.nickname, candidate.species), candidate.ribbons});
  }
  return out;
}

std::vector<RibbonCandidate> ribbonCandidates(const quarn::Gen4Save& save)
{
  return candidatesOf(save);
}
std::vector<RibbonCandidate> ribbonCandidates(const quarn::Gen5Save& save)
{
  return candidatesOf(save);
}

// --- Generation I
// -------------------------------------------------------------------------------------------

QString Gen1RecordsView::playTimeText(const quarn::Gen1Save::PlayTime& time)
{
  // The time is printed as stored even when the counter is maxed; the flag only adds the suffix.
  QString shown = clockText(time.hours, time.minutes, time.seconds);
  if (time.maxed)
    shown += QStringLiteral(" (maxed)");
  return shown;
}

Gen1RecordsView::Gen1RecordsView(const quarn::Gen1Save& save, quarn::GameVersion version, QWidget* parent)
    : QWidget(parent)
{
  const std::string name = save.trainerName();
  const std::int64_t id = save.trainerID();
  const std::int64_t badges = save.badgeCount();
  // The count is the size of the species collection, unlike the later generations, whose saves
  // supply a ready count. The cast gives the signed type dexCard() takes and avoids comparing
  // signed with unsigned in the milestones.
  const auto owned = static_cast<std::int64_t>(save.caughtSpecies().size());
  const auto seen = static_cast<std::int64_t>(save.seenSpecies().size());
  constexpr auto fit = ValueFit::wrap;
  QWidget* trainer =
      recordsCard(QStringLiteral("Trainer Card"),
                  {statRow("person.fill"_sym, QStringLiteral("Name"), nameValue(name), fit),
                   statRow("number"_sym, QStringLiteral("ID"), paddedID(id), fit),
                   statRow("rosette"_sym, QStringLiteral("Badges"),
                           QString::number(badges) + QStringLiteral(" / 8"), fit),
                   statRow("yensign.circle"_sym, QStringLiteral("Money"), moneyText(save.money()), fit),
                   statRow("clock"_sym, QStringLiteral("Play time"), playTimeText(save.playTime()), fit)});
  // The milestones are derived from the counts read above, not from flags in the save: 150 owned
  // leaves the second one open, 151 completes it.
  QWidget* milestones = recordsCard(
      QStringLiteral("Milestones"),
      {milestoneRow(QStringLiteral("Gym Leaders defeated"), badges >= 8, QStringLiteral("All 8 Badges")),
       milestoneRow(QStringLiteral("Pokédex completed"), owned >= 151, QStringLiteral("151 owned")),
       milestoneRow(QStringLiteral("Pokédex fully seen"), seen >= 151, QStringLiteral("151 seen"))});
  fill(this, header(name, id, version), {trainer, dexCard(owned, seen, 151), milestones});
}

// --- Generation II
// --------------------------------------------------------------------------------------------

Gen2RecordsView::Gen2RecordsView(const quarn::Gen2Save& save, quarn::GameVersion version, QWidget* parent)
    : QWidget(parent)
{
  const std::string name = save.trainerName();
  const std::int64_t id = save.trainerID();
  const std::int64_t badges = save.badgeCount();
  const std::int64_t owned = save.pokedexCaughtCount();
  const std::int64_t seen = save.pokedexSeenCount();
  const auto time = save.playTime();
  constexpr auto fit = ValueFit::wrap;
  // The rows are collected in a vector rather than passed directly, because the gender row below
  // is optional.
  std::vector<QWidget*> rows{statRow("person.fill"_sym, QStringLiteral("Name"), nameValue(name), fit),
                             statRow("number"_sym, QStringLiteral("ID"), paddedID(id), fit)};
  // The save may give no gender, and then the row is left out instead of showing a guess. The
  // object name must be set right after the push, while back() still refers to this row.
  if (const auto gender = save.playerGender()) {
    rows.push_back(statRow(
        "person.fill"_sym, QStringLiteral("Gender"),
        *gender == quarn::Pk2::Gender::female ? QStringLiteral("Female") : QStringLiteral("Male"), fit));
    rows.back()->setObjectName(QStringLiteral("gender"));
  }
  // The total is 16 because both regions' badges count, and the two sets of pips below show which
  // ones they are.
  rows.push_back(statRow("rosette"_sym, QStringLiteral("Badges"),
                         QString::number(badges) + QStringLiteral(" / 16"), fit));
  rows.push_back(badgePips(save.johtoBadges(), save.kantoBadges()));
  rows.push_back(statRow("yensign.circle"_sym, QStringLiteral("Money"), moneyText(save.money()), fit));
  rows.push_back(statRow("clock"_sym, QStringLiteral("Play time"),
                         clockText(time.hours, time.minutes, time.seconds), fit));

  // The wall brings its own header: padded 16 on the card without a title.
  auto* achievements = new RecordCard(14);
  achievements->setObjectName(QStringLiteral("achievementsBoard"));
  // Constructing the layout with the card as its parent installs it there, so the wall becomes a
  // child of the card when it is added.
  auto* wallColumn = new QVBoxLayout(achievements);
  wallColumn->setContentsMargins(16, 16, 16, 16);
  wallColumn->addWidget(new AchievementWall(quarn::TrainerRecords::gen2Achievements(save)));

  // All 16 badges are needed, so a save with only one region's 8 still shows the first milestone
  // as open.
  QWidget* milestones = recordsCard(
      QStringLiteral("Milestones"),
      {milestoneRow(QStringLiteral("Johto & Kanto Gyms cleared"), badges >= 16,
                    QStringLiteral("All 16 Badges")),
       milestoneRow(QStringLiteral("Pokédex completed"), owned >= 251, QStringLiteral("251 owned")),
       milestoneRow(QStringLiteral("Pokédex fully seen"), seen >= 251, QStringLiteral("251 seen"))});
  fill(this, header(name, id, version),
       {recordsCard(QStringLiteral("Trainer Card"), rows), achievements, dexCard(owned, seen, 251),
        milestones});
}

// --- Generation IV
// --------------------------------------------------------------------------------------------

Gen4RecordsView::Gen4RecordsView(const quarn::Gen4Save& save, quarn::GameVersion version,
                                 const std::shared_ptr<const quarn::DozoduzStore>& store, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("records.gen4"));
  // The layout decides the badge total, whether a second set of pips is drawn and the wording of
  // the gym milestone. It is taken from the save file, not from the version argument.
  const bool hgss = save.file().layout() == quarn::Gen4SaveFile::Layout::heartGoldSoulSilver;
  const std::string name = save.trainerName();
  // The mask keeps the low 16 bits, the ID players see, and drops the secret half above them: a
  // full ID of 123456 becomes 57920.
  const std::int64_t id = save.fullTrainerID() & 0xFFFF;
  const std::int64_t badges = save.badgeCount();
  const std::int64_t badgeTotal = hgss ? 16 : 8;
  const std::int64_t owned = save.pokedexCaughtCount();
  const std::int64_t seen = save.pokedexSeenCount();
  const auto time = save.playTime();
  constexpr auto fit = ValueFit::shrink;
  // johtoBadges() supplies the first set of pips for every layout, and kantoBadges() is read only
  // for HeartGold and SoulSilver. The explicit optional gives both branches of the conditional a
  // common type, since a bare number and nullopt have none.
  QWidget* trainer = recordsCard(
      QStringLiteral("Trainer Card"),
      {statRow("person.fill"_sym, QStringLiteral("Name"), nameValue(name), fit),
       statRow("number"_sym, QStringLiteral("ID"), paddedID(id), fit),
       statRow("person.fill"_sym, QStringLiteral("Gender"), genderText(save.trainerGender()), fit),
       statRow("rosette"_sym, QStringLiteral("Badges"),
               QString::number(badges) + QStringLiteral(" / ") + QString::number(badgeTotal), fit),
       badgePips(save.johtoBadges(), hgss ? std::optional<std::uint8_t>(save.kantoBadges()) : std::nullopt),
       statRow("yensign.circle"_sym, QStringLiteral("Money"), moneyText(save.money()), fit),
       statRow("clock"_sym, QStringLiteral("Play time"), clockText(time.hours, time.minutes, time.seconds),
               fit)});

  // This Namer serves the Hall of Fame rows only. ribbonBearers() builds its own, so the two do
  // not share looked-up names.
  Namer namer(store, version);
  QWidget* ribbons = ribbonsCard(ribbonBearers(ribbonCandidates(save), store, version),
                                 QStringLiteral("records.gen4.ribbons"));

  const auto entries = save.file().hallOfFameEntries();
  std::vector<QWidget*> fameRows;
  if (entries.empty()) {
    fameRows.push_back(
        wrappingLabel(QStringLiteral("The Pokémon League hasn't been cleared on this save yet."),
                      tolv::font(13, QFont::Normal), Palette::textSecondary()));
    fameRows.back()->setObjectName(QStringLiteral("empty"));
  } else {
    // The number counts every recorded entry, though only one team is listed below: three entries
    // read "Latest entry · 3 recorded".
    QLabel* latest = tolv::label(QStringLiteral("Latest entry · ") + QString::number(entries.size()) +
                                     QStringLiteral(" recorded"),
                                 tolv::font(13, QFont::Medium), Palette::textSecondary());
    latest->setObjectName(QStringLiteral("latest"));
    fameRows.push_back(latest);
    auto* list = new QWidget;
    list->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    // front() is valid because the empty case was handled above. It is shown as the latest team,
    // so this relies on hallOfFameEntries() putting the newest first.
    for (const auto& member : entries.front().members) {
      auto* line = new QWidget;
      line->setAttribute(Qt::WA_TranslucentBackground);
      line->setObjectName(QStringLiteral("member"));
      auto* h = new QHBoxLayout(line);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(8);
      h->addWidget(new TolvSprite(member.species, false, 26, Palette::bronze()));
      QLabel* memberName = tolv::label(namer(member.nickname, member.species), tolv::font(13, QFont::Medium),
                                       Palette::bronzeText());
      memberName->setObjectName(QStringLiteral("name"));
      h->addWidget(memberName);
      // The stretch pushes the level to the right edge, and the fixed spacing after it keeps a gap
      // when a long name uses up the free width.
      h->addStretch(1);
      h->addSpacing(8);
      h->addWidget(tolv::label(QStringLiteral("Lv ") + QString::number(member.level),
                               tolv::font(13, QFont::DemiBold, true), Palette::textSecondary()));
      column->addWidget(line);
    }
    fameRows.push_back(list);
  }
  QWidget* hallOfFame = recordsCard(QStringLiteral("Hall of Fame"), fameRows);
  hallOfFame->setObjectName(QStringLiteral("records.gen4.hallOfFame"));

  // The gym milestone follows badgeTotal, so 8 badges complete it in Sinnoh but are only half of
  // the 16 needed in HeartGold and SoulSilver. The League milestone asks isMainStoryCleared() and
  // does not look at the entries used for the card above.
  QWidget* milestones = recordsCard(
      QStringLiteral("Milestones"),
      {milestoneRow(hgss ? QStringLiteral("Johto & Kanto Gyms cleared")
                         : QStringLiteral("Sinnoh Gyms cleared"),
                    badges >= badgeTotal,
                    QStringLiteral("All ") + QString::number(badgeTotal) + QStringLiteral(" Badges")),
       milestoneRow(QStringLiteral("Pokémon League — Hall of Fame"), save.isMainStoryCleared(),
                    QStringLiteral("Champion beaten")),
       milestoneRow(QStringLiteral("National Pokédex obtained"), save.hasNationalDex(),
                    QStringLiteral("Unlocked")),
       milestoneRow(QStringLiteral("Pokédex completed"), owned >= 493, QStringLiteral("493 owned")),
       milestoneRow(QStringLiteral("Pokédex fully seen"), seen >= 493, QStringLiteral("493 seen"))});
  fill(this, header(name, id, version),
       {trainer, dexCard(owned, seen, 493), ribbons, hallOfFame, milestones});
}

// --- Generation V
// ---------------------------------------------------------------------------------------------

Gen5RecordsView::Gen5RecordsView(const quarn::Gen5Save& save, quarn::GameVersion version,
                                 const std::shared_ptr<const quarn::DozoduzStore>& store, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("records.gen5"));
  const std::string name = save.trainerName();
  // As in Generation IV, only the low 16 bits are shown as the ID.
  const std::int64_t id = save.fullTrainerID() & 0xFFFF;
  const std::int64_t badges = save.badgeCount();
  const std::int64_t owned = save.pokedexCaughtCount();
  const std::int64_t seen = save.pokedexSeenCount();
  // Read once into a local because two milestones depend on it.
  const bool national = save.hasNationalDex();
  const auto time = save.playTime();
  constexpr auto fit = ValueFit::shrink;
  // The badge pips take one byte, so badges() is masked to its low 8 bits before the narrowing
  // cast. Passing nullopt leaves out the second set, as this generation has a single region of 8
  // badges.
  QWidget* trainer = recordsCard(
      QStringLiteral("Trainer Card"),
      {statRow("person.fill"_sym, QStringLiteral("Name"), nameValue(name), fit),
       statRow("number"_sym, QStringLiteral("ID"), paddedID(id), fit),
       statRow("person.fill"_sym, QStringLiteral("Gender"), genderText(save.trainerGender()), fit),
       statRow("rosette"_sym, QStringLiteral("Badges"), QString::number(badges) + QStringLiteral(" / 8"),
               fit),
       badgePips(static_cast<std::uint8_t>(save.badges() & 0xFF), std::nullopt),
       statRow("yensign.circle"_sym, QStringLiteral("Money"), moneyText(save.money()), fit),
       statRow("clock"_sym, QStringLiteral("Play time"), clockText(time.hours, time.minutes, time.seconds),
               fit)});
  // The same path as in Generation IV, with the overload of ribbonCandidates() chosen by the
  // save's type.
  QWidget* ribbons = ribbonsCard(ribbonBearers(ribbonCandidates(save), store, version),
                                 QStringLiteral("records.gen5.ribbons"));
  // Both National Dex rows read the same flag, so they are always done together.
  QWidget* milestones = recordsCard(
      QStringLiteral("Milestones"),
      {milestoneRow(QStringLiteral("Unova Gyms cleared"), badges >= 8, QStringLiteral("All 8 Badges")),
       milestoneRow(QStringLiteral("National Dex"), national, QStringLiteral("Professor Juniper upgrade")),
       milestoneRow(QStringLiteral("National Pokédex obtained"), national, QStringLiteral("Unlocked")),
       milestoneRow(QStringLiteral("Pokédex completed"), owned >= 649, QStringLiteral("649 owned")),
       milestoneRow(QStringLiteral("Pokédex fully seen"), seen >= 649, QStringLiteral("649 seen"))});
  // The Pokédex total of 649 matches the two milestone thresholds above. This page has no Hall of
  // Fame card, so the ribbons are followed directly by the milestones.
  fill(this, header(name, id, version), {trainer, dexCard(owned, seen, 649), ribbons, milestones});
}

} // namespace ostrel::records
