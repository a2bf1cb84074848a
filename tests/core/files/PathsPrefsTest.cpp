/*
 * Tests the preferences file, the paths INI file, the exchange folder and the client file, each
 * through the program's own load and save calls on a temporary folder. LoadPrefs creates, converts
 * or repairs an 11-byte file and returns its ProgramPrefs; ApplyPreferences turns those prefs into
 * shown settings for a colour depth and may change what is stored. LoadPaths and SavePaths keep
 * CurrentDir in paths.ini. ClearExchangeFolder removes the exchange folder's files without
 * following links, and WriteClientFile writes client.dat there.
 */
#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "core/files/FileIo.h"
#include "core/files/IniFile.h"
#include "core/files/Prefs.h"
#include "core/plan/PlanState.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace quenta;
namespace fs = std::filesystem;

namespace {

// Reads through ReadWholeFile, so every check reads files the way the program does.
std::string Bytes(const fs::path& p) {
    return ReadWholeFile(p);
}

// A plain ofstream write, so old-format or damaged files can be planted without the program's
// writer.
void WriteBytes(const fs::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
}

} // namespace

TEST(Prefs, FirstStartCreatesDefaults) {
    TempFolder tmp;
    const ProgramPrefs p = LoadPrefs(tmp.path());
    const std::string file = Bytes(PrefsFilePath(tmp.path()));
    // A missing file is created with the 11 default bytes, and loading returns the default wealth
    // rate.
    ASSERT_EQ(file.size(), 11u);
    EXPECT_EQ(file[0], 0);
    EXPECT_EQ(static_cast<unsigned char>(file[1]), 99);
    EXPECT_EQ(file[2], 0);
    EXPECT_EQ(file[3], 1);
    EXPECT_EQ(file[10], 26);
    EXPECT_NEAR(p.wealthRate(), 7.9, 1e-9);
}

TEST(Prefs, FiveByteFileIsConverted) {
    TempFolder tmp;
    WriteBytes(PrefsFilePath(tmp.path()), std::string("\x1A\x03\x01\x00\x2A", 5));
    const ProgramPrefs p = LoadPrefs(tmp.path());
    const std::string file = Bytes(PrefsFilePath(tmp.path()));
    ASSERT_EQ(file.size(), 11u);
    // Conversion keeps the old file's first four bytes at the front and moves its fifth byte to
    // the last of the eleven.
    EXPECT_EQ(file.substr(0, 4), std::string("\x1A\x03\x01\x00", 4));
    EXPECT_EQ(file[10], 0x2A);
    EXPECT_NEAR(p.wealthRate(), 7.9, 1e-9);
    EXPECT_EQ(p.background(), 3);
    EXPECT_TRUE(p.poundSign());
}

TEST(Prefs, DamagedFileIsReplacedByDefaults) {
    TempFolder tmp;
    // An empty file, a 2-byte file and 7 bytes of 'x' all count as damaged: the repaired flag is
    // set and the defaults are returned and written back.
    for (std::string damaged : {std::string(""), std::string("\x1A\x02", 2), std::string(7, 'x')}) {
        WriteBytes(PrefsFilePath(tmp.path()), damaged);
        bool repaired = false;
        const ProgramPrefs p = LoadPrefs(tmp.path(), &repaired);
        EXPECT_TRUE(repaired);
        EXPECT_EQ(p.bytes, ProgramPrefs::Defaults().bytes);
        EXPECT_EQ(Bytes(PrefsFilePath(tmp.path())).size(), 11u);
    }
}

TEST(Prefs, ApplyDecisions) {
    struct Case {
        std::uint8_t background;
        int depth;
        std::uint8_t shown;
        std::uint8_t stored;
    };
    // 99 is shown and stored as 1 at depth 24 but as 0 at depth 15; 5 stays 5 at depth 8; 42 is
    // shown as 0 yet stays stored as 42.
    for (const Case& c : {Case{99, 24, 1, 1}, Case{99, 15, 0, 0}, Case{5, 8, 5, 5},
                          Case{0, 24, 0, 0}, Case{42, 24, 0, 42}}) {
        ProgramPrefs p = ProgramPrefs::Defaults();
        p.setBackground(c.background);
        p.bytes[2] = 1;
        p.bytes[3] = 2;
        const AppliedPreferences a = ApplyPreferences(p, c.depth);
        EXPECT_EQ(a.background, c.shown) << int(c.background);
        EXPECT_EQ(p.background(), c.stored) << int(c.background);
        // In every case applying leaves byte 0 at 26.
        EXPECT_EQ(p.bytes[0], 26);
        EXPECT_TRUE(a.poundSign);
        EXPECT_FALSE(a.viewClientInfoOnPrint);
    }
}

