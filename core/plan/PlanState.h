#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"
#include "core/review/Review.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quenta {

enum class PayoffStrategy : std::uint8_t {
    Apr = 0,
    Quick = 1,
    Custom = 2,
    LowBal = 3,
    HiBal = 4,
    LowPmt = 5,
    HiPmt = 6,
};
inline constexpr int kStrategyCount = 7;

enum class RepaymentPlan : std::uint8_t { Immediate = 0, Deferred = 1 };

enum class CreditorKindCode : std::uint8_t { None = 0, CreditCard = 1, LoanMortgage = 2 };

// The creditor table as parallel columns, rows 0..29.
struct CreditorTable {
    std::array<std::string, kMaxCreditors> CreditorName;
    std::array<double, kMaxCreditors> CreditorApr{};
    std::array<double, kMaxCreditors> CreditorBalance{};
    std::array<double, kMaxCreditors> CreditorPayment{};
    std::array<double, kMaxCreditors> CreditorMinPayment{};
    std::array<double, kMaxCreditors> CreditorPayRatio{};
    std::array<std::uint8_t, kMaxCreditors> CreditorKind{};
};

// The seven client strings, in file order.
struct ClientInfo {
    std::string ClientTitle;
    std::string ClientFirstName;
    std::string ClientMiddleInitial;
    std::string ClientLastName;
    std::string ClientLine2;
    std::string ClientLine3;
    std::string ClientLine4;

    std::array<std::string*, kClientStrings> fields() {
        return {&ClientTitle, &ClientFirstName, &ClientMiddleInitial, &ClientLastName,
                &ClientLine2, &ClientLine3,     &ClientLine4};
    }
    std::array<const std::string*, kClientStrings> fields() const {
        return {&ClientTitle, &ClientFirstName, &ClientMiddleInitial, &ClientLastName,
                &ClientLine2, &ClientLine3,     &ClientLine4};
    }
    bool operator==(const ClientInfo&) const = default;
};

// A table of text cells laid out like the main screen's creditor grid: six columns (0 the
// row number, 1 name, 2 APR, 3 balance, 4 payment, 5 minimum payment) by 30 rows.
class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual std::string cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const std::string& text) = 0;
};

class PlainTextGrid : public TextGrid {
public:
    std::string cell(int column, int row) const override { return cells_[column][row]; }
    void setCell(int column, int row, const std::string& text) override {
        cells_[column][row] = text;
    }

private:
    std::array<std::array<std::string, kMaxCreditors>, 6> cells_;
};

// The process-wide state of the planner: one plan, its record and the program's values.
struct Globals {
    CreditorTable Creditors;
    std::int32_t CreditorCount = 0;

    std::int32_t StartMonth = 1;
    std::int32_t StartYear = 2000;
    std::uint8_t Strategy = 0;
    double PledgeMoney = 0.0;
    std::uint8_t RepayPlan = 0;
    ClientInfo Client;

    PlanRecord PlanBuffer;
    // Dated events of the plan (kept in the extended plan file), in listed order.
    PlanEvents Events;
    // Follow-up reviews of the plan (kept in the extended plan file), oldest first.
    quenta::Reviews Reviews;
    std::string PlanFileName;
    bool PlanModified = false;
    bool ClientInfoChanged = false;
    bool SaveCompleted = false;
    std::string StatusFileText;

    std::string CurrencySymbol{"$"};
    std::uint8_t Background = 1;
    bool ViewClientInfoOnPrint = false;
    double WealthRate = 7.9;
    std::string CurrentDir;
    std::string PathsIniName;
    std::string ExchangeFolder;

    // Told of every MarkModified / ClearModified with the new PlanModified value.
    std::function<void(bool)> OnModifiedChanged;
};

void ClearTable(Globals& g);
void ResetPlanState(Globals& g);
void InitPlanRecord(PlanRecord& record);
void StoreTableInRecord(Globals& g);
void LoadTableFromRecord(Globals& g);
void ReadGridIntoTable(Globals& g, const TextGrid& grid);
void ShowTableInGrid(const Globals& g, TextGrid& grid);
void MarkModified(Globals& g);
void ClearModified(Globals& g);

// The main screen's round trip: grid into table, table into PlanBuffer, the sort of
// Strategy (none for Custom), PlanBuffer back into the table, table into the grid.
void RunSortRoundTrip(Globals& g, TextGrid& grid);

// The text of an APR as the grid shows it: two decimals, no padding.
std::string AprText(double apr);

} // namespace quenta
