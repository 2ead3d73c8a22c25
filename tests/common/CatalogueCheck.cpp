/*
 * Helpers for translation tests: they read a Qt .ts catalogue into flat messages, run lupdate to
 * learn which texts the sources hold, and compare the two. Messages are matched by a key of
 * context plus source text, so the same source in two contexts counts as two messages. Faults come
 * back as sorted, prefixed lines, so a failing test prints a stable list.
 */
#include "CatalogueCheck.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace rovix::test {

namespace {

QString keyOf(const CatalogueMessage& message)
{
    // For example, context "Main" and source "Open" give the key "Main|Open".
    return message.context + QLatin1Char('|') + message.source;
}

} // namespace

QStringList placeholders(const QString& text)
{
    QStringList found;
    // Only one digit is taken after "%", so "%10" yields "%1". Sorting makes order irrelevant, so
    // "%2 of %1" matches "%1 of %2", while duplicates are kept, so "%1 %1" differs from "%1".
    auto it = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    return found;
}

QList<CatalogueMessage> readCatalogue(const QString& path)
{
    QList<CatalogueMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    // A context's name element precedes its messages, so each message takes the most recent
    // context read.
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A message element resets the fields; source and translation are filled from its
            // child elements as they come.
            message = CatalogueMessage{context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            // Finished means the translation has no type attribute (such as "unfinished") and its
            // text is not empty.
            message.finished = type.isEmpty() && !message.translation.isEmpty();
            // A message is appended only when its translation element is read, so a message
            // without one is dropped.
            messages.append(message);
        }
    }
    // Malformed XML yields an empty list, just as an unreadable file does, rather than a partial
    // one.
    if (xml.hasError())
        messages.clear();
    return messages;
}

QSet<QString> catalogueKeys(const QList<CatalogueMessage>& messages)
{
    QSet<QString> keys;
    for (const CatalogueMessage& message : messages)
        keys.insert(keyOf(message));
    return keys;
}

bool extractUserTexts(const QString& lupdate, const QStringList& sources, QList<CatalogueMessage>* texts,
                      QString* error)
{
    QTemporaryDir work;
    if (!work.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString found = work.filePath(QStringLiteral("found.ts"));
    QProcess process;
    // The options keep the output to current texts without source locations. The .ts file lives in
    // a temporary folder that is removed on return.
    process.start(lupdate,
                  QStringList{"-no-obsolete", "-locations", "none"} + sources + QStringList{"-ts", found});
    // A one-minute timeout, a crash or a non-zero exit code all count as failure, and lupdate's
    // stderr becomes the reason.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    *texts = readCatalogue(found);
    return true;
}

QStringList completenessFaults(const QList<CatalogueMessage>& catalogue, const QList<CatalogueMessage>& texts)
{
    QStringList faults;
    const QSet<QString> expected = catalogueKeys(texts);
    const QSet<QString> present = catalogueKeys(catalogue);
    // The set differences run both ways: expected minus present gives untranslated texts, present
    // minus expected gives stale entries.
    for (const QString& key : expected - present)
        faults << QStringLiteral("missing: ") + key;
    for (const QString& key : present - expected)
        faults << QStringLiteral("no longer in the sources: ") + key;
    for (const CatalogueMessage& message : catalogue) {
        // Placeholders are compared only for finished messages, so an unfinished one is reported
        // once, as unfinished.
        if (!message.finished)
            faults << QStringLiteral("unfinished: ") + keyOf(message);
        else if (placeholders(message.translation) != placeholders(message.source))
            faults << QStringLiteral("placeholders differ: ") + keyOf(message) + QStringLiteral(" -> ") +
                          message.translation;
    }
    faults.sort();
    return faults;
}

} // namespace rovix::test
