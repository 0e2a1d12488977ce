# Records and checks what a build's game data was made from, so one build folder of a tree can copy the
# database and art another one generated (they are byte-identical for the same inputs).
#   cmake -DSOURCE_DIR=<tree> -DBUILD_DIR=<build> -DART=<ON|OFF> -P gamedata-reuse.cmake
#       writes <build>/Tools/gamedata/gamedata.digest for the data just generated (ART: with the app's art)
#   cmake -DSOURCE_DIR=<tree> -DBUILD_DIR=<build> -DART=<ON|OFF> -DFROM=<other build> -P gamedata-reuse.cmake
#       copies the other build's data unless this build already holds it, after checking that the other
#       build made it from this tree's inputs, and then writes this build's digest
# The digest covers the path and content of every file of the generator's folder and of the schema folder.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE inputs LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/Tools/gamedata/* ${SOURCE_DIR}/Sources/QuarnKit/GameData/Schema/*)
list(FILTER inputs EXCLUDE REGEX "(^|/)node_modules/")
list(SORT inputs)
set(listing "")
foreach(input IN LISTS inputs)
  file(SHA256 ${SOURCE_DIR}/${input} hash)
  string(APPEND listing "${hash}  ${input}\n")
endforeach()
string(SHA256 digest "${listing}")
if(ART)
  set(ART ON)
else()
  set(ART OFF)
endif()
set(record "inputs ${digest}\nart ${ART}\n")
set(own ${BUILD_DIR}/Tools/gamedata/gamedata.digest)

if(FROM)
  set(theirs ${FROM}/Tools/gamedata/gamedata.digest)
  if(EXISTS ${own})
    file(READ ${own} current)
    if(current STREQUAL record AND EXISTS ${BUILD_DIR}/share/QuarnKit/gamedata.sqlite)
      return()
    endif()
  endif()
  if(NOT EXISTS ${theirs})
    message(FATAL_ERROR "gamedata: ${FROM} holds no generated game data; build it first "
                        "or configure this build with -DOSTREL_GAMEDATA_FROM=")
  endif()
  file(STRINGS ${theirs} lines)
  if(NOT "inputs ${digest}" IN_LIST lines)
    message(FATAL_ERROR "gamedata: the game data of ${FROM} was made from other inputs than this tree's; "
                        "build it again or configure this build with -DOSTREL_GAMEDATA_FROM=")
  endif()
  if(ART AND NOT "art ON" IN_LIST lines)
    message(FATAL_ERROR "gamedata: ${FROM} holds no application art; configure this build with -DOSTREL_GAMEDATA_FROM=")
  endif()
  file(REMOVE ${own})
  file(MAKE_DIRECTORY ${BUILD_DIR}/share/QuarnKit)
  file(COPY_FILE ${FROM}/share/QuarnKit/gamedata.sqlite ${BUILD_DIR}/share/QuarnKit/gamedata.sqlite)
  if(ART)
    foreach(dir IN ITEMS Sprites Art Icons)
      file(REMOVE_RECURSE ${BUILD_DIR}/share/OstrelTolv/${dir})
      file(COPY ${FROM}/share/OstrelTolv/${dir} DESTINATION ${BUILD_DIR}/share/OstrelTolv)
    endforeach()
  endif()
endif()
file(WRITE ${own} "${record}")
