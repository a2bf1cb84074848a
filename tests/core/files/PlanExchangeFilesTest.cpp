/*
 * Exercises the writers of the exchange files a plan leaves in a folder and the parser for one of
 * them. These are the yearly payment tables, the payoff summary files, the optional events.sum and
 * the wealth projection with its tag list. Each test writes into a fresh TempFolder, reads the
 * files back as lines and compares them with literal expectations. A few tests read the raw bytes
 * to check the CR LF line ends and the Windows-1252 currency sign. Schedules and summary figures
 * are built by hand, so every expected value can be traced from those inputs.
 */
#include "core/files/PlanExchangeFiles.h"
#include "core/files/ExchangeText.h"
#include "core/files/FileIo.h"
#include "core/payoff/WealthProjection.h"
#include "core/plan/MoneyText.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

using namespace quenta;

namespace {

using Lines = std::vector<std::string>;

// A schedule of two debts: A pays 100 a month until `aEnds`, B pays 50 until `months`.
AccelSchedule TwoDebtSchedule(std::int64_t months, std::int64_t aEnds) {
    AccelSchedule s;
    s.clear(2);
    for (std::int64_t k = 1; k <= months; ++k) {
        // For months 27 and aEnds 15, month 1 gives paid {100, 50} and owed {1400, 1300}, and
        // month 15 gives paid {100, 50} and owed {0, 600}. From month 16 on A is paid 0 and owes 0
        // while B goes on.
        const std::int64_t paid[2] = {k <= aEnds ? 100 : 0, 50};
        const std::int64_t owed[2] = {k < aEnds ? 100 * (aEnds - k) : 0, 50 * (months - k)};
        s.append(paid, owed);
    }
    return s;
}

// The path is taken relative to the test's folder, and the lines come back without their CR LF
// ends.
Lines Read(const TempFolder& folder, const std::string& name) {
    return ReadExchangeFile(folder.path() / name);
}

// Start month 3 of 2024 plus 27 months runs through May 2026, so three years appear. Each row
// pairs a year with a debt, and a debt has rows only for years in which it is still in the plan. A
// ends in month 15, so 2026 holds only B, which gives five rows. Months before the start or after
// the last month show ***, while a month after a debt's own payoff but inside the plan shows 0.
TEST(PaymentTables, RowsRunYearByYearFromTheStartMonthToTheLastMonth) {
    // March 2024 to May 2026; A is paid off in May 2025 (month 15).
    TempFolder folder;
    WritePaymentTables(folder.path(), {"A", "B"}, TwoDebtSchedule(27, 15), 3, 2024);
    EXPECT_EQ(Read(folder, "Year01.TXT"), (Lines{"2024", "2025", "2026"}));
    EXPECT_EQ(Read(folder, "Year02.TXT"), (Lines{"2024", "2024", "2025", "2025", "2026"}));
    EXPECT_EQ(Read(folder, "CName.TXT"), (Lines{"A", "B", "A", "B", "B"}));
    // January 2025 is month 11 and January 2026 is month 23; the 2024 rows have no January inside
    // the plan.
    EXPECT_EQ(Read(folder, "JANPMT.TXT"), (Lines{"***", "***", "100", "50", "50"}));
    // February 2025 is month 12, so A owes 100 x (15 - 12) = 300 and B owes 50 x (27 - 12) = 750.
    // February 2026 is month 24 and leaves B with 150.
    EXPECT_EQ(Read(folder, "FEBBAL.TXT"), (Lines{"***", "***", "300", "750", "150"}));
    EXPECT_EQ(Read(folder, "MARPMT.TXT"), (Lines{"100", "50", "100", "50", "50"}));
    // March 2024 is month 1, and balances of a thousand or more carry a thousands separator.
    EXPECT_EQ(Read(folder, "MARBAL.TXT"), (Lines{"1,400", "1,300", "200", "700", "100"}));
    EXPECT_EQ(Read(folder, "MAYBAL.TXT"), (Lines{"1,200", "1,200", "0", "600", "0"}));
    // June 2025 is month 16, after A's payoff, so A shows 0; June 2026 lies after the last month,
    // so B's 2026 row shows ***.
    EXPECT_EQ(Read(folder, "JUNPMT.TXT"), (Lines{"100", "50", "0", "50", "***"}));
    EXPECT_EQ(Read(folder, "DECBAL.TXT"), (Lines{"500", "850", "0", "250", "***"}));
    // Every line ends with CR LF, the last one too.
    EXPECT_EQ(ReadWholeFile(folder.path() / "Year01.TXT"), "2024\r\n2025\r\n2026\r\n");
}

// Ten months from March 2024 end in December 2024, so only 2024 rows are written, one per debt.
TEST(PaymentTables, PlanEndingInDecemberWritesNoRowForTheNextYear) {
    TempFolder folder;
    WritePaymentTables(folder.path(), {"A", "B"}, TwoDebtSchedule(10, 4), 3, 2024);
    EXPECT_EQ(Read(folder, "Year01.TXT"), (Lines{"2024"}));
    EXPECT_EQ(Read(folder, "CName.TXT"), (Lines{"A", "B"}));
    EXPECT_EQ(Read(folder, "DECPMT.TXT"), (Lines{"0", "50"}));
    const char* const names[] = {
        "JANPMT.TXT", "FEBPMT.TXT", "MARPMT.TXT", "APRPMT.TXT", "MAYPMT.TXT",
        "JUNPMT.TXT", "JULPMT.TXT", "AUGPMT.TXT", "SEPPMT.TXT", "OCTPMT.TXT",
        "NOVPMT.TXT", "DECPMT.TXT", "JANBAL.TXT", "FEBBAL.TXT", "MARBAL.TXT",
        "APRBAL.TXT", "MAYBAL.TXT", "JUNBAL.TXT", "JULBAL.TXT", "AUGBAL.TXT",
        "SEPBAL.TXT", "OCTBAL.TXT", "NOVBAL.TXT", "DECBAL.TXT", "Year02.TXT"};
    // All twenty-four month files and the year column hold one line per row, which makes two here.
    for (const char* name : names) {
        EXPECT_EQ(Read(folder, name).size(), 2u) << name;
    }
}

// Hand-set summary figures: 1,233 normal months and 65 accelerated ones from December 2003, with
// equal money paid, so the money saved comes out 0. Each row gives a name, an APR, a balance, two
// amounts and an interest figure; the second of the two amounts lands in min.sum.
PayoffSummaryData Figures() {
    PayoffSummaryData d;
    d.strategy = 3;
    d.pledgeMoneyField = "$0";
    d.startMonthField = "Dec  2003";
    d.pmtsPlusPledgeField = "$3,218";
    d.startMonth = 12;
    d.startYear = 2003;
    d.NormMonths = 1233;
    d.NormInterest = 120480;
    d.NormPaid = 292347;
    d.AccelMonths = 65;
    d.AccelInterest = 34598;
    d.AccelPaid = 292347;
    d.LossPerMonth = 0;
    d.LossPerYear = 0;
    d.PaymentsPlusPledge = 400;
    d.rows = {{"Visa", 18, 1234.5, 30, 15, 120.045}, {"Car", 7.25, 8000, 250, 250, 0}};
    return d;
}

// Strategy 3 is written out by name as Lowest Balance First.
TEST(PayoffSummary, InfoSumCarriesTheScreensFiguresInNineteenLines) {
    TempFolder folder;
    PayoffSummaryData d = Figures();
    d.currency = std::string(kPoundSign);
    WritePayoffSummary(folder.path(), d);
    const Lines info = Read(folder, "info.sum");
    const Lines want = {"Payoff Strategy:  Lowest Balance First",
                        "Pledge Money:  $0",
                        "Start Month:  Dec  2003",
                        "Aug  2106",
                        "\xC2\xA3"
                        "120,480",
                        "\xC2\xA3"
                        "292,347",
                        "1,233",
                        "Apr  2009",
                        "\xC2\xA3"
                        "34,598",
                        "\xC2\xA3"
                        "292,347",
                        "65",
                        "\xC2\xA3"
                        "0", // money saved 0
                        "1,168",
                        "97 Yrs 4 Mos",
                        "$3,218",
                        "120480",
                        "34598",
                        "1233",
                        "65"};
    EXPECT_EQ(info, want);
    // In the raw file the currency sign is the single Windows-1252 byte, and the line still ends
    // in CR LF.
    EXPECT_NE(ReadWholeFile(folder.path() / "info.sum")
                  .find("\xA3"
                        "120,480\r\n"),
              std::string::npos);
    EXPECT_EQ(Read(folder, "cname.sum"), (Lines{"Visa", "Car"}));
    // The per-debt columns use two decimals, and bal.sum adds thousands separators; int.sum shows
    // 120.045 as 120.05.
    EXPECT_EQ(Read(folder, "apr.sum"), (Lines{"18.00", "7.25"}));
    EXPECT_EQ(Read(folder, "bal.sum"), (Lines{"1,234.50", "8,000.00"}));
    EXPECT_EQ(Read(folder, "min.sum"), (Lines{"15.00", "250.00"}));
    EXPECT_EQ(Read(folder, "int.sum"), (Lines{"120.05", "0.00"}));
}

// Below a year the text keeps its leading space, whole years drop the months, a count of one takes
// the singular, and 0 gives empty text in both forms.
TEST(PayoffSummary, TimeSavedReadsInYearsAndMonths) {
    const struct {
        std::int64_t months;
        const char* shortText;
        const char* longText;
    } cases[] = {{27, "2 Yrs 3 Mos", "2 years and 3 months"},
                 {267, "22 Yrs 3 Mos", "22 years and 3 months"},
                 {5, " 5 Mos", " and 5 months"},
                 {13, "1 Yr 1 Mo", "1 year and 1 month"},
                 {24, "2 Yrs", "2 years"},
                 {1, " 1 Mo", " and 1 month"},
                 {0, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSavedShortText(c.months), c.shortText);
        EXPECT_EQ(TimeSavedLongText(c.months), c.longText);
    }
}

// A plan with a lump sum, a pledge step and a deferred promotional rate, as the summaries get
// it: the plan starts in December 2003, so plan month 2 is January 2004.
PayoffSummaryData FiguresWithEvents() {
    // Events go in as rate, step and lump sum, so the order written comes from EventLines and not
    // from the input. Plan months 2 and 14 count from December 2003 and stand for January 2004 and
    // January 2005.
    PayoffSummaryData d = Figures();
    d.currency = std::string(kPoundSign);
    PlanEvent rate{2004, 6, PlanEventKind::RateChange, 0, "Caf\xC3\xA9 Card", 24.9, true};
    PlanEvent lump{2004, 1, PlanEventKind::LumpSum, 2500, "", 0, false};
    PlanEvent step{2004, 6, PlanEventKind::PledgeStep, -50, "", 0, false};
    d.events = EventLines({rate, step, lump}, d.currency);
    d.promoWarnings = {"Caf\xC3\xA9 Card: the promotional rate ends in Jun  2004."};
    d.lumpSumMonths = {2, 14};
    return d;
}

TEST(PayoffSummary, EventsSumIsWrittenOnlyForAPlanWithEventsAndReadsBack) {
    TempFolder folder;
    // Snapshot of every file in the folder, keyed by name and holding raw contents, so that whole
    // runs can be compared.
    const auto files = [&] {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            contents[entry.path().filename().string()] = ReadWholeFile(entry.path());
        }
        return contents;
    };
    WritePayoffSummary(folder.path(), Figures());
    const auto without = files();
    // A plan without events writes no events.sum at all.
    EXPECT_EQ(without.count("events.sum"), 0u);

