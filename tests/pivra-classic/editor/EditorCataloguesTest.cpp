// The editor's catalogue sources: every translatable text of the editor's and
// the editing widget's sources sits in the catalogue its context belongs to,
// every language lists the same texts, and German, French and Italian
// translate all of them with the placeholders kept.

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSource = QStringLiteral(ROVIX_SOURCE_DIR);
// Every catalogue language, "en" included. Each one must list exactly the English catalogue's
// texts, so the "en" rows compare English with itself.
const QStringList kLanguages = {"de", "el", "en", "es", "fr", "it", "ja", "pl", "ru", "tr", "zh"};
// Only these languages are checked for full, finished translations; the others need only list the
// same texts.
const QStringList kComplete = {"de", "fr", "it"};

struct Message
{
    // Set from the message's numerus="yes" attribute. When true, translations holds one entry per
    // numerusform element.
    bool numerus = false;
    // True only when the translation element has no type attribute at all, so any type, such as Qt
    // Linguist's "unfinished", counts as not finished.
    bool finished = false;
    QStringList translations; // one, or one per plural form
};

// Key: context, a NUL, source text.
using Catalogue = QMap<QString, Message>;

// The NUL lets callers split the key back with section(QChar(0), ...): field 0 is the context and
// everything from field 1 on is the source.
QString key(const QString& context, const QString& source)
{
    return context + QChar(0) + source;
}

// For failure messages only, e.g. "Velkor::KeshEditor" NUL "Set breakpoint" becomes
// "Velkor::KeshEditor | Set breakpoint".
QString readable(const QString& key)
{
    return QString(key).replace(QChar(0), QStringLiteral(" | "));
}

// Adds to catalogue without clearing it, and returns false only when the file cannot be opened or
// parsed as XML. Messages with the same context and source collapse into one entry, the later one
// replacing the earlier (QMap::insert).
bool readCatalogue(const QString& path, Catalogue& catalogue)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return false;
    for (QDomElement context = document.documentElement().firstChildElement("context"); !context.isNull();
         context = context.nextSiblingElement("context")) {
        const QString name = context.firstChildElement("name").text();
        for (QDomElement message = context.firstChildElement("message"); !message.isNull();
             message = message.nextSiblingElement("message")) {
            const QDomElement translation = message.firstChildElement("translation");
            Message entry;
            entry.numerus = message.attribute("numerus") == QLatin1String("yes");
            entry.finished = !translation.hasAttribute("type");
            // A numerus message without numerusform elements ends with an empty list, which
            // completeLanguagesTranslateEverything rejects.
            if (entry.numerus) {
                for (QDomElement form = translation.firstChildElement("numerusform"); !form.isNull();
                     form = form.nextSiblingElement("numerusform"))
                    entry.translations << form.text();
            } else {
                entry.translations << translation.text();
            }
            catalogue.insert(key(name, message.firstChildElement("source").text()), entry);
        }
    }
    return true;
}

// E.g. ("compiler", "de") gives kSource + "/pivra-classic/translations/compiler_de.ts". Only
// "qtabout" is looked up under widgets/translations.
QString cataloguePath(const QString& name, const QString& language)
{
    const QString folder = name == QLatin1String("qtabout")
                               ? QStringLiteral("/pivra-classic/widgets/translations/")
                               : QStringLiteral("/pivra-classic/translations/");
    return kSource + folder + name + "_" + language + ".ts";
}

// The catalogue a translation context belongs to.
QString catalogueOf(const QString& context)
{
    // Two contexts have catalogues of their own; every other context, named or not, falls to
    // "velkorstudio".
    if (context == QLatin1String("Velkor::CompilerTranslator"))
        return QStringLiteral("compiler");
    if (context == QLatin1String("Velkor::AboutBox"))
        return QStringLiteral("qtabout");
    return QStringLiteral("velkorstudio");
}

