/*
 * Gives the English wording of the mouse's and config.ini's failures as a table of functions. Each
 * helper builds its sentence from the collection name, path and OS error it is handed. The
 * constant at the end gathers the helpers and two fixed values into one DeviceTexts.
 */
#include "services/EnglishDeviceTexts.h"

#include <cstdio>

namespace z3 {
namespace {

std::string collectionName(bool read, unsigned usagePage)
{
    char page[16];
    // Masking to 16 bits keeps the number to four hex digits, so "0x" plus four digits and the
    // terminator always fit the buffer. With read true and page 0xFF00, the result is "button
    // collection (0xFF00)".
    std::snprintf(page, sizeof page, "0x%04X", usagePage & 0xFFFFu);
    return std::string(read ? "button collection" : "configuration collection") + " (" + page + ")";
}

std::string openFailure(
    const std::string& collection, const std::string& path, const std::string& osError, bool permission)
{
    // Only a permission failure asks for the udev rule to be installed; any other open failure
    // just asks for a replug.
    if (permission) {
        return "no permission to open the " + collection + " " + path + " (" + osError
            + "): install the udev rule 70-zerrat-z3.rules, then plug the mouse in again";
    }
    return "cannot open the " + collection + " " + path + " (" + osError + "): plug the mouse in again";
}

std::string unusableReportLength(const std::string& collection, const std::string& path, bool inputReport,
    unsigned length, unsigned maximum)
{
    // The expected range runs from 1 to the maximum given, so length 0 with maximum 64 reads
    // "(1..64 expected)".
    return "the " + collection + " " + path + " has an unusable " + (inputReport ? "input" : "feature")
        + " report length " + std::to_string(length) + " (1.." + std::to_string(maximum)
        + " expected): this is not a usable Zerrat Z3";
}

std::string collectionMissing(const std::string& collection)
{
    return "the mouse does not offer the " + collection + ": plug the mouse in again";
}

std::string reportWriteFailed(const std::string& bytes, const std::string& collection,
    const std::string& path, const std::string& osError)
{
    return "the configuration did not reach the mouse: report " + bytes + " could not be sent to the "
        + collection + " " + path + " (" + osError + "): plug the mouse in again and retry";
}

std::string reportNotSent(const std::string& bytes, const std::string& problem)
{
    return "the configuration did not reach the mouse: report " + bytes + " was not sent: " + problem;
}

std::string saveFailure(const std::string& path)
{
    return "cannot save " + path
        + ": check that the folder exists and is writable and that the disk is not full";
}

} // namespace

// Aggregate initialisation fills DeviceTexts' fields in their declared order, so the entries must
// keep that order.
const DeviceTexts kEnglishDeviceTexts{&collectionName, &openFailure, &unusableReportLength,
    &collectionMissing, &reportWriteFailed, &reportNotSent, &saveFailure, "unknown error", Language::English};

} // namespace z3
