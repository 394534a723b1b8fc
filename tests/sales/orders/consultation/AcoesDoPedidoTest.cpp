/*
 * Checks what can be done to an order from the consultation screens and what is read back about
 * it: authorising, changing the referrer with the commission entry, scheduling an after-sale call,
 * freeing drivers, the loading list, the real profit, the vehicle reference and the quick filters.
 * The database tests share two seeded orders and a fixed clock, act through the class or function
 * under test, then read the tables directly. Most rows come with a neighbour that differs in
 * company, status or number, so that an action reaching too far is noticed. The plain tests at the
 * end of some groups need no database.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "sales/orders/consultation/AcoesDoPedido.h"
#include "sales/orders/consultation/ClausulaDaConsulta.h"
#include "sales/orders/consultation/ConsultaDePedidos.h"
#include "sales/orders/consultation/ReferenciaDoPedido.h"
#include "sales/reports/ResumoDaCarga.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RelogiosDeTeste.h"

#include <QDateTime>
#include <QSqlQuery>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;

namespace vx::test {
namespace {

// Amounts are compared as Currency, so the number of decimals a database returns does not matter:
// 4.115 equals 4.1150.
Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v);
}

// Takes a point as the decimal separator whatever the locale. The parse result is dereferenced
// directly, so the text must be a valid amount.
Currency dinheiro(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

// Order 500 of company 1 and 510 of company 2, customer 5 of customer
// company 1; referrers 7 (3,3333%), 8 (no commission).
class AcoesDoPedidoTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // Order numbers are unique across companies here.
        for (const auto &[nrven, emp] : {std::pair{500, 1}, std::pair{510, 2}})
            db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, TOTVEN_V, CDVEN_V, "
                         "EMISVEN_V, OBSVEN_V, CODUSU_V, NRPEDCLI_V, PEDAUTSN, INDICPOR) "
                         "VALUES (?, ?, 5, 1, 'E', 123.45, 3, ?, 'LIGAR DEPOIS DO ALMOCO', 'CAIXA1', '12/34-A', 'N', 0)"_s,
                         {nrven, emp, QDateTime(QDate(2026, 3, 2), QTime(9, 15))});
        // Referrer 8 exists with a rate of zero, which is a different case from an unknown
        // referrer: the change is accepted but earns no entry.
        db().command(u"INSERT INTO T_CADINDIC (CDINDIC, DEINDIC, COMINDIC) VALUES (7, 'ARQUITETA', 3.3333), "
                     "(8, 'AMIGO', 0)"_s);
        // The landline is empty rather than NULL, and the 39-character name is longer than the 30
        // that the call's contact keeps.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, CELCLI, DDDCLI) VALUES "
                     "(5, 1, 'MARIA DAS GRACAS FERREIRA DE SOUZA LIMA', '', '99876-5432', '11')"_s);
        // The entry a previous referrer earned.
        db().command(u"INSERT INTO T_COMCOMP (CDEMP, NRVEN, EMPVEN, CODINDIC, VALORCOM, ST) VALUES (1, 500, 1, 9, 5, 'C'), "
                     "(2, 500, 2, 9, 6, 'C')"_s);
    }
    // A column name cannot be a bound value, so it is placed in the SQL text; pass literal names
    // only. The company picks the order as well: 1 reads order 500, any other value reads 510.
    QVariant daVenda(const char *coluna, int emp)
    {
        return db().scalar(u"SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"_s.arg(QString::fromLatin1(coluna)),
                           {emp == 1 ? 500 : 510, emp});
    }

    // Fixes both the date and the time, because the tests compare the call's hour, 14:35, its due
    // date and the departure time printed on the loading list, 14:35:20.
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 10), QTime(14, 35, 20))};
};

TEST_P(AcoesDoPedidoTest, AutorizarSoOPedidoDaEmpresa)
{
    // Authorises order 510 of company 2; order 500 keeps its seeded N, which shows that the update
    // does not touch other orders.
    AcoesDoPedido(db(), relogio).Autorizar({510, 2});
    EXPECT_EQ(daVenda("PEDAUTSN", 2).toString(), u"S"_s);
    EXPECT_EQ(daVenda("PEDAUTSN", 1).toString(), u"N"_s);
}

TEST_P(AcoesDoPedidoTest, TrocaDoIndicadorComSuaComissao)
{
    struct Caso
    {
        qint64 indicador;
        std::optional<const char *> credito; // the new entry's value, none without commission
    };
    // 123,45 x 3,3333% = 4,11495885 → 4,1150
    for (const Caso &c : {Caso{7, "4.115"}, Caso{8, std::nullopt}}) {
        SCOPED_TRACE(c.indicador);
        ASSERT_TRUE(AcoesDoPedido(db(), relogio).TrocarIndicador({500, 1}, c.indicador, 4, u"ANA"_s));
        EXPECT_EQ(daVenda("INDICPOR", 1).toLongLong(), c.indicador);
        QSqlQuery q = db().exec(u"SELECT VALORCOM, PERCOM, TOTVEN, HISTO, USUARIO, ST, CDEMP, CDCLI, EMPCLI, CDVEN, "
                                "CODINDIC, DATALAN FROM T_COMCOMP WHERE NRVEN = 500 AND EMPVEN = 1"_s);
        if (!c.credito) {
            EXPECT_FALSE(q.next()) << "the old entry is gone and none is added";
            continue;
        }
        ASSERT_TRUE(q.next());
        EXPECT_EQ(dinheiro(q.value(0)), dinheiro(*c.credito));
        EXPECT_EQ(dinheiro(q.value(1)), dinheiro("3.3333"));
        EXPECT_EQ(dinheiro(q.value(2)), dinheiro("123.45"));
        EXPECT_EQ(q.value(3).toString(), u"REF. PEDIDO NR.500"_s);
        EXPECT_EQ(q.value(4).toString(), u"ANA"_s);
        EXPECT_EQ(q.value(5).toString(), u"C"_s);
        // The entry takes company 4 from the call's argument, while the order itself is of company
        // 1, found in EMPVEN.
        EXPECT_EQ(q.value(6).toInt(), 4) << "the logged company";
        EXPECT_EQ(q.value(7).toInt(), 5);
        EXPECT_EQ(q.value(8).toInt(), 1);
        EXPECT_EQ(q.value(9).toInt(), 3);
        EXPECT_EQ(q.value(10).toInt(), 7);
        EXPECT_FALSE(q.next()) << "one entry";
    }
    // The seed holds an entry with number 500 under company 2 as well, so a deletion by number
    // alone would lose these 6.
    EXPECT_EQ(dinheiro(db().scalar(u"SELECT SUM(VALORCOM) FROM T_COMCOMP WHERE EMPVEN = 2"_s)), dinheiro("6"))
        << "another company's entry of that number stays";
    EXPECT_FALSE(AcoesDoPedido(db(), relogio).TrocarIndicador({500, 1}, 99, 4, u"ANA"_s)) << "unknown referrer";
}

TEST_P(AcoesDoPedidoTest, FalhaDepoisDaExclusaoDeixaOLancamentoAntigo)
{
    // Only the INSERT is made to fail, so the deletion that precedes it has already run when the
    // error is thrown. The old entry can survive only if both steps are undone together.
    injectFailure(db(), u"T_COMCOMP"_s, u"INSERT"_s);
    EXPECT_THROW(AcoesDoPedido(db(), relogio).TrocarIndicador({500, 1}, 7, 4, u"ANA"_s), Error);
    removeInjectedFailure(db(), u"T_COMCOMP"_s);
    EXPECT_EQ(dinheiro(db().scalar(u"SELECT SUM(VALORCOM) FROM T_COMCOMP WHERE NRVEN = 500 AND EMPVEN = 1 "
                                   "AND CODINDIC = 9"_s)),
              dinheiro("5"));
    // The order's referrer must also be as before, still the seeded 0, so that the order and its
    // commission entry agree after a failure.
    EXPECT_EQ(daVenda("INDICPOR", 1).toLongLong(), 0);
}

TEST_P(AcoesDoPedidoTest, PosVendaNoRegistroDeLigacoes)
{
    const AcoesDoPedido acoes(db(), relogio);
    // Scheduling does not look for an existing call: the same request made twice must add two
    // rows, and the loop below checks both against the same values.
    acoes.AgendarPosVenda({510, 2}, {u"ANA"_s, u"BALCAO-2"_s, u"192.168.0.20"_s});
    acoes.AgendarPosVenda({510, 2}, {u"ANA"_s, u"BALCAO-2"_s, u"192.168.0.20"_s});
    // DATA, RETORNO and DTST are read here but not compared in the loop; the next test covers the
    // three dates.
    QSqlQuery q = db().exec(u"SELECT NRPED, EMPPED, CDCLI, DATA, SISTEMA, ASSUNTO, USUARIO, RETORNO, TIPORET, CONTATO, "
                            "CDEMP, EMPCLI, OPERADOR, MOTIVO, HRAGEND, ST, NOMECLI, CDVEN, FONECLI, HOSTNAME, IP, "
                            "CDEQUIP, DDDCLI, CDUSU, DTST FROM T_LIGCLI ORDER BY AUTOCOD"_s);
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        EXPECT_EQ(q.value(0).toInt(), 510);
        EXPECT_EQ(q.value(1).toInt(), 2);
        EXPECT_EQ(q.value(2).toInt(), 5);
        EXPECT_EQ(q.value(4).toString(), u"Vendas"_s);
        EXPECT_EQ(q.value(5).toString(), u"LIGAR DEPOIS DO ALMOCO"_s);
        EXPECT_EQ(q.value(6).toString(), u"ANA"_s);
        EXPECT_EQ(q.value(8).toString(), u"N"_s);
        EXPECT_EQ(q.value(9).toString(), u"MARIA DAS GRACAS FERREIRA DE S"_s) << "the first 30 characters";
        EXPECT_EQ(q.value(10).toInt(), 2);
        EXPECT_EQ(q.value(11).toInt(), 1);
        // The operator, like CDUSU further down, is the user recorded on the order, whereas
        // USUARIO is the one who schedules the call.
        EXPECT_EQ(q.value(12).toString(), u"CAIXA1"_s);
        EXPECT_EQ(q.value(13).toInt(), 1);
        EXPECT_EQ(q.value(14).toString(), u"14:35"_s);
        EXPECT_EQ(q.value(15).toString(), u"R"_s);
        EXPECT_EQ(q.value(16).toString(), u"MARIA DAS GRACAS FERREIRA DE SOUZA LIMA"_s);
        EXPECT_EQ(q.value(17).toInt(), 3);
        EXPECT_EQ(q.value(18).toString(), u"99876-5432"_s) << "the mobile without a landline";
        EXPECT_EQ(q.value(19).toString(), u"BALCAO-2"_s);
        EXPECT_EQ(q.value(20).toString(), u"192.168.0.20"_s);
        // The customer's order number 12/34-A reduced to its digits.
        EXPECT_EQ(q.value(21).toLongLong(), 1234);
        EXPECT_EQ(q.value(22).toString(), u"11"_s);
        EXPECT_EQ(q.value(23).toString(), u"CAIXA1"_s);
    }
    EXPECT_EQ(linhas, 2) << "scheduled twice, two calls";
    // Number 500 and company 2 both exist, but not as one order, so the pair has to be matched
    // together and a miss is an error, not a silent no-op.
    EXPECT_THROW(acoes.AgendarPosVenda({500, 2}, {}), Error) << "number and company";
}

// The call's phone: the landline when there is one, else the mobile, else
// nothing; the customer found by his code whatever company the order names
// for him; the call dated by the order's issue, due and stamped today.
TEST_P(AcoesDoPedidoTest, PosVendaTelefoneClienteEDatas)
{
    // Customer 5 is stored under company 1 only. Pointing the order at company 2 proves that name
    // and phone are still found by code, while the call keeps the 2 from the order.
    db().command(u"UPDATE T_VENDAS SET EMPCLI = 2 WHERE NRVEN_V = 510"_s);
    const struct
    {
        const char *caso;
        QVariant fone, celular;
        QString esperado;
    } casos[] = {
        {"the landline first", u" 3222-1100 "_s, u"99876-5432"_s, u"3222-1100"_s},
        {"a blank landline: the mobile", u"   "_s, u"99876-5432"_s, u"99876-5432"_s},
        {"neither: nothing", QVariant(), QVariant(), QString()},
    };
    const AcoesDoPedido acoes(db(), relogio);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Cleared on each pass so that the single row read below belongs to the current case.
        db().command(u"DELETE FROM T_LIGCLI"_s);
        db().command(u"UPDATE T_CLI SET FONECLI = ?, CELCLI = ? WHERE CDCLI = 5"_s, {c.fone, c.celular});
        acoes.AgendarPosVenda({510, 2}, {u"ANA"_s, u"BALCAO-2"_s, u"192.168.0.20"_s});
        QSqlQuery q = db().exec(u"SELECT FONECLI, NOMECLI, EMPCLI, DDDCLI FROM T_LIGCLI"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.esperado);
        EXPECT_EQ(q.value(1).toString(), u"MARIA DAS GRACAS FERREIRA DE SOUZA LIMA"_s);
        EXPECT_EQ(q.value(2).toInt(), 2);
        EXPECT_EQ(q.value(3).toString(), u"11"_s);
        EXPECT_FALSE(q.next());
    }
    // Only the last case's call is left, so the count is 1 when its three dates match: DATA keeps
    // the issue with its time, 2 March 09:15, while the due date and the stamp are 10 March at
    // midnight. The comparison is made in SQL, so a stray time of day would give 0.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LIGCLI WHERE DATA = ? AND RETORNO = ? AND DTST = ?"_s,
                          {QDateTime(QDate(2026, 3, 2), QTime(9, 15)), QDateTime(QDate(2026, 3, 10), QTime(0, 0)),
                           QDateTime(QDate(2026, 3, 10), QTime(0, 0))})
                  .toInt(),
              1);
}

// Orders dropped from a quick load lose their driver only while they are
// still his, on no load, not cancelled and of the day.
TEST_P(AcoesDoPedidoTest, PedidosRetiradosDaCargaPerdemOMotorista)
{
    // The driver goes to CODCONF_V and the load number to NRROM_V; 0 there means no load. The
    // bound values follow the order of the columns, not that of the parameters.
    const auto pedido = [this](int nrven, int motorista, int nrrom, const char *status, QDate dia) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, CODCONF_V, NRROM_V, EMISVEN_V) "
                     "VALUES (?, 1, 5, 1, ?, ?, ?, ?)"_s,
                     {nrven, QString::fromLatin1(status), motorista, nrrom, QDateTime(dia, QTime(8, 0))});
    };
    const QDate hoje(2026, 3, 10);
    pedido(601, 4, 0, "A", hoje);            // dropped: freed
    pedido(602, 4, 0, "A", hoje);            // kept
    pedido(603, 9, 0, "A", hoje);            // another driver's by now
    pedido(604, 4, 3, "A", hoje);            // on a load
    pedido(605, 4, 0, "A", hoje.addDays(-1)); // of yesterday
    pedido(606, 4, 0, "C", hoje);            // cancelled
    // 602 is left out of the list, and 603 to 606 each fail exactly one condition. If a condition
    // is lost, the matching number disappears from the result below.
    AcoesDoPedido(db(), relogio).RetirarMotorista({{601, 1}, {603, 1}, {604, 1}, {605, 1}, {606, 1}}, 4, hoje);
    QStringList comMotorista;
    // A freed order has NULL in CODCONF_V. The lower bound of 600 keeps the seeded orders 500 and
    // 510 out of the result.
    QSqlQuery q = db().exec(u"SELECT NRVEN_V FROM T_VENDAS WHERE NRVEN_V > 600 AND CODCONF_V IS NOT NULL ORDER BY 1"_s);
    while (q.next())
        comMotorista << q.value(0).toString();
    EXPECT_EQ(comMotorista, (QStringList{u"602"_s, u"603"_s, u"604"_s, u"605"_s, u"606"_s}));
}

// The loading list of load 7 of company 1 printed again: its orders' goods
// summed, raw material and company 2's load 7 left out.
TEST_P(AcoesDoPedidoTest, ResumoDosItensDaCargaDaEmpresa)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP) VALUES (4, 'ZECA', 'M')"_s);
    // Order 703 has the same load number 7 but under company 2, so its 99 units would show in the
    // sum if the load were read by number alone.
    for (const auto &[nrven, emp] : {std::pair{701, 1}, std::pair{702, 1}, std::pair{703, 2}})
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, NRROM_V, EMPROM, CODCONF_V) "
                     "VALUES (?, ?, 5, 1, 'R', 7, ?, 4)"_s,
                     {nrven, emp, emp});
    // A null mp is stored as SQL NULL. Both NULL and N count as goods for sale, and S marks raw
    // material, which the list leaves out.
    const auto item = [this](int nrven, int emp, int cditem, const char *de, const char *qtde, const char *mp) {
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, MP) "
                     "VALUES (?, ?, ?, ?, 'UND', ?, ?)"_s,
                     {nrven, emp, cditem, QString::fromUtf8(de), QString::fromLatin1(qtde),
                      mp ? QVariant(QString::fromLatin1(mp)) : QVariant()});
    };
    // The same item in two orders becomes one printed row: 1000 + 250.5 gives 1.250,50, and the 99
    // of company 2 is not in it.
    item(701, 1, 12, "CIMENTO CP II 50KG SACO REFORCADO", "1000", nullptr);
    item(702, 1, 12, "CIMENTO CP II 50KG SACO REFORCADO", "250.5", "N");
    item(702, 1, 30, "AREIA", "2", "S"); // raw material
    item(703, 2, 12, "CIMENTO CP II 50KG SACO REFORCADO", "99", nullptr);
    const QStringList l = vx::sales::relatorios::ResumoDosItensDaCarga(db(), {7, 1}, 4, relogio.now());
    EXPECT_EQ(vx::sales::relatorios::TextoDoMotorista(db(), 4), u"0004-ZECA"_s);
    EXPECT_TRUE(vx::sales::relatorios::TextoDoMotorista(db(), 5).isEmpty());
    // The item row shows the cuts of the layout: the code is padded to six digits, the description
    // stops at 25 characters, the unit UND becomes UN, and the quantity is right-aligned.
    const QStringList esperadas{
        u"</zera>"_s,
        u"<n>"_s + QString(13, u' ') + u"ROMANEIO Nro.0000007"_s + QString(13, u' ') + u"</N>"_s,
        QString(),
        u"<n>Motorista: ZECA"_s + QString(12, u' ') + u"SAÍDA: 14:35:20</N>"_s,
        QString(47, u'='),
        u"<n>CODIGO DESCRICAO"_s + QString(26, u' ') + u"QTDE</N>"_s,
        QString(47, u'='),
        u"<n>000012 CIMENTO CP II 50KG SACO R UN   1.250,50</N>"_s,
        QString(47, u'-'),
        u"TOTAL DE ITENS: 1.250,50"_s,
        u" "_s,
        u" "_s,
        u"<n>"_s + QString(38, u' ') + u":.Vendrix</N>"_s,
        u" "_s,
        u" "_s,
        u" "_s,
        u" "_s};
    // The sizes must agree before the loop indexes both lists; on a mismatch the printed text is
    // shown whole.
    ASSERT_EQ(l.size(), esperadas.size()) << l.join(u'\n').toStdString();
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(l[i], esperadas[i]) << i;
    // Without its tags the title is 46 characters wide: 13 blanks, 20 of title and number, 13
    // blanks.
    EXPECT_EQ(l[1].size(), QString(u"<n></N>"_s).size() + 46);

    // A load of raw materials only: the header, the titles and a total of zero.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, NRROM_V, EMPROM, CODCONF_V) "
                 "VALUES (704, 1, 5, 1, 'R', 8, 1, 4)"_s);
    item(704, 1, 30, "AREIA", "2", "S");
    const QStringList materias = vx::sales::relatorios::ResumoDosItensDaCarga(db(), {8, 1}, 4, relogio.now());
    // Rows 0 to 6 are the header and column titles. The item row, the dashed rule and the old
    // total, rows 7 to 9, are dropped; the zero total is followed directly by the footer from row
    // 10 on.
    QStringList semProdutos = esperadas.mid(0, 7);
    semProdutos[1].replace(u"0000007"_s, u"0000008"_s);
    semProdutos << u"TOTAL DE ITENS: 0,00"_s << esperadas.mid(10);
    EXPECT_EQ(materias, semProdutos);
}

// The real profit of the listed orders only (company 1's order 500), each
// term to cents: 100 sold - 10 returned - 1,11 operating - 2,23 federal
// taxes - 60 cost - 3 ICMS - 0,50 PIS/COFINS + 0,40 ICMS credit.
TEST_P(AcoesDoPedidoTest, LucroRealDosPedidosListados)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'MATRIZ'), (2, 'FILIAL')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'JOAO')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA')"_s);
    db().command(u"UPDATE T_VENDAS SET CDTPG_V = 1, CDFPG_V = 1"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, SERVICOSN) VALUES (12, 1, 'CIMENTO', 'N')"_s);
    // The amounts travel as text so that values such as 2.225 reach the database as decimals,
    // without first passing through a binary double.
    const auto linha = [this](int nrven, int emp, const char *st, const char *qtde, const char *preco, const char *custo,
                              const char *custop, const char *tribfed, const char *icms, const char *pis,
                              const char *credito) {
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, CDVEN_IV, ST, QTDESOL_IV, PRECPRA_IV, "
                     "PERDES_IV, CUSTO_IV, CUSTOP, TRIBFED, ICMS, PISCOFINS, CREDICMS) "
                     "VALUES (?, ?, 12, 1, 3, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"_s,
                     {nrven, emp, QString::fromLatin1(st), QString::fromLatin1(qtde), QString::fromLatin1(preco),
                      QString::fromLatin1(custo), QString::fromLatin1(custop), QString::fromLatin1(tribfed),
                      QString::fromLatin1(icms), QString::fromLatin1(pis), QString::fromLatin1(credito)});
    };
    // Quantity multiplies price and cost, 2 x 50 = 100 and 2 x 30 = 60, while the remaining
    // amounts count once for the line. 1.111 becomes 1,11 and 2.225 goes up to 2,23.
    linha(500, 1, "S", "2", "50", "30", "1.111", "2.225", "3", "0.5", "0.4");
    // A line with ST E is a return: its 1 x 10 is subtracted from the sales instead of added.
    linha(500, 1, "E", "1", "10", "0", "0", "0", "0", "0", "0");
    linha(510, 2, "S", "5", "100", "1", "0", "0", "0", "0", "0"); // company 2: not listed
    ConsultaDePedidos consulta(db());
    // The clause pairs an SQL fragment with the value for its placeholder. The terms give 100 - 10
    // - 1.11 - 2.23 - 60 - 3 - 0.50 + 0.40 = 23.56; no order belongs to company 3, where the
    // answer must be a plain zero amount.
    EXPECT_EQ(consulta.LucroReal({u" AND t_vendas.cdemp_v = ?"_s, {1}}), dinheiro("23.56"));
    EXPECT_EQ(consulta.LucroReal({u" AND t_vendas.cdemp_v = ?"_s, {3}}), Currency()) << "nothing listed";
}

// The order's own reference: number, company and kind, the last row.
TEST_P(AcoesDoPedidoTest, ReferenciaPorNumeroEmpresaETipo)
{
    // The first row differs in company and the second in kind; the last two match number, company
    // and kind, and of these the later one must be returned.
    db().command(u"INSERT INTO T_VEICULOS (NUMDOC, EMPDOC, TD, PLACA, MODELO) VALUES (500, 2, 'V', 'OUTRA', 'X'), "
                 "(500, 1, 'O', 'ORCAMENTO', 'X'), (500, 1, 'V', 'ABC1D23', 'FIORINO'), (500, 1, 'V', 'XYZ9K88', 'STRADA')"_s);
    const TT_VEICULOS v = ReferenciaDoDocumento(db(), 500, 1, u"V"_s);
    EXPECT_EQ(v.PLACA(), u"XYZ9K88"_s) << "the last one";
    EXPECT_EQ(v.MODELO(), u"STRADA"_s);
    EXPECT_EQ(ReferenciaDoDocumento(db(), 500, 2, u"V"_s).PLACA(), u"OUTRA"_s);
    // An order without a reference gives an empty record, not an error.
    EXPECT_TRUE(ReferenciaDoDocumento(db(), 501, 1, u"V"_s).PLACA().isEmpty());
}

TEST(ReferenciaDoPedido, CidadeSeparadaNoUltimoTraco)
{
    // Splitting at the last dash keeps the dash inside Embu-Guaçu. The state is trimmed, put in
    // upper case and cut to two letters, so SPX gives SP. Without a dash the city stays empty and
    // the state is the first two letters, MA for MANAUS.
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"Embu-Guaçu-SP", "EMBU-GUAÇU", "SP"}, {"SAO PAULO - sp", "SAO PAULO", "SP"}, {"MANAUS", "", "MA"},
        {"", "", ""}, {"Campinas-SPX", "CAMPINAS", "SP"}};
    for (const auto &[texto, cidade, uf] : casos) {
        const auto [c, u] = CidadeEUF(QString::fromUtf8(texto));
        EXPECT_EQ(c, QString::fromUtf8(cidade)) << texto;
        EXPECT_EQ(u, QString::fromUtf8(uf)) << texto;
    }
}

TEST(ReferenciaDoPedido, MesmaPlacaSubstituiOutraAcrescenta)
{
    const auto ref = [](const char *placa, const char *modelo) {
        TT_VEICULOS v;
        v.SetPLACA(QString::fromLatin1(placa));
        v.SetMODELO(QString::fromLatin1(modelo));
        return v;
    };
    QList<TT_VEICULOS> lista{ref("ABC1D23", "FIORINO")};
    // The plate is the key of the list: the same plate overwrites the entry in place, so the size
    // stays 1 and the model changes. A different one, which need not look like a plate, is
    // appended.
    GuardarNaLista(lista, ref("ABC1D23", "STRADA"));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].MODELO(), u"STRADA"_s);
    GuardarNaLista(lista, ref("OC-77", "PEDIDO DA OBRA"));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[1].PLACA(), u"OC-77"_s);
}

// The grid's quick filters of loads and of a cash register select the
// orders of that load, of no load, of that register.
TEST_P(AcoesDoPedidoTest, FiltrosRapidosDeCargaEDeCaixa)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'JOAO')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA')"_s);
    // The seeded orders are removed so that the five below are the whole listing; they carry
    // neither a load nor a register.
    db().command(u"DELETE FROM T_VENDAS"_s);
    // The -1 is turned into NULL on insertion. Orders 804 and 805 thus cover the two ways of
    // having no load, zero and NULL, and the filter must find both.
    for (const auto &[nrven, nrrom, codcx] : {std::tuple{801, 7, 1}, std::tuple{802, 7, 2}, std::tuple{803, 8, 2},
                                              std::tuple{804, 0, 1}, std::tuple{805, -1, 1}})
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, CDVEN_V, CDTPG_V, CDFPG_V, "
                     "NRROM_V, CODCX, CODCONF_V) VALUES (?, 1, 5, 1, 'E', 3, 1, 1, ?, ?, 4)"_s,
                     {nrven, nrrom < 0 ? QVariant() : QVariant(nrrom), codcx});
    UsuarioDaConsulta admin;
    admin.administrador = true;
    admin.hoje = QDate(2026, 3, 10);
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroDaConsulta &)> ajuste;
        QList<qint64> pedidos;
    };
    // The expected numbers are in descending order, as the list sorted by order returns them. The
    // third case combines two filters: orders without a load exist, but they are driver 4's, so
    // driver 9 gets an empty list.
    const QList<Caso> casos = {
        {"do romaneio", [](auto &f) { f.romaneio = 7; f.motorista = u"4"_s; }, {802, 801}},
        {"sem romaneio", [](auto &f) { f.semRomaneio = true; }, {805, 804}},
        {"sem romaneio do motorista", [](auto &f) { f.semRomaneio = true; f.motorista = u"9"_s; }, {}},
        {"do caixa", [](auto &f) { f.caixa = 2; }, {803, 802}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroDaConsulta f;
        c.ajuste(f);
        // The filter goes through the same two steps for each case: it is turned into a clause for
        // the session's SQL dialect, then that clause selects the page of orders.
        const Clausula clausula = ClausulaDaConsulta(db().dialect(), admin).Montar(f);
        QList<qint64> lidos;
        for (const QVariantList &l : ConsultaDePedidos(db()).Pagina(clausula, OrdemDaLista::Pedido, std::nullopt, 50))
            lidos << l.value(ConsultaDePedidos::Coluna(u"nrven_v"_s)).toLongLong();
        EXPECT_EQ(lidos, c.pedidos);
    }
}

TEST(NumeroDoEquipamento, DigitosDaReferencia)
{
    // Characters other than digits are skipped, and with no digits the answer is 0. 2147483647,
    // the largest signed 32-bit integer, is still accepted, whereas 99999999999 is beyond that
    // range and gives 0 rather than a truncated number.
    const std::pair<const char *, qint64> casos[] = {
        {"12/34-A", 1234}, {"", 0}, {"OC-SEM", 0}, {"000789", 789}, {"99999999999", 0}, {"2147483647", 2147483647}};
    for (const auto &[referencia, numero] : casos)
        EXPECT_EQ(AcoesDoPedido::NumeroDoEquipamento(QString::fromLatin1(referencia)), numero) << referencia;
}

VX_DB_TEST_SUITE(AcoesDoPedidoTest);

} // namespace
} // namespace vx::test
