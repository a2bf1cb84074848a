/*
 * Writes the exchange files for one printed plan report. The schedule-length check comes first, so
 * a refused report writes nothing; the client and payoff summary files follow for every report,
 * then whatever the chosen report adds.
 */
#include "core/files/PlanReportFiles.h"

#include "core/files/ClientFile.h"
#include "core/files/PlanExchangeFiles.h"
#include "core/payoff/WealthProjection.h"

#include <stdexcept>

namespace quenta {

void WritePlanReportFiles(PlanReport report, const std::filesystem::path& folder,
                          const ReductionModel& model, const ClientInfo& client,
                          double wealthRate) {
    const bool listsMonths =
        report == PlanReport::PaymentSchedule || report == PlanReport::BalanceReport;
    // Only the payment schedule and balance report list every month, so only they are refused for
    // an overlong schedule.
    if (listsMonths && model.scheduleTooLong()) {
        throw std::runtime_error(ScheduleTooLongText(model.accel().AccelMonths));
    }
    WriteClientFile(folder, client);
    const PayoffSummaryData data = model.payoffSummaryData();
    WritePayoffSummary(folder, data);
    switch (report) {
    case PlanReport::PaymentSchedule:
    case PlanReport::BalanceReport:
        WritePaymentTables(folder, model.creditorNames(), model.schedule(), data.startMonth,
                           data.startYear);
        break;
    case PlanReport::Profile:
        // WriteWealthFile must run first, since its result is passed into WriteTagList.
        WriteTagList(folder, client, data, WriteWealthFile(folder, data, wealthRate));
        break;
    case PlanReport::PayoffSummary1:
    case PlanReport::PayoffSummary2:
        break;
    }
}

} // namespace quenta