    const PayoffSummaryData d = FiguresWithEvents();
    WritePayoffSummary(folder.path(), d);
    // Listed by month, then lump sums, pledge steps, rate changes.
    const Lines want = {"3",
                        "Jan  2004",
                        "Lump sum",
                        "",
                        "\xC2\xA3"
                        "2,500.00",
                        "Jun  2004",
                        "Pledge step",
                        "",
                        "-\xC2\xA3"
                        "50",
                        "Jun  2004",
                        "Rate change",
                        "Caf\xC3\xA9 Card",
                        "24.90% APR, deferred interest",
                        "1",
                        "Caf\xC3\xA9 Card: the promotional rate ends in Jun  2004.",
                        "2",
                        "2004-01",
                        "2005-01"};
    // events.sum holds the event count, then four lines per event: month, kind, card name or
    // empty, and the amount or rate text. Next come the warning count and the warnings, then the
    // lump-sum count and those months as year-month. The lump sum shows cents and the pledge step
    // a whole signed amount.
    EXPECT_EQ(Read(folder, "events.sum"), want);
    // Windows-1252 and CR LF, as every exchange file.
    const std::string raw = ReadWholeFile(folder.path() / "events.sum");
    EXPECT_NE(raw.find("\xA3"
                       "2,500.00\r\nJun  2004\r\n"),
              std::string::npos);
    EXPECT_NE(raw.find("Caf\xE9 Card\r\n"), std::string::npos);
    // Parsing the lines back gives the same event lines and warnings, and it turns the year-month
    // lines into year and month pairs.
    const EventsSummary back = ParseEventsSum(Read(folder, "events.sum"));
    EXPECT_EQ(back.events, d.events);
    EXPECT_EQ(back.promoWarnings, d.promoWarnings);
    EXPECT_EQ(back.lumpSumMonths, (std::vector<std::pair<int, int>>{{2004, 1}, {2005, 1}}));

