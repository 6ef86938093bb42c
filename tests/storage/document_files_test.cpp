// The in-use lock, the recent list, backups, templates and the clean-up of swap files.
#include "storage/DocumentFiles.h"
#include "storage/DocumentLock.h"
#include "storage/RecentDocuments.h"

#include "recording_messenger.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brevora;
using brevora::test::readFile;
using brevora::test::TempDir;
using brevora::test::writeFile;

// acquire writes the lock beside the document as doc + ".idbvd", in three CRLF lines: computer
// name, user name and sn.
TEST(LockFile, ThisComputerTakesOverItsOwnLock)
{
    TempDir dir;
    const std::string doc = dir.file("site.bvd");
    writeFile(doc, "x");
    test::RecordingMessenger ui;
    const LockOwner me{"HOST-A", "ann", "1234"};
    ASSERT_TRUE(DocumentLock::acquire(doc, ui, me));
    EXPECT_EQ(readFile(dir.file("site.bvd.idbvd")), "computername=HOST-A\r\nusername=ann\r\nsn=1234\r\n");
    // After a crash the same machine opens it again, even as another user name.
    EXPECT_TRUE(DocumentLock::acquire(doc, ui, LockOwner{"HOST-A", "bob", "1234"}));
    EXPECT_TRUE(ui.messages.empty());
    LockOwner now;
    ASSERT_TRUE(DocumentLock::read(DocumentLock::lockPath(doc), now));
    // read shows that the lock now names bob, so the second acquire replaced the file instead of
    // keeping it.
    EXPECT_EQ(now.username, "bob");
    // release removes the lock file.
    DocumentLock::release(doc);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("site.bvd.idbvd"))));
}

TEST(LockFile, AnotherComputersLockKeepsTheDocumentClosed)
{
    TempDir dir;
    const std::string doc = dir.file("site.bvd");
    writeFile(doc + ".idbvd", "computername=OFFICE-PC\r\nusername=carol\r\nsn=99\r\n");
    test::RecordingMessenger ui;
    // A lock naming another computer makes acquire fail with one warning that quotes the user and
    // computer from that lock.
    EXPECT_FALSE(DocumentLock::acquire(doc, ui, LockOwner{"HOME", "ann", "1234"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "File In Use");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.messages[0].text, "This file is currently in use by carol on computer OFFICE-PC and can not be "
                                   "opened until it has been closed from that computer.");
    // The other computer's lock is left as it was.
    EXPECT_EQ(readFile(doc + ".idbvd"), "computername=OFFICE-PC\r\nusername=carol\r\nsn=99\r\n");
}

TEST(LockFile, ThisMachineHasAStableNumber)
{
    const LockOwner a = DocumentLock::thisMachine();
    // Two calls give the same owner, sn is never empty and the computer name is at most 15
    // characters long.
    EXPECT_EQ(a, DocumentLock::thisMachine());
    EXPECT_FALSE(a.sn.empty());
    EXPECT_LE(a.computername.size(), 15u);
    // machineNumber ignores a trailing newline, yet one changed character gives a different
    // number; any result parses as a decimal that fits in 32 bits.
    EXPECT_EQ(DocumentLock::machineNumber("0123456789abcdef\n"), DocumentLock::machineNumber("0123456789abcdef"));
    EXPECT_NE(DocumentLock::machineNumber("0123456789abcdef"), DocumentLock::machineNumber("0123456789abcdee"));
    EXPECT_LE(std::stoull(DocumentLock::machineNumber("x")), 0xFFFFFFFFull);
    // Values cannot break the three-line layout.
    TempDir dir;
    ASSERT_TRUE(DocumentLock::write(dir.file("l"), LockOwner{"a\nb", "c", "1"}));
    // The newline inside the computer name is written as a space, so the file keeps exactly three
    // lines.
    EXPECT_EQ(readFile(dir.file("l")), "computername=a b\r\nusername=c\r\nsn=1\r\n");
}

// Six paths pass through rememberRecent; the newest comes first and the oldest ("/docs/1.bvd") is
// dropped to keep five.
TEST(RecentDocuments, KeepsTheFiveMostRecentNewestFirst)
{
    std::vector<std::string> recent;
    for (int i = 1; i <= 6; ++i)
        rememberRecent(recent, "/docs/" + std::to_string(i) + ".bvd");
    EXPECT_EQ(recent, (std::vector<std::string>{"/docs/6.bvd", "/docs/5.bvd", "/docs/4.bvd", "/docs/3.bvd",
                                                "/docs/2.bvd"}));
    // A path already listed keeps its place.
    rememberRecent(recent, "/docs/3.bvd");
    EXPECT_EQ(recent[3], "/docs/3.bvd");
    EXPECT_EQ(recent.size(), 5u);
    // recentForPreferences packs the non-empty paths into five slots, padded with empty strings;
    // recentFromPreferences drops the empty slots again.
    const auto docs = recentForPreferences({"", "/a.bvd", "", "/b.bvd"});
    EXPECT_EQ(docs, (std::array<std::string, 5>{"/a.bvd", "/b.bvd", "", "", ""}));
    EXPECT_EQ(recentFromPreferences(docs), (std::vector<std::string>{"/a.bvd", "/b.bvd"}));
}

TEST(Backups, OpeningCopiesTheDocumentOverAnOlderBackup)
{
    TempDir dir;
    const std::string doc = dir.file("a.bvd");
    writeFile(doc, "new content");
    writeFile(doc + ".bkp", "old backup");
    // makeBackup replaces an older doc + ".bkp" with the document's current bytes and leaves no
    // ".bkp.part" behind. A missing document gives false.
    ASSERT_TRUE(makeBackup(doc));
    EXPECT_EQ(readFile(dir.file("a.bvd.bkp")), "new content");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("a.bvd.bkp.part"))));
    EXPECT_FALSE(makeBackup(dir.file("missing.bvd")));
}

