#pragma once
// The exports of the report library tavixpro, imported by the planner by name. Each returns
// only after its report's preview window (or the builder) has been closed.

#if defined(TAVIXPRO_BUILDING)
#define TAVIXPRO_EXPORT __attribute__((visibility("default")))
#else
#define TAVIXPRO_EXPORT
#endif

extern "C" {
// The blank client worksheet.
TAVIXPRO_EXPORT void PrintWorkSheet();
}
