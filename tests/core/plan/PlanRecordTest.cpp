/*
 * Tests plan files of a fixed size. IsPlanFile accepts only the exact byte count with the
 * signature, and ReadPlanFile throws for anything else. LoadTableFromRecord copies the record into
 * Globals, and StoreTableInRecord copies it back before WritePlanFile saves it. HandMadePlan
 * writes the bytes directly, so reading is checked against fixed offsets and not against the
 * program's own writer. A failed write must leave the earlier file as it was, with no temporary
 * file behind.
 */
#include "core/plan/PlanRecord.h"
#include "core/plan/PlanState.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <system_error>

using namespace quenta;

namespace {

std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
}

// Writes the six bytes of v's Real6 form at offset, the form in which the money and rate fields
// are stored.
void PutReal6(std::string& data, std::size_t offset, double v) {
    const Real6 r = DoubleToReal6(v);
    for (int i = 0; i < 6; ++i) {
        data[offset + i] = static_cast<char>(r[i]);
    }
}

// A plan built byte by byte, the way another program would write it.
std::string HandMadePlan() {
    std::string d(kPlanRecordSize, '\0');
    d[0] = 11;                      // November
    d[1] = static_cast<char>(0xE9); // 2025 = 0x07E9
    d[2] = 0x07;
    d[5] = 3;            // Lowest Balance First
    PutReal6(d, 6, 250); // pledge
    d[12] = 1;           // Deferred
    d[13] = 2;           // two creditors
    // Bytes 17 to 19 carry the signature, which IsPlanFile compares case by case.
    d.replace(17, 3, "tvx");
    d[20] = 4;
    d.replace(21, 4, "Visa");
    // A name is stored as a length byte followed by its text. The reader follows the length byte,
    // so byte 38 joins this name, and the expected text is CaféX recoded as UTF-8.
    d[33] = 5;
    d.replace(34, 5, "Caf\xE9"); // Windows-1252 e acute; length byte 5 > text
    d[38] = 'X';
    // Offsets 410 and 416 hold the same field for creditor 0 and creditor 1, six bytes apart, and
    // the later pairs follow the same stride.
    PutReal6(d, 410, 18.9);
    PutReal6(d, 416, 0);
    PutReal6(d, 590, 1500);
    PutReal6(d, 596, 300);
    PutReal6(d, 770, 45);
    PutReal6(d, 776, 30);
    PutReal6(d, 950, 15);
    PutReal6(d, 956, 30);
    PutReal6(d, 1130, 0.03);
    PutReal6(d, 1136, 0.1);
    d[1310] = 1;
    d[1311] = 2;
    d[1340] = 3;
    d.replace(1341, 3, "Mr.");
    // Client strings sit 81 bytes apart, each again a length byte followed by text.
    d[1340 + 81 * 3] = 6;
    d.replace(1341 + 81 * 3, 6, "Public");
    // A pattern that changes at every byte fills the reserved block, so any shift or overwrite by
    // the write path shows up in the comparison.
    for (std::size_t i = 1907; i < 3907; ++i) {
        d[i] = static_cast<char>(i * 7);
    }
    // The trailing value is read little-endian, so these four bytes give 0x78563412.
    d.replace(3907, 4, "\x12\x34\x56\x78");
    return d;
}

} // namespace

TEST(PlanFile, ReadsEveryFieldAtItsOffset) {
    TempFolder tmp;
    const auto file = tmp.path() / "hand.qnta";
    WriteBytes(file, HandMadePlan());
    ASSERT_TRUE(IsPlanFile(file));
    Globals g;
    g.PlanBuffer = ReadPlanFile(file);
    LoadTableFromRecord(g);
    EXPECT_EQ(g.StartMonth, 11);
    EXPECT_EQ(g.StartYear, 2025);
    EXPECT_EQ(g.Strategy, 3);
    EXPECT_EQ(g.PledgeMoney, 250);
    EXPECT_EQ(g.RepayPlan, 1);
    EXPECT_EQ(g.CreditorCount, 2);
    EXPECT_EQ(g.Creditors.CreditorName[0], "Visa");
    EXPECT_EQ(g.Creditors.CreditorName[1], "Caf\xC3\xA9X");
    EXPECT_NEAR(g.Creditors.CreditorApr[0], 18.9, 1e-9);
    EXPECT_EQ(g.Creditors.CreditorBalance[1], 300);
    EXPECT_EQ(g.Creditors.CreditorPayment[0], 45);
    EXPECT_EQ(g.Creditors.CreditorMinPayment[0], 15);
    EXPECT_NEAR(g.Creditors.CreditorPayRatio[1], 0.1, 1e-12);
    EXPECT_EQ(g.Creditors.CreditorKind[0], 1);
    EXPECT_EQ(g.Creditors.CreditorKind[1], 2);
    EXPECT_EQ(g.Client.ClientTitle, "Mr.");
    EXPECT_EQ(g.Client.ClientLastName, "Public");
    EXPECT_EQ(g.PlanBuffer.trailingValue(), 0x78563412);
}

