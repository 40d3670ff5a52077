/*
 * Receives focus reports as the Activated method of org.zerrat.Z3.Focus on a virtual object.
 * handleMessage accepts calls only from the sender that m_trusted names. It checks the five
 * arguments with readActivation, replies, and then passes the activation to the handler from the
 * event loop. readActivation accepts several number types for the pid and turns an all-empty
 * report into an activation without a window.
 */
#include "platform/focus/FocusCallback.h"

#include "core/app/BusNames.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <cmath>
#include <limits>

namespace z3 {

namespace {

// The app id, class, instance, title and pid, in that order.
constexpr int kArgumentCount = 5;
constexpr int64_t kMaxPid = std::numeric_limits<int32_t>::max();

std::optional<std::string> text(const QVariant& value)
{
    // Only a real string is accepted; numbers and other types are refused rather than converted.
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return cutWindowText(value.toString().toStdString());
}

// A pid as the shells send it; 0 when out of range.
std::optional<int64_t> pid(const QVariant& value)
{
    // A negative number or one above the 32-bit signed maximum gives 0 rather than a refusal. The
    // uint64 cast is reached only for numbers that are not negative.
    auto bounded = [](auto number) -> int64_t {
        if (number < 0 || static_cast<uint64_t>(number) > static_cast<uint64_t>(kMaxPid))
            return 0;
        return static_cast<int64_t>(number);
    };
    switch (value.metaType().id()) {
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // The signed types and UChar all fit in a long long, so no value is lost before the bound.
        return bounded(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Read as unsigned, so values above the signed 64-bit range do not turn negative.
        return bounded(value.toULongLong());
    case QMetaType::Double: {
        const double number = value.toDouble();
        // A fraction, NaN or infinity is refused; 1234.0 is accepted as 1234, and 1e12 becomes 0.
        if (!std::isfinite(number) || number != std::floor(number))
            return std::nullopt;
        return number < 0 || number > static_cast<double>(kMaxPid) ? 0 : static_cast<int64_t>(number);
    }
    case QMetaType::QString: {
        const QString digits = value.toString();
        // At most ten plain ASCII digits, with no sign or spaces; 4294967296 passes the length
        // test and then bounds to 0.
        if (digits.isEmpty() || digits.size() > 10)
            return std::nullopt;
        for (const QChar c : digits)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        return bounded(digits.toLongLong());
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<FocusActivation> readActivation(const QVariantList& arguments, std::string* error)
{
    auto refuse = [error](std::string why) -> std::optional<FocusActivation> {
        if (error != nullptr)
            *error = std::move(why);
        return std::nullopt;
    };
    // Checked before any index, so arguments[4] is always present below.
    if (arguments.size() != kArgumentCount)
        return refuse("expected 5 arguments (app id, class, instance, title, pid)");
    static constexpr const char* kNames[] = {"app id", "class", "instance", "title"};
    std::string texts[4];
    // Reads the four strings in wire order, so texts[1] is the class and texts[2] the instance.
    for (int i = 0; i < 4; ++i) {
        auto value = text(arguments[i]);
        if (!value)
            return refuse(std::string(kNames[i]) + ": not a string");
        texts[i] = std::move(*value);
    }
    const auto processId = pid(arguments[4]);
    if (!processId)
        return refuse("pid: not a whole number");

    FocusActivation activation;
    // A report with nothing in it means that no window has focus; the activation is returned with
    // its window left at its default.
    if (texts[0].empty() && texts[1].empty() && texts[2].empty() && texts[3].empty() && *processId == 0)
        return activation;
    activation.window = FocusedWindow{.appId = std::move(texts[0]),
        .wmInstance = std::move(texts[2]),
        .wmClass = std::move(texts[1]),
        .title = std::move(texts[3]),
        .pid = *processId};
    return activation;
}

FocusCallback::FocusCallback(Trusted trusted, Handler handler, QObject* parent)
    : QDBusVirtualObject(parent)
    , m_trusted(std::move(trusted))
    , m_handler(std::move(handler))
{ }

QString FocusCallback::introspect(const QString&) const
{
    return QStringLiteral("<interface name=\"org.zerrat.Z3.Focus\">"
                          "<method name=\"Activated\">"
                          "<arg name=\"appId\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"wmClass\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"wmInstance\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"title\" type=\"s\" direction=\"in\"/>"
                          "<arg name=\"pid\" type=\"x\" direction=\"in\"/>"
                          "</method>"
                          "</interface>");
}

bool FocusCallback::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Returning false leaves any other message on this path to QtDBus's usual handling.
    if (message.type() != QDBusMessage::MethodCallMessage
        || message.interface() != QLatin1String(bus::kFocusInterface)
        || message.member() != QLatin1String("Activated"))
        return false;
    auto reply = [&](const QDBusMessage& answer) {
        // A call flagged as needing no reply gets neither the answer nor an error.
        if (!message.isReplyRequired())
            return;
        connection.send(answer);
    };
    // Asked on each call, so a change of the trusted sender takes effect at once; an empty answer
    // refuses every caller.
    const QString trusted = m_trusted();
    // The trusted name must equal the caller's bus name exactly.
    if (trusted.isEmpty() || message.service() != trusted) {
        reply(message.createErrorReply(
            QDBusError::AccessDenied, QStringLiteral("only the desktop shell's plug-in reports the focus")));
        return true;
    }
    std::string error;
    const auto activation = readActivation(message.arguments(), &error);
    if (!activation) {
        reply(message.createErrorReply(QDBusError::InvalidArgs, QString::fromStdString(error)));
        return true;
    }
    reply(message.createReply());
    // Handled from the event loop once the answer has gone: the shell is
    // answered at once, however long the switch's apply takes.
    QMetaObject::invokeMethod(
        this, [this, activation = *activation] { m_handler(activation); }, Qt::QueuedConnection);
    return true;
}

} // namespace z3
