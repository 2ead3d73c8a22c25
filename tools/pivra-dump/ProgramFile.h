#pragma once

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
    QString error() const { return errorText; }

private:
    bool fail(const QString& text);

    QDomDocument document;
    QDomElement programElement;
    QString errorText;
};
