// Asks for a file to open in Qt's own dialog, as the editor does, and
// cancels it: the dialog writes its state to QtProject.conf in
// $XDG_CONFIG_HOME when it is destroyed. Optionally bounds the size a file
// may grow to first. Exits 0 once the dialog is gone, 2 on a wrong start.
// Usage: file-dialog-state-probe START-FOLDER [FILE-SIZE-LIMIT]
#include "FileNameQuestions.h"
#include "FileSizeLimit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s START-FOLDER [FILE-SIZE-LIMIT]\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    // As the programs of the suite start.
    rovix::file_size_limit::failWritesPastTheLimit();
    if (argc == 3) {
        const rlim_t limit = rlim_t(QByteArray(argv[2]).toULongLong());
        const rlimit bound{limit, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &bound) != 0) {
            std::perror("cannot bound the file size");
            return 2;
        }
    }
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancel.start(10);
    tovra::FileNameQuestions::askOpenFileName(nullptr, QStringLiteral("Open"), QFile::decodeName(argv[1]),
                                              QStringLiteral("Anything (*)"));
    return 0;
}
