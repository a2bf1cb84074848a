/*
 * Reads and writes the fields of the fixed-size plan record held in a byte array, and moves whole
 * records between disk and memory. Numbers are little-endian integers or six-byte reals copied
 * verbatim, and text is a length byte followed by Windows-1252 bytes, converted to and from UTF-8
 * on each access. The regions tile the record: 20 + 30 * 13 = 410 starts the APR column, and the
 * client block ends at 1340 + 7 * 81 = 1907, the reserved area.
 */
#include "core/plan/PlanRecord.h"

#include "core/files/FileIo.h"
#include "core/plan/Win1252.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quenta {

bool PlanRecord::hasSignature() const {
    return bytes_[kSignature] == 't' && bytes_[kSignature + 1] == 'v' &&
           bytes_[kSignature + 2] == 'x';
}

void PlanRecord::setSignature() {
    bytes_[kSignature] = 't';
    bytes_[kSignature + 1] = 'v';
    bytes_[kSignature + 2] = 'x';
}

std::string PlanRecord::name(int row) const {
    return readShortString(kNames + 13 * row, kNameLength);
}

void PlanRecord::setName(int row, const std::string& utf8) {
    writeShortString(kNames + 13 * row, kNameLength, utf8);
}

// Unlike setName, sets the length byte to the full 12 with spaces, so reading it back gives twelve
// spaces rather than an empty string.
void PlanRecord::setBlankName(int row) {
    const std::size_t offset = kNames + 13 * row;
    bytes_[offset] = kNameLength;
    std::fill_n(bytes_.begin() + offset + 1, kNameLength, ' ');
}

std::string PlanRecord::client(int index) const {
    return readShortString(kClient + 81 * index, kClientLength);
}

void PlanRecord::setClient(int index, const std::string& utf8) {
    writeShortString(kClient + 81 * index, kClientLength, utf8);
}

// k is 1-based, so rows k-1 and k are the 0-based indices k-2 and k-1; the count, header and
// client strings are not moved.
void PlanRecord::swapRows(int k) {
    const int a = k - 2;
    const int b = k - 1;
    auto swapBlock = [this](std::size_t base, std::size_t size, int i, int j) {
        std::swap_ranges(bytes_.begin() + base + size * i, bytes_.begin() + base + size * (i + 1),
                         bytes_.begin() + base + size * j);
    };
    swapBlock(kNames, 13, a, b);
    for (std::size_t column : {kApr, kBalance, kPayment, kMinPayment, kPayRatio}) {
        swapBlock(column, 6, a, b);
    }
    swapBlock(kKind, 1, a, b);
}

std::int32_t PlanRecord::readInt32(std::size_t offset) const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Least significant byte first: bytes 00 01 00 00 give 256.
        v |= std::uint32_t{bytes_[offset + i]} << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

void PlanRecord::writeInt32(std::size_t offset, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes_[offset + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
}

Real6 PlanRecord::readReal6(std::size_t offset) const {
    Real6 r{};
    std::copy_n(bytes_.begin() + offset, 6, r.begin());
    return r;
}

void PlanRecord::writeReal6(std::size_t offset, const Real6& v) {
    std::copy(v.begin(), v.end(), bytes_.begin() + offset);
}

std::string PlanRecord::readShortString(std::size_t offset, int capacity) const {
    // A stored length above the capacity is clamped, so a name slot whose length byte is 200 reads
    // only 12 characters.
    const int length = std::min<int>(bytes_[offset], capacity);
    return Win1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset + 1), length));
}

void PlanRecord::writeShortString(std::size_t offset, int capacity, const std::string& utf8) {
    std::string raw = Utf8ToWin1252(utf8);
    // Each character becomes one Windows-1252 byte, so cutting bytes keeps the first capacity
    // characters.
    if (raw.size() > static_cast<std::size_t>(capacity)) {
        raw.resize(capacity);
    }
    bytes_[offset] = static_cast<std::uint8_t>(raw.size());
    // The whole area after the length byte is zero-filled before the copy, so no bytes of a longer
    // earlier value remain.
    std::fill_n(bytes_.begin() + offset + 1, capacity, 0);
    std::memcpy(bytes_.data() + offset + 1, raw.data(), raw.size());
}

bool IsPlanFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overloads report failure through ec instead of throwing, so a missing path
    // yields false.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    if (std::filesystem::file_size(path, ec) != kPlanRecordSize || ec) {
        return false;
    }
    try {
        const std::string head = ReadFilePrefix(path, 20);
        return head.size() == 20 && head.compare(17, 3, "tvx") == 0;
    } catch (const std::exception&) {
        return false;
    }
}

PlanRecord ReadPlanFile(const std::filesystem::path& path) {
    // Asking for one byte more than a record makes a longer file show up as a size mismatch
    // instead of being read in part.
    const std::string data = ReadFilePrefix(path, kPlanRecordSize + 1);
    if (data.size() != kPlanRecordSize || data.compare(17, 3, "tvx") != 0) {
        throw std::runtime_error("\"" + path.string() + "\" is not a Quenta Pro plan file.");
    }
    PlanRecord record;
    std::memcpy(record.bytes().data(), data.data(), kPlanRecordSize);
    return record;
}

void WritePlanFile(const std::filesystem::path& path, const PlanRecord& record) {
    WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(record.bytes().data()),
                                               record.bytes().size()));
}

} // namespace quenta
