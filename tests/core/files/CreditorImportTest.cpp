/*
 * Tests creditor import from CSV text and the CSV exports. It covers reading amounts in comma and
 * decimal-comma styles, finding the header and separator, and the per-row repairs and refusals
 * with their notes. It also covers the 30-creditor cap, encodings and quoting, and the refusal of
 * oversized or binary files. Finally it covers ApplyCreditorImport in append and replace modes,
 * and the formula guard in CreditorsCsv and ScheduleCsv.
 */
#include "core/files/CreditorImport.h"
#include "core/files/ScheduleCsv.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quenta;

namespace {

// Defaults to an empty plan and append mode.
CreditorImport Read(std::string_view csv, int existing = 0, ImportMode mode = ImportMode::Append) {
    return ReadCreditorImport(csv, existing, mode);
}

// Returns the CsvRefusal message from ReadCsvTable, or an empty string when the table reads. An
// expected reason is therefore never found in an empty string, and the check fails.
std::string RefusalOf(std::string_view csv) {
    try {
        ReadCsvTable(csv);
    } catch (const CsvRefusal& e) {
        return e.what();
    }
    return "";
}

} // namespace

// A comma file writes 1,234.56 and a semicolon file 1.234,56; a thousands separator stands
// only between groups of three digits, and what fits neither rule is refused with the reason.
TEST(CreditorImport, AmountsAsSpreadsheetsWriteThem) {
    // The problem defaults to an empty string, which find locates at position 0. Accepted amounts
    // therefore pass the problem check whatever problem text they carry.
    struct Case {
        const char* text;
        bool decimalComma;
        std::optional<double> value;
        const char* problem = "";
    };
    const char* groups = "between groups of three digits";
    const char* twice = "appears more than once";
    // The same text can read differently by style. "1,2,3" is refused for its groups in comma
    // style but for a repeated decimal comma in decimal-comma style, and "1.2.3" is the reverse.
    // "1.234" in decimal-comma style is 1234, while "1,50" in comma style is 1.5, because a comma
    // not followed by three digits separates no thousands.
    const Case cases[] = {
        {"$1,234.56", false, 1234.56},
        {"1234.56", false, 1234.56},
        {" 1 234.5 ", false, 1234.5},
        {"\xC2\xA3"
         "99",
         false, 99},
        {"1,234,567", false, 1234567},
        {"-$5", false, -5},
        {"(5.00)", false, -5},
        {"12 \xE2\x82\xAC", false, 12},
        // A single comma that separates no thousands is a decimal comma.
        {"1,50", false, 1.5},
        {"1,5", false, 1.5},
        {"0,001", false, 0.001},
        {"1.234,56", true, 1234.56},
        {"1234,5", true, 1234.5},
        {"1.234", true, 1234},
        {"12.5", true, 12.5},
        {"0.005", true, 0.005},
        {"1 234 567,5", true, 1234567.5},
        {"", false, std::nullopt, "no digits"},
        {"$", false, std::nullopt, "no digits"},
        {"abc", false, std::nullopt, "\"a\" has no place"},
        {"1e5", false, std::nullopt, "\"e\" has no place"},
        {"1\xE2\x82\xAC"
         "2",
         false, std::nullopt, "\"\xE2\x82\xAC\" has no place"},
        {"1,2,3", false, std::nullopt, groups},
        {"1,2,3", true, std::nullopt, twice},
        {"1.2.3", false, std::nullopt, twice},
        {"1.2.3", true, std::nullopt, groups},
        {"1,23,456", false, std::nullopt, groups},
        {"0,001,000", false, std::nullopt, groups},
        {"1 50", false, std::nullopt, groups},
        {"1.234 567", true, std::nullopt, groups},
        {"12.5,3", false, std::nullopt, "follows the decimal"},
        {"1,5.3", true, std::nullopt, "follows the decimal"},
        {"5-", false, std::nullopt, "\"-\" has no place"},
    };
    // Each case must give the expected value, or none, and a problem containing the expected
    // fragment.
    for (const Case& c : cases) {
        const SpreadsheetAmount read = ReadSpreadsheetAmount(c.text, c.decimalComma);
        EXPECT_EQ(read.value, c.value) << c.text << " comma=" << c.decimalComma;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos)
            << c.text << " comma=" << c.decimalComma << ": " << read.problem;
    }
    // In a row the reason follows the value.
    EXPECT_EQ(
        ReadCreditorImport("A,5,\"1,2,3\",20\n", 0, ImportMode::Append).rows.at(0).notes.at(0),
        "The balance \"1,2,3\" is not an amount: a thousands separator stands only between "
        "groups of three digits (as in 1,234,567).");
}

