#pragma once

#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

namespace varnok::test {

// A test against its own database on the private server; fails (never skips) without a server.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(database.ok()) << database.error().toStdString(); }

    TestDatabase database;
};

}  // namespace varnok::test
