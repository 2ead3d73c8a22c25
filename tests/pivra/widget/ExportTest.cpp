// Exporting the program as an image.

#include "WidgetFixture.h"

#include "FileSizeLimit.h"
#include "Scene.h"
#include "SnapshotWriter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <sys/resource.h>

namespace Velkor::RovixPivra::Test {
namespace {

class ExportTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        load(program(true, {set({event("clap"), stateFilter({1, 0, 0, 0}), action("move", {5, 5})}),
                            set({event("button", {1, 0, 0, 0, 0}), action("sound", {1})})}));
        // Both keys are removed rather than set empty: a later test requires QSettings().contains
        // to be false after a cancelled dialog, which a key left over from an earlier test would
        // break.
        QSettings().remove("RovixPivra/snapshotFileName");
        QSettings().remove("RovixPivra/snapshotScript");
    }

    // What one pass through the export saw. The proposal is read before the test overwrites it,
    // and an empty warning means no message box appeared.
    struct Seen
    {
        QString proposed;       // the name the dialog proposed
        QString proposedFilter; // the filter it opened on
        QString warning;        // the text of the warning after it, if any
        // Kept so a test can require plain text, in which markup inside a file name is shown as it
        // is typed rather than rendered.
        Qt::TextFormat warningFormat = Qt::AutoText;
    };

    // Runs the export, answering its file dialog with `fileName` and
    // `filter`, and closing the warning that may follow.
    Seen exportThroughDialog(const QString& fileName, const QString& filter)
    {
        // The modal answer is registered before saveSnapshot so that it handles the dialog that
        // call opens.
        Seen seen;
        answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // value(0) yields an empty string if nothing is selected, where indexing would assert.
            seen.proposed = dialog->selectedFiles().value(0);
            seen.proposedFilter = dialog->selectedNameFilter();
            dialog->selectNameFilter(filter);
            typeFileName(*dialog, fileName);
            // Replacing a file is what the tests are after: no question.
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
            // Invoked by name as a slot, so the dialog's exec ends and saveSnapshot can go on.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // A message box after the dialog is modal too and would block saveSnapshot. Polling every
        // 10 ms records its text and closes it with Ok. The timer is stopped when this function
        // returns and the timer is destroyed.
        QTimer warning;
        QObject::connect(&warning, &QTimer::timeout, [&] {
            // The file dialog is also the active modal widget for a while; the cast fails for it,
            // so only a message box is answered here.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.warning = box->text();
                seen.warningFormat = box->textFormat();
                box->done(QMessageBox::Ok);
            }
        });
        warning.start(10);
        // Returns only after the dialog and any warning have closed; both callbacks run inside its
        // modal loops.
        widget->saveSnapshot();
        return seen;
    }

    // Fills the dialog's name field as a user types into it. selectFile()
    // is no substitute: it leaves the field alone once the field has the
    // focus, which depends on when the window manager activates the dialog.
    static void typeFileName(QFileDialog& dialog, const QString& fileName)
    {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(fileName);
        // The field's text reaches selectedFiles through the dialog's own handling. Waiting until
        // the list is exactly the typed name makes sure accept sees it. The streamed list shows
        // what was selected if the wait times out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.selectedFiles() == QStringList{fileName}; }))
            << dialog.selectedFiles().join(QLatin1Char(',')).toStdString();
    }

    // Deleted with its contents when the fixture is destroyed, so files written by one test never
    // reach the next.
    QTemporaryDir dir;
};

// Must match the dialog's filter texts exactly: selectNameFilter and the proposedFilter
// comparisons use them as plain strings.
const QString rasterFilter = "Images (*.png *.jpg *.bmp *.ppm *.tiff)";
const QString vectorFilter = "Scalable Vector Graphics (*.svg)";

