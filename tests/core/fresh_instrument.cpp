// Every test starts from a fresh instrument, whatever the tests before it left behind.
#include <gtest/gtest.h>

#include "core/frontend.h"

namespace {

class FreshInstrumentForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { FreshInstrument(); }
};

const bool Registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshInstrumentForEachTest);
    return true;
}();

} // namespace
