// The report settings file tavixrpt.prf and the message file tavixmsg.prf.
#include "report-common/ReportSettings.h"
#include "core/files/FileIo.h"

#include <QtTest>

#include <QTemporaryDir>

#include <filesystem>

using namespace quenta;
using namespace quenta::reports;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so offsets in the record can be checked directly.
std::string Bytes(const fs::path& p) {
    return ReadWholeFile(p);
}

void Write(const fs::path& p, const std::string& data) {
    WriteFileAtomically(p, data);
}

// A settings record with recognisable bytes in both reserved areas.
std::string RecordWithReservedBytes(const ReportSettings& s) {
    // The record image starts as all zeros. Only byte 0 and the tail from offset 2376 get marked
    // values before the settings are encoded over it.
    std::array<std::uint8_t, kSettingsRecordSize> image{};
    image[0] = 0xA5;
    // Tail bytes follow i * 7 modulo 256; for example, offset 2376 gives 16632 mod 256 = 248. A
    // rewrite that zeroed or shifted them would show.
    for (std::size_t i = 2376; i < kSettingsRecordSize; ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7);
    }
    // The image passed in supplies the reserved bytes, and the tests below expect them to come
    // through encoding and rewriting unchanged.
    image = EncodeReportSettings(s, image);
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

} // namespace

class ReportSettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;
    fs::path dir_;

