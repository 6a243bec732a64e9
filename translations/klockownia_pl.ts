<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="pl">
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
