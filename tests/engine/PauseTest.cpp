/*
 * Checks that CheckPause keeps waiting on the host while its button is down, and puts the user
 * scale back afterwards. FakeHost's onWait plays the user: it runs during a wait and must clear
 * pauseDown for CheckPause to return.
 */
#include "FakeHost.h"

#include "engine/ErrorNumber.h"
#include "engine/Pause.h"

#include <gtest/gtest.h>

namespace {

// A host whose active picture can change while a drawing waits.
class SwitchingHost : public FakeHost {
public:
    platform::Surface& activePicture() override { return *active; }
    platform::Surface* active = &picture;
};

TEST(Pause, TheScaleGoesBackOntoThePictureThatWasPaused)
{
    SwitchingHost host;
    platform::PictureBox other;
    for (platform::PictureBox* box : {&host.picture, &other}) {
        box->setWidth(3000);
        box->setHeight(3000);
    }
    host.picture.scale(-10, 10, 10, -10);
    other.scale(0, 0, 100, 100);
    host.pauseMenu = true;
    host.onWait = [&] {
        // CheckPause has to remember the surface it started with; asking for activePicture() again
        // after the wait would rescale the other picture.
        host.active = &other;   // the user switches windows during the pause
        EXPECT_EQ(host.picture.scaleMode(), 1);   // twips while paused
        host.pauseDown = false;
    };

    CheckPause();

    EXPECT_EQ(host.waits, 1);
    EXPECT_DOUBLE_EQ(host.picture.scaleLeft(), -10);
    EXPECT_DOUBLE_EQ(host.picture.scaleHeight(), -20);
    EXPECT_DOUBLE_EQ(other.scaleWidth(), 100);
    EXPECT_DOUBLE_EQ(other.scaleTop(), 0);
}

TEST(Pause, APressedButtonHoldsEvenWithThePauseItemUnchecked)
{
    FakeHost host;
    host.pauseDown = true;
    int rounds = 0;
    host.onWait = [&] {
        // Two waits end with the button still down, so CheckPause must loop; the third releases
        // it.
        if (++rounds == 3)
            host.pauseDown = false;
    };
    CheckPause();
    EXPECT_EQ(rounds, 3);

    host.pauseDown = true;
    ErrorNumber = 0;
    StopDrawing();
    EXPECT_FALSE(host.pauseDown);
    EXPECT_EQ(ErrorNumber, 1);
    ErrorNumber = 0;
}

}
