#pragma once

#include <QObject>

namespace tovra {

// While it lives, the messages of Qt's own file dialogs (a file that exists
// and would be replaced, a file or folder not found, a file to delete, a
// name that a rename cannot give) show the names they quote as they are. A
// message box reads a text that looks like markup as markup, and a file
// name may look like it: one named "<font size=7>big.kesh" would be asked
// about in large letters. Native dialogs show their own messages, as text.
class PlainFileDialogMessages : public QObject
{
public:
    PlainFileDialogMessages();
    ~PlainFileDialogMessages() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tovra
