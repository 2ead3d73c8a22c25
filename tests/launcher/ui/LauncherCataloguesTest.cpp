// The launcher's catalogues against its sources: German, French and
// Italian translate every user text that lupdate finds in the QML and the
// program (no more, no less, nothing unfinished); English holds only the
// install-page entries; the compiled catalogues are in the resources.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

QList<Message> readCatalogue(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            message.finished = type.isEmpty() && !message.translation.isEmpty();
            messages.append(message);
        }
    }
    if (xml.hasError())
        qWarning() << path << xml.errorString();
    return messages;
}

QSet<QString> keys(const QList<Message>& messages)
{
    QSet<QString> set;
    for (const Message& m : messages)
        set.insert(m.context + QLatin1Char('|') + m.source);
    return set;
}

QString catalogue(const QString& language)
{
    return QStringLiteral(ROVIX_LAUNCHER_DIR "/translations/launcher_%1.ts").arg(language);
}

const QStringList installEntries{"Applications|url-install-thonny-mac",
                                 "Applications|url-install-thonny-linux"};

} // namespace

class LauncherCataloguesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QList<Message> m_sourceTexts;

private slots:
    // What lupdate finds in the sources today.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QDir launcher(QStringLiteral(ROVIX_LAUNCHER_DIR));
        QStringList args{QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                         QStringLiteral("none")};
        // The dialogs of the tools panel live in subfolders of qml/.
        QDirIterator qml(launcher.filePath(QStringLiteral("qml")),
                         {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                         QDirIterator::Subdirectories);
        QStringList qmlFiles;
        while (qml.hasNext())
            qmlFiles << qml.next();
        qmlFiles.sort();
        args << qmlFiles;
        for (const QString& name : launcher.entryList({QStringLiteral("*.cpp")}, QDir::Files))
            args << launcher.filePath(name);
        const QString found = m_dir.filePath(QStringLiteral("found.ts"));
        args << QStringLiteral("-ts") << found;
        QProcess lupdate;
        lupdate.start(QStringLiteral(ROVIX_LUPDATE), args);
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        m_sourceTexts = readCatalogue(found);
        QVERIFY(m_sourceTexts.size() > 20);
        QVERIFY(keys(m_sourceTexts).contains(QStringLiteral("QObject|Rovix Suite")));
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
        const QList<Message> messages = readCatalogue(catalogue(language));
        const QSet<QString> expected = keys(m_sourceTexts);
        const QSet<QString> present = keys(messages);
        QCOMPARE(QSet<QString>(expected - present), QSet<QString>());
        QCOMPARE(QSet<QString>(present - expected), QSet<QString>());
        for (const Message& m : messages) {
            QVERIFY2(m.finished, qPrintable(m.context + ": " + m.source));
            // The same markers, so that no value is lost or doubled.
            for (const char* marker : {"%1", "%2"})
                QCOMPARE(m.translation.count(QLatin1String(marker)), m.source.count(QLatin1String(marker)));
        }
    }

    void partialAndEmptyCatalogues()
    {
        const QList<Message> english = readCatalogue(catalogue(QStringLiteral("en")));
        QCOMPARE(QSet<QString>(keys(english)), QSet<QString>(installEntries.cbegin(), installEntries.cend()));
        for (const QString& language : {QStringLiteral("pl"), QStringLiteral("zh")}) {
            int finished = 0;
            for (const Message& m : readCatalogue(catalogue(language))) {
                finished += m.finished;
                QVERIFY2(!(m.finished && installEntries.contains(m.context + QLatin1Char('|') + m.source)),
                         qPrintable(language));
            }
            QVERIFY2(finished > 0, qPrintable(language));
        }
        for (const QString& language :
             {QStringLiteral("el"), QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("tr")}) {
            for (const Message& m : readCatalogue(catalogue(language)))
                QVERIFY2(!m.finished, qPrintable(language + ": " + m.source));
        }
    }

    void compiledCataloguesAreInTheResources()
    {
        for (const char* language : {"de", "el", "en", "es", "fr", "it", "ja", "pl", "tr", "zh"})
            QVERIFY2(QFile::exists(QStringLiteral(":/translations/launcher_%1.qm").arg(language)), language);
        QTranslator german;
        QVERIFY(german.load(QLocale(QLocale::German), QStringLiteral("launcher_"), QString(),
                            QStringLiteral(":/translations")));
        QCOMPARE(german.translate("RovixSelectionView", "Install %1"), QStringLiteral("%1 installieren"));
        QCOMPARE(german.translate("QObject", "Rovix Suite"), QStringLiteral("Rovix Suite"));
    }
};

QTEST_GUILESS_MAIN(LauncherCataloguesTest)

#include "LauncherCataloguesTest.moc"
