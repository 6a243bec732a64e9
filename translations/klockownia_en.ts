<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>BoardReading</name>
    <message>
        <source>Nie trwa żadna gra</source>
        <translation>No game in play</translation>
    </message>
    <message>
        <source>Pasek stanu jest pusty</source>
        <translation>The status line is empty</translation>
    </message>
    <message>
        <source>Plansza pomieszana.</source>
        <translation>The board is shuffled.</translation>
    </message>
    <message>
        <source>Obrazek %1 z zestawu %2.</source>
        <translation>Picture %1 of set %2.</translation>
    </message>
    <message>
        <source>puste, wiersz %1, kolumna %2</source>
        <translation>empty, row %1, column %2</translation>
    </message>
    <message>
        <source>klocek %1, wiersz %2, kolumna %3</source>
        <translation>tile %1, row %2, column %3</translation>
    </message>
    <message>
        <source>%1, nieruchomy, wiersz %2, kolumna %3</source>
        <translation>%1, fixed, row %2, column %3</translation>
    </message>
    <message>
        <source>%1, wiersz %2, kolumna %3</source>
        <translation>%1, row %2, column %3</translation>
    </message>
    <message>
        <source>puste</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 nieruchomy</source>
        <translation>%1 fixed</translation>
    </message>
    <message>
        <source>Wiersz %1: %2.</source>
        <translation>Row %1: %2.</translation>
    </message>
    <message>
        <source>%1 z góry</source>
        <translation>%1 from above</translation>
    </message>
    <message>
        <source>%1 z dołu</source>
        <translation>%1 from below</translation>
    </message>
    <message>
        <source>%1 z lewej</source>
        <translation>%1 from the left</translation>
    </message>
    <message>
        <source>%1 z prawej</source>
        <translation>%1 from the right</translation>
    </message>
    <message>
        <source>Puste pole: wiersz %1, kolumna %2.</source>
        <translation>The gap: row %1, column %2.</translation>
    </message>
    <message>
        <source>Żaden klocek nie może tu wjechać.</source>
        <translation>No tile can slide into it.</translation>
    </message>
    <message>
        <source>Mogą tu wjechać: %1.</source>
        <translation>Can slide into it: %1.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Użycie: klockownia [OPCJA]... [OBRAZEK | FOLDER]...</source>
        <translation>Usage: klockownia [OPTION]... [PICTURE | FOLDER]...</translation>
    </message>
    <message>
        <source>Układanka z przesuwanymi klockami: obrazek albo liczby. Podane obrazki i obrazki
z podanych folderów stają się zestawami do gry.

  -h, --help      pokazuje ten opis i kończy
  -V, --version   pokazuje wersję gry i kończy
  --              kończy opcje: dalej tylko obrazki i foldery, np. -plaża.jpg

Działają też opcje Qt, np. -platform lub -style.</source>
        <translation>A sliding-tile puzzle: a picture or numbers. The pictures given, and the pictures
in the folders given, become sets to play.

  -h, --help      show this help and exit
  -V, --version   show the game&apos;s version and exit
  --              end the options: only pictures and folders follow, e.g. -beach.jpg

