#include "MapEditor.h"

#include "PathNames.h"
#include "WindowTexts.h"
#include "mapfile/patches/PatchMaker.h"

namespace quarnet {

void MapEditor::makePatch()
{
    if (!idle() || refuseWithoutMap(texts::message(texts::Text::titleMakePatch)))
        return;
    // The open map is the modded file; the original is chosen, its newest
    // backup proposed.
    const std::string moddedPath = document_.path();
    const std::optional<std::string> originalPath = host_.askFileToOpen(FileKind::originalMap, document_.newestBackupPath());
    if (!originalPath || ended_)
        return;
    const std::optional<std::string> outPath =
        host_.askFileToSave(FileKind::patchSaved, paths::folder(moddedPath) + paths::stem(moddedPath) + ".bps");
    if (!outPath || ended_)
        return;

    const texts::Message title = titleWithFile(texts::Text::titleMakePatch, paths::fileName(*outPath));
    const patches::PatchFormat format = patches::patchFormatOfName(*outPath);
    if (format == patches::PatchFormat::none)
        return showRefusal(title, {texts::message(texts::Text::patchOutMustEnd).withFile(*outPath)});
    // A patch written over one of its own inputs would lose a map.
    if (files_.isSameFile(*outPath, *originalPath) || files_.isSameFile(*outPath, moddedPath))
        return showRefusal(title, {texts::message(texts::Text::patchOutIsInput).withFile(*outPath)});
    if (files_.isSameFile(*originalPath, moddedPath))
        return showRefusal(title, {texts::message(texts::Text::patchOriginalIsOpen).withFile(*originalPath)});

    // Read as the command line reads them, opened for reading only, not
    // through the open map's handle: neither can be changed here.
    platform::FileFault fault = platform::FileFault::none;
    const platform::FileNumber original = files_.openForReading(*originalPath, fault);
    if (original == 0)
        return showRefusal(title, {texts::cantRead(texts::Text::roleOriginal, *originalPath, fault)});
    const platform::FileNumber modded = files_.openForReading(moddedPath, fault);
    if (modded == 0) {
        files_.close(original);
        return showRefusal(title, {texts::cantRead(texts::Text::roleModded, moddedPath, fault)});
    }
    const patches::EncodedPatch made =
        patches::makeFilePatch(files_, {original, *originalPath, modded, moddedPath}, format, "quarnet-terrain");
    files_.close(original);
    files_.close(modded);
    if (made.refusal)
        return showRefusal(title, {*made.refusal});
    saveChosenFile(title, *outPath, made.bytes, texts::Text::savedPatch);
}

} // namespace quarnet
