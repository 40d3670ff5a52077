/*
 * Renders a MouseState, together with whether the program is running, in three text forms:
 * labelled lines for status, a one-line JSON object, and a key=value line for watch. All three
 * read the same fields. Only the lines form lists the DPI stages. Only the JSON form passes
 * host_input through jsonString; the lines form prints it raw.
 */
#include "StatusText.h"

#include <cstdio>

namespace z3::ctl {

namespace {

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

const char* trueFalse(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string statusLines(const MouseState& state, bool running)
{
    std::string out = std::string("running: ") + yesNo(running) + "\nconnected: " + yesNo(state.connected)
        + "\nprofile: " + std::to_string(state.profile) + "\ndpi_stage: " + std::to_string(state.dpiStage)
        + "\ndpi: " + std::to_string(state.dpi()) + "\ndpi_stages:";
    for (const DpiStageState& stage : state.stages)
        out += " " + std::to_string(stage.dpi) + (stage.enabled ? "" : "(off)");
    return out + "\nled_mode: " + std::to_string(state.ledMode) + "\nwheel: " + std::to_string(state.wheel)
        + "\nhost_input: " + state.hostInput + "\n";
}

std::string statusJson(const MouseState& state, bool running)
{
    return std::string("{\"running\":") + trueFalse(running) + ",\"connected\":" + trueFalse(state.connected)
        + ",\"profile\":" + std::to_string(state.profile) + ",\"dpi_stage\":" + std::to_string(state.dpiStage)
        + ",\"dpi\":" + std::to_string(state.dpi()) + ",\"led_mode\":" + std::to_string(state.ledMode)
        + ",\"wheel\":" + std::to_string(state.wheel) + ",\"host_input\":" + jsonString(state.hostInput)
        + "}";
}

std::string watchLine(const MouseState& state, bool running)
{
    return std::string("running=") + yesNo(running) + " connected=" + yesNo(state.connected)
        + " profile=" + std::to_string(state.profile) + " dpi_stage=" + std::to_string(state.dpiStage)
        + " dpi=" + std::to_string(state.dpi()) + " led_mode=" + std::to_string(state.ledMode)
        + " wheel=" + std::to_string(state.wheel);
}

} // namespace z3::ctl
