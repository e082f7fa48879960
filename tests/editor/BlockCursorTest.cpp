// The block cursor on its own: the calculator's blocks, their moves and the
// city chosen, over in-memory controls, with no editor around it.

#include "editor/BlockCursor.h"
#include "editor/ControlNames.h"
#include "mapfile/format/CityTable.h"
#include "support/MemoryForm.h"

#include <gtest/gtest.h>

namespace quarnet::testing {
namespace {

namespace c = control;

class BlockCursorAlone : public ::testing::Test {
protected:
    bool calculate(const std::string& address, const std::string& x, const std::string& y)
    {
        controls.texts[std::string(c::起始位址编辑框)] = address;
        controls.texts[std::string(c::起始像素点X编辑框)] = x;
        controls.texts[std::string(c::起始像素点Y编辑框)] = y;
        return cursor.calculate();
    }
    bool move(Direction direction, const std::string& step)
    {
        controls.texts[std::string(c::步长编辑框)] = step;
        return cursor.move(direction);
    }

    MemoryControls controls;
    CalculatorState calculator;
    CitySelection city;
    BlockCursor cursor {calculator, city, controls};
};

TEST(BlockPlace, AllOfABlocksPlaceFromItsNumberAndOffset)
{
    const BlockPlace place = BlockPlace::of(548, 0x1000);
    EXPECT_EQ(place.row, 2);
    EXPECT_EQ(place.column, 2);
    EXPECT_EQ(place.pixelXMin, 32);
    EXPECT_EQ(place.pixelXMax, 63);
    EXPECT_EQ(place.pixelYMin, 32);
    EXPECT_EQ(place.pixelYMax, 63);
    EXPECT_EQ(place.offset, 0x1000);
    EXPECT_EQ(place.addressText, "1000");
    EXPECT_EQ(place, BlockPlace::at(548, 2, 2, 0x1000));
    EXPECT_NE(place, BlockPlace::of(548, 0x1008));
}

TEST_F(BlockCursorAlone, ACalculationMakesTheStartBlockCurrentAndShowsBoth)
{
    EXPECT_FALSE(cursor.hasStart());
    EXPECT_FALSE(move(Direction::Right, "1")); // nothing to move yet
    EXPECT_TRUE(controls.writes.empty());

    ASSERT_TRUE(calculate("44", "40", "33"));
    EXPECT_TRUE(cursor.hasStart());
    EXPECT_EQ(cursor.calculator().baseOffset, 0x44);
    EXPECT_EQ(cursor.calculator().start, BlockPlace::of(548, 0x44 + 547 * 8));
    EXPECT_EQ(cursor.current(), cursor.calculator().start);
    EXPECT_EQ(controls.text(c::起始区块序号编辑框), "548");
    EXPECT_EQ(controls.text(c::当前区块位址编辑框), "115C");
    EXPECT_EQ(controls.text(c::当前区块像素范围X编辑框), "32～63");

    // Refused input leaves every record and box as it was.
    const CalculatorState before = calculator;
    const auto texts = controls.texts;
    const std::size_t writes = controls.writes.size();
    EXPECT_FALSE(calculate("44", "17472", "0"));
    EXPECT_EQ(cursor.calculator().start, before.start);
    EXPECT_EQ(controls.writes.size(), writes);
}

TEST_F(BlockCursorAlone, MovesKeepThePlaceWholeAndStopAtTheMapsEdges)
{
    ASSERT_TRUE(calculate("0", "17440", "0")); // block 546, the first row's last
    const BlockPlace start = cursor.current();
    // Right wraps to the next row's first block; the offset moves by the
    // difference.
    ASSERT_TRUE(move(Direction::Right, "1"));
    EXPECT_EQ(cursor.current(), BlockPlace::of(547, start.offset + 8));
    EXPECT_EQ(controls.text(c::当前区块行号编辑框), "2");
    // A diagonal off the map's side, or up past its top, does nothing.
    EXPECT_FALSE(move(Direction::UpLeft, "1"));
    EXPECT_FALSE(move(Direction::Up, "2"));
    EXPECT_FALSE(move(Direction::Down, "0.5"));
    EXPECT_EQ(cursor.current().number, 547);
    ASSERT_TRUE(move(Direction::DownRight, "3"));
    EXPECT_EQ(cursor.current(), BlockPlace::of(547 + 3 * 546 + 3, start.offset + 8 + (3 * 546 + 3) * 8));
    // The start block stays where the calculation put it.
    EXPECT_EQ(cursor.calculator().start, start);

    // A block made current again keeps the offset it is given.
    cursor.makeCurrent(2, 4000);
    EXPECT_EQ(cursor.current(), BlockPlace::of(2, 4000));
    EXPECT_EQ(controls.text(c::当前区块偏移编辑框), "4000");
}

TEST_F(BlockCursorAlone, TheCityChosenIsTheStartPixelAndIsShownAgain)
{
    const cities::City& second = cities::table()[1];
    controls.setItems(c::城池选择组合框,
                      std::vector<std::string> {cities::itemText(cities::table()[0]), cities::itemText(second)}, {});
    EXPECT_FALSE(cursor.takeChosenCity());
    controls.setSelectedIndex(c::城池选择组合框, 1);
    ASSERT_TRUE(cursor.takeChosenCity());
    EXPECT_EQ(cursor.city().cityItemText, cities::itemText(second));
    EXPECT_EQ(controls.text(c::起始像素点X编辑框), std::to_string(second.x));
    EXPECT_EQ(controls.text(c::起始像素点Y编辑框), std::to_string(second.y));
    controls.setSelectedIndex(c::城池选择组合框, 0);
    cursor.showChosenCity();
    EXPECT_EQ(controls.selectedIndex(c::城池选择组合框), 1);
}

TEST_F(BlockCursorAlone, TheTerrainReadIsNamedAndForgotten)
{
    cursor.setTerrainCode(7);
    cursor.showTerrainLabel();
    EXPECT_EQ(controls.text(c::标签19), "当前地形:高山\r\r地形代码:07");
    cursor.setTerrainCode(0); // no name: the last name stays
    EXPECT_EQ(cursor.calculator().terrainName, "高山");
    EXPECT_EQ(cursor.calculator().terrainCodeText, "00");
    cursor.forgetTerrain();
    EXPECT_TRUE(cursor.calculator().terrainName.empty());
}

} // namespace
} // namespace quarnet::testing
