#pragma once

#include "core/device/ApplyResult.h"

#include <string>

namespace z3 {

// What one of the program's operations (profile, DPI stage, apply) did, for
// callers outside the window: the bus answers with it and z3ctl turns it
// into its exit status.
struct OperationResult {
    enum class Status {
        Ok,
        BadArgument, // `argument` names the argument that was refused
        NoMouse,     // the mouse is not connected
        NotReached,  // a report did not reach the mouse
        NotSaved,    // the mouse has it, config.ini could not be saved (or read)
        Failed,      // anything else (the program did not answer)
    };
    Status status = Status::Ok;
    std::string argument;
    std::string text; // what went wrong and what to do; empty when Ok

    bool ok() const { return status == Status::Ok; }

    static OperationResult badArgument(std::string argument, std::string text)
    {
        return {Status::BadArgument, std::move(argument), std::move(text)};
    }
    // An apply's outcome; the failure in the result's second voice.
    static OperationResult of(const ApplyResult& result)
    {
        if (!result.reachedMouse())
            return {Status::NotReached, {}, result.reason()};
        if (!result.saved())
            return {Status::NotSaved, {}, result.reason()};
        return {};
    }
};

} // namespace z3
