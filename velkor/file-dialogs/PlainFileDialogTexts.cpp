#include "PlainFileDialogTexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cstring>

namespace tovra {

namespace {

// The translation contexts of the file dialog and of the file-system model
// that it renames, deletes and makes folders through.
bool ofFileDialogs(const char* context)
{
    return context &&
           (std::strcmp(context, "QFileDialog") == 0 || std::strcmp(context, "QFileSystemModel") == 0);
}

} // namespace

void PlainFileDialogTexts::install()
{
    static QPointer<PlainFileDialogTexts> installed;
    if (installed)
        return;
    installed = new PlainFileDialogTexts;
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

QString PlainFileDialogTexts::translate(const char* context, const char* sourceText,
                                        const char* disambiguation, int n) const
{
    // Asking the application again asks every catalogue; this one then
    // stands aside.
    static thread_local bool asking = false;
    if (asking || !ofFileDialogs(context))
        return QString();
    asking = true;
    const QString text = QCoreApplication::translate(context, sourceText, disambiguation, n);
    asking = false;
    if (!Qt::mightBeRichText(text))
        return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

} // namespace tovra
