// The launcher's catalogues against its sources: German, French and
// Italian translate every user text that lupdate finds in the QML and the
// program (no more, no less, nothing unfinished); English holds only the
// install-page entries; the compiled catalogues are in the resources, and
// the program installs them with the client library's.

#include "CatalogueCheck.h"
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using rovix::test::catalogueKeys;
using rovix::test::CatalogueMessage;
using rovix::test::readCatalogue;

namespace {

// Builds the path of a language's source catalogue from the compile-time launcher folder; for
// example, "fr" gives <launcher>/translations/launcher_fr.ts.
QString catalogue(const QString& language)
{
    return QStringLiteral(ROVIX_LAUNCHER_DIR "/translations/launcher_%1.ts").arg(language);
}

// Keys in the "context|source" form that catalogueKeys yields (as the "QObject|Rovix Suite" check
// in initTestCase shows). These are the only entries the English catalogue may hold.
const QStringList installEntries{"Applications|url-install-thonny-mac",
                                 "Applications|url-install-thonny-linux"};

// Removes and deletes every translator that is a child of the application object, so the next
// install starts from none and one test's catalogues don't reach the next. A translator without
// that parent is not found here.
void removeInstalledCatalogues()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

class LauncherCataloguesTest : public QObject
{
    Q_OBJECT

private:
    // Filled once by initTestCase and compared against each complete catalogue.
    QList<CatalogueMessage> m_sourceTexts;

private slots:
    // What lupdate finds in the sources today.
    void initTestCase()
    {
        // Paths come from the compile-time launcher folder, so the test reads the sources rather
        // than an installed copy.
        const QDir launcher(QStringLiteral(ROVIX_LAUNCHER_DIR));
        // The dialogs of the tools panel live in subfolders of qml/.
        QDirIterator qml(launcher.filePath(QStringLiteral("qml")),
                         {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                         QDirIterator::Subdirectories);
        QStringList sources;
        while (qml.hasNext())
            sources << qml.next();
        // Only the QML and script files are sorted here. The C++ names come from entryList, which
        // sorts by name by default, so lupdate always gets its files in the same order.
        sources.sort();
        for (const QString& name : launcher.entryList({QStringLiteral("*.cpp")}, QDir::Files))
            sources << launcher.filePath(name);
        // The message shared with the editor.
        const QDir linkMessages(launcher.filePath(QStringLiteral("../velkor/link-messages")));
        for (const QString& name : linkMessages.entryList({QStringLiteral("*.cpp")}, QDir::Files))
            sources << linkMessages.filePath(name);
        // extractUserTexts writes its failure text here, and QVERIFY2 shows it.
        QString error;
        QVERIFY2(
            rovix::test::extractUserTexts(QStringLiteral(ROVIX_LUPDATE), sources, &m_sourceTexts, &error),
            qPrintable(error));
        // A floor on the count and one known text catch an extraction that ran but found little,
        // as from a wrong folder.
        QVERIFY(m_sourceTexts.size() > 20);
        QVERIFY(catalogueKeys(m_sourceTexts).contains(QStringLiteral("QObject|Rovix Suite")));
    }

    void completeCataloguesTranslateEverything_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("French") << QStringLiteral("fr");
        QTest::newRow("Italian") << QStringLiteral("it");
    }

