// The menu's change flows on their own: the files chosen last and the open
// question, with an outside change told meanwhile.

#include "editor/ChangeFlows.h"

#include <gtest/gtest.h>

namespace quarnet::testing {
namespace {

TEST(ChangeFlowsAlone, AnOutsideChangeWaitsForTheQuestionsAnswerOnce)
{
    ChangeFlowState state;
    ChangeFlows flows(state);
    // No question open: the change is taken at once, nothing waits.
    EXPECT_FALSE(flows.keepChangeWhileAsking());
    EXPECT_FALSE(flows.takeChangeWhileAsking());

    flows.questionOpened();
    EXPECT_TRUE(flows.asking());
    EXPECT_TRUE(flows.keepChangeWhileAsking());
    EXPECT_TRUE(flows.keepChangeWhileAsking());
    flows.questionClosed();
    EXPECT_FALSE(flows.asking());
    EXPECT_TRUE(flows.takeChangeWhileAsking());
    EXPECT_FALSE(flows.takeChangeWhileAsking());
}

TEST(ChangeFlowsAlone, TheFilesChosenLastAreKeptApart)
{
    ChangeFlowState state;
    ChangeFlows flows(state);
    flows.pictureChosen("/maps/painted.png");
    flows.patchChosen("/maps/roads.bps");
    EXPECT_EQ(flows.state().lastPicturePath, "/maps/painted.png");
    EXPECT_EQ(flows.state().lastPatchPath, "/maps/roads.bps");
}

} // namespace
} // namespace quarnet::testing
