// The office's store under real conditions: writes of what is stored already, a commit whose
// answer is lost, a network that goes silent, a lost connection's statements, a refused
// password, and database names the server reads differently than people do. A proxy between
// the store and the test's own server (zeb_pgproxy) cuts the connection or goes silent on
// command; only 127.0.0.1 is used.
#include "rules/textkind.h"
#include "pgserver.h"
#include "rawdatabase.h"
#include "store/jobcontents.h"
#include "sampleoffice/sampleoffice.h"
#include "store/store.h"
#include "store/storebom.h"
#include "store/storecustomers.h"
#include "store/storejob.h"
#include "store/storelabels.h"
#include "store/storelineitems.h"
#include "store/storesubmittal.h"
#include "store/storetextobjects.h"
#include "support/testsupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace ZebObjects;

namespace {

using ZebTest::failureOf;

// The proxy program between the store and the server.
class Proxy {
public:
    explicit Proxy(int serverPort)
    {
        m_process.start(QStringLiteral(ZEB_PGPROXY),
                        {QString::number(serverPort), QStringLiteral("60")});
        const QByteArray line = readLine();
        if (line.startsWith("port "))
            m_port = line.mid(5).toInt();
    }
    ~Proxy()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    int port() const { return m_port; }
    // Arms a command; true once the proxy has taken it.
    bool command(const QByteArray& command)
    {
        m_process.write(command + '\n');
        return readLine() == "ok " + command;
    }
    // What the proxy said it did.
    QByteArray said() { return readLine(); }

private:
    QByteArray readLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return m_process.readAllStandardError();
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    int m_port = 0;
};

QString withPort(QString location, int port)
{
    static const QRegularExpression serverPort(QStringLiteral(":\\d+/"));
    return location.replace(serverPort, QStringLiteral(":%1/").arg(port));
}

// The fixed part of a failure's text, up to the cause in parentheses that the client library
// words.
QString withoutCause(const QString& description)
{
    const qsizetype open = description.lastIndexOf(QStringLiteral(" ("));
    return open < 0 ? description : description.left(open);
}

// Messages of Qt and its drivers while it lives.
class Messages {
public:
    Messages()
    {
        s_messages.clear();
        s_previous = qInstallMessageHandler(&Messages::record);
    }
    ~Messages() { qInstallMessageHandler(s_previous); }
    QStringList all() const { return s_messages; }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        s_messages.append(text);
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QStringList s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};

Store::Options quickTimeouts()
{
    Store::Options o;
    o.busyTimeoutMs = 1000;
    o.answerTimeoutMs = 2000;
    o.idleInTransactionTimeoutMs = 1000;
    o.connectTimeoutSeconds = 2;
    return o;
}

// An office opened through a proxy of its own, with its job's cover letter paragraphs.
struct ThroughProxy {
    ThroughProxy(int serverPort, const QString& office)
        : location(office), proxy(serverPort), through(withPort(location, proxy.port())),
          store(Store::open(through, Store::OpenMode::OpenExisting, quickTimeouts())),
          job(store->openJob(store->jobs().front().id)), paragraphs(job->coverLetterParagraphs())
    { }

    const QString location;
    Proxy proxy;
    const QString through;
    const std::shared_ptr<Store> store;
    const std::shared_ptr<StoreJob> job;
    const std::shared_ptr<StoreTextObjects> paragraphs;
};

}  // namespace

class TestStoreServerFaults : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<PgServer> m_server;

    PgServer& server()
    {
        if (!m_server)
            m_server = std::make_unique<PgServer>();
        return *m_server;
    }
    bool serverRuns()
    {
        if (server().isRunning())
            return true;
        qWarning("The store on PostgreSQL cannot be tested: %s", qPrintable(server().error()));
        return false;
    }
    // A new office database with the Riverside job in it; its location.
    QString newOffice()
    {
        const QString location = server().location(server().newDatabaseName());
        const auto store = Store::open(location);
        store->createJob(SampleOffice::riverside());
        return location;
    }
    QString databaseOf(const QString& location)
    {
        return location.mid(location.lastIndexOf(QLatin1Char('/')) + 1);
    }
    // How many texts of the office read text, seen from a connection of the test's own.
    int textsReading(const QString& location, const QString& text)
    {
        RawDatabase raw(server().port(), databaseOf(location));
        return raw.value(QStringLiteral("SELECT COUNT(*) FROM texts WHERE text = '%1'").arg(text))
            .toInt();
    }