private slots:
    // Qt Test runs init before every test slot. The one temporary folder lives as long as the test
    // object, so its contents are removed each time to give each test an empty folder.
    void init() {
        for (const auto& entry : fs::directory_iterator(tmp_.path().toStdString())) {
            fs::remove_all(entry.path());
        }
        dir_ = tmp_.path().toStdString();
    }

    void missingFilesGiveTheDefaultsAndWriteNothing() {
        ReportGlobals g;
        g.SettingsChanged = true;
        // An empty string means no problem. Missing files are not a problem, and loading clears
        // the changed flag.
        QCOMPARE(LoadReportSettings(g, dir_), std::string());
        QVERIFY(!g.SettingsChanged);
        QCOMPARE(g.PersonalMessage, std::string(kDefaultPersonalMessage));
        // The default message keeps its double space.
        QVERIFY(g.PersonalMessage.find("not  only") != std::string::npos);
        QCOMPARE(g.Settings.ShadeColor, kLightGreen);
        QCOMPARE(g.Settings.BottomLineText, std::string("This report prepared by:"));
        QCOMPARE(g.Settings.LeftFooterText[0], std::string("Quenta Pro"));
        QVERIFY(g.Settings.RightFooterText[0].starts_with("Website: "));
        QVERIFY(g.Settings.RightFooterText[1].starts_with("Email: "));
        QVERIFY(fs::is_empty(dir_));
    }

    void aFileWrittenWithoutALoadHasZerosAndBlanks() {
        ReportGlobals g;
        DefaultReportSettings(g);
        g.PersonalMessage = "Hello";
        // Saving without a prior load has no reserved bytes to keep, so byte 0 and the tail come
        // out as zeros.
        SaveReportSettings(g, dir_);
        const std::string rpt = Bytes(SettingsFilePath(dir_));
        QCOMPARE(rpt.size(), kSettingsRecordSize);
        QCOMPARE(rpt[0], '\0');
        // The tail runs from 2376 to the end and is 2000 bytes long, so a record is 4376 bytes.
        QCOMPARE(rpt.substr(2376), std::string(2000, '\0'));
        // Offsets of the fields: colours little-endian, flags, texts as length byte + text.
        QCOMPARE(static_cast<unsigned char>(rpt[1]), 0xD4u); // 13959124 = 0x00D4FFD4
        QCOMPARE(static_cast<unsigned char>(rpt[2]), 0xFFu);
        // A 4-byte little-endian field at offset 9 holds 1.
        QCOMPARE(rpt.substr(9, 4), std::string("\x01\x00\x00\x00", 4));
        // Ten flag bytes at offsets 38 to 47, each 1 in the defaults.
        QCOMPARE(rpt.substr(38, 10), std::string(10, '\x01'));
        QCOMPARE(rpt.substr(48, 24), std::string(24, '\0')); // four Real6 zeros
        const std::string bottom = "This report prepared by:";
        // Each text slot is a length byte (here 24 at offset 72) followed by 255 bytes of text
        // padded with blanks, 256 bytes in all.
        QCOMPARE(static_cast<std::size_t>(rpt[72]), bottom.size());
        QCOMPARE(rpt.substr(73, bottom.size()), bottom);
        QCOMPARE(rpt.substr(73 + bottom.size(), 255 - bottom.size()),
                 std::string(255 - bottom.size(), ' '));
        // The slot at 1096 holds an empty text: length 0 followed by 255 blanks.
        QCOMPARE(rpt.substr(1096, 256), std::string(1, '\0') + std::string(255, ' '));
        // The message file holds the message followed by one CRLF.
        QCOMPARE(Bytes(MessageFilePath(dir_)), std::string("Hello\r\n"));
    }

    void loadingRewritesBothFilesAndKeepsTheReservedBytes() {
        // Every kind of field gets a non-default value. The reals are exact in binary, so == can
        // compare them after the round trip through the record.
        ReportSettings s;
        s.ShadeColor = kLightGray;
        s.ShadeChoice = {0, 1, 0, 0};
        s.CustomGraphOn = 1;
        s.NormColor = 0x123456;
        s.BottomLineOn = 1;
        s.BottomTextOn = 0;
        s.LeftFooterOn = {1, 0, 1, 0};
        s.ReservedReals = {1.5, 0, -2.25, 100};
        s.BottomLineText = "Prepared by Ann M\xC3\xBCller"; // ü in Windows-1252
        s.RightFooterText[3] = "Right 4";
        std::string record = RecordWithReservedBytes(s);
        // Text slots padded with zeros instead of blanks, as another writer might leave them.
        const std::size_t textBytes = 22; // the text in Windows-1252
        // Byte 73 + 22 is the first padding byte after the 22-byte text: "Prepared by Ann M" is
        // 17, the ü is one and "ller" is 4.
        record[73 + textBytes] = '\0';
        // Bytes after a full record are ignored by the loader.
        Write(SettingsFilePath(dir_), record + "trailing bytes are ignored");
        // The message mixes CRLF, an empty line and a bare LF.
        Write(MessageFilePath(dir_), "Dear <CLIENT_FIRST_NAME>,\r\nline two\r\n\r\nend\nlf");

        ReportGlobals g;
        QCOMPARE(LoadReportSettings(g, dir_), std::string());
        // Zero padding loads the same as blank padding, and the single Windows-1252 byte comes
        // back as the UTF-8 ü.
        QVERIFY(g.Settings == s);
        QCOMPARE(g.PersonalMessage, std::string("Dear <CLIENT_FIRST_NAME>,line twoendlf"));
        // Loading drops every kind of line break and writes the joined message back with one
        // trailing CRLF.
        QCOMPARE(Bytes(MessageFilePath(dir_)),
                 std::string("Dear <CLIENT_FIRST_NAME>,line twoendlf\r\n"));
        const std::string rewritten = Bytes(SettingsFilePath(dir_));
        QCOMPARE(rewritten.size(), kSettingsRecordSize);
        // Reserved byte 0 and the tail survive the rewrite.
        QCOMPARE(rewritten[0], '\xA5');
        QCOMPARE(rewritten.substr(2376), record.substr(2376));
        QCOMPARE(rewritten[72], static_cast<char>(textBytes));
        // The ü at offset 17 of the text is written back as the single byte 0xFC.
        QCOMPARE(rewritten[73 + 17], '\xFC');
        QCOMPARE(rewritten[73 + textBytes], ' '); // padding is blanks again
    }

    void anEmptyMessageIsStoredAsALineBreakAlone() {
        ReportGlobals g;
        DefaultReportSettings(g);
        g.PersonalMessage.clear();
        SaveReportSettings(g, dir_);
        // An empty message is saved as a bare CRLF and loads back as empty.
        QCOMPARE(Bytes(MessageFilePath(dir_)), std::string("\r\n"));
        ReportGlobals back;
        LoadReportSettings(back, dir_);
        QCOMPARE(back.PersonalMessage, std::string());
        // A message typed on two lines is written as it stands and read back joined.
        g.PersonalMessage = "first\r\nsecond";
        SaveReportSettings(g, dir_);
        QCOMPARE(Bytes(MessageFilePath(dir_)), std::string("first\r\nsecond\r\n"));
        LoadReportSettings(back, dir_);
        // The break typed inside the message is kept on writing and removed on reading.
        QCOMPARE(back.PersonalMessage, std::string("firstsecond"));
        // A message file written by something else, longer than a message can be, is cut.
        g.PersonalMessage = std::string(300000, 'm');
        SaveReportSettings(g, dir_);
        LoadReportSettings(back, dir_);
        // Loading keeps only the first kMaxPersonalMessage characters of the 300000 written.
        QCOMPARE(back.PersonalMessage, std::string(kMaxPersonalMessage, 'm'));
    }

    void textsAreCutTo255Characters() {
        ReportGlobals g;
        DefaultReportSettings(g);
        g.Settings.LeftFooterText[1] = std::string(254, 'x') + "\xC3\xA9" + "yz"; // é is one byte
        SaveReportSettings(g, dir_);
        const std::string rpt = Bytes(SettingsFilePath(dir_));
        // The 257 characters (254 x, é, y, z) are cut to 255. The length byte at 584 reads 255,
        // and the last character, é, is its single Windows-1252 byte 0xE9 at 584 + 255.
        QCOMPARE(static_cast<unsigned char>(rpt[584]), 255u);
        QCOMPARE(rpt[584 + 255], '\xE9');
        ReportGlobals back;
        LoadReportSettings(back, dir_);
        // Read back, é is UTF-8 again and "yz" is gone.
        QCOMPARE(back.Settings.LeftFooterText[1], std::string(254, 'x') + "\xC3\xA9");
    }

    void aShortSettingsFileIsReportedAndTheDefaultsAreUsed() {
        // The sizes are empty, cut at the first text slot, and one byte short. Any file shorter
        // than a full record counts as damaged.
        for (std::size_t size : {std::size_t(0), std::size_t(72), kSettingsRecordSize - 1}) {
            const std::string damaged(size, '\x07');
            Write(SettingsFilePath(dir_), damaged);
            ReportGlobals g;
            // A non-default value shows that the defaults replace whatever was there.
            g.Settings.ShadeColor = 1;
            const std::string problem = LoadReportSettings(g, dir_);
            // The problem text names the file's path and contains the word damaged.
            QVERIFY(problem.find(SettingsFilePath(dir_).string()) != std::string::npos);
            QVERIFY(problem.find("damaged") != std::string::npos);
            QCOMPARE(g.Settings.ShadeColor, kLightGreen);
            // The file is left for the builder to replace; nothing else is written.
            QCOMPARE(Bytes(SettingsFilePath(dir_)), damaged);
            QVERIFY(!fs::exists(MessageFilePath(dir_)));
        }
    }

    void aSettingsFileThatCannotBeReadEndsTheLoad() {
        // A folder at the settings path cannot be read as a file. This ends the load with
        // system_error instead of a damage message.
        fs::create_directory(SettingsFilePath(dir_)); // a folder where the file should be
        ReportGlobals g;
        QVERIFY_THROWS_EXCEPTION(std::system_error, LoadReportSettings(g, dir_));
    }

    void datePreparedHasNoLeadingZeros() {
        // Month and day carry no leading zeros, and two spaces follow the colon.
        QCOMPARE(DatePreparedText({2025, 7, 4}), std::string("Date Prepared:  7/4/2025"));
        QCOMPARE(DatePreparedText({2024, 12, 31}), std::string("Date Prepared:  12/31/2024"));
    }
};

QTEST_MAIN(ReportSettingsTest)
#include "ReportSettingsTest.moc"
