/*
 * Drives the mouse from the model. Public entries take m_lock around their device work, then build
 * feature reports, send them through the link, update the applied model fields and save through
 * ConfigStore. Every operation gathers its outcome in an ApplyResult. send skips every report
 * after the first failure, and tellUser posts at most one failure until an operation fully
 * succeeds.
 */
#include "core/device/DeviceSession.h"

#include "core/config/ConfigRules.h"
#include "core/device/DeviceProblems.h"
#include "core/device/DpiStep.h"
#include "core/device/MouseIds.h"
#include "core/keys/VirtualKeys.h"

#include <array>

namespace z3 {

namespace {

constexpr int kAltKeyUps = 6;

} // namespace

DeviceSession::DeviceSession(ConfigModel& model, DeviceLink& link, ConfigStore& store, ProgramUi& ui,
    PromptBlinkThread& promptBlink, const DeviceTexts& texts, const DeviceTexts* reasonTexts)
    : m_model(model)
    , m_link(link)
    , m_store(store)
    , m_ui(ui)
    , m_texts(texts)
    , m_reasonTexts(reasonTexts)
    , m_promptBlink(promptBlink)
{ }

void DeviceSession::send(const FeatureReport& report, ApplyResult& result)
{
    if (!result.reachedMouse())
        return;
    // Discovery bounds the length; an unknown length (no mouse found) sends
    // the bare header and fails like any send without a handle.
    std::array<uint8_t, mouse::kMaxReportLength> buffer;
    // Example: a length of 0 before discovery, or one above the buffer, sends only the header;
    // without a handle the link then fails with ENODEV and the text names the collection's
    // problem.
    size_t length = m_link.featureReportLength();
    if (length == 0 || length > buffer.size())
        length = FeatureReport::kHeaderLength;
    const std::span<uint8_t> bytes(buffer.data(), length);
    report.encode(bytes);
    if (const HidStatus status = m_link.sendFeatureReport(bytes); status)
        ++result.reportsSent;
    else {
        result.sendFailure = sendFailureText(report, m_link, status.error, m_texts);
        if (m_reasonTexts != nullptr)
            result.sendReason = sendFailureText(report, m_link, status.error, *m_reasonTexts);
    }
}

void DeviceSession::recordSaveFailure(ApplyResult& result)
{
    result.saveFailure = m_store.saveFailureText(m_texts.language, m_texts.saveFailure);
    if (m_reasonTexts != nullptr)
        result.saveReason = m_store.saveFailureText(m_reasonTexts->language, m_reasonTexts->saveFailure);
}

void DeviceSession::sendDpiLed(ApplyResult& result)
{
    // The stage value sent is the applied one, so window edits not yet applied do not reach the
    // mouse through a DPI step.
    const int stage = activeStage(m_model);
    send(FeatureReport::dpiLed(
             m_model.dpiLevel, m_model.appliedDpiStageValue[stage], m_model.appliedLedStatus),
        result);
}

void DeviceSession::tellUser(const ApplyResult& result)
{
    if (result.ok()) {
        // Example: fail, fail, success, fail posts two messages, for the first and the fourth.
        m_failureShown = false;
        return;
    }
    if (m_failureShown)
        return;
    m_ui.postMessage(result.description());
    m_failureShown = true;
}

ApplyResult DeviceSession::applyConfiguration()
{
    std::lock_guard lock(m_lock);
    return applyLocked();
}

ApplyResult DeviceSession::applyLocked()
{
    ApplyResult result;
    // Set true here and cleared by the first button the mouse reports to the host, so only that
    // button becomes promptButton.
    m_model.driverRunning = true;
    // Taken before the colour-picker replacement and the applied copies, so recordApply sees the
    // model both before and after.
    const ConfigModel atStart = m_model;

    for (int button = 1; button <= kButtonCount; ++button) {
        if (m_model.buttonFunctionCode[button] == kColourPickerCode) {
            m_ui.postMessage(text::in(m_ui.language(), text::kColourPickerInvalid));
            m_model.buttonFunctionCode[button] = kColourPickerReplacement;
        }
        const auto translation = translateFunctionCode(m_model.buttonFunctionCode[button]);
        // Recorded for every button, also those without a device function, which send nothing.
        m_model.buttonDpiAction[button] = static_cast<int32_t>(translation.dpiAction);
        if (!translation.deviceFunction)
            continue;
        send(FeatureReport::buttonMapping(kDeviceButtonNumber[button - 1], *translation.deviceFunction),
            result);

        if (*translation.deviceFunction == kHostReportedFunction && m_model.driverRunning) {
            m_model.driverRunning = false;
            m_model.promptBlinkOn = true;
            m_model.promptButton = button;
            // promptBlinkStarted is never cleared here, so later applies set promptBlinkOn again
            // but start the thread only once.
            if (!m_model.promptBlinkStarted) {
                m_model.promptBlinkStarted = true;
                m_promptBlink.start();
            }
        }
    }

    send(FeatureReport::wheel(m_model.wheelStatus), result);

    // Copied before sendDpiLed, which sends the applied value of the active stage.
    for (int stage = 1; stage <= kStageCount; ++stage)
        m_model.appliedDpiStageValue[stage] = m_model.dpiStageValue[stage].load();
    m_model.appliedLedStatus = m_model.ledStatus.load();
    sendDpiLed(result);

    m_ui.requestRepaint();
    // What the mouse did not receive is not recorded as applied.
    const auto applied = result.reachedMouse() ? ConfigStore::Applied::Yes : ConfigStore::Applied::No;
    // Saving runs even after a failed send, so one result can carry both failure texts.
    if (!m_store.recordApply(atStart, m_model, applied))
        recordSaveFailure(result);
    tellUser(result);
    return result;
}

void DeviceSession::closeProgram(HostInput& input)
{
    for (int i = 0; i < kAltKeyUps; ++i)
        input.key(vk::Menu, KeyDirection::Up);
    {
        // The program ends either way; a mouse that is gone needs no notice.
        std::lock_guard lock(m_lock);
        // A result of its own, so a failed close report is neither shown nor stops the close.
        ApplyResult ignored;
        send(FeatureReport::close(), ignored);
    }
    m_ui.closeWindow();
}

int32_t DeviceSession::stepDpi(ButtonDpiAction action)
{
    std::lock_guard lock(m_lock);
    storeLevelLocked(nextDpiLevel(m_model, action));
    return m_model.dpiLevel;
}

ApplyResult DeviceSession::stepDpiLevel(ButtonDpiAction action)
{
    std::lock_guard lock(m_lock);
    return storeLevelLocked(nextDpiLevel(m_model, action));
}

ApplyResult DeviceSession::setDpiLevel(int32_t level)
{
    std::lock_guard lock(m_lock);
    return storeLevelLocked(level);
}

ApplyResult DeviceSession::storeLevelLocked(int32_t level)
{
    // Set before sendDpiLed, which picks the active stage from it; the level is not checked here.
    m_model.dpiLevel = level;
    ApplyResult result;
    sendDpiLed(result);
    m_ui.requestRepaint();
    if (!m_store.storeDpiLevel(m_model, m_model.profileIndex))
        recordSaveFailure(result);
    tellUser(result);
    return result;
}

std::optional<ApplyResult> DeviceSession::switchToProfile(int32_t number)
{
    std::lock_guard lock(m_lock);
    return switchLocked(number);
}

std::optional<ApplyResult> DeviceSession::switchLocked(int32_t number)
{
    // Tried on a copy first: an unreadable file must not leave the model
    // holding an all-zero profile (no left click once applied).
    ConfigModel trial = m_model;
    // The problem text only tests whether reading failed; an empty text means the file was usable.
    if (!readProblemText(m_texts.language, m_store.path(), m_store.loadProfile(trial, number)).empty())
        return std::nullopt;
    // Set before loading the real model, which reads the file a second time instead of copying the
    // trial.
    m_model.profileIndex = number;
    m_store.loadProfile(m_model, number);
    ApplyResult result = applyLocked();
    m_ui.requestRepaint();
    return result;
}

std::optional<int32_t> DeviceSession::switchToNextProfile()
{
    std::lock_guard lock(m_lock);
    const int32_t current = m_model.profileIndex;
    // Example: index 2 gives 3, 5 gives 1, and 0 or -3 gives 1.
    const int32_t next = (current >= kProfileCount || current < 1) ? 1 : current + 1;
    if (switchLocked(next))
        return next;
    // Nothing was sent and the model still holds the profile the mouse
    // has; the user learns why, as of any apply that failed.
    ApplyResult refused;
    // The refused result holds only the store's save text, which tellUser shows unless a failure
    // is already on show.
    recordSaveFailure(refused);
    tellUser(refused);
    return std::nullopt;
}

} // namespace z3
