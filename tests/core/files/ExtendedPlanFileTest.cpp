// The extended plan file: a plan record and its events in one ZIP container, written the same
// way every time and read without trusting anything in it.
#include "core/files/ExtendedPlanFile.h"
#include "core/files/FileIo.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/PlanState.h"
#include "core/plan/Real6.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <vector>

using namespace quenta;
namespace fs = std::filesystem;

namespace {

// The reference plan record that several tests compare against byte for byte; the event cases
// below rely on its start month and on its creditor names.
const fs::path kSample = fs::path(QUENTA_TEST_DATA) / "reference" / "sample10.qnta";

// Reads in binary mode so that ZIP and record bytes compare exactly, with no newline translation.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's whole content; the case loop below writes each damaged container to the same
// path in turn.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Copies the record's raw bytes into a string, so they can be compared with file contents or
// stored as a ZIP member.
std::string RecordBytes(const PlanRecord& r) {
    return {reinterpret_cast<const char*>(r.bytes().data()), r.bytes().size()};
}

// Reads the reference file afresh on each call, so each caller gets a record of its own to change.
PlanRecord Sample() {
    return ReadPlanFile(kSample); // starts 2025-03; creditors StoreCard ... Mortgage
}

// One of each kind, listed out of order (the file lists them by month, then kind).
PlanEvents SomeEvents() {
    // An empty creditor name is a lump sum aimed at no creditor; the written JSON shows it as
    // "creditor": null.
    PlanEvent lump{2027, 4, PlanEventKind::LumpSum, 2500.0, "", 0, false};
    // The earliest month of the four, so after sorting this event comes first, which the round
    // trip checks by its creditor.
    PlanEvent aimed{2025, 6, PlanEventKind::LumpSum, 123.45, "Mortgage", 0, false};
    // The only event with deferred set, so it alone puts "deferred": true into the written JSON.
    PlanEvent rate{2026, 3, PlanEventKind::RateChange, 0, "DiscoverIt", 24.99, true};
    // Its negative amount appears as "amount": -100 in the written JSON.
    PlanEvent step{2026, 1, PlanEventKind::PledgeStep, -100, "", 0, false};
    return {lump, aimed, rate, step};
}

// One ZIP entry for Zip. The method defaults to deflate; cases that want the mimetype member
// uncompressed pass ZIP_CM_STORE.
struct Member {
    std::string name;
    std::string data;
    zip_int32_t method = ZIP_CM_DEFLATE;
};

// A ZIP container holding exactly these members, in this order.
std::string Zip(const std::vector<Member>& members) {
    // Builds the archive in an empty in-memory buffer source, then reads the finished bytes back
    // out of that source.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    // An extra reference keeps the buffer alive after zip_close frees the archive, so the written
    // bytes can still be read from it.
    zip_source_keep(out);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    for (const Member& m : members) {
        // Flag 0 makes libzip use the string's bytes in place; they stay alive because `members`
        // outlives zip_close.
        zip_source_t* src = zip_source_buffer(za, m.data.data(), m.data.size(), 0);
        const zip_int64_t at = zip_file_add(za, m.name.c_str(), src, 0);
        EXPECT_GE(at, 0) << m.name;
        // Each member gets its own method at level 9, so a stored mimetype sits next to deflated
        // members.
        EXPECT_EQ(zip_set_file_compression(za, static_cast<zip_uint64_t>(at), m.method, 9), 0);
    }
    // The archive bytes are only written into the buffer here, on close.
    EXPECT_EQ(zip_close(za), 0);
    // The source's size after closing is the size of the whole container.
    zip_stat_t st;
    zip_source_stat(out, &st);
    std::string bytes(st.size, '\0');
    zip_source_open(out);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    // Drops the reference taken by zip_source_keep, freeing the buffer.
    zip_source_free(out);
    return bytes;
}

// A std::string copy, so the MIME type can be member data and compared with substrings of the
// file.
const std::string kMime(kExtendedPlanMimeType);

// Wraps event objects in the version 1 envelope. `head` goes right after the opening brace, so it
// must end in ", " to stay valid JSON; EventsJson("") gives an envelope with an empty events
// array.
std::string EventsJson(const std::string& events, const std::string& head = "") {
    return "{" + head + R"("format": "quenta-plan-events", "version": 1, "events": [)" + events +
           "]}";
}

// A container as this program writes it, with events.json replaced.
std::string WithEvents(const std::string& json, const PlanRecord& plan = Sample()) {
    // The mimetype is stored first, then the record and events.json are deflated; `plan` lets a
    // case use a record with shared creditor names.
    return Zip({{"mimetype", kMime, ZIP_CM_STORE},
                {"plan.qnta", RecordBytes(plan)},
                {"events.json", json}});
}

// The stated uncompressed size of every member named `name`, in its local and central
// headers, replaced by `size`.
std::string WithStatedSize(std::string zip, const std::string& name, std::uint32_t size) {
    // Writes `size` little-endian over four bytes at `at`; 100 becomes 0x64, 0, 0, 0.
    const auto put = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) {
            zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    };
    // In the ZIP format a local header keeps the uncompressed size at offset 22 and the name at
    // 30; a central directory header keeps them at 24 and 46.
    for (const auto& [signature, sizeAt, nameAt] :
         {std::tuple{std::string("PK\x03\x04"), 22, 30},
          std::tuple{std::string("PK\x01\x02"), 24, 46}}) {
        // The signature bytes can also occur inside member data, so a match counts only where the
        // name follows at the name offset.
        for (std::size_t at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 1)) {
            if (zip.compare(at + nameAt, name.size(), name) == 0) {
                put(at + sizeAt);
            }
        }
    }
    return zip;
}

} // namespace