TEST(CreditorImport, HeaderInAnyOrderAndCaseOrColumnsInTheUsualOrder) {
    const CreditorImport withHeader =
        Read("Monthly Payment,TYPE,Current Balance,Creditor,Interest Rate\r\n"
             "30,loan,\"$1,000.00\",Car,6%\r\n");
    ASSERT_TRUE(withHeader.hasHeader);
    ASSERT_EQ(withHeader.rows.size(), 1u);
    const ImportRow& car = withHeader.rows[0];
    EXPECT_EQ(car.status, ImportRowStatus::Accepted);
    EXPECT_EQ(car.name, "Car");
    EXPECT_EQ(car.apr, 6);
    EXPECT_EQ(car.balance, 1000);
    EXPECT_EQ(car.payment, 30);
    EXPECT_EQ(car.kind, 2);
    EXPECT_EQ(car.minPayment, 30);
    EXPECT_EQ(car.line, 2);

    // With no header and semicolons, decimal commas are read, so 18,5 gives 18.5 and 1.234,56
    // gives 1234.56. The minimum payment of this card is 15, not its 40 payment.
    const CreditorImport plain = Read("Visa;18,5;1.234,56;40;card\n");
    EXPECT_FALSE(plain.hasHeader);
    EXPECT_EQ(plain.separatorName, "semicolon");
    ASSERT_EQ(plain.rows.size(), 1u);
    EXPECT_EQ(plain.rows[0].apr, 18.5);
    EXPECT_EQ(plain.rows[0].balance, 1234.56);
    EXPECT_EQ(plain.rows[0].minPayment, 15);

    EXPECT_EQ(Read("Name\tAPR\tBalance\tPayment\nA\t1\t100\t20\n").separatorName, "tab");
    // A header without a balance column refuses the whole file instead of a row.
    EXPECT_THROW(Read("Name,APR,Payment\nA,1,20\n"), CsvRefusal);
    EXPECT_EQ(Read("A,1\n").rows.at(0).notes.at(0),
              "The row has 2 cells; expected name, APR, balance, payment and type.");
    EXPECT_EQ(
        Read("A,0.18,100,20\n").rows.at(0).notes.at(0),
        "The APR 0.18 is below 1 %: check that it is not a fraction (18 % is written as 18).");
}

