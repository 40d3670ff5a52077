#include "core/device/CompositeHidTransport.h"

namespace z3 {

CompositeHidTransport::CompositeHidTransport(std::vector<std::unique_ptr<HidTransport>> parts)
    : m_parts(std::move(parts))
{ }

std::vector<HidCollectionEntry> CompositeHidTransport::enumerate()
{
    std::vector<HidCollectionEntry> all;
    m_owner.clear();
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        for (auto& entry : m_parts[i]->enumerate()) {
            m_owner.emplace(entry.path, i); // the first transport to list a path owns it
            all.push_back(std::move(entry));
        }
    }
    return all;
}

std::unique_ptr<HidHandle> CompositeHidTransport::open(const std::string& path, HidAccess access)
{
    if (const auto owner = m_owner.find(path); owner != m_owner.end()) {
        HidTransport& part = *m_parts[owner->second];
        auto handle = part.open(path, access);
        m_lastOpenError = handle ? 0 : part.lastOpenError();
        return handle;
    }
    // An unlisted path: the first transport's reason counts (the others
    // most likely do not know the path at all).
    m_lastOpenError = 0;
    for (auto& part : m_parts) {
        if (auto handle = part->open(path, access)) {
            m_lastOpenError = 0;
            return handle;
        }
        if (m_lastOpenError == 0)
            m_lastOpenError = part->lastOpenError();
    }
    return nullptr;
}

} // namespace z3
