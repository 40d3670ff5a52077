// Writes the application icon in the sizes of the hicolor icon theme:
//   icon-sizes <source.png> <theme folder> <name> <size>...
// writes <theme folder>/<size>x<size>/apps/<name>.png for each size.
#include <QDir>
#include <QImage>
#include <cstdio>

// With no overview line available, the run goes like this: each size argument in turn is scaled
// from the one source image and saved. The first failure ends the run with status 1, and the sizes
// already written stay on disk.
int main(int argc, char** argv)
{
    // Source, theme folder, name and at least one size make four arguments, so argc must be at
    // least 5.
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon-sizes SOURCE.png THEME-FOLDER NAME SIZE...\n");
        return 1;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "icon-sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so "abc" fails the check below just as 0
        // and negatives do.
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "icon-sizes: bad size %s\n", argv[i]);
            return 1;
        }
        // For theme "icons" and size 48 this is "icons/48x48/apps"; %2 is used twice.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        // KeepAspectRatio: a non-square source gives an image whose shorter side is less than
        // size.
        const QImage scaled = source.convertToFormat(QImage::Format_ARGB32)
                                  .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !scaled.save(path, "PNG")) {
            std::fprintf(stderr, "icon-sizes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
