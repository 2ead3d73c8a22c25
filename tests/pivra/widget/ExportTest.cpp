// Exporting the program as an image.

#include "WidgetFixture.h"

#include "Scene.h"
#include "SnapshotWriter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
        QSettings().remove("RovixPivra/snapshotFileName");
    }

    // Runs the export, answering its file dialog with `fileName` and `filter`.
    // Returns the name the dialog proposed.
    QString exportThroughDialog(const QString& fileName, const QString& filter)
    {
        QString proposed;
        answerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            proposed = dialog->selectedFiles().value(0);
            dialog->selectNameFilter(filter);
            typeFileName(*dialog, fileName);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        widget->saveSnapshot();
        return proposed;
    }

    // Fills the dialog's name field as a user types into it. selectFile()
    // is no substitute: it leaves the field alone once the field has the
    // focus, which depends on when the window manager activates the dialog.
    static void typeFileName(QFileDialog& dialog, const QString& fileName)
    {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(fileName);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.selectedFiles() == QStringList{fileName}; }))
            << dialog.selectedFiles().join(QLatin1Char(',')).toStdString();
    }

    QTemporaryDir dir;
};

const QString rasterFilter = "Images (*.png *.jpg *.bmp *.ppm *.tiff)";
const QString vectorFilter = "Scalable Vector Graphics (*.svg)";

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

TEST(SnapshotName, ProposalIsTheLastChoiceElseBesideTheScriptElseInTheDocuments)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString docs = QStringLiteral("/home/p/Documents");
    const struct
    {
        QString stored;
        QString script;
        QString proposed;
    } cases[] = {
        {folder + "/drawing", "/work/robot.kesh", folder + "/drawing"},
        {folder + "/drawing.svg", "", folder + "/drawing.svg"},
        {"", "/work/robot.kesh", "/work/robot.png"},
        {"", "", docs + "/program.png"},
        // A folder, as the documents folder once was, is no file name.
        {folder, "/work/robot.kesh", folder + "/robot.png"},
        {folder, "", folder + "/program.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnapshotWriter::proposedName(c.stored, c.script, docs, "program"), c.proposed)
            << c.stored.toStdString() << " " << c.script.toStdString();
}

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
        ASSERT_TRUE(SnapshotWriter::writeRaster(scene(), path));
        const QImage image(path);
        ASSERT_EQ(image.size(), size);
        // The top left corner lies in the margin, which the scene leaves unpainted.
        const QRgb corner = image.pixel(0, 0);
        if (qAlpha(c.corner) == 0)
            EXPECT_EQ(qAlpha(corner), 0);
        else
            EXPECT_GT(qGray(corner), 250);
    }
}

TEST_F(ExportTest, SvgCarriesTheViewBoxAndTitle)
{
    const QString path = dir.filePath("p.svg");
    ASSERT_TRUE(SnapshotWriter::writeSvg(scene(), path, "/work/prog.kesh"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QDomDocument svg = parse(QString::fromUtf8(file.readAll()));
    const QDomElement root = svg.documentElement();
    const QRectF rect = scene().sceneRect();
    const QStringList box = root.attribute("viewBox").split(' ');
    ASSERT_EQ(box.size(), 4);
    EXPECT_DOUBLE_EQ(box[0].toDouble(), rect.x());
    EXPECT_DOUBLE_EQ(box[1].toDouble(), rect.y());
    EXPECT_DOUBLE_EQ(box[2].toDouble(), rect.width());
    EXPECT_DOUBLE_EQ(box[3].toDouble(), rect.height());
    EXPECT_EQ(root.firstChildElement("title").text(), "Pivra program /work/prog.kesh");
}

TEST_F(ExportTest, DialogChoosesFormatAndRemembersTheName)
{
    log().openedFile = dir.filePath("robot.kesh");
    QSettings().setValue("RovixPivra/snapshotFileName", QString());
    const QString proposed = exportThroughDialog(dir.filePath("drawing"), vectorFilter);
    EXPECT_EQ(QFileInfo(proposed).fileName(), "robot.png");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("drawing.svg")));
    EXPECT_EQ(QSettings().value("RovixPivra/snapshotFileName").toString(), dir.filePath("drawing"));

    exportThroughDialog(dir.filePath("picture"), rasterFilter);
    EXPECT_EQ(QImage(dir.filePath("picture.png")).size(), scene().sceneRect().size().toSize());
}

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
    if (QFileInfo(documents).isDir())
        EXPECT_EQ(proposed, QDir(documents).filePath("program.png"));
    // Cancelled: nothing chosen, nothing stored.
    EXPECT_FALSE(QSettings().contains("RovixPivra/snapshotFileName"));
}

TEST_F(ExportTest, FailedWriteIsReported)
{
    // A folder of that name stands where the image should go.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    EXPECT_FALSE(SnapshotWriter::writeRaster(scene(), dir.filePath("taken.png")));
    EXPECT_FALSE(SnapshotWriter::writeSvg(scene(), dir.filePath("taken.png"), QString()));

    QString text;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(rasterFilter);
        typeFileName(*dialog, dir.filePath("gone/p.png"));
        answerNextMessageBox(QMessageBox::Ok, &text);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    widget->saveSnapshot();
    EXPECT_TRUE(text.contains(dir.filePath("gone/p.png"))) << text.toStdString();
}

} // namespace
} // namespace Velkor::RovixPivra::Test
