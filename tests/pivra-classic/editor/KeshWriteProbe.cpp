// Saves a script as another user would: drops to the user and group given
// (when started by the superuser), optionally bounds the size a file may
// grow to, and saves a script whose code is CODE-LENGTH letters "x" to
// PATH. Prints "saved" or the reason of the failure on one line; exits 0
// when saved, 1 when not, 2 on a wrong start and 3 when the user cannot
// reach the folder of PATH.
// Usage: kesh-write-probe PATH CODE-LENGTH UID GID [FILE-SIZE-LIMIT]
#include "FileSizeLimit.h"
#include "KeshDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s PATH CODE-LENGTH UID GID [FILE-SIZE-LIMIT]\n", argv[0]);
        return 2;
    }
    const uid_t uid = uid_t(QByteArray(argv[3]).toUInt());
    const gid_t gid = gid_t(QByteArray(argv[4]).toUInt());
    if (::geteuid() != uid &&
        (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() != uid)) {
        std::perror("cannot become the user");
        return 2;
    }
    // As the programs of the suite start: a write past the bound fails with
    // EFBIG instead of ending the program, as on a disk that fills up.
    rovix::file_size_limit::failWritesPastTheLimit();
    if (argc == 6) {
        const rlim_t limit = rlim_t(QByteArray(argv[5]).toULongLong());
        const rlimit bound{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &bound) != 0) {
            std::perror("cannot bound the file size");
            return 2;
        }
    }

    QCoreApplication application(argc, argv);
    const QString path = QFile::decodeName(argv[1]);
    if (::access(QFile::encodeName(QFileInfo(path).path()).constData(), X_OK) != 0)
        return 3;
    const QString code = QString(QByteArray(argv[2]).toInt(), QLatin1Char('x')) + QLatin1Char('\n');
    QString error;
    const bool saved = Velkor::KeshDocument::write(
        path, Velkor::KeshDocument::build(std::nullopt, code, QDomDocument()), &error);
    std::printf("%s\n", saved ? "saved" : error.toUtf8().constData());
    return saved ? 0 : 1;
}
