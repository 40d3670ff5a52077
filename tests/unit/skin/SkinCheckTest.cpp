// What the main page's pictures must give the window for it to serve.
#include "core/skin/SkinCheck.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

TEST(SkinCheck, PicturesServeOnlyWhenTheyMakeAVisibleWindowOfThePictureSize)
{
    // Each case gives the two pictures' sizes and flags and whether they serve. They serve only
    // when the normal picture decodes and the mask either fails to decode, leaving a plain
    // rectangle, or has exactly the picture's size and some dark pixel.
    const struct {
        const char* name;
        MainPictures pictures;
        bool serves;
    } cases[] = {
        {"normal picture and mask of one size", {800, 640, true, 800, 640, true}, true},
        {"mask does not decode: a plain rectangle", {800, 640, false, 0, 0, false}, true},
        {"normal picture does not decode", {0, 0, true, 800, 640, true}, false},
        {"neither decodes", {0, 0, false, 0, 0, false}, false},
        {"1 x 1 mask", {800, 640, true, 1, 1, true}, false},
        {"mask a pixel narrower", {800, 640, true, 799, 640, true}, false},
        {"mask larger than the picture", {800, 640, true, 800, 641, true}, false},
        {"mask light everywhere: an invisible window", {800, 640, true, 800, 640, false}, false},
    };
    // The case name is streamed so that a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(picturesServe(c.pictures), c.serves) << c.name;
}

} // namespace
} // namespace z3
