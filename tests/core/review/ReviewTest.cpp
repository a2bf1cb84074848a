// Follow-up reviews: the comparison with the plan, the re-plan, and the history in the file.
#include "core/review/Review.h"
#include "core/files/ExtendedPlanFile.h"
#include "core/payoff/ReductionModel.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"
#include "core/review/ReviewReportFile.h"
#include "core/review/ReviewsJson.h"
#include "tests/core/TempFolder.h"
#include "tests/core/payoff/PayoffTestPlans.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
using namespace quenta;
using quenta::test::MakePlanRecord;
namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(QUENTA_TEST_DATA) / "reference" / "sample10.qnta";

// One loan of 1,200 at 0 % paying 100 from Jan 2027: it owes 1,200 - 100 k after month k and
// is paid off after month 12.
PlanRecord OneLoan() {
    return MakePlanRecord({{0, 1200, 100, -1, -1, "Loan"}}, 0, false, 1, 2027);
}

Review ReviewOf(const PlanRecord& plan, int year, int month, std::vector<double> actual,
                PlanEvents events = {}) {
    Review r;
    r.year = year;
    r.month = month;
    r.actual = std::move(actual);
    r.plan = plan;
    r.events = std::move(events);
    return r;
}

Globals StateOf(const PlanRecord& plan, const PlanEvents& events = {}) {
    Globals g;
    g.PlanBuffer = plan;
    g.Events = events;
    LoadTableFromRecord(g);
    return g;
}

} // namespace

// Month 3 of the loan: planned 900. Owing 700 is what the plan expected after month 5: two
// months and $200 ahead; the re-based plan (700 paying 100 from Apr 2027) ends after 7 months,
// in Oct 2027.
TEST(Review, HandComputedLoanAhead) {
    const ReviewComparison c = CompareReview(ReviewOf(OneLoan(), 2027, 3, {700}));
    EXPECT_EQ(c.planMonth, 3);
    ASSERT_EQ(c.lines.size(), 1u);
    EXPECT_EQ(c.lines[0].name, "Loan");
    EXPECT_EQ(c.lines[0].planned, 900);
    EXPECT_EQ(c.lines[0].difference, 200);
    EXPECT_EQ(c.plannedTotal, 900);
    EXPECT_EQ(c.actualTotal, 700);
    EXPECT_EQ(c.moneyAhead, 200);
    EXPECT_EQ(c.monthsAhead, 2);
    EXPECT_FALSE(c.atLeast);
    ASSERT_TRUE(c.newMonths);
    EXPECT_EQ(*c.newMonths, 7);
    EXPECT_EQ(c.newYear, 2027);
    EXPECT_EQ(c.newMonth, 10);
    EXPECT_EQ(AheadBehindText(c, "$"), "2 months ahead of the plan, $200 less owed than planned");
    EXPECT_EQ(NewDebtFreeText(c), "New projected debt-free date: Oct  2027, 7 months after the "
                                  "review.");
}

