#include "MapEditor.h"

namespace quarnet {

void MapEditor::selectCity()
{
    if (ended_ || !cursor_.takeChosenCity())
        return;
    if (!calculateStartBlock())
        return;
    // The calculation has just shown the block's page: this marks it there in
    // the last colour set and refreshes the terrain report.
    markCurrentBlock();
}

void MapEditor::showChosenCity()
{
    if (ended_)
        return;
    cursor_.showChosenCity();
}

} // namespace quarnet