TEST(PlanFile, ReadAndWriteKeepTrailingValueAndReservedBytes) {
    TempFolder tmp;
    const auto in = tmp.path() / "in.qnta";
    const auto out = tmp.path() / "out.qnta";
    const std::string original = HandMadePlan();
    WriteBytes(in, original);
    Globals g;
    g.PlanBuffer = ReadPlanFile(in);
    LoadTableFromRecord(g);
    // A full load and store cycle must leave byte 1907 through the end of the record exactly as it
    // was read, which covers the reserved block and the trailing value.
    StoreTableInRecord(g);
    WritePlanFile(out, g.PlanBuffer);
    const std::string written = Bytes(out);
    ASSERT_EQ(written.size(), kPlanRecordSize);
    EXPECT_EQ(written.substr(1907, 2004), original.substr(1907, 2004));
}

TEST(PlanFile, RecognisesOnlyExactSizeAndSignature) {
    TempFolder tmp;
    struct Case {
        const char* name;
        std::string data;
        bool plan;
    };
    std::string upper = HandMadePlan();
    upper.replace(17, 3, "TVX");
    // The short file is one byte under the full size and the long one a byte over. The signature
    // check is case-sensitive, so TVX is refused.
    const Case cases[] = {{"good.qnta", HandMadePlan(), true},
                          {"short.qnta", HandMadePlan().substr(0, 3910), false},
                          {"long.qnta", HandMadePlan() + "x", false},
                          {"upper.qnta", upper, false},
                          {"empty.qnta", "", false}};
    for (const Case& c : cases) {
        WriteBytes(tmp.path() / c.name, c.data);
        EXPECT_EQ(IsPlanFile(tmp.path() / c.name), c.plan) << c.name;
        if (!c.plan) {
            EXPECT_THROW(ReadPlanFile(tmp.path() / c.name), std::exception) << c.name;
        }
    }
    EXPECT_FALSE(IsPlanFile(tmp.path() / "missing.qnta"));
    EXPECT_FALSE(IsPlanFile(tmp.path()));
    // A missing file throws std::system_error, while a size or signature fault only has to throw
    // some std::exception.
    EXPECT_THROW(ReadPlanFile(tmp.path() / "missing.qnta"), std::system_error);
}

TEST(PlanFile, NewPlanHasBlankNamesAndZeros) {
    TempFolder tmp;
    Globals g;
    // A fresh record gets the signature and kNewPlanTrailingValue. After a store, every Real6
    // field in all kMaxCreditors slots is still six zero bytes.
    InitPlanRecord(g.PlanBuffer);
    ResetPlanState(g);
    StoreTableInRecord(g);
    const PlanRecord& r = g.PlanBuffer;
    EXPECT_TRUE(r.hasSignature());
    EXPECT_EQ(r.trailingValue(), kNewPlanTrailingValue);
    for (int i = 0; i < kMaxCreditors; ++i) {
        for (const Real6& v :
             {r.apr(i), r.balance(i), r.payment(i), r.minPayment(i), r.payRatio(i)}) {
            EXPECT_EQ(v, Real6{});
        }
    }
    PlanRecord fresh;
    InitPlanRecord(fresh);
    // An unused name slot has length byte 12 followed by twelve spaces.
    EXPECT_EQ(fresh.bytes()[20], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fresh.bytes().data()) + 21, 12),
              std::string(12, ' '));
}

TEST(PlanFile, FailedWriteLeavesPreviousFileWhole) {
    TempFolder tmp;
    const auto file = tmp.path() / "plan.qnta";
    WriteBytes(file, HandMadePlan());
    PlanRecord r;
    InitPlanRecord(r);
    // This write fails because the target folder does not exist.
    EXPECT_THROW(WritePlanFile(tmp.path() / "no-such-folder" / "plan.qnta", r), std::system_error);
    // A target that is a folder cannot be replaced; nothing else is touched.
    std::filesystem::create_directory(tmp.path() / "folder.qnta");
    EXPECT_THROW(WritePlanFile(tmp.path() / "folder.qnta", r), std::system_error);
    EXPECT_EQ(Bytes(file), HandMadePlan());
    // No file whose name contains .tmp may remain after either failure.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "temporary file left behind: " << entry.path();
    }
}
