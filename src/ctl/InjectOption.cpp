#include "InjectOption.h"

namespace z3::ctl {

std::optional<InjectionMode> parseInjectOption(std::span<const std::string> args)
{
    constexpr std::string_view kOption = "--inject";
    if (args.empty())
        return InjectionMode::Auto;
    if (args.size() == 2 && args[0] == kOption)
        return parseInjectionMode(args[1]);
    const std::string_view arg = args[0];
    if (args.size() == 1 && arg.starts_with(kOption) && arg.size() > kOption.size()
        && arg[kOption.size()] == '=')
        return parseInjectionMode(arg.substr(kOption.size() + 1));
    return std::nullopt;
}

} // namespace z3::ctl
