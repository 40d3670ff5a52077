/*
 * Tests SkinRowReader, which reads one comma-split row from a section and key of a skin ini file,
 * and SkinLoader, which uses it to fill every layout set of SkinLayouts from the skin folder.
 * Files live in an in-memory file system and messages go to a recording sink, so each test checks
 * both the rows and exactly what the user would be shown. A reader that meets an unreadable file
 * shows one message, marks itself failed and reads nothing afterwards. The loader inherits this,
 * so one missing file ends the whole load.
 */
#include "core/skin/SkinRowReader.h"

#include "core/skin/SkinLoader.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingProgramUi.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace z3 {
namespace {

// Records what the skin code would show.
using RecordingSink = test::RecordingProgramUi;

class SkinRowReaderTest : public testing::Test {
protected:
    // Stores text under kSkins in the in-memory files and returns the full path that the reader
    // and loader take.
    std::string writeIni(const std::string& name, const std::string& text)
    {
        const std::string path = kSkins + "/" + name;
        m_files.files[path] = text;
        return path;
    }

    const std::string kSkins = "/app/skins";
    test::MemoryFileSystem m_files;
    RecordingSink m_sink;
    // m_reader is declared after m_files and m_sink, so both already exist when it is built from
    // them.
    SkinRowReader m_reader{m_files, m_sink};
};

TEST_F(SkinRowReaderTest, ReadsKeysCaseInsensitivelyAndMissingOnesAsEmptyRows)
{
    const auto path = writeIni("skin_main.ini",
        "[buttonpos]\r\n0=free,12,30,80,24,保存,\r\n"
        "[FUN_STRING]\r\n1=Left Button\r\n");
    // Section names match regardless of case, so [buttonpos] serves BUTTONPOS, and lines may end
    // in CR LF. A missing key or section gives a row with every field empty rather than no row,
    // and shows no message.
    const auto region = m_reader.read(path, "BUTTONPOS", 0);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->fields[1], "12");
    EXPECT_EQ(region->fields[5], "保存");
    EXPECT_EQ(m_reader.read(path, "FUN_STRING", 1)->fields[0], "Left Button");
    for (const auto& [section, key] : {std::pair{"BUTTONPOS", 1}, {"NOSUCH", 0}, {"FUN_STRING", 54}}) {
        const auto empty = m_reader.read(path, section, key);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->fields, SkinLayoutRow{}.fields) << section << key;
    }
    EXPECT_TRUE(m_sink.shown().empty());
}

TEST_F(SkinRowReaderTest, CutsValuesAfter259Characters)
{
    // A megabyte of value: only the first 259 characters take part, so the
    // comma at position 259 (0-based) no longer counts.
    std::string value(259, 'x');
    // Worked count: the value is "xxx," then 255 x's, then ",tail," starting at index 259. Only
    // the comma at index 3 lies within the first 259 characters, so commaCount is 1.
    value[3] = ',';
    value += ",tail,";
    value += std::string(1 << 20, 'y');
    const auto path = writeIni("long.ini", "[BUTTONPOS]\n0=" + value + "\n");
    const auto row = m_reader.read(path, "BUTTONPOS", 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->commaCount, 1u);
    EXPECT_EQ(row->fields[0], "xxx");
    EXPECT_EQ(row->fields[1], "");
}

TEST_F(SkinRowReaderTest, ReportsRowsWithMoreThanSixCommasOnceAndStillSplitsThem)
{
    // Row 0 has eight commas, row 1 six, row 2 seven and rows 3 to 79 eight each, which puts
    // seventy-nine rows over the limit.
    std::string text = "[BUTTONPOS]\n0=a,1,2,3,4,L,x,y,\n1=b,1,2,3,4,M,\n2=c,,,,,,,\n";
    for (int key = 3; key < 80; ++key)
        text += std::to_string(key) + "=r,1,2,3,4,label,,,\n";
    const auto path = writeIni("rows.ini", text);
    const auto bad = m_reader.read(path, "BUTTONPOS", 0);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->fields[5], "L");
    // The seventh field keeps the rest of the row, commas included.
    EXPECT_EQ(bad->fields[6], "x,y,");
    EXPECT_EQ(m_reader.read(path, "BUTTONPOS", 1)->fields[5], "M");
    for (int key = 2; key < 80; ++key)
        EXPECT_EQ(m_reader.read(path, "BUTTONPOS", key)->commaCount, key == 2 ? 7u : 8u);
    // All seventy-nine over-long rows together raise a single message, and the reader does not
    // count this as a failure.
    EXPECT_EQ(m_sink.shown(), std::vector<std::string>{"加载ini错误！"}) << "one box, not one per row";
    EXPECT_FALSE(m_reader.failed());
}

