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
