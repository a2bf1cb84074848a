// The report builder's edits and the message editor, without widgets.
#include "report-common/SettingsEditModel.h"
#include "core/files/FileIo.h"
#include "core/plan/Win1252.h"
#include "report-common/MessageEditModel.h"

#include <QtTest>

#include <QTemporaryDir>

#include <filesystem>

using namespace quenta;
using namespace quenta::reports;
namespace fs = std::filesystem;

namespace {

// A record encoded from the default settings, with 0x5A in byte 0 and the tail from 2376 set to i
// * 13 modulo 256. Later checks use these marks to see whether saving keeps the reserved bytes.
std::string RecordWithReservedBytes() {
    ReportGlobals g;
    DefaultReportSettings(g);
    std::array<std::uint8_t, kSettingsRecordSize> image{};
    image[0] = 0x5A;
    for (std::size_t i = 2376; i < kSettingsRecordSize; ++i) {
        image[i] = static_cast<std::uint8_t>(i * 13);
    }
    image = EncodeReportSettings(g.Settings, image);
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

} // namespace

class SettingsEditModelTest : public QObject {
    Q_OBJECT
    QTemporaryDir tmp_;
    fs::path dir_;
    // The globals the model under test works on, reset in init so no test sees another's settings.
    ReportGlobals g_;

private slots:
    // Runs before every test slot: empties the shared temporary folder and resets the globals.
    void init() {
        for (const auto& entry : fs::directory_iterator(tmp_.path().toStdString())) {
            fs::remove_all(entry.path());
        }
        dir_ = tmp_.path().toStdString();
        g_ = ReportGlobals{};
    }

    void openingWritesOnlyWhatLoadingWritesAndChangesNothing() {
        SettingsEditModel fresh(g_, dir_);
        // Open returns the load problem, or empty when there is none; with nothing edited, closing
        // asks no question.
        QCOMPARE(fresh.Open(), std::string());
        QVERIFY(!fresh.changed());
        QVERIFY(!fresh.closeNeedsQuestion());
        QVERIFY(fs::is_empty(dir_)); // no files: the defaults, nothing written

        const std::string record = RecordWithReservedBytes();
        WriteFileAtomically(SettingsFilePath(dir_), record);
        WriteFileAtomically(MessageFilePath(dir_), "Hello\r\n");
        // A second model opens existing files and must leave both unchanged byte for byte,
        // reserved bytes included.
        SettingsEditModel existing(g_, dir_);
        existing.Open();
        QVERIFY(!existing.saveEnabled());
        // The defaults choose Light Green, and the checked option follows the stored ShadeChoice.
        QCOMPARE(existing.checkedShading(), std::optional(ShadeChoice::LightGreen));
        QCOMPARE(ReadWholeFile(SettingsFilePath(dir_)), record);
        QCOMPARE(ReadWholeFile(MessageFilePath(dir_)), std::string("Hello\r\n"));
    }

    void openingBringsTheColoursInEffectInLineWithTheChoices() {
        ReportGlobals stored;
        DefaultReportSettings(stored);
        // The stored choice is Custom (index 2), yet ShadeColor holds Light Green. Likewise custom
        // graph colours are on while AccelColor keeps its default.
        stored.Settings.ShadeChoice = {0, 0, 1, 0};
        stored.Settings.CustomShadeColor = 0x123456;
        stored.Settings.ShadeColor = kLightGreen;
        stored.Settings.CustomGraphOn = 1;
        stored.Settings.CustomAccelColor = 0x00FF00;
        SaveReportSettings(stored, dir_);
        SettingsEditModel model(g_, dir_);
        model.Open();
        // Open replaces the colours in effect with the chosen custom ones, and this does not count
        // as a change.
        QCOMPARE(model.settings().ShadeColor, 0x123456);
        QCOMPARE(model.settings().AccelColor, 0x00FF00);
        QVERIFY(!model.changed());
    }