// A plan without events is written as it always was: the plan record, byte for byte.
TEST(ExtendedPlanFile, APlanRecordWithoutEventsRoundTripsByteForByte) {
    TempFolder tmp;
    Globals g;
    OpenPlanFile(g, kSample);
    EXPECT_TRUE(g.Events.empty());
    StoreTableInRecord(g);
    const fs::path out = tmp.path() / "copy.qnta";
    // With no events the saved file must equal the sample exactly, so no container is written
    // around the record.
    SavePlanDocument(g, out);
    EXPECT_EQ(Bytes(out), Bytes(kSample));
}

TEST(ExtendedPlanFile, RoundTripKeepsTheRecordAndTheEventsInListedOrder) {
    TempFolder tmp;
    Globals g;
    OpenPlanFile(g, kSample);
    g.Events = SomeEvents();
    const fs::path out = tmp.path() / "Client.qntx";
    // Saving with events writes the container; reading it back must restore both parts.
    SavePlanDocument(g, out);

    Globals back;
    back.Events = {PlanEvent{}}; // replaced, not appended to
    OpenPlanFile(back, out);
    // The record inside the container is the sample's record, unchanged.
    EXPECT_EQ(RecordBytes(back.PlanBuffer), Bytes(kSample));
    PlanEvents listed = SomeEvents();
    // Reading gives the file's order, so the expected list is sorted the same way before
    // comparing.
    SortEvents(listed);
    EXPECT_EQ(back.Events, listed);
    EXPECT_EQ(back.Events.front().creditor, "Mortgage");
    // A successful open also takes the file's path as the open plan's name.
    EXPECT_EQ(back.PlanFileName, out.string());

    // The MIME type sits stored at its fixed place, for programs that look at the first bytes.
    const std::string bytes = Bytes(out);
    EXPECT_EQ(bytes.substr(kMimeTypeOffset, kMime.size()), kMime);
    EXPECT_TRUE(LooksLikeExtendedPlan(bytes));
    // The JSON part as documented: format, version, events by month with their own fields.
    const std::string json = EventsJsonText(g.Events);
    EXPECT_NE(json.find(R"("format": "quenta-plan-events")"), std::string::npos) << json;
    EXPECT_LT(json.find(R"("month": "2025-06")"), json.find(R"("month": "2026-01")")) << json;
    EXPECT_NE(json.find(R"("amount": -100)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("creditor": null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("deferred": true)"), std::string::npos) << json;
}