TEST(CreditorImport, RowsFollowTheCreditorDialogsRules) {
    const CreditorImport import =
        Read("name,apr,balance,payment,type\n"
             "Card,18,1000,10,card\n"                 // 1: raised to the minimum 17
             "Loan,6,10000,40,loan\n"                 // 2: raised to 55
             "Big,5,300,500,loan\n"                   // 3: payment above the balance: listed
             "A very long name,1,100,20,\n"           // 4: cut to 12 characters
             "Rate,12.345%,100,20,card\n"             // 5: APR rounded (halves to even)
             ",5,100,20,card\n"                       // 6: no name
             "Zero,5,0,20,card\n"                     // 7: no balance
             "Neg,5,100,-20,card\n"                   // 8: negative payment
             "High,100,100,20,card\n"                 // 9: APR above 99.99
             "Huge,1,1000000000,20,card\n"            // 10: above 999,999,999.99
             "Lease,1,100,20,lease\n"                 // 11: unknown type
             "Emoji \xF0\x9F\x98\x80,1,100,20,card\n" // 12: not in Windows-1252
             "'=SUM(A1),1,100,20,card\n"              // 13: the export's formula guard taken off
             "Short,1\n");
    // Rows are indexed from 0, so r[i] is the row numbered i + 1 in the comments above.
    ASSERT_EQ(import.rows.size(), 14u);
    const auto& r = import.rows;
    EXPECT_EQ(r[0].status, ImportRowStatus::Repaired);
    EXPECT_EQ(r[0].payment, 17);
    EXPECT_EQ(r[0].notes.at(0),
              "$10.00 is too low and will never pay off this debt.  It was adjusted to $17.00.");
    EXPECT_EQ(r[1].payment, 55);
    EXPECT_EQ(r[2].status, ImportRowStatus::Accepted);
    EXPECT_EQ(r[2].notes.at(0), "The payment is larger than the balance.");
    // The first 12 characters of the name end in a space. The kept name has 11, so that trailing
    // space is dropped. The empty type gives kind 1 and marks the row repaired.
    EXPECT_EQ(r[3].name, "A very long");
    EXPECT_EQ(r[3].status, ImportRowStatus::Repaired);
    EXPECT_EQ(r[3].kind, 1);
    EXPECT_EQ(r[4].apr, 12.34);
    EXPECT_EQ(r[4].notes.at(0), "The APR \"12.345\" was rounded to 12.34.");
    EXPECT_EQ(r[4].notes.at(0), "The APR \"12.345\" was rounded to 12.34.");
    // A leading apostrophe is taken off the name and the row is still accepted.
    EXPECT_EQ(r[12].status, ImportRowStatus::Accepted);
    EXPECT_EQ(r[12].name, "=SUM(A1)");
    for (int i : {5, 6, 7, 8, 9, 10, 11, 13}) {
        EXPECT_EQ(r[i].status, ImportRowStatus::Refused) << "row " << i + 1;
        EXPECT_FALSE(r[i].notes.empty());
    }
    EXPECT_EQ(r[5].notes[0], "The Creditor Name can not be blank.");
    EXPECT_EQ(r[6].notes[0], "The Balance must be greater than $0.00.");
    EXPECT_EQ(r[13].notes[0], "No balance was given.");
    // Rows 0, 1, 2, 3, 4 and 12 make up the 6 counted, so repaired rows are counted along with
    // accepted ones.
    EXPECT_EQ(import.acceptedCount(), 6);
}

TEST(CreditorImport, NeverMoreThanThirtyCreditors) {
    std::string csv;
    for (int i = 0; i < 12; ++i) {
        csv += "C" + std::to_string(i) + ",5,1000,50,card\n";
    }
    // With 25 creditors already in the plan, append takes 5 of the 12 rows. The sixth row, index
    // 5, is the first refused.
    const CreditorImport append = Read(csv, 25);
    EXPECT_EQ(append.acceptedCount(), 5);
    EXPECT_EQ(append.rows[5].notes.at(0),
              "The plan already holds 30 creditors, the most it can take.");
    // Replace ignores the existing count, so all 12 fit.
    EXPECT_EQ(Read(csv, 25, ImportMode::Replace).acceptedCount(), 12);
}

TEST(CreditorImport, EncodingsAndQuoting) {
    // Windows-1252 bytes, a byte order mark, a quoted separator, quote and line break.
    EXPECT_EQ(Read("Caf\xE9,5,100,20\n").rows.at(0).name, "Caf\xC3\xA9");
    EXPECT_EQ(Read("Caf\xE9,5,100,20\n").encoding, "Windows-1252");
    // After the byte order mark, a quoted cell keeps its comma and turns each doubled quote into
    // one quote. A quoted line break stays in the cell, and a name holding one is then refused.
    const CreditorImport quoted =
        Read("\xEF\xBB\xBF\"A, \"\"B\"\"\",5,100,20\n\"C\nD\",5,100,20\n");
    EXPECT_EQ(quoted.encoding, "UTF-8");
    EXPECT_EQ(quoted.rows.at(0).name, "A, \"B\"");
    EXPECT_EQ(quoted.rows.at(1).status, ImportRowStatus::Refused); // a line break in a name
    // Fields holding a comma, a quote, a line break or a leading space are quoted with doubled
    // inner quotes. Other fields stay bare, and each record ends in CRLF.
    EXPECT_EQ(CsvRecord({"A, \"B\"", "C\nD", " x", "plain"}),
              "\"A, \"\"B\"\"\",\"C\nD\",\" x\",plain\r\n");
}

