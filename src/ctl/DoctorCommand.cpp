/*
 * Runs `z3ctl doctor`: the system probe gathers facts, and the focus backend is taken from the
 * running program when it answers. diagnose() then turns the facts into tagged lines and the exit
 * code.
 */
#include "DoctorCommand.h"

#include "ConsoleTexts.h"
#include "RulesCommand.h"
#include "ShippedRules.h"
#include "core/doctor/Diagnosis.h"
#include "platform/doctor/DoctorProbe.h"

#include <QCoreApplication>
#include <optional>
#include <ostream>

namespace z3::ctl {

int runDoctor(CtlContext& context, std::span<const std::string> args)
{
    if (!args.empty()) {
        context.err << "usage: z3ctl doctor\n";
        return kExitFailure;
    }
    // The bus probe's connection wants an application object.
    int argc = 1;
    // argc and argv are declared before the application so they outlive it; QCoreApplication keeps
    // references to them.
    char name[] = "z3ctl";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    // Made only when none exists yet, and destroyed with the optional on return.
    if (QCoreApplication::instance() == nullptr)
        application.emplace(argc, argv);

    const auto transport = context.makeTransport();
    SystemDoctorProbe probe(*transport, context.searchedPlaces, kConsoleDeviceTexts);
    DoctorFacts facts = probe.probe(DoctorEnvironment::ofProcess());
    facts.focusBackend = focusBackendNow();
    const Diagnosis diagnosis = diagnose(facts, kConsoleDoctorTexts, shippedFiles());
    for (const DoctorLine& line : diagnosis.lines)
        context.out << doctorTag(line.verdict) << ' ' << line.text << '\n';
    context.out.flush();
    return diagnosis.exitCode;
}

} // namespace z3::ctl