    void customShadeColour() {
        SettingsEditModel model(g_, dir_);
        model.Open();
        // While another shading is chosen, a custom colour is only stored, but it still counts as
        // an edit.
        model.SetCustomShadeColor(0x0000FF);
        QCOMPARE(model.settings().CustomShadeColor, 0x0000FF);
        QCOMPARE(model.settings().ShadeColor, kLightGreen); // Light Green stays in effect
        QVERIFY(model.saveEnabled());

        // Choosing Custom puts the stored colour in effect. From then on, each new custom colour
        // applies at once.
        model.ChooseShading(ShadeChoice::Custom);
        QCOMPARE(model.settings().ShadeColor, 0x0000FF);
        model.SetCustomShadeColor(0x00AA00);
        QCOMPARE(model.settings().ShadeColor, 0x00AA00);
        // ShadeChoice has exactly one of its four entries set, and Custom is index 2.
        QCOMPARE(model.settings().ShadeChoice, (std::array<std::uint8_t, 4>{0, 0, 1, 0}));

        // None means white shading and sets index 3.
        model.ChooseShading(ShadeChoice::None);
        QCOMPARE(model.settings().ShadeColor, kWhite);
        QCOMPARE(model.settings().ShadeChoice, (std::array<std::uint8_t, 4>{0, 0, 0, 1}));
        model.ChooseShading(ShadeChoice::LightGray);
        QCOMPARE(model.settings().ShadeColor, kLightGray);
    }

    void graphColours() {
        SettingsEditModel model(g_, dir_);
        model.Open();
        // Custom graph colours are only stored until custom graph colours are switched on.
        model.SetCustomGraphColor(GraphSeries::Accel, 0x0000FF);
        QCOMPARE(model.settings().CustomAccelColor, 0x0000FF);
        QCOMPARE(model.settings().AccelColor, kDefaultAccelColor);
        model.SetCustomGraphColor(GraphSeries::Wealth, 0x00FF00);

        // Switching on copies each custom colour into effect. Norm was never set, so its custom
        // value is still the default.
        model.ChooseGraphColors(true);
        QCOMPARE(model.settings().CustomGraphOn, std::uint8_t{1});
        QCOMPARE(model.settings().NormColor, kDefaultNormColor); // its custom colour is the default
        QCOMPARE(model.settings().AccelColor, 0x0000FF);
        QCOMPARE(model.settings().WealthColor, 0x00FF00);
        // While custom colours are on, an edit applies at once.
        model.SetCustomGraphColor(GraphSeries::Norm, 0x111111);
        QCOMPARE(model.settings().NormColor, 0x111111);

        // Switching off restores the three defaults but keeps the custom values for the next time
        // they are switched on.
        model.ChooseGraphColors(false);
        QCOMPARE(model.settings().NormColor, kDefaultNormColor);
        QCOMPARE(model.settings().AccelColor, kDefaultAccelColor);
        QCOMPARE(model.settings().WealthColor, kDefaultWealthColor);
        QCOMPARE(model.settings().CustomNormColor, 0x111111);
    }

    void bottomLineKeepsItsTextChoiceWhileOff() {
        SettingsEditModel model(g_, dir_);
        model.Open();
        QVERIFY(model.bottomTextCheckEnabled() && model.bottomTextEditEnabled());
        // Switching the line off keeps BottomTextOn at 1 and only disables the text controls.
        model.SetBottomLineOn(false);
        QCOMPARE(model.settings().BottomTextOn, std::uint8_t{1});
        QVERIFY(model.bottomTextChecked());
        QVERIFY(!model.bottomTextCheckEnabled() && !model.bottomTextEditEnabled());
        model.SetBottomLineOn(true);
        QVERIFY(model.bottomTextEditEnabled());
        // With the text unticked, its edit box stays disabled even after the line goes off and on
        // again.
        model.SetBottomTextOn(false);
        QVERIFY(model.bottomTextCheckEnabled() && !model.bottomTextEditEnabled());
        model.SetBottomLineOn(false);
        model.SetBottomLineOn(true);
        QVERIFY(!model.bottomTextEditEnabled());

        model.SetFooterOn(FooterSide::Right, 3, false);
        QVERIFY(!model.footerEditEnabled(FooterSide::Right, 3));
        QVERIFY(model.footerEditEnabled(FooterSide::Left, 3));
        QCOMPARE(model.settings().RightFooterOn, (std::array<std::uint8_t, 4>{1, 1, 0, 1}));
    }

