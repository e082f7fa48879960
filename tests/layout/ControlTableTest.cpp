// The names and events that the editor and the front ends share, held to the
// control table: a misspelt name would otherwise reach no control, silently.

#include "ControlNamesSource.h"
#include "layout/ControlTable.h"
#include "editor/EventTable.h"
#include "mapfile/format/MapGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quarnet {
namespace {

using layout::ControlKind;

// Every double-quoted text of a source: in ControlNames.h, the names.
std::vector<std::string> quotedTexts(std::string_view source)
{
    // Works quote to quote: each pair yields the text between its quotes, and the search resumes
    // after the closing one. Text between pairs is skipped, and an unmatched last quote is
    // dropped.
    std::vector<std::string> texts;
    for (std::size_t open = source.find('"'); open != std::string_view::npos;) {
        const std::size_t close = source.find('"', open + 1);
        if (close == std::string_view::npos)
            break;
        texts.emplace_back(source.substr(open + 1, close - open - 1));
        open = source.find('"', close + 1);
    }
    return texts;
}

// Every quoted text must be found by layout::findControl. A name that finds nothing fails under
// its own name.
TEST(ControlNames, EveryNameTheModelUsesIsAControl)
{
    const std::vector<std::string> names = quotedTexts(controlNamesSource);
    // A floor on the count, so a source that yields too few names fails instead of passing with
    // nothing checked.
    ASSERT_GE(names.size(), 20u) << "the names were not found in ControlNames.h";
    for (const std::string& name : names)
        EXPECT_NE(layout::findControl(name), nullptr) << name;
}

TEST(EventTable, EveryEventBelongsToAControlOfItsKind)
{
    // The one kind of control each event may come from. An event missing here stops the test at
    // the find below.
    const std::pair<ControlEvent, ControlKind> kinds[] = {
        {ControlEvent::Clicked, ControlKind::Button},
        {ControlEvent::ItemChosen, ControlKind::ComboBox},
        {ControlEvent::ChoiceAbandoned, ControlKind::ComboBox},
        {ControlEvent::ItemDoubleClicked, ControlKind::ListBox},
        {ControlEvent::MouseMoved, ControlKind::Canvas},
        {ControlEvent::RightButtonPressed, ControlKind::Canvas},
    };
    // Control and event pairs already met. When emplace returns false, the binding is a duplicate.
    std::set<std::pair<std::string_view, ControlEvent>> seen;
    for (const EventBinding& binding : eventTable()) {
        const layout::ControlEntry* entry = layout::findControl(binding.control);
        ASSERT_NE(entry, nullptr) << binding.control;
        // Looks up the binding's event by the pair's first member.
        const auto kind = std::ranges::find(kinds, binding.event, &std::pair<ControlEvent, ControlKind>::first);
        ASSERT_NE(kind, std::end(kinds));
        EXPECT_EQ(entry->kind, kind->second) << binding.control;
        // The front ends report the mouse over the map canvas only.
        if (entry->kind == ControlKind::Canvas) {
            EXPECT_EQ(entry, &layout::mapCanvas()) << binding.control;
        }
        // Each binding must carry a handler to run.
        EXPECT_NE(binding.run, nullptr) << binding.control;
        EXPECT_TRUE(seen.emplace(binding.control, binding.event).second) << "twice: " << binding.control;
    }
}

TEST(EventTable, EveryButtonRunsAHandler)
{
    for (const layout::ControlEntry& entry : layout::controlTable()) {
        if (entry.kind != ControlKind::Button)
            continue;
        // Only a Clicked binding under the button's exact name counts. Other events bound to the
        // button do not.
        const bool bound = std::ranges::any_of(eventTable(), [&](const EventBinding& binding) {
            return binding.control == entry.name && binding.event == ControlEvent::Clicked;
        });
        EXPECT_TRUE(bound) << entry.name;
    }
}

TEST(ControlTable, OneMapCanvasOfThePageSize)
{
    // Counts entries by the MapCanvas bit in their traits, whatever their kind. Exactly one may
    // have it, and mapCanvas() must be a Canvas of the page size.
    const auto canvases = std::ranges::count_if(layout::controlTable(), [](const layout::ControlEntry& entry) {
        return (entry.traits & layout::MapCanvas) != 0;
    });
    EXPECT_EQ(canvases, 1);
    const layout::ControlEntry& map = layout::mapCanvas();
    EXPECT_EQ(map.kind, ControlKind::Canvas);
    EXPECT_EQ(map.geometry.width, geometry::pageWidth);
    EXPECT_EQ(map.geometry.height, geometry::pageHeight);
}

} // namespace
} // namespace quarnet
