#pragma once

#include <array>
#include <string_view>

#include <QString>
#include <QStringList>

namespace ostrel {

// A content type of the application: its type identifier, the MIME type it is declared under in the
// shared-mime-info file installed with the application (Resources/ostreltolv-mime.xml), and for file types
// the file name extension the open and save panels filter by.
struct ContentType {
  std::string_view identifier;
  std::string_view mimeType;
  // Without the dot; empty for the drag payloads, which are never files.
  std::string_view extension;
  std::string_view description;

  QString mimeTypeName() const
  {
    return QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size()));
  }
  // "Description (*.ext)": the name filter of a file panel that allows exactly this type.
  QString fileDialogFilter() const
  {
    return QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())) +
           QStringLiteral(" (*.") +
           QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())) +
           QStringLiteral(")");
  }

  friend bool operator==(const ContentType&, const ContentType&) = default;
};

namespace ContentTypes {

// Every save file, whatever its generation: the type of the open and Save As panels.
inline constexpr ContentType gen3Save{"dev.morvane.ostreltolv.sav",
                                      "application/x-dev.morvane.ostreltolv.sav", "sav", "Pokémon Save File"};
// Single-Pokémon files of Generations III, IV and V: the import and export panels.
inline constexpr ContentType pk3{"dev.morvane.ostreltolv.pk3", "application/x-dev.morvane.ostreltolv.pk3",
                                 "pk3", "Generation III Pokémon"};
inline constexpr ContentType pk4{"dev.morvane.ostreltolv.pk4", "application/x-dev.morvane.ostreltolv.pk4",
                                 "pk4", "Generation IV Pokémon"};
inline constexpr ContentType pk5{"dev.morvane.ostreltolv.pk5", "application/x-dev.morvane.ostreltolv.pk5",
                                 "pk5", "Generation V Pokémon"};
// The in-application drag payloads: a slot address as JSON. They conform to nothing, so no other
// application's drop target takes them.
inline constexpr ContentType gen3Slot{"dev.morvane.ostreltolv.slot",
                                      "application/x-dev.morvane.ostreltolv.slot", "",
                                      "Ostrel Tolv Generation III Slot"};
inline constexpr ContentType gen4Slot{"dev.morvane.ostreltolv.gen4slot",
                                      "application/x-dev.morvane.ostreltolv.gen4slot", "",
                                      "Ostrel Tolv Generation IV Slot"};
inline constexpr ContentType gen5Slot{"dev.morvane.ostreltolv.gen5slot",
                                      "application/x-dev.morvane.ostreltolv.gen5slot", "",
                                      "Ostrel Tolv Generation V Slot"};

// The seven exported types, files first.
inline constexpr std::array<ContentType, 7> all{gen3Save, pk3, pk4, pk5, gen3Slot, gen4Slot, gen5Slot};

} // namespace ContentTypes

} // namespace ostrel