    void textsAreCutTo255Characters() {
        SettingsEditModel model(g_, dir_);
        model.Open();
        std::string longText;
        // 300 é are 300 characters but 600 bytes.
        for (int i = 0; i < 300; ++i) {
            longText += "\xC3\xA9"; // é: one character, two bytes
        }
        model.SetText(TextSetting::Right4, longText);
        // The cut counts UTF-8 characters, not bytes, so 255 é remain.
        QCOMPARE(Utf8Length(model.settings().RightFooterText[3]), std::size_t{255});
        // FooterText(Left, 2) names the same setting as TextSetting::Left2.
        model.SetText(FooterText(FooterSide::Left, 2), "Office of J. Smith");
        QCOMPARE(model.text(TextSetting::Left2), std::string("Office of J. Smith"));
        model.Save();
        ReportGlobals reloaded;
        LoadReportSettings(reloaded, dir_);
        // All 255 é survive saving and reloading, each stored as one Windows-1252 byte in its
        // slot.
        QCOMPARE(reloaded.Settings.RightFooterText[3], model.settings().RightFooterText[3]);
    }

    void everySettingSurvivesSaveAndReload() {
        // Starting from a record with marked reserved bytes lets the end of the test see that
        // saving keeps them.
        WriteFileAtomically(SettingsFilePath(dir_), RecordWithReservedBytes());
        SettingsEditModel model(g_, dir_);
        model.Open();
        model.ChooseShading(ShadeChoice::Custom);
        model.SetCustomShadeColor(0x00C0FF);
        model.SetCustomGraphColor(GraphSeries::Norm, 0x101010);
        model.SetCustomGraphColor(GraphSeries::Accel, 0x202020);
        model.SetCustomGraphColor(GraphSeries::Wealth, 0x303030);
        model.ChooseGraphColors(true);
        model.SetBottomLineOn(false);
        model.SetBottomTextOn(false);
        for (int line = 1; line <= 4; ++line) {
            model.SetFooterOn(FooterSide::Left, line, line % 2 == 0);
            model.SetFooterOn(FooterSide::Right, line, line % 2 == 1);
        }
        for (int i = 0; i < kTextSettingCount; ++i) {
            // Each text gets its own number and a pound sign, which must survive the Windows-1252
            // record.
            model.SetText(static_cast<TextSetting>(i), "Text \xC2\xA3 " + std::to_string(i));
        }
        // The message arrives as an editor result with changed set, the form Accept gives after an
        // edit.
        model.MessageEdited({true, std::string("Dear <CLIENT_TITLE>,\r\nthank you.")});
        QVERIFY(model.saveEnabled());
        model.Save();
        // A successful save disables Save again.
        QVERIFY(!model.saveEnabled());
        const ReportSettings saved = model.settings();

        ReportGlobals restarted;
        // A model on fresh globals sees only what was written to disk.
        SettingsEditModel again(restarted, dir_);
        again.Open();
        QCOMPARE(again.settings(), saved);
        // The CRLF typed in the message is gone after reloading.
        QCOMPARE(again.message(), std::string("Dear <CLIENT_TITLE>,thank you."));
        const std::string bytes = ReadWholeFile(SettingsFilePath(dir_));
        const std::string original = RecordWithReservedBytes();
        // Byte 0 and the tail from 2376 still match the record the test started from.
        QCOMPARE(bytes[0], original[0]);
        QCOMPARE(bytes.substr(2376), original.substr(2376));
        QCOMPARE(ReadWholeFile(MessageFilePath(dir_)),
                 std::string("Dear <CLIENT_TITLE>,thank you.\r\n"));
    }

    void aFailedSaveKeepsTheChanges() {
        // An existing file is given as the settings folder, so the save must fail.
        const fs::path notAFolder = dir_ / "file";
        WriteFileAtomically(notAFolder, "x");
        SettingsEditModel model(g_, notAFolder);
        model.Open();
        model.ChooseShading(ShadeChoice::LightGray);
        // Save throws system_error, and every sign of unsaved changes remains: Save enabled, a
        // question on close, the edited colour.
        QVERIFY_THROWS_EXCEPTION(std::system_error, model.Save());
        QVERIFY(model.saveEnabled());
        QVERIFY(model.closeNeedsQuestion());
        QCOMPARE(model.settings().ShadeColor, kLightGray);
    }

