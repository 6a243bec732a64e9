#pragma once
// Marks a text the player reads, so that lupdate puts it in the catalogue; the front shows it in
// the player's language, looked up in the scope named here (gamedata/Platform.h: Texts). The
// same macro as Qt's, for the floors that include no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
