/*
 * Orders the creditor rows of a PlanRecord for each payoff strategy. Every strategy runs the same
 * exchange sort, which decodes each row's keys from the record and swaps adjacent rows in place
 * through swapRows; the two-stage strategies first sort for the tie order, then sort again on
 * their main key, relying on equal keys never being swapped.
 */
#include "core/plan/StrategySorting.h"

#include <algorithm>

namespace quenta {
namespace {

struct RowKeys {
    double apr;
    double balance;
    double payment;
    double ratio;
};

RowKeys KeysOf(const PlanRecord& r, int row) {
    return {Real6ToDouble(r.apr(row)), Real6ToDouble(r.balance(row)), Real6ToDouble(r.payment(row)),
            Real6ToDouble(r.payRatio(row))};
}

// The stable exchange sort shared by every strategy: exchange rows k-1 and k when
// mustSwap(first, second) holds.
template <typename Test> void ExchangeSort(PlanRecord& r, Test mustSwap) {
    // A count below 2, negative included, gives no passes.
    const int n = std::min(r.count(), kMaxCreditors);
    // Each pass carries the row that belongs last down to position p, so the next pass can stop
    // one row earlier.
    for (int p = n; p >= 2; --p) {
        for (int k = 2; k <= p; ++k) {
            if (mustSwap(KeysOf(r, k - 2), KeysOf(r, k - 1))) {
                SwapEntries(r, k);
            }
        }
    }
}

} // namespace

void SwapEntries(PlanRecord& record, int k) {
    record.swapRows(k);
}

void SortByApr(PlanRecord& r) {
    ExchangeSort(r, [](const RowKeys& a, const RowKeys& b) {
        // Swapping when the first APR is smaller puts the highest APR first; equal APRs put the
        // higher pay ratio first.
        return a.apr < b.apr || (a.apr == b.apr && a.ratio < b.ratio);
    });
}

void SortQuick(PlanRecord& r) {
    ExchangeSort(r, [](const RowKeys& a, const RowKeys& b) { return a.ratio < b.ratio; });
}

void SortLowBalance(PlanRecord& r) {
    SortQuick(r);
    // Ascending balance; rows with equal balances keep the Quick order from the first stage.
    ExchangeSort(r, [](const RowKeys& a, const RowKeys& b) { return a.balance > b.balance; });
}

void SortHighBalance(PlanRecord& r) {
    SortByApr(r);
    ExchangeSort(r, [](const RowKeys& a, const RowKeys& b) { return a.balance < b.balance; });
}

void SortLowPayment(PlanRecord& r) {
    SortQuick(r);
    ExchangeSort(r, [](const RowKeys& a, const RowKeys& b) { return a.payment > b.payment; });
}

void SortHighPayment(PlanRecord& r) {
    SortByApr(r);
    ExchangeSort(r, [](const RowKeys& a, const RowKeys& b) { return a.payment < b.payment; });
}

void SortByStrategy(PlanRecord& r, std::uint8_t strategy) {
    // The values follow PayoffStrategy; 2 (Custom) and any value above 6 fall to default.
    switch (strategy) {
    case 0:
        SortByApr(r);
        break;
    case 1:
        SortQuick(r);
        break;
    case 3:
        SortLowBalance(r);
        break;
    case 4:
        SortHighBalance(r);
        break;
    case 5:
        SortLowPayment(r);
        break;
    case 6:
        SortHighPayment(r);
        break;
    default:
        break;
    }
}

} // namespace quenta