    void messageEditorSample_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("sample");
        // Tags match in any letter case, and the sample fills them from fixed sample values.
        QTest::newRow("tags in any case") << "Dear <client_title> <CLIENT_LAST_NAME>,"
                                          << "$"
                                          << "Dear Mr. Public,";
        QTest::newRow("pound sign") << "<FUTURE_WEALTH>"
                                    << "\u00A3"
                                    << "\u00A3381,269";
        // An unknown tag and a < with no closing > are copied as they stand.
        QTest::newRow("unknown tag, unclosed tag") << "<NOT_A_TAG> and <LOSS_PER_YEAR"
                                                   << "$"
                                                   << "<NOT_A_TAG> and <LOSS_PER_YEAR";
        // The first < stays as text because another < comes before any >. The tag starting at the
        // second < is still replaced.
        QTest::newRow("unmatched <") << "a<b<LOSS_PER_MONTH>c"
                                     << "$"
                                     << "a<b$351.91c";
        // The sample drops line breaks, as loading does.
        QTest::newRow("two lines run together") << "Save<INTEREST_COST_SAVED>\r\nnow"
                                                << "$"
                                                << "Save$11,689now";
        QTest::newRow("every tag")
            << "<CLIENT_FIRST_NAME>|<CLIENT_MIDDLE_INITIAL>|<INTEREST_COST_ACCEL>|"
               "<INTEREST_COST_NORM>|<LENGTH_MONTHS_ACCEL>|<LENGTH_MONTHS_NORM>|"
               "<LENGTH_MONTHS_SAVED>|<LOSS_PER_YEAR>|<TIME_SAVED_YR_&_MO>"
            << "$"
            << "John|Q.|$3,934|$15,803|37|304|247|$3,790.92|22 years and 3 months";
    }
    void messageEditorSample() {
        QFETCH(QString, message);
        QFETCH(QString, currency);
        QFETCH(QString, sample);
        // The sample puts the given currency sign in front of amounts.
        MessageEditModel model(message.toStdString(), currency.toStdString());
        QCOMPARE(QString::fromStdString(model.sample()), sample);
    }

    void messageEditorResults() {
        MessageEditModel model("Line one\r\nline two", "$");
        // The editor starts from the text with its line breaks removed.
        QCOMPARE(model.text(), std::string("Line oneline two"));
        QVERIFY(!model.modified());
        MessageEditResult untouched = model.Accept();
        QVERIFY(!untouched.changed);
        // Accept without edits still hands back the text, with changed false.
        QCOMPARE(untouched.message, std::optional<std::string>("Line oneline two"));

        model.TextEdited("Hello <CLIENT_FIRST_NAME>\r\nBye");
        QCOMPARE(model.sample(), std::string("Hello JohnBye"));
        const MessageEditResult accepted = model.Accept();
        QVERIFY(accepted.changed);
        // After an edit, Accept returns the text exactly as typed, CRLF included.
        QCOMPARE(accepted.message, std::optional<std::string>("Hello <CLIENT_FIRST_NAME>\r\nBye"));
        // Ignore carries neither a change nor a message.
        QVERIFY(!MessageEditModel::Ignore().changed);
        QVERIFY(!MessageEditModel::Ignore().message);

        // The builder keeps what the editor hands back; Ignore leaves message and Save alone.
        SettingsEditModel builder(g_, dir_);
        builder.Open();
        builder.MessageEdited(MessageEditModel::Ignore());
        QCOMPARE(builder.message(), std::string(kDefaultPersonalMessage));
        QVERIFY(!builder.saveEnabled());
        // A result with changed false leaves Save disabled even though it carries a message.
        builder.MessageEdited(untouched);
        QVERIFY(!builder.saveEnabled());
        // Only an accepted change enables Save and replaces the builder's message.
        builder.MessageEdited(accepted);
        QVERIFY(builder.saveEnabled());
        QCOMPARE(builder.message(), *accepted.message);
    }

    void tagListIsSorted() {
        const auto tags = MessageEditModel::SortedTags();
        // Fourteen tags in plain string order, first and last as listed.
        QCOMPARE(tags.size(), std::size_t{14});
        QVERIFY(std::is_sorted(tags.begin(), tags.end()));
        QCOMPARE(tags.front(), std::string("<CLIENT_FIRST_NAME>"));
        QCOMPARE(tags.back(), std::string("<TIME_SAVED_YR_&_MO>"));
        QCOMPARE(MessageEditModel::StoredLength("a\nb\r\nc\xC2\xA3"), std::size_t{8});
    }
};

// The models need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SettingsEditModelTest)
#include "SettingsEditModelTest.moc"
