/*
 * Reads and writes plan documents: either a plain plan file, or a ZIP container whose first
 * member, "mimetype", is stored uncompressed and names the format. The container also holds
 * plan.qnta (the fixed-size plan record), optionally events.json (dated events), and optionally
 * reviews.json with the members it names. On reading, the archive's members are located and each
 * is read through ReadMember under a size cap, and the events are validated against the record. On
 * writing, the same members are built in an in-memory ZIP with fixed times and attributes.
 * ReadPlanDocument and WritePlanDocument choose between the two forms by the file's extension or
 * its leading bytes.
 */
#include "core/files/ExtendedPlanFile.h"

#include "core/files/FileIo.h"
#include "core/review/ReviewsJson.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quenta {
namespace fs = std::filesystem;

namespace {

constexpr const char* kMimeMember = "mimetype";
constexpr const char* kPlanMember = "plan.qnta";
constexpr const char* kEventsMember = "events.json";
// Deeper nesting than events.json ever needs is refused before it is parsed.
constexpr int kDeepestJson = 16;
// A creditor's name holds at most 12 characters, each at most 3 bytes of UTF-8.
constexpr std::size_t kLongestCreditorText = 3 * kNameLength;
// Every member's time: 1980-01-01 00:00, the first a ZIP file can state.
constexpr zip_uint16_t kMemberDosTime = 0;
// ZIP's DOS date keeps the year minus 1980 in bits 9 and up, the month in bits 5 to 8 and the day
// in bits 0 to 4, so 0, 1, 1 gives the first of January 1980.
constexpr zip_uint16_t kMemberDosDate = (0 << 9) | (1 << 5) | 1;

// events.json of a newer version than this program reads.
class NewerEventsFormat : public std::runtime_error {
public:
    // The version is kept so that the reader can rephrase the message with the file's name.
    explicit NewerEventsFormat(std::int64_t version)
        : std::runtime_error("events.json was written by a newer version of Quenta Pro (events "
                             "format version " +
                             std::to_string(version) + "); this version reads version " +
                             std::to_string(kEventsFormatVersion) + "."),
          version_(version) {}
    std::int64_t version() const { return version_; }

private:
    std::int64_t version_;
};

// zip_discard closes an archive without writing to it. On the read paths this is how the archive
// is released, and the write path releases ownership once zip_close has succeeded.
struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;
using ZipMember = std::unique_ptr<zip_file_t, ZipFileCloser>;

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// libzip's message is lowercased at its first letter so that it reads well inside the parentheses
// of a sentence.
std::string ZipReason(zip_error_t* error) {
    std::string reason = zip_error_strerror(error);
    if (!reason.empty()) {
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

// The deepest nesting of arrays and objects in JSON text (strings skipped), or more than
// `limit` as soon as it is passed.
int JsonDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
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
            deepest = std::max(deepest, ++depth);
            // The scan returns at once when the limit is passed, so very deeply nested text is
            // never fully walked or parsed.
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

PlanEvent EventFromJson(const nlohmann::json& item, std::size_t number) {
    const std::string where = "events.json: Event " + std::to_string(number);
    if (!item.is_object()) {
        throw std::runtime_error(where + " is not a JSON object.");
    }
    PlanEvent event;
    const auto month = item.find("month");
    if (month == item.end() || !month->is_string()) {
        throw std::runtime_error(where + " has no \"month\" text.");
    }
    const std::string& monthText = month->get_ref<const std::string&>();
    const auto parsed = ParseEventMonth(monthText);
    if (!parsed) {
        // Quoted texts in messages are cut to 16 characters, so a long value in the file cannot
        // swell the message.
        throw std::runtime_error(where + ": the month \"" + monthText.substr(0, 16) +
                                 "\" is not a calendar month (YYYY-MM).");
    }
    event.year = parsed->first;
    event.month = parsed->second;

    const auto kindItem = item.find("kind");
    if (kindItem == item.end() || !kindItem->is_string()) {
        throw std::runtime_error(where + " has no \"kind\" text.");
    }
    const auto kind = PlanEventKindFromName(kindItem->get_ref<const std::string&>());
    if (!kind) {
        throw std::runtime_error(where + " is of an unknown kind \"" +
                                 kindItem->get_ref<const std::string&>().substr(0, 16) +
                                 "\" (lump, pledge-step or rate).");
    }
    event.kind = *kind;

    // Reads a required numeric key or throws, naming the key that is missing or not a number.
    const auto number_ = [&](const char* key) {
        const auto value = item.find(key);
        if (value == item.end() || !value->is_number()) {
            throw std::runtime_error(where + " has no \"" + key + "\" number.");
        }
        return value->get<double>();
    };
    const auto creditor = item.find("creditor");
    if (creditor != item.end() && !creditor->is_null()) {
        if (!creditor->is_string()) {
            throw std::runtime_error(where + ": \"creditor\" is neither text nor null.");
        }
        event.creditor = creditor->get<std::string>();
        // The limit is in bytes, at the worst case of three bytes per character, so multi-byte
        // names fit.
        if (event.creditor.size() > kLongestCreditorText) {
            throw std::runtime_error(where + ": the creditor's name is longer than a name can be.");
        }
    }
    switch (event.kind) {
    case PlanEventKind::LumpSum:
    case PlanEventKind::PledgeStep:
        event.amount = number_("amount");
        if (event.kind == PlanEventKind::PledgeStep) {
            event.creditor.clear(); // a pledge step names no creditor
        }
        break;
    // "deferred" is optional. When it is absent, the event keeps its default value.
    case PlanEventKind::RateChange: {
        event.apr = number_("apr");
        const auto deferred = item.find("deferred");
        if (deferred != item.end()) {
            if (!deferred->is_boolean()) {
                throw std::runtime_error(where + ": \"deferred\" is neither true nor false.");
            }
            event.deferred = deferred->get<bool>();
        }
        break;
    }
    }
    return event;
}

// A member's bytes, at most kLargestContainerMember of them, whatever its header states.
std::string ReadMember(zip_t* za, zip_uint64_t index, const std::string& name, const char* member) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Without a stated size, the length check after reading would have nothing to compare against,
    // so such a member counts as damaged.
    if (zip_stat_index(za, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) {
        throw std::runtime_error(Quoted(name) + " is damaged: its member " + member +
                                 " cannot be read (" + ZipReason(zip_get_error(za)) + ").");
    }
    const auto tooLarge = [&] {
        return std::runtime_error(Quoted(name) + " is damaged: its member " + member +
                                  " is larger than an extended plan file's member can be (" +
                                  std::to_string(kLargestContainerMember / 1024) + " KiB).");
    };
    // A header that already states an oversized member is refused before any decompression.
    if (st.size > kLargestContainerMember) {
        throw tooLarge();
    }
    ZipMember file(zip_fopen_index(za, index, 0));
    if (!file) {
        throw std::runtime_error(Quoted(name) + " is damaged: its member " + member +
                                 " cannot be read (" + ZipReason(zip_get_error(za)) + ").");
    }
    std::string data;
    char buf[16384];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buf, sizeof buf);
        if (n < 0) {
            throw std::runtime_error(Quoted(name) + " is damaged: its member " + member +
                                     " cannot be read (" +
                                     ZipReason(zip_file_get_error(file.get())) + ").");
        }
        if (n == 0) {
            break;
        }
        data.append(buf, static_cast<std::size_t>(n));
        // The cap is checked after every chunk, so a member that inflates past its stated size
        // cannot grow without bound.
        if (data.size() > kLargestContainerMember) {
            throw tooLarge(); // more than its header stated
        }
    }
    // A member that turns out shorter or longer than its header stated is treated as damaged.
    if (data.size() != st.size) {
        throw std::runtime_error(Quoted(name) + " is damaged: its member " + member +
                                 " is not as long as its header states.");
    }
    return data;
}

// The plan's reviews: reviews.json and the members it names, when the container holds them.
void ReadReviewMembers(zip_t* za, const std::string& name, ExtendedPlan& plan) {
    const std::string reviewsMember(kReviewsMember);
    const zip_int64_t at = zip_name_locate(za, reviewsMember.c_str(), ZIP_FL_ENC_RAW);
    // A container without reviews.json leaves `plan.reviews` as it was.
    if (at < 0) {
        return;
    }
    // Given to ParseReviewsJson so that it can fetch the members reviews.json names. A member that
    // is not there yields nullopt rather than an error.
    const auto member = [&](const std::string& wanted) -> std::optional<std::string> {
        const zip_int64_t index = zip_name_locate(za, wanted.c_str(), ZIP_FL_ENC_RAW);
        if (index < 0) {
            return std::nullopt;
        }
        return ReadMember(za, static_cast<zip_uint64_t>(index), name, wanted.c_str());
    };
    const std::string text =
        ReadMember(za, static_cast<zip_uint64_t>(at), name, reviewsMember.c_str());
    try {
        plan.reviews = ParseReviewsJson(text, member);
    } catch (const NewerReviewsFormat& e) {
        throw std::runtime_error(Quoted(name) +
                                 " was written by a newer version of Quenta Pro (reviews "
                                 "format version " +
                                 std::to_string(e.version()) + "); this version reads version " +
                                 std::to_string(kReviewsFormatVersion) + ".");
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // ReadMember's messages name the file already.
        throw std::runtime_error(
            what.rfind(Quoted(name), 0) == 0 ? what : Quoted(name) + " is damaged: " + what);
    }
}

} // namespace

