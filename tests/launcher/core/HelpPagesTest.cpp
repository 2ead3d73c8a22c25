// The help pages as a user's launcher reaches them: the build is installed
// (its help component) into a fresh tree, and every address the launcher's
// screens can form there, in every interface language, leads to a page of
// that tree, in the user's language where the suite has one and in English
// otherwise; every link of those pages leads somewhere too.

#include "Translations.h"
#include "UiLanguage.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTranslator>
#include <QUrl>

namespace {

const QStringList kHelpLanguages{"en", "de", "fr", "it"};

QString readText(const QString& path, bool* utf8)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    *utf8 = state.invalidChars == 0;
    return text;
}

QStringList qmlTexts()
{
    QStringList texts;
    QDirIterator it(QStringLiteral(ROVIX_LAUNCHER_QML_DIR), {"*.qml", "*.js"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(file.readAll());
    }
    return texts;
}

QStringList captures(const QStringList& texts, const QString& pattern)
{
    QStringList found;
    const QRegularExpression expression(pattern);
    for (const QString& text : texts) {
        auto it = expression.globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(1);
    }
    found.removeDuplicates();
    found.sort();
    return found;
}

void removeInstalledCatalogues()
{
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

class HelpPagesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QStringList m_fixedPages;   // what the screens append to the help folder
    QStringList m_environments; // the folders of the environments

    // Why the page at `address` (a file URL, with or without a fragment)
    // cannot be shown as a page in `language`; empty when it can.
    QStringList faultsOf(const QString& address, const QString& language) const
    {
        const QUrl url(address);
        const QString path = url.toLocalFile();
        if (!url.isLocalFile() || !QFile::exists(path))
            return {QStringLiteral("no page at ") + address};
        bool utf8 = false;
        const QString text = readText(path, &utf8);
        QStringList faults;
        if (!utf8)
            faults << address + QStringLiteral(": not UTF-8");
        if (url.hasFragment() && !text.contains(QStringLiteral("id=\"%1\"").arg(url.fragment())))
            faults << address + QStringLiteral(": no such anchor");
        if (!text.contains(QStringLiteral("<html lang=\"%1\">").arg(language)))
            faults << address + QStringLiteral(": not a page in ") + language;
        return faults;
    }

    // The links and the style sheet of a page, resolved against it.
    QStringList linksOf(const QString& address) const
    {
        bool utf8 = false;
        const QString text = readText(QUrl(address).toLocalFile(), &utf8);
        QStringList links;
        for (const QString& target : captures({text}, QStringLiteral("(?:href)=\"([^\"]+)\"")))
            links << QUrl(address).resolved(QUrl(target)).toString();
        return links;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QProcess install;
        install.start(QStringLiteral(ROVIX_CMAKE), {"--install", QStringLiteral(ROVIX_BUILD_DIR), "--prefix",
                                                    m_root.path(), "--component", "help"});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("bin")));

        const QStringList qml = qmlTexts();
        // The page (and anchor) up to the end of the literal or of a quoted
        // attribute inside it.
        m_fixedPages = captures(qml, QStringLiteral("helpBase\\s*\\+\\s*\"/([^\"']+)"));
        m_environments = captures(qml, QStringLiteral("record\\(\"[^\"]+\",\\s*\"[^\"]+\",\\s*\"([^\"]+)\""));
        // The home screen's (?), the robot screen's troubleshooting link, the
        // tools panel's and the remote connection dialog's questions.
        QVERIFY2(m_fixedPages.contains("index.html"), qPrintable(m_fixedPages.join(", ")));
        QVERIFY2(m_fixedPages.contains("troubleshooting.html"), qPrintable(m_fixedPages.join(", ")));
        QVERIFY2(m_fixedPages.contains("faq.html#remote-connections"), qPrintable(m_fixedPages.join(", ")));
        QCOMPARE(m_environments.size(), 6);
    }

    void everyAddressLeadsToAPage_data()
    {
        QTest::addColumn<QString>("uiLanguage");
        QTest::addColumn<QString>("pageLanguage");
        for (const char* language : {"en", "en-GB", "de", "de-CH", "de_AT", "fr", "fr-CA", "it", "it-CH"})
            QTest::newRow(language) << language << QString::fromLatin1(language).left(2);
        // Languages without help pages read the English ones.
        for (const char* language : {"pl", "zh-CN", "zh-Hant-TW", "es", "ja", "el", "tr", "C"})
            QTest::newRow(language) << language << "en";
    }

    void everyAddressLeadsToAPage()
    {
        QFETCH(QString, uiLanguage);
        QFETCH(QString, pageLanguage);
        const QString base = tovra::help_base_url(m_root.filePath(QStringLiteral("bin")), uiLanguage);
        QVERIFY2(base.endsWith("/share/doc/rovix-suite/" + pageLanguage), qPrintable(base));

        QStringList addresses;
        for (const QString& page : m_fixedPages)
            addresses << base + "/" + page;
        for (const QString& folder : m_environments)
            addresses << tovra::locale_file(base + "/" + folder + ".%1.html", uiLanguage);
        // Thonny's install page, as the program's catalogues name it in that
        // language: every language has one.
        QLocale::setDefault(QLocale(uiLanguage));
        tovra::installLauncherCatalogues();
        const QString page = QCoreApplication::translate("Applications", "url-install-thonny-linux");
        removeInstalledCatalogues();
        QLocale::setDefault(QLocale::c());
        QVERIFY2(page.endsWith(".html") && !page.contains(':'), qPrintable(page)); // a page of the help
        addresses << base + "/" + page;

        QStringList faults;
        for (const QString& address : addresses) {
            faults << faultsOf(address, pageLanguage);
            for (const QString& link : linksOf(address)) {
                if (link.endsWith(".css"))
                    faults << (QFile::exists(QUrl(link).toLocalFile()) ? QStringList()
                                                                       : QStringList{"no " + link});
                else if (QUrl(link).isLocalFile())
                    faults << faultsOf(link, pageLanguage);
            }
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A language either has all the pages or none: a missing page would
    // send a user of that language to a dead link, not to English.
    void everyLanguageHasEveryPage()
    {
        const QDir docs(m_root.filePath(QStringLiteral("share/doc/rovix-suite")));
        QStringList english = QDir(docs.filePath("en")).entryList(QDir::Files, QDir::Name);
        english.replaceInStrings(".en.html", ".%1.html");
        QVERIFY(english.size() >= m_environments.size() + 4);
        for (const QString& language : kHelpLanguages) {
            QStringList pages = QDir(docs.filePath(language)).entryList(QDir::Files, QDir::Name);
            pages.replaceInStrings("." + language + ".html", ".%1.html");
            QCOMPARE(pages, english);
        }
        const QStringList folders = docs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(folders, QStringList({"de", "en", "fr", "it"}));
    }
};

QTEST_GUILESS_MAIN(HelpPagesTest)

#include "HelpPagesTest.moc"