// C1 control characters have no place in a name (C0 ones make the whole file no text file):
// U+0080..U+009F in UTF-8 (those that Windows-1252 bytes could store included), and the bytes
// Windows-1252 leaves undefined.
TEST(CreditorImport, NamesWithC1ControlCharactersAreRefused) {
    // The first two names carry C1 characters as UTF-8. The last two use the bytes 0x81 and 0x9D,
    // which Windows-1252 leaves undefined.
    const std::string names[] = {"A\xC2\x81"
                                 "B",
                                 "A\xC2\x9D", "Caf\xE9\x81",
                                 "\x9D"
                                 "B"};
    for (const std::string& name : names) {
        const ImportRow row = Read(name + ",5,100,20\n").rows.at(0);
        EXPECT_EQ(row.status, ImportRowStatus::Refused) << name;
        EXPECT_NE(row.notes.at(0).find("characters that a plan file cannot store"),
                  std::string::npos)
            << row.notes.at(0);
    }
    // A no-break space, é and the euro sign are all storable, so this name is accepted.
    EXPECT_EQ(Read("\xC2\xA0"
                   "Caf\xC3\xA9 \xE2\x82\xAC,5,100,20\n")
                  .rows.at(0)
                  .status,
              ImportRowStatus::Accepted);
}

