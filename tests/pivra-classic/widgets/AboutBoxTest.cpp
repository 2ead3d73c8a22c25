/*
 * Checks the About dialog and the row helpers it is built from, mostly as Qt data-driven tests,
 * where each X_data slot adds columns and named rows and X fetches them with QFETCH and runs once
 * per row. The helpers in the anonymous namespace find the tab widget, map a tab title to its
 * index in the order shown, and read the rich text of its labels or of its list rows.
 * pivraParameters gives the baseline that each test copies and changes one field of. initTestCase
 * registers the resource bundle first, which the icon and translation tests read from.
 */
#include "AboutBox.h"
#include "AboutRows.h"
#include "Contributors.h"
#include "VelkorVersion.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

// Registers the dialog's catalogue bundle; generated with the bundle.
int qInitResources_velkorqtabout();

using Velkor::AboutBox;
using Velkor::Contributor;
namespace AboutRows = Velkor::AboutRows;

namespace {

// The editor's own parameters; tests copy them and change one field to see its effect.
AboutBox::Parameters pivraParameters()
{
    AboutBox::Parameters parameters;
    parameters.name = "Rovix Pivra";
    parameters.iconPath = ":/images/icons/rovixpivra.svgz";
    parameters.description =
        "The Visual Programming Language (Pivra) for the Rovix robot allows to program by "
        "associating event and actions blocks.";
    parameters.helpUrl = QUrl("https://www.velkor.org/pivra/help/");
    parameters.tags = {"core", "pivra", "packaging", "translation"};
    return parameters;
}

QStringList tabTitles(const AboutBox& box)
{
    // Every box is expected to hold a tab widget; the titles come back in the order the tabs are
    // shown.
    const auto* tabs = box.findChild<QTabWidget*>();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// The rich texts of the rows of the list on the tab with that title.
QStringList rowsOfTab(const AboutBox& box, const QString& title)
{
    const auto* tabs = box.findChild<QTabWidget*>();
    // The title is looked up among the shown titles, so the index follows tab order.
    const int index = tabTitles(box).indexOf(title);
    const auto* list = tabs->widget(index)->findChild<QListWidget*>();
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << qobject_cast<QLabel*>(list->itemWidget(list->item(i)))->text();
    return rows;
}

QString labelOfTab(const AboutBox& box, const QString& title)
{
    const auto* tabs = box.findChild<QTabWidget*>();
    // The text of the first label found under that tab.
    return tabs->widget(tabTitles(box).indexOf(title))->findChild<QLabel*>()->text();
}

// The expected rows come from the same public lists and the same isListed filter, in list order,
// so the test checks that the dialog keeps that filter and that order.
QStringList expectedRows(const std::vector<Contributor>& list, const std::set<std::string>& tags)
{
    QStringList rows;
    for (const Contributor& contributor : list) {
        if (AboutRows::isListed(contributor, tags))
            rows << AboutRows::contributorRow(contributor);
    }
    return rows;
}

} // namespace

class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tagRule_data();
    void tagRule();
    void creditTabsListWhatTheTagsSelect_data();
    void creditTabsListWhatTheTagsSelect();
    void emailConversion_data();
    void emailConversion();
    void contributorRows_data();
    void contributorRows();
    void institutionAndGrantRows();
    void helpLinkText_data();
    void helpLinkText();
    void tabsAndUsage_data();
    void tabsAndUsage();
    void aboutAndLibrariesTexts();
    void headerIconAndTitle();
    void closeButtonClosesTheDialog();
    void cataloguesTranslateTheDialog();
};

void AboutBoxTest::initTestCase()
{
    // The generated function returns 1 once the bundle is registered; the ":/" paths used later
    // depend on it.
    QCOMPARE(qInitResources_velkorqtabout(), 1);
}

