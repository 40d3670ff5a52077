/*
 * Turns macro steps into the event list's text lines. Letters, digits and function keys get their
 * names by range rules. Other codes go through a 256-entry table filled at compile time from
 * kNamedKeys, and any code the table leaves empty gets the unrecordable text in the chosen
 * language. Step lines put the press or release mark before that name, and pause lines show the
 * delay in milliseconds.
 */
#include "core/macro/StepText.h"

#include "core/text/UserTexts.h"

#include <array>
#include <string_view>

namespace z3::StepText {
namespace {

struct NamedKey {
    uint8_t code;
    const char* name;
};

// Every code with a fixed name; letters, digits and F1..F24 are formed.
constexpr NamedKey kNamedKeys[] = {
    {8, "BACK"},
    {9, "TAB"},
    {12, "CLEAR"},
    {13, "RETURN"},
    {16, "SHIFT"},
    {17, "CONTROL"},
    {18, "MENU"},
    {19, "PAUSE"},
    {20, "CAPITAL"},
    {21, "KANA"},
    {23, "JUNJA"},
    {24, "FINAL"},
    {25, "HANJA"},
    {27, "ESCAPE"},
    {28, "CONVERT"},
    {29, "NONCONVERT"},
    {30, "ACCEPT"},
    {31, "MODECHANGE"},
    {32, "SPACE"},
    {33, "PRIOR"},
    {34, "NEXT"},
    {35, "END"},
    {36, "HOME"},
    {37, "LEFT"},
    {38, "UP"},
    {39, "RIGHT"},
    {40, "DOWN"},
    {41, "SELECT"},
    {42, "PRINT"},
    {43, "EXECUTE"},
    {44, "SNAPSHOT"},
    {45, "INSERT"},
    {46, "DELETE"},
    {47, "HELP"},
    {91, "LWIN"},
    {92, "RWIN"},
    {93, "APPS"},
    {95, "SLEEP"},
    {96, "NUMPAD0"},
    {97, "NUMPAD1"},
    {98, "NUMPAD2"},
    {99, "NUMPAD3"},
    {100, "NUMPAD4"},
    {101, "NUMPAD5"},
    {102, "NUMPAD6"},
    {103, "NUMPAD7"},
    {104, "NUMPAD8"},
    {105, "NUMPAD9"},
    {106, "MULTIPLY"},
    {107, "ADD"},
    {108, "SEPARATOR"},
    {109, "SUBTRACT"},
    {110, "DECIMAL"},
    {111, "DIVIDE"},
    {144, "NUMLOCK"},
    {145, "SCROLL"},
    {160, "LSHIFT"},
    {161, "RSHIFT"},
    {162, "LCONTROL"},
    {163, "RCONTROL"},
    {164, "LMENU"},
    {165, "RMENU"},
    {186, ";:"},
    {187, "+"},
    {188, ","},
    {189, "-"},
    {190, "."},
    {191, "/?"},
    {192, "`~"},
    {219, "[{"},
    {220, "\\|"},
    {221, "]}"},
    {222, " ' "},
    {MacroCode::LeftButton, "Left_Key"},
    {MacroCode::RightButton, "Right_Key"},
    {MacroCode::MiddleButton, "Middle_Key"},
};

// Codes not listed stay nullptr, which keyName reads as unrecordable; if two entries shared a
// code, the later one would win.
constexpr std::array<const char*, 256> buildNameTable()
{
    std::array<const char*, 256> table{};
    for (const auto& key : kNamedKeys)
        table[key.code] = key.name;
    return table;
}

constexpr std::array<const char*, 256> kNameTable = buildNameTable();

} // namespace

std::string keyName(uint8_t code, Language language)
{
    // The range checks run before the table lookup, so letters, digits and 112..135 never reach
    // it: 'A' stays "A", and '7' (55) gives to_string(55 - 48) = "7".
    if (code >= 'A' && code <= 'Z')
        return std::string(1, static_cast<char>(code));
    if (code >= '0' && code <= '9')
        return std::to_string(code - '0');
    // 112 gives "F1" and 135 gives "F24".
    if (code >= 112 && code <= 135)
        return "F" + std::to_string(code - 111);
    const char* name = kNameTable[code];
    return name != nullptr ? std::string(name) : std::string(text::in(language, text::kUnrecordableKey));
}

std::string stepLine(const MacroEvent& step, Language language)
{
    // Any other action gets no mark, so a press of code 13 reads "[↓]RETURN" while such a step
    // reads just "RETURN".
    const char* mark = step.action == MacroAction::Press ? PressMark
        : step.action == MacroAction::Release            ? ReleaseMark
                                                         : "";
    return mark + keyName(step.code, language);
}

std::string pauseLine(uint16_t delayMs)
{
    // A delay of 30 gives "    30ms"; every uint16_t value prints as it is.
    return "    " + std::to_string(delayMs) + "ms";
}

} // namespace z3::StepText
