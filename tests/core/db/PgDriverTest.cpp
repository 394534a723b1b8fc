/*
 * Holds what the session reads and writes on PostgreSQL against Qt's QPSQL driver on the same
 * database. The fixture opens a second, named connection with the details of the test's own
 * session, and the tests run the same work through both: reading values, writing them, and listing
 * a table's columns. Tables are made through the session outside any transaction guard, so the
 * reference connection can see them. The last test needs no database: it connects to a local
 * socket that stays silent and checks how the attempt ends.
 */
#include "core/db/PgConnection.h"
#include "core/db/Session.h"
#include "core/util/Currency.h"
#include "tests/support/DbFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vx;

namespace {

// Session reaches PostgreSQL through libpq; Qt's own driver is the reference
// for what every caller reads: the same statement through both must give
// the same values of the same types.
class PgDriverTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const TVendrixDbConnectionInfo i = info();
        // Qt keeps the connection in a global register under this name until TearDown removes it;
        // each later lookup goes by the name.
        QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("qt_reference"));
        qt.setHostName(i.Server);
        qt.setPort(i.Port.toInt());
        qt.setUserName(i.UserName);
        qt.setDatabaseName(i.Database);
        // NUMERIC values come as text instead of double. 12345678901234.5678 has 18 significant
        // digits, more than a double can keep.
        qt.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(qt.open()) << qt.lastError().text().toStdString();
    }
    // GoogleTest calls this after a skipped or failed set-up too, when the name may not be
    // registered; the lookup then gives an invalid connection and the removal finds nothing. On a
    // normal run the test's queries are already destroyed, which Qt asks for before a connection
    // is removed.
    void TearDown() override
    {
        QSqlDatabase::database(QStringLiteral("qt_reference"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("qt_reference"));
        DbTest::TearDown();
    }
    // The false keeps the lookup from opening a closed connection by itself, so a lost reference
    // shows as an error in the test.
    QSqlDatabase reference() const { return QSqlDatabase::database(QStringLiteral("qt_reference"), false); }
};

TEST_P(PgDriverTest, ValuesReadAsQtsOwnDriverReadsThem)
{
    db().command(QStringLiteral(
        "CREATE TABLE T_TIPOS (ID INTEGER PRIMARY KEY, B BOOLEAN, I2 SMALLINT, I8 BIGINT, N NUMERIC(18,4), "
        "F DOUBLE PRECISION, D DATE, T TIME, TS TIMESTAMP, TZ TIMESTAMPTZ, BY BYTEA, TX TEXT, VC VARCHAR(10), "
        "CH CHAR(5), IV INTERVAL)"));
    // Row 1 has values that a careless conversion would change: an integer above 32 bits, a
    // fraction of a second, a time with an offset, doubled quotes and accented letters. Row 2 is
    // NULL in every column but the key, to compare the type that a NULL is given.
    db().command(QStringLiteral(
        "INSERT INTO T_TIPOS VALUES (1, true, -7, 4294967297, 12345678901234.5678, 0.1, '2024-02-29', "
        "'23:59:58.123', '2024-02-29 10:11:12.345', '2024-02-29 10:11:12.345+02', '\\x00ff27275c'::bytea, "
        "'Pão de queijo ''mineiro''', 'ação', 'ab', '1 day 02:00'), "
        "(2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    const QString select = QStringLiteral("SELECT * FROM T_TIPOS ORDER BY ID");
    QSqlQuery ours = db().exec(select);
    QSqlQuery theirs(reference());
    theirs.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(theirs.exec(select)) << theirs.lastError().text().toStdString();
    const QSqlRecord rec = ours.record();
    ASSERT_EQ(rec.count(), theirs.record().count());
    // Both queries move one row at a time in the same order, thanks to ORDER BY, so a and b below
    // come from the same cell.
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(ours.next());
        ASSERT_TRUE(theirs.next());
        for (int c = 0; c < rec.count(); ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(row + 1).arg(rec.fieldName(c)).toStdString());
            EXPECT_EQ(rec.fieldName(c), theirs.record().fieldName(c));
            EXPECT_EQ(rec.field(c).metaType(), theirs.record().field(c).metaType());
            const QVariant a = ours.value(c), b = theirs.value(c);
            EXPECT_EQ(a.isNull(), b.isNull());
            // PostgreSQL turns unquoted names into lower case, so the column created as I8 is
            // found as i8.
            if (rec.fieldName(c) == u"i8") {
                // Qt gives a positive int8 as unsigned; a key is read as signed.
                EXPECT_EQ(a.toLongLong(), b.toLongLong());
                continue;
            }
            EXPECT_EQ(a.metaType(), b.metaType());
            EXPECT_EQ(a, b);
        }
    }
}