// The same plan gives the same bytes, whenever it is written; a save keeps the file's mode.
TEST(ExtendedPlanFile, WritesTheSameBytesEveryTimeAndKeepsTheMode) {
    TempFolder tmp;
    const ExtendedPlan plan{Sample(), SomeEvents(), {}};
    const std::string first = ExtendedPlanBytes(plan);
    // Writing twice must give the same bytes, so nothing that varies from run to run may enter the
    // container.
    EXPECT_EQ(ExtendedPlanBytes(plan), first);
    // Every member dated 1980-01-01 00:00 (DOS time 0, date 0x0021), local and central.
    for (const std::string signature : {"PK\x03\x04", "PK\x01\x02"}) {
        // In the ZIP format the DOS time and date sit at offset 10 of a local header and 12 of a
        // central one; the third signature byte, 3 or 1, tells which.
        const std::size_t timeAt = signature[2] == 3 ? 10 : 12;
        int members = 0;
        for (std::size_t at = first.find(signature); at != std::string::npos;
             at = first.find(signature, at + 1), ++members) {
            EXPECT_EQ(first.substr(at + timeAt, 4), std::string("\0\0\x21\0", 4));
        }
        // One header of each kind for each of the three members: mimetype, plan.qnta and
        // events.json.
        EXPECT_EQ(members, 3);
    }
    const fs::path out = tmp.path() / "plan.qntx";
    WriteExtendedPlanFile(out, plan);
    // Narrowing the mode between two writes shows that the replacing write carries the mode over.
    ASSERT_EQ(::chmod(out.c_str(), 0600), 0);
    WriteExtendedPlanFile(out, plan);
    EXPECT_EQ(Bytes(out), first);
    struct stat st {};
    ASSERT_EQ(::stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Events the plan cannot take are never written: the file would not open again.
TEST(ExtendedPlanFile, RefusesToWriteEventsThePlanCannotTake) {
    TempFolder tmp;
    PlanEvents events = SomeEvents();
    // Aims the second lump sum at a creditor the sample lacks; the write must throw before any
    // file exists.
    events[1].creditor = "Nobody";
    const fs::path out = tmp.path() / "plan.qntx";
    EXPECT_THROW(WriteExtendedPlanFile(out, {Sample(), events, {}}), std::runtime_error);
    EXPECT_FALSE(fs::exists(out));
}

// Members and keys of later versions are passed over; a container without events.json is a plan
// without events; a container is known by its first bytes whatever its name.
TEST(ExtendedPlanFile, ReadsWhatItKnowsAndPassesOverTheRest) {
    TempFolder tmp;
    const PlanRecord plan = Sample();
    // A lump sum with an unknown "note" and a string "apr" it does not use, plus an unknown
    // top-level array passed as head: all are passed over.
    const std::string events = EventsJson(
        R"({"month": "2025-04", "kind": "lump", "amount": 2500, "note": "refund", "apr": "x"},
           {"month": "2026-03", "kind": "rate", "creditor": "DiscoverIt", "apr": 24.99})",
        R"("reviews": [{"when": "2025-05"}], )");
    // A member before plan.qnta and a member that is not JSON; only the known members are read.
    const std::string zip = Zip({{"mimetype", kMime, ZIP_CM_STORE},
                                 {"Thumbnails/thumbnail.png", std::string(5000, 'p')},
                                 {"plan.qnta", RecordBytes(plan)},
                                 {"later.json", "not read at all {"},
                                 {"events.json", events}});
    const ExtendedPlan read = ReadExtendedPlanBytes(zip, "x.qntx");
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].amount, 2500.0);
    // A lump sum without "creditor" reads with an empty creditor name.
    EXPECT_EQ(read.events[0].creditor, "");
    EXPECT_EQ(read.events[1].apr, 24.99);
    // An event without "deferred" reads as not deferred.
    EXPECT_FALSE(read.events[1].deferred);

    const std::string bare =
        Zip({{"mimetype", kMime, ZIP_CM_STORE}, {"plan.qnta", RecordBytes(plan)}});
    EXPECT_TRUE(ReadExtendedPlanBytes(bare, "bare.qntx").events.empty());

    const fs::path unnamed = tmp.path() / "plan-without-extension";
    WriteBytes(unnamed, zip);
    // The container is recognised by content, not by extension; a plain record is openable too,
    // while text starting with "PK" and a missing file are not.
    EXPECT_TRUE(IsOpenablePlanFile(unnamed));
    Globals g;
    OpenPlanFile(g, unnamed);
    EXPECT_EQ(g.Events.size(), 2u);
    EXPECT_TRUE(IsOpenablePlanFile(kSample));
    const fs::path text = tmp.path() / "notes.txt";
    WriteBytes(text, "PK but not a plan");
    EXPECT_FALSE(IsOpenablePlanFile(text));
    EXPECT_FALSE(IsOpenablePlanFile(tmp.path() / "missing.qntx"));
}

