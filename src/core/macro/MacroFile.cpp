#include "core/macro/MacroFile.h"

#include "core/app/ProgramUi.h"
#include "core/ini/ProfileFile.h"
#include "core/io/FileSystem.h"
#include "core/macro/MacroFileCodec.h"
#include "core/macro/MacroStore.h"
#include "core/text/UserTexts.h"

namespace z3 {

namespace {

void replaceFromDocument(MacroStore& store, const ProfileFile& document)
{
    // Decode outside the lock; the swap-in is one short locked step. Only
    // this thread writes the store, so nothing changes in between.
    MacroStoreData data = store.snapshot();
    MacroFileCodec::readStore(document, data);
    store.replace(data);
}

} // namespace

void loadMacroFile(MacroStore& store, const FileSystem& files, const std::string& path, ProgramUi& messages)
{
    // A file that could not be read loads as an empty document: no macros.
    if (!loadMacroFileIfReadable(store, files, path, messages))
        replaceFromDocument(store, ProfileFile());
}

bool loadMacroFileIfReadable(
    MacroStore& store, const FileSystem& files, const std::string& path, ProgramUi& messages)
{
    const FileSystem::ReadResult file = files.readFile(path, ProfileFile::kMaxFileBytes);
    if (file.status != FileSystem::ReadStatus::Ok) {
        messages.showMessage(text::in(messages.language(), text::kConfigFileMissing));
        return false;
    }
    replaceFromDocument(store, ProfileFile::parse(file.bytes));
    return true;
}

bool saveMacroFile(const MacroStore& store, FileSystem& files, const std::string& path)
{
    const MacroStoreData data = store.snapshot();
    ProfileFile document = ProfileFile::load(files, path);
    MacroFileCodec::writeStore(document, data);
    return document.save(files, path);
}

} // namespace z3