TEST_P(PgDriverTest, BoundValuesArriveAsQtsOwnDriverWroteThem)
{
    db().command(QStringLiteral("CREATE TABLE T_GRAVA (ID INTEGER PRIMARY KEY, B BOOLEAN, I8 BIGINT, "
                                "N NUMERIC(18,4), F DOUBLE PRECISION, D DATE, T TIME, TS TIMESTAMP, TZ TIMESTAMPTZ, "
                                "BY BYTEA, TX VARCHAR(40))"));
    // All values from 0 to 255 once, with the zero byte first: handling the bytes as a C string
    // would cut them to nothing, and the length of 256 checked below would fail.
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    // In the order of the columns after ID. The integer is -(2^53 + 1), which a double would round
    // to -9007199254740992; the amount fills all 18 digits of its column; the text would break the
    // statement if it were pasted into it.
    const QVariantList values = {true,
                                 qint64(-9007199254740993LL),
                                 Currency::parse(u"-98765432109876,5432")->toVariant(),
                                 0.1,
                                 QDate(2024, 2, 29),
                                 QTime(23, 59, 58, 123),
                                 QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 345)),
                                 QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 345), Qt::UTC),
                                 everyByte,
                                 QStringLiteral("x'); DROP TABLE T_GRAVA; --")};
    const QString insert = QStringLiteral("INSERT INTO T_GRAVA (ID, B, I8, N, F, D, T, TS, TZ, BY, TX) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The session writes row 1 and Qt's driver row 2, from the same statement and the same list,
    // so the rows can be compared column by column.
    db().command(insert, QVariantList{1} + values);
    QSqlQuery qt(reference());
    ASSERT_TRUE(qt.prepare(insert));
    qt.addBindValue(2);
    for (const QVariant &v : values)
        qt.addBindValue(v);
    ASSERT_TRUE(qt.exec()) << qt.lastError().text().toStdString();
    db().command(QStringLiteral("INSERT INTO T_GRAVA (ID) VALUES (?)"), {3});
    // Three forms of a missing value, each for a column of another type: a variant without a type
    // for the BOOLEAN, a text made NULL and an invalid date and time.
    db().command(QStringLiteral("UPDATE T_GRAVA SET B = ?, TX = ?, TS = ? WHERE ID = 3"),
                 {QVariant(), QVariant(QMetaType::fromType<QString>()), QDateTime()});

    // Compared on the server, as text, so neither driver's reading is judged.
    // A moment goes to the second it falls in, where Qt's keeps its
    // milliseconds (the schema's columns keep none, and would round them).
    QSqlQuery same = db().exec(QStringLiteral(
        "SELECT a.B IS NOT DISTINCT FROM b.B, a.I8 = b.I8, a.N = b.N, a.F = b.F, a.D = b.D, a.T = b.T, "
        "a.TS = date_trunc('second', b.TS), a.TZ = date_trunc('second', b.TZ), a.BY = b.BY, a.TX = b.TX, a.N::text, a.BY = ?, length(a.BY) "
        "FROM T_GRAVA a, T_GRAVA b WHERE a.ID = 1 AND b.ID = 2"), {everyByte});
    // The time 10:11:12.345 in row 2 is cut to 10:11:12 by date_trunc before it is compared with
    // row 1.
    ASSERT_TRUE(same.next());
    // Columns 0 to 9 are the ten comparisons. A value lost as NULL on either side makes the equals
    // sign give NULL, which reads as false, so it fails here as well.
    for (int c = 0; c < 10; ++c)
        EXPECT_TRUE(same.value(c).toBool()) << "column " << c;
    // The server's own text of the number: the comma given to parse has become a point and no
    // digit is lost.
    EXPECT_EQ(same.value(10).toString(), u"-98765432109876.5432");
    EXPECT_TRUE(same.value(11).toBool());
    EXPECT_EQ(same.value(12).toInt(), 256);
    same.finish();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_GRAVA WHERE ID = 3 AND B IS NULL AND TX IS NULL "
                                         "AND TS IS NULL")).toInt(), 1);
}

