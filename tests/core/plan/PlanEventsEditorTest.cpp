/*
 * Exercises PlanEventsEditor, which checks text entries for the three event kinds against a plan,
 * turns accepted entries into PlanEvent values and keeps its event list sorted through add, edit
 * and remove. check returns an optional fault that names the offending field and gives a message.
 * When check is handed a PlanEvent pointer, it fills that event with the values read from the
 * entry. The free functions CreditorNameEventFault and DeleteCreditorQuestion guard renaming and
 * deleting a creditor that events refer to by name.
 */
#include "core/plan/PlanEventsEditor.h"

#include <gtest/gtest.h>

using namespace quenta;

namespace {

// Three creditors, two of them sharing a name; the plan starts in March 2027.
PlanRecord Plan() {
    PlanRecord plan;
    plan.setSignature();
    plan.setStartMonth(3);
    plan.setStartYear(2027);
    plan.setCount(3);
    plan.setName(0, "Visa");
    plan.setName(1, "Auto");
    plan.setName(2, "Auto");
    return plan;
}

// Leaves kind unset, so these entries take EventEntry's default kind.
EventEntry Lump(const char* month, const char* amount, const char* creditor = "") {
    EventEntry e;
    e.month = month;
    e.amount = amount;
    e.creditor = creditor;
    return e;
}

EventEntry Rate(const char* month, const char* creditor, const char* apr, bool deferred = false) {
    EventEntry e;
    e.month = month;
    e.kind = PlanEventKind::RateChange;
    e.creditor = creditor;
    e.apr = apr;
    e.deferred = deferred;
    return e;
}

EventEntry Step(const char* month, const char* amount) {
    EventEntry e;
    e.month = month;
    e.kind = PlanEventKind::PledgeStep;
    e.amount = amount;
    return e;
}

} // namespace

TEST(PlanEventsEditor, EntriesAreCheckedFieldByField) {
    struct Case {
        EventEntry entry;
        EventField field;
        const char* message; // the start of the message
    };
    // Each case has one fault, and only the start of its message is matched. Month text needs a
    // two-digit month in range that is no earlier than the plan start. 0.004 rounds to no cents
    // and fails like an empty amount, and the Amount field takes no commas. Auto matches two
    // creditors, so a lump sum cannot name it. Pledge steps refuse zero, fractions and a doubled
    // sign.
    const Case cases[] = {
        {Lump("2027-3", "10"), EventField::Month, "Please enter the month as YYYY-MM"},
        {Lump("2027-13", "10"), EventField::Month, "Please enter the month as YYYY-MM"},
        {Lump("2027-02", "10"), EventField::Month,
         "The month 2027-02 lies before the plan's start month 2027-03."},
        {Lump("2027-04", ""), EventField::Amount, "The Amount must be greater than $0.00."},
        {Lump("2027-04", "0.004"), EventField::Amount, "The Amount must be greater than $0.00."},
        {Lump("2027-04", "1,000"), EventField::Amount, "The Amount must be a number"},
        {Lump("2027-04", "1000000000"), EventField::Amount, "The Amount must be a number"},
        {Lump("2027-04", "999999999.999"), EventField::Amount, "A lump sum must be"},
        {Lump("2027-04", "10", "Amex"), EventField::Creditor,
         "The plan has no creditor named \"Amex\"."},
        {Lump("2027-04", "10", "Auto"), EventField::Creditor,
         "2 creditors are named \"Auto\": rename one of them first."},
        {Step("2027-04", "0"), EventField::Amount, "A pledge step must be a whole amount"},
        {Step("2027-04", "12.5"), EventField::Amount, "A pledge step must be a whole amount"},
        {Step("2027-04", "--5"), EventField::Amount, "A pledge step must be a whole amount"},
        {Rate("2027-04", "", "5"), EventField::Creditor, "A rate change must name a creditor."},
        {Rate("2027-04", "Visa", ""), EventField::Apr, "Please enter the new Annual"},
        {Rate("2027-04", "Visa", "100"), EventField::Apr, "The APR must lie between 0 and 99.99"},
        {Rate("2027-04", "Visa", "-1"), EventField::Apr, "The APR must lie between 0 and 99.99"},
    };
    const PlanEventsEditor editor(Plan(), {}, "$");
    for (const Case& c : cases) {
        const auto fault = editor.check(c.entry);
        ASSERT_TRUE(fault) << c.message;
        EXPECT_EQ(fault->field, c.field) << c.message;
        // rfind with start position 0 can only match at index 0, so this is a starts-with test.
        EXPECT_EQ(fault->message.rfind(c.message, 0), 0u) << fault->message;
    }
}

