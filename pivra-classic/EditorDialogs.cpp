#include "EditorDialogs.h"

#include "FileNameQuestions.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Velkor {

namespace {

EditorDialogs::Replacement& replacement()
{
    static EditorDialogs::Replacement instance;
    return instance;
}

// Not translated: the pattern is read by the dialog.
const QString kFilter = QStringLiteral("Velkor scripts (*.kesh)");

} // namespace

QString EditorDialogs::askSavePath(const QString& startPath)
{
    if (replacement().askSavePath)
        return replacement().askSavePath(startPath);
    return tovra::FileNameQuestions::askSaveFileName(
        nullptr, QCoreApplication::translate("Velkor::RovixPivraApplication", "Save Script"), startPath,
        kFilter);
}

QString EditorDialogs::askOpenPath(const QString& startPath)
{
    if (replacement().askOpenPath)
        return replacement().askOpenPath(startPath);
    return tovra::FileNameQuestions::askOpenFileName(
        nullptr, QCoreApplication::translate("Velkor::RovixPivraApplication", "Open Script"), startPath,
        kFilter);
}

void EditorDialogs::warn(QWidget* parent, const QString& title, const QString& text)
{
    if (replacement().warn)
        return replacement().warn(title, text);
    // The texts name files and carry the system's reasons: shown as they
    // are, never read as markup.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void EditorDialogs::replace(Replacement r)
{
    replacement() = std::move(r);
}

} // namespace Velkor
