#pragma once

#include "core/device/DeviceLink.h"
#include "core/device/DeviceTexts.h"
#include "core/device/FeatureReport.h"

#include <string>
#include <vector>

namespace z3 {

// Why a mouse that discovery found cannot be used, and what the user can do
// about it. Texts are for the user (message boxes, z3ctl's standard error),
// in the voice `texts` gives: they name the collection, its path and the OS
// error.

enum class CollectionRole { Read, Write };

// One text per collection of the mouse that is not open for its use: one
// that discovery passed over for its report length, that the mouse does not
// offer at all, or whose open failed. Empty when both are open.
std::vector<std::string> linkProblems(const DeviceLink& link, const DeviceTexts& texts = kWindowDeviceTexts);

// A report that did not reach the mouse: which report, which collection,
// the OS error (`error`, an errno value), and what to do.
std::string sendFailureText(const FeatureReport& report, const DeviceLink& link, int error,
    const DeviceTexts& texts = kWindowDeviceTexts);

// The collection's name as the texts use it ("配置接口 (0xFF01)").
std::string collectionName(CollectionRole role, const DeviceTexts& texts = kWindowDeviceTexts);

} // namespace z3
