// The editor's links (its About box) open through the desktop's opener,
// which begins with the system's default signals although the editor's
// libraries ignore SIGPIPE (Qt's network module, on its first write to the
// device manager). Where nothing on the computer can open a link, a message
// box says so.
#include "StarterSignals.h"
#include "TovraApplication.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

class EditorLinksTest : public QObject
{
    Q_OBJECT

private slots:
    // One web URL and one mailto URL, so both kinds go through the same opener.
    void theOpenerBeginsWithTheDefaultSignals_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web page") << QUrl(QStringLiteral("https://example.org/licence"));
        QTest::newRow("mail") << QUrl(QStringLiteral("mailto:someone@example.org"));
    }

    // A link named xdg-open pointing at the probe is put first on PATH, so openUrl starts the
    // probe, which writes its signal dispositions to the report file.
    void theOpenerBeginsWithTheDefaultSignals()
    {
        QFETCH(QUrl, url);
        const QString probe = qEnvironmentVariable("ROVIX_SIGNAL_PROBE");
        QVERIFY2(QFileInfo(probe).isExecutable(), "ROVIX_SIGNAL_PROBE names no program");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("path")));
        QVERIFY(QFile::link(probe, dir.filePath(QStringLiteral("path/xdg-open"))));
        const QByteArray path = qgetenv("PATH");
        // Prepended, so the probe shadows any real xdg-open while other programs are still found.
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("path"))) + ':' + path);
        const QString report = dir.filePath(QStringLiteral("signals"));
        qputenv("ROVIX_SIGNAL_PROBE_REPORT", QFile::encodeName(report));
        StarterSignals starter;

        const bool opened = QDesktopServices::openUrl(url);
        // Restored right after the call, before any check that could end the test early.
        qputenv("PATH", path);
        QVERIFY(opened);
        // The opener runs apart from the call, so the test polls for the report file for up to 30
        // seconds.
        QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(report); }, 30000), "the opener did not run");
        QCOMPARE(StarterSignals::report(report), StarterSignals::defaults());
        QVERIFY(StarterSignals::starterKeepsThem());
    }

    void aLinkNothingCanOpenIsTold()
    {
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        // An empty folder as the whole PATH, with BROWSER and DEFAULT_BROWSER unset, leaves
        // nothing that can open the link.
        qputenv("PATH", QFile::encodeName(empty.path()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        const QUrl url(QStringLiteral("https://example.org/licence?a=<b>"));

        const bool handed = QDesktopServices::openUrl(url);
        qputenv("PATH", path);
        // openUrl still returns true. The failure shows only as a message box afterwards.
        QVERIFY(handed);
        QMessageBox* box = nullptr;
        // Scans the top-level widgets until a visible QMessageBox appears, keeping the last one
        // found in box.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (QWidget* widget : QApplication::topLevelWidgets()) {
                             if (widget->isVisible() && qobject_cast<QMessageBox*>(widget))
                                 box = static_cast<QMessageBox*>(widget);
                         }
                         return box != nullptr;
                     },
                     30000),
                 "no message box");
        // Plain text, so the "<b>" in the URL shows literally and the whole display string can be
        // matched.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY2(box->text().contains(url.toDisplayString()), qPrintable(box->text()));
        QCOMPARE(box->windowTitle(), QStringLiteral("Link not opened"));
        box->close();
    }
};

int main(int argc, char** argv)
{
    // Builds a tovra::TovraApplication itself instead of using a QTEST_ macro, so every test runs
    // under that application object.
    tovra::TovraApplication app(argc, argv);
    EditorLinksTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditorLinksTest.moc"
