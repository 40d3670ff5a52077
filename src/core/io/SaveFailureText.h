#pragma once

#include <string>

namespace z3 {

// What the user is told when a file (config.ini, Macro.dat, an exported
// file) could not be saved: which file, and what to check.
inline std::string saveFailureText(const std::string& path)
{
    return "无法保存 " + path + "：请检查该文件夹是否存在、可写，磁盘是否已满";
}

} // namespace z3