Qt&apos;s options work too, e.g. -platform or -style.</translation>
    </message>
    <message>
        <source>klockownia: nieznana opcja „%1”</source>
        <translation>klockownia: unknown option ‘%1’</translation>
    </message>
    <message>
        <source>Więcej: klockownia --help</source>
        <translation>More: klockownia --help</translation>
    </message>
    <message>
        <source>klockownia: QT_SCALE_FACTOR=„%1” nie jest skalą, której można użyć (od %2 do %3); gra pokazuje się w skali 1.</source>
        <translation>klockownia: QT_SCALE_FACTOR=‘%1’ is not a usable scale (%2 to %3); the game shows at scale 1.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>Teraz Twój ruch. Powodzenia!</source>
        <translation>Your move now. Good luck!</translation>
    </message>
    <message>
        <source>ZAMIAST KLIKAĆ SKORZYSTAJ Z POMOCY</source>
        <translation>INSTEAD OF CLICKING, READ THE HELP</translation>
    </message>
    <message>
        <source>Tego klocka nie możesz poruszyć</source>
        <translation>You can&apos;t move this tile</translation>
    </message>
    <message>
        <source>JESTEŚ WSPANIAŁY!!</source>
        <translation>YOU&apos;RE WONDERFUL!!</translation>
    </message>
    <message>
        <source>Cofnięto ruch</source>
        <translation>Move undone</translation>
    </message>
    <message>
        <source>Powtórzono ruch</source>
        <translation>Move redone</translation>
    </message>
    <message>
        <source>Nieźle Ci idzie</source>
        <translation>You&apos;re doing nicely</translation>
    </message>
    <message>
        <source>Teraz przesuń w lewo</source>
        <translation>Now slide left</translation>
    </message>
    <message>
        <source>Jeszcze tylko 28 ruchów</source>
        <translation>Only 28 moves to go</translation>
    </message>
    <message>
        <source>Jesteś niezły w te klocki</source>
        <translation>You&apos;re good at this</translation>
    </message>
    <message>
        <source>Niestety, trzeba w inną stronę</source>
        <translation>Sorry, it goes the other way</translation>
    </message>
    <message>
        <source>No, no ...</source>
        <translation>Well, well ...</translation>
    </message>
    <message>
        <source>Kto by to pomyślał?</source>
        <translation>Who would have thought?</translation>
    </message>
    <message>
        <source>Teraz trzy razy w lewo</source>
        <translation>Now three times to the left</translation>
    </message>
    <message>
        <source>Znów popsułeś układ</source>
        <translation>You&apos;ve messed it up again</translation>
    </message>
    <message>
        <source>To był właśnie ten ruch</source>
        <translation>That was just the move</translation>
    </message>
    <message>
        <source>Pomyśl, zanim zrobisz ruch</source>
        <translation>Think before you move</translation>
    </message>
    <message>
        <source>A tak dobrze już było!</source>
        <translation>And it was going so well!</translation>
    </message>
    <message>
        <source>Postaraj się!</source>
        <translation>Try harder!</translation>
    </message>
    <message>
        <source>Nieźle ustawiłem, no nie?</source>
        <translation>I shuffled that well, didn&apos;t I?</translation>
    </message>
    <message>
        <source>Chwalmy twórcę programu</source>
        <translation>Praise the game&apos;s maker</translation>
    </message>
    <message>
        <source>Ale zamieszałeś</source>
        <translation>What a mess you&apos;ve made</translation>
    </message>
    <message>
        <source>?????????!</source>
        <translation>?????????!</translation>
    </message>
    <message>
        <source>Skup się człowieku</source>
        <translation>Focus, man</translation>
    </message>
    <message>
        <source>Myślę, więc ...</source>
        <translation>I think, therefore ...</translation>
    </message>
    <message>
        <source>Taki sobie ruch ...</source>
        <translation>So-so move ...</translation>
    </message>
    <message>
        <source>Orłem, to ty nie jesteś</source>
        <translation>You&apos;re no genius, are you?</translation>
    </message>
    <message>
        <source>Stać Cię przecież</source>
        <translation>You can do better than that</translation>
    </message>
    <message>
        <source>Pomyśl tylko!</source>
        <translation>Just think!</translation>
    </message>
    <message>
        <source>Ukłony od autora</source>
        <translation>Best wishes from the author</translation>
    </message>
    <message>
        <source>I tak dalej ...</source>
        <translation>And so on ...</translation>
    </message>
    <message>
        <source>Niesamowite</source>
        <translation>Amazing</translation>
    </message>