// Returned sorted, so a translation may reorder its placeholders, but their count still matters:
// "%1 %1" does not match "%1".
QStringList placeholders(const QString& text)
{
    QStringList found;
    // One digit or n only, so "%10" is found as "%1".
    auto it = QRegularExpression(QStringLiteral("%(\\d|n)")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

class EditorCataloguesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyUserTextReachesItsCatalogue();
    void everyLanguageListsTheSameTexts_data();
    void everyLanguageListsTheSameTexts();
    void completeLanguagesTranslateEverything_data();
    void completeLanguagesTranslateEverything();
};

// Extracts the current texts from the sources with lupdate into a scratch .ts file, then checks
// them against the English catalogues both ways.
void EditorCataloguesTest::everyUserTextReachesItsCatalogue()
{
    QStringList sources;
    for (const QString folder : {"pivra-classic", "pivra-classic/widgets", "pivra", "pivra/widget",
                                 "pivra/xml-input", "velkor/link-messages"}) {
        const QDir dir(kSource + "/" + folder);
        for (const QString& file : dir.entryList({"*.cpp", "*.h"}, QDir::Files, QDir::Name))
            sources << dir.filePath(file);
    }
    // A wrong source directory gives few or no files and fails here rather than extracting next to
    // nothing.
    QVERIFY(sources.size() > 20);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString extracted = work.filePath("extracted.ts");
    QProcess lupdate;
    // -locations none drops file references and -no-obsolete drops texts no longer found, so the
    // extracted file holds only live texts.
    lupdate.start(QStringLiteral(ROVIX_LUPDATE), QStringList{"-no-obsolete", "-locations", "none"} + sources +
                                                     QStringList{"-ts", extracted});
    QVERIFY(lupdate.waitForFinished(60000));
    // A failing lupdate shows its standard error in the test message.
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
    Catalogue inSources;
    QVERIFY(readCatalogue(extracted, inSources));
    QVERIFY(!inSources.isEmpty());

    QMap<QString, Catalogue> catalogues;
    // Only the English files are read. The other languages are held to the same keys by
    // everyLanguageListsTheSameTexts.
    for (const QString name : {"velkorstudio", "compiler", "qtabout"})
        QVERIFY2(readCatalogue(cataloguePath(name, "en"), catalogues[name]), qPrintable(name));

    for (auto it = inSources.cbegin(); it != inSources.cend(); ++it) {
        // The context is the key's part before the NUL; it picks which catalogue must hold the
        // text.
        const QString name = catalogueOf(it.key().section(QChar(0), 0, 0));
        QVERIFY2(catalogues[name].contains(it.key()),
                 qPrintable("not in " + name + "_: " + readable(it.key())));
    }
    // And nothing that the sources no longer say.
    for (const QString name : {"velkorstudio", "compiler"}) {
        for (const QString& text : catalogues[name].keys())
            QVERIFY2(inSources.contains(text), qPrintable("left over in " + name + "_: " + readable(text)));
    }
}

void EditorCataloguesTest::everyLanguageListsTheSameTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    // One row per catalogue and language, named e.g. "compiler_fr".
    for (const QString name : {"velkorstudio", "compiler"}) {
        for (const QString& language : kLanguages)
            QTest::addRow("%s_%s", qPrintable(name), qPrintable(language)) << name << language;
    }
}

void EditorCataloguesTest::everyLanguageListsTheSameTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    Catalogue english;
    Catalogue catalogue;
    QVERIFY(readCatalogue(cataloguePath(name, "en"), english));
    QVERIFY(readCatalogue(cataloguePath(name, language), catalogue));
    // QMap keys come sorted, so the order of messages in the files does not matter, but every
    // context and source pair must match.
    QCOMPARE(catalogue.keys(), english.keys());
}

void EditorCataloguesTest::completeLanguagesTranslateEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    for (const QString name : {"velkorstudio", "compiler"}) {
        for (const QString& language : kComplete)
            QTest::addRow("%s_%s", qPrintable(name), qPrintable(language)) << name << language;
    }
}

void EditorCataloguesTest::completeLanguagesTranslateEverything()
{
    QFETCH(QString, name);
    QFETCH(QString, language);
    Catalogue catalogue;
    QVERIFY(readCatalogue(cataloguePath(name, language), catalogue));
    QVERIFY(!catalogue.isEmpty());
    // Each message must be finished, have at least one translation, and keep in every translation,
    // plural forms included, the source's placeholders.
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        // Everything after the first NUL, so a source holding a NUL would still be read whole.
        const QString source = it.key().section(QChar(0), 1);
        const QByteArray where = readable(it.key()).toUtf8();
        QVERIFY2(it->finished, ("unfinished: " + where).constData());
        QVERIFY2(!it->translations.isEmpty(), where.constData());
        for (const QString& translation : it->translations) {
            QVERIFY2(!translation.isEmpty(), ("empty: " + where).constData());
            // E.g. the source "%n rows could not be read completely:" requires %n in each plural
            // form.
            QVERIFY2(placeholders(translation) == placeholders(source),
                     (where + " -> " + translation.toUtf8()).constData());
        }
    }
}

QTEST_GUILESS_MAIN(EditorCataloguesTest)

#include "EditorCataloguesTest.moc"
