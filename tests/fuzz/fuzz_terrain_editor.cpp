// The terrain editor's core driven by an arbitrary map (any codes, cut short
// anywhere) and arbitrary pointer, wheel, key and tool events. After every
// event: no crash, no held name outside the blocks the file holds, the image
// the size of the view, every changed rectangle inside it, zoom and scroll
// within their limits; and every write asked for writes only held blocks,
// each with a named code of its held name.

#include "FuzzCheck.h"
#include "editor/terrain/TerrainEditor.h"
#include "mapfile/format/MapGeometry.h"
#include "mapfile/format/TerrainPalette.h"
#include "mapfile/format/TerrainTable.h"

#include <cstdint>
#include <vector>

namespace {

using namespace quarnet;
using namespace quarnet::terrainedit;

// Reads the fuzz bytes front to back. Past the end, every byte reads as 0, so reading never fails
// and the events simply run out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Two bytes become a signed 16-bit value, -32768 to 32767.
    int number() { return static_cast<std::int16_t>(byte() << 8 | byte()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The editor's view of the file. It serves `terrain` and tracks the current block. It answers
// every question with `yes` and applies a write to its own terrain only when `yes` holds.
class FuzzMap final : public MapAccess {
public:
    std::optional<FileTerrain> readMap() override { return terrain; }
    std::int32_t currentBlock() const override { return current; }
    void makeBlockCurrent(std::int32_t block) override
    {
        QUARNET_FUZZ_CHECK(block >= 1 && block <= geometry::blockCount);
        current = block;
    }
    bool askYesNo(const std::string&) override { return yes; }
    // Every edit is checked before `yes` is consulted, so refused writes are held to the same
    // rules as accepted ones.
    bool writeHeldNames(const HeldWrite& write) override
    {
        QUARNET_FUZZ_CHECK(editor != nullptr);
        for (const edits::TerrainEdit& edit : write.edits) {
            QUARNET_FUZZ_CHECK(edit.block >= 1 && edit.block <= terrain.blocksInFile);
            const NameIndex held = editor->held().nameAt(edit.block);
            QUARNET_FUZZ_CHECK(held != noName);
            // The code written must carry the same name as the colour-table entry of the name held
            // at that block.
            QUARNET_FUZZ_CHECK(terrain::name(edit.code) == terrain::nameColours()[static_cast<std::size_t>(held)].name);
        }
        if (!yes)
            return false;
        for (const edits::TerrainEdit& edit : write.edits)
            terrain.codes[static_cast<std::size_t>(edit.block - 1)] = edit.code;
        return true;
    }

    FileTerrain terrain;
    std::int32_t current = 0;
    bool yes = true;
    // Set once the editor exists, so that writeHeldNames can ask which name each block holds.
    const TerrainEditor* editor = nullptr;
};

void checkInvariants(TerrainEditor& editor, const FuzzMap& map)
{
    for (const std::int32_t block : editor.held().heldBlocks())
        QUARNET_FUZZ_CHECK(block >= 1 && block <= map.terrain.blocksInFile);
    const ViewFrame& frame = editor.frame();
    const RgbImage& image = editor.image();
    // The image must match the frame's size after every event, resizes included.
    QUARNET_FUZZ_CHECK(image.width == frame.width() && image.height == frame.height());
    QUARNET_FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    QUARNET_FUZZ_CHECK(frame.zoom() >= ViewFrame::smallestZoom && frame.zoom() <= ViewFrame::largestZoom);
    QUARNET_FUZZ_CHECK(frame.scrollX() >= 0 && frame.scrollX() <= frame.maxScrollX());
    QUARNET_FUZZ_CHECK(frame.scrollY() >= 0 && frame.scrollY() <= frame.maxScrollY());
    for (const ScreenRect& r : editor.takeChangedRects())
        QUARNET_FUZZ_CHECK(r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 && r.left + r.width <= image.width
                           && r.top + r.height <= image.height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    FuzzMap map;
    // The file: its length in blocks, and a pattern of codes repeated.
    map.terrain.blocksInFile = static_cast<std::int32_t>((in.byte() << 16 | in.byte() << 8 | in.byte()) % (geometry::blockCount + 1));
    // The pattern holds 1 to 16 codes, each any byte, so unnamed codes occur too.
    std::vector<std::uint8_t> pattern(1 + in.byte() % 16);
    for (std::uint8_t& code : pattern)
        code = in.byte();
    map.terrain.codes.assign(static_cast<std::size_t>(geometry::blockCount), 0);
    for (std::int32_t block = 1; block <= map.terrain.blocksInFile; ++block)
        map.terrain.codes[static_cast<std::size_t>(block - 1)] = pattern[static_cast<std::size_t>(block) % pattern.size()];
    map.terrain.baseOffset = 68;
    // A negative number leaves a negative remainder: -5 gives 1 + -5 = -4. The next line clamps
    // that to 0, meaning no current block.
    map.current = in.byte() % 2 ? 1 + in.number() % geometry::blockCount : 0;
    if (map.current < 0)
        map.current = 0;

    TerrainEditor editor(map, geometry::columns, geometry::rows);
    map.editor = &editor;
    // Each side of the view is 1 to 200 pixels.
    editor.resize(1 + in.byte() % 200, 1 + in.byte() % 200);
    // Opening must succeed for any map, including one with no blocks.
    QUARNET_FUZZ_CHECK(editor.open());
    // Each input is capped at 200 events.
    for (int events = 0; events < 200 && !in.empty(); ++events) {
        // The remainder keeps the sign, so positions run from -399 to 399 and fall outside the
        // view as well as inside it.
        const int x = in.number() % 400;
        const int y = in.number() % 400;
        switch (in.byte() % 16) {
        // The final flag is true for one byte value in eight.
        case 0: editor.pointerPressed(x, y, static_cast<PointerButton>(in.byte() % 3), in.byte() % 8 == 0); break;
        case 1:
        case 2: editor.pointerMoved(x, y); break;
        case 3: editor.pointerReleased(x, y, static_cast<PointerButton>(in.byte() % 3)); break;
        // Wheel steps run from -2 to 2, zero included.
        case 4: editor.wheel(x, y, in.byte() % 5 - 2); break;
        // Covers every key value from 0 through fillTool.
        case 5: editor.keyPressed(static_cast<EditorKey>(in.byte() % (static_cast<int>(EditorKey::fillTool) + 1))); break;
        case 6: editor.chooseTool(static_cast<Tool>(in.byte() % 3)); break;
        case 7: editor.setBrushWidth(in.byte() % 17); break;
        case 8: editor.setBrushShape(in.byte() % 2 ? BrushShape::round : BrushShape::square); break;
        case 9: editor.setContiguous(in.byte() % 2); break;
        // Name indices run from -1 to 18.
        case 10: editor.chooseName(static_cast<NameIndex>(in.byte() % 20 - 1)); break;
        // Unlike the opening resize, this one can be zero or negative.
        case 11: editor.resize(x, y); break;
        // Scroll targets reach ±3192, past the limits, so the invariants check that scrolling is
        // clamped.
        case 12: editor.scrollTo(x * 8, y * 8); break;
        // `yes` is chosen before writeAll, so both accepted and refused writes occur.
        case 13: map.yes = in.byte() % 2; editor.writeAll(); break;
        case 14: editor.discardAll(); break;
        case 15:
            // Another program, or the main window, changed a block.
            if (map.terrain.blocksInFile > 0)
                map.terrain.codes[static_cast<std::size_t>((in.number() & 0x7FFF) * 7 % map.terrain.blocksInFile)] = in.byte();
            // The editor is told after every such change, even when the file has no blocks and
            // nothing changed.
            editor.mapChanged();
            break;
        }
        checkInvariants(editor, map);
    }
    return 0;
}