    void completeCataloguesTranslateEverything()
    {
        QFETCH(QString, language);
        // An empty list means the catalogue matches the sources. Otherwise each fault becomes one
        // line of the failure message.
        const QStringList faults =
            rovix::test::completenessFaults(readCatalogue(catalogue(language)), m_sourceTexts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void partialAndEmptyCatalogues()
    {
        const QList<CatalogueMessage> english = readCatalogue(catalogue(QStringLiteral("en")));
        // Compared as sets, so order and duplicates in the English catalogue don't matter; its
        // keys must be exactly the two install-page entries.
        QCOMPARE(QSet<QString>(catalogueKeys(english)),
                 QSet<QString>(installEntries.cbegin(), installEntries.cend()));
        // Polish and Chinese are partial: each needs at least one finished message, yet neither
        // may have a finished install-page entry.
        for (const QString& language : {QStringLiteral("pl"), QStringLiteral("zh")}) {
            int finished = 0;
            for (const CatalogueMessage& m : readCatalogue(catalogue(language))) {
                // A bool adds 0 or 1, so this counts the finished messages.
                finished += m.finished;
                // The key is rebuilt as context, bar, source so it can be compared with the
                // install entries.
                QVERIFY2(!(m.finished && installEntries.contains(m.context + QLatin1Char('|') + m.source)),
                         qPrintable(language));
            }
            QVERIFY2(finished > 0, qPrintable(language));
        }
        // These four catalogues exist but must have nothing finished. A failure names the language
        // and the source text.
        for (const QString& language :
             {QStringLiteral("el"), QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("tr")}) {
            for (const CatalogueMessage& m : readCatalogue(catalogue(language)))
                QVERIFY2(!m.finished, qPrintable(language + ": " + m.source));
        }
    }

    void compiledCataloguesAreInTheResources()
    {
        // Each of the ten languages needs a compiled catalogue in the resources, even one with no
        // finished message.
        for (const char* language : {"de", "el", "en", "es", "fr", "it", "ja", "pl", "tr", "zh"})
            QVERIFY2(QFile::exists(QStringLiteral(":/translations/launcher_%1.qm").arg(language)), language);
        QTranslator german;
        // With an empty prefix, the translator tries file names built from the locale's UI
        // languages after "launcher_", so the German catalogue is found under :/translations.
        QVERIFY(german.load(QLocale(QLocale::German), QStringLiteral("launcher_"), QString(),
                            QStringLiteral(":/translations")));
        // QTranslator::translate returns a null string for a missing entry rather than the source.
        // So even the unchanged "Rovix Suite" proves that the entry is in the compiled catalogue.
        QCOMPARE(german.translate("RovixSelectionView", "Install %1"), QStringLiteral("%1 installieren"));
        QCOMPARE(german.translate("QObject", "Rovix Suite"), QStringLiteral("Rovix Suite"));
    }

    // The remote connection dialog shows the library's progress and error
    // texts: the program installs the library's catalogue with its own.
    void theProgramInstallsItsAndTheLibrarysCatalogues_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("install");
        QTest::addColumn<QString>("connecting");
        QTest::addColumn<QString>("alreadyConnected");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "%1 installieren"
                                << "Verbindung wird hergestellt..."
                                << "Sie sind bereits mit diesem Server verbunden";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "Installer %1"
                                << "Connexion..."
                                << "Vous êtes déjà connecté à ce serveur";
        QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << "Installa %1"
                                 << "Connessione..."
                                 << "Sei già connesso a questo server";
    }

    void theProgramInstallsItsAndTheLibrarysCatalogues()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, install);
        QFETCH(QString, connecting);
        QFETCH(QString, alreadyConnected);
        // The locale the install is to follow is made the default first.
        QLocale::setDefault(locale);
        tovra::installLauncherCatalogues();
        const QString installText = QCoreApplication::translate("RovixSelectionView", "Install %1");
        // This context belongs to the library's catalogue, so it comes out translated only if that
        // catalogue is installed too.
        const QString connectingText =
            QCoreApplication::translate("tovra::RemoteConnectionRequest", "Connecting...");
        const QString alreadyText = QCoreApplication::translate("tovra::RemoteConnectionRequest",
                                                                "You are already connected to this server");
        // All three texts are read, the catalogues removed and the locale reset before any
        // QCOMPARE. A failing QCOMPARE returns at once and would otherwise leave them in place for
        // the next rows.
        removeInstalledCatalogues();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(installText, install);
        QCOMPARE(connectingText, connecting);
        QCOMPARE(alreadyText, alreadyConnected);
    }

    // Whatever the language, and in a bare session's C locale, the program's
    // catalogues name Thonny's install page: the language's own entry, else
    // the English one (a page of the help, which is looked up in the
    // language's help folder, else in the English one).
    void everyLanguageNamesTheInstallPage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("page");
        // The C locale stands for a bare session with no language set.
        QTest::newRow("C") << QLocale::c() << "install-thonny.html";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << "install-thonny.html";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "install-thonny.html";
        QTest::newRow("Polish") << QLocale(QLocale::Polish, QLocale::Poland) << "install-thonny.html";
        QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << "install-thonny.html";
        // QLocale(language) with no country takes Qt's default territory for that language. Each
        // row is named by the language's English name.
        for (const auto& language : {QLocale::Spanish, QLocale::Japanese, QLocale::Greek, QLocale::Turkish})
            QTest::newRow(qPrintable(QLocale::languageToString(language)))
                << QLocale(language) << "install-thonny.html";
    }

    void everyLanguageNamesTheInstallPage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, page);
        QLocale::setDefault(locale);
        tovra::installLauncherCatalogues();
        // QCoreApplication::translate falls back to the key itself when no installed catalogue has
        // it, so a missing entry would fail the compare against the page name.
        const QString mac = QCoreApplication::translate("Applications", "url-install-thonny-mac");
        const QString linux = QCoreApplication::translate("Applications", "url-install-thonny-linux");
        removeInstalledCatalogues();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(mac, page);
        QCOMPARE(linux, page);
    }
};

QTEST_GUILESS_MAIN(LauncherCataloguesTest)

#include "LauncherCataloguesTest.moc"
