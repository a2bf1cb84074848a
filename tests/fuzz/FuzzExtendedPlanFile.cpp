// An extended plan file (input starting with "PK") or its events.json (anything else): read;
// what is read is written again and must read back the same.
#include "core/files/ExtendedPlanFile.h"
#include "core/plan/PlanRecord.h"
#include "core/plan/PlanState.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdlib>
#include <exception>

using namespace quenta;

namespace {

// A plan for the events alone: starts 2025-01, with a name two creditors share.
PlanRecord EventsPlan() {
    PlanRecord r;
    InitPlanRecord(r);
    r.setStartMonth(1);
    r.setStartYear(2025);
    r.setCount(4);
    const char* names[] = {"Visa", "Loan", "Twin", "Twin"};
    for (int row = 0; row < 4; ++row) {
        r.setName(row, names[row]);
    }
    return r;
}

void ExpectSameAfterWriting(const ExtendedPlan& plan) {
    const ExtendedPlan again = ReadExtendedPlanBytes(ExtendedPlanBytes(plan), "again.qntx");
    if (again.record.bytes() != plan.record.bytes() || again.events != plan.events) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    try {
        ExtendedPlan plan;
        if (bytes.substr(0, 2) == "PK") {
            plan = ReadExtendedPlanBytes(bytes, "fuzz.qntx");
        } else {
            static const PlanRecord record = EventsPlan();
            plan.record = record;
            plan.events = ParseEventsJson(bytes, record);
        }
        ExpectSameAfterWriting(plan);
    } catch (const std::runtime_error&) {
        // Refusals with a message are fine; crashes, hangs and changes on a round trip are not.
    }
    return 0;
}