bool HasExtendedPlanExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The extension is compared after lowercasing it, so letter case does not matter.
    return ext == kExtendedPlanExtension;
}

fs::path ExtendedPlanPathFor(const fs::path& path) {
    fs::path result = path;
    result.replace_extension(kExtendedPlanExtension);
    return result;
}

std::string EventsJsonText(const PlanEvents& events) {
    // The events are written from a sorted copy, so the caller's list keeps its order.
    PlanEvents listed = events;
    SortEvents(listed);
    // ordered_json keeps keys in insertion order, so every event is written with its keys in the
    // same order.
    auto list = nlohmann::ordered_json::array();
    for (const PlanEvent& e : listed) {
        nlohmann::ordered_json item;
        item["month"] = EventMonthText(e.year, e.month);
        item["kind"] = PlanEventKindName(e.kind);
        switch (e.kind) {
        case PlanEventKind::LumpSum:
            item["amount"] = e.amount;
            if (e.creditor.empty()) {
                item["creditor"] = nullptr;
            } else {
                item["creditor"] = e.creditor;
            }
            break;
        case PlanEventKind::PledgeStep:
            // A pledge step's amount is written as a whole number, and any fraction is cut off.
            item["amount"] = static_cast<std::int64_t>(e.amount);
            break;
        case PlanEventKind::RateChange:
            // The creditor of a rate change is always written as text, even when it is empty,
            // whereas an empty lump-sum creditor becomes null.
            item["creditor"] = e.creditor;
            item["apr"] = e.apr;
            item["deferred"] = e.deferred;
            break;
        }
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json doc;
    doc["format"] = kEventsFormatName;
    doc["version"] = kEventsFormatVersion;
    doc["events"] = std::move(list);
    // Invalid UTF-8 in a text is replaced rather than raising an exception from dump.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

PlanEvents ParseEventsJson(std::string_view text, const PlanRecord& plan) {
    // The depth check runs on the raw text before nlohmann parses it.
    if (JsonDepth(text, kDeepestJson) > kDeepestJson) {
        throw std::runtime_error("events.json is nested deeper than events are.");
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("events.json is not JSON (error at byte " +
                                 std::to_string(e.byte) + ").");
    }
    if (!doc.is_object()) {
        throw std::runtime_error("events.json does not hold a JSON object.");
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kEventsFormatName) {
        throw std::runtime_error("events.json is not of the format \"" +
                                 std::string(kEventsFormatName) + "\".");
    }
    const auto version = doc.find("version");
    // The version must be an integer of at least 1. A value above the known version throws the
    // dedicated exception, so callers can report a newer format instead of a damaged file.
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        throw std::runtime_error("events.json has no \"version\" (a whole number from 1).");
    }
    if (version->get<std::int64_t>() > kEventsFormatVersion) {
        throw NewerEventsFormat(version->get<std::int64_t>());
    }
    const auto list = doc.find("events");
    if (list == doc.end() || !list->is_array()) {
        throw std::runtime_error("events.json has no \"events\" list.");
    }
    // The event count is capped before any event is converted.
    if (list->size() > static_cast<std::size_t>(kMaxPlanEvents)) {
        throw std::runtime_error("events.json: A plan holds at most " +
                                 std::to_string(kMaxPlanEvents) + " events; this one has " +
                                 std::to_string(list->size()) + ".");
    }
    PlanEvents events;
    for (std::size_t i = 0; i < list->size(); ++i) {
        events.push_back(EventFromJson((*list)[i], i + 1));
    }
    // Each event is valid by itself at this point. EventsFault then checks the list as a whole
    // against the plan record.
    if (auto fault = EventsFault(events, plan)) {
        throw std::runtime_error("events.json: " + *fault);
    }
    SortEvents(events);
    return events;
}

bool LooksLikeExtendedPlan(std::string_view head) {
    // Only the leading bytes are needed. A shorter head cannot be a container.
    const std::size_t end = kMimeTypeOffset + kExtendedPlanMimeType.size();
    if (head.size() < end) {
        return false;
    }
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(head[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(head[at + 1])) << 8;
    };
    // These are the offsets of a ZIP local file header. Offset 8 is the compression method, 26 is
    // the name length (8, the length of "mimetype"), 28 is the extra field length (which must be
    // zero), and the name starts at offset 30. The mimetype text therefore follows the name
    // directly.
    return head.substr(0, 4) == std::string_view("PK\x03\x04", 4) && u16(8) == 0 /* stored */ &&
           u16(26) == 8 && u16(28) == 0 && head.substr(30, 8) == kMimeMember &&
           head.substr(kMimeTypeOffset, kExtendedPlanMimeType.size()) == kExtendedPlanMimeType;
}

ExtendedPlan ReadExtendedPlanBytes(std::string_view bytes, const std::string& name) {
    if (bytes.empty()) {
        // (libzip takes no bytes for an empty container)
        throw std::runtime_error(Quoted(name) + " is empty: it is not an extended plan file.");
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source reads the caller's bytes in place, without copying them, so `bytes` must outlive
    // the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        const std::string reason = ZipReason(&error);
        zip_error_fini(&error);
        throw std::runtime_error(Quoted(name) + " cannot be read (" + reason + ").");
    }
    // ZIP_CHECKCONS asks libzip to check the archive's consistency while opening it.
    ZipArchive za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za) {
        // When opening fails, the source still belongs to the caller and is freed here.
        zip_source_free(source);
        const std::string reason = ZipReason(&error);
        zip_error_fini(&error);
        throw std::runtime_error(Quoted(name) +
                                 " is not an extended plan file: it is not a whole ZIP "
                                 "container (" +
                                 reason + ").");
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > kMostContainerMembers) {
        throw std::runtime_error(Quoted(name) + " is damaged: it holds " + std::to_string(count) +
                                 " members, more than an extended plan file ever holds.");
    }
    const char* first = count > 0 ? zip_get_name(za.get(), 0, ZIP_FL_ENC_RAW) : nullptr;
    // The leading bytes and libzip's own first member must both agree before the container is
    // accepted.
    if (!LooksLikeExtendedPlan(bytes) || first == nullptr || std::strcmp(first, kMimeMember) != 0) {
        throw std::runtime_error(Quoted(name) +
                                 " is not an extended plan file: its first member must be "
                                 "\"mimetype\", stored uncompressed, holding \"" +
                                 std::string(kExtendedPlanMimeType) + "\".");
    }

    // Our members, each at most once; any other member is left alone.
    const char* const wanted[] = {kMimeMember, kPlanMember, kEventsMember};
    std::optional<zip_uint64_t> found[3];
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* member = zip_get_name(za.get(), i, ZIP_FL_ENC_RAW);
        if (member == nullptr) {
            throw std::runtime_error(Quoted(name) + " is damaged: member " + std::to_string(i + 1) +
                                     " has no readable name.");
        }
        // Each known name may appear at most once, because a duplicate would make it unclear which
        // member to read. Members with other names are allowed and ignored.
        for (int k = 0; k < 3; ++k) {
            if (std::strcmp(member, wanted[k]) == 0) {
                if (found[k]) {
                    throw std::runtime_error(Quoted(name) + " is damaged: it holds two members " +
                                             "named " + wanted[k] + ".");
                }
                found[k] = i;
            }
        }
    }
    // found[0] always holds a value here, because the first member has already been checked to be
    // "mimetype".
    if (ReadMember(za.get(), *found[0], name, kMimeMember) != kExtendedPlanMimeType) {
        throw std::runtime_error(Quoted(name) +
                                 " is not an extended plan file: its mimetype is "
                                 "not \"" +
                                 std::string(kExtendedPlanMimeType) + "\".");
    }
    if (!found[1]) {
        throw std::runtime_error(Quoted(name) + " is damaged: it holds no plan (plan.qnta).");
    }
    const std::string record = ReadMember(za.get(), *found[1], name, kPlanMember);
    // The record must be exactly kPlanRecordSize bytes and must carry the three signature bytes at
    // PlanRecord::kSignature.
    if (record.size() != kPlanRecordSize || record.compare(PlanRecord::kSignature, 3, "tvx") != 0) {
        throw std::runtime_error(Quoted(name) +
                                 " is damaged: its plan.qnta is not a plan record (3911 bytes "
                                 "with the signature \"tvx\").");
    }
    ExtendedPlan plan;
    std::memcpy(plan.record.bytes().data(), record.data(), kPlanRecordSize);
    // Without events.json the plan keeps an empty event list.
    if (found[2]) {
        const std::string text = ReadMember(za.get(), *found[2], name, kEventsMember);
        try {
            // The events are checked against the record just copied in, so the record has to be
            // filled in first.
            plan.events = ParseEventsJson(text, plan.record);
        } catch (const NewerEventsFormat& e) {
            throw std::runtime_error(Quoted(name) +
                                     " was written by a newer version of Quenta Pro (events "
                                     "format version " +
                                     std::to_string(e.version()) +
                                     "); this version reads version " +
                                     std::to_string(kEventsFormatVersion) + ".");
        } catch (const std::runtime_error& e) {
            // Any other error from parsing the events is reported as damage, prefixed with the
            // file name.
            throw std::runtime_error(Quoted(name) + " is damaged: " + e.what());
        }
    }
    // Reviews are read last, after the plan and its events have been accepted.
    ReadReviewMembers(za.get(), name, plan);
    return plan;
}

