#pragma once
#include "core/review/Review.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The reviews of a plan in the extended plan file:
//   reviews.json  {"format": "quenta-plan-reviews", "version": 1, "reviews": [
//                    {"month": "2027-03", "note": "...", "plan": "reviews/001.qnta",
//                     "events": "reviews/001.events.json" or null,
//                     "balances": [{"name": "Visa", "actual": 700.0}, ...]}, ...]}
//   reviews/NNN.qnta         the plan record as it stood before review NNN (1-based, three
//                            digits), byte for byte as a .qnta file holds it
//   reviews/NNN.events.json  its events then, in the events.json format (only when it had any)
// The balances follow the rows of that plan record, named as it names them. Unknown keys are
// ignored; a newer version is refused.
namespace quenta {

inline constexpr std::string_view kReviewsFormatName = "quenta-plan-reviews";
inline constexpr int kReviewsFormatVersion = 1;
inline constexpr std::string_view kReviewsMember = "reviews.json";

// The members of review `index` (0-based).
std::string ReviewPlanMember(std::size_t index);
std::string ReviewEventsMember(std::size_t index);

std::string ReviewsJsonText(const Reviews& reviews);

// reviews.json of a newer version than this program reads.
class NewerReviewsFormat : public std::runtime_error {
public:
    explicit NewerReviewsFormat(std::int64_t version);
    std::int64_t version() const { return version_; }

private:
    std::int64_t version_;
};

// Reads reviews.json; `member` gives the bytes of a member of the container (nullopt when it
// holds none of that name). Throws std::runtime_error saying what is wrong (NewerReviewsFormat
// for a newer version).
Reviews
ParseReviewsJson(std::string_view text,
                 const std::function<std::optional<std::string>(const std::string&)>& member);

} // namespace quenta