TEST(Templates, RecognisedByExtensionInAnyCase)
{
    EXPECT_TRUE(isTemplatePath("/x/site.bvt"));
    EXPECT_TRUE(isTemplatePath("/x/SITE.BVT"));
    EXPECT_FALSE(isTemplatePath("/x/site.bvd"));
    // A name that is only "bvt", with no extension dot, is not a template.
    EXPECT_FALSE(isTemplatePath("/x/bvt"));
}

// Only .tmp files are swap files; keep.dat is never touched. mine.tmp is claimed by this process,
// and other.tmp by a forked child.
TEST(SwapFiles, CleanUpSparesClaimedFilesOfLivePrograms)
{
    TempDir dir;
    const std::string folder = dir.path();
    writeFile(dir.file("left.tmp"), "a");
    writeFile(dir.file("mine.tmp"), "b");
    writeFile(dir.file("other.tmp"), "c");
    writeFile(dir.file("keep.dat"), "d");
    SwapFileClaim mine(dir.file("mine.tmp"));
    ASSERT_TRUE(mine.held());

    // A claim of another program that is still running.
    int ready[2], done[2];
    // Two pipes: the child writes to ready once its claim is in place, and blocks reading done
    // until the parent lets it finish.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    if (child == 0) {
        SwapFileClaim other(dir.file("other.tmp"));
        char c = other.held() ? '1' : '0';
        (void)!write(ready[1], &c, 1);
        (void)!read(done[0], &c, 1);
        // _exit ends the child without running destructors or atexit handlers, so its claim is
        // never released.
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');

    // Only left.tmp is unclaimed, so exactly one file is removed while both claims are alive.
    EXPECT_EQ(removeLeftOverSwapFiles(folder), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("left.tmp"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("mine.tmp"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("other.tmp"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("keep.dat"))));

    // Once the other program has gone, its file goes too; its claim was not released, as
    // after a crash.
    (void)!write(done[1], &c, 1);
    int status = 0;
    // Waiting for the child ensures it has exited before the second clean-up looks at its claim.
    waitpid(child, &status, 0);
    // The owner of other.tmp's claim no longer runs, so that file is now the one removed, while
    // mine.tmp stays.
    EXPECT_EQ(removeLeftOverSwapFiles(folder), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("other.tmp"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("mine.tmp"))));
}