private slots:
    void cleanupTestCase() { m_server.reset(); }

    void writingTheValuesAlreadyStoredChangesNothing_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    void writingTheValuesAlreadyStoredChangesNothing()
    {
        QFETCH(bool, onServer);
        if (onServer && !serverRuns())
            QFAIL("no server");
        const QString location =
            onServer
                ? server().location(server().newDatabaseName())
                : m_dir.filePath(QStringLiteral("same-%1.sqlite").arg(QTest::currentDataTag()));
        std::shared_ptr<Store> store = Store::open(location);
        store->setIssuedByNames(SampleOffice::issuedByNames());
        store->setSearchContextValue(QStringLiteral("Riverside"));
        const qint64 jobId = store->createJob(SampleOffice::riverside());
        // Every collection a job has, made before the count starts.
        {
            auto job = store->openJob(jobId);
            job->coverLetterParagraphs();
            job->coverLetterRemarks();
            job->bom()->DefaultRemarks();
        }
        store->library(TextKind::CoverLetterParagraph);

        // What the database has committed, seen from another connection.
        std::unique_ptr<RawDatabase> raw =
            onServer ? std::make_unique<RawDatabase>(server().port(), databaseOf(location))
                     : std::make_unique<RawDatabase>(location);
        const auto witness = [&] {
            if (!onServer)
                return raw->value(QStringLiteral("PRAGMA data_version")).toLongLong();
            qint64 rowsWrittenSince = 0;
            for (const char* table : {"submittals", "cover_letters", "texts", "text_collections",
                                      "boms", "label_fields", "line_items", "submittal_customers",
                                      "issuers", "settings", "recipients"})
                rowsWrittenSince += raw->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE "
                                                              "xmin::text::bigint > %2")
                                                   .arg(QLatin1String(table))
                                                   .arg(m_baseline))
                                        .toLongLong();
            return rowsWrittenSince;
        };
        if (onServer)
            m_baseline = raw->value(QStringLiteral("SELECT txid_current()")).toLongLong();
        const qint64 before = witness();
        const quint64 commits = store->commitCount();

        auto job = store->openJob(jobId);
        auto s = job->submittal();
        auto paragraphs = job->coverLetterParagraphs();
        auto bom = job->bom();
        QSignalSpy submittalEvents(s.get(), &Submittal::IssuedByChanged);
        QSignalSpy dateEvents(s.get(), &Submittal::SubmittalDateChanged);
        QSignalSpy coverEvents(s.get(), &Submittal::CoverLetterChanged);
        QSignalSpy bomEvents(s.get(), &Submittal::BOMChanged);
        QSignalSpy labelEvents(s.get(), &Submittal::LabelsChanged);
        QSignalSpy purposeEvents(s.get(), &Submittal::SubmittalPurposeChanged);
        QSignalSpy textEvents(paragraphs.get(), &TextObjects::Changed);

        s->setIssuedBy(s->IssuedBy());
        s->setSubmittalDate(s->SubmittalDate());
        s->setIncludeCoverLetter(s->IncludeCoverLetter());
        s->setIncludeBOM(s->IncludeBOM());
        s->setIncludeLabels(s->IncludeLabels());
        s->setSubmittalPurpose(s->SubmittalPurpose());
        s->SelectPurpose(s->SubmittalPurposeIndex());
        auto letter = s->CoverLetter();
        letter->setIncludeLogo(letter->IncludeLogo());
        letter->setIncludeDefaultParagraphs(letter->IncludeDefaultParagraphs());
        letter->setIncludeRemarks(letter->IncludeRemarks());
        letter->setSeparateLetters(letter->SeparateLetters());
        paragraphs->setTextObjectType(paragraphs->TextObjectType());
        for (const auto& t : paragraphs->Enumerate()) {
            t->setText(t->Text());
            t->setSelected(t->Selected());
        }
        paragraphs->SaveOrder();
        bom->setIncludeQuantity(bom->IncludeQuantity());
        bom->setIncludeType(bom->IncludeType());
        bom->setIncludeDefaultRemarks(bom->IncludeDefaultRemarks());
        bom->setIncludeBrand(bom->IncludeBrand());
        bom->setIncludeManufacturer(bom->IncludeManufacturer());
        bom->setIncludeCatalogNumber(bom->IncludeCatalogNumber());
        bom->setIncludeDescription(bom->IncludeDescription());
        bom->setIncludeLineComments(bom->IncludeLineComments());
        bom->setIncludeMTO(bom->IncludeMTO());
        bom->setIncludeGroupCodes(bom->IncludeGroupCodes());
        for (const auto& f : job->labels()->LabelFields()->Enumerate())
            f->setPrintOrder(f->PrintOrder());
        for (const auto& l : job->lineItems()->Enumerate())
            l->setSelected(l->Selected());
        for (const auto& c : job->customers()->Enumerate())
            c->setIncluded(c->Included());
        store->setIssuedByNames(store->issuedByNames());
        store->setSearchContextValue(store->searchContextValue());
        store->library(TextKind::CoverLetterParagraph);
        store->openJob(jobId)->coverLetterRemarks();

        QCOMPARE(store->commitCount(), commits);
        QCOMPARE(witness(), before);
        QCOMPARE(submittalEvents.count() + dateEvents.count() + coverEvents.count()
                     + bomEvents.count() + labelEvents.count() + purposeEvents.count(),
                 0);
        // SaveOrder is a command: it raises its events whatever the order was.
        QCOMPARE(textEvents.count(), 1);

        // A real change is still written, committed and announced by its event.
        s->setIssuedBy(QStringLiteral("Someone Else"));
        QCOMPARE(store->commitCount(), commits + 1);
        QCOMPARE(submittalEvents.count(), 1);
        QVERIFY(witness() != before);
    }

    void aCommitWhoseAnswerIsCutOffIsToldSavedAndWrittenOnce()
    {
        if (!serverRuns())
            QFAIL("no server");
        ThroughProxy office(server().port(), newOffice());
        auto& [location, proxy, through, store, job, paragraphs] = office;
        QVERIFY(proxy.port() != 0);
        const qint32 count = paragraphs->Count();
        QSignalSpy added(paragraphs.get(), &TextObjects::ItemAdded);

        QVERIFY(proxy.command("cut-after-commit"));
        const ErrorInfo e =
            failureOf([&] { paragraphs->Add(QStringLiteral("Written once."), true); });
        QCOMPARE(proxy.said(), QByteArray("cut"));
        QVERIFY2(e.Number == 0, qPrintable(e.Description));
        QCOMPARE(added.count(), 1);
        QCOMPARE(textsReading(location, QStringLiteral("Written once.")), 1);
        QCOMPARE(paragraphs->Count(), count + 1);
        RawDatabase raw(server().port(), databaseOf(location));

        // A value's write the same way, and the connection goes on working.
        auto s = job->submittal();
        QSignalSpy issuer(s.get(), &Submittal::IssuedByChanged);
        QVERIFY(proxy.command("cut-after-commit"));
        s->setIssuedBy(QStringLiteral("Avery Lindqvist"));
        QCOMPARE(proxy.said(), QByteArray("cut"));
        QCOMPARE(issuer.count(), 1);
        QCOMPARE(raw.value(QStringLiteral("SELECT issued_by FROM submittals")).toString(),
                 QStringLiteral("Avery Lindqvist"));
        s->setIncludeBOM(!s->IncludeBOM());
    }

    void aCommitThatNeverReachedTheServerIsToldNotSaved()
    {
        if (!serverRuns())
            QFAIL("no server");
        ThroughProxy office(server().port(), newOffice());
        auto& [location, proxy, through, store, job, paragraphs] = office;
        const qint32 count = paragraphs->Count();
        QSignalSpy added(paragraphs.get(), &TextObjects::ItemAdded);

        QVERIFY(proxy.command("drop-commit"));
        const ErrorInfo e =
            failureOf([&] { paragraphs->Add(QStringLiteral("Never saved."), true); });
        QCOMPARE(proxy.said(), QByteArray("dropped"));
        QCOMPARE(e.Number, 68);
        QCOMPARE(
            e.Description,
            QStringLiteral("The database server of \"%1\" lost the connection before the change "
                           "was saved, so nothing of it was saved; make the change again")
                .arg(through));
        QCOMPARE(added.count(), 0);
        QCOMPARE(textsReading(location, QStringLiteral("Never saved.")), 0);
        // Made again, it is there once.
        paragraphs->Add(QStringLiteral("Never saved."), true);
        QCOMPARE(paragraphs->Count(), count + 1);
        QCOMPARE(textsReading(location, QStringLiteral("Never saved.")), 1);
    }

    void aCommitWhoseAnswerNeverComesIsLookedUpAndToldSaved()
    {
        if (!serverRuns())
            QFAIL("no server");
        ThroughProxy office(server().port(), newOffice());
        auto& [location, proxy, through, store, job, paragraphs] = office;
        QSignalSpy added(paragraphs.get(), &TextObjects::ItemAdded);

        QVERIFY(proxy.command("silent-after-commit"));
        const ErrorInfo e =
            failureOf([&] { paragraphs->Add(QStringLiteral("Answer lost."), true); });
        QCOMPARE(proxy.said(), QByteArray("silent"));
        QCOMPARE(e.Number, 0);
        QCOMPARE(added.count(), 1);
        QCOMPARE(textsReading(location, QStringLiteral("Answer lost.")), 1);
    }

    void aCommitWhoseOutcomeCannotBeLearnedMayHaveBeenSavedAndSaysWhatToCheck()
    {
        if (!serverRuns())
            QFAIL("no server");
        ThroughProxy office(server().port(), newOffice());
        auto& [location, proxy, through, store, job, paragraphs] = office;

        // The answer never comes and the server cannot be reached again in time.
        QVERIFY(proxy.command("gone-after-commit"));
        const ErrorInfo e = failureOf([&] { paragraphs->Add(QStringLiteral("Unknown."), true); });
        QCOMPARE(proxy.said(), QByteArray("silent"));
        QCOMPARE(e.Number, 68);
        QCOMPARE(withoutCause(e.Description),
                 QStringLiteral("The database server of \"%1\" did not confirm the change: the "
                                "connection was lost after it was sent, and whether it was saved "
                                "cannot be known now. It may have been saved: once the server "
                                "answers again, refresh (F5) and check before making it again")
                     .arg(through));
        QVERIFY(!e.Description.contains(QStringLiteral("nothing was saved")));
        // It was, in fact.
        QCOMPARE(textsReading(location, QStringLiteral("Unknown.")), 1);
    }

    void aWorkstationGoneSilentHoldingTheWriteLockLetsItGoWithinTheTimeouts()
    {
        if (!serverRuns())
            QFAIL("no server");
        ThroughProxy office(server().port(), newOffice());
        auto& [location, proxy, through, silent, job, paragraphs] = office;

        QVERIFY(proxy.command("silent-after-lock"));
        // The call returns with a clear message once the answer is overdue (2 + 2 seconds)...
        const ErrorInfo e = failureOf([&] { paragraphs->Add(QStringLiteral("Frozen."), true); });
        QCOMPARE(proxy.said(), QByteArray("silent"));
        QCOMPARE(e.Number, 68);
        QCOMPARE(e.Description,
                 QStringLiteral("The database server of \"%1\" cannot be reached, so nothing was "
                                "read or saved; work goes on once the server answers again (no "
                                "answer within 4 seconds)")
                     .arg(through));
        // ...and by then the server has ended the silent session (1 second idle in its
        // transaction), so the write lock is free for every other workstation.
        RawDatabase raw(server().port(), databaseOf(location));
        QCOMPARE(
            raw.value(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory'"))
                .toInt(),
            0);
        const auto other = Store::open(location, Store::OpenMode::OpenExisting, quickTimeouts());
        other->openJob(other->jobs().front().id)
            ->submittal()
            ->setIssuedBy(QStringLiteral("Dana Whitcomb"));
        QCOMPARE(textsReading(location, QStringLiteral("Frozen.")), 0);
        // The silent workstation works again on a new connection.
        paragraphs->Add(QStringLiteral("Thawed."), true);
        QCOMPARE(textsReading(location, QStringLiteral("Thawed.")), 1);
    }

    void aLostConnectionLetsGoOfItsStatementsWithoutAWord()
    {
        if (!serverRuns())
            QFAIL("no server");
        const QString location = newOffice();
        Messages messages;
        {
            const auto store = Store::open(location, Store::OpenMode::OpenExisting);
            auto job = store->openJob(store->jobs().front().id);
            // Statements of every kind are prepared and kept.
            for (const auto& l : job->lineItems()->Enumerate())
                l->Description();
            job->submittal()->setIssuedBy(QStringLiteral("Dana Whitcomb"));
            RawDatabase raw(server().port(), databaseOf(location));
            QVERIFY(raw.exec(
                QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                               "WHERE datname = current_database() AND pid <> pg_backend_pid()")));
            // The next read finds the connection lost, makes it again and answers.
            QCOMPARE(job->submittal()->IssuedBy(), QStringLiteral("Dana Whitcomb"));
            QCOMPARE(job->lineItems()->Count(), qint16(SampleOffice::riverside().lines.size()));
        }
        QCOMPARE(messages.all().filter(QStringLiteral("Unable to free statement")), QStringList());
        QCOMPARE(messages.all().filter(QStringLiteral("still in use")), QStringList());
    }

    void aWrongOrMissingPasswordIsSaidSoWithoutThePassword()
    {
        if (!serverRuns())
            QFAIL("no server");
        RawDatabase admin(server().port(), QStringLiteral("postgres"));
        const QString database = server().newDatabaseName();
        admin.exec(QStringLiteral("CREATE ROLE zeb_password NOLOGIN"));
        QVERIFY(admin.exec(
            QStringLiteral("CREATE ROLE marta LOGIN PASSWORD 'Right-Zq9' IN ROLE zeb_password")));
        QVERIFY(admin.exec(QStringLiteral("CREATE DATABASE %1 OWNER marta").arg(database)));
        const QString shown =
            QStringLiteral("postgresql://marta@127.0.0.1:%1/%2").arg(server().port()).arg(database);
        for (const QString& password : {QStringLiteral(":Wrong-Zq9"), QString()}) {
            const QString location = QStringLiteral("postgresql://marta%1@127.0.0.1:%2/%3")
                                         .arg(password)
                                         .arg(server().port())
                                         .arg(database);
            for (const auto mode : {Store::OpenMode::OpenExisting, Store::OpenMode::OpenOrCreate}) {
                const ErrorInfo e = failureOf([&] { Store::open(location, mode); });
                QCOMPARE(e.Number, 70);
                QCOMPARE(
                    withoutCause(e.Description),
                    QStringLiteral("The database server of \"%1\" refused the user \"marta\": the "
                                   "password is wrong or missing. Give the right password in "
                                   "~/.pgpass or in the location, or ask whoever runs the server")
                        .arg(shown));
                QVERIFY(!e.Description.contains(QStringLiteral("Zq9")));
            }
        }
        const auto store =
            Store::open(QStringLiteral("postgresql://marta:Right-Zq9@127.0.0.1:%1/%2")
                            .arg(server().port())
                            .arg(database));
        QCOMPARE(store->path(), shown);
        QVERIFY(store->isEmpty());
    }

    void aServerThatCannotBeReachedAtTheStartPromisesNothing()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const int closed = probe.serverPort();
        probe.close();
        const QString location =
            QStringLiteral("postgresql://zeb:Zq9@127.0.0.1:%1/office").arg(closed);
        const ErrorInfo e =
            failureOf([&] { Store::open(location, Store::OpenMode::OpenExisting); });
        QCOMPARE(e.Number, 68);
        QCOMPARE(withoutCause(e.Description),
                 QStringLiteral("The database server of \"postgresql://zeb@127.0.0.1:%1/office\" "
                                "cannot be reached, so the office cannot be opened; check the "
                                "location and that the server runs, then start again")
                     .arg(closed));
        QVERIFY(!e.Description.contains(QStringLiteral("Zq9")));
    }

    void aDatabaseNameWithADotIsMadeAndOpened()
    {
        if (!serverRuns())
            QFAIL("no server");
        const QString location =
            QStringLiteral("postgresql://zeb@127.0.0.1:%1/office.v2").arg(server().port());
        {
            const auto store = Store::open(location);
            QVERIFY(store->isEmpty());
            QCOMPARE(store->path(), location);
            store->createJob(SampleOffice::smallJob());
        }
        QCOMPARE(Store::open(location, Store::OpenMode::OpenExisting)->jobs().size(), 1);
        RawDatabase admin(server().port(), QStringLiteral("postgres"));
        QCOMPARE(admin
                     .value(QStringLiteral(
                         "SELECT COUNT(*) FROM pg_database WHERE datname = 'office.v2'"))
                     .toInt(),
                 1);
    }

    void aLocationWithoutADatabaseOrWithABadPortFailsBeforeAnyConnection()
    {
        const ErrorInfo none =
            failureOf([] { Store::open(QStringLiteral("postgresql://zeb:Zq9@127.0.0.1:5432")); });
        QCOMPARE(none.Number, 5);
        QCOMPARE(
            none.Description,
            QStringLiteral("The location \"postgresql://zeb@127.0.0.1:5432/\" names no database: "
                           "add its name after the server, as in "
                           "\"postgresql://zeb@127.0.0.1:5432/office\""));
        const ErrorInfo port = failureOf(
            [] { Store::open(QStringLiteral("postgresql://zeb:Zq9@127.0.0.1:fivefour/office")); });
        QCOMPARE(port.Number, 5);
        QCOMPARE(
            port.Description,
            QStringLiteral("The location \"postgresql://zeb@127.0.0.1:fivefour/office\" names the "
                           "port \"fivefour\", which is not a number from 1 to 65535"));
    }

private:
    qint64 m_baseline = 0;
};

QTEST_GUILESS_MAIN(TestStoreServerFaults)
#include "tst_storeserverfaults.moc"