// Every damaged or hostile container is refused as a whole, with a message naming the file and
// what is wrong, and leaves the open plan as it was.
TEST(ExtendedPlanFile, RefusesDamagedAndHostileContainers) {
    TempFolder tmp;
    const PlanRecord plan = Sample();
    const std::string record = RecordBytes(plan);
    const std::string good = ExtendedPlanBytes({plan, SomeEvents(), {}});
    std::string badSignature = record;
    // Changing the byte at kSignature makes the bytes fail the plan record check.
    badSignature[PlanRecord::kSignature] = 'T';
    PlanRecord twins = plan;
    // Creditor 1 takes the name StoreCard, so two creditors share it and an event naming it cannot
    // tell which is meant.
    twins.setName(1, "StoreCard");
    const std::string lump = R"({"month": "2025-04", "kind": "lump", "amount": )";
    std::string many;
    // 101 lump sums, one past the limit, joined with commas, the first without one.
    for (int i = 0; i < 101; ++i) {
        many += std::string(i ? "," : "") + lump + "5}";
    }
    // Two real members plus 1000 empty ones make the 1002 that the expected message counts.
    std::vector<Member> crowd = {{"mimetype", kMime, ZIP_CM_STORE}, {"plan.qnta", record}};
    for (int i = 0; i < 1000; ++i) {
        crowd.push_back({"x/" + std::to_string(i), ""});
    }
    // Small when compressed, 2 MiB when not.
    const std::string bomb = EventsJson("") + std::string(2 * 1024 * 1024, ' ');

    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // Each `says` is a piece of the message the refusal must contain. In the stated-size case
    // events.json claims 100 bytes but inflates to over 2 MiB, and the message must name the
    // member.
    const Case cases[] = {
        {"not a zip", "This is a plan, honestly.", "not a whole ZIP container"},
        {"empty", "", "is empty"},
        {"truncated", good.substr(0, good.size() - 30), "not a whole ZIP container"},
        {"cut in half", good.substr(0, good.size() / 2), "not a whole ZIP container"},
        {"mimetype missing", Zip({{"plan.qnta", record}}), "first member must be \"mimetype\""},
        {"mimetype wrong", Zip({{"mimetype", "application/zip", ZIP_CM_STORE}}), "first member"},
        {"mimetype not first", Zip({{"plan.qnta", record}, {"mimetype", kMime, ZIP_CM_STORE}}),
         "first member"},
        {"mimetype compressed", Zip({{"mimetype", kMime}, {"plan.qnta", record}}), "first member"},
        {"plan.qnta missing", Zip({{"mimetype", kMime, ZIP_CM_STORE}}), "holds no plan"},
        {"plan.qnta one byte short",
         Zip({{"mimetype", kMime, ZIP_CM_STORE}, {"plan.qnta", record.substr(1)}}),
         "not a plan record"},
        {"plan.qnta with a bad signature",
         Zip({{"mimetype", kMime, ZIP_CM_STORE}, {"plan.qnta", badSignature}}),
         "not a plan record"},
        {"a member over 1 MiB uncompressed", WithEvents(bomb), "larger than"},
        {"a member larger than its header states",
         WithStatedSize(WithEvents(bomb), "events.json", 100), "events.json"},
        {"1002 members", Zip(crowd), "holds 1002 members"},
        {"events.json not JSON", WithEvents("{\"format\": "), "not JSON (error at byte"},
        {"events.json not an object", WithEvents("[1, 2]"), "does not hold a JSON object"},
        {"events.json nested deeply", WithEvents(std::string(10000, '[')), "nested deeper"},
        {"a newer version",
         WithEvents(R"({"format": "quenta-plan-events", "version": 2, "events": []})"),
         "was written by a newer version of Quenta Pro (events format version 2); this version "
         "reads version 1."},
        {"no version", WithEvents(R"({"format": "quenta-plan-events", "events": []})"),
         "\"version\""},
        {"another format", WithEvents(R"({"format": "reviews", "version": 1, "events": []})"),
         "not of the format"},
        {"a bad month", WithEvents(EventsJson(R"({"month": "2027-13", "kind": "lump",
            "amount": 5})")),
         "Event 1: the month \"2027-13\""},
        {"a month before the start", WithEvents(EventsJson(lump + "5}," + R"(
            {"month": "2025-02", "kind": "pledge-step", "amount": 5})")),
         "Event 2: The month 2025-02 lies before the plan's start month 2025-03"},
        {"an unknown kind", WithEvents(EventsJson(R"({"month": "2027-01", "kind": "gift",
            "amount": 5})")),
         "unknown kind \"gift\""},
        {"an unknown creditor", WithEvents(EventsJson(lump + R"(5, "creditor": "Visa"})")),
         "no creditor named \"Visa\""},
        {"a name two creditors share",
         WithEvents(EventsJson(lump + R"(5, "creditor": "StoreCard"})"), twins),
         "2 creditors are named \"StoreCard\""},
        {"a lump sum of 0", WithEvents(EventsJson(lump + "0}")), "Event 1: A lump sum"},
        {"a negative lump sum", WithEvents(EventsJson(lump + "-5}")), "A lump sum"},
        {"a lump sum too large", WithEvents(EventsJson(lump + "1000000000}")), "A lump sum"},
        {"a lump sum with a fraction of a cent", WithEvents(EventsJson(lump + "12.345}")),
         "A lump sum"},
        {"a lump sum without amount", WithEvents(EventsJson(lump + "\"5\"}")),
         "has no \"amount\" number"},
        {"an APR of 100", WithEvents(EventsJson(R"({"month": "2026-01", "kind": "rate",
            "creditor": "DiscoverIt", "apr": 100})")),
         "The APR must lie between"},
        {"deferred not a flag", WithEvents(EventsJson(R"({"month": "2026-01", "kind": "rate",
            "creditor": "DiscoverIt", "apr": 9, "deferred": "yes"})")),
         "\"deferred\""},
        {"101 events", WithEvents(EventsJson(many)), "at most 100 events; this one has 101"},
    };
    for (const Case& c : cases) {
        const fs::path file = tmp.path() / "Client plan.qntx";
        WriteBytes(file, c.bytes);
        Globals g;
        // Preset so that the checks after each case can show a failed open left the name and
        // events untouched.
        g.PlanFileName = "open.qnta";
        g.Events = {PlanEvent{}};
        try {
            OpenPlanFile(g, file);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The message must quote the full path of the refused file.
            EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos)
                << c.what << ": " << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(g.PlanFileName, "open.qnta") << c.what;
        EXPECT_EQ(g.Events.size(), 1u) << c.what;
    }

    // What is not a file is refused at once, by its name, without waiting for a writer.
    const fs::path fifo = tmp.path() / "x.qntx";
    // A FIFO is refused with std::system_error, unlike the runtime_error of the cases above.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Globals g;
    try {
        OpenPlanFile(g, fifo);
        ADD_FAILURE() << "a FIFO opened";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(fifo.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(IsOpenablePlanFile(fifo));
    // A container too large to be one is not read into memory.
    const fs::path huge = tmp.path() / "huge.qntx";
    // The zero bytes appended push the file past kLargestContainerFile, so it is refused by its
    // size as a system_error.
    WriteFileAtomically(huge, good + std::string(kLargestContainerFile, '\0'));
    EXPECT_THROW(OpenPlanFile(g, huge), std::system_error);
}