TEST_P(PgDriverTest, TheCataloguesRecordOfATableListsItsColumns)
{
    db().command(QStringLiteral("CREATE TABLE T_CAT (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), VALOR NUMERIC(9,2))"));
    // The catalogue holds the unquoted name T_CAT in lower case, so it is asked for that way.
    const QSqlRecord ours = db().database().record(QStringLiteral("t_cat"));
    const QSqlRecord theirs = reference().record(QStringLiteral("t_cat"));
    ASSERT_EQ(ours.count(), 3);
    ASSERT_EQ(theirs.count(), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(ours.fieldName(c), theirs.fieldName(c));
        EXPECT_EQ(ours.field(c).metaType(), theirs.field(c).metaType());
        // The key is NOT NULL and the other two columns are not, so both answers are covered.
        EXPECT_EQ(ours.field(c).requiredStatus(), theirs.field(c).requiredStatus());
    }
    EXPECT_EQ(ours.field(1).length(), 30);
    // An unknown table gives an empty record and no exception.
    EXPECT_TRUE(db().database().record(QStringLiteral("nao_existe")).isEmpty());
    EXPECT_TRUE(db().database().tables().contains(QStringLiteral("t_cat")));
}

// PostgreSQL alone, because the reference connection uses the QPSQL driver.
INSTANTIATE_TEST_SUITE_P(Engines, PgDriverTest, ::testing::Values(Dialect::Engine::PostgreSQL), test::engineName);

// A server that takes the connection and never answers: the attempt ends
// after the time-out with a text that says so, and no server code.
TEST(PgConnection, AServerThatNeverAnswersEndsTheAttemptAtTheTimeOut)
{
    const int escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(escuta, 0);
    // The port stays 0, so the kernel picks a free one at bind and parallel runs do not clash;
    // getsockname then writes the chosen port back into the same structure.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Must hold the size of the structure before getsockname, which reads it as the room available
    // and then overwrites it.
    socklen_t tamanho = sizeof a;
    ASSERT_EQ(::bind(escuta, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    // Listening without ever accepting: the handshake completes in the
    // kernel, the start-up message gets no reply.
    ASSERT_EQ(::listen(escuta, 4), 0);
    ASSERT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr *>(&a), &tamanho), 0);
    pg::Connection c;
    pg::Connection::Settings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = ntohs(a.sin_port);
    s.database = QStringLiteral("vendrix");
    s.user = QStringLiteral("webuser");
    s.connectTimeout = 1;
    // Starts filled, so that finding it empty afterwards proves that open cleared it.
    QString erro, codigo = QStringLiteral("x");
    EXPECT_FALSE(c.open(s, &erro, &codigo));
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(erro.contains(QStringLiteral("timeout expired"))) << erro.toStdString();
    // The port was chosen at run time, so it can only have come from the settings passed in.
    EXPECT_TRUE(erro.contains(QString::number(s.port))) << erro.toStdString();
    EXPECT_TRUE(codigo.isEmpty());
    ::close(escuta);
}

} // namespace