// Each file must be refused by ReadCsvTable with a message that contains the listed reason.
TEST(CreditorImport, HostileFilesAreRefusedWithAReason) {
    const std::string longLine(10 * 1024 * 1024, 'x');
    std::string manyRows;
    for (int i = 0; i < 10000; ++i) {
        manyRows += "C,5,100,20\n";
    }
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // The NUL case is built with an explicit length of 12, so the embedded zero byte is kept
    // rather than ending the string.
    const Case cases[] = {
        {"A,5,\"100,20\n", "the quotes do not match"},
        {longLine, "too large"},
        {std::string("A,5\0,100,20\n", 12), "not a text file"},
        {"\x01\x02\x03\xFF\xFE", "not a text file"},
        {manyRows, "more than 1000 rows"},
        {"A," + std::string(300, 'y') + ",1,2\n", "more than 256 characters"},
        {"\n\n  \n", "no rows"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(RefusalOf(c.bytes).find(c.reason), std::string::npos)
            << c.reason << ": " << RefusalOf(c.bytes);
    }
}

TEST(CreditorImport, ApplyAppendsOrReplacesAsAddWould) {
    Globals g;
    ResetPlanState(g);
    PlainTextGrid grid;
    // Two rows are appended to an empty plan. B gets a minimum payment of 100, a pay ratio of 100
    // / 2000 and kind 2 from "loan".
    ApplyCreditorImport(g, grid, Read("A,5,100,20,card\nB,6,2000,100,loan\n"));
    ASSERT_EQ(g.CreditorCount, 2);
    EXPECT_EQ(g.Creditors.CreditorName[1], "B");
    EXPECT_EQ(g.Creditors.CreditorBalance[1], 2000);
    EXPECT_EQ(g.Creditors.CreditorMinPayment[1], 100);
    EXPECT_EQ(g.Creditors.CreditorPayRatio[1], 100.0 / 2000.0);
    EXPECT_EQ(g.Creditors.CreditorKind[1], 2);

    // The current count is passed as the existing creditors, so C lands in slot 2.
    ApplyCreditorImport(g, grid, Read("C,7,300,20,card\n", g.CreditorCount));
    EXPECT_EQ(g.CreditorCount, 3);
    EXPECT_EQ(g.Creditors.CreditorName[2], "C");

    // Replace leaves only D. The second slot's grid cell and kind are cleared, so no trace of the
    // earlier creditors remains.
    ApplyCreditorImport(g, grid, Read("D,7,300,20,card\n", 0, ImportMode::Replace));
    EXPECT_EQ(g.CreditorCount, 1);
    EXPECT_EQ(g.Creditors.CreditorName[0], "D");
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(g.Creditors.CreditorKind[1], 0);
}

// No exported text cell starts as a formula, and export then import gives every name back
// exactly, an apostrophe of its own included.
TEST(CreditorImport, ExportsGuardFormulasAndNamesComeBackExactly) {
    // Names starting with =, -, @, + or an apostrophe are written with one extra leading
    // apostrophe. Import removes one again, so each name comes back exactly. O'Brien and Visa
    // start with none of these and are written unchanged.
    struct Case {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"=D", "'=D"},           {"-2+3", "'-2+3"},      {"@SUM(A1:B9)", "'@SUM(A1:B9)"},
        {"+cmd|x", "'+cmd|x"},   {"'=abc", "''=abc"},    {"'-1", "''-1"},
        {"'quoted", "''quoted"}, {"O'Brien", "O'Brien"}, {"Visa", "Visa"},
    };
    // Only the balance, payment and kind are set, so the export shows an APR of 0.00, and kind 1
    // is written as "Credit Card".
    Globals g;
    ResetPlanState(g);
    g.CreditorCount = 1;
    g.Creditors.CreditorBalance[0] = 300;
    g.Creditors.CreditorPayment[0] = 20;
    g.Creditors.CreditorKind[0] = 1;
    // The schedule has one creditor and one month, paying 20 and leaving 280.
    AccelSchedule schedule;
    schedule.clear(1);
    const std::int64_t pay[] = {20}, bal[] = {280};
    schedule.append(pay, bal);
    for (const Case& c : cases) {
        g.Creditors.CreditorName[0] = c.name;
        const std::string csv = CreditorsCsv(g);
        EXPECT_EQ(csv, "Name,APR,Balance,Payment,Type\r\n" + CsvField(c.written) +
                           ",0.00,300.00,20.00,Credit Card\r\n");
        const CreditorImport back = Read(csv);
        EXPECT_EQ(back.rows.at(0).name, c.name) << csv;
        EXPECT_EQ(back.rows.at(0).status, ImportRowStatus::Accepted) << c.name;
        // The month label is guarded as well, so "=Jan 2027" is written as "'=Jan 2027".
        const std::string payments = ScheduleCsv(
            {c.name}, schedule, [](std::int64_t) { return "=Jan 2027"; },
            ScheduleFigures::Payments);
        EXPECT_EQ(payments,
                  "Month," + CsvField(c.written) + ",Total\r\n'=Jan 2027,20.00,20.00\r\n");
    }
}

// The schedule holds two creditors over two months. Amounts are written with two decimals and no
// thousands separator, and the Total column sums the row, as in 100 + 25 = 125.00.
TEST(CreditorImport, ScheduleCsvWritesMonthsAmountsAndTotals) {
    AccelSchedule schedule;
    schedule.clear(2);
    const std::int64_t pay1[] = {100, 25}, bal1[] = {1200, 0};
    const std::int64_t pay2[] = {1234567, 0}, bal2[] = {0, 0};
    schedule.append(pay1, bal1);
    schedule.append(pay2, bal2);
    // The labels contain double spaces, and the expected output shows each written with a single
    // space.
    const auto label = [](std::int64_t k) { return k == 1 ? "Dec  2026" : "Jan  2027"; };
    EXPECT_EQ(ScheduleCsv({"Visa", "Car, new"}, schedule, label, ScheduleFigures::Payments),
              "Month,Visa,\"Car, new\",Total\r\n"
              "Dec 2026,100.00,25.00,125.00\r\n"
              "Jan 2027,1234567.00,0.00,1234567.00\r\n");
    // Balances use the same layout as payments, with the balance figures in place of the payments.
    EXPECT_EQ(ScheduleCsv({"Visa", "Car"}, schedule, label, ScheduleFigures::Balances),
              "Month,Visa,Car,Total\r\nDec 2026,1200.00,0.00,1200.00\r\n"
              "Jan 2027,0.00,0.00,0.00\r\n");
}
