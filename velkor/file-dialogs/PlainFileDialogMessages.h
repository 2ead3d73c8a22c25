#pragma once

#include <QObject>

namespace tovra {

// The messages of Qt's own file dialogs (a file that exists and would be
// replaced, a file or folder not found, a file to delete, a name that a
// rename cannot give) show the names they quote as they are, in every file
// dialog the program opens. A message box reads a text that looks like
// markup as markup, and a file name may look like it: one named
// "<font size=7>big.kesh" would be asked about in large letters. Native
// dialogs show their own messages, as text.
class PlainFileDialogMessages : public QObject
{
public:
    // Once per program at start, after its own catalogues (see
    // PlainFileDialogTexts); it stays for the life of the program. Called
    // again, it only puts back a catalogue that was removed and deleted.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlainFileDialogMessages() = default;
};

} // namespace tovra