TEST_F(SkinRowReaderTest, AFileThatCannotBeReadIsReportedOnceAndEndsReading)
{
    const auto good = writeIni("good.ini", "[BUTTONPOS]\n0=a,1,2,3,4,L,\n");
    // One byte over kMaxFileBytes counts as unreadable, like a missing file or a path the file
    // system reports as Unreadable.
    writeIni("huge.ini", std::string(SkinRowReader::kMaxFileBytes + 1, ';'));
    m_files.brokenReads[kSkins + "/folder.ini"] = FileSystem::ReadStatus::Unreadable;
    for (const auto& unreadable : {kSkins + "/missing.ini", kSkins + "/folder.ini", kSkins + "/huge.ini"}) {
        // Each path gets a fresh reader and sink, since a failed reader stays failed and would
        // hide the next case.
        RecordingSink sink;
        SkinRowReader reader(m_files, sink);
        EXPECT_FALSE(reader.read(unreadable, "BUTTONPOS", 0)) << unreadable;
        EXPECT_FALSE(reader.read(good, "BUTTONPOS", 0)) << "a failed reader reads nothing further";
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(sink.shown(), std::vector<std::string>{"找不到配置文件"}) << unreadable;
    }
}

TEST_F(SkinRowReaderTest, ChecksTheFileBeforeEveryReadEvenWhenCached)
{
    const auto path = writeIni("gone.ini", "[BUTTONPOS]\n0=a,1,2,3,4,L,\n1=b,\n");
    ASSERT_TRUE(m_reader.read(path, "BUTTONPOS", 0));
    // The changed content is picked up, so the file is looked at again on each read rather than
    // served from a copy.
    m_files.files[path] = "[BUTTONPOS]\n1=changed,\n";
    EXPECT_EQ(m_reader.read(path, "BUTTONPOS", 1)->fields[0], "changed");
    m_files.files.erase(path);
    // Once the file is gone, the next read fails and shows the same message as a missing file.
    EXPECT_FALSE(m_reader.read(path, "BUTTONPOS", 1));
    EXPECT_EQ(m_sink.shown(), std::vector<std::string>{"找不到配置文件"});
}

// A complete small skin: every layout file with a few distinctive rows.
class SkinLoaderTest : public SkinRowReaderTest {
protected:
    void writeSkin()
    {
        // Row 17 has blanks around 5 and -7 and text where the width goes, and FUN_STRING key 1
        // has no comma at all.
        writeIni("skin_main.ini",
            "[BUTTONPOS]\n0=save,12,30,80,24,保存,\n79=last,1,2,3,4,end,\n"
            "17=btn1, 5 , -7 ,abc,40,\n"
            "[FUN_STRING]\n1=左键\n54=fifty-four,\n");
        writeIni("skin_color.ini", "[BUTTONPOS]\n11=preview,100,200,300,150,,\n");
        // The advanced file also holds the EDIT and MACRODISPLAY rows for the control rectangles.
        // MACRODISPLAY key 2 holds INT32_MAX and a negative height to show that these pass through
        // unchanged.
        writeIni("skin_advance.ini",
            "[BUTTONPOS]\n13=hint,1,1,1,1,提示,\n"
            "[EDIT]\n3=repeat,10,20,30,40,\n4=name,50,60,70,80,\n"
            "[MACRODISPLAY]\n1=list,1,2,3,4,\n2=events,2147483647,5,10,-10,\n");
        writeIni("LBWarning.ini", "[BUTTONPOS]\n0=ok,10,100,80,30,继续,\n2=text,0,0,300,60,警告,\n");
    }

    // m_loader reads through the fixture's m_reader, so its messages land in m_sink.
    SkinLoader m_loader{m_reader, kSkins};
    SkinLayouts m_layouts;
};

