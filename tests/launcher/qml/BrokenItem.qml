import QtQuick 2.15

// For the tests of the QML warning guard: it names a property that no item
// has, so that it cannot be made.
Item {
    noSuchProperty: 1
}
