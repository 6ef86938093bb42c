// Media and text imports: the media type table, captions, source times and
// the lines of a text file.
#include <gtest/gtest.h>

#include "imports/MediaImport.h"
#include "imports/SourceTime.h"
#include "imports/TextImport.h"
#include "recording_messenger.h"
#include "test_support.h"

using namespace brevora;

// The media type follows the extension in any letter case; of these cases only MP3, PDF, ZIP and
// the extensionless file set the caption, the last two with a Download File prefix, while every
// other type keeps the old caption.
TEST(MediaImport, TypeAndCaptionFollowTheExtension)
{
    test::TempDir dir;
    struct Case {
        const char* name;
        std::int32_t type;
        std::string caption;
    };
    const Case cases[] = {
        {"song.mp3", kMediaMP3, "song.mp3"},
        {"manual.zip", kMediaDownload, "Download File: manual.zip"},
        {"guide.PDF", kMediaPDF, "guide.PDF"},
        {"intro.swf", kMediaFlash, "old caption"},
        {"clip.MPG", kMediaMovie, "old caption"},
        {"clip.qtv", kMediaMovie, "old caption"},
        {"radio.rsf", kMediaRealAudio, "old caption"},
        {"logo.svg", kMediaSVG, "old caption"},
        {"applet.app", kMediaJava, "old caption"},
        {"film.art", kMediaDirector, "old caption"},
        {"noextension", kMediaDownload, "Download File: noextension"},
    };
    test::RecordingMessenger ui;
    ImportContext context;
    context.ui = &ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        // A real file is written so importMedia can read its last write time.
        test::writeFile(path, "data");
        MediaBox box;
        box.caption = "old caption";
        EXPECT_TRUE(importMedia(context, path, box));
        EXPECT_EQ(box.mediaType, c.type);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.mediaFile, path);
        EXPECT_EQ(box.sourceTime, lastWriteTime(path));
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_STREQ(mediaTypeName(kMediaJava), "Java Applet");
    EXPECT_STREQ(mediaTypeName(kMediaUnknown), "Unknown");

    // An absent file still counts as imported: a CF Failed message is shown and the source time
    // stays at its default value.
    MediaBox missing;
    EXPECT_TRUE(importMedia(context, dir.file("gone.mp3"), missing));
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"CF Failed"});
    EXPECT_EQ(missing.sourceTime, FileTime{});
}

// LF, CR and CRLF each end a line, every line including the last gets CRLF, an empty file gives
// empty text, and bytes pass through undecoded, so RTF markup and a byte above 127 stay as they
// are.
TEST(TextImport, LinesAreJoinedWithCarriageReturnAndLineFeed)
{
    test::TempDir dir;
    test::RecordingMessenger ui;
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"hello\n", "hello\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb\r\n"},
        {"a\n\nb\n", "a\r\n\r\nb\r\n"},
        {"", ""},
        {"{\\rtf1 Hi}\n", "{\\rtf1 Hi}\r\n"},
        {"caf\xe9\n", "caf\xe9\r\n"},
    };
    for (const Case& c : cases) {
        test::writeFile(dir.file("t.txt"), c.bytes);
        GraphicTextBox box;
        ASSERT_TRUE(importText(dir.file("t.txt"), box, ui));
        EXPECT_EQ(box.text, c.text);
    }
    // A failed read leaves the box's text alone, and its one message names the file.
    GraphicTextBox box;
    box.text = "kept";
    EXPECT_FALSE(importText(dir.file("missing.txt"), box, ui));
    EXPECT_EQ(box.text, "kept");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("missing.txt"), std::string::npos);
}