ExtendedPlan ReadExtendedPlanFile(const fs::path& path) {
    // ReadWholeFile is given kLargestContainerFile as its limit, so an oversized file is never
    // passed to libzip.
    return ReadExtendedPlanBytes(ReadWholeFile(path, kLargestContainerFile), path.string());
}

std::string ExtendedPlanBytes(const ExtendedPlan& plan) {
    const std::string events = EventsJsonText(plan.events);
    zip_error_t error;
    zip_error_init(&error);
    const auto fail = [&](const std::string& reason) {
        zip_error_fini(&error);
        throw std::runtime_error("The extended plan file cannot be put together (" + reason + ").");
    };
    // An empty buffer source that grows to hold the container written into it.
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (out == nullptr) {
        fail(ZipReason(&error));
    }
    // zip_close would otherwise free the source together with the archive. With the extra
    // reference, the bytes can be read back afterwards, and `keep` drops that reference on every
    // exit.
    zip_source_keep(out); // kept past zip_close to read the bytes back
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(out, &zip_source_free);
    ZipArchive za(zip_open_from_source(out, ZIP_TRUNCATE, &error));
    if (!za) {
        zip_source_free(out); // the reference zip_open_from_source did not take
        fail(ZipReason(&error));
    }
    struct Member {
        const char* name;
        std::string_view data;
        zip_int32_t method;
    };
    // mimetype goes first and is stored uncompressed, because LooksLikeExtendedPlan and
    // ReadExtendedPlanBytes accept only containers laid out that way.
    std::vector<Member> members = {
        {kMimeMember, kExtendedPlanMimeType, ZIP_CM_STORE},
        {kPlanMember,
         {reinterpret_cast<const char*>(plan.record.bytes().data()), plan.record.bytes().size()},
         ZIP_CM_DEFLATE},
        {kEventsMember, events, ZIP_CM_DEFLATE},
    };
    // Reviews only when there are any: a plan without them keeps its bytes.
    std::vector<std::string> reviewTexts; // names and texts, alive until the container is closed
    // reviewTexts holds pairs of member name and member text. A review's events member is added
    // only when the review has events.
    if (!plan.reviews.empty()) {
        reviewTexts.reserve(1 + 4 * plan.reviews.size());
        reviewTexts.push_back(std::string(kReviewsMember));
        reviewTexts.push_back(ReviewsJsonText(plan.reviews));
        for (std::size_t i = 0; i < plan.reviews.size(); ++i) {
            const Review& r = plan.reviews[i];
            reviewTexts.push_back(ReviewPlanMember(i));
            reviewTexts.emplace_back(reinterpret_cast<const char*>(r.plan.bytes().data()),
                                     r.plan.bytes().size());
            if (!r.events.empty()) {
                reviewTexts.push_back(ReviewEventsMember(i));
                reviewTexts.push_back(EventsJsonText(r.events));
            }
        }
        // Each pair becomes a member. `members` only points at these strings, so the vector must
        // not change until zip_close.
        for (std::size_t i = 0; i + 1 < reviewTexts.size(); i += 2) {
            members.push_back({reviewTexts[i].c_str(), reviewTexts[i + 1], ZIP_CM_DEFLATE});
        }
    }
    for (const Member& m : members) {
        // zip_source_buffer is given a free flag of 0, so it does not copy the data, which must
        // stay alive until zip_close writes the archive.
        zip_source_t* data = zip_source_buffer(za.get(), m.data.data(), m.data.size(), 0);
        const zip_int64_t index = data == nullptr ? -1 : zip_file_add(za.get(), m.name, data, 0);
        if (index < 0) {
            // A source that zip_file_add did not take is freed here.
            if (data != nullptr) {
                zip_source_free(data);
            }
            fail(ZipReason(zip_get_error(za.get())));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // The compression level, the fixed 1980 timestamp and the Unix mode 0644 (a regular file,
        // in the high 16 bits of the external attributes) are the same for every member, so the
        // output does not depend on the clock or the system.
        if (zip_set_file_compression(za.get(), at, m.method, 9) != 0 ||
            zip_file_set_dostime(za.get(), at, kMemberDosTime, kMemberDosDate, 0) != 0 ||
            zip_file_set_external_attributes(za.get(), at, 0, ZIP_OPSYS_UNIX, 0100644u << 16) !=
                0) {
            fail(ZipReason(zip_get_error(za.get())));
        }
    }
    // zip_close is where members are actually compressed and written, so most write errors appear
    // here.
    if (zip_close(za.get()) != 0) {
        fail(ZipReason(zip_get_error(za.get())));
    }
    (void)za.release(); // closed: zip_close freed it

    zip_stat_t st;
    zip_stat_init(&st);
    // The source has to be stat-ed for its size and opened before it can be read.
    if (zip_source_stat(out, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(out) != 0) {
        fail(ZipReason(zip_source_error(out)));
    }
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        // A short read counts as a failure, so the result is never a truncated container.
        fail(ZipReason(zip_source_error(out)));
    }
    zip_error_fini(&error);
    return bytes;
}

void WriteExtendedPlanFile(const fs::path& path, const ExtendedPlan& plan) {
    // The events, the number of reviews and each review are all checked before any byte is
    // written, so an invalid plan leaves the existing file untouched.
    if (auto fault = EventsFault(plan.events, plan.record)) {
        throw std::runtime_error("\"" + path.string() + "\" was not written: " + *fault);
    }
    if (plan.reviews.size() > static_cast<std::size_t>(kMaxReviews)) {
        throw std::runtime_error("\"" + path.string() +
                                 "\" was not written: a plan holds at most " +
                                 std::to_string(kMaxReviews) + " reviews.");
    }
    for (const Review& review : plan.reviews) {
        if (auto fault = ReviewFault(review)) {
            throw std::runtime_error("\"" + path.string() + "\" was not written: " + *fault);
        }
    }
    WriteFileAtomically(path, ExtendedPlanBytes(plan));
}

bool IsOpenablePlanFile(const fs::path& path) {
    // Plain plan files are checked first. Otherwise the path must be a regular file, and then
    // either its extension or its leading bytes decide.
    if (IsPlanFile(path)) {
        return true;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return false;
    }
    if (HasExtendedPlanExtension(path)) {
        return true;
    }
    try {
        // A read failure here only means the file is not openable, so it returns false rather than
        // throwing.
        return LooksLikeExtendedPlan(
            ReadFilePrefix(path, kMimeTypeOffset + kExtendedPlanMimeType.size()));
    } catch (const std::exception&) {
        return false;
    }
}

ExtendedPlan ReadPlanDocument(const fs::path& path) {
    bool extended = HasExtendedPlanExtension(path);
    if (!extended) {
        std::string head;
        try {
            // A file whose head cannot be read falls through to ReadPlanFile, which reports the
            // error.
            head = ReadFilePrefix(path, kMimeTypeOffset + kExtendedPlanMimeType.size());
        } catch (const std::exception&) {
            // ReadPlanFile says why the file cannot be read.
        }
        extended = LooksLikeExtendedPlan(head);
    }
    if (extended) {
        return ReadExtendedPlanFile(path);
    }
    // A plain plan file has no events and no reviews.
    return ExtendedPlan{ReadPlanFile(path), {}, {}};
}

void WritePlanDocument(const fs::path& path, const PlanRecord& record, const PlanEvents& events) {
    WritePlanDocument(path, ExtendedPlan{record, events, {}});
}

void WritePlanDocument(const fs::path& path, const ExtendedPlan& plan) {
    // The extension alone decides the format. A plain plan file cannot hold reviews, so a plan
    // that has them is refused rather than losing them silently, while its events are dropped in
    // the plain form.
    if (HasExtendedPlanExtension(path)) {
        WriteExtendedPlanFile(path, plan);
    } else if (!plan.reviews.empty()) {
        throw std::runtime_error("\"" + path.string() +
                                 "\" was not written: a plan with reviews is saved as an extended "
                                 "plan file (" +
                                 std::string(kExtendedPlanExtension) + ").");
    } else {
        WritePlanFile(path, plan.record);
    }
}

} // namespace quenta