</context>
<context>
    <name>GameKeys</name>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>przejście od kontrolki do kontrolki, plansza na końcu; w otwartym panelu lub okienku tylko po jego kontrolkach</source>
        <translation>go from control to control, the board last; in an open panel or box, only through its own controls</translation>
    </message>
    <message>
        <source>Spacja, Enter</source>
        <translation>Space, Enter</translation>
    </message>
    <message>
        <source>kliknięcie kontrolki, która ma klawiaturę</source>
        <translation>click the control that has the keyboard</translation>
    </message>
    <message>
        <source>← → ↑ ↓</source>
        <translation>← → ↑ ↓</translation>
    </message>
    <message>
        <source>przesunięcie klocka obok pustego pola w tę stronę (← przesuwa klocek z jego prawej); w otwartym suwaku poziomów lub wyborze obrazka zmiana wyboru</source>
        <translation>slide the tile next to the empty cell that way (← moves the tile on its right); in the open level slider or picture choice, move the selection</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>zamknięcie tego, co otwarte: suwaka, wyboru, okienka</source>
        <translation>close what is open: a slider, the choice, a box</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>nowa gra</source>
        <translation>shuffle a new game</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>drugi tryb</source>
        <translation>the other mode</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>otwarcie lub zamknięcie suwaka poziomów</source>
        <translation>open or close the level slider</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>otwarcie lub zamknięcie wyboru obrazka</source>
        <translation>open or close the picture choice</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>numery klocków obrazka w ich rogu (i nacięcie na klockach nieruchomych) albo bez nich</source>
        <translation>show or hide each picture tile&apos;s number in its corner (and a notch on the fixed tiles)</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>cofnięcie ruchu, aż do pomieszanego początku</source>
        <translation>take your last move back, as far as the shuffled start</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z, Ctrl+Y</source>
        <translation>Ctrl+Shift+Z, Ctrl+Y</translation>
    </message>
    <message>
        <source>powtórzenie cofniętego ruchu</source>
        <translation>make an undone move again</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>najlepsze wyniki (zamyka je Enter lub Esc)</source>
        <translation>the best results (Enter or Esc closes them)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>ta lista klawiszy</source>
        <translation>this list of keys</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>ustawienia</source>
        <translation>the options</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>włączenie lub wyłączenie dźwięku</source>
        <translation>sound on or off</translation>
    </message>
    <message>
        <source>podpowiedź: jeden ruch najkrótszego rozwiązania (3×3 do 5×5; na 5×5 pierwsze mogą pochodzić z krótkiego, zanim najkrótsze się znajdzie; na większych planszach z krótkiego, skracanego, gdy myślisz); wciskana raz po raz układa planszę</source>
        <translation>a hint: one move of a shortest solution (3×3 to 5×5; on 5×5 the first hints may come from a short one while the shortest is worked out; a short one on larger boards, made shorter while you think); press it again and again and the board solves itself</translation>
    </message>
    <message>
        <source>Ctrl+← → ↑ ↓</source>
        <translation>Ctrl+← → ↑ ↓</translation>
    </message>
    <message>
        <source>kursor czytania o jedno pole po planszy, bez ruchu klocka (Spacja lub Enter naciska wtedy to pole, jak kliknięcie); czytnik ekranu mówi, co na nim jest: „klocek 7, wiersz 2, kolumna 3”</source>
        <translation>move the reading cursor over the board, one cell, without moving a tile (Space or Enter then presses that cell, as a click would); a screen reader says the cell: &quot;tile 7, row 2, column 3&quot;</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>czytanie planszy wiersz po wierszu</source>
        <translation>read the board row by row</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>gdzie jest puste pole i które klocki mogą się na nie przesunąć</source>
        <translation>where the gap is and which tiles can slide into it</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>czytanie licznika: ruchy i czas albo wynik</source>
        <translation>read the counter: moves and time, or the result</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>ponowne czytanie wiersza stanu</source>
        <translation>read the status line again</translation>
    </message>
    <message>
        <source>Ctrl+plus</source>
        <translation>Ctrl+plus</translation>
    </message>
    <message>
        <source>powiększenie całej gry o krok (125%, 150%, 175%, 200%), jeśli zmieści się na ekranie</source>
        <translation>zoom the whole game in by a step (125%, 150%, 175%, 200%) where the screen fits it</translation>
    </message>
    <message>
        <source>Ctrl+minus</source>
        <translation>Ctrl+minus</translation>
    </message>
    <message>
        <source>pomniejszenie o krok, aż do zwykłej wielkości</source>
        <translation>zoom out by a step, down to the usual size</translation>
    </message>