// Behind, on schedule, a bound when the client owes more than after the first month, paid off,
// and a review after the plan's end (planned 0).
TEST(Review, AheadAndBehindCases) {
    struct Case {
        int month;
        double actual;
        std::int64_t planned;
        std::int64_t monthsAhead;
        bool atLeast;
        std::int64_t newMonths;
        const char* text;
    };
    const Case cases[] = {
        {3, 1000, 900, -1, false, 10, "1 month behind the plan, $100 more owed than planned"},
        {3, 900, 900, 0, false, 9, "on schedule with the plan, as much owed as planned"},
        {3, 1150.5, 900, -2, true, 12,
         "at least 2 months behind the plan, $250.50 more owed than planned"},
        {3, 0, 900, 9, false, 0, "9 months ahead of the plan, $900 less owed than planned"},
        {1, 1200, 1100, 0, true, 12,
         "behind the plan from its first month, $100 more owed than planned"},
        {14, 50, 0, -2, false, 1, "2 months behind the plan, $50 more owed than planned"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const ReviewComparison c = CompareReview(
            ReviewOf(OneLoan(), 2027 + (k.month - 1) / 12, (k.month - 1) % 12 + 1, {k.actual}));
        EXPECT_EQ(c.plannedTotal, k.planned);
        EXPECT_EQ(c.monthsAhead, k.monthsAhead);
        EXPECT_EQ(c.atLeast, k.atLeast);
        ASSERT_TRUE(c.newMonths);
        EXPECT_EQ(*c.newMonths, k.newMonths);
        EXPECT_EQ(AheadBehindText(c, "$"), k.text);
    }
}

// Faults of a review: each names what is wrong.
TEST(Review, FaultsAreRefused) {
    EXPECT_TRUE(ReviewFault(ReviewOf(OneLoan(), 2026, 12, {700})));    // before the start
    EXPECT_TRUE(ReviewFault(ReviewOf(OneLoan(), 2027, 3, {700, 1})));  // two balances
    EXPECT_TRUE(ReviewFault(ReviewOf(OneLoan(), 2027, 3, {-1})));      // negative
    EXPECT_TRUE(ReviewFault(ReviewOf(OneLoan(), 2027, 3, {700.001}))); // not cents
    Review longNote = ReviewOf(OneLoan(), 2027, 3, {700});
    longNote.note = std::string(501, 'x');
    EXPECT_TRUE(ReviewFault(longNote));
    longNote.note = std::string(500, 'x');
    EXPECT_FALSE(ReviewFault(longNote));
    EXPECT_THROW(CompareReview(ReviewOf(OneLoan(), 2027, 3, {-5})), std::runtime_error);
}

// The review's planned balances are the accelerated schedule of the plan sorted by its
// strategy, as the debt reduction screen and `payoff --schedule` compute it, matched to the
// creditors by row whatever the sort did with them.
TEST(Review, ReferencePlanFollowsTheSortedSchedule) {
    Globals g;
    OpenPlanFile(g, kSample);
    const Review prefilled = PrefilledReview(g, g.StartYear, g.StartMonth + 4);
    const ReviewComparison c = CompareReview(prefilled);
    ASSERT_EQ(c.lines.size(), 10u);
    EXPECT_EQ(c.planMonth, 5);
    EXPECT_EQ(c.monthsAhead, 0);
    EXPECT_EQ(c.moneyAhead, 0);

    Globals sorted = g;
    PrepareSortedPlan(sorted);
    ReductionModel model(sorted.PlanBuffer, "$", sorted.Events);
    model.setUp();
    const MonthRecord month5 = model.schedule()[5];
    const std::vector<std::string> order = model.creditorNames();
    for (const ReviewLine& line : c.lines) {
        const auto at = std::find(order.begin(), order.end(), line.name);
        ASSERT_NE(at, order.end()) << line.name;
        EXPECT_EQ(line.planned, month5.balance[static_cast<std::size_t>(at - order.begin())])
            << line.name;
    }
    ASSERT_GE(c.plannedTotals.size(), 6u);
    EXPECT_EQ(c.plannedTotals[0], model.summary().TotalBalance);
    EXPECT_EQ(c.plannedTotals.back(), 0);
    EXPECT_EQ(static_cast<std::int64_t>(c.plannedTotals.size()) - 1, model.accel().AccelMonths);
}

// A creditor paid off early is dropped by the re-plan; a second review compares with the
// re-based plan, and the history keeps the first one's plan as it stood.
TEST(Review, PaidOffEarlyThenReplanThenSecondReview) {
    // Card 0 % 600 paying 100 and Loan 0 % 1,200 paying 100, in this order (custom), no pledge:
    // after month 3 the plan expects 300 and 900.
    const PlanRecord plan = MakePlanRecord(
        {{0, 600, 100, -1, -1, "Card"}, {0, 1200, 100, -1, -1, "Loan"}}, 0, false, 1, 2027);
    Globals g = StateOf(plan);
    Review first = StartReview(g, 2027, 3);
    first.actual = {0, 900};
    first.note = "Paid the card off with a bonus.";
    const ReviewComparison c = CompareReview(first);
    EXPECT_EQ(c.lines[0].planned, 300);
    EXPECT_EQ(c.lines[1].planned, 900);
    EXPECT_EQ(c.moneyAhead, 300);
    EXPECT_EQ(PaidOffCreditors(first), std::vector<std::string>{"Card"});
    ASSERT_FALSE(RecordFault(g, first));
    RecordReview(g, first);

    ASSERT_EQ(g.CreditorCount, 1);
    EXPECT_EQ(g.Creditors.CreditorName[0], "Loan");
    EXPECT_EQ(g.Creditors.CreditorBalance[0], 900);
    EXPECT_EQ(g.StartMonth, 4);
    EXPECT_EQ(g.StartYear, 2027);
    ASSERT_EQ(g.Reviews.size(), 1u);
    EXPECT_EQ(g.Reviews[0].plan.count(), 2);
    EXPECT_TRUE(g.PlanModified);

    // Plan month 3 of the re-based plan (Jun 2027): 600 planned.
    Review second = StartReview(g, 2027, 6);
    second.actual = {750};
    const ReviewComparison d = CompareReview(second);
    EXPECT_EQ(d.planMonth, 3);
    EXPECT_EQ(d.plannedTotal, 600);
    EXPECT_EQ(d.monthsAhead, -1);
    EXPECT_EQ(MonthsAheadText(d), "1 month behind");
    // Not before the re-based plan's start; not once every debt is gone.
    Review early = StartReview(g, 2027, 3);
    early.actual = {900};
    EXPECT_TRUE(RecordFault(g, early));
    second.actual = {0};
    EXPECT_TRUE(RecordFault(g, second));
}

// Events up to the review month stay in its history, their lasting effect kept; later ones stay
// in the plan.
TEST(Review, ReplanKeepsFutureEventsAndFoldsPastOnes) {
    PlanRecord plan = MakePlanRecord(
        {{12, 1000, 100, -1, -1, "Card"}, {0, 500, 50, -1, -1, "Loan"}}, 40, true, 1, 2027);
    const PlanEvents events = {
        {2027, 2, PlanEventKind::PledgeStep, 25, "", 0, false},
        {2027, 3, PlanEventKind::RateChange, 0, "Card", 6.5, false},
        {2027, 5, PlanEventKind::PledgeStep, -10, "", 0, false},
        {2027, 6, PlanEventKind::LumpSum, 300, "Loan", 0, false},
        {2027, 7, PlanEventKind::RateChange, 0, "Card", 19.99, true},
        {2027, 8, PlanEventKind::RateChange, 0, "Loan", 5, false},
    };
    const RebasedPlan r = RebasePlan(ReviewOf(plan, 2027, 4, {800, 0}, events));
    EXPECT_EQ(r.record.count(), 1);
    EXPECT_EQ(r.record.name(0), "Card");
    EXPECT_DOUBLE_EQ(Real6ToDouble(r.record.balance(0)), 800);
    EXPECT_DOUBLE_EQ(Real6ToDouble(r.record.apr(0)), 6.5);  // the rate change of March
    EXPECT_DOUBLE_EQ(Real6ToDouble(r.record.pledge()), 65); // 40 + the step of February
    EXPECT_EQ(r.record.repayPlan(), 0);                     // the pledge already runs
    EXPECT_EQ(r.record.startMonth(), 5);
    EXPECT_EQ(r.dropped, std::vector<std::string>{"Loan"});
    // May's step and the promotional deadline stay; the paid-off loan's lump sum joins the pool
    // and its rate change goes.
    const PlanEvents expected = {
        {2027, 5, PlanEventKind::PledgeStep, -10, "", 0, false},
        {2027, 6, PlanEventKind::LumpSum, 300, "", 0, false},
        {2027, 7, PlanEventKind::RateChange, 0, "Card", 19.99, true},
    };
    EXPECT_EQ(r.events, expected);
    EXPECT_FALSE(EventsFault(r.events, r.record));
}

// A plan with reviews round-trips through the extended plan file; a plan without them is written
// as before (no reviews member).
TEST(Review, HistoryRoundTripsThroughTheFile) {
    TempFolder tmp;
    Globals g;
    OpenPlanFile(g, kSample);
    g.Events = {{2026, 1, PlanEventKind::PledgeStep, 50, "", 0, false}};
    const std::string without = ExtendedPlanBytes({g.PlanBuffer, g.Events, {}});
    EXPECT_EQ(without.find("reviews"), std::string::npos);

    for (int visit = 0; visit < 3; ++visit) {
        const auto [year, month] = NextMonth(g.StartYear, g.StartMonth + 1);
        Review r = PrefilledReview(g, year, month);
        r.actual[0] = std::max(0.0, r.actual[0] - 100);
        r.note = visit == 1 ? "Second visit\nwith two lines" : "";
        ASSERT_FALSE(RecordFault(g, r));
        RecordReview(g, r);
    }
    StoreTableInRecord(g);
    const fs::path file = tmp.path() / "plan.qntx";
    SavePlanDocument(g, file);
    EXPECT_THROW(SavePlanDocument(g, tmp.path() / "plan.qnta"), std::runtime_error);
    EXPECT_FALSE(fs::exists(tmp.path() / "plan.qnta"));

    Globals back;
    OpenPlanFile(back, file);
    ASSERT_EQ(back.Reviews.size(), 3u);
    EXPECT_EQ(back.Reviews, g.Reviews);
    EXPECT_EQ(back.Events, g.Events);
    EXPECT_EQ(back.Reviews[0].events.size(), 1u);
    EXPECT_EQ(ExtendedPlanBytes({back.PlanBuffer, back.Events, back.Reviews}),
              ExtendedPlanBytes({g.PlanBuffer, g.Events, g.Reviews}));
    // Every review can be shown again from the history.
    const ReviewReportTexts t = HistoryReportTexts(back.Reviews, 1, "$");
    EXPECT_EQ(t.heading.substr(0, 10), "Review of ");
    EXPECT_EQ(t.note, (std::vector<std::string>{"Second visit", "with two lines"}));
    EXPECT_EQ(t.chart.actual.size(), 2u);
    EXPECT_EQ(ParseReviewFile(ReviewFileLines(t)).chart.planned, t.chart.planned);
}

namespace {

std::string RecordBytes(const PlanRecord& r) {
    return {reinterpret_cast<const char*>(r.bytes().data()), r.bytes().size()};
}

// A container with the members given, in this order.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& members) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(out);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : members) {
        zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
        const zip_int64_t at = zip_file_add(za, name.c_str(), src, 0);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(at),
                                 name == "mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    EXPECT_EQ(zip_close(za), 0);
    zip_stat_t st;
    zip_source_stat(out, &st);
    std::string bytes(st.size, '\0');
    zip_source_open(out);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

std::string ReviewsJson(const std::string& reviews, int version = 1) {
    return R"({"format": "quenta-plan-reviews", "version": )" + std::to_string(version) +
           R"(, "future": {"kept": true}, "reviews": [)" + reviews + "]}";
}

std::string OneReview(const std::string& month, const std::string& name, const std::string& actual,
                      std::size_t index = 0) {
    return R"({"month": ")" + month + R"(", "note": "", "plan": ")" + ReviewPlanMember(index) +
           R"(", "events": null, "balances": [{"name": ")" + name + R"(", "actual": )" + actual +
           "}]}";
}

std::string Container(const std::string& reviewsJson, const std::string& reviewRecord,
                      std::size_t records = 1) {
    std::vector<std::pair<std::string, std::string>> members = {
        {"mimetype", std::string(kExtendedPlanMimeType)},
        {"plan.qnta", RecordBytes(OneLoan())},
        {"reviews.json", reviewsJson}};
    for (std::size_t i = 0; i < records; ++i) {
        members.push_back({ReviewPlanMember(i), reviewRecord});
    }
    return Zip(members);
}

} // namespace

// Reviews in a container that this program did not write: a good one is read (unknown keys
// ignored); each hostile one is refused whole, naming the file and what is wrong.
TEST(Review, HostileReviewsInTheContainerAreRefused) {
    const std::string good = RecordBytes(OneLoan());
    const ExtendedPlan read = ReadExtendedPlanBytes(
        Container(ReviewsJson(OneReview("2027-03", "Loan", "700")), good), "visit.qntx");
    ASSERT_EQ(read.reviews.size(), 1u);
    EXPECT_EQ(read.reviews[0].actual, std::vector<double>{700});

    std::string many;
    for (std::size_t i = 0; i < 121; ++i) {
        many += (i ? "," : "") + OneReview("2027-03", "Loan", "700", i);
    }
    std::string brokenRecord = good;
    brokenRecord[PlanRecord::kSignature] = 'x';
    struct Case {
        std::string container;
        std::string says;
    };
    const Case cases[] = {
        {Container(ReviewsJson(OneReview("2027-13", "Loan", "700")), good), "calendar month"},
        {Container(ReviewsJson(OneReview("2026-12", "Loan", "700")), good), "before the plan"},
        {Container(ReviewsJson(OneReview("2027-03", "Visa", "700")), good), "\"Visa\""},
        {Container(ReviewsJson(OneReview("2027-03", "Loan", "-1")), good), "0 to 999,999,999.99"},
        {Container(ReviewsJson(many), good, 121), "at most 120 reviews"},
        {Container(ReviewsJson(OneReview("2027-03", "Loan", "700")), brokenRecord),
         "not a plan record"},
        {Container(ReviewsJson(OneReview("2027-03", "Loan", "700")), good, 0), "holds no"},
        {Container(ReviewsJson(OneReview("2027-03", "Loan", "700"), 2), good), "newer version"},
        {Container("{\"reviews\": 1", good), "not JSON"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.says);
        try {
            ReadExtendedPlanBytes(k.container, "visit.qntx");
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("\"visit.qntx\""), std::string::npos) << what;
            EXPECT_NE(what.find(k.says), std::string::npos) << what;
        }
    }
}
