/*
 * Builds texts as small trees and flattens them to a string on demand. A node is either plain text
 * or a marked literal with arguments, and Render walks the tree recursively with one translator
 * for all levels. SystemReason produces such nodes from errno values, so the choice of language
 * waits until someone renders them.
 */
#include "board/PlayerText.h"

#include <cerrno>
#include <cstring>
#include <utility>

PlayerText::PlayerText(const char* scope, const char* text, std::vector<PlayerText> args)
    : scope_(scope), text_(text), args_(std::move(args)) {}

// Leaves scope_ null, which is how Render recognises a text to be returned as it is, without
// lookup or filling.
PlayerText PlayerText::Verbatim(std::string text) {
    PlayerText out;
    out.verbatim_ = std::move(text);
    return out;
}

std::string PlayerText::Render(const Translator& translate) const {
    if (scope_ == nullptr) return verbatim_;
    const std::string pattern = translate ? translate(scope_, text_) : std::string(text_);
    // By number, as Qt's arg() fills them: a translation may put them in another order.
    std::string out;
    // Arguments go straight to out and are not scanned again, so a file name containing "%1" stays
    // intact. One digit is read: "%12" is argument 1 followed by "2". A number with no argument is
    // copied as written.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < args_.size()) {
            out += args_[static_cast<std::size_t>(next - '1')].Render(translate);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string PlayerText::Untranslated() const {
    // An empty translator tests false in Render, so the pattern and its nested arguments keep
    // their source wording.
    return Render({});
}

PlayerText SystemReason(int error) {
    // The macro drops its scope argument, so this constant is what reaches the lookup; it must
    // equal the literal in the macros below.
    constexpr const char* kScope = "SystemError";
    const auto said = [&](const char* text) { return PlayerText(kScope, text); };
    switch (error) {
        case 0:
            return said(QT_TRANSLATE_NOOP("SystemError", "plik kończy się przedwcześnie"));
        case ENOENT:
            return said(QT_TRANSLATE_NOOP("SystemError", "nie ma takiego pliku"));
        case EACCES:
        case EPERM:
            return said(QT_TRANSLATE_NOOP("SystemError", "brak uprawnień"));
        case ENOSPC:
        case EDQUOT:
            return said(QT_TRANSLATE_NOOP("SystemError", "na dysku zabrakło miejsca"));
        case EROFS:
            return said(QT_TRANSLATE_NOOP("SystemError", "dysk jest tylko do odczytu"));
        case EIO:
            return said(QT_TRANSLATE_NOOP("SystemError", "błąd odczytu lub zapisu na dysku"));
        case EEXIST:
            return said(QT_TRANSLATE_NOOP("SystemError", "coś o tej nazwie już istnieje"));
        case EISDIR:
            return said(QT_TRANSLATE_NOOP("SystemError", "to jest folder"));
        case ENOTDIR:
            return said(QT_TRANSLATE_NOOP("SystemError", "część ścieżki nie jest folderem"));
        case ELOOP:
            return said(QT_TRANSLATE_NOOP("SystemError", "za dużo dowiązań symbolicznych"));
        case ENAMETOOLONG:
            return said(QT_TRANSLATE_NOOP("SystemError", "nazwa jest za długa"));
        case EMFILE:
        case ENFILE:
            return said(QT_TRANSLATE_NOOP("SystemError", "otwartych jest za dużo plików"));
        case EWOULDBLOCK:
        case EBUSY:
        case ETXTBSY:
            return said(QT_TRANSLATE_NOOP("SystemError", "plik jest zajęty przez inny program"));
        case ENOMEM:
            return said(QT_TRANSLATE_NOOP("SystemError", "zabrakło pamięci"));
        case EFBIG:
            return said(QT_TRANSLATE_NOOP("SystemError", "plik jest za duży"));
        default:
            // Verbatim takes a std::string, so strerror's text is copied at once and a later
            // strerror call cannot change it.
            return PlayerText(kScope, QT_TRANSLATE_NOOP("SystemError", "błąd systemu nr %1 (%2)"),
                              {PlayerText::Verbatim(std::to_string(error)),
                               PlayerText::Verbatim(std::strerror(error))});
    }
}
