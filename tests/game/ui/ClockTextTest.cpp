/*
 * Checks the two clock formats, one with a tight colon and one with a spaced colon, against tables
 * of seconds and texts.
 */
#include <gtest/gtest.h>

#include "game/ui/ClockText.h"

namespace gallop::game {

TEST(ClockText, HudReadsZeroMinutesColonPaddedSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The leading 0 is fixed, not padding, so ten minutes read "010:00"; just the seconds are
    // padded. A negative time reads as zero.
    const Case cases[] = {{0, "00:00"},    {9, "00:09"},     {10, "00:10"}, {30, "00:30"},  {59, "00:59"},
                          {60, "01:00"},   {61, "01:01"},    {65, "01:05"}, {120, "02:00"}, {599, "09:59"},
                          {600, "010:00"}, {3599, "059:59"}, {-1, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(ClockText::hud(c.seconds), c.text) << c.seconds << " s";
}

TEST(ClockText, PanelSpacesTheColon) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00 : 00"},  {9, "00 : 09"},  {40, "00 : 40"},
                          {60, "01 : 00"}, {95, "01 : 35"}, {600, "010 : 00"}};
    for (const Case& c : cases) EXPECT_EQ(ClockText::panel(c.seconds), c.text) << c.seconds << " s";
}

} // namespace gallop::game