TEST_F(SkinLoaderTest, FillsEveryLayoutSetFromItsFile)
{
    writeSkin();
    ASSERT_TRUE(m_loader.loadLayouts(m_layouts));
    ASSERT_TRUE(m_loader.loadWarningLayout(m_layouts.warning));

    const auto& save = m_layouts.main[0];
    EXPECT_EQ((std::array{save.x, save.y, save.width, save.height}), (std::array{12, 30, 80, 24}));
    EXPECT_EQ(save.label, "保存");
    EXPECT_EQ(m_layouts.main[79].label, "end");
    // Numbers are decimal prefixes: blanks skipped, signs kept, text gives 0.
    const auto& button = m_layouts.main[17];
    EXPECT_EQ((std::array{button.x, button.y, button.width, button.height}), (std::array{5, -7, 0, 40}));
    // Rows and labels absent from a file read as empty: main[1], functionLabels[0], and warning[1]
    // below with width 0.
    EXPECT_EQ(m_layouts.main[1].label, "");
    EXPECT_EQ(m_layouts.functionLabels[0], "");
    EXPECT_EQ(m_layouts.functionLabels[1], "左键");
    EXPECT_EQ(m_layouts.functionLabels[54], "fifty-four");
    EXPECT_EQ(m_layouts.colour[11].height, 150);
    EXPECT_EQ(m_layouts.advanced[13].label, "提示");

    // Control rectangles keep the file's values, even at the int32 limit.
    const auto& controls = m_layouts.controls;
    // RepeatCountEdit and NameEdit come from EDIT keys 3 and 4, and MacroList and EventList from
    // MACRODISPLAY keys 1 and 2.
    EXPECT_EQ(controls[MacroPageControl::RepeatCountEdit], (PixelRect{10, 20, 30, 40}));
    EXPECT_EQ(controls[MacroPageControl::NameEdit], (PixelRect{50, 60, 70, 80}));
    EXPECT_EQ(controls[MacroPageControl::MacroList], (PixelRect{1, 2, 3, 4}));
    EXPECT_EQ(controls[MacroPageControl::EventList], (PixelRect{2147483647, 5, 10, -10}));

    EXPECT_EQ(m_layouts.warning[0].label, "继续");
    EXPECT_EQ(m_layouts.warning[1].width, 0);
    EXPECT_EQ(m_layouts.warning[2].label, "警告");
    EXPECT_TRUE(m_sink.shown().empty());
}

TEST_F(SkinLoaderTest, AMissingLayoutFileShowsOneMessageAndFails)
{
    for (const char* missing : {"skin_main.ini", "skin_color.ini", "skin_advance.ini"}) {
        // writeSkin first restores the file erased in the previous round, and each round builds
        // its own reader, sink and loader.
        writeSkin();
        m_files.files.erase(kSkins + "/" + missing);
        RecordingSink sink;
        SkinRowReader reader(m_files, sink);
        SkinLoader loader(reader, kSkins);
        SkinLayouts layouts;
        EXPECT_FALSE(loader.loadLayouts(layouts)) << missing;
        // The warning load shares the reader that already failed, so it fails too without a second
        // message.
        EXPECT_FALSE(loader.loadWarningLayout(layouts.warning)) << missing;
        EXPECT_EQ(sink.shown(), std::vector<std::string>{"找不到配置文件"}) << missing;
    }
}

// Bad-skin fixtures: a layout file that reads but leaves nothing to hit.
TEST_F(SkinLoaderTest, ALayoutWithoutARegionToHitShowsOneMessageAndFails)
{
    // Each case overwrites one file of a complete skin with text that reads but holds no row of
    // positive width and height. The same message as for a missing file must then appear once.
    const struct {
        const char* name;
        const char* file;
        const char* text;
    } cases[] = {
        {"main without BUTTONPOS", "skin_main.ini", "[FUN_STRING]\n1=左键\n"},
        {"main with only empty rows", "skin_main.ini", "[BUTTONPOS]\n0=save,,,,,保存,\n1=status,5,5,0,9,,\n"},
        {"colour without BUTTONPOS", "skin_color.ini", "; no sections\n"},
        {"advanced with negative sizes", "skin_advance.ini", "[BUTTONPOS]\n0=import,10,10,-5,-5,,\n"},
        {"warning without BUTTONPOS", "LBWarning.ini", "[buttons]\n0=ok,10,100,80,30,继续,\n"},
        {"an empty file", "skin_color.ini", ""},
    };
    for (const auto& c : cases) {
        writeSkin();
        writeIni(c.file, c.text);
        RecordingSink sink;
        SkinRowReader reader(m_files, sink);
        SkinLoader loader(reader, kSkins);
        SkinLayouts layouts;
        // The && skips loadWarningLayout once loadLayouts fails, so only the LBWarning.ini case
        // reaches it.
        const bool loaded = loader.loadLayouts(layouts) && loader.loadWarningLayout(layouts.warning);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(sink.shown(), std::vector<std::string>{"找不到配置文件"}) << c.name;
    }

    // One region to hit is enough: missing rows are allowed.
    writeSkin();
    writeIni("LBWarning.ini", "[BUTTONPOS]\n2=text,0,0,1,1,,\n");
    EXPECT_TRUE(m_loader.loadLayouts(m_layouts) && m_loader.loadWarningLayout(m_layouts.warning));
    EXPECT_TRUE(m_sink.shown().empty());
}

TEST_F(SkinLoaderTest, AMissingWarningLayoutFailsAfterTheOthersLoaded)
{
    writeSkin();
    m_files.files.erase(kSkins + "/LBWarning.ini");
    // loadLayouts does not need LBWarning.ini, so it succeeds, and only loadWarningLayout reports
    // the missing file.
    EXPECT_TRUE(m_loader.loadLayouts(m_layouts));
    EXPECT_FALSE(m_loader.loadWarningLayout(m_layouts.warning));
    EXPECT_EQ(m_sink.shown(), std::vector<std::string>{"找不到配置文件"});
}

} // namespace
} // namespace z3