TEST(Paths, IniKeepsAFolderWithBlanksAndBackslashes) {
    TempFolder tmp;
    Globals g;
    LoadPaths(g, tmp.path());
    EXPECT_EQ(g.CurrentDir, tmp.path().string());
    EXPECT_TRUE(fs::exists(tmp.path() / "paths.ini"));
    // Blanks, a comma, a semicolon and a backslash are written as they stand, with CRLF line ends
    // and no quoting, and read back unchanged.
    g.CurrentDir = "/home/ann/My Plans, 2026; old\\x";
    SavePaths(g);
    EXPECT_EQ(Bytes(tmp.path() / "paths.ini"),
              "[Folders]\r\nCurrentDir=/home/ann/My Plans, 2026; old\\x\r\n");
    Globals again;
    LoadPaths(again, tmp.path());
    EXPECT_EQ(again.CurrentDir, g.CurrentDir);
}

TEST(Paths, WindowsWrittenIniIsRead) {
    // Section and key names match regardless of case, the blanks around a value are trimmed, and
    // the same key in another section is ignored.
    const IniFile ini = IniFile::Parse(
        "[Other]\r\nCurrentDir=wrong\r\n[folders]\r\ncurrentdir = C:\\Users\\Ann\\Plans \r\n");
    EXPECT_EQ(ini.value("Folders", "CurrentDir").value_or(""), "C:\\Users\\Ann\\Plans");
    EXPECT_FALSE(ini.value("Folders", "Missing"));
}

TEST(ExchangeFolder, ClearRemovesFilesButNeverFollowsLinks) {
    TempFolder tmp;
    const fs::path outside = tmp.path() / "outside";
    fs::create_directories(outside);
    WriteBytes(outside / "keep.txt", "precious");

    const fs::path exchange = tmp.path() / "tavixdat";
    EnsureExchangeFolder(exchange);
    WriteBytes(exchange / "info.sum", "x");
    fs::create_symlink(outside / "keep.txt", exchange / "link.txt");
    // The folder and the link inside it go; the file the link pointed to stays.
    ClearExchangeFolder(exchange);
    EXPECT_FALSE(fs::exists(exchange));
    EXPECT_EQ(Bytes(outside / "keep.txt"), "precious");

    // The exchange folder itself a link to another folder: the link goes, the folder stays.
    fs::create_directory_symlink(outside, exchange);
    ClearExchangeFolder(exchange);
    EXPECT_FALSE(fs::exists(fs::symlink_status(exchange)));
    EXPECT_EQ(Bytes(outside / "keep.txt"), "precious");

    // A subfolder keeps the folder in place, silently.
    EnsureExchangeFolder(exchange / "sub");
    WriteBytes(exchange / "a.TXT", "x");
    ClearExchangeFolder(exchange);
    EXPECT_TRUE(fs::exists(exchange / "sub"));
    EXPECT_FALSE(fs::exists(exchange / "a.TXT"));
    // Clearing a folder that was never made does not throw.
    ClearExchangeFolder(tmp.path() / "never-made");
}

TEST(ClientFile, NameLineAndFile) {
    ClientInfo c;
    EXPECT_TRUE(ClientNameBlank(c));
    c.ClientTitle = "Mr.";
    c.ClientFirstName = "John";
    c.ClientLastName = "Public";
    c.ClientLine2 = "12 Elm Street";
    c.ClientLine4 = "Caf\xC3\xA9";
    EXPECT_FALSE(ClientNameBlank(c));
    EXPECT_EQ(ClientNameLine(c), "Mr. John Public");
    ClientInfo noLast = c;
    noLast.ClientLastName.clear();
    // Without a last name the blank after the first name stays in the line.
    EXPECT_EQ(ClientNameLine(noLast), "Mr. John ");
    ClientInfo blanks;
    blanks.ClientFirstName = "   ";
    EXPECT_TRUE(ClientNameBlank(blanks));

    TempFolder tmp;
    WriteClientFile(tmp.path() / "tavixdat", c);
    // Lines end in CRLF, the empty third line is kept, and the UTF-8 é is written as the single
    // Latin-1 byte 0xE9.
    EXPECT_EQ(Bytes(tmp.path() / "tavixdat" / "client.dat"),
              "Mr. John Public\r\n12 Elm Street\r\n\r\nCaf\xE9\r\n");
}
