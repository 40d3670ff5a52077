/*
 * Builds the program's services from the owner's Options and runs the start-up steps they share:
 * starting and stopping the worker threads, loading a profile and the macros, and the close
 * sequence. Members are built in declaration order, so the store, blink thread and session exist
 * before the listener that is handed references to them.
 */
#include "ProgramServices.h"

#include "core/macro/MacroFile.h"
#include "platform/input/HostInputFactory.h"

namespace z3 {

ProgramServices::ProgramServices(Options options)
    : m_paths(std::move(options.paths))
    , m_ui(options.ui)
    , m_configStore(m_files, m_paths.configIni())
    , m_promptBlink(m_model, m_ui)
    , m_session(m_model, m_link, m_configStore, m_ui, m_promptBlink, *options.deviceTexts)
    , m_listener({m_model, m_link, m_session, m_macros, m_shell, m_ui, std::move(options.makeListenerInput)},
          std::move(options.observeActions))
{ }

ProgramServices::~ProgramServices()
{
    stopWorkers();
}

void ProgramServices::startWorkers()
{
    m_listener.start();
    m_promptBlink.startIfIdle();
}

void ProgramServices::stopWorkers()
{
    m_listener.stop();
}

std::string ProgramServices::loadProfile(std::optional<int32_t> profile)
{
    // The chosen index is stored in the model before loading, so it stays there even when
    // config.ini cannot be read.
    m_model.profileIndex = profile ? *profile : m_configStore.readCurConfig();
    return readProblemText(m_configStore.path(), m_configStore.loadProfile(m_model, m_model.profileIndex));
}

void ProgramServices::loadMacros()
{
    loadMacroFile(m_macros, m_files, m_paths.macroDat(), m_ui);
}

void ProgramServices::closeProgram()
{
    const auto input = createHostInput();
    m_session.closeProgram(*input);
}

} // namespace z3