</context>
<context>
    <name>GameMemory</name>
    <message>
        <source>Zapisana gra była uszkodzona; odłożono ją jako %1. Zaczynasz od nowa.</source>
        <translation>The saved game was damaged; it was put aside as %1. You start afresh.</translation>
    </message>
    <message>
        <source>Wracasz do niedokończonej gry — Ctrl+N zaczyna nową</source>
        <translation>Back to your unfinished game — Ctrl+N starts a new one</translation>
    </message>
    <message>
        <source>Plik ustawień był uszkodzony; odłożono go jako %1.</source>
        <translation>The settings file was damaged; it was put aside as %1.</translation>
    </message>
    <message>
        <source>Nie można zapisać ustawień (%1): %2.</source>
        <translation>The settings cannot be saved (%1): %2.</translation>
    </message>
    <message>
        <source>Nie można zapisać niedokończonej gry (%1): %2. Gra toczy się dalej.</source>
        <translation>The unfinished game cannot be saved (%1): %2. The game goes on.</translation>
    </message>
    <message>
        <source>Działa już inna Klockownia: ta nie zapisze niedokończonej gry.</source>
        <translation>Another Klockownia is running: this one will not keep its unfinished game.</translation>
    </message>
    <message>
        <source>Nie można zapisać niedokończonej gry w %1. Gra toczy się dalej.</source>
        <translation>The unfinished game cannot be saved in %1. The game goes on.</translation>
    </message>
    <message>
        <source>Ostatnio wybranego obrazka już nie ma; wraca obrazek 1 z zestawu 1.</source>
        <translation>The picture chosen last is gone; back to picture 1 of set 1.</translation>
    </message>
    <message>
        <source>Obrazka zapisanej gry już nie ma albo się zmienił; odłożono ją jako %1. Zaczynasz od nowa.</source>
        <translation>The saved game&apos;s picture is gone or has changed; the game was put aside as %1. You start afresh.</translation>
    </message>
</context>
<context>
    <name>GameReaders</name>
    <message>
        <source>Obrazek %1</source>
        <translation>Picture %1</translation>
    </message>
    <message>
        <source>O programie</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Pokazuje najlepsze wyniki</source>
        <translation>Shows the best results</translation>
    </message>
    <message>
        <source>Plansza</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>%1 na %1</source>
        <translation>%1 by %1</translation>
    </message>
</context>
<context>
    <name>HelpForm</name>
    <message>
        <source>Klawisze</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>strzałki</source>
        <translation>arrows</translation>
    </message>
    <message>
        <source>strzałka w lewo</source>
        <translation>left arrow</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>Nie ma jeszcze gier na tym poziomie</source>
        <translation>No games on this level yet</translation>
    </message>
    <message numerus="yes">
        <source>ostatnich %n gier: mediana ruchów %1; najlepiej %2</source>
        <translation>
            <numerusform>last %n game: %1 moves; best %2</numerusform>
            <numerusform>last %n games: median %1 moves; best %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ostatnich %n gier: mediana ruchów %1, najkrócej się da średnio %2; najlepiej %3</source>
        <translation>
            <numerusform>last %n game: %1 moves, the shortest possible %2; best %3</numerusform>
            <numerusform>last %n games: median %1 moves, the shortest possible %2 on average; best %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LevelSlider</name>
    <message>
        <source>Łatwy - 16 pól</source>
        <translation>Easy - 16 squares</translation>
    </message>
    <message>
        <source>Trudniejszy - 25 pól</source>
        <translation>Harder - 25 squares</translation>
    </message>
    <message>
        <source>Trudny - 36 pól</source>
        <translation>Hard - 36 squares</translation>
    </message>
    <message>
        <source>Dla wytrwałych - 49 pól</source>
        <translation>For the persistent - 49 squares</translation>
    </message>
    <message>
        <source>Łatwy - 9 pól</source>
        <translation>Easy - 9 squares</translation>
    </message>
    <message>
        <source>Klasyczny - 16 pól</source>
        <translation>Classic - 16 squares</translation>
    </message>
    <message>
        <source>Klasyczny - 25 pól</source>
        <translation>Classic - 25 squares</translation>
    </message>
    <message>
        <source>Klasyczny - 36 pól</source>
        <translation>Classic - 36 squares</translation>
    </message>
    <message>
        <source>Klasyczny - 49 pól</source>
        <translation>Classic - 49 squares</translation>
    </message>
    <message>
        <source>Trudny</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Trudniejszy</source>
        <translation>Harder</translation>
    </message>
    <message>
        <source>Bardzo trudny</source>
        <translation>Very hard</translation>
    </message>
    <message>
        <source>Maksymalnie trudny</source>
        <translation>Extremely hard</translation>
    </message>
    <message>
        <source>Przerażająco trudny</source>
        <translation>Frighteningly hard</translation>
    </message>
