// The launcher's resources as the program sees them: every picture and page
// its screens name is compiled in, every drawing renders cleanly at 1x and 2x,
// the animated icons really move, the window icon loads and every
// description page is UTF-8 with the common style.

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QTextCodec>

namespace {

// The six launcher environments. Each test that walks the apps uses these names as folder names,
// and index i here matches icon i in namedResources.
const QStringList apps{"pivra", "pivra3", "scratch", "blockly", "studio", "thonny"};
// The interface languages of the description pages. Each app must have a desc.<language>.html for
// all six.
const QStringList languages{"de", "en", "fr", "it", "pl", "zh-CN"};

// The description pages share one style; the description pane shows them
// on its own background, so a page without it would look foreign.
const char* const pageStyle = "<style>\n"
                              "* { margin: 0; padding: 0; text-decoration: none; }\n"
                              "body { background-color: #271845; color: #ffffff; padding: 20px; }\n"
                              "p, li { font-family: roboto; font-size: 16px; font-weight: 200; }\n"
                              "p, ul { margin-bottom: 20px; }\n"
                              "p.title { font-weight: 500; }\n"
                              "ul { margin-left: 20px; }\n"
                              "a { color: #0a9eeb; font-weight: 500; }\n"
                              "</style>";

// Qt's SVG module reports drawing faults (unknown references, unsupported
// elements) as warnings of category "qt.svg" and renders on regardless.
QStringList svgWarnings;
// Set once by initTestCase to the handler that was installed before, so collectSvgWarnings can
// hand every message on to it.
QtMessageHandler previousHandler = nullptr;

// Message handler for the whole run. It keeps each non-debug message whose category starts with
// "qt.svg" in svgWarnings, then forwards every message so the test log still shows it.
void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && context.category && QByteArray(context.category).startsWith("qt.svg"))
        svgWarnings.append(message);
    previousHandler(type, context, message);
}

// Lists every file under a resource root, subfolders included, whose path ends with suffix. The
// list is sorted so data rows come in a stable order, and it is empty when nothing matches.
QStringList resourceFiles(const QString& root, const QString& suffix)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(suffix))
            files.append(file);
    }
    files.sort();
    return files;
}

// Every resource the launcher's screens name, as "qrc:" URLs.
QStringList namedResources()
{
    // Built in two parts: first the fixed assets, then for each app its icon, animated icon,
    // picture and one page per language.
    QStringList names;
    for (const char* asset :
         {"rovix-launcher.ico", "logo-rovix.svg", "launcher-icon-help.svg", "launcher-icon-menu.svg",
          "launcher-icon-help-blue.svg", "launcher-icon-close.svg", "update-icon.svg", "rovix.svg",
          "simulated_rovix.svg", "dummy_node.svg", "alert.svg", "usb-cable-and-dongle.svg",
          "one-rovix-one-dongle.svg", "multiple-rovix-one-dongle.svg", "remote_access.svg"})
        names.append(QStringLiteral("qrc:/assets/%1").arg(asset));
    // Paired with apps by index, so both lists must keep the same length and order; for example i
    // = 1 gives "qrc:/apps/pivra3/pivra_img.png".
    const QStringList icons{"launcher-icon-pivra.svg",   "pivra_img.png",
                            "launcher-icon-scratch.svg", "blockly-icon.svg",
                            "launcher-icon-studio.svg",  "launcher-icon-thonny-python.svg"};
    for (int i = 0; i < apps.size(); ++i) {
        const QString folder = QStringLiteral("qrc:/apps/%1/").arg(apps[i]);
        // Each app adds three names here and six pages below, nine in all; with the 15 assets that
        // makes 15 + 6 × 9 = 69 names.
        names << folder + icons[i] << folder + apps[i] + "-animated-icon.webp" << folder + "description.jpg";
        for (const QString& language : languages)
            names << folder + QStringLiteral("desc.%1.html").arg(language);
    }
    return names;
}

