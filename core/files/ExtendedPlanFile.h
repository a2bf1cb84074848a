#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The extended plan file (.qntx): a ZIP container holding
//   mimetype    first, stored uncompressed: "application/x-quenta-plan-extended"
//   plan.qnta   the 3,911-byte plan record, byte for byte as a .qnta file holds it
//   events.json {"format": "quenta-plan-events", "version": 1, "events": [...]}
// Other members are ignored. Each member is read up to kLargestContainerMember bytes
// uncompressed; a larger one, a damaged container, JSON of a newer version, or an event the
// plan cannot take makes the whole file refused (nothing is half-loaded).
namespace quenta {

inline constexpr std::string_view kExtendedPlanMimeType = "application/x-quenta-plan-extended";
inline constexpr std::string_view kEventsFormatName = "quenta-plan-events";
inline constexpr int kEventsFormatVersion = 1;
inline constexpr std::size_t kLargestContainerMember = 1024 * 1024;
inline constexpr std::string_view kExtendedPlanExtension = ".qntx";

struct ExtendedPlan {
    PlanRecord record;
    PlanEvents events;
};

// Whether the path names an extended plan file by its extension (case-insensitive).
bool HasExtendedPlanExtension(const std::filesystem::path& path);
// The same path with the extension replaced by .qntx.
std::filesystem::path ExtendedPlanPathFor(const std::filesystem::path& path);

// events.json's text for these events, and back. ParseEventsJson checks every event against
// the plan (EventsFault); throws std::runtime_error saying what is wrong.
std::string EventsJsonText(const PlanEvents& events);
PlanEvents ParseEventsJson(std::string_view text, const PlanRecord& plan);

// Reads an extended plan file; throws std::runtime_error naming the file and what is wrong
// (std::system_error for the system's reasons).
ExtendedPlan ReadExtendedPlanFile(const std::filesystem::path& path);
// The same from bytes already in memory (`name` names them in messages).
ExtendedPlan ReadExtendedPlanBytes(std::string_view bytes, const std::string& name);
// Replaces the file atomically, keeping its mode; a failure leaves the previous file whole.
void WriteExtendedPlanFile(const std::filesystem::path& path, const ExtendedPlan& plan);

} // namespace quenta
