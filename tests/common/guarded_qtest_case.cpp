// A Qt Test case that cannot run here, for the test of its guard.
#include "SkipOrFailInCi.h"

#include <QTest>

class Guarded : public QObject
{
    Q_OBJECT
private slots:
    void cannotRunHere()
    {
        ROVIX_QSKIP_OR_FAIL_IN_CI("needs what this machine lacks");
        QFAIL("ran on past its guard");
    }
};

QTEST_GUILESS_MAIN(Guarded)
#include "guarded_qtest_case.moc"