TEST(PlanEventsEditor, AcceptedEntriesAreReadAsTheCreditorDialogReadsItsFields) {
    // The third argument is the currency symbol, and the last check in this test finds it inside
    // the amount message.
    const PlanEventsEditor editor(Plan(), {}, "\xC2\xA3");
    PlanEvent e;
    // Month and creditor text are trimmed before they are read, as the padded month here and the
    // Visa with a trailing space show.
    ASSERT_FALSE(editor.check(Lump(" 2027-03 ", "2500.125"), &e));
    EXPECT_EQ(e.amount, 2500.12); // halves to the even cent
    EXPECT_EQ(e.creditor, "");
    ASSERT_FALSE(editor.check(Step("2028-01", "-150"), &e));
    EXPECT_EQ(e.amount, -150);
    ASSERT_FALSE(editor.check(Rate("2028-06", "Visa ", "12.999", true), &e));
    EXPECT_EQ(e.apr, 12.99); // the first five characters, as the APR field keeps them
    EXPECT_TRUE(e.deferred);
    EXPECT_EQ(e.creditor, "Visa");
    // Fields the kind does not use are ignored.
    EventEntry step = Step("2028-01", "+20");
    step.creditor = "Nobody";
    step.apr = "x";
    ASSERT_FALSE(editor.check(step, &e));
    EXPECT_EQ(e.creditor, "");
    EXPECT_EQ(editor.check(Lump("2027-04", "")).value().message,
              "The Amount must be greater than \xC2\xA3"
              "0.00.");
}

TEST(PlanEventsEditor, ListStaysSortedThroughAddEditAndDelete) {
    // Order is by month. Within a month lump sums come before rate changes, and events of the same
    // month and kind keep the order they were added in. at receives the index where the event
    // landed.
    PlanEventsEditor editor(Plan(), {}, "$");
    int at = -1;
    ASSERT_FALSE(editor.add(Rate("2027-06", "Visa", "12", true), &at));
    EXPECT_EQ(at, 0);
    ASSERT_FALSE(editor.add(Lump("2027-04", "2500"), &at));
    EXPECT_EQ(at, 0);
    ASSERT_FALSE(editor.add(Lump("2027-06", "100"), &at)); // a lump sum before a rate change
    EXPECT_EQ(at, 1);
    ASSERT_FALSE(editor.add(Lump("2027-06", "200"), &at)); // after the lump sum entered first
    EXPECT_EQ(at, 2);
    EXPECT_TRUE(editor.changed());
    // rows() formats for display: amounts get the symbol and commas, rate changes show the APR
    // with two decimals, and the deferred column says Yes or stays empty.
    const auto rows = editor.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].month, "2027-04");
    EXPECT_EQ(rows[0].amount, "$2,500.00");
    EXPECT_EQ(rows[0].creditor, "");
    EXPECT_EQ(rows[0].deferred, "");
    EXPECT_EQ(rows[3].kind, "Rate change");
    EXPECT_EQ(rows[3].amount, "12.00% APR");
    EXPECT_EQ(rows[3].deferred, "Yes");

    // Edit within the same month and kind keeps the place; a new month moves the event.
    ASSERT_FALSE(editor.edit(1, Lump("2027-06", "150"), &at));
    EXPECT_EQ(at, 1);
    EXPECT_EQ(editor.events()[1].amount, 150);
    // Trace: the list is L04, L06 150, L06 200, R06. Moving the first lump sum to 2027-12 puts it
    // after the June rate change, at index 3.
    ASSERT_FALSE(editor.edit(0, Lump("2027-12", "2500"), &at));
    EXPECT_EQ(at, 3);
    // A refused edit changes nothing.
    const PlanEvents before = editor.events();
    ASSERT_TRUE(editor.edit(0, Lump("2026-12", "1")));
    EXPECT_EQ(editor.events(), before);
    // Removing index 0 drops the 150 lump sum and leaves L06 200, R06 and L12. The rate change is
    // now index 1, and entryFor gives its APR back as the text 12.00.
    editor.remove(0);
    EXPECT_EQ(editor.count(), 3);
    EXPECT_EQ(editor.entryFor(2).month, "2027-12");
    EXPECT_EQ(editor.entryFor(1).apr, "12.00");
    EXPECT_TRUE(editor.entryFor(1).deferred);
}

