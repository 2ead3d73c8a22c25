#include "ArchivedPictures.h"

#include <QFile>
#include <gtest/gtest.h>

// A program that gets the pictures only through a static library keeps them
// when the library names the resource initialiser.
TEST(ArchivedPictures, ReachAProgramThroughAStaticLibrary)
{
    EXPECT_TRUE(QFile::exists(archivedPicturePath()));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/pivra/blink.svg")));
}
