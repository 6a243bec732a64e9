<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="pl">
<context>
    <name>HistoryChart</name>
    <message numerus="yes">
        <source>ostatnich %n gier: mediana ruchów %1; najlepiej %2</source>
        <translation>
            <numerusform>ostatnia %n gra: liczba ruchów %1; najlepiej %2</numerusform>
            <numerusform>ostatnie %n gry: mediana ruchów %1; najlepiej %2</numerusform>
            <numerusform>ostatnich %n gier: mediana ruchów %1; najlepiej %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ostatnich %n gier: mediana ruchów %1, najkrócej się da średnio %2; najlepiej %3</source>
        <translation>
            <numerusform>ostatnia %n gra: liczba ruchów %1, najkrócej się da %2; najlepiej %3</numerusform>
            <numerusform>ostatnie %n gry: mediana ruchów %1, najkrócej się da średnio %2; najlepiej %3</numerusform>
            <numerusform>ostatnich %n gier: mediana ruchów %1, najkrócej się da średnio %2; najlepiej %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PhotoOpener</name>
    <message numerus="yes">
        <source>…i jeszcze %n</source>
        <translation>
            <numerusform>…i jeszcze %n</numerusform>
            <numerusform>…i jeszcze %n</numerusform>
            <numerusform>…i jeszcze %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>…i pominięto jeszcze %n plików</source>
        <translation>
            <numerusform>…i pominięto jeszcze %n plik</numerusform>
            <numerusform>…i pominięto jeszcze %n pliki</numerusform>
            <numerusform>…i pominięto jeszcze %n plików</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScoreText</name>
    <message numerus="yes">
        <source>Ułożone: %n ruchów w %1</source>
        <translation>
            <numerusform>Ułożone: %n ruch w %1</numerusform>
            <numerusform>Ułożone: %n ruchy w %1</numerusform>
            <numerusform>Ułożone: %n ruchów w %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> — najkrócej się da w %n</source>
        <translation>
            <numerusform> — najkrócej się da w %n</numerusform>
            <numerusform> — najkrócej się da w %n</numerusform>
            <numerusform> — najkrócej się da w %n</numerusform>
        </translation>
    </message>
</context>
</TS>
