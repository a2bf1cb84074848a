#pragma once
// The exports of the report library tavixpro, imported by the planner by name. Each returns
// only after its report's preview window (or the builder) has been closed.

#if defined(TAVIXPRO_BUILDING)
#define TAVIXPRO_EXPORT __attribute__((visibility("default")))
#else
#define TAVIXPRO_EXPORT
#endif

extern "C" {
// The report builder. The currency symbol is one Windows-1252 character ('$' or 0xA3, the
// pound sign); the message editor's sample values use it.
TAVIXPRO_EXPORT void ReportBuilder(char CurrencySymbol);
// The blank client worksheet.
TAVIXPRO_EXPORT void PrintWorkSheet();
}
