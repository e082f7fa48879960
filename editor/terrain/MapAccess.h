#pragma once

#include "mapfile/format/EditList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnet::terrainedit {

// The open map's terrain as the file holds it now.
struct FileTerrain {
    std::vector<std::uint8_t> codes; // every block's code, block n at n - 1; 0 past the file's end
    std::int32_t blocksInFile = 0;   // blocks 1..blocksInFile have their code byte in the file
    std::int64_t baseOffset = 0;     // where block 1's record starts
};

// The held names turned into codes against the file as it is now, for one
// write.
struct HeldWrite {
    std::vector<edits::TerrainEdit> edits; // in block order; blocks that keep their code left out
    std::vector<std::int32_t> heldBlocks;  // every held block, in block order
    std::vector<std::uint8_t> newCodes;    // the codes of every block once written
    std::size_t changedOnDisk = 0;         // held blocks whose code changed on disk since painted
};

// All that the terrain editor asks of the main window.
class MapAccess {
public:
    virtual ~MapAccess() = default;
    // The open map's terrain, read now; nothing when no map is open or it
    // can't be read.
    virtual std::optional<FileTerrain> readMap() = 0;
    // The main window's current block; 0 when there is none.
    virtual std::int32_t currentBlock() const = 0;
    // Makes a block the main window's current block, as a right click on
    // its map view does.
    virtual void makeBlockCurrent(std::int32_t block) = 0;
    virtual bool askYesNo(const std::string& utf8Text) = 0;
    // Asks and writes the edits as one change; true once they are on disk.
    virtual bool writeHeldNames(const HeldWrite& write) = 0;
};

} // namespace quarnet::terrainedit
