#pragma once

#include <QString>

// Lives in a static library that links the pictures, the way the editor's
// own library does; the test program reaches the pictures only through it.
QString archivedPicturePath();