</context>
<context>
    <name>OptionsForm</name>
    <message>
        <source>Dźwięk (klawisz S)</source>
        <translation>Sound (key S)</translation>
    </message>
    <message>
        <source>Przesuwanie całego rzędu klocków naraz</source>
        <translation>Slide a whole run of tiles at once</translation>
    </message>
    <message>
        <source>Numery na klockach (klawisz N)</source>
        <translation>Numbers on the tiles (key N)</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Przeciąganie klocków myszą</source>
        <translation>Drag tiles with the mouse</translation>
    </message>
    <message>
        <source>Dopasowanie do ekranu</source>
        <translation>Fit the screen</translation>
    </message>
</context>
<context>
    <name>Packs</name>
    <message>
        <source>Nie ma paczki obrazków nr %1.</source>
        <translation>There is no picture pack number %1.</translation>
    </message>
    <message>
        <source>Paczka obrazków %1 jest uszkodzona: pierwszy wiersz About.txt ma więcej niż %2 bajtów, za dużo na nazwę obrazka.</source>
        <translation>The picture pack %1 is damaged: the first line of About.txt is longer than %2 bytes, too long for any picture&apos;s name.</translation>
    </message>
    <message>
        <source>W paczce %2 brakuje obrazka %1.</source>
        <translation>The picture %1 is missing from the pack %2.</translation>
    </message>
    <message>
        <source>Obrazek %1 w paczce %2 jest za duży.</source>
        <translation>The picture %1 in the pack %2 is too large.</translation>
    </message>
    <message>
        <source>Obrazek %1 w paczce %2 jest uszkodzony.</source>
        <translation>The picture %1 in the pack %2 is damaged.</translation>
    </message>
    <message>
        <source>Nie można otworzyć pliku %1: %2.</source>
        <translation>The file %1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Nie można odczytać pliku %1: %2.</source>
        <translation>The file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1: %2.</source>
        <translation>The file %1 cannot be written: %2.</translation>
    </message>
    <message>
        <source>to dowiązanie symboliczne, a paczka jest zapisywana tylko we własnym pliku</source>
        <translation>it is a symbolic link, and a pack is written only in a file of its own</translation>
    </message>
    <message>
        <source>to nie jest zwykły plik</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>plik ma też inne nazwy (twarde dowiązania), a paczka jest zapisywana tylko we własnym pliku</source>
        <translation>the file has other names too (hard links), and a pack is written only in a file of its own</translation>
    </message>
    <message>
        <source>jest otwarty tylko do odczytu</source>
        <translation>it is open for reading only</translation>
    </message>
    <message>
        <source>Żadna paczka nie jest otwarta.</source>
        <translation>No pack is open.</translation>
    </message>
    <message>
        <source>paczka deklaruje %1 plików, a żadna paczka nie ma ich więcej niż %2</source>
        <translation>the pack declares %1 files, and no pack has more than %2</translation>
    </message>
    <message>
        <source>W pliku %1 nie ma pozycji nr %2.</source>
        <translation>The file %1 has no entry number %2.</translation>
    </message>
    <message>
        <source>jeden z jego plików ma %1 bajtów, a żaden obrazek paczki nie ma więcej niż %2 MiB</source>
        <translation>one of its files has %1 bytes, and no picture of a pack has more than %2 MiB</translation>
    </message>
