// The editor's translation set-up in the language the environment names: each
// catalogue answers in that language, and the compiler's messages keep the
// placeholders that their callers fill.

#include "EditorTranslations.h"
#include "AboutCatalogues.h"
#include "Block.h"
#include "CatalogueCheck.h"
#include "Compiler.h"
#include "CompilerTranslator.h"
#include "Error.h"
#include "SkipOrFailInCi.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Qt's rcc-generated resource registration for "velkorstudio"; initTestCase calls it before the
// catalogues are installed.
int qInitResources_velkorstudio();

using Velkor::RovixPivra::Block;
using Velkor::RovixPivra::Compiler;

namespace {

// What a user of each language reads; the test runs once per language.
struct Expected
{
    QString motorsCard;
    QString loadAndRun;
    QString notConnected;
    QString setBreakpoint;
    // Comes from the 0-based row index 2, which the message shows as row 3. duplicateOfRow2InRow5
    // likewise comes from indices 4 and 1.
    QString missingActionInRow3;
    QString duplicateOfRow2InRow5;
    // The plural form chosen for n = 3.
    QString rowsNotRead3;
    // Left unfilled: the translator must return the template with %0 to %4 intact.
    QString argumentSize;
    QString column;
    QString oneventKeyword;
    QString aboutTab;
    QString cancelButton;
};

// Any language other than de, fr and it gets an empty Expected, which initTestCase rejects through
// the empty motorsCard.
Expected expectedFor(const QString& language)
{
    if (language == QLatin1String("de"))
        return {
            "Motoren",
            "Laden & Ausführen",
            "[nicht verbunden]",
            "Haltepunkt setzen",
            "Zeile 3: Aktion fehlt",
            "Zeile 5 hat dasselbe Ereignis und dieselbe Zustandsbedingung wie Zeile 2",
            "3 Zeilen konnten nicht vollständig gelesen werden:",
            "Das Argument %0 (%1) der Funktion %2 hat die Größe %3, die Definition der Funktion verlangt die "
            "Größe %4",
            " Spalte: ",
            "Schlüsselwort onevent",
            "Über",
            "Abbrechen"};
    if (language == QLatin1String("fr"))
        return {
            "moteurs",
            "Charger & exécuter",
            "[non connecté]",
            "Placer un point d'arrêt",
            "Ligne 3 : action manquante",
            "Ligne 5 : même événement et même condition d'état que la ligne 2",
            "3 lignes n'ont pas pu être lues entièrement :",
            "L'argument %0 (%1) de la fonction %2 est de taille %3, la définition de la fonction demande la "
            "taille %4",
            " Colonne : ",
            "mot-clé onevent",
            "À propos",
            "Annuler"};
    if (language == QLatin1String("it"))
        return {
            "motori",
            "Carica & esegui",
            "[non connesso]",
            "Imposta punto di interruzione",
            "Riga 3: azione mancante",
            "La riga 5 ha lo stesso evento e la stessa condizione di stato della riga 2",
            "3 righe non sono state lette completamente:",
            "L'argomento %0 (%1) della funzione %2 ha dimensione %3, la definizione della funzione richiede "
            "dimensione %4",
            " Colonna: ",
            "parola chiave onevent",
            "Informazioni",
            "Annulla"};
    return {};
}

// The client library's texts, from its own catalogue: the remote
// connection's first progress text and a request error.
QStringList clientTextsFor(const QString& language)
{
    // Empty for other languages, which fails the size check in clientLibraryTextsFollow.
    if (language == QLatin1String("de"))
        return {"Verbindung wird hergestellt...", "Unbekanntes Gerät"};
    if (language == QLatin1String("fr"))
        return {"Connexion...", "Appareil inconnu"};
    if (language == QLatin1String("it"))
        return {"Connessione...", "Dispositivo sconosciuto"};
    return {};
}

} // namespace

class EditorTranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editorTextsComeOutTranslated();
    void compilerMessagesAreTranslatedWithTheirPlaceholders();
    void aboutDialogAndQtDialogsFollow();
    void clientLibraryTextsFollow();

private:
    // The two-letter code from ROVIX_TEST_LANGUAGE, set once in initTestCase and used by every
    // test.
    QString language;
    Expected expected;
};

void EditorTranslationsTest::initTestCase()
{
    // The locale must come from the environment, as it does for the program.
    language = qEnvironmentVariable("ROVIX_TEST_LANGUAGE");
    QVERIFY2(!language.isEmpty(), "ROVIX_TEST_LANGUAGE names the language the test runs in");
    // E.g. a default locale "de_DE" gives "de", which must equal the environment's language.
    QCOMPARE(QLocale().name().left(2), language);
    expected = expectedFor(language);
    QVERIFY2(!expected.motorsCard.isEmpty(), qPrintable("no expectations for " + language));

    // The resources and catalogues are registered before installEditorCatalogues installs the
    // translators.
    registerAboutCatalogues();
    qInitResources_velkorstudio();
    Velkor::installEditorCatalogues(*QCoreApplication::instance());
}

