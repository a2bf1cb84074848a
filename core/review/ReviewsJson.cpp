/*
 * Converts a plan's review history to and from reviews.json, the index of reviews inside the
 * extended plan container. Each review's plan record and events live in separate members, named
 * from the review's position. ReviewsJsonText writes the index with its keys in a fixed order.
 * ParseReviewsJson checks nesting, format and version, then hands each entry to ReviewFromJson,
 * which fetches that review's members through the caller's member function and checks them against
 * the entry. Reviews must come in strictly increasing month order, and each failure throws
 * std::runtime_error naming the review and field, or NewerReviewsFormat for a newer version.
 */
#include "core/review/ReviewsJson.h"

#include "core/files/ExtendedPlanFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quenta {
namespace {

// Deeper nesting than reviews.json ever needs is refused before it is parsed.
constexpr int kDeepestJson = 8;
// Names are bounded in bytes, as the note is, at up to 3 UTF-8 bytes per character.
constexpr std::size_t kLongestCreditorText = 3 * kNameLength;
// A note of 500 characters takes at most 3 bytes each in UTF-8.
constexpr std::size_t kLongestNoteText = 3 * kLongestReviewNote;

// A cheap scan that counts brackets outside strings before the full parse. Inside a string, a
// backslash skips the next character, so an escaped quote does not end the string. It returns at
// the first bracket over the limit; {"a":[[1]]} reaches depth 3. Unbalanced closers only lower the
// count and are left for the parser to reject.
bool NestedDeeper(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Pads to at least three digits: 7 gives "007" and 42 gives "042", while 1234 stays "1234", not
// shortened.
std::string Number3(std::size_t n) {
    std::string text = std::to_string(n);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// index is 0-based, and messages say index + 1. The checks run in the order month, note, plan
// record, events, balances, then ReviewFault, so the first problem met is the one reported.
Review ReviewFromJson(const nlohmann::json& item, std::size_t index,
                      const std::function<std::optional<std::string>(const std::string&)>& member) {
    const std::string where = "reviews.json: Review " + std::to_string(index + 1);
    if (!item.is_object()) {
        throw std::runtime_error(where + " is not a JSON object.");
    }
    Review review;
    const auto month = item.find("month");
    if (month == item.end() || !month->is_string()) {
        throw std::runtime_error(where + " has no \"month\" text.");
    }
    const auto parsed = ParseEventMonth(month->get_ref<const std::string&>());
    if (!parsed) {
        // Only the first 16 characters of a bad month are quoted, which keeps the message short
        // for long input.
        throw std::runtime_error(where + ": the month \"" +
                                 month->get_ref<const std::string&>().substr(0, 16) +
                                 "\" is not a calendar month (YYYY-MM).");
    }
    review.year = parsed->first;
    review.month = parsed->second;

    const auto note = item.find("note");
    // A missing or null note leaves the note empty. The length limit is in bytes,
    // kLongestNoteText.
    if (note != item.end() && !note->is_null()) {
        if (!note->is_string() || note->get_ref<const std::string&>().size() > kLongestNoteText) {
            throw std::runtime_error(where + ": \"note\" is not a text of at most " +
                                     std::to_string(kLongestReviewNote) + " characters.");
        }
        review.note = note->get<std::string>();
    }

    // Its plan as it stood: a plan record, and its events.
    const std::string planName = ReviewPlanMember(index);
    const auto record = member(planName);
    if (!record) {
        throw std::runtime_error(where + ": the container holds no " + planName + ".");
    }
    // The record must be exactly kPlanRecordSize bytes and carry the three signature bytes at
    // offset PlanRecord::kSignature. This size check also keeps the memcpy below within the
    // source.
    if (record->size() != kPlanRecordSize ||
        record->compare(PlanRecord::kSignature, 3, "tvx") != 0) {
        throw std::runtime_error(where + ": " + planName +
                                 " is not a plan record (3911 bytes with the signature \"tvx\").");
    }
    std::memcpy(review.plan.bytes().data(), record->data(), kPlanRecordSize);
    const auto events = item.find("events");
    // Events are optional. When given, the key must name exactly this review's own events member,
    // and parse errors are rethrown with the review and member name prefixed.
    if (events != item.end() && !events->is_null()) {
        const std::string eventsName = ReviewEventsMember(index);
        if (!events->is_string() || events->get_ref<const std::string&>() != eventsName) {
            throw std::runtime_error(where + ": \"events\" must name " + eventsName + ".");
        }
        const auto text = member(eventsName);
        if (!text) {
            throw std::runtime_error(where + ": the container holds no " + eventsName + ".");
        }
        try {
            review.events = ParseEventsJson(*text, review.plan);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + ": " + eventsName + ": " + e.what());
        }
    }

    const auto balances = item.find("balances");
    if (balances == item.end() || !balances->is_array()) {
        throw std::runtime_error(where + " has no \"balances\" list.");
    }
    // The balance count must equal the plan's creditor count clamped to 0..kMaxCreditors, so a
    // plan with 3 creditors needs exactly 3 balances.
    const int rows = std::clamp(review.plan.count(), 0, kMaxCreditors);
    if (balances->size() != static_cast<std::size_t>(rows)) {
        throw std::runtime_error(where + " has " + std::to_string(balances->size()) +
                                 " balances for the " + std::to_string(rows) +
                                 " creditors of its plan.");
    }
    for (int i = 0; i < rows; ++i) {
        const nlohmann::json& b = (*balances)[static_cast<std::size_t>(i)];
        const std::string row = where + ", balance " + std::to_string(i + 1);
        if (!b.is_object()) {
            throw std::runtime_error(row + " is not a JSON object.");
        }
        const auto name = b.find("name");
        if (name == b.end() || !name->is_string() ||
            name->get_ref<const std::string&>().size() > kLongestCreditorText) {
            throw std::runtime_error(row + " has no creditor's \"name\".");
        }
        // Balances are matched to creditors by position, and each must repeat the plan's own name
        // for that row.
        if (name->get_ref<const std::string&>() != review.plan.name(i)) {
            throw std::runtime_error(row + " names the creditor \"" +
                                     name->get_ref<const std::string&>() +
                                     "\", which is not creditor " + std::to_string(i + 1) +
                                     " of its plan (\"" + review.plan.name(i) + "\").");
        }
        const auto actual = b.find("actual");
        // is_number also accepts integers, so 700 and 700.0 both read as 700.0.
        if (actual == b.end() || !actual->is_number()) {
            throw std::runtime_error(row + " has no \"actual\" number.");
        }
        review.actual.push_back(actual->get<double>());
    }
    // A final whole-review check, whose text is prefixed only with the file name.
    if (auto fault = ReviewFault(review)) {
        throw std::runtime_error("reviews.json: " + *fault);
    }
    return review;
}

} // namespace

// Keeps the version found, which callers read through version() after catching. Since it derives
// from std::runtime_error, a handler for that type also catches it unless NewerReviewsFormat is
// caught first.
NewerReviewsFormat::NewerReviewsFormat(std::int64_t version)
    : std::runtime_error("reviews.json was written by a newer version of Quenta Pro (reviews "
                         "format version " +
                         std::to_string(version) + "); this version reads version " +
                         std::to_string(kReviewsFormatVersion) + "."),
      version_(version) {}

// Index 0 gives "reviews/001.qnta", and ReviewEventsMember gives "reviews/001.events.json" for the
// same index.
std::string ReviewPlanMember(std::size_t index) {
    return "reviews/" + Number3(index + 1) + ".qnta";
}

std::string ReviewEventsMember(std::size_t index) {
    return "reviews/" + Number3(index + 1) + ".events.json";
}

// ordered_json keeps insertion order, so each entry is written as month, note, plan, events,
// balances. The note is always written, even when empty, and events is null when the review has
// none, which the parser accepts.
std::string ReviewsJsonText(const Reviews& reviews) {
    auto list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < reviews.size(); ++i) {
        const Review& r = reviews[i];
        nlohmann::ordered_json item;
        item["month"] = EventMonthText(r.year, r.month);
        item["note"] = r.note;
        item["plan"] = ReviewPlanMember(i);
        if (r.events.empty()) {
            item["events"] = nullptr;
        } else {
            item["events"] = ReviewEventsMember(i);
        }
        auto balances = nlohmann::ordered_json::array();
        // Writes one balance per actual value, named by the plan's row at the same index, which is
        // exactly what ReviewFromJson checks on reading.
        for (std::size_t row = 0; row < r.actual.size(); ++row) {
            nlohmann::ordered_json b;
            b["name"] = r.plan.name(static_cast<int>(row));
            b["actual"] = r.actual[row];
            balances.push_back(std::move(b));
        }
        item["balances"] = std::move(balances);
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json doc;
    doc["format"] = kReviewsFormatName;
    doc["version"] = kReviewsFormatVersion;
    doc["reviews"] = std::move(list);
    // Indents by two spaces and leaves non-ASCII text as UTF-8. Invalid UTF-8 in a note or name is
    // replaced rather than thrown on, and a final newline ends the text.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

Reviews
ParseReviewsJson(std::string_view text,
                 const std::function<std::optional<std::string>(const std::string&)>& member) {
    // Depth is checked on the raw text first, so the parser never receives deeper nesting.
    if (NestedDeeper(text, kDeepestJson)) {
        throw std::runtime_error("reviews.json is nested deeper than reviews are.");
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte gives the offset where parsing failed.
        throw std::runtime_error("reviews.json is not JSON (error at byte " +
                                 std::to_string(e.byte) + ").");
    }
    if (!doc.is_object()) {
        throw std::runtime_error("reviews.json does not hold a JSON object.");
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kReviewsFormatName) {
        throw std::runtime_error("reviews.json is not of the format \"" +
                                 std::string(kReviewsFormatName) + "\".");
    }
    const auto version = doc.find("version");
    // The version must be an integer JSON number of at least 1, so 1.0, being a float, is refused.
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        throw std::runtime_error("reviews.json has no \"version\" (a whole number from 1).");
    }
    // Tested only once the version is known to be valid, so only a well-formed higher version
    // raises NewerReviewsFormat.
    if (version->get<std::int64_t>() > kReviewsFormatVersion) {
        throw NewerReviewsFormat(version->get<std::int64_t>());
    }
    const auto list = doc.find("reviews");
    if (list == doc.end() || !list->is_array()) {
        throw std::runtime_error("reviews.json has no \"reviews\" list.");
    }
    // The count is limited before any entry is parsed.
    if (list->size() > static_cast<std::size_t>(kMaxReviews)) {
        throw std::runtime_error("reviews.json: A plan holds at most " +
                                 std::to_string(kMaxReviews) + " reviews; this one has " +
                                 std::to_string(list->size()) + ".");
    }
    Reviews reviews;
    for (std::size_t i = 0; i < list->size(); ++i) {
        reviews.push_back(ReviewFromJson((*list)[i], i, member));
        // Each review is compared with the one before it as it is added. Months 2027-03 then
        // 2027-03 fail, since an equal month is not later.
        if (i > 0 && MonthIndex(reviews[i].year, reviews[i].month) <=
                         MonthIndex(reviews[i - 1].year, reviews[i - 1].month)) {
            throw std::runtime_error("reviews.json: Review " + std::to_string(i + 1) +
                                     " is not later than the review before it.");
        }
    }
    return reviews;
}

} // namespace quenta
