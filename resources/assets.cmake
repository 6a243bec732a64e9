# Every asset compiled into the game: type, name (capitals, as the store keeps it), file made by
# the artwork generator (or kept in this folder) relative to the generator's output folder.
set(KLK_ASSETS "")
foreach(n RANGE 1 18)
  list(APPEND KLK_ASSETS "RCData;P${n};p${n}.jpg" "RCData;P${n}M;p${n}m.jpg")
endforeach()
list(APPEND KLK_ASSETS
  "RCData;TLOANIMALS;tloAnimals.jpg"
  "RCData;TLOSWIAT;TloSwiat.jpg"
  "RCData;TLOLORD;tloLord.jpg"
  "RCData;PUSTY;Pusty.jpg"
  "RCData;TLO;Tlo.jpg"
  "RCData;SUWAKGRAF;SuwakGraf.jpg"
  "RCData;SUWAKKLAS;SuwakKlas.jpg"
  "RCData;KULKA;Kulka.jpg"
  "RCData;TLOKLASYKA;TloKlasyka.jpg"
  "RCData;TLOINFO;TloInfo.jpg"
  "RCData;IKONA;Ikona.png"
  "RCData;IKONAAPLIKACJI;IkonaAplikacji.png"
  "Wave;PLIM;Plim.wav"
  "Wave;PLUM;Plum.wav"
  "Wave;FINAL;Final.wav"
  "RCData;GLYPHS;glyphs.bin"
)
# Every picture and the glyph atlas again at twice the pixels, for high-density screens: drawn by
# the generator's second run into a folder of their own, embedded after everything the game reads
# at 1×, so that a start at 1× never touches them.
set(KLK_ASSETS_2X "")
list(LENGTH KLK_ASSETS count)
math(EXPR last "${count} - 1")
foreach(k RANGE 0 ${last} 3)
  list(SUBLIST KLK_ASSETS ${k} 3 entry)
  list(POP_FRONT entry type name file)
  if(type STREQUAL "RCData")
    string(REGEX REPLACE "^(.*)(\\.[^.]*)$" "\\1@2x\\2" file2x "${file}")
    list(APPEND KLK_ASSETS_2X "RCData;${name}@2X;${file2x}")
  endif()
endforeach()
