/*
 * Checks readActivation, which turns the five arguments of a focus call (app id, WM class, WM
 * instance, title, pid) into an activation whose optional window holds them. The tests cover which
 * pid types are accepted as given, mapped to 0 or refused; which argument lists are refused with
 * an error; that all-empty texts mean no focused window; and that long texts are cut to
 * FocusedWindow::kMaxTextBytes without splitting a character.
 */
#include "platform/focus/FocusCallback.h"

#include <gtest/gtest.h>
#include <limits>

namespace z3 {
namespace {

// Builds a well-formed call in the argument order readActivation expects, with only the pid and
// the app id varying.
QVariantList callOf(QVariant pid, QString appId = QStringLiteral("org.kde.dolphin"))
{
    return {appId, QStringLiteral("dolphin"), QStringLiteral("Dolphin"), QStringLiteral("Home"), pid};
}

TEST(FocusCallbackTest, ReadsAWindowWithThePidAsTheShellsSendIt)
{
    const struct {
        const char* name;
        QVariant pid;
        // An expected value of 0 means the call is accepted but the pid is treated as unknown.
        std::optional<int64_t> expected; // nothing: refused
    } cases[] = {
        {"int64 (the extension's x)", QVariant::fromValue<qlonglong>(4242), 4242},
        {"int (KWin's callDBus)", QVariant::fromValue(4242), 4242},
        {"uint", QVariant::fromValue(4242u), 4242},
        {"whole double (a script's number)", QVariant::fromValue(4242.0), 4242},
        {"string of digits", QVariant::fromValue(QStringLiteral("4242")), 4242},
        {"negative: unknown", QVariant::fromValue(-1), 0},
        {"beyond 32 bits: unknown", QVariant::fromValue<qlonglong>(1LL << 40), 0},
        {"huge unsigned: unknown", QVariant::fromValue(std::numeric_limits<qulonglong>::max()), 0},
        {"fractional double", QVariant::fromValue(1.5), std::nullopt},
        {"not a number", QVariant::fromValue(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
        {"string with a sign", QVariant::fromValue(QStringLiteral("-5")), std::nullopt},
        {"empty string", QVariant::fromValue(QString()), std::nullopt},
        {"boolean", QVariant::fromValue(true), std::nullopt},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto activation = readActivation(callOf(c.pid), &error);
        // Asserting here stops before activation is dereferenced, and prints the error
        // readActivation gave.
        ASSERT_EQ(activation.has_value(), c.expected.has_value()) << c.name << ": " << error;
        if (!activation)
            continue;
        ASSERT_TRUE(activation->window) << c.name;
        EXPECT_EQ(activation->window->pid, *c.expected) << c.name;
        EXPECT_EQ(activation->window->appId, "org.kde.dolphin");
        EXPECT_EQ(activation->window->wmClass, "dolphin");
        EXPECT_EQ(activation->window->wmInstance, "Dolphin");
        EXPECT_EQ(activation->window->title, "Home");
    }
}

TEST(FocusCallbackTest, RefusesCallsOfAnotherShape)
{
    const struct {
        const char* name;
        QVariantList arguments;
    } cases[] = {
        {"no arguments", {}},
        {"four arguments", {QString(), QString(), QString(), QString()}},
        {"six arguments", callOf(1) << QString()},
        {"a number for a text", {QString(), 7, QString(), QString(), 1}},
        {"a byte array for a text", {QString(), QByteArray("x"), QString(), QString(), 1}},
    };
    for (const auto& c : cases) {
        std::string error;
        // Every refusal must also fill in the error text, checked on the next line.
        EXPECT_FALSE(readActivation(c.arguments, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(FocusCallbackTest, EmptyFieldsMeanNothingFocusedAndLongTextsAreCut)
{
    // Without an error pointer the same parsing runs; empty texts with pid 0 still make a valid
    // call whose window is absent.
    const auto nothing = readActivation({QString(), QString(), QString(), QString(), 0});
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(nothing->window);

    // A title alone is still a window (one the rules cannot name).
    const auto titled = readActivation({QString(), QString(), QString(), QStringLiteral("x"), 0});
    ASSERT_TRUE(titled && titled->window);

    // Cut at the limit without splitting a character ("é" is two bytes).
    const QString longId = QString(FocusedWindow::kMaxTextBytes + 100, QChar(0xE9));
    const auto cut = readActivation(callOf(1, longId));
    ASSERT_TRUE(cut && cut->window);
    EXPECT_EQ(cut->window->appId.size(), FocusedWindow::kMaxTextBytes);
    EXPECT_EQ(
        QString::fromStdString(cut->window->appId), QString(FocusedWindow::kMaxTextBytes / 2, QChar(0xE9)));
}

} // namespace
} // namespace z3
