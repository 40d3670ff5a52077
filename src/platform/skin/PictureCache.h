#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <future>
#include <utility>

namespace z3 {

// Decoded skin pictures kept between paints. A picture is decoded again
// when its file changes (size or modification time), so what is drawn is
// always what the skins folder holds; a missing or broken file gives a null
// image. UI thread (one cache per painter).
class PictureCache {
public:
    explicit PictureCache(QString directory)
        : m_directory(std::move(directory))
    { }

    // The picture named `name` in the folder, in a format that is cheap to
    // draw from (RGB32), or a null image.
    const QImage& picture(const QString& name);

    const QString& directory() const { return m_directory; }

    // Starts decoding `names`, each on its own worker thread, so that they
    // decode side by side while the UI thread does other work. picture() of
    // a name still decoding waits for that one only; the others go on in
    // the background. A name already decoded or decoding is skipped.
    void preload(const QStringList& names);

    // Forgets every picture (the next use decodes again).
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QImage image;
        qint64 size = -1;
        QDateTime modified;
        bool exists = false;
    };
    static Entry load(const QString& path);
    void takePreloaded(const QString& name);

    QString m_directory;
    QHash<QString, Entry> m_entries;
    QHash<QString, std::shared_future<Entry>> m_preloaded;
};

} // namespace z3
