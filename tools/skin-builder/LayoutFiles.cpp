/*
 * Turns a skin's region tables into the four layout files, one ProfileFile each, with every row
 * built through a single RowChecker. The checker records a fault for any name or text holding a
 * comma or line break, and for any row longer than SkinLayoutRow::kMaxChars. writeLayoutFiles
 * builds all four files, prints every fault to stderr, and saves only when there are none. Saving
 * goes main, colour, advanced, warning, and stops at the first failure.
 */
#include "LayoutFiles.h"

#include "core/ini/ProfileFile.h"
#include "core/io/FileSystem.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLayoutRow.h"

#include <QString>
#include <cstdio>
#include <vector>

namespace z3::skin_builder {

std::string layoutRow(const char* name, const QRect& rect)
{
    // Every field ends in a comma, including the last: "ok" at (10, 20) sized 30×40 gives
    // "ok,10,20,30,40,".
    return std::string(name) + "," + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + ","
        + std::to_string(rect.width()) + "," + std::to_string(rect.height()) + ",";
}

std::string layoutRow(const RegionSpec& region, Language language)
{
    // Adds the label in `language` and its own trailing comma, so the example becomes
    // "ok,10,20,30,40,Label,".
    return layoutRow(region.name, region.rect) + region.label.in(language) + ",";
}

namespace {

// A field holding a comma or a line break would split the row at another
// place than the program reads it, so the text after it would be lost.
bool plainField(std::string_view text)
{
    return text.find_first_of(",\r\n") == std::string_view::npos;
}

// Collects the rows of the layout files and what is wrong with them: a
// field the row's commas cannot hold, or a row longer than the program
// reads (it would be cut).
class RowChecker {
public:
    explicit RowChecker(Language language)
        : m_language(language)
    { }

    std::string row(const RegionSpec& region)
    {
        check(region.name, region.name);
        // Only the label in the checker's language is checked, since that is the only one written.
        check(region.label.in(m_language), region.name);
        return checkedLength(layoutRow(region, m_language), region.name);
    }
    std::string row(const char* name, const QRect& rect)
    {
        check(name, name);
        return checkedLength(layoutRow(name, rect), name);
    }
    std::string text(const char* text)
    {
        check(text, text);
        // A text row is the text itself plus one comma, and the text also names the row in the
        // fault message.
        return checkedLength(std::string(text) + ",", text);
    }
    const std::vector<std::string>& faults() const { return m_faults; }

private:
    void check(std::string_view field, std::string_view row)
    {
        if (!plainField(field))
            m_faults.push_back("a field of the row " + std::string(row) + " holds a comma or a line break");
    }
    std::string checkedLength(std::string value, std::string_view row)
    {
        // Length is counted in UTF-16 units after decoding the UTF-8 bytes, not in bytes, so a
        // multi-byte character counts once.
        if (QString::fromStdString(value).size() > static_cast<qsizetype>(SkinLayoutRow::kMaxChars))
            m_faults.push_back("the row " + std::string(row) + " is longer than the program reads");
        return value;
    }

    Language m_language;
    std::vector<std::string> m_faults;
};

template <size_t N>
void writeRegions(ProfileFile& file, const std::array<RegionSpec, N>& regions, RowChecker& rows)
{
    // Keys are zero-based array positions, so the order of `regions` decides each row's key.
    for (size_t i = 0; i < N; ++i)
        file.write("BUTTONPOS", std::to_string(i), rows.row(regions[i]));
}

bool save(FileSystem& files, const ProfileFile& file, const std::string& skinsDir, std::string_view name)
{
    return file.save(files, skinsDir + "/" + std::string(name));
}

} // namespace

bool writeLayoutFiles(
    FileSystem& files, const std::string& skinsDir, const SkinLayoutSet& layouts, Language language)
{
    RowChecker rows(language);
    ProfileFile main;
    writeRegions(main, *layouts.main, rows);
    // Starts at code 1, so entry 0 of the label table is never written, and each key is the code
    // itself.
    for (size_t code = 1; code < layouts.functionLabels->size(); ++code)
        main.write(
            "FUN_STRING", std::to_string(code), rows.text((*layouts.functionLabels)[code].in(language)));

    ProfileFile colour;
    writeRegions(colour, *layouts.colour, rows);

    ProfileFile advanced;
    writeRegions(advanced, layouts.advanced->regions, rows);
    advanced.write("EDIT", "3", rows.row("repeat_count", layouts.advanced->repeatEdit));
    advanced.write("EDIT", "4", rows.row("macro_name", layouts.advanced->nameEdit));
    advanced.write("MACRODISPLAY", "1", rows.row("macro_list", layouts.advanced->macroList));
    advanced.write("MACRODISPLAY", "2", rows.row("event_list", layouts.advanced->eventList));

    ProfileFile warning;
    writeRegions(warning, *layouts.warning, rows);

    // Nothing is written from a layout the program would read otherwise.
    for (const std::string& fault : rows.faults())
        std::fprintf(stderr, "skin-builder: %s\n", fault.c_str());
    // Faults are checked only after every row is built, so all of them are reported at once, not
    // just the first.
    if (!rows.faults().empty())
        return false;
    // The saves are joined by &&, so a failed save leaves the later files unwritten while earlier
    // ones stay on disk.
    return save(files, main, skinsDir, skin_files::kMainLayout)
        && save(files, colour, skinsDir, skin_files::kColourLayout)
        && save(files, advanced, skinsDir, skin_files::kAdvancedLayout)
        && save(files, warning, skinsDir, skin_files::kWarningLayout);
}

} // namespace z3::skin_builder
