#pragma once

#include "terrain/MapAccess.h"
#include "terrain/TerrainEditor.h"

namespace quarnet {

class MapEditor;

// The terrain editor's way into the main window: the open map's terrain,
// the current block, the questions, and the one write path for its held
// names. Owned by the MapEditor, which tells it of every change.
class TerrainEditorLink final : public terrainedit::MapAccess {
public:
    explicit TerrainEditorLink(MapEditor& main);

    terrainedit::TerrainEditor& editor() { return editor_; }

    std::optional<terrainedit::FileTerrain> readMap() override;
    std::int32_t currentBlock() const override;
    void makeBlockCurrent(std::int32_t block) override;
    bool askYesNo(const std::string& utf8Text) override;
    bool writeHeldNames(const terrainedit::HeldWrite& write) override;

private:
    MapEditor& main_;
    terrainedit::TerrainEditor editor_;
};

} // namespace quarnet
