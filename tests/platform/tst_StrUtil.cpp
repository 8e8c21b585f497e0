#include "StrUtil.h"

#include <QtTest>

class TStrUtilTest : public QObject {
    Q_OBJECT

  private slots:
    void integerReading_data();
    void integerReading();
    void strToIntNamesTheText();
    void trimRemovesControlCodesOnly();
    void upperAsciiKeepsOtherBytes();
    void utf16UnitsAreNoBytes();
};

void TStrUtilTest::integerReading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("26") << true << 26;
    QTest::newRow("plus") << QByteArray("+7") << true << 7;
    QTest::newRow("minus") << QByteArray("-12") << true << -12;
    QTest::newRow("dollar hex") << QByteArray("$1A") << true << 26;
    QTest::newRow("0x hex") << QByteArray("0x1") << true << 1;
    QTest::newRow("0X hex lower digits") << QByteArray("0Xff") << true << 255;
    QTest::newRow("negative hex") << QByteArray("-$10") << true << -16;
    QTest::newRow("lowest") << QByteArray("-2147483648") << true << INT32_MIN;
    QTest::newRow("highest") << QByteArray("2147483647") << true << INT32_MAX;
    QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("sign only") << QByteArray("-") << false << 0;
    QTest::newRow("prefix only") << QByteArray("$") << false << 0;
    QTest::newRow("blank before") << QByteArray(" 1") << false << 0;
    QTest::newRow("blank after") << QByteArray("1 ") << false << 0;
    QTest::newRow("word") << QByteArray("yes") << false << 0;
    QTest::newRow("hex digit without prefix") << QByteArray("1A") << false << 0;
    QTest::newRow("decimal point") << QByteArray("1.0") << false << 0;
}

void TStrUtilTest::integerReading() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    std::int32_t got = -999;
    QCOMPARE(TryStrToInt(text.toStdString(), got), ok);
    if (ok)
        QCOMPARE(got, value);
}

void TStrUtilTest::strToIntNamesTheText() {
    QCOMPARE(StrToInt("$10"), 16);
    try {
        StrToInt("1 2");
        QFAIL("no error");
    } catch (const TConvertError& e) {
        QCOMPARE(QByteArray(e.what()), QByteArray("'1 2' is not a valid integer value"));
    }
}

void TStrUtilTest::trimRemovesControlCodesOnly() {
    QCOMPARE(Trim(std::string("\0\t\r\n x y \x1f", 11)), std::string("x y"));
    QCOMPARE(Trim("\xC3\xA4 "), std::string("\xC3\xA4"));
    QCOMPARE(Trim(" \t "), std::string());
}

void TStrUtilTest::upperAsciiKeepsOtherBytes() {
    QCOMPARE(UpperAscii("abz\xC3\xA4{`"), std::string("ABZ\xC3\xA4{`"));
}

// A wide unit is never taken for the byte it ends in (U+0120 ends in a
// space, U+0109 in a tab, U+0161 in "a", U+017A in "z"); a lone surrogate
// stays where it is.
void TStrUtilTest::utf16UnitsAreNoBytes() {
    const auto text = [](std::u16string_view units) {
        return QString::fromUtf16(units.data(), units.size());
    };
    QCOMPARE(text(TrimView(u"\t \u0120 a\u0161\u0109\n ")), text(u"\u0120 a\u0161\u0109"));
    QCOMPARE(text(TrimView(u" \xD800 x\xDC00")), text(u"\xD800 x\xDC00"));
    QCOMPARE(text(TrimView(std::u16string_view(u"\x1f \0", 3))), QString());
    QCOMPARE(text(UpperAscii(u"az{`\u0161\u017A\u00E4\xD800")),
             text(u"AZ{`\u0161\u017A\u00E4\xD800"));
}

QTEST_APPLESS_MAIN(TStrUtilTest)
#include "tst_StrUtil.moc"
