// Every test program starts here: quiet logs unless asked for, so failures stand out.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    gallop::Log::setEcho(std::getenv("GALLOP_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
