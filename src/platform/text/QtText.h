#pragma once

#include <QString>
#include <string_view>

namespace z3 {

// One of the program's UTF-8 texts (core/text/UserTexts.h) as a QString.
inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace z3
