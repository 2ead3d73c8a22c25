// Saves a script as a user whom permissions bind: gives up the superuser's
// privileges (when started by the superuser), optionally bounds the size a
// file may grow to, and saves a script whose code is CODE-LENGTH letters "x"
// to PATH. Prints "saved" or the reason of the failure on one line; exits 0
// when saved, 1 when not and 2 on a wrong start.
// Usage: kesh-write-probe PATH CODE-LENGTH [FILE-SIZE-LIMIT]
#include "FileSizeLimit.h"
#include "KeshDocument.h"
#include "WithoutPrivileges.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s PATH CODE-LENGTH [FILE-SIZE-LIMIT]\n", argv[0]);
        return 2;
    }
    if (!rovix::test::dropPrivileges()) {
        std::perror("cannot give up the privileges");
        return 2;
    }
    // As the programs of the suite start: a write past the bound fails with
    // EFBIG instead of ending the program, as on a disk that fills up.
    rovix::file_size_limit::failWritesPastTheLimit();
    if (argc == 4) {
        const rlim_t limit = rlim_t(QByteArray(argv[3]).toULongLong());
        const rlimit bound{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &bound) != 0) {
            std::perror("cannot bound the file size");
            return 2;
        }
    }

    QCoreApplication application(argc, argv);
    const QString path = QFile::decodeName(argv[1]);
    const QString code = QString(QByteArray(argv[2]).toInt(), QLatin1Char('x')) + QLatin1Char('\n');
    QString error;
    const bool saved = Velkor::KeshDocument::write(
        path, Velkor::KeshDocument::build(std::nullopt, code, QDomDocument()), &error);
    std::printf("%s\n", saved ? "saved" : error.toUtf8().constData());
    return saved ? 0 : 1;
}
