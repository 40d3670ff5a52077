#include "platform/skin/PictureCache.h"

#include "platform/skin/SkinPicture.h"

#include <QFileInfo>

namespace z3 {

const QImage& PictureCache::picture(const QString& name)
{
    const QFileInfo info(m_directory + QLatin1Char('/') + name);
    const bool exists = info.exists();
    const qint64 size = exists ? info.size() : -1;
    const QDateTime modified = exists ? info.lastModified() : QDateTime();

    auto found = m_entries.find(name);
    if (found != m_entries.end() && found->exists == exists && found->size == size
        && found->modified == modified)
        return found->image;

    Entry entry;
    entry.exists = exists;
    entry.size = size;
    entry.modified = modified;
    if (exists) {
        entry.image = SkinPicture::decode(info.filePath());
        if (!entry.image.isNull() && entry.image.format() != QImage::Format_RGB32)
            entry.image = entry.image.convertToFormat(QImage::Format_RGB32);
    }
    return m_entries.insert(name, std::move(entry))->image;
}

} // namespace z3
