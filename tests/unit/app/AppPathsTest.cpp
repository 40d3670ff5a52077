/*
 * Tests how AppPaths turns an executable path into its folder and builds each file path from a
 * program folder and, optionally, a separate data folder. directoryOf is checked against a table
 * of inputs, and the fixed file tails are checked against a one-folder AppPaths. chooseSkins runs
 * against an in-memory file system built by skinFolders, where each case alters the English skin
 * before the choice is made. Only skinsDirectory and skinFile follow that choice, so they are read
 * after chooseSkins; the config file and the default macros keep their places whatever skin is
 * picked.
 */
#include "core/app/AppPaths.h"

#include "core/skin/SkinFiles.h"
#include "support/MemoryFileSystem.h"

#include <functional>
#include <gtest/gtest.h>

namespace z3 {
namespace {

struct DirectoryCase {
    const char* executable;
    const char* directory;
};

TEST(AppPaths, DirectoryIsCutBeforeTheLastSeparator)
{
    // An input with no separator, or an empty one, gives an empty directory, and so does a file at
    // the root: "/prog" is cut before its only slash at index 0, which leaves "" rather than "/".
    // Dots and spaces in folder names do not change where the cut falls.
    const DirectoryCase cases[] = {
        {"/opt/zerrat/zerrat-z3", "/opt/zerrat"},
        {"/a/b/prog", "/a/b"},
        {"/prog", ""},
        {"prog", ""},
        {"", ""},
        {"/dir.with.dots/sub dir/z3ctl", "/dir.with.dots/sub dir"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppPaths::directoryOf(c.executable), c.directory) << c.executable;
}

TEST(AppPaths, EveryFileIsTheFolderPlusAFixedTail)
{
    // With a single folder, data and program share it, so config.ini and Macro.dat sit beside the
    // skins folder while defMacro.dat sits inside it.
    const AppPaths paths("/a/b");
    EXPECT_EQ(paths.skinsDirectory(), "/a/b/skins");
    EXPECT_EQ(paths.configIni(), "/a/b/config.ini");
    EXPECT_EQ(paths.macroDat(), "/a/b/Macro.dat");
    EXPECT_EQ(paths.defaultMacroDat(), "/a/b/skins/defMacro.dat");
    EXPECT_EQ(paths.skinFile("skin_main.ini"), "/a/b/skins/skin_main.ini");
}

// A program folder with the Chinese skin and, changed by each case, the
// English one.
test::MemoryFileSystem skinFolders(const std::function<void(test::MemoryFileSystem&)>& english)
{
    test::MemoryFileSystem files;
    // Every name in skin_files::kAll is written into both skin folders, so both skins start whole
    // and the callback only has to remove or break English files.
    for (const auto name : skin_files::kAll) {
        files.files["/app/skins/" + std::string(name)] = "picture";
        files.files["/app/skins-en/" + std::string(name)] = "picture";
    }
    english(files);
    return files;
}

TEST(AppPaths, TheLanguageUsesItsSkinOnlyWhenTheSkinIsWhole)
{
    using Status = FileSystem::ReadStatus;
    const std::string mainLayout = "/app/skins-en/" + std::string(skin_files::kMainLayout);
    const std::string mask = "/app/skins-en/" + std::string(skin_files::kWarningMask);
    struct Case {
        const char* what;
        Language language;
        std::function<void(test::MemoryFileSystem&)> english;
        const char* folder;
        bool own; // the language's own skin
    };
    // own is what chooseSkins returns: true when the requested language's own folder is used. An
    // empty file still counts as present. A missing picture, a layout that is a folder or a layout
    // that cannot be read sends an English request back to /app/skins, and chooseSkins then
    // returns false. The Chinese case uses /app/skins and reports true.
    const Case cases[] = {
        {"English with its skin", Language::English, [](auto&) {}, "/app/skins-en", true},
        {"an empty file is there", Language::English, [&](auto& f) { f.files[mainLayout] = ""; },
            "/app/skins-en", true},
        {"Chinese beside an English skin", Language::Chinese, [](auto&) {}, "/app/skins", true},
        {"no English skin", Language::English,
            [](auto& f) {
                std::erase_if(f.files, [](const auto& e) { return e.first.starts_with("/app/skins-en/"); });
            },
            "/app/skins", false},
        {"one picture missing", Language::English, [&](auto& f) { f.files.erase(mask); }, "/app/skins",
            false},
        {"a layout that is a folder", Language::English,
            [&](auto& f) { f.brokenReads[mainLayout] = Status::NotAFile; }, "/app/skins", false},
        {"a layout that cannot be read", Language::English,
            [&](auto& f) { f.brokenReads[mainLayout] = Status::Unreadable; }, "/app/skins", false},
    };
    for (const auto& c : cases) {
        const auto files = skinFolders(c.english);
        // A fresh AppPaths per case, with program folder /app and data folder /data, so no earlier
        // case's choice carries over.
        AppPaths paths("/app", "/data");
        EXPECT_EQ(paths.chooseSkins(c.language, files), c.own) << c.what;
        EXPECT_EQ(paths.skinsDirectory(), c.folder) << c.what;
        EXPECT_EQ(paths.skinFile("skin_main.ini"), std::string(c.folder) + "/skin_main.ini") << c.what;
        // The user's files and the default macros do not follow the skin.
        EXPECT_EQ(paths.configIni(), "/data/config.ini") << c.what;
        // Even when /app/skins-en is chosen, the factory macros are still read from /app/skins.
        EXPECT_EQ(paths.defaultMacroDat(), "/app/skins/defMacro.dat") << c.what;
    }
}

} // namespace
} // namespace z3