</context>
<context>
    <name>PhotoOpener</name>
    <message>
        <source>nie można go odczytać</source>
        <translation>it cannot be read</translation>
    </message>
    <message>
        <source>to nie jest obrazek</source>
        <translation>it is not a picture</translation>
    </message>
    <message>
        <source>obrazek jest uszkodzony</source>
        <translation>the picture is damaged</translation>
    </message>
    <message>
        <source>obrazek jest za duży</source>
        <translation>the picture is too large</translation>
    </message>
    <message>
        <source>w folderze nie ma obrazków</source>
        <translation>the folder holds no pictures</translation>
    </message>
    <message>
        <source>Tych plików nie udało się otworzyć:</source>
        <translation>These files could not be opened:</translation>
    </message>
    <message numerus="yes">
        <source>…i jeszcze %n</source>
        <translation>
            <numerusform>…and %n more</numerusform>
            <numerusform>…and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>to potok, a nie zwykły plik</source>
        <translation>it is a pipe, not a regular file</translation>
    </message>
    <message>
        <source>to urządzenie, a nie zwykły plik</source>
        <translation>it is a device, not a regular file</translation>
    </message>
    <message>
        <source>to gniazdo, a nie zwykły plik</source>
        <translation>it is a socket, not a regular file</translation>
    </message>
    <message>
        <source>to folder, a nie plik</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>Wczytuję zdjęcia: %1 z %2</source>
        <translation>Loading photos: %1 of %2</translation>
    </message>
    <message>
        <source>folderu nie można odczytać</source>
        <translation>the folder cannot be read</translation>
    </message>
    <message numerus="yes">
        <source>…i pominięto jeszcze %n plików</source>
        <translation>
            <numerusform>…and %n more was left out</numerusform>
            <numerusform>…and %n more were left out</numerusform>
        </translation>
    </message>
    <message>
        <source>Wczytane zdjęcia: %1</source>
        <translation>Photos read: %1</translation>
    </message>
    <message>
        <source>rysunek sięga do innych plików</source>
        <translation>the drawing refers to other files</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Nie ma zestawu obrazków nr %1.</source>
        <translation>There is no picture set number %1.</translation>
    </message>
    <message>
        <source>W tym zestawie nie ma obrazka nr %1.</source>
        <translation>There is no picture number %1 in this set.</translation>
    </message>
</context>
<context>
    <name>ReaderWords</name>
    <message>
        <source>Naciśnij</source>
        <translation>Press</translation>
    </message>
    <message>
        <source>Robi to, co kliknięcie</source>
        <translation>Does what a click does</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ResultsBox</name>
    <message>
        <source>dd.MM.yyyy</source>
        <comment>how a best result&apos;s day is written</comment>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>Najlepsze wyniki</source>
        <translation>Best results</translation>
    </message>
    <message>
        <source>Poziom</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Gry</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Najmniej ruchów</source>
        <translation>Fewest moves</translation>
    </message>
    <message>
        <source>Najkrótszy czas</source>
        <translation>Shortest time</translation>
    </message>
    <message>
        <source>Enter lub Esc zamyka</source>
        <translation>Enter or Esc closes</translation>
    </message>
    <message>
        <source>Obrazkowa %1×%1</source>
        <translation>Picture %1×%1</translation>
    </message>
    <message>
        <source>Klasyczna %1×%1</source>
        <translation>Classic %1×%1</translation>
    </message>
    <message>
        <source>brak</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>RunHandler</name>
    <message>
        <source>Nieznany błąd</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Grze zabrakło pamięci.</source>
        <translation>The game ran out of memory.</translation>
    </message>
    <message>
        <source>Błąd wewnętrzny gry: %1</source>
        <translation>An internal error of the game: %1</translation>
    </message>
</context>
<context>
    <name>ScoreKeeper</name>
    <message>
        <source>Plik z wynikami był uszkodzony. Odłożono go jako %1; wyniki liczą się od nowa.</source>
        <translation>The results file was damaged. It was set aside as %1; results start afresh.</translation>
    </message>
    <message>
        <source>Wyniki</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Plik %1 zapisała nowsza wersja gry.</source>
        <translation>The file %1 was written by a newer version of the game.</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1: %2.</source>
        <translation>The file %1 cannot be written: %2.</translation>
    </message>
    <message>
        <source>Gra toczy się dalej, ale wyniki nie będą zachowane.</source>
        <translation>The game goes on, but results will not be kept.</translation>
    </message>
    <message>
        <source>Nie ma folderu domowego (HOME) na plik z wynikami.</source>
        <translation>There is no home folder (HOME) for the results file.</translation>
    </message>
    <message>
        <source>Plik %1 jest zajęty przez inną grę.</source>
        <translation>The file %1 is held by another game.</translation>
    </message>
    <message>
        <source>%1 prowadzi do czegoś, co nie jest plikiem.</source>
        <translation>%1 leads to something that is not a file.</translation>
    </message>
    <message>
        <source>Nie można dopisać gry do historii: %1. Gra toczy się dalej.</source>
        <translation>The game cannot be added to the history: %1. The game goes on.</translation>
    </message>
    <message>
        <source>W historii gier są wiersze, które nie są grą: pominięto je.</source>
        <translation>The history of games has lines that are no game: they were skipped.</translation>
    </message>
