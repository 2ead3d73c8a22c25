#pragma once

#include <QString>
#include <QVector>

namespace Velkor::RovixPivra {

// Turns the column Qt's DOM gives a node it read, counted in UTF-16 units,
// into one counted in characters, as every other place named in a message
// about a text is: a character beyond U+FFFF takes two units. Made from
// the text the document was built from, which XmlInput::parse alone holds;
// made empty, it leaves every column as it is, as for a text without such
// characters.
class DomColumns
{
public:
    DomColumns() = default;
    explicit DomColumns(const QString& text);

    // The column, in characters, of the place at line `line`, column
    // `column` in UTF-16 units; both count from 1.
    int characterColumn(int line, int column) const;

private:
    struct Place
    {
        int line;
        int column;
    };
    // Where each character beyond U+FFFF starts, in the text's order,
    // its column in UTF-16 units.
    QVector<Place> wide;
};

} // namespace Velkor::RovixPivra
