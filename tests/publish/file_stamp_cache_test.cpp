// The stamps that spare a Git upload reading unchanged files again.
#include "publish/FileStampCache.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace brevora;
using namespace brevora::test;

TEST(FileStampCache, AFileCountsAsUnchangedOnlyWhileItsStampIsTheSame)
{
    TempDir dir;
    const std::string cache = dir.file("stamps");
    const std::string page = dir.file("my page.html"), picture = dir.file("pic.gif");
    writeFile(page, "<html>one</html>");
    writeFile(picture, "GIF89a");

    // Just written: the file could still change within the same clock tick unnoticed,
    // so it is not recorded.
    {
        FileStampCache stamps(cache);
        stamps.record(page, "1111");
        EXPECT_FALSE(stamps.lookup(page));
        ASSERT_TRUE(stamps.save());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    {
        FileStampCache stamps(cache);
        EXPECT_FALSE(stamps.lookup(page));
        stamps.record(page, "1111");
        stamps.record(picture, "2222");
        EXPECT_EQ(stamps.lookup(page).value_or(""), "1111");
        ASSERT_TRUE(stamps.save());
    }
    // Read back; a file rewritten with as many bytes is no longer the one recorded, and a
    // file not used in a run is forgotten when it is saved.
    writeFile(picture, "GIF89b");
    {
        FileStampCache stamps(cache);
        EXPECT_EQ(stamps.lookup(page).value_or(""), "1111");
        EXPECT_FALSE(stamps.lookup(picture));
        EXPECT_FALSE(stamps.lookup(dir.file("missing")));
        ASSERT_TRUE(stamps.save());
    }
    EXPECT_EQ(readFile(cache).find("pic.gif"), std::string::npos);
    EXPECT_EQ(FileStampCache(cache).lookup(page).value_or(""), "1111");

    // A cache file that is not one holds nothing.
    writeFile(cache, "something else\n1 2 3 4 5 " + page + "\n");
    EXPECT_FALSE(FileStampCache(cache).lookup(page));
}
