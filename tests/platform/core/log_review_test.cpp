// The record store's writer thread logs its failures while the main thread logs too.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"

using namespace wex;

TEST(LogReview, LinesFromTwoThreadsAllReachTheSink) {
    constexpr int kLines = 20000;
    log::Capture capture;
    std::thread background([] {
        for (int i = 0; i < kLines; ++i) log::error("background {}", i);
    });
    for (int i = 0; i < kLines; ++i) log::info("main {}", i);
    background.join();
    EXPECT_EQ(capture.lines().size(), 2u * kLines);
}
