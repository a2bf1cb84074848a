/*
 * Moves the plan between three forms: the TextGrid of text cells, the CreditorTable of parallel
 * columns in Globals, and the PlanRecord byte buffer used by files and sorts. Edits flow grid to
 * table to record, loads flow record to table to grid, and RunSortRoundTrip chains all four steps
 * so a sort done on the record reaches the grid. The modified flags live here too, with the
 * optional callback told of each change.
 */
#include "core/plan/PlanState.h"

#include "core/plan/MoneyText.h"
#include "core/plan/StrategySorting.h"
#include "core/plan/Win1252.h"

#include <algorithm>

namespace quenta {

// Empties names and zeroes the five number columns in all 30 rows; CreditorKind is not touched.
void ClearTable(Globals& g) {
    auto& t = g.Creditors;
    for (int i = 0; i < kMaxCreditors; ++i) {
        t.CreditorName[i].clear();
        t.CreditorApr[i] = 0.0;
        t.CreditorBalance[i] = 0.0;
        t.CreditorPayment[i] = 0.0;
        t.CreditorMinPayment[i] = 0.0;
        t.CreditorPayRatio[i] = 0.0;
    }
}

// Starts a blank plan dated the current month; PlanBuffer and the modified flags keep their
// values.
void ResetPlanState(Globals& g) {
    g.PlanFileName.clear();
    g.CreditorCount = 0;
    g.StartMonth = CurrentMonth();
    g.StartYear = CurrentYear();
    g.Strategy = 0;
    g.PledgeMoney = 0.0;
    g.RepayPlan = 0;
    g.Client = ClientInfo{};
    g.Events.clear();
    g.Reviews.clear();
    ClearTable(g);
}

void InitPlanRecord(PlanRecord& r) {
    auto& bytes = r.bytes();
    // Zeroes bytes 0..16, the header fields from start month through count, so a new plan has
    // count 0 and strategy 0; the reserved area is not written.
    std::fill_n(bytes.begin(), PlanRecord::kSignature, 0);
    r.setSignature();
    const Real6 zero{};
    for (int i = 0; i < kMaxCreditors; ++i) {
        r.setBlankName(i);
        r.setApr(i, zero);
        r.setBalance(i, zero);
        r.setPayment(i, zero);
        r.setMinPayment(i, zero);
        r.setPayRatio(i, zero);
        r.setKind(i, 0);
    }
    for (int c = 0; c < kClientStrings; ++c) {
        r.setClient(c, "");
    }
    r.setTrailingValue(kNewPlanTrailingValue);
}

void StoreTableInRecord(Globals& g) {
    PlanRecord& r = g.PlanBuffer;
    r.setSignature();
    // Only the low byte of StartMonth fits the one-byte field.
    r.setStartMonth(static_cast<std::uint8_t>(g.StartMonth & 0xFF));
    r.setStartYear(g.StartYear);
    r.setStrategy(g.Strategy);
    r.setPledge(DoubleToReal6(g.PledgeMoney));
    r.setRepayPlan(g.RepayPlan);
    r.setCount(g.CreditorCount);
    const auto client = g.Client.fields();
    for (int c = 0; c < kClientStrings; ++c) {
        // Utf8Left cuts to 80 characters first; as each character becomes one Windows-1252 byte,
        // the record's own byte truncation then has nothing left to cut.
        r.setClient(c, Utf8Left(*client[c], kClientLength));
    }
    const auto& t = g.Creditors;
    // All 30 rows are written, not only CreditorCount of them, so rows past the count carry
    // whatever the table holds there.
    for (int i = 0; i < kMaxCreditors; ++i) {
        r.setName(i, Utf8Left(t.CreditorName[i], kNameLength));
        r.setApr(i, DoubleToReal6(t.CreditorApr[i]));
        r.setBalance(i, DoubleToReal6(t.CreditorBalance[i]));
        r.setPayment(i, DoubleToReal6(t.CreditorPayment[i]));
        r.setMinPayment(i, DoubleToReal6(t.CreditorMinPayment[i]));
        r.setPayRatio(i, DoubleToReal6(t.CreditorPayRatio[i]));
        r.setKind(i, t.CreditorKind[i]);
    }
}

void LoadTableFromRecord(Globals& g) {
    const PlanRecord& r = g.PlanBuffer;
    g.StartMonth = r.startMonth();
    g.StartYear = r.startYear();
    g.Strategy = r.strategy();
    g.PledgeMoney = Real6ToDouble(r.pledge());
    g.RepayPlan = r.repayPlan();
    // Copied as stored, without clamping; callers that index by it clamp it themselves.
    g.CreditorCount = r.count();
    auto client = g.Client.fields();
    for (int c = 0; c < kClientStrings; ++c) {
        *client[c] = r.client(c);
    }
    auto& t = g.Creditors;
    for (int i = 0; i < kMaxCreditors; ++i) {
        t.CreditorName[i] = r.name(i);
        t.CreditorApr[i] = Real6ToDouble(r.apr(i));
        t.CreditorBalance[i] = Real6ToDouble(r.balance(i));
        t.CreditorPayment[i] = Real6ToDouble(r.payment(i));
        t.CreditorMinPayment[i] = Real6ToDouble(r.minPayment(i));
        t.CreditorPayRatio[i] = Real6ToDouble(r.payRatio(i));
        t.CreditorKind[i] = r.kind(i);
    }
}

void ReadGridIntoTable(Globals& g, const TextGrid& grid) {
    // Clearing first leaves every row at or past the count empty, so rows removed from the grid do
    // not linger in the table.
    ClearTable(g);
    auto& t = g.Creditors;
    // A negative count reads no rows and one above 30 reads 30.
    const int count = std::clamp(g.CreditorCount, 0, kMaxCreditors);
    for (int i = 0; i < count; ++i) {
        t.CreditorName[i] = Utf8Left(grid.cell(1, i), kNameLength);
        t.CreditorApr[i] = ReadPlainDecimal(grid.cell(2, i));
        t.CreditorBalance[i] = MoneyToFloat(grid.cell(3, i));
        t.CreditorPayment[i] = MoneyToFloat(grid.cell(4, i));
        t.CreditorMinPayment[i] = MoneyToFloat(grid.cell(5, i));
        // The payment as a share of the balance, e.g. 50 / 1000 = 0.05, and 0 for a zero balance
        // instead of a division by zero; the Quick sort orders by it.
        t.CreditorPayRatio[i] =
            t.CreditorBalance[i] == 0.0 ? 0.0 : t.CreditorPayment[i] / t.CreditorBalance[i];
    }
}

std::string AprText(double apr) {
    return TwoDecimalText(apr);
}

void ShowTableInGrid(const Globals& g, TextGrid& grid) {
    const auto& t = g.Creditors;
    const int count = std::clamp(g.CreditorCount, 0, kMaxCreditors);
    for (int i = 0; i < count; ++i) {
        // Column 0, the row number, is not written, and rows past the count keep their old text.
        grid.setCell(1, i, t.CreditorName[i]);
        grid.setCell(2, i, AprText(t.CreditorApr[i]));
        grid.setCell(3, i, MoneyColumnText(t.CreditorBalance[i]));
        grid.setCell(4, i, MoneyColumnText(t.CreditorPayment[i]));
        grid.setCell(5, i, MoneyColumnText(t.CreditorMinPayment[i]));
    }
}

void MarkModified(Globals& g) {
    g.PlanModified = true;
    if (g.OnModifiedChanged) {
        g.OnModifiedChanged(true);
    }
}

void ClearModified(Globals& g) {
    g.PlanModified = false;
    // Also resets ClientInfoChanged, which MarkModified never sets.
    g.ClientInfoChanged = false;
    if (g.OnModifiedChanged) {
        g.OnModifiedChanged(false);
    }
}

void RunSortRoundTrip(Globals& g, TextGrid& grid) {
    // The sorts work on the byte record, so the grid must pass through the table into PlanBuffer
    // before sorting and back out after; without LoadTableFromRecord the grid would show the
    // unsorted table.
    ReadGridIntoTable(g, grid);
    StoreTableInRecord(g);
    SortByStrategy(g.PlanBuffer, g.Strategy);
    LoadTableFromRecord(g);
    ShowTableInGrid(g, grid);
}

} // namespace quenta