QString resourcePath(const QString& url)
{
    // Drops the three letters of the scheme so QFile reads from the compiled-in resources; callers
    // must pass a "qrc:" URL.
    return url.mid(3); // "qrc:/x" -> ":/x"
}

} // namespace

class LauncherResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    // Installed once before any test function runs; the returned handler is kept so messages can
    // be chained to it.
    void initTestCase() { previousHandler = qInstallMessageHandler(collectSvgWarnings); }

    void everyNamedResourceIsCompiledIn()
    {
        QStringList missing;
        // Every name is checked, so the failure message lists all missing resources at once rather
        // than only the first.
        for (const QString& name : namedResources())
            if (!QFile::exists(resourcePath(name)))
                missing.append(name);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Whatever the QML names literally must be there too: catches a picture
    // added to a screen but not to the resources (or a typo in its name).
    void everyResourceTheQmlNamesIsCompiledIn()
    {
        // A reference ends at a quote, an apostrophe, whitespace or a closing parenthesis, which
        // is how it ends inside a QML string or a url(...) call.
        const QRegularExpression reference(QStringLiteral("qrc:/(?:assets|apps)/[^\"'\\s)]+"));
        QStringList missing;
        int seen = 0;
        QDirIterator it(QStringLiteral(ROVIX_LAUNCHER_QML_DIR), {"*.qml"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile qml(it.next());
            // A QML file that cannot be read fails the test and names the file, instead of being
            // passed over.
            QVERIFY2(qml.open(QIODevice::ReadOnly), qPrintable(qml.fileName()));
            const QString text = QString::fromUtf8(qml.readAll());
            auto matches = reference.globalMatch(text);
            while (matches.hasNext()) {
                const QString name = matches.next().captured();
                ++seen;
                // A "%1" stands for each language of the description pages.
                QStringList expanded;
                // For example "qrc:/apps/thonny/desc.%1.html" becomes six paths, desc.de.html
                // through desc.zh-CN.html, and each one is checked.
                if (name.contains("%1")) {
                    for (const QString& language : languages)
                        expanded.append(QString(name).replace("%1", language));
                } else {
                    expanded.append(name);
                }
                for (const QString& file : expanded)
                    if (!QFile::exists(resourcePath(file)))
                        missing.append(QStringLiteral("%1 (%2)").arg(file, qml.fileName()));
            }
        }
        // Counts references, not files, so a QML tree that names no compiled-in picture is skipped
        // rather than reported as passing.
        if (seen == 0)
            QSKIP("the launcher's QML names no compiled-in picture yet");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
    }

    void drawingsRenderCleanlyAtOneAndTwoTimes_data()
    {
        QTest::addColumn<QString>("file");
        // Takes drawings from both roots; the check below fails the data function when the build
        // holds no drawing at all.
        QStringList files = resourceFiles(":/assets", ".svg") + resourceFiles(":/apps", ".svg");
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void drawingsRenderCleanlyAtOneAndTwoTimes()
    {
        QFETCH(QString, file);
        // Cleared for each row so only this file's warnings are judged.
        svgWarnings.clear();
        QSvgRenderer renderer(file);
        QVERIFY(renderer.isValid());
        // A drawing with an empty view box has nothing to scale, so the renders below would prove
        // nothing.
        QVERIFY(!renderer.viewBoxF().isEmpty());
        for (int scale : {1, 2}) {
            // The whole drawing is scaled to fill the image; a 24×24 default size gives a 48×48
            // image at scale 2.
            const QSize size = renderer.defaultSize() * scale;
            QImage image(size, QImage::Format_ARGB32);
            // Starting fully transparent lets the alpha count below see only what the renderer
            // drew.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            // Something visible was drawn, and not just a blot.
            int painted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    painted += qAlpha(image.pixel(x, y)) > 0;
            // More than a fiftieth of the pixels must be non-transparent. For 48×48 that is 2304 /
            // 50 = 46 by integer division, so at least 47 pixels must be painted.
            QVERIFY2(painted > image.width() * image.height() / 50, qPrintable(file));
        }
        // Checked after both scales, so a warning raised at either scale fails the row and all of
        // them are shown.
        QVERIFY2(svgWarnings.isEmpty(), qPrintable(svgWarnings.join("\n")));
    }

    void animatedIconsLoopForAboutASecondAndAHalf_data()
    {
        QTest::addColumn<QString>("file");
        // One row per app; both the folder and the file name use the app name, e.g.
        // ":/apps/thonny/thonny-animated-icon.webp".
        for (const QString& app : apps)
            QTest::newRow(qPrintable(app)) << QStringLiteral(":/apps/%1/%1-animated-icon.webp").arg(app);
    }

    void animatedIconsLoopForAboutASecondAndAHalf()
    {
        QFETCH(QString, file);
        QImageReader reader(file);
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QVERIFY(reader.supportsAnimation());
        QVERIFY2(reader.imageCount() > 1, "a single frame does not move");
        QCOMPARE(reader.loopCount(), -1); // for ever
        int totalMs = 0;
        QImage first;
        bool moves = false;
        // Frames are read in order. After each read, nextImageDelay gives that frame's display
        // time, which is summed into totalMs.
        for (int i = 0; i < reader.imageCount(); ++i) {
            const QImage frame = reader.read();
            QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
            totalMs += reader.nextImageDelay();
            // Every later frame is compared with the first; a single differing frame is enough to
            // set moves.
            if (first.isNull())
                first = frame;
            else
                moves = moves || frame != first;
            QVERIFY(frame.hasAlphaChannel());
            // Every frame must keep an alpha channel and be 512×512.
            QCOMPARE(frame.size(), QSize(512, 512));
        }
        QVERIFY(moves);
        // One loop must last between 1000 and 2000 ms; for example, 30 frames of 50 ms give 1500.
        QVERIFY2(totalMs >= 1000 && totalMs <= 2000, qPrintable(QString::number(totalMs)));
    }

    void windowIconHoldsTheUsualSizes()
    {
        QImageReader reader(QStringLiteral(":/assets/rovix-launcher.ico"));
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QList<int> sides;
        // Each image of the icon file is reached with jumpToImage, and each must be square with an
        // alpha channel.
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.hasAlphaChannel());
            sides.append(image.width());
        }
        // Each of these sides must be present; extra sizes are allowed.
        for (int side : {16, 24, 32, 48, 64, 128})
            QVERIFY2(sides.contains(side), qPrintable(QString::number(side)));
        const QIcon icon(QStringLiteral(":/assets/rovix-launcher.ico"));
        QVERIFY(!icon.isNull());
        // actualSize never exceeds the request, so this equals 32×32 only when the icon holds an
        // image at least that large.
        QCOMPARE(icon.actualSize(QSize(32, 32)), QSize(32, 32));
    }

    void picturesOfTheEnvironmentsLoad()
    {
        for (const QString& app : apps) {
            const QImage description(QStringLiteral(":/apps/%1/description.jpg").arg(app));
            QVERIFY2(!description.isNull(), qPrintable(app));
            QVERIFY(description.width() > description.height()); // a landscape picture
            // The picture must also be at least 800 pixels wide.
            QVERIFY(description.width() >= 800);
        }
        // pivra3's icon is the only PNG among the app icons, so its alpha channel and square shape
        // are checked on their own.
        const QImage icon(QStringLiteral(":/apps/pivra3/pivra_img.png"));
        QVERIFY(!icon.isNull());
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(icon.width(), icon.height());
        QVERIFY(icon.width() >= 60); // 30 units wide, sharp at 2x
    }

    void descriptionPagesShareTheStyleAndAreUtf8_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("language");
        for (const QString& app : apps)
            for (const QString& language : languages)
                QTest::newRow(qPrintable(app + "/" + language)) << app << language;
    }

    void descriptionPagesShareTheStyleAndAreUtf8()
    {
        QFETCH(QString, app);
        QFETCH(QString, language);
        QFile file(QStringLiteral(":/apps/%1/desc.%2.html").arg(app, language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QTextCodec::ConverterState state;
        // The converter state counts byte sequences that are not valid UTF-8, so a single bad byte
        // fails the page.
        const QString text =
            QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        QCOMPARE(state.invalidChars, 0);
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF")); // no byte-order mark before the doctype
        QVERIFY(text.contains(QLatin1String("<meta charset=\"utf-8\">")));
        // Compared as one exact text, line breaks and spacing included, so an edit to the style
        // must go to all 36 pages and to pageStyle.
        QVERIFY2(text.contains(QString::fromLatin1(pageStyle)), "the common style block differs");
        // Each page holds exactly one title paragraph.
        QCOMPARE(text.count(QLatin1String("<p class=\"title\">")), 1);
        QVERIFY(text.count(QLatin1String("<li>")) >= 3);
        QVERIFY2(text.contains(QLatin1String("(?)")), "the page should point to the help button");
        QVERIFY2(!text.contains(QLatin1String("href")), "the pages link nowhere outside");
        // The lang attribute must match the row's language exactly as written in languages, e.g.
        // "zh-CN".
        QVERIFY(text.contains(QStringLiteral("html lang=\"%1\"").arg(language)));
        if (app == QLatin1String("thonny")) {
            // Only the Thonny page must carry these; its origin may be written in Latin letters or
            // in Chinese.
            QVERIFY2(text.contains(QLatin1String("MIT")), "the Thonny page names its licence");
            QVERIFY2(text.contains(QLatin1String("Tartu")) || text.contains(QStringLiteral("塔尔图")),
                     "the Thonny page names its origin");
        }
    }

    // What the pages say of the suite must be so in this build: there is no
    // package of the suite to be "not included in", and Thonny is started
    // without any connection details (it gets neither robot nor password).
    void descriptionsSayWhatTheSuiteDoes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("noConnectionDetails");
        // Each row pairs a language with the phrase its Thonny page must contain word for word.
        QTest::newRow("en") << "en"
                            << "passes it no connection details";
        QTest::newRow("de") << "de"
                            << "übergibt ihm keine Verbindungsdaten";
        QTest::newRow("fr") << "fr"
                            << "sans lui transmettre de données de connexion";
        QTest::newRow("it") << "it"
                            << "senza passargli dati di connessione";
        QTest::newRow("pl") << "pl"
                            << "nie przekazuje mu żadnych danych połączenia";
        QTest::newRow("zh-CN") << "zh-CN"
                               << "不会向它传递任何连接信息";
    }

    void descriptionsSayWhatTheSuiteDoes()
    {
        QFETCH(QString, language);
        QFETCH(QString, noConnectionDetails);
        // Every one of these words is checked against every page of the row's language, not only
        // the word of that language.
        const QStringList packageWords{"Debian",    "package", "Paket", "paquet",
                                       "pacchetto", "pakiet",  "软件包"};
        for (const QString& app : apps) {
            QFile file(QStringLiteral(":/apps/%1/desc.%2.html").arg(app, language));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString& word : packageWords)
                QVERIFY2(!text.contains(word), qPrintable(file.fileName() + ": " + word));
            // Only Thonny's page must hold the phrase, while the package words apply to all six
            // apps.
            if (app == QLatin1String("thonny"))
                QVERIFY2(text.contains(noConnectionDetails), qPrintable(file.fileName()));
        }
    }
};

// QTEST_MAIN rather than the GUI-less main, since painting, QIcon and the image readers need a GUI
// application object.
QTEST_MAIN(LauncherResourcesTest)
#include "LauncherResourcesTest.moc"
