#pragma once

#include "Controls.h"
#include "ProgramState.h"

#include <cstdint>

namespace quarnet {

enum class Direction { UpLeft, Up, UpRight, Left, Right, DownLeft, Down, DownRight };

// The block cursor: the calculator's start block, the current block that the
// direction buttons move, the city chosen as a start, and the current
// block's terrain as last read, with the boxes that show them. It alone
// writes its records; the rest of the window reads them here.
class BlockCursor {
public:
    BlockCursor(CalculatorState& calculator, CitySelection& city, Controls& controls);

    const CalculatorState& calculator() const { return calculator_; }
    const CitySelection& city() const { return city_; }
    const BlockPlace& current() const { return calculator_.current; }
    // A calculation has completed: the blocks are set.
    bool hasStart() const { return calculator_.start.number != 0; }

    // The calculate button: from the start address and pixel boxes, the
    // start block, made current, both shown. False, with nothing changed,
    // when the input is refused.
    bool calculate();
    void showCurrentBlock();
    // One step of the step box's size; false, with nothing changed, before
    // a calculation, for a step refused or one that leaves the map.
    bool move(Direction direction);
    // A block made current again as a step onto it would, but at the offset
    // a write used: a start address changed since must not move it.
    void makeCurrent(std::int32_t blockNumber, std::int64_t offset);

    // The city chosen in the city box, its pixel written into the start
    // pixel boxes; false when none is chosen.
    bool takeChosenCity();
    // The city box shows the city chosen last again, or none.
    void showChosenCity();

    // The current block's terrain code as read now (0: no byte there); a
    // code without a name keeps the last name read.
    void setTerrainCode(std::int32_t code);
    void showTerrainLabel();
    // No terrain read: the map it was read from closed.
    void forgetTerrain();

private:
    CalculatorState& calculator_;
    CitySelection& city_;
    Controls& controls_;
};

} // namespace quarnet
