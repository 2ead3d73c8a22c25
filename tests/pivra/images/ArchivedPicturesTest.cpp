#include "ArchivedPictures.h"

#include <QFile>
#include <gtest/gtest.h>

// Nothing names the resource initialiser, so a program that gets the pictures
// through a static library would lose them unless the target keeps them in.
TEST(ArchivedPictures, ReachAProgramThroughAStaticLibrary)
{
    EXPECT_TRUE(QFile::exists(archivedPicturePath()));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/pivra/blink.svg")));
}
