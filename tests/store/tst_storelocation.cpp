// Reading an office's location into its parts, as the PostgreSQL client library reads a URI,
// and showing it without its password.
#include "contracts/failure.h"
#include "store/storelocation.h"

#include <QTest>

using namespace ZebObjects;

namespace {

ErrorInfo failureOf(const QString& location)
{
    try {
        StoreLocation::parse(location);
    } catch (const Failure& f) {
        return f.info();
    }
    return {};
}

}  // namespace

class TestStoreLocation : public QObject {
    Q_OBJECT

private slots:
    void aServerLocationIsReadIntoItsParts()
    {
        const auto l =
            StoreLocation::parse(QStringLiteral("postgresql://marta:secret@officeserver/office"));
        QVERIFY(l.isServer());
        QCOMPARE(l.user(), QStringLiteral("marta"));
        QCOMPARE(l.password(), QStringLiteral("secret"));
        QCOMPARE(l.host(), QStringLiteral("officeserver"));
        QCOMPARE(l.port(), 5432);
        QCOMPARE(l.database(), QStringLiteral("office"));
        QVERIFY(l.parameters().isEmpty());
        QCOMPARE(l.shown(), QStringLiteral("postgresql://marta@officeserver:5432/office"));
    }

    void theShorterSchemeNamesAServerToo()
    {
        const auto l =
            StoreLocation::parse(QStringLiteral("postgres://marta@officeserver:5433/office"));
        QVERIFY(l.isServer());
        QCOMPARE(l.port(), 5433);
        QCOMPARE(l.shown(), QStringLiteral("postgresql://marta@officeserver:5433/office"));
    }

    void userPasswordAndDatabaseArePercentDecoded()
    {
        const auto l = StoreLocation::parse(QStringLiteral(
            "postgresql://mar%40ta:p%40ss%2Fw%23rd%3A%25@officeserver:5433/off%20ice"));
        QCOMPARE(l.user(), QStringLiteral("mar@ta"));
        QCOMPARE(l.password(), QStringLiteral("p@ss/w#rd:%"));
        QCOMPARE(l.database(), QStringLiteral("off ice"));
        QCOMPARE(l.shown(), QStringLiteral("postgresql://mar%40ta@officeserver:5433/off%20ice"));
        // Text beyond ASCII is UTF-8, byte by byte.
        QCOMPARE(StoreLocation::parse(QStringLiteral("postgresql://j%C3%BCrgen@h/o")).user(),
                 QStringLiteral("j\u00fcrgen"));
    }

    void aPasswordWithUnencodedSlashHashOrAtIsReadWhole()
    {
        const auto l = StoreLocation::parse(
            QStringLiteral("postgresql://marta:se/cr#e@t@officeserver/office"));
        QCOMPARE(l.user(), QStringLiteral("marta"));
        QCOMPARE(l.password(), QStringLiteral("se/cr#e@t"));
        QCOMPARE(l.host(), QStringLiteral("officeserver"));
        QCOMPARE(l.database(), QStringLiteral("office"));
        QCOMPARE(l.shown(), QStringLiteral("postgresql://marta@officeserver:5432/office"));
    }

    void aPasswordParameterIsAPasswordAndIsNotShown()
    {
        const auto l = StoreLocation::parse(QStringLiteral(
            "postgresql://marta@officeserver/office?password=s%26cret&sslmode=require"));
        QCOMPARE(l.password(), QStringLiteral("s&cret"));
        QCOMPARE(l.parameters(), (QList<QPair<QString, QString>>{
                                     {QStringLiteral("sslmode"), QStringLiteral("require")}}));
        QCOMPARE(l.shown(),
                 QStringLiteral("postgresql://marta@officeserver:5432/office?sslmode=require"));
    }

    void hostPortUserAndDatabaseParametersTakeTheirPlaces()
    {
        const auto l = StoreLocation::parse(
            QStringLiteral("postgresql:///office?host=/var/run/postgresql&user=marta&port=5433"));
        QCOMPARE(l.host(), QStringLiteral("/var/run/postgresql"));
        QCOMPARE(l.user(), QStringLiteral("marta"));
        QCOMPARE(l.port(), 5433);
        QCOMPARE(l.shown(),
                 QStringLiteral("postgresql://marta@:5433/office?host=/var/run/postgresql"));
    }