TEST(PlanEventsEditor, FullListRefusesAddButTakesEdits) {
    // The list starts full, so addRefusal has a message before any add. add returns exactly that
    // message, while edits still go through.
    PlanEvents events(kMaxPlanEvents, PlanEvent{2027, 5, PlanEventKind::PledgeStep, 10.0});
    PlanEventsEditor editor(Plan(), events, "$");
    ASSERT_TRUE(editor.addRefusal());
    const auto fault = editor.add(Lump("2027-04", "1"));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, *editor.addRefusal());
    EXPECT_EQ(editor.count(), kMaxPlanEvents);
    EXPECT_FALSE(editor.edit(5, Step("2027-05", "20")));
    EXPECT_EQ(editor.events()[5].amount, 20);
    EXPECT_EQ(editor.count(), kMaxPlanEvents);
}

TEST(PlanEventsEditor, NewEntryStartsAtThePlanStartAndChoicesListEachNameOnce) {
    const PlanEventsEditor editor(Plan(), {}, "$");
    // A new entry takes the plan start from Plan(), March 2027, as YYYY-MM text.
    EXPECT_EQ(editor.newEntry().month, "2027-03");
    EXPECT_EQ(editor.newEntry().kind, PlanEventKind::LumpSum);
    // Each name appears once, in the order first seen, so the second Auto is dropped.
    EXPECT_EQ(editor.creditorChoices(), (std::vector<std::string>{"Visa", "Auto"}));
    EXPECT_TRUE(FieldsFor(PlanEventKind::LumpSum).noCreditorAllowed);
    EXPECT_FALSE(FieldsFor(PlanEventKind::PledgeStep).creditor);
    EXPECT_TRUE(FieldsFor(PlanEventKind::RateChange).deferred);
}

TEST(PlanEventsEditor, CreditorNamesAndDeletesAgainstEvents) {
    const std::vector<std::string> names{"Visa", "Auto", "Auto", "Store"};
    const PlanEvents events{{2027, 4, PlanEventKind::LumpSum, 10, "Visa"},
                            {2027, 5, PlanEventKind::RateChange, 0, "Visa", 5}};
    // Visa has events: renaming it to a name another holds is refused, to a new one allowed.
    EXPECT_EQ(CreditorNameEventFault(names, 0, "Store", events).value(),
              "Creditor Visa has 2 plan events: it cannot take the name Store, which another "
              "creditor holds. Please choose another name.");
    // The second argument is the index of the creditor being renamed. A name nobody holds is
    // accepted, and so is Visa with a trailing space.
    EXPECT_FALSE(CreditorNameEventFault(names, 0, "Amex", events));
    EXPECT_FALSE(CreditorNameEventFault(names, 0, "Visa ", events));
    // No one takes the name of a creditor with events, neither an edit nor an addition.
    EXPECT_EQ(CreditorNameEventFault(names, 3, "Visa", events).value(),
              "Creditor Visa has 2 plan events: a second creditor cannot take its name. Please "
              "choose another name.");
    // Index -1 is an addition, and an addition is refused Visa's name too.
    EXPECT_TRUE(CreditorNameEventFault(names, -1, "Visa", events));
    // Shared names without events stay allowed.
    EXPECT_FALSE(CreditorNameEventFault(names, -1, "Auto", events));
    EXPECT_FALSE(CreditorNameEventFault(names, 3, "Auto", events));

    // The question counts the creditor's events and switches between them and it. Creditors with
    // no events get no question.
    EXPECT_EQ(DeleteCreditorQuestion(names, 0, events).value(),
              "Creditor Visa has 2 plan events. Delete them too?");
    EXPECT_EQ(DeleteCreditorQuestion(names, 0, {events[0]}).value(),
              "Creditor Visa has 1 plan event. Delete it too?");
    EXPECT_FALSE(DeleteCreditorQuestion(names, 1, events));
    EXPECT_FALSE(DeleteCreditorQuestion(names, 3, events));
}
