// The client library's catalogues against its sources, checked as the
// programs' are: German, French and Italian translate every user text the
// library marks, and the catalogue that the library installs answers the
// remote connection and the request errors in the user's language.

#include "CatalogueCheck.h"
#include "ClientCatalogue.h"
#include "Error.h"
#include "RemoteConnectionRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QTcpServer>
#include <QTest>
#include <QTranslator>

using rovix::test::CatalogueMessage;

class ClientCataloguesTest : public QObject
{
    Q_OBJECT

private:
    // Filled once in initTestCase and shared by every language row; if extraction fails there, no
    // row runs.
    QList<CatalogueMessage> m_sourceTexts;

private slots:
    void initTestCase()
    {
        // Only the top level of the library folder: entryList with QDir::Files does not descend
        // into subfolders such as translations.
        const QDir library(QStringLiteral(ROVIX_DM_CLIENT_DIR));
        QStringList sources;
        for (const QString& name :
             library.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files))
            sources << library.filePath(name);
        QString error;
        // Runs the lupdate binary named at build time over those sources. On failure, the reason
        // is printed as the message.
        QVERIFY2(
            rovix::test::extractUserTexts(QStringLiteral(ROVIX_LUPDATE), sources, &m_sourceTexts, &error),
            qPrintable(error));
        // Keys read "context|source". One known text must be among them, so an extraction that
        // finds nothing or the wrong texts fails here rather than letting every completeness row
        // compare against too little.
        QVERIFY(rovix::test::catalogueKeys(m_sourceTexts)
                    .contains(QStringLiteral("tovra::RemoteConnectionRequest|Connecting...")));
    }

    void cataloguesTranslateEverything_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("French") << QStringLiteral("fr");
        QTest::newRow("Italian") << QStringLiteral("it");
    }

    void cataloguesTranslateEverything()
    {
        QFETCH(QString, language);
        const QString path = QStringLiteral(ROVIX_DM_CLIENT_DIR "/translations/dmclient_%1.ts").arg(language);
        const QList<CatalogueMessage> catalogue = rovix::test::readCatalogue(path);
        QVERIFY2(!catalogue.isEmpty(), qPrintable(path));
        // One line per text the catalogue lacks or leaves unfinished. Any line fails the row, and
        // all of them are printed together.
        const QStringList faults = rovix::test::completenessFaults(catalogue, m_sourceTexts);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void installedCatalogueSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("connecting");
        QTest::addColumn<QString>("nodeBusy");
        // Each language is paired with a country, so the catalogue is chosen by language alone.
        // Japanese has no catalogue, so both texts stay in English.
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Switzerland)
                                << "Verbindung wird hergestellt..."
                                << "Das Gerät wird bereits verwendet";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::Belgium) << "Connexion..."
                                << "L’appareil est déjà utilisé";
        QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << "Connessione..."
                                 << "Il dispositivo è già in uso";
        QTest::newRow("Japanese (none: English)")
            << QLocale(QLocale::Japanese, QLocale::Japan) << "Connecting..."
            << "Node busy";
    }

    void installedCatalogueSpeaksTheUsersLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, connecting);
        QFETCH(QString, nodeBusy);
        // Set before installing, since the catalogue the library picks follows the default locale.
        QLocale::setDefault(locale);
        const bool installed = tovra::installClientCatalogue(*QCoreApplication::instance());
        // Installation is expected to succeed exactly when the row expects a translated text. For
        // the Japanese row, "Connecting..." equals the source, so false is expected.
        QCOMPARE(installed, connecting != QLatin1String("Connecting..."));

        // The text a remote connection attempt reports first, as the
        // launcher's dialog receives it.
        QTcpServer closed;
        // Listening and then closing yields a local port with nothing behind it.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        tovra::RemoteConnectionRequest request(nullptr, QStringLiteral("127.0.0.1"), port, QByteArray());
        // No event loop runs before the comparison, so only messages emitted during start() itself
        // are collected.
        QStringList messages;
        connect(&request, &tovra::RemoteConnectionRequest::message, this,
                [&messages](const QString& text) { messages << text; });
        request.start();
        const QString busy = tovra::Error(tovra::Error::NodeBusy).toString();

        // Every translator that is a child of the application is uninstalled and deleted. This
        // happens, along with the locale reset, before any QCOMPARE, because a failing comparison
        // returns early and would otherwise leave a catalogue in place for the next row.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
        QCOMPARE(messages, QStringList{connecting});
        QCOMPARE(busy, nodeBusy);
    }
};

// Gives the QCoreApplication instance that installClientCatalogue and the translators need.
QTEST_GUILESS_MAIN(ClientCataloguesTest)

#include "ClientCataloguesTest.moc"
