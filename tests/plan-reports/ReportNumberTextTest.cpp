// Reading the cells of the payment and balance tables.
#include "plan-reports/ReportNumberText.h"

#include <QtTest>

using namespace quenta::reports;

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void moneyToInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Commas and blanks are skipped, and parsing stops at the decimal point. Any text without
        // digits, including the "***" cells, reads as 0.
        QTest::newRow("thousands") << "1,234" << 1234;
        QTest::newRow("blanks") << "  12 345 " << 12345;
        QTest::newRow("outside the plan") << "***" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-1,000" << -1000;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("stops at a point") << "1,234.56" << 1234;
        // The largest int reads exactly. One more does not wrap; it gives 0.
        QTest::newRow("largest") << "2,147,483,647" << 2147483647;
        QTest::newRow("too large") << "2,147,483,648" << 0;
    }
    void moneyToInt() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(MoneyToInt(text.toStdString()), value);
    }
};

QTEST_MAIN(NumberTextTest)
#include "ReportNumberTextTest.moc"
