#pragma once
#include "core/plan/Real6.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quenta {

inline constexpr int kMaxCreditors = 30;
inline constexpr int kNameLength = 12;
inline constexpr int kClientLength = 80;
inline constexpr int kClientStrings = 7;
inline constexpr std::size_t kPlanRecordSize = 3911;
// The trailing value written into a plan started with New.
inline constexpr std::int32_t kNewPlanTrailingValue = 256;

// The fixed 3911-byte plan record as stored in plan files. Accessors read and write the
// fields at their file offsets; everything else (reserved area, trailing value, the bytes of a
// short string beyond its length) stays exactly as it was.
class PlanRecord {
public:
    static constexpr std::size_t kStartMonth = 0;
    static constexpr std::size_t kStartYear = 1;
    static constexpr std::size_t kStrategy = 5;
    static constexpr std::size_t kPledge = 6;
    static constexpr std::size_t kRepayPlan = 12;
    static constexpr std::size_t kCount = 13;
    static constexpr std::size_t kSignature = 17;
    static constexpr std::size_t kNames = 20;
    static constexpr std::size_t kApr = 410;
    static constexpr std::size_t kBalance = 590;
    static constexpr std::size_t kPayment = 770;
    static constexpr std::size_t kMinPayment = 950;
    static constexpr std::size_t kPayRatio = 1130;
    static constexpr std::size_t kKind = 1310;
    static constexpr std::size_t kClient = 1340;
    static constexpr std::size_t kReserved = 1907;
    static constexpr std::size_t kReservedSize = 2000;
    static constexpr std::size_t kTrailing = 3907;

    using Bytes = std::array<std::uint8_t, kPlanRecordSize>;

    Bytes& bytes() { return bytes_; }
    const Bytes& bytes() const { return bytes_; }

    std::uint8_t startMonth() const { return bytes_[kStartMonth]; }
    void setStartMonth(std::uint8_t v) { bytes_[kStartMonth] = v; }
    std::int32_t startYear() const { return readInt32(kStartYear); }
    void setStartYear(std::int32_t v) { writeInt32(kStartYear, v); }
    std::uint8_t strategy() const { return bytes_[kStrategy]; }
    void setStrategy(std::uint8_t v) { bytes_[kStrategy] = v; }
    Real6 pledge() const { return readReal6(kPledge); }
    void setPledge(const Real6& v) { writeReal6(kPledge, v); }
    std::uint8_t repayPlan() const { return bytes_[kRepayPlan]; }
    void setRepayPlan(std::uint8_t v) { bytes_[kRepayPlan] = v; }
    std::int32_t count() const { return readInt32(kCount); }
    void setCount(std::int32_t v) { writeInt32(kCount, v); }
    bool hasSignature() const;
    void setSignature();
    std::int32_t trailingValue() const { return readInt32(kTrailing); }
    void setTrailingValue(std::int32_t v) { writeInt32(kTrailing, v); }

    // Row values, row 0..29.
    std::string name(int row) const; // UTF-8
    void setName(int row, const std::string& utf8);
    Real6 apr(int row) const { return readReal6(kApr + 6 * row); }
    void setApr(int row, const Real6& v) { writeReal6(kApr + 6 * row, v); }
    Real6 balance(int row) const { return readReal6(kBalance + 6 * row); }
    void setBalance(int row, const Real6& v) { writeReal6(kBalance + 6 * row, v); }
    Real6 payment(int row) const { return readReal6(kPayment + 6 * row); }
    void setPayment(int row, const Real6& v) { writeReal6(kPayment + 6 * row, v); }
    Real6 minPayment(int row) const { return readReal6(kMinPayment + 6 * row); }
    void setMinPayment(int row, const Real6& v) { writeReal6(kMinPayment + 6 * row, v); }
    Real6 payRatio(int row) const { return readReal6(kPayRatio + 6 * row); }
    void setPayRatio(int row, const Real6& v) { writeReal6(kPayRatio + 6 * row, v); }
    std::uint8_t kind(int row) const { return bytes_[kKind + row]; }
    void setKind(int row, std::uint8_t v) { bytes_[kKind + row] = v; }

    // Client strings 0..6: title, first name, middle initial, last name, lines 2..4.
    std::string client(int index) const; // UTF-8
    void setClient(int index, const std::string& utf8);

    // Writes the twelve-blank name used for unused rows of a new plan.
    void setBlankName(int row);

    // Exchanges row k-1 and row k (k 1-based, 2..30): name, the five numbers and the kind.
    void swapRows(int k);

private:
    std::int32_t readInt32(std::size_t offset) const;
    void writeInt32(std::size_t offset, std::int32_t v);
    Real6 readReal6(std::size_t offset) const;
    void writeReal6(std::size_t offset, const Real6& v);
    std::string readShortString(std::size_t offset, int capacity) const;
    void writeShortString(std::size_t offset, int capacity, const std::string& utf8);

    Bytes bytes_{};
};

// True when the file is exactly 3911 bytes long with "tvx" at bytes 17..19.
bool IsPlanFile(const std::filesystem::path& path);
// Reads the whole file; throws std::system_error with the system's reason, or
// std::runtime_error naming the file when it is not a plan file.
PlanRecord ReadPlanFile(const std::filesystem::path& path);
// Replaces the file atomically; a failure leaves the previous file whole.
void WritePlanFile(const std::filesystem::path& path, const PlanRecord& record);

} // namespace quenta
