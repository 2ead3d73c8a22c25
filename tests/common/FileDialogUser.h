#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Plays the user of Qt's own file dialog and of the messages it shows.
namespace rovix::test {

// Each step acts on the next modal window it is meant for (returning true
// once it did) as soon as that window is the active one. A window that no
// step expects is closed after a while, so that the test fails instead of
// waiting for ever.
class FileDialogUser : public QObject
{
public:
    using Step = std::function<bool(QWidget*)>;

    explicit FileDialogUser(QList<Step> steps);
    bool done() const { return steps.isEmpty(); }

private:
    static constexpr qint64 kPatienceMs = 20000;
    QList<Step> steps;
    QTimer poll;
    QElapsedTimer patience;
};

// Presses Enter in the dialog with this name typed, or the name the dialog
// already holds.
FileDialogUser::Step accept(const QString& typed = QString());
FileDialogUser::Step cancel();
// Goes to this folder.
FileDialogUser::Step showFolder(const QString& path);
// Types the name of a file of the folder shown, which selects it, and
// chooses "Delete" in the dialog's menu.
FileDialogUser::Step deleteFile(const QString& name);
// Selects a file of the folder shown, as a click on it does, chooses
// "Rename" in the dialog's menu, types the new name and presses Enter.
FileDialogUser::Step renameFile(const QString& name, const QString& newName);

// A message box as it was shown.
struct ShownMessage
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    // What the box draws: its label's format and text, and whether it was
    // on screen.
    Qt::TextFormat drawnFormat = Qt::AutoText;
    QString drawnText;
    bool visible = false;
    // Null or hidden once the box closed.
    QPointer<QMessageBox> box;
};

// Notes what the message box shows and presses this button.
FileDialogUser::Step answer(QMessageBox::StandardButton button, ShownMessage* shown);

} // namespace rovix::test