</context>
<context>
    <name>ScoreText</name>
    <message>
        <source>Ruchy: %1   Czas: %2</source>
        <translation>Moves: %1   Time: %2</translation>
    </message>
    <message numerus="yes">
        <source>Ułożone: %n ruchów w %1</source>
        <translation>
            <numerusform>Solved: %n move in %1</numerusform>
            <numerusform>Solved: %n moves in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Nowy rekord!</source>
        <translation>New record!</translation>
    </message>
    <message numerus="yes">
        <source> — najkrócej się da w %n</source>
        <translation>
            <numerusform> – it can be done in %n move</numerusform>
            <numerusform> – it can be done in %n moves</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>plik kończy się przedwcześnie</source>
        <translation>the file ends too early</translation>
    </message>
    <message>
        <source>nie ma takiego pliku</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>brak uprawnień</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>na dysku zabrakło miejsca</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>dysk jest tylko do odczytu</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>błąd odczytu lub zapisu na dysku</source>
        <translation>the disk could not be read or written</translation>
    </message>
    <message>
        <source>to jest folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>część ścieżki nie jest folderem</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>za dużo dowiązań symbolicznych</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>nazwa jest za długa</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>otwartych jest za dużo plików</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>plik jest zajęty przez inny program</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>zabrakło pamięci</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>plik jest za duży</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>błąd systemu nr %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>coś o tej nazwie już istnieje</source>
        <translation>something of that name exists already</translation>
    </message>
