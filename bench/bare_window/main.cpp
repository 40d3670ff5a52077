// The yardstick of bench/window_launch.sh: a bare Qt Widgets window of a
// given size, frameless and shown as the configurator shows its window. It
// reports its first completed paint as the configurator does with
// Z3_REPORT_FIRST_PAINT, so the two launches are timed the same way.
// Usage: z3-bare-window <width> <height>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
public:
    BareWindow(QSize size, qint64 launchNs)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , m_launchNs(launchNs)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::darkGray);
        if (m_painted || m_launchNs == 0)
            return;
        m_painted = true;
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(stderr, "first paint: %.1f ms\n", static_cast<double>(now.count() - m_launchNs) / 1e6);
    }

private:
    qint64 m_launchNs = 0;
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int width = arguments.value(1).toInt();
    const int height = arguments.value(2).toInt();
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "usage: z3-bare-window <width> <height>\n");
        return 2;
    }
    bool ok = false;
    const qint64 launchNs = qEnvironmentVariable("Z3_REPORT_FIRST_PAINT").toLongLong(&ok);
    BareWindow window(QSize(width, height), ok ? launchNs : 0);
    window.setWindowTitle(QStringLiteral("bare window"));
    window.show();
    return app.exec();
}
