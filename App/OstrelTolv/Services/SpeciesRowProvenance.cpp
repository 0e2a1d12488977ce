#include "OstrelTolv/Services/SpeciesRowProvenance.h"

#include <algorithm>
#include <string_view>

#include <QStringList>

#include "QuarnKit/Core/GameVersion.h"

namespace ostrel {

namespace {

bool isSiblingMarker(const quarn::ProvenanceMarker& marker)
{
  return std::string_view(marker.key).starts_with("sibling.");
}

QString fromUtf8(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString SpeciesRowProvenance::siblingCaption(const quarn::ProvenanceMarker& marker,
                                             const quarn::SpeciesPoolPolicy::Entry& entry)
{
  const quarn::GameVersion version = entry.provenance.version;
  QString name = QStringLiteral("sibling");
  for (const quarn::GameVersion member : quarn::familyVersions(version)) {
    if (member != version) {
      name = fromUtf8(quarn::displayName(member));
      break;
    }
  }
  const QString suffix =
      marker.key == "sibling.static" ? QStringLiteral(" exclusive") : QStringLiteral(" only");
  return name + suffix;
}

std::optional<SpeciesRowProvenance> SpeciesRowProvenance::make(const quarn::SpeciesPoolPolicy::Entry& entry)
{
  QStringList texts;
  for (const auto& marker : entry.markers)
    texts << QString::fromStdString(marker.text);
  const QString detail = texts.join(QLatin1Char('\n'));

  switch (entry.label()) {
  case quarn::PrimaryLabel::obtainableHere: {
    const auto sibling = std::find_if(entry.markers.begin(), entry.markers.end(), isSiblingMarker);
    if (sibling == entry.markers.end())
      return std::nullopt;
    return SpeciesRowProvenance{siblingCaption(*sibling, entry), detail, Tone::route};
  }
  case quarn::PrimaryLabel::tradeOnly:
    return SpeciesRowProvenance{QStringLiteral("trade-only"), detail, Tone::route};
  case quarn::PrimaryLabel::eventOnly:
    return SpeciesRowProvenance{QStringLiteral("event-only"), detail, Tone::route};
  case quarn::PrimaryLabel::unknownSource:
    return SpeciesRowProvenance{QStringLiteral("source unknown"), detail, Tone::diagnostic};
  case quarn::PrimaryLabel::regionalDex:
    return SpeciesRowProvenance{QStringLiteral("no known source"), detail, Tone::diagnostic};
  }
  return std::nullopt;
}

} // namespace ostrel
