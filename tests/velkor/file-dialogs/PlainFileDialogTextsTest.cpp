// Qt's file dialogs' texts as the program's catalogues translate them, the
// markup Qt writes around a quoted name made plain, and every other text
// left as it is.

#include "PlainFileDialogTexts.h"

#include <QHash>
#include <QTranslator>
#include <QtTest>

namespace {

// Kept byte for byte as the catalogue key below and as the source looked up, so any change here
// makes the lookup miss and the translated row fall back to English.
const char* const kNameRefused =
    "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer "
    "characters or no punctuation marks.";

// A user's catalogue of Qt's texts, installed at start-up as the programs
// install theirs.
class UserCatalogue : public QTranslator
{
public:
    // Looks texts up by context and source joined with '|', ignoring disambiguation and count. A
    // miss, or the catalogue being off, gives a null QString, which QCoreApplication::translate
    // takes as no answer from this translator.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return on ? texts.value(QByteArray(context) + '|' + sourceText) : QString();
    }
    // A QTranslator that loaded no file reports itself empty; this one holds its texts in memory
    // and says so.
    bool isEmpty() const override { return false; }

    // Set by each data row before it translates, since one shared instance serves every row.
    bool on = true;
    // Besides the file dialog's text, it holds one text with markup from another context, so the
    // test can show that markup outside the file dialogs survives.
    const QHash<QByteArray, QString> texts{
        {QByteArray("QFileSystemModel|") + kNameRefused,
         "<b>Der Name \"%1\" kann nicht verwendet werden.</b><p>Versuchen Sie es mit einem anderen Namen."},
        {"QMessageBox|<h3>About Qt</h3>", "<h3>Über Qt</h3>"},
    };
};

} // namespace

class PlainFileDialogTextsTest : public QObject
{
    Q_OBJECT

private:
    // A member, so it outlives every row: the application keeps only a pointer to an installed
    // translator.
    UserCatalogue catalogue;

private slots:
    void initTestCase()
    {
        // Installed first, as at start-up. Qt asks the most recently installed translator first,
        // so whatever install() adds is consulted before this catalogue.
        QCoreApplication::installTranslator(&catalogue);
        tovra::PlainFileDialogTexts::install();
    }

    void translated_data()
    {
        QTest::addColumn<bool>("userCatalogue");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("shown");
        // The bold and paragraph tags become a line break between the two sentences, and %1 stays
        // for the caller's argument.
        QTest::newRow("name refused, translated")
            << true << QByteArray("QFileSystemModel") << QByteArray(kNameRefused)
            << "Der Name \"%1\" kann nicht verwendet werden.\nVersuchen Sie es mit einem anderen Namen.";
        // With the catalogue off, the English source is made plain the same way.
        QTest::newRow("name refused, in English")
            << false << QByteArray("QFileSystemModel") << QByteArray(kNameRefused)
            << "The name \"%1\" cannot be used.\nTry using another name, with fewer characters or no "
               "punctuation marks.";
        // A text that is already plain and has no catalogue entry comes back unchanged.
        QTest::newRow("plain question") << true << QByteArray("QFileDialog")
                                        << QByteArray("%1 already exists.\nDo you want to replace it?")
                                        << "%1 already exists.\nDo you want to replace it?";
        // Another dialog's text is translated but keeps its markup.
        QTest::newRow("another dialog's markup")
            << true << QByteArray("QMessageBox") << QByteArray("<h3>About Qt</h3>") << "<h3>Über Qt</h3>";
    }

    void translated()
    {
        QFETCH(bool, userCatalogue);
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, shown);
        catalogue.on = userCatalogue;
        // This is the same path tr() takes, so this is what a dialog would show.
        QCOMPARE(QCoreApplication::translate(context, source), shown);
    }
};

QTEST_MAIN(PlainFileDialogTextsTest)

#include "PlainFileDialogTextsTest.moc"
