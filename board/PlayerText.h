#pragma once
// Texts the player reads that are made far from the windows (an error deep in a file reader),
// kept marked so that the front shows them in the player's language.
#include <functional>
#include <string>
#include <vector>

#include "board/Translatable.h"

// A text marked with QT_TRANSLATE_NOOP(scope, text), its %1, %2… filled with texts of their
// own, marked or verbatim (a file's name, a number).
class PlayerText {
public:
    // scope and text are the marked literals, which live as long as the program.
    PlayerText(const char* scope, const char* text, std::vector<PlayerText> args = {});
    static PlayerText Verbatim(std::string text);

    // The marked text in the player's language, as the front looks it up.
    using Translator = std::function<std::string(const char* scope, const char* text)>;
    std::string Render(const Translator& translate) const;
    // As written in the code: Polish.
    std::string Untranslated() const;

    const char* Scope() const { return scope_; }
    const char* Text() const { return text_; }

private:
    PlayerText() = default;
    const char* scope_ = nullptr;  // null: verbatim_ is the text
    const char* text_ = nullptr;
    std::string verbatim_;
    std::vector<PlayerText> args_;
};

// Beside what(), an error that the player reads: what() stays the Polish text for logs and
// tests, the front shows Told() in the player's language.
class TellsPlayer {
public:
    explicit TellsPlayer(PlayerText text) : told_(std::move(text)) {}
    virtual ~TellsPlayer() = default;
    const PlayerText& Told() const { return told_; }

private:
    PlayerText told_;
};

// Why a call to the system failed (an errno), in words of ours: the common ones told in the
// player's language, any other as the system's number and text inside a sentence of ours.
// 0: the file ended before what it declared.
PlayerText SystemReason(int error);