    // The next plan without events leaves exactly the files it always wrote.
    WritePayoffSummary(folder.path(), Figures());
    // Writing the plain plan again removes the previous events.sum, so the folder matches the
    // first snapshot byte for byte.
    EXPECT_EQ(files(), without);
}

// Each damaged file must throw a runtime_error whose message holds the expected text naming the
// line. The cases are an absent count, a word or a negative number where a count belongs, a count
// larger than the entries present, a missing lump-sum count, month 13 and a count too large to
// parse. Three zero counts read as an empty summary.
TEST(PayoffSummary, DamagedEventsSumIsRefusedNamingTheLine) {
    const struct {
        Lines lines;
        const char* message;
    } cases[] = {
        {{}, "Line 1 of the report file \"events.sum\" is missing"},
        {{"one"}, "Line 1 of the report file \"events.sum\" is not a count: \"one\""},
        {{"-1"}, "is not a count"},
        {{"2", "Jan  2004", "Lump sum", "", "$1.00"},
         "Line 1 of the report file \"events.sum\" "
         "counts more entries than the file holds"},
        {{"0", "0"}, "Line 3 of the report file \"events.sum\" is missing"},
        {{"0", "0", "1", "2004-13"}, "Line 4 of the report file \"events.sum\" is not a month"},
        {{"0", "0", "99999999999999999999999"},
         "Line 3 of the report file \"events.sum\" is not a count"},
    };
    for (const auto& c : cases) {
        try {
            ParseEventsSum(c.lines);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ParseEventsSum({"0", "0", "0"}), EventsSummary{});
}

// Deposits are made monthly at the yearly rate over 12 and the result is a whole number. For
// example, 100 a month for 12 months at 12 % gives 100 x (1.01^12 - 1) / 0.01 = 1,268.25, which
// becomes 1268.
TEST(Wealth, FutureValueOfMonthlyDeposits) {
    EXPECT_EQ(FutureValue(400, 264, 10), 381269);
    EXPECT_EQ(FutureValue(100, 12, 12), 1268);
    EXPECT_EQ(FutureValue(0, 360, 7.9), 0);
}

// One line is written per whole year saved (normal months minus accelerated months), held between
// 10 and 30. So 59 months or any negative saving give 10 lines, 267 months give 22 and 420 months
// give 30.
TEST(Wealth, ProjectsTheYearsSavedHeldToTenToThirty) {
    const struct {
        std::int64_t monthsSaved;
        std::size_t lines;
    } cases[] = {{0, 10}, {4 * 12 + 11, 10}, {22 * 12 + 3, 22}, {35 * 12, 30}, {-30, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(WealthProjection(100, 7.9, 100 + c.monthsSaved, 100).size(), c.lines)
            << c.monthsSaved;
    }
}

// 267 months saved make 22 years, so the file has 22 lines. Its last line is 400 a month for 264
// months at 10 %, the same figure as FutureValue(400, 264, 10).
TEST(Wealth, WealthFileAndTagListQuoteTheLastYear) {
    TempFolder folder;
    PayoffSummaryData d = Figures();
    d.NormMonths = d.AccelMonths + 22 * 12 + 3;
    d.NormPaid = d.AccelPaid + 3790;
    d.LossPerMonth = 315;
    d.LossPerYear = 3780;
    d.PaymentsPlusPledge = 400;
    const long double wealth = WriteWealthFile(folder.path(), d, 10);
    EXPECT_EQ(wealth, 381269);
    const Lines lines = Read(folder, "wealth.dat");
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.back(), "381269");

    ClientInfo client;
    client.ClientTitle = "Dr.";
    client.ClientFirstName = "Jos\xC3\xA9";
    client.ClientLastName = "Nguyen";
    WriteTagList(folder.path(), client, d, wealth);
    const Lines want = {
        "Jos\xC3\xA9", "Nguyen", "",    "Dr.", "$381,269", "$34,598", "$120,480",
        "$3,790",      "65",     "332", "267", "$315",     "$3,780",  "22 years and 3 months"};
    // The tag list gives first name, last name, an empty line and the title, then the wealth, the
    // accelerated and normal interest and the money saved. After those come the accelerated
    // months, the normal months (65 + 267 = 332), the months saved, both loss figures and the time
    // saved in words.
    EXPECT_EQ(Read(folder, "taglist.dat"), want);
}

// 200,000 a month over the 30 years the projection is held to exceeds 2,147,483,647, and both the
// file and the tag list must carry the whole value.
TEST(Wealth, ValuesBeyondThirtyTwoBitsArePrintedWhole) {
    TempFolder folder;
    PayoffSummaryData d = Figures();
    d.PaymentsPlusPledge = 200000;
    d.NormMonths = d.AccelMonths + 40 * 12;
    const long double wealth = WriteWealthFile(folder.path(), d, 20);
    EXPECT_GT(wealth, 2147483647);
    const auto whole = static_cast<std::int64_t>(wealth);
    EXPECT_EQ(Read(folder, "wealth.dat").back(), std::to_string(whole));
    EXPECT_EQ(TagListLines({}, d, wealth)[4], "$" + IntText(whole));
}

TEST(Wealth, ValuesBeyondSixtyFourBitsKeepTheirSize) {
    TempFolder folder;
    PayoffSummaryData d = Figures();
    d.PaymentsPlusPledge = 30'000'000'000; // thirty creditors paying a billion a month
    d.NormMonths = d.AccelMonths + 40 * 12;
    // 30 billion a month at 99.99 % over 360 months gives about 1.1e24, beyond any 64-bit integer.
    // The file must write all 25 digits rather than the largest int64.
    const long double wealth = WriteWealthFile(folder.path(), d, 99.99);
    // ((1 + i)^360 - 1) / i x deposit with i = 99.99 / 1200: about 1.1e24.
    const long double i = static_cast<double>(99.99L / 1200);
    const long double expected = (std::pow(1 + i, 360.0L) - 1) / i * 30'000'000'000.0L;
    EXPECT_NEAR(static_cast<double>(wealth / expected), 1.0, 1e-15);
    const std::string line = Read(folder, "wealth.dat").back();
    EXPECT_EQ(line, WholeNumberText(wealth));
    EXPECT_EQ(line.size(), 25u);
    EXPECT_NE(line, "9223372036854775807");
    EXPECT_EQ(TagListLines({}, d, wealth)[4], "$" + line); // no commas from 11 digits on
}

} // namespace
