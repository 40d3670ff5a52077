/*
 * Turns a Qt key press or release into a Windows-style key message. The platform translator is
 * tried first with the native scan code; the Qt key is mapped only when there is no scan code or
 * the translator gives nothing.
 */
#include "ui/macro/KeyEventMessage.h"

#include "core/keys/VirtualKeys.h"
#include "platform/input/KeyboardCaptureTranslator.h"

#include <QKeyEvent>

namespace z3 {
namespace {

std::optional<uint32_t> virtualKeyOf(int key)
{
    // Letters and digits give their uppercase character codes, e.g. Qt::Key_C gives 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<uint32_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<uint32_t>('0' + (key - Qt::Key_0));
    // Counts from F1 on both sides, e.g. Qt::Key_F3 gives vk::F1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<uint32_t>(vk::F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Escape:
        return vk::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<KeyMessage> keyMessageOf(const QKeyEvent& event)
{
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.type() != QEvent::KeyRelease)
        return std::nullopt;
    const bool alt = event.modifiers().testFlag(Qt::AltModifier);
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.nativeScanCode() != 0) {
        KeyboardCaptureTranslator translator;
        if (auto message = translator.translate(press, event.nativeScanCode(), alt, ctrl))
            return message;
    }
    const auto code = virtualKeyOf(event.key());
    if (!code)
        return std::nullopt;
    // F10 alone, or any key with Alt but not Ctrl, makes a system key message. For example Alt+F
    // gives SysKeyDown, while Ctrl+Alt+F gives KeyDown.
    const bool sys = *code == vk::F10 || (alt && !ctrl);
    const uint32_t kind = press ? (sys ? WindowMessage::SysKeyDown : WindowMessage::KeyDown)
                                : (sys ? WindowMessage::SysKeyUp : WindowMessage::KeyUp);
    return KeyMessage{kind, *code};
}

} // namespace z3
