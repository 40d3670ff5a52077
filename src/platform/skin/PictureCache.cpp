/*
 * Keeps decoded skin pictures by name and checks each one against its file (existence, size,
 * modification time) on every lookup, decoding again when they differ. preload starts decodes on
 * worker threads and parks them as shared futures in m_preloaded; picture() first moves a name's
 * result into m_entries through takePreloaded, then checks it like any other entry.
 */
#include "platform/skin/PictureCache.h"

#include "platform/skin/SkinPicture.h"

#include <QFileInfo>

namespace z3 {

// Static and free of members, so workers can run it off the UI thread. A missing file gives exists
// false, size -1 and a null time, the same values picture() computes for a missing file, so the
// absence is cached as well.
PictureCache::Entry PictureCache::load(const QString& path)
{
    const QFileInfo info(path);
    Entry entry;
    entry.exists = info.exists();
    if (!entry.exists)
        return entry;
    entry.size = info.size();
    entry.modified = info.lastModified();
    entry.image = SkinPicture::decode(path);
    if (!entry.image.isNull() && entry.image.format() != QImage::Format_RGB32)
        entry.image = entry.image.convertToFormat(QImage::Format_RGB32);
    return entry;
}

void PictureCache::preload(const QStringList& names)
{
    for (const QString& name : names) {
        // An entry already decoded is not checked against its file here; picture() does that.
        if (m_entries.contains(name) || m_preloaded.contains(name))
            continue;
        m_preloaded.insert(
            name, std::async(std::launch::async, &load, m_directory + QLatin1Char('/') + name).share());
    }
}

void PictureCache::takePreloaded(const QString& name)
{
    const auto loading = m_preloaded.constFind(name);
    if (loading == m_preloaded.constEnd())
        return;
    // Waits while its worker still decodes it.
    m_entries.insert(name, loading->get());
    // Erased only after the insert, so the iterator is still valid when get() is read.
    m_preloaded.erase(loading);
}

const QImage& PictureCache::picture(const QString& name)
{
    takePreloaded(name);
    const QFileInfo info(m_directory + QLatin1Char('/') + name);
    const bool exists = info.exists();
    const qint64 size = exists ? info.size() : -1;
    const QDateTime modified = exists ? info.lastModified() : QDateTime();

    auto found = m_entries.find(name);
    if (found != m_entries.end() && found->exists == exists && found->size == size
        && found->modified == modified)
        return found->image;
    // Changed since it was decoded (or never decoded): decode again.
    return m_entries.insert(name, load(info.filePath()))->image;
}

} // namespace z3
