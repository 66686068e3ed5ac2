/*
 * Checks that the test data path names an existing folder.
 */
#include "support/TestData.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(TestSupport, FindsTheDataFolder)
{
    EXPECT_TRUE(QFileInfo(test::dataPath(QString())).isDir());
}