</context>
<context>
    <name>TFPuzzle</name>
    <message>
        <source>Pracujesz właśnie w tym trybie</source>
        <translation>You are playing in this mode already</translation>
    </message>
    <message>
        <source>Aktualne ustawienia: Klockownia graficzna, obrazek nr 1, poziom łatwy</source>
        <translation>Current settings: picture mode, picture 1, easy level</translation>
    </message>
    <message>
        <source>Pomieszaj elementy na obrazku</source>
        <translation>Shuffle the tiles</translation>
    </message>
    <message>
        <source>Rozpoczyna grę przy aktualnych ustawieniach</source>
        <translation>Starts a game with the current settings</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> Poziom</source>
        <translation>  Level</translation>
    </message>
    <message>
        <source>      Wybór obrazka</source>
        <translation>      Pick a picture</translation>
    </message>
    <message>
        <source>    Klockownia       klasyczna</source>
        <translation>      Classic         Klockownia</translation>
    </message>
    <message>
        <source>    Klockownia       obrazkowa</source>
        <translation>      Picture         Klockownia</translation>
    </message>
    <message>
        <source>Minimalizuj</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Inne obrazki</source>
        <translation>Other pictures</translation>
    </message>
    <message>
        <source>Brak jednego z plików graficznych. Nastąpi zamknięcie programu</source>
        <translation>One of the graphics files is missing. The game will now close</translation>
    </message>
    <message>
        <source>Błąd</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>W trybie klasycznym ta opcja jest nieaktywna</source>
        <translation>This option is off in classic mode</translation>
    </message>
    <message>
        <source>Aktualne ustawienia: Klockownia obrazkowa, poziom: %1</source>
        <translation>Current settings: picture mode, level: %1</translation>
    </message>
    <message>
        <source>Aktualne ustawienia: Klockownia klasyczna,  poziom: %1</source>
        <translation>Current settings: classic mode, level: %1</translation>
    </message>
    <message>
        <source>Otwiera i zamyka okno, w którym możesz zmienić poziom gry</source>
        <translation>Opens and closes the panel where you can change the level</translation>
    </message>
    <message>
        <source>Klikając na zielone kulki wybierasz poziom gry. Czytaj dymki podpowiedzi.</source>
        <translation>Click a green ball to choose the level. Read the tooltips.</translation>
    </message>
    <message>
        <source>Wybór obrazka, gdy gramy w trybie obrazkowym</source>
        <translation>Choose a picture when playing in picture mode</translation>
    </message>
    <message>
        <source>Rozpoczyna nową grę przy aktualnych ustawieniach</source>
        <translation>Starts a new game with the current settings</translation>
    </message>
    <message>
        <source>Ustawia planszę klasyczną - liczbową</source>
        <translation>Sets up the classic board - numbers</translation>
    </message>
    <message>
        <source>Ustawia planszę obrazkową - układamy fragmenty obrazka</source>
        <translation>Sets up the picture board - piece the picture together</translation>
    </message>
    <message>
        <source>Krótka informacja o programie</source>
        <translation>A few words about the game</translation>
    </message>
    <message>
        <source>Zmień zestaw obrazków</source>
        <translation>Change the set of pictures</translation>
    </message>
    <message>
        <source>Wybierz interesujący Cię obrazek</source>
        <translation>Pick the picture you like</translation>
    </message>
    <message>
        <source>Numery klocków włączone (klawisz N)</source>
        <translation>Tile numbers on (key N)</translation>
    </message>
    <message>
        <source>Numery klocków wyłączone (klawisz N)</source>
        <translation>Tile numbers off (key N)</translation>
    </message>
    <message>
        <source>Ustawienia</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Ustawienia gry (klawisz O)</source>
        <translation>The game&apos;s options (key O)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>włączone</source>
        <translation>on</translation>
    </message>
    <message>
        <source>wyłączone</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Dźwięk włączony (klawisz S)</source>
        <translation>Sound on (key S)</translation>
    </message>
    <message>
        <source>Dźwięk wyłączony (klawisz S)</source>
        <translation>Sound off (key S)</translation>
    </message>
    <message>
        <source>Folderu, z którego uruchomiono grę, już nie ma, więc nie ma też paczek obrazków z jego folderu Obrazy. Gra toczy się dalej.</source>
        <translation>The folder the game was started from is gone, and so are the picture packs of its Obrazy folder. The game goes on.</translation>
    </message>
    <message>
        <source>Większa gra nie zmieści się na ekranie</source>
        <translation>A larger game does not fit the screen</translation>
    </message>
    <message>
        <source>Gra ma już swoją zwykłą wielkość</source>
        <translation>The game is at its usual size already</translation>
    </message>
    <message>
        <source>Powiększenie: %1% (Ctrl+plus, Ctrl+minus)</source>
        <translation>Zoom: %1% (Ctrl+plus, Ctrl+minus)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>1. Wybierz tryb pracy i odpowiadający Ci poziom</source>
        <translation>1. Choose a mode and the level that suits you</translation>
    </message>
    <message>
        <source>2. Pomieszaj elementy</source>
        <translation>2. Shuffle the tiles on the board</translation>
    </message>
    <message>
        <source>3. Klikając w sąsiadów przesuwaj elementy na wolne pole. Aż do końca.</source>
        <translation>3. Click the tiles next to the empty square to slide them into it. All the way to the end.</translation>
    </message>
    <message>
        <source>Zadaniem Twoim jest uporządkować klocki zgodnie z podanymi na nich liczbami lub złożyć w całość obrazek /wersja obrazkowa/. Do wyboru kilka poziomów trudności zadania, czyli dla każdego coś na jego miarę. Do dyspozycji masz wiele obrazków.</source>
        <translation>Your task is to put the tiles in the order of their numbers, or to piece a picture together (picture mode). There are several levels of difficulty, so there is something for everyone. You have plenty of pictures to play with.</translation>
    </message>
    <message>
        <source>Wolna gra na licencji MIT. Kontakt: klockownia@example.org</source>
        <translation>Free game under the MIT licence. Contact: klockownia@example.org</translation>
    </message>
</context>
</TS>