    void anIpv6HostKeepsItsBrackets()
    {
        const auto l = StoreLocation::parse(QStringLiteral("postgresql://marta@[::1]:5433/office"));
        QCOMPARE(l.host(), QStringLiteral("::1"));
        QCOMPARE(l.port(), 5433);
        QCOMPARE(l.shown(), QStringLiteral("postgresql://marta@[::1]:5433/office"));
    }

    void aDatabaseNameWithADotIsOneName()
    {
        const auto l =
            StoreLocation::parse(QStringLiteral("postgresql://marta@officeserver/office.v2"));
        QCOMPARE(l.database(), QStringLiteral("office.v2"));
        QCOMPARE(l.shown(), QStringLiteral("postgresql://marta@officeserver:5432/office.v2"));
    }

    void aLocationWithoutADatabaseFailsSayingSo_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no slash") << QStringLiteral("postgresql://marta:secret@officeserver")
                                  << QStringLiteral("postgresql://marta@officeserver:5432/");
        QTest::newRow("slash") << QStringLiteral("postgresql://marta:secret@officeserver:5433/")
                               << QStringLiteral("postgresql://marta@officeserver:5433/");
    }

    void aLocationWithoutADatabaseFailsSayingSo()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        const ErrorInfo e = failureOf(location);
        QCOMPARE(e.Number, 5);
        QCOMPARE(e.Source, QStringLiteral("ZebObjects.Store"));
        QString example = shown;
        example.append(QStringLiteral("office"));
        QCOMPARE(e.Description,
                 QStringLiteral("The location \"%1\" names no database: add its name after the "
                                "server, as in \"%2\"")
                     .arg(shown, example));
    }

    void aPortThatIsNotANumberFailsSayingSo_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("letters") << QStringLiteral("54x2");
        QTest::newRow("too big") << QStringLiteral("65536");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("sign") << QStringLiteral("+5432");
    }

    void aPortThatIsNotANumberFailsSayingSo()
    {
        QFETCH(QString, port);
        const ErrorInfo e =
            failureOf(QStringLiteral("postgresql://marta:secret@officeserver:%1/office").arg(port));
        QCOMPARE(e.Number, 5);
        QCOMPARE(e.Description,
                 QStringLiteral("The location \"postgresql://marta@officeserver:%1/office\" names "
                                "the port \"%1\", which is not a number from 1 to 65535")
                     .arg(port));
    }

    void noMessageOfABadLocationHoldsItsPassword()
    {
        for (const QString& location :
             {QStringLiteral("postgresql://marta:Zq9secret@officeserver:x/office"),
              QStringLiteral("postgresql://marta:Zq9secret@officeserver"),
              QStringLiteral("postgresql://marta@officeserver/office?password=Zq9secret&a-b=1"),
              QStringLiteral("postgresql://marta:Zq9/secret@officeserver:x/office")}) {
            const ErrorInfo e = failureOf(location);
            QVERIFY2(e.Number != 0, qPrintable(location));
            QVERIFY2(!e.Description.contains(QStringLiteral("secret")), qPrintable(e.Description));
        }
    }

    void aServerLocationIsMadeFromItsParts()
    {
        QCOMPARE(StoreLocation::server(QStringLiteral("marta"), QStringLiteral("officeserver"),
                                       5433, QStringLiteral("riverside"))
                     .shown(),
                 QStringLiteral("postgresql://marta@officeserver:5433/riverside"));
    }

    void anythingElseNamesAFile()
    {
        const auto l = StoreLocation::parse(QStringLiteral("/home/marta/office.sqlite"));
        QVERIFY(!l.isServer());
        QCOMPARE(l.file(), QStringLiteral("/home/marta/office.sqlite"));
        QCOMPARE(l.shown(), QStringLiteral("/home/marta/office.sqlite"));
    }
};

QTEST_GUILESS_MAIN(TestStoreLocation)
#include "tst_storelocation.moc"
