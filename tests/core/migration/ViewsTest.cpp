/*
 * Reads the database's views over one fixed set of rows and compares the results as text. SetUp
 * builds the full schema through the normal update and inserts the shop, then linhas() runs a
 * query and turns each row into fields joined by bars. The expected lines are worked out by hand
 * from the inserted figures, so changing one insert can alter the results of several tests.
 * Queries returning more than one row carry an ORDER BY, as the comparison depends on row order.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <cmath>

// GoogleTest finds PrintTo through the argument's namespace, so it has to sit where QString lives,
// including in a Qt built with its own namespace. Without it a failed comparison would not show
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vx;

namespace {

// One small shop on a new database: a sale with a sold, a returned and a
// service line, two live invoices and a cancelled one, a sale of a
// salesperson kept out of the takings, stock balances with reservations,
// a rented car. Every view is read with the same query on both engines and
// must give the same rows, written here once.
class ViewsTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OpcoesDaAtualizacao o;
        AtualizarEstruturaDoBanco(db(), o);
        // Thirty days from today keeps the rental running on whatever day the test is executed; a
        // fixed date would one day expire and change the expected state.
        const QString hoje30 = QDate::currentDate().addDays(30).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const QStringList fixture = {
            "INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA')",
            "INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU) VALUES (1, 'GRAOS', 3)",
            "INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN, PRECO, CUSTO, VALCMP, CDGRUIT, PRECOMIN, "
            "PERCOM) VALUES (10, 1, 'ARROZ', 'UN', 'N', 12, 4, 5, 1, 8, 2)",
            "INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN) VALUES (11, 1, 'INSTALACAO', 'UN', 'S')",
            "INSERT INTO T_VENDE (CDVEN, DEVEN, TPCOMVEN, PCOMVEN) VALUES (5, 'ANA', 'V', 10)",
            "INSERT INTO T_VENDE (CDVEN, DEVEN, NAOSOMAFAT) VALUES (6, 'BIA', 'S')",
            "INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI) VALUES (7, 1, 'JOAO', 'CAMPINAS', 'SP')",
            "INSERT INTO T_FPGTO2 (CDFPGTO) VALUES (3)",
            "INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, STATUS_V, RESTRINGE_V, "
            "TOTVEN_V) VALUES (100, 1, 7, 1, 5, 3, 'E', 'N', 27)",
            "INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, STATUS_V, RESTRINGE_V, "
            "TOTVEN_V) VALUES (101, 1, 7, 1, 6, 3, 'E', 'N', 10)",
            "INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, STATUS_V, RESTRINGE_V, "
            "TOTVEN_V) VALUES (102, 1, 7, 1, 5, 3, 'E', 'N', 10)",
            "INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
            "PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
            "(1, 100, 1, 1, 10, 1, 3, 10, 10, 'S', 4, 5, 1.5, 0.5, 5, 'N'), "
            "(2, 100, 1, 1, 10, 1, 3, 10, 10, 'E', 4, 5, 1.5, 0.5, 5, 'N'), "
            "(3, 100, 1, 1, 11, 1, 1, 50, 0, 'S', 20, 0, 3, 2, 5, 'S'), "
            "(4, 101, 1, 1, 10, 1, 1, 12, 0, 'S', 4, 5, 0, 0, 6, 'N')",
            "INSERT INTO T_NFS (AUTOCOD, NUMNF, NRVEN, CDCLI, ST, EMIS) VALUES (1, 500, 100, 7, 'A', '2026-01-01 10:00:00'), "
            "(2, 501, 100, 7, NULL, '2026-01-02 10:00:00'), (3, 502, 100, 7, 'C', '2026-01-03 10:00:00')",
            "INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, CDITEM, REGITSVEN, CFOP, CODCST, QTDE) VALUES "
            "(1, 1, 1, 10, 1, '9999', '0', 3), (2, 2, 1, 10, 1, '5102', '40', 3), (3, 3, 1, 10, 1, '1111', '0', 3)",
            // The order's own titles count (number and company, not cancelled):
            // a cancelled one and another company's title of 101 do not.
            "INSERT INTO T_REC (AUTOCOD, NRVEN, EMPVEN, VALTIT, STATIT) VALUES (1, 100, 1, 20, 'A'), "
            "(2, 102, 1, 9.95, 'A'), (3, 101, 1, 10, 'C'), (4, 101, 2, 10, 'A')",
            // A new product gets zero balances from the database itself; the
            // shop's figures replace them.
            "DELETE FROM T_SALDOIT",
            "INSERT INTO T_SALDOIT (CDSALDOIT, CDITEM, CDEMP, EMPITEM, SALDO) VALUES (1, 10, 1, 1, 50), (2, 10, 2, 1, 20)",
            "INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) VALUES (10, 1, 2, 5, 'A'), (10, 1, 2, 100, 'F')",
            "INSERT INTO T_MOVEST (NRLAN, NUMDOC, CDITEM, CDEMP, QTDE, ESPECIE, ST) VALUES (1, 100, 10, 1, 3, 'V', 'S'), "
            "(2, 100, 10, 1, 3, 'V', 'S'), (3, 100, 10, 1, 3, 'V', 'S')",
            "INSERT INTO T_AUTOMOVEL (CODIGO, DESCRICAO, PLACA) VALUES (1, 'CARRO', 'ABC1234')",
            "INSERT INTO T_IMOVEL (CODIGO, DESCRICAO, BAIRRO) VALUES (1, 'CASA', 'CENTRO')",
        };
        for (const QString &sql : fixture)
            db().command(sql);
        // Kept apart from the list because the end date is computed and so passed as a bound
        // value.
        db().command(QStringLiteral("INSERT INTO T_LOCACAO (AUTOCOD, PROPRIEDADE, STATUSLOC, DTINICIO, DTFINAL, "
                                    "TIPODEPROPRIEDADE) VALUES (1, 1, 'A', '2026-01-01 00:00:00', ?, ?)"),
                     {hoje30, QStringLiteral("AUTOMÓVEL")});
    }

    // The rows as text, alike on both engines: a whole number without
    // decimals, any other with two, a date without its time, NULL spelled
    // out. Codes with leading zeros stay text.
    QStringList linhas(const QString &sql)
    {
        // Catches dates that arrive as text instead of as a date type. The pattern is anchored, so
        // a longer text that merely contains a date is not cut.
        static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d([ T].*)?$"));
        // A zero followed by another digit marks a code: 040 stays as it is, whereas 0.5 has a
        // point after the zero and is treated as a number.
        static const QRegularExpression codigo(QStringLiteral("^0\\d"));
        QSqlQuery q = db().exec(sql);
        QStringList out;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                const QString texto = v.typeId() == QMetaType::QDateTime
                    ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"))
                    : v.toString();
                bool numero = false;
                const double d = texto.toDouble(&numero);
                // Tested first, since a NULL turns into an empty text and could no longer be told
                // from one. Dates come before numbers, and the fallback keeps whatever is neither.
                if (v.isNull())
                    campos << QStringLiteral("NULL");
                else if (data.match(texto).hasMatch())
                    campos << texto.left(10);
                else if (numero && !codigo.match(texto).hasMatch())
                    campos << (qAbs(d - std::round(d)) < 0.005 ? QString::number(qint64(std::round(d)))
                                                              : QString::number(d, 'f', 2));
                else
                    campos << texto;
            }
            out << campos.join(u'|');
        }
        // No rows gives an empty list, which differs from a list holding one line of NULL fields.
        return out;
    }
};

TEST_P(ViewsTest, TakingsCountSoldReturnedAndServiceLinesOnTheLatestLiveInvoice)
{
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrven_v, cditem, ST, Totalven, TotalDev, custo, compra, icms, CustOp, "
                                    "Comissao, PrecoPraticado, cfop, STNF, sldatual FROM v_fatgeral "
                                    "ORDER BY nrven_v, cditem, ST DESC")),
              (QStringList{"100|10|V|27|0|12|15|1.50|0.50|2.70|9|5102|NULL|70",
                           "100|10|D|0|27|-12|-15|-1.50|-0.50|-2.70|9|NULL|NULL|70",
                           "100|11|V|50|0|0|0|0|2|5|50|NULL|NULL|NULL"}));
}

TEST_P(ViewsTest, SalespersonShareOfASale)
{
    // Sale 100 comes to 27 sold - 27 returned + 50 service = 50, all by salesperson 5, hence 100
    // %. Sale 101 stays out here too.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrven_v, cdven_iv, Totalven, Total, PercVend FROM "
                                    "v_PercentualdoAtendimentodoVendedorNaVenda ORDER BY nrven_v")),
              QStringList{"100|5|50|50|100"});
}

TEST_P(ViewsTest, UnbilledOrdersLeaveOutShortfallsOfTenCentsOrLess)
{
    // Order 100 lacks 27 - 20 = 7 and is listed. Order 101 lacks all 10, as its titles are
    // cancelled or belong to company 2. Order 102 lacks 10 - 9.95 = 0.05 and is left out.
    // Salesperson 6 does appear here, unlike in the takings.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrven_v, decli, deven, totven_v, Receber FROM viewpedidosnaofaturados "
                                    "ORDER BY nrven_v")),
              (QStringList{"100|JOAO|ANA|27|20", "101|JOAO|BIA|10|0"}));
}

TEST_P(ViewsTest, AnUnbilledOrderNamesItsCustomerOfItsOwnCompany)
{
    // The order's customer is code 7 of company 2, which is not registered:
    // company 1's customer 7 is someone else.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, STATUS_V, "
                                "RESTRINGE_V, TOTVEN_V) VALUES (103, 1, 7, 2, 5, 3, 'E', 'N', 15)"));
    // Order 103 must still be listed, with a NULL name: dropping the row would hide an order, and
    // matching on the customer code alone would show JOAO. Order 100 is the control that does find
    // its customer.
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrven_v, decli FROM viewpedidosnaofaturados WHERE nrven_v IN (100, 103) "
                                    "ORDER BY nrven_v")),
              (QStringList{"100|JOAO", "103|NULL"}));
}

TEST_P(ViewsTest, StockPerCompanyIsNetOfOpenReservations)
{
    // The open reservation of 5 was asked for by company 2 and comes off its balance: 20 - 5 = 15.
    // The one of 100 has status F and does not count. The general balance is 50 + 15 = 65,
    // repeated on both rows.
    EXPECT_EQ(linhas(QStringLiteral("SELECT cditem, empsaldo, SaldoGeral, SaldoLocal, referencia FROM "
                                    "ViewSaldoEstPorEmp ORDER BY cditem, empsaldo")),
              (QStringList{"10|1|65|50|NULL", "10|2|65|15|NULL"}));
}

TEST_P(ViewsTest, RentedCarShowsItsContract)
{
    // The car and the house both have code 1, and the contract names only that code and a type.
    // The type must take part in the match: the car gets the start date and status A, the house a
    // NULL date and L. NUMSERIE shows the plate for one and the district for the other.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, NUMSERIE, CONTRATOS, TIPODEPROPRIEDADE, DTINICIO, ST FROM "
                                    "v_Propriedades ORDER BY TIPODEPROPRIEDADE")),
              (QStringList{QStringLiteral("1|ABC1234|1|AUTOMÓVEL|2026-01-01|A"),
                           QStringLiteral("1|CENTRO|1|IMÓVEL|NULL|L")}));
}

TEST_P(ViewsTest, FiscalLinesWriteTheSituationCodeWithThreeDigits)
{
    // Stored codes 0 and 40 come out as 000 and 040, which linhas() keeps as text. Invoice 501 has
    // a NULL status and is shown as A, while the cancelled 502 is missing.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOTA, CDITEM, CST, CFOP, ST, ES, DESCRICAO FROM V_NOTAS_FISCAIS_ES "
                                    "ORDER BY NOTA")),
              (QStringList{"500|10|000|9999|A|S|JOAO", "501|10|040|5102|A|S|JOAO"}));
}

TEST_P(ViewsTest, MoreExitMovementsThanSaleLinesIsARealDuplicate)
{
    // Item 10 of sale 100 has two sale lines, sold and returned, against three exit movements, and
    // 3 > 2 makes it a duplicate. Two movements would fit the two lines. Having fewer movements
    // than lines, as with 0 against 1 in the other rows, is still OK.
    EXPECT_EQ(linhas(QStringLiteral("SELECT Venda, Item, Qtd_Item_Vendido, Vezes_na_Venda, Qtd_Registros_Estoque, Status "
                                    "FROM v_temp2 ORDER BY Venda, Item")),
              (QStringList{"100|10|3|2|3|DUPLICIDADE REAL", "100|11|1|1|0|OK", "101|10|1|1|0|OK"}));
}

VX_DB_TEST_SUITE(ViewsTest);

} // namespace