void EditorTranslationsTest::editorTextsComeOutTranslated()
{
    // Owned here, so the block is deleted when the test returns.
    const std::unique_ptr<Block> motors(Block::createBlock(QStringLiteral("move")));
    QVERIFY(motors);
    QCOMPARE(motors->getTranslatedName(), expected.motorsCard);
    QCOMPARE(QCoreApplication::translate("Velkor::RovixPivra::RovixVisualProgramming", "Load & Run"),
             expected.loadAndRun);
    QCOMPARE(QCoreApplication::translate("Velkor::RovixPivraApplication", "[not connected]"),
             expected.notConnected);
    QCOMPARE(QCoreApplication::translate("Velkor::KeshEditor", "Set breakpoint"), expected.setBreakpoint);
    // The n of 3 picks the plural form, whose %n appears in the result as "3".
    QCOMPARE(QCoreApplication::translate("Velkor::RovixPivra::Scene",
                                         "%n rows could not be read completely:", nullptr, 3),
             expected.rowsNotRead3);

    // The row messages come translated first and filled afterwards.
    QCOMPARE(Compiler::CompilationResult(Compiler::MissingAction, 2, -1).getMessage(false),
             expected.missingActionInRow3);
    QCOMPARE(Compiler::CompilationResult(Compiler::DuplicateEvent, 4, 1).getMessage(true),
             expected.duplicateOfRow2InRow5);
}

void EditorTranslationsTest::compilerMessagesAreTranslatedWithTheirPlaceholders()
{
    Velkor::CompilerTranslator translator;
    QCOMPARE(QString::fromStdWString(translator.translate(Velkor::ERROR_FUNCTION_WRONG_ARG_SIZE)),
             expected.argumentSize);
    QCOMPARE(QString::fromStdWString(translator.translate(Velkor::ERROR_COL)), expected.column);
    QCOMPARE(QString::fromStdWString(translator.translate(Velkor::ERROR_TOKEN_STR_onevent)),
             expected.oneventKeyword);

    // Every message, against its English text: the same placeholders, and a
    // different wording wherever the English one is a sentence.
    QStringList translated;
    // Indexed by code, so translated[code] and english[code] below line up for codes 0 to
    // ERROR_UNKNOWN_ERROR.
    for (int code = 0; code <= Velkor::ERROR_UNKNOWN_ERROR; ++code)
        translated << QString::fromStdWString(translator.translate(Velkor::ErrorCode(code)));
    // Only translators that are children of the application are removed, letting the same calls
    // return the English texts. They are reinstalled before any check, so the later tests still
    // translate.
    const auto installed = QCoreApplication::instance()->findChildren<QTranslator*>();
    for (QTranslator* catalogue : installed)
        QCoreApplication::removeTranslator(catalogue);
    QStringList english;
    for (int code = 0; code <= Velkor::ERROR_UNKNOWN_ERROR; ++code)
        english << QString::fromStdWString(translator.translate(Velkor::ErrorCode(code)));
    for (QTranslator* catalogue : installed)
        QCoreApplication::installTranslator(catalogue);

    for (int code = 0; code <= Velkor::ERROR_UNKNOWN_ERROR; ++code) {
        const QByteArray where = QByteArray::number(code) + ": " + translated[code].toUtf8();
        QVERIFY2(rovix::test::placeholders(translated[code]) == rovix::test::placeholders(english[code]),
                 where.constData());
        // Only texts with a space, below ERROR_TOKEN_END_OF_STREAM, must differ from English.
        // Single words and codes from that one on may stay as they are.
        if (english[code].contains(QLatin1Char(' ')) && code < Velkor::ERROR_TOKEN_END_OF_STREAM)
            QVERIFY2(translated[code] != english[code], where.constData());
    }
}

void EditorTranslationsTest::aboutDialogAndQtDialogsFollow()
{
    QCOMPARE(QCoreApplication::translate("Velkor::AboutBox", "About"), expected.aboutTab);

    // Qt's own catalogue comes from a separate package.
    const QString qtCatalogue =
        QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_" + language + ".qm";
    // The Cancel check below needs Qt's qtbase catalogue for the language; without the file, the
    // macro decides the outcome first.
    if (!QFileInfo::exists(qtCatalogue))
        ROVIX_QSKIP_OR_FAIL_IN_CI(
            "Qt's translations are not installed (Debian package qttranslations5-l10n)");
    // The button text comes from Qt's own catalogue, not the editor's.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), expected.cancelButton);
}

void EditorTranslationsTest::clientLibraryTextsFollow()
{
    const QStringList expectedTexts = clientTextsFor(language);
    // Guards the indexing of [0] and [1] below.
    QCOMPARE(expectedTexts.size(), 2);
    QCOMPARE(QCoreApplication::translate("tovra::RemoteConnectionRequest", "Connecting..."),
             expectedTexts[0]);
    // The error's text comes from the client library's catalogue, as installed by
    // installEditorCatalogues.
    QCOMPARE(tovra::Error(tovra::Error::UnknownNode).toString(), expectedTexts[1]);
}

QTEST_MAIN(EditorTranslationsTest)

#include "EditorTranslationsTest.moc"
