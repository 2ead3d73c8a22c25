#pragma once

#include "DomColumns.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Finds the "program" element of a visual program document or of a Kesh
// script file that carries one.
class ProgramFile
{
public:
    // False, with a reason in `error`, when the file cannot be read, holds
    // no visual program or one beyond what the editor opens.
    bool load(const QString& path);

    // The program element; null for a document without one (an empty program).
    QDomElement program() const { return programElement; }
    // Turns the columns of the program's nodes into characters.
    const Velkor::RovixPivra::DomColumns& columns() const { return programColumns; }
    QString error() const { return errorText; }

private:
    bool fail(const QString& text);

    QDomDocument document;
    QDomElement programElement;
    Velkor::RovixPivra::DomColumns programColumns;
    QString errorText;
};