// A contributor is listed when it shares a tag with the program, or carries exactly "all"; tags
// compare case by case, so "PIVRA" and "ALL" match nothing, and with no program tags only "all"
// lists.
void AboutBoxTest::tagRule_data()
{
    QTest::addColumn<QStringList>("contributorTags");
    QTest::addColumn<QStringList>("programTags");
    QTest::addColumn<bool>("listed");

    QTest::newRow("one tag in common")
        << QStringList{"studio", "pivra"} << QStringList{"core", "pivra"} << true;
    QTest::newRow("no tag in common") << QStringList{"studio"} << QStringList{"core", "pivra"} << false;
    QTest::newRow("all is listed everywhere") << QStringList{"all"} << QStringList{"pivra"} << true;
    QTest::newRow("all with no program tags") << QStringList{"all"} << QStringList{} << true;
    QTest::newRow("no program tags") << QStringList{"pivra"} << QStringList{} << false;
    QTest::newRow("case matters") << QStringList{"PIVRA"} << QStringList{"pivra"} << false;
    QTest::newRow("ALL is no wildcard") << QStringList{"ALL"} << QStringList{"pivra"} << false;
    QTest::newRow("no tags at all") << QStringList{} << QStringList{"pivra"} << false;
}

void AboutBoxTest::tagRule()
{
    QFETCH(QStringList, contributorTags);
    QFETCH(QStringList, programTags);
    QFETCH(bool, listed);

    // The fields are, in order, name, e-mail, web, role and tags, as in the rows of
    // contributorRows.
    Contributor contributor{"Team", "", "", "Role", {}};
    for (const QString& tag : contributorTags)
        contributor.tags.insert(tag.toStdString());
    std::set<std::string> tags;
    for (const QString& tag : programTags)
        tags.insert(tag.toStdString());
    QCOMPARE(AboutRows::isListed(contributor, tags), listed);
}

// Three tag sets: the editor's, none at all, and one that is another tool's.
void AboutBoxTest::creditTabsListWhatTheTagsSelect_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("the editor's tags") << QStringList{"core", "pivra", "packaging", "translation"};
    QTest::newRow("no tags: only records for all") << QStringList{};
    QTest::newRow("the firmware tool's tags") << QStringList{"rovix-suite"};
}

void AboutBoxTest::creditTabsListWhatTheTagsSelect()
{
    QFETCH(QStringList, tags);
    AboutBox::Parameters parameters = pivraParameters();
    // The baseline tags are cleared so that only this row's tags select records.
    parameters.tags.clear();
    for (const QString& tag : tags)
        parameters.tags.insert(tag.toStdString());
    AboutBox box(nullptr, parameters);

    const QStringList authors = expectedRows(Velkor::authorList, parameters.tags);
    // Every tag set, even the empty one, is expected to select at least one author.
    QVERIFY(!authors.isEmpty());
    QCOMPARE(rowsOfTab(box, "Authors"), authors);

    // The Thanks To tab lists the filtered thanks rows first, then every supporting institution
    // and every grant with no filter applied.
    QStringList thanks = expectedRows(Velkor::thanksList, parameters.tags);
    for (const auto& institution : Velkor::supportingInstitutions)
        thanks << AboutRows::institutionRow(institution);
    for (const auto& grant : Velkor::grants)
        thanks << AboutRows::grantRow(grant);
    QCOMPARE(rowsOfTab(box, "Thanks To"), thanks);
    // With no tags only records tagged "all" are selected, and each checked row must name one of
    // the two teams.
    if (tags.isEmpty()) {
        for (const QString& row :
             authors + thanks.mid(0, thanks.size() - int(Velkor::supportingInstitutions.size())))
            QVERIFY2(row.contains("The Rovix Suite team") || row.contains("The Qt Project"), qPrintable(row));
    }
}

void AboutBoxTest::emailConversion_data()
{
    QTest::addColumn<QString>("spelled");
    QTest::addColumn<QString>("address");

    QTest::newRow("one at, two dots") << "team at mail dot velkor dot org"
                                      << "team@mail.velkor.org";
    QTest::newRow("words without spaces stay") << "cat at data dot org"
                                               << "cat@data.org";
    QTest::newRow("at and dot glued to words") << "atdot at dotat dot at"
                                               << "atdot@dotat.at";
    QTest::newRow("already an address") << "a@b.c"
                                        << "a@b.c";
    QTest::newRow("empty") << ""
                           << "";
}

void AboutBoxTest::emailConversion()
{
    QFETCH(QString, spelled);
    QFETCH(QString, address);
    QCOMPARE(AboutRows::emailAddress(spelled.toStdString()), address);
}

