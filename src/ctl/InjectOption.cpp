/*
 * Turns the arguments of `listen` and `devices` into an injection mode. "--inject uinput" and
 * "--inject=uinput" both reach parseInjectionMode("uinput"); any other count or shape gives
 * nothing.
 */
#include "InjectOption.h"

namespace z3::ctl {

std::optional<InjectionMode> parseInjectOption(std::span<const std::string> args)
{
    constexpr std::string_view kOption = "--inject";
    constexpr std::string_view kOptionWithValue = "--inject=";
    if (args.empty())
        return InjectionMode::Auto;
    if (args.size() == 2 && args[0] == kOption)
        return parseInjectionMode(args[1]);
    if (args.size() == 1 && args[0].starts_with(kOptionWithValue))
        return parseInjectionMode(std::string_view(args[0]).substr(kOptionWithValue.size()));
    return std::nullopt;
}

} // namespace z3::ctl
