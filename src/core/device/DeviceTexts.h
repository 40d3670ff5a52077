#pragma once

#include "core/text/UserTexts.h"

#include <string>
#include <string_view>

namespace z3 {

// The texts that tell the user why the mouse or config.ini could not be
// used, in the voice of whoever shows them: the window's (UserTexts.h) or
// z3ctl's. Each entry composes one text from its facts.
struct DeviceTexts {
    std::string (*collectionName)(bool read, unsigned usagePage);
    std::string (*openFailure)(
        const std::string& collection, const std::string& path, const std::string& osError, bool permission);
    std::string (*unusableReportLength)(const std::string& collection, const std::string& path,
        bool inputReport, unsigned length, unsigned maximum);
    std::string (*collectionMissing)(const std::string& collection);
    std::string (*reportWriteFailed)(const std::string& bytes, const std::string& collection,
        const std::string& path, const std::string& osError);
    std::string (*reportNotSent)(const std::string& bytes, const std::string& problem);
    std::string (*saveFailure)(const std::string& path);
    std::string_view unknownError;
    // The language of these texts, for the config.ini problems they include.
    Language language = Language::Chinese;
};

// The Chinese window's texts (the English window speaks kEnglishDeviceTexts,
// services/EnglishDeviceTexts.h).
inline constexpr DeviceTexts kWindowDeviceTexts{&text::collectionName, &text::openFailure,
    &text::unusableReportLength, &text::collectionMissing, &text::reportWriteFailed, &text::reportNotSent,
    &text::saveFailureZh, text::kUnknownError.zh, Language::Chinese};

} // namespace z3
