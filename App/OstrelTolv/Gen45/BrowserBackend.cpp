#include "OstrelTolv/Gen45/BrowserBackend.h"

#include <variant>

#include "OstrelTolv/PartyBrowser/BrowserText.h"

namespace ostrel {

QString ModernMember::speciesName() const
{
  if (entry)
    return QString::fromStdString(entry->name);
  return QStringLiteral("Species #%1").arg(species);
}

std::optional<QString> ModernMember::customNickname() const
{
  return browser::customNickname(nickname, speciesName());
}

ModernSlot BrowserBackend::fromDocument(const ModernCreatedSlot& slot)
{
  return std::visit(
      [](const auto& s) {
        return s.isParty() ? ModernSlot::party(s.slot) : ModernSlot::boxSlot(s.box, s.slot);
      },
      slot);
}

} // namespace ostrel
