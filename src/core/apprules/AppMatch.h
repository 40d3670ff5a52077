#pragma once

#include "core/apprules/AppRules.h"
#include "core/apprules/FocusedWindow.h"

#include <optional>

namespace z3 {

// The rule that names this window: the first rule, in the order app id,
// WM_CLASS instance, WM_CLASS class, executable name, whose id equals that
// identifier ignoring case. Null when none does.
const AppRule* matchingRule(const AppRules& rules, const FocusedWindow& window);

// The profile a focus change asks for: the matching rule's, or the default
// when no rule matches or nothing has focus (`window` empty). Nothing means
// "stay" (or the rules are off).
std::optional<int32_t> wantedProfile(const AppRules& rules, const std::optional<FocusedWindow>& window);

} // namespace z3