// A row is the bold name, the role and a line break, then for each link a space and an anchor,
// e-mail first; the e-mail is turned into a mailto address.
void AboutBoxTest::contributorRows_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("row");

    QTest::newRow("name and role only") << ""
                                        << ""
                                        << "<b>Team</b><br/>Role<br/>";
    QTest::newRow("with e-mail") << "t at v dot org"
                                 << ""
                                 << "<b>Team</b><br/>Role<br/> <a href=\"mailto:t@v.org\">email</a>";
    QTest::newRow("with web") << ""
                              << "https://v.org"
                              << "<b>Team</b><br/>Role<br/> <a href=\"https://v.org\">web</a>";
    QTest::newRow("with both") << "t at v dot org"
                               << "https://v.org"
                               << "<b>Team</b><br/>Role<br/> <a href=\"mailto:t@v.org\">email</a> "
                                  "<a href=\"https://v.org\">web</a>";
}

void AboutBoxTest::contributorRows()
{
    QFETCH(QString, email);
    QFETCH(QString, web);
    QFETCH(QString, row);
    const Contributor contributor{"Team", email.toStdString(), web.toStdString(), "Role", {"all"}};
    QCOMPARE(AboutRows::contributorRow(contributor), row);
}

// An empty grant number drops the " grant N" part and keeps the rest.
void AboutBoxTest::institutionAndGrantRows()
{
    QCOMPARE(AboutRows::institutionRow({"Lab", "https://lab.org"}),
             QString("<b>Lab</b><br/><a href=\"https://lab.org\">web</a>"));
    QCOMPARE(AboutRows::grantRow({"Fund", "42-7", "Robots at school"}),
             QString("<b>Fund</b> grant 42-7<br/>Robots at school"));
    QCOMPARE(AboutRows::grantRow({"Fund", "", "Robots at school"}),
             QString("<b>Fund</b><br/>Robots at school"));
}

// The shown text drops the scheme, the user information and a final slash, and keeps the host,
// port, path and query.
void AboutBoxTest::helpLinkText_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("text");

    QTest::newRow("path with final slash")
        << QUrl("https://www.velkor.org/pivra/help/") << "www.velkor.org/pivra/help";
    QTest::newRow("user information dropped") << QUrl("https://me:pw@velkor.org/x") << "velkor.org/x";
    QTest::newRow("port and query kept")
        << QUrl("https://velkor.org:8080/a?lang=fr") << "velkor.org:8080/a?lang=fr";
}

void AboutBoxTest::helpLinkText()
{
    QFETCH(QUrl, url);
    QFETCH(QString, text);
    QCOMPARE(AboutRows::helpLinkText(url), text);

    // The About tab is expected to link the full URL under the short text.
    AboutBox::Parameters parameters = pivraParameters();
    parameters.helpUrl = url;
    AboutBox box(nullptr, parameters);
    QVERIFY(labelOfTab(box, "About").contains(QString("<a href=\"%1\">%2</a>").arg(url.toString(), text)));
}

// The Usage tab appears only for a non-empty usage text, right after About.
void AboutBoxTest::tabsAndUsage_data()
{
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QStringList>("tabs");

    QTest::newRow("no usage") << "" << QStringList{"About", "Authors", "Thanks To", "Libraries"};
    QTest::newRow("with usage") << "pivra [file]"
                                << QStringList{"About", "Usage", "Authors", "Thanks To", "Libraries"};
}

void AboutBoxTest::tabsAndUsage()
{
    QFETCH(QString, usage);
    QFETCH(QStringList, tabs);
    AboutBox::Parameters parameters = pivraParameters();
    parameters.usage = usage;
    AboutBox box(nullptr, parameters);
    QCOMPARE(tabTitles(box), tabs);
    if (!usage.isEmpty())
        QCOMPARE(labelOfTab(box, "Usage"), usage);
}

