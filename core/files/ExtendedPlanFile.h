#pragma once
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanRecord.h"
#include "core/review/Review.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The extended plan file (.qntx): a ZIP container holding
//   mimetype    first, stored uncompressed: "application/x-quenta-plan-extended"
//   plan.qnta   the 3,911-byte plan record, byte for byte as a .qnta file holds it
//   events.json {"format": "quenta-plan-events", "version": 1, "events": [...]}
//   reviews.json and reviews/... only for a plan with reviews (core/review/ReviewsJson.h)
// Other members are ignored. Each member is read up to kLargestContainerMember bytes
// uncompressed; a larger one, a damaged container, JSON of a newer version, or an event the
// plan cannot take makes the whole file refused (nothing is half-loaded).
namespace quenta {

inline constexpr std::string_view kExtendedPlanMimeType = "application/x-quenta-plan-extended";
inline constexpr std::string_view kEventsFormatName = "quenta-plan-events";
inline constexpr int kEventsFormatVersion = 1;
inline constexpr std::size_t kLargestContainerMember = 1024 * 1024;
inline constexpr std::string_view kExtendedPlanExtension = ".qntx";
// The whole container is read up to this size; one holding more members than this is refused.
inline constexpr std::size_t kLargestContainerFile = 4 * 1024 * 1024;
inline constexpr std::size_t kMostContainerMembers = 1000;
// Where the MIME type's bytes sit in the file: after the first local header (30 bytes) and
// the name "mimetype", with no extra field.
inline constexpr std::size_t kMimeTypeOffset = 38;

struct ExtendedPlan {
    PlanRecord record;
    PlanEvents events;
    // Follow-up reviews, oldest first (none: the file is written exactly as without them).
    Reviews reviews;
};

// Whether the path names an extended plan file by its extension (case-insensitive).
bool HasExtendedPlanExtension(const std::filesystem::path& path);
// The same path with the extension replaced by .qntx.
std::filesystem::path ExtendedPlanPathFor(const std::filesystem::path& path);

// events.json's text for these events, and back. ParseEventsJson checks every event against
// the plan (EventsFault); throws std::runtime_error saying what is wrong.
std::string EventsJsonText(const PlanEvents& events);
PlanEvents ParseEventsJson(std::string_view text, const PlanRecord& plan);

// Whether these first bytes of a file are those of an extended plan file: a ZIP local header
// of the member "mimetype", stored, without extra field, holding kExtendedPlanMimeType (at
// kMimeTypeOffset). Needs kMimeTypeOffset + the MIME type's length bytes.
bool LooksLikeExtendedPlan(std::string_view head);

// The container's bytes: the same plan and events always give the same bytes (fixed member
// times, fixed order, events in listed order).
std::string ExtendedPlanBytes(const ExtendedPlan& plan);

// Reads an extended plan file; throws std::runtime_error naming the file and what is wrong
// (std::system_error for the system's reasons).
ExtendedPlan ReadExtendedPlanFile(const std::filesystem::path& path);
// The same from bytes already in memory (`name` names them in messages).
ExtendedPlan ReadExtendedPlanBytes(std::string_view bytes, const std::string& name);
// Replaces the file atomically, keeping its mode; a failure leaves the previous file whole.
// Events the plan cannot take (EventsFault) are refused with std::runtime_error before anything
// is written: a file that would be refused when opened is never written.
void WriteExtendedPlanFile(const std::filesystem::path& path, const ExtendedPlan& plan);

// Either kind of plan file, as Open takes it.
//
// Whether Open accepts the file as a plan: a plan record (IsPlanFile), or a regular file that
// is an extended plan file by its extension or by its first bytes. (Whether an extended plan
// file is whole is only known when it is read.)
bool IsOpenablePlanFile(const std::filesystem::path& path);
// Reads a plan record (.qnta, .tvx; no events) or an extended plan file (by its extension or
// its first bytes); throws as ReadPlanFile / ReadExtendedPlanFile do.
ExtendedPlan ReadPlanDocument(const std::filesystem::path& path);
// Writes the plan in the format the path's extension names: .qntx an extended plan file with
// the events, any other a plan record alone (the events are not written: the caller asks
// first). A plan record is written byte for byte as WritePlanFile writes it.
void WritePlanDocument(const std::filesystem::path& path, const PlanRecord& record,
                       const PlanEvents& events);
// The same with reviews: a plan with reviews is only written to a .qntx path (std::runtime_error
// for any other, before anything is written).
void WritePlanDocument(const std::filesystem::path& path, const ExtendedPlan& plan);

} // namespace quenta
