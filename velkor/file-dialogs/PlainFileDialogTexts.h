#pragma once

#include <QTranslator>

namespace tovra {

// The texts of Qt's file dialogs as plain text. Qt writes one of their
// messages as markup around the name it quotes ("<b>The name "%1" cannot be
// used.</b><p>..."); shown as text, so that the name reads as it is, it
// would show those tags. This catalogue, asked before the others, gives
// such a text as the catalogues installed before it translate it, its
// markup made plain.
class PlainFileDialogTexts : public QTranslator
{
public:
    // Once per program, after its own catalogues, so that it is asked
    // first; it stays for the life of the program. Having no texts of its
    // own, it tells no window that the language changed.
    static void install();

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
};

} // namespace tovra