void AboutBoxTest::aboutAndLibrariesTexts()
{
    AboutBox::Parameters parameters = pivraParameters();
    // With no help URL the About text has no online-information sentence.
    parameters.helpUrl = QUrl();
    AboutBox box(nullptr, parameters);

    const QString about = labelOfTab(box, "About");
    QVERIFY(about.startsWith("<p>" + parameters.description + "</p><p>This program is part of Velkor"));
    QVERIFY(!about.contains("more information online"));

    const QString libraries = labelOfTab(box, "Libraries");
    QVERIFY(libraries.startsWith("The following software are used in Velkor:<ul>"));
    // Three library entries are expected; the Velkor one carries the build's version, revision and
    // protocol version 9, and the Qt one the version of the Qt loaded at run time.
    QCOMPARE(libraries.count("<li style=\"margin-top:5px; margin-bottom:5px;\">"), 3);
    QVERIFY(libraries.contains(
        QString("\">Velkor</a></b> version %1<br/>build version %2, protocol version 9</li>")
            .arg(VELKOR_VERSION, VELKOR_REVISION)));
    QVERIFY(libraries.contains(QString("\">Qt</a></b> version %1</li>").arg(qVersion())));
}

void AboutBoxTest::headerIconAndTitle()
{
    // The header is found by its inline style rather than by position.
    AboutBox box(nullptr, pivraParameters());
    QCOMPARE(box.windowTitle(), QString("About Rovix Pivra"));
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    const auto header = std::find_if(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text().contains("font-size: large");
    });
    QVERIFY(header != labels.end());
    QCOMPARE((*header)->text(),
             QString("<p style=\"font-size: large\">Rovix Pivra</p><p>Version %1</p>").arg(VELKOR_VERSION));

    // The icon is the first label with a pixmap, drawn at 64 by 64.
    const auto icon = std::find_if(labels.begin(), labels.end(),
                                   [](QLabel* label) { return !label->pixmap(Qt::ReturnByValue).isNull(); });
    QVERIFY(icon != labels.end());
    const QImage picture = (*icon)->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(picture.size(), QSize(64, 64));
    bool drawn = false;
    // Looks for any pixel with alpha above zero; this is asserted only when the build has the
    // editor's images.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            drawn = drawn || picture.pixelColor(x, y).alpha() > 0;
#ifdef ROVIX_HAVE_PIVRA_IMAGES
    QVERIFY(drawn);
#endif

    // A path that holds no picture leaves the icon transparent.
    AboutBox::Parameters parameters = pivraParameters();
    // A path with no picture still gives a 64 by 64 pixmap, whose centre pixel must be fully
    // transparent.
    parameters.iconPath = "/nonexistent/icon.svgz";
    AboutBox missing(nullptr, parameters);
    for (QLabel* label : missing.findChildren<QLabel*>()) {
        const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
        if (pixmap.isNull())
            continue;
        QCOMPARE(pixmap.size(), QSize(64, 64));
        QCOMPARE(pixmap.toImage().pixelColor(32, 32).alpha(), 0);
    }
}

void AboutBoxTest::closeButtonClosesTheDialog()
{
    AboutBox box(nullptr, pivraParameters());
    // exec() runs a local event loop, and this zero-delay timer fires inside it, so the click
    // lands while the dialog is open and lets exec() return.
    QTimer::singleShot(0, &box, [&box]() {
        QPushButton* close = box.findChild<QPushButton*>();
        QCOMPARE(close->text(), QString("close"));
        QTest::mouseClick(close, Qt::LeftButton);
    });
    box.exec();
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::cataloguesTranslateTheDialog()
{
    // Each of the eleven languages needs its catalogue in the bundle.
    for (const char* language : {"de", "el", "en", "es", "fr", "it", "ja", "pl", "ru", "tr", "zh"})
        QVERIFY2(QFile::exists(QString(":/qtabout_%1.qm").arg(language)), language);

    QTranslator french;
    // The loader looks under ":/" for "qtabout_" plus a name built from the French locale, which
    // finds the French catalogue.
    QVERIFY(french.load(QLocale(QLocale::French, QLocale::France), "qtabout_", QString(), ":/"));
    QCoreApplication::installTranslator(&french);
    AboutBox box(nullptr, pivraParameters());
    // The translator is removed before the texts are read, so the dialog must translate them when
    // it is built.
    QCoreApplication::removeTranslator(&french);
    QCOMPARE(box.windowTitle(), QString("À propos de Rovix Pivra"));
    QCOMPARE(tabTitles(box), (QStringList{"À propos", "Auteurs", "Remerciements", "Bibliothèques"}));
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
