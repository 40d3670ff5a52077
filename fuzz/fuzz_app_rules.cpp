// Feeds arbitrary bytes to the application rules' reader as a settings file,
// then writes the rules back and checks the invariants: what was read stays
// within the bounds, and a written set reads back as the same rules.
#include "core/apprules/AppRulesFile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto document = z3::ProfileFile::parse(bytes);
    const z3::LoadedAppRules loaded = z3::readAppRules(document);
    if (loaded.rules.rules.size() > z3::AppRules::kMaxRules)
        std::abort();
    for (const auto& rule : loaded.rules.rules)
        if (!z3::validAppId(rule.appId) || !z3::validProfile(rule.profile))
            std::abort();

    z3::AppRules edited = loaded.rules;
    if (!edited.rules.empty())
        edited.remove(edited.rules.front().appId);
    edited.set("fuzz.added", 3);
    z3::writeAppRules(document, edited);
    const z3::LoadedAppRules back = z3::readAppRules(z3::ProfileFile::parse(document.serialize()));
    if (back.rules.enabled != edited.enabled || back.rules.defaultProfile != edited.defaultProfile
        || back.rules.rules.size() != edited.rules.size())
        std::abort();
    for (const auto& rule : edited.rules) {
        const z3::AppRule* found = back.rules.find(rule.appId);
        if (found == nullptr || found->profile != rule.profile)
            std::abort();
    }
    return 0;
}
