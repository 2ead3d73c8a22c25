#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The checks that every program's and library's catalogue tests share: what
// lupdate finds in the sources, and whether a catalogue translates exactly
// that, completely and with its placeholders kept.
namespace rovix::test {

struct CatalogueMessage
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// The placeholders (%1, %2, ...) of a text, sorted.
QStringList placeholders(const QString& text);

// The messages of a .ts file, in file order; empty when it cannot be read.
QList<CatalogueMessage> readCatalogue(const QString& path);

// "context|source" of every message.
QSet<QString> catalogueKeys(const QList<CatalogueMessage>& messages);

// The user texts that lupdate (the program at `lupdate`) finds in `sources`.
// False, with the reason in `error`, when lupdate fails.
bool extractUserTexts(const QString& lupdate, const QStringList& sources, QList<CatalogueMessage>* texts,
                      QString* error);

// What keeps `catalogue` from being a complete translation of `texts`: texts
// it lacks, texts the sources no longer have, unfinished or empty
// translations, and placeholders (%1, %2, ...) lost or doubled. Empty when
// it is complete.
QStringList completenessFaults(const QList<CatalogueMessage>& catalogue,
                               const QList<CatalogueMessage>& texts);

} // namespace rovix::test
