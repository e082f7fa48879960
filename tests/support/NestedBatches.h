#pragma once

#include "editor/Controls.h"

namespace quarnet::testing {

// The texts of a form with the controls "label", "changed" and "unchanged"
// (shown: any, any, "同") set in two nested batches: the label changed in the
// outer one and set again to the same lines in the inner one, "changed" to
// "2", "unchanged" to what it shows. insideOuter runs after the inner batch
// has ended, inside the outer one.
template <class InsideOuter>
void setTextsInNestedBatches(Controls& controls, const InsideOuter& insideOuter)
{
    const Controls::Batch outer(controls);
    controls.setText("label", "第一行\r第二行");
    {
        const Controls::Batch inner(controls);
        controls.setText("changed", "2");
        controls.setText("unchanged", "同");
        controls.setText("label", "第一行\r\n第二行"); // the same as shown
    }
    insideOuter();
}

} // namespace quarnet::testing
