#include "core/files/FileIo.h"
#include "core/plan/PlanRecord.h"
#include "core/plan/PlanState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

using namespace quenta;

// Run by tests/disk_faults.sh inside a private mount namespace, where QUENTA_FAULT_DIR is a
// full tmpfs or a read-only bind mount holding "old.qnta". Skipped elsewhere.
TEST(DiskFaults, FailedSaveKeepsThePreviousFile) {
    const char* dir = std::getenv("QUENTA_FAULT_DIR");
    if (dir == nullptr) {
        GTEST_SKIP() << "needs a prepared faulty folder";
    }
    const std::filesystem::path old = std::filesystem::path(dir) / "old.qnta";
    const std::string before = ReadWholeFile(old);
    PlanRecord r;
    InitPlanRecord(r);
    try {
        WritePlanFile(old, r);
        FAIL() << "the write was reported as done";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("old.qnta"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadWholeFile(old), before);
}