// withSuffix appends .png or .svg only when the last path component has no suffix. The dot in the
// folder p.v2 does not count. An existing suffix is kept even when it disagrees with the chosen
// kind, as with prog.jpg and vector chosen.
TEST(SnapshotName, SuffixIsAddedOnlyWhenTheFileNameHasNone)
{
    const struct
    {
        const char* typed;
        bool vector;
        const char* written;
    } cases[] = {
        {"/home/p/prog", false, "/home/p/prog.png"},       {"/home/p/prog", true, "/home/p/prog.svg"},
        {"/home/p.v2/prog", false, "/home/p.v2/prog.png"}, {"/home/p/prog.jpg", false, "/home/p/prog.jpg"},
        {"/home/p/prog.jpg", true, "/home/p/prog.jpg"},    {"/home/p/prog.svg", true, "/home/p/prog.svg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapshotWriter::withSuffix(c.typed, c.vector), c.written) << c.typed;
}

// A suffix naming svg, in any case, means vector whatever was chosen; png or jpg means raster. A
// suffix that names no format, such as .v2, leaves the chosen filter to decide. A folder named
// p.svg does not count as a suffix.
TEST(SnapshotName, FormatIsTheSuffixsWhenItNamesOneElseTheChosenFilters)
{
    const struct
    {
        const char* name;
        bool vectorChosen;
        bool vector;
    } cases[] = {
        {"/home/p/prog.svg", false, true},  {"/home/p/prog.SVG", false, true},
        {"/home/p/prog.png", true, false},  {"/home/p/prog.jpg", true, false},
        {"/home/p/prog.v2", true, true},    {"/home/p/prog.v2", false, false},
        {"/home/p.svg/prog", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapshotWriter::isVector(c.name, c.vectorChosen), c.vector)
            << c.name << " " << c.vectorChosen;
}

// The stored image is proposed only when it was stored for the current script; an empty stored
// script matches only an empty current one. Otherwise the proposal is the script's name as a PNG
// beside it, else program.png in the documents folder. A stored folder is used as the folder, with
// the same naming rule. A real temporary folder is used so that path exists on disk.
TEST(SnapshotName, ProposalIsTheLastImageOfTheSameScriptElseBesideTheScriptElseInTheDocuments)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString docs = QStringLiteral("/home/p/Documents");
    const struct
    {
        QString stored;
        QString storedScript;
        QString script;
        QString proposed;
    } cases[] = {
        {folder + "/drawing.png", "/work/robot.kesh", "/work/robot.kesh", folder + "/drawing.png"},
        {folder + "/drawing.svg", "", "", folder + "/drawing.svg"},
        // Made for another program, or for the program before it was saved.
        {folder + "/drawing.svg", "/work/robot.kesh", "/work/anna.kesh", "/work/anna.png"},
        {folder + "/drawing.svg", "", "/work/anna.kesh", "/work/anna.png"},
        {folder + "/drawing.svg", "/work/robot.kesh", "", docs + "/program.png"},
        {"", "", "/work/robot.kesh", "/work/robot.png"},
        {"", "", "", docs + "/program.png"},
        // A folder, as the documents folder once was, is no file name.
        {folder, "/work/robot.kesh", "/work/robot.kesh", folder + "/robot.png"},
        {folder, "", "", folder + "/program.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapshotWriter::proposedName(c.stored, c.storedScript, c.script, docs, "program"),
                  c.proposed)
            << c.stored.toStdString() << " " << c.storedScript.toStdString() << " " << c.script.toStdString();
}

// The image has the scene rect's size. PNG keeps the unpainted margin transparent, while BMP and
// JPEG get a near-white fill. The check is qGray above 250, not equality, because JPEG compression
// can shift colours.
TEST_F(ExportTest, RasterHasTheSceneSizeAndAFilledBackground)
{
    const QSize size = scene().sceneRect().size().toSize();
    const struct
    {
        const char* name;
        QRgb corner;
    } cases[] = {
        {"p.png", qRgba(0, 0, 0, 0)}, {"p.bmp", qRgb(255, 255, 255)}, {"p.jpg", qRgb(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        QString error;
        ASSERT_TRUE(SnapshotWriter::writeRaster(scene(), path, &error)) << error.toStdString();
        const QImage image(path);
        ASSERT_EQ(image.size(), size);
        // The top left corner lies in the margin, which the scene leaves unpainted.
        const QRgb corner = image.pixel(0, 0);
        // A zero alpha in the table selects the transparent check; no exact corner colour is
        // compared.
        if (qAlpha(c.corner) == 0)
            EXPECT_EQ(qAlpha(corner), 0);
        else
            EXPECT_GT(qGray(corner), 250);
    }
}

// The viewBox must be the scene rect itself, origin included, so SVG coordinates match the
// scene's. The title names the script passed in.
TEST_F(ExportTest, SvgCarriesTheViewBoxAndTitle)
{
    const QString path = dir.filePath("p.svg");
    QString error;
    ASSERT_TRUE(SnapshotWriter::writeSvg(scene(), path, "/work/prog.kesh", &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QDomDocument svg = parse(QString::fromUtf8(file.readAll()));
    const QDomElement root = svg.documentElement();
    const QRectF rect = scene().sceneRect();
    // Four numbers separated by single spaces; any other separator gives a list of another size
    // and fails the size check.
    const QStringList box = root.attribute("viewBox").split(' ');
    ASSERT_EQ(box.size(), 4);
    EXPECT_DOUBLE_EQ(box[0].toDouble(), rect.x());
    EXPECT_DOUBLE_EQ(box[1].toDouble(), rect.y());
    EXPECT_DOUBLE_EQ(box[2].toDouble(), rect.width());
    EXPECT_DOUBLE_EQ(box[3].toDouble(), rect.height());
    EXPECT_EQ(root.firstChildElement("title").text(), "Pivra program /work/prog.kesh");
}

// With robot.kesh open and an empty stored name, the dialog proposes robot.png on the raster
// filter. Typing drawing with the vector filter writes drawing.svg and stores that full path. The
// second export shows that the raster filter adds .png and writes at the scene's size.
TEST_F(ExportTest, DialogChoosesFormatAndRemembersTheName)
{
    log().openedFile = dir.filePath("robot.kesh");
    // Covers an empty stored value, as opposed to the missing key left by SetUp; both must count
    // as nothing stored.
    QSettings().setValue("RovixPivra/snapshotFileName", QString());
    const Seen seen = exportThroughDialog(dir.filePath("drawing"), vectorFilter);
    EXPECT_EQ(QFileInfo(seen.proposed).fileName(), "robot.png");
    EXPECT_EQ(seen.proposedFilter, rasterFilter);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("drawing.svg")));
    EXPECT_EQ(QSettings().value("RovixPivra/snapshotFileName").toString(), dir.filePath("drawing.svg"));

    exportThroughDialog(dir.filePath("picture"), rasterFilter);
    EXPECT_EQ(QImage(dir.filePath("picture.png")).size(), scene().sceneRect().size().toSize());
}

// After program.svg is written, the next dialog proposes it and opens on the vector filter.
// Keeping the name with the raster filter still writes SVG, with no warning, because the suffix
// decides the format.
TEST_F(ExportTest, AnSvgNameIsProposedAndWrittenAsSvgWhateverTheFilter)
{
    log().openedFile.clear();
    const QString path = dir.filePath("program.svg");
    exportThroughDialog(path, vectorFilter);

    const Seen seen = exportThroughDialog(path, rasterFilter);
    EXPECT_EQ(seen.proposed, path);
    EXPECT_EQ(seen.proposedFilter, vectorFilter);
    EXPECT_TRUE(seen.warning.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(parse(QString::fromUtf8(file.readAll())).documentElement().tagName(), "svg");

    // And a raster name is written as such with the vector filter chosen.
    exportThroughDialog(dir.filePath("program.png"), vectorFilter);
    EXPECT_EQ(QImage(dir.filePath("program.png")).size(), scene().sceneRect().size().toSize());
}

// For robot.kesh the last image is proposed again. After another script is opened, the proposal
// becomes that script's name with .png, not the stored image.
TEST_F(ExportTest, TheLastImageIsProposedOnlyForTheProgramItWasMadeFor)
{
    log().openedFile = dir.filePath("robot.kesh");
    exportThroughDialog(dir.filePath("program.svg"), vectorFilter);
    EXPECT_EQ(exportThroughDialog(dir.filePath("again.svg"), vectorFilter).proposed,
              dir.filePath("program.svg"));

    log().openedFile = dir.filePath("pupil-anna.kesh");
    const Seen seen = exportThroughDialog(dir.filePath("anna.png"), rasterFilter);
    EXPECT_EQ(seen.proposed, dir.filePath("pupil-anna.png"));
    EXPECT_EQ(seen.proposedFilter, rasterFilter);
}

// The dialog is rejected, so nothing is written. The full path is compared only when the documents
// folder exists, because the test machine may lack one.
TEST_F(ExportTest, WithNothingStoredTheDialogProposesAnImageInTheDocumentsFolder)
{
    log().openedFile.clear();
    QString proposed;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    widget->saveSnapshot();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QFileInfo(proposed).fileName(), "program.png");
    // The dialog opens a folder that exists; the documents folder may not.
    if (QFileInfo(documents).isDir()) {
        EXPECT_EQ(proposed, QDir(documents).filePath("program.png"));
    }
    // Cancelled: nothing chosen, nothing stored.
    EXPECT_FALSE(QSettings().contains("RovixPivra/snapshotFileName"));
}

// A folder in the way makes both writers fail with a message. Each dialog export below then fails
// with a warning quoting the path and the system's text for the errno, in plain text. A final
// proposal of program.png shows that no failed name was stored.
TEST_F(ExportTest, FailedWriteIsReportedWithItsReasonAndNotProposedAgain)
{
    // A folder of that name stands where the image should go.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    QString error;
    EXPECT_FALSE(SnapshotWriter::writeRaster(scene(), dir.filePath("taken.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(SnapshotWriter::writeSvg(scene(), dir.filePath("taken.png"), QString(), &error));
    EXPECT_FALSE(error.isEmpty());

    // Refused by the system whoever the user is.
    {
        // An empty regular file, so a path that uses it as a folder fails with ENOTDIR.
        QFile file(dir.filePath("notes.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {dir.filePath("gone/p.png"), qt_error_string(ENOENT)},
        {dir.filePath("notes.txt/p.svg"), qt_error_string(ENOTDIR)},
        // The name, in a folder of its own that does not exist, as text.
        {dir.filePath("<font color=red size=6>BIG RED</font>.png"), qt_error_string(ENOENT)},
    };
    // With no script open and nothing stored, the proposal would be program.png; a stored failed
    // path would replace it.
    log().openedFile.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Seen seen = exportThroughDialog(c.path, rasterFilter);
        EXPECT_EQ(seen.warning, "The image could not be written to " + c.path + ": " + c.reason + ".");
        EXPECT_EQ(seen.warningFormat, Qt::PlainText);
    }
    const QString proposed = exportThroughDialog(dir.filePath("p.png"), rasterFilter).proposed;
    EXPECT_EQ(QFileInfo(proposed).fileName(), "program.png");
}

// The suffix .txt is not an image format, so writing fails. The old content must survive, no other
// file may be left in the folder, and the dialog must report the same error text that writeRaster
// gave.
TEST_F(ExportTest, FailedExportLeavesTheFileItWasToReplace)
{
    // No image format is written under this suffix.
    const QString path = dir.filePath("notes.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Returns a marker when the file cannot be opened, so a missing file shows up in the failure
    // instead of looking like empty content.
    const auto content = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    QString error;
    EXPECT_FALSE(SnapshotWriter::writeRaster(scene(), path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(content(), "kept");

    EXPECT_EQ(exportThroughDialog(path, rasterFilter).warning,
              "The image could not be written to " + path + ": " + error + ".");
    EXPECT_EQ(content(), "kept");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.txt"});
}

// Past the user's file-size limit the image cannot be written whole: it is
// not put in place of the file it was to replace.
TEST_F(ExportTest, ExportPastTheFileSizeLimitLeavesTheFileItWasToReplace)
{
    // As the editor starts: such a write fails instead of ending it.
    rovix::file_size_limit::failWritesPastTheLimit();
    // Both files are filled first, so each writer has something to replace.
    const QStringList names{"p.png", "p.svg"};
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Bytes enough for the start of either image, not for all of it.
    constexpr rlim_t kFileSizeLimit = 100;
    // Only the soft limit is lowered; keeping the hard limit lets the process raise it again
    // without privilege.
    const rlimit bound{kFileSizeLimit, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &bound), 0);
    bool rasterWritten = false;
    bool svgWritten = false;
    QString rasterError;
    QString svgError;
    {
        // Restores the limit when the block ends, before any assertion runs, so the test
        // framework's output and later tests can write past 100 bytes.
        const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_FSIZE, &saved); });
        rasterWritten = SnapshotWriter::writeRaster(scene(), dir.filePath("p.png"), &rasterError);
        svgWritten = SnapshotWriter::writeSvg(scene(), dir.filePath("p.svg"), QString(), &svgError);
    }
    EXPECT_FALSE(rasterWritten);
    EXPECT_FALSE(svgWritten);
    // Both writers must report the system's EFBIG text, not a generic message.
    EXPECT_EQ(rasterError, qt_error_string(EFBIG));
    EXPECT_EQ(svgError, qt_error_string(EFBIG));
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept") << name.toStdString();
    }
    // entryList sorts by name by default, so exactly these two entries means no file was left
    // beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), names);
}

} // namespace
} // namespace Velkor::RovixPivra::Test
