// Filling the personal message's placeholders.
#include "report-common/Placeholders.h"

#include <QtTest>

using namespace quenta::reports;

namespace {

PlaceholderValues SampleValues(const std::string& currency) {
    return {"John",
            "Public",
            "Q.",
            "Mr.",
            currency + "381,269",
            currency + "3,934",
            currency + "15,803",
            currency + "11,689",
            "37",
            "304",
            "247",
            currency + "351.91",
            currency + "3,790.92",
            "22 years and 3 months"};
}

} // namespace

class PlaceholdersTest : public QObject {
    Q_OBJECT
private slots:
    void substitution_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");
        // Tag names match whatever their letter case, so a lower-case title tag and an upper-case
        // last-name tag both take their values.
        QTest::newRow("any letter case") << "Dear <client_title> <CLIENT_LAST_NAME>,"
                                         << "$"
                                         << "Dear Mr. Public,";
        // The currency string is put in front of the amount as given, here a pound sign before the
        // future-wealth figure.
        QTest::newRow("pound sign") << "<FUTURE_WEALTH>"
                                    << "\u00A3"
                                    << "\u00A3"
                                       "381,269";
        // A name outside the tag list is kept with its brackets, and a '<' that is never closed is
        // left as text too.
        QTest::newRow("unknown tag and an unclosed one stay")
            << "Keep <NOT_A_TAG> and <LOSS_PER_YEAR"
            << "$"
            << "Keep <NOT_A_TAG> and <LOSS_PER_YEAR";
        // The piece "<b" is not closed before the next '<', so it stays as text;
        // "<LOSS_PER_MONTH>" is then replaced with "$351.91", and "c" follows it.
        QTest::newRow("a second < cuts the first piece") << "a<b<LOSS_PER_MONTH>c"
                                                         << "$"
                                                         << "a<b$351.91c";
        // The CR and LF are removed with nothing put in their place, so "more\r\nmoney" becomes
        // "moremoney" rather than "more  money".
        QTest::newRow("line breaks are deleted, not blanked")
            << "Save more\r\nmoney, <Client_First_Name>."
            << "$"
            << "Save moremoney, John.";
        // The inserted value ends in nothing that is read as a tag, and the following
        // "><CLIENT_FIRST_NAME" is never closed, so it stays as it is.
        QTest::newRow("values are not searched again")
            << "<TIME_SAVED_YR_&_MO>><CLIENT_FIRST_NAME"
            << "$"
            << "22 years and 3 months><CLIENT_FIRST_NAME";
        // A lone '>' and the empty "<>" are kept; in "<<LENGTH_MONTHS_SAVED>>" the first '<' is
        // cut off by the second, so the result is "<247>".
        QTest::newRow("stray > and empty tag") << "> <> <<LENGTH_MONTHS_SAVED>>"
                                               << "$"
                                               << "> <> <247>";
    }
    void substitution() {
        QFETCH(QString, message);
        QFETCH(QString, currency);
        QFETCH(QString, expected);
        const std::string out =
            SubstitutePlaceholders(message.toStdString(), SampleValues(currency.toStdString()));
        QCOMPARE(QString::fromStdString(out), expected);
    }

    // Each value is its own index in brackets, so a tag mapped to the wrong slot shows up as a
    // wrong number in the output.
    void everyTagIsReplacedByItsOwnValue() {
        PlaceholderValues values;
        std::string message;
        for (std::size_t i = 0; i < kPlaceholderCount; ++i) {
            values[i] = "[" + std::to_string(i) + "]";
            message += std::string(PlaceholderTags[i]) + " ";
        }
        QCOMPARE(SubstitutePlaceholders(message, values),
                 std::string("[0] [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] [11] [12] [13] "));
    }

    // A message of many tags with a huge value (a hostile client file) stays within a page,
    // cut between characters.
    void theSubstitutedTextIsBounded() {
        PlaceholderValues values;
        // Each value is 10,242 bytes and ends in a two-byte UTF-8 character, so a cut at the byte
        // limit can land inside that character.
        values[0] = std::string(10 * 1024, 'x') + "\xC3\xA9";
        std::string message;
        // 27,000 tags at 10,242 bytes each come to far more than the limit, so the output must be
        // cut.
        for (int i = 0; i < 27000; ++i) {
            message += "<CLIENT_FIRST_NAME>";
        }
        const std::string out = SubstitutePlaceholders(message, values);
        QVERIFY(out.size() <= kMaxSubstitutedText);
        // The margin of 4 allows for up to three bytes of a multi-byte character being dropped
        // rather than split.
        QVERIFY(out.size() > kMaxSubstitutedText - 4);
        // A last byte of the form 11xxxxxx would be the lead byte of a character whose trailing
        // bytes were cut off.
        QVERIFY((static_cast<unsigned char>(out.back()) & 0xC0) != 0xC0); // no cut character
    }
};

QTEST_MAIN(PlaceholdersTest)
#include "PlaceholdersTest.moc"
