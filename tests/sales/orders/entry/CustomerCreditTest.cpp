/*
 * Checks how a customer's titles, cheques and open orders turn into a blocked mark, a credit
 * panel, a limit test at conclusion and the payment forms and types offered. A shared seed gives
 * one customer to each rule, and one test adds a customer with rows in every status to separate
 * the figures. The functions count the same rows differently: some take titles whole and others
 * net of payments, and the tolerance in days applies to some and not to the panel. Expected
 * amounts are therefore worked out separately for each function.
 */
#include "core/db/Session.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "tests/sales/orders/OrderFixture.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

// The result is dereferenced unchecked, so a literal must be readable as Currency. The decimal
// separator is a comma, as in 445,01.
Currency r(const char *t) { return *Currency::parse(QString::fromLatin1(t)); }

// Customers laid out for each credit rule (company 1; tolerance 5 days).
class CustomerCreditTest : public OrderDbTest
{
protected:
    void semear() override
    {
        OrderDbTest::semear();
        Session &s = db();
        Transaction tx(s);
        // Code 1 blocks its customer and code 2 does not; only customer 66 below has code 1.
        s.command(u"INSERT INTO T_BLOQ (CDBLOQ, LIB_OPR) VALUES (1, 'N'), (2, 'S')"_s);
        // Form 2 disappears for a blocked customer and form 3 stays. Form 4 carries DISPVEN 'S'
        // and appears in none of the expected lists.
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (1, 'A VISTA', 'N', 'N'), "
                  "(2, '30 DIAS', 'N', 'N'), (3, 'CARTAO', 'S', 'N'), (4, 'INTERNO', 'S', 'S')"_s);
        // Rows here make a form one with instalments; form 1 has none. Form 3 gets two rows on
        // purpose, and the lists must still show it once.
        s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO) VALUES (2), (3), (3)"_s);
        const QString cliente = u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, LMTCREDCLI, AVAL_CLI, CODBLOQ, CNDPGTOCLI) "
                                "VALUES (?, 1, ?, ?, ?, ?, ?)"_s;
        struct Cliente
        {
            int codigo;
            const char *nome, *limite, *aval;
            int bloqueio, condicao;
        };
        // The last two values are the block code and the customer's own payment condition, where 0
        // stands for none. Only 60 and 61 have a condition.
        for (const Cliente &c : {Cliente{60, "EM DIA", "1000", "N", 2, 3}, Cliente{61, "VENCIDO", "1000", "N", 2, 2},
                                 Cliente{62, "ATRASO TOLERADO", "1000", "N", 2, 0}, Cliente{63, "CHEQUE", "1000", "N", 2, 0},
                                 Cliente{64, "NO LIMITE", "100", "N", 2, 0}, Cliente{65, "AVALIADO", "1000", "S", 2, 0},
                                 Cliente{66, "BLOQUEADO", "1000", "N", 1, 0}, Cliente{67, "SEM LIMITE", "0", "N", 2, 0},
                                 Cliente{68, "INATIVO", "1000", "N", 2, 0}})
            s.command(cliente, {c.codigo, QString::fromLatin1(c.nome), QString::fromLatin1(c.limite),
                                QString::fromLatin1(c.aval), c.bloqueio, c.condicao});
        const QString titulo = u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                               "VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?, ?)"_s;
        // Due and registration dates are given as days ago, so a negative vencidoHa lies in the
        // future: -10 falls due in ten days.
        auto tit = [&](int nr, int cli, const char *valor, const char *pago, int vencidoHa, const char *st, int regHa,
                       int nrven) {
            s.command(titulo, {nr, cli, QString::fromLatin1(valor), QString::fromLatin1(pago),
                               quando(agora().addDays(-vencidoHa)), QString::fromLatin1(st),
                               quando(agora().addDays(-regHa)), nrven});
        };
        // Ten days late against a tolerance of 5, with 150 of the 200 still unpaid.
        tit(1, 61, "200", "50", 10, "A", 40, 0);
        tit(2, 62, "80", "0", 2, "A", 1, 0);
        // The last argument ties this title to order 900, inserted below, so that the debt is not
        // counted both as title and as order.
        tit(3, 64, "60", "0", -10, "A", 1, 900);
        tit(4, 65, "500", "0", 30, "A", 1, 0);
        // A settled title leaves no debt, but its registration 40 days ago is the customer's
        // latest and exceeds the 30 days allowed.
        tit(5, 68, "10", "10", 50, "Q", 40, 0);
        tit(6, 60, "30", "0", -20, "A", 1, 0);
        const QString cheque = u"INSERT INTO T_CHEQUES (CDCLI, EMPCLI, VALOR, PGCONTA, STATUS, VENCTO) VALUES (?, 1, ?, ?, ?, ?)"_s;
        s.command(cheque, {63, u"70"_s, u"20"_s, u"D"_s, quando(agora().addDays(-10))});
        s.command(cheque, {63, u"15"_s, u"0"_s, u"A"_s, quando(agora().addDays(10))});
        const QString pedido = u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, TOTVEN_V) "
                               "VALUES (?, 1, ?, 1, 'A', ?, ?)"_s;
        // 900 became title 3 already; 901 is still only an order.
        s.command(pedido, {900, 64, u"S"_s, u"60"_s});
        s.command(pedido, {901, 64, u"S"_s, u"50"_s});
        tx.commit();
    }

    // Returns a fresh copy for each call, so a test can change one rule without touching the
    // others. Its clock is the one used to date the seed, which keeps the day counts exact.
    RegrasDeCredito regras() const
    {
        RegrasDeCredito r;
        r.codcons = 1;
        r.diasprot = 5;
        r.recadastroem = 30;
        r.agora = agora();
        return r;
    }
    // Reading and judging are separate steps and must get the same rules, since the tolerance
    // already shapes the sums that are read.
    bool bloqueado(int cdcli, const RegrasDeCredito &r)
    {
        return ClienteBloqueado(LerSituacaoDoCliente(db(), cdcli, 1, r), cdcli, r);
    }
};

TEST_P(CustomerCreditTest, ResultadoDoBloqueio)
{
    struct Caso
    {
        const char *nome;
        int cliente;
        bool esperado;
    };
    // For customer 64 the open title of 60 and order 901 of 50 make 110 against a limit of 100.
    // Order 900 is already title 3 and adds nothing.
    const Caso casos[] = {
        {"em dia", 60, false},
        {"título vencido além da tolerância", 61, true},
        {"atraso dentro da tolerância", 62, false},
        {"cheque devolvido", 63, true},
        {"títulos e pedidos no limite, sem contar o pedido já titulado", 64, true},
        {"avaliado passa", 65, false},
        {"código de bloqueio", 66, true},
        {"limite zero", 67, true},
        {"sem compra a prazo há mais que o recadastro", 68, true},
        {"o consumidor nunca", 1, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(bloqueado(k.cliente, regras()), k.esperado);
    }
    RegrasDeCredito semRecadastro = regras();
    // Zero days switches the inactivity rule off, the only one that held customer 68.
    semRecadastro.recadastroem = 0;
    EXPECT_FALSE(bloqueado(68, semRecadastro));
    RegrasDeCredito direito = regras();
    // The right to sell to blocked customers overrides even an overdue title.
    direito.venderABloqueados = true;
    EXPECT_FALSE(bloqueado(61, direito));
}

TEST_P(CustomerCreditTest, SomasDaSituacaoEmDinheiroExato)
{
    const SituacaoDoCliente s64 = LerSituacaoDoCliente(db(), 64, 1, regras());
    EXPECT_EQ(s64.TotalTitAberto, r("60"));
    // The order that is already title 3 is not counted again.
    EXPECT_EQ(s64.CautelasEmAberto, r("50"));
    const SituacaoDoCliente s63 = LerSituacaoDoCliente(db(), 63, 1, regras());
    // Cheques count at face value here: 70 + 15 = 85, although 20 was paid on the first. The
    // returned cheque is part of the open sum as well as a sum of its own.
    EXPECT_EQ(s63.TotalChequeAberto, r("85"));
    EXPECT_EQ(s63.TotalChequeDevolvido, r("70"));
}

TEST_P(CustomerCreditTest, FormasDePagamentoOferecidas)
{
    auto entradas = [&](int cdcli, const QString &atual) {
        QStringList e;
        for (const FormaDePagamentoOferecida &f : carregaCondicaoDePagamentoDoCliente(db(), cdcli, 1, atual, regras()).formas)
            e << f.entrada();
        return e;
    };
    // The customer's own condition first, the others by description.
    EXPECT_EQ(entradas(60, {}), (QStringList{u"003 - CARTAO"_s, u"002 - 30 DIAS"_s, u"001 - A VISTA"_s}));
    // Blocked: the customer's own credit form, not allowed when blocked, is
    // left out and the first form by description comes first.
    EXPECT_EQ(entradas(61, u"001 - A VISTA"_s), (QStringList{u"001 - A VISTA"_s, u"003 - CARTAO"_s}));
    // Without a condition the form shown before stays first.
    EXPECT_EQ(entradas(62, u"003 - CARTAO"_s), (QStringList{u"003 - CARTAO"_s, u"002 - 30 DIAS"_s, u"001 - A VISTA"_s}));
    // The consumer has neither a condition nor a form shown before, so plain description order
    // remains, with 30 DIAS ahead of A VISTA.
    EXPECT_EQ(entradas(1, {}), (QStringList{u"002 - 30 DIAS"_s, u"001 - A VISTA"_s, u"003 - CARTAO"_s}));
}

// The configured form of goods on approval is offered only to who may take
// goods on approval; without a configured form nothing is left out.
TEST_P(CustomerCreditTest, FormaDaCautelaSoComODireito)
{
    auto entradas = [&](int cdcli, const RegrasDeCredito &r) {
        QStringList e;
        for (const FormaDePagamentoOferecida &f : carregaCondicaoDePagamentoDoCliente(db(), cdcli, 1, {}, r).formas)
            e << f.entrada();
        return e;
    };
    RegrasDeCredito r = regras();
    // Form 2 is now the one for goods on approval and vanishes until tirarCautelas is granted.
    // Setting the code back to 0 returns it even without that right.
    r.codCautela = 2;
    EXPECT_EQ(entradas(62, r), (QStringList{u"001 - A VISTA"_s, u"003 - CARTAO"_s}));
    EXPECT_EQ(entradas(1, r), (QStringList{u"001 - A VISTA"_s, u"003 - CARTAO"_s}));
    r.tirarCautelas = true;
    EXPECT_EQ(entradas(62, r), (QStringList{u"002 - 30 DIAS"_s, u"001 - A VISTA"_s, u"003 - CARTAO"_s}));
    r.tirarCautelas = false;
    r.codCautela = 0;
    EXPECT_EQ(entradas(62, r), (QStringList{u"002 - 30 DIAS"_s, u"001 - A VISTA"_s, u"003 - CARTAO"_s}));
}

TEST_P(CustomerCreditTest, PainelDeCredito)
{
    // The limit and the evaluated mark are arguments, not read from the customer's row. The used
    // amount is the 80 overdue, leaving 1000 - 80 = 920.
    const PainelDeCredito p62 = PainelDoCliente(db(), 62, 1, r("1000"), false, regras());
    // One day late already shows as overdue and blocks on the panel.
    EXPECT_EQ(p62.vencidas, r("80"));
    EXPECT_TRUE(p62.vencidasEmVermelho);
    EXPECT_TRUE(p62.bloqueado);
    EXPECT_EQ(p62.usado, r("80"));
    EXPECT_EQ(p62.livre, r("920"));

    const PainelDeCredito p63 = PainelDoCliente(db(), 63, 1, r("1000"), false, regras());
    // Unlike the situation's sums, the panel takes cheques net of payments: 70 - 20 + 15 = 65.
    EXPECT_EQ(p63.cheques, r("65"));
    EXPECT_EQ(p63.textoDosCheques, u"2 Cheque(s)"_s);
    EXPECT_TRUE(p63.chequesEmVermelho);
    EXPECT_TRUE(p63.bloqueado);

    const PainelDeCredito p64 = PainelDoCliente(db(), 64, 1, r("100"), false, regras());
    EXPECT_EQ(p64.vencer, r("60"));
    EXPECT_EQ(p64.pendencias, r("50"));
    // Free credit may go below zero: 100 - 60 - 50 = -10.
    EXPECT_EQ(p64.livre, r("-10"));

    const PainelDeCredito p65 = PainelDoCliente(db(), 65, 1, r("1000"), true, regras());
    // An evaluated customer uses no credit, even with a title of 500 overdue by 30 days, and keeps
    // the full limit to buy with.
    EXPECT_EQ(p65.usado, Currency());
    EXPECT_EQ(p65.saldoComprar, r("1000"));
    EXPECT_FALSE(p65.bloqueado);
}

TEST_P(CustomerCreditTest, TesteDoLimiteNaConclusao)
{
    // Customer 60 owes 30 of 1000 and passes, 61 is stopped by a late title, 64 by its sum, and 67
    // by a limit of zero. The evaluated mark lets 65 through despite its late title.
    EXPECT_FALSE(ExcedeLimiteDeCredito(db(), 60, 1, r("1000"), false, regras()));
    EXPECT_TRUE(ExcedeLimiteDeCredito(db(), 61, 1, r("1000"), false, regras()));
    EXPECT_TRUE(ExcedeLimiteDeCredito(db(), 64, 1, r("100"), false, regras()));
    EXPECT_FALSE(ExcedeLimiteDeCredito(db(), 65, 1, r("1000"), true, regras()));
    EXPECT_TRUE(ExcedeLimiteDeCredito(db(), 67, 1, r("0"), false, regras()));
    // A title due exactly DIASPROT days ago counts; one day later does not.
    db().command(u"UPDATE T_REC SET VENTIT = ? WHERE NRTIT = 2"_s, {quando(agora().addDays(-5))});
    EXPECT_TRUE(ExcedeLimiteDeCredito(db(), 62, 1, r("1000"), false, regras()));
    db().command(u"UPDATE T_REC SET VENTIT = ? WHERE NRTIT = 2"_s, {quando(agora().addDays(-4))});
    EXPECT_FALSE(ExcedeLimiteDeCredito(db(), 62, 1, r("1000"), false, regras()));
}

// One customer whose titles, cheques and orders take every status, with
// the same customer's rows in another company and another customer's rows
// in this one beside them, none of which may count. Amounts differ
// wherever a figure reads them: paid parts, cheque payments, the order
// that already has its title, one not held by the credit mark.
TEST_P(CustomerCreditTest, CadaFiguraSoDoClienteNaSuaEmpresa)
{
    Session &s = db();
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, LMTCREDCLI, AVAL_CLI, CODBLOQ) VALUES (70, 1, 'DISTINTO', 1000, 'N', 2), "
              "(71, 1, 'OUTRO', 1000, 'N', 2)"_s);
    const QString titulo = u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // The sign is the reverse of the seed's helper: venceEm counts days ahead, so -3 is three days
    // overdue. Registration is still given as days ago.
    auto tit = [&](int nr, int cli, int emp, const char *valor, const char *pago, int venceEm, const char *st, int regHa,
                   int nrven) {
        s.command(titulo, {nr, cli, emp, QString::fromLatin1(valor), QString::fromLatin1(pago),
                           quando(agora().addDays(venceEm)), QString::fromLatin1(st), quando(agora().addDays(-regHa)),
                           nrven});
    };
    tit(701, 70, 1, "100", "30", -3, "A", 40, 0);      // overdue 3 days: within the 5 days' tolerance
    tit(702, 70, 1, "200", "50", 10, "A", 10, 910);    // to fall due; the title of order 910
    tit(703, 70, 1, "400", "0", -20, "C", 3, 0);       // cancelled, the latest registered
    tit(704, 70, 1, "70", "70", -30, "Q", 50, 0);      // settled
    tit(705, 70, 2, "1000", "0", -30, "A", 1, 911);    // the other company's
    tit(706, 71, 1, "1000", "0", -30, "A", 1, 911);    // another customer's
    const QString cheque = u"INSERT INTO T_CHEQUES (CDCLI, EMPCLI, VALOR, PGCONTA, STATUS, VENCTO) VALUES (?, ?, ?, ?, ?, ?)"_s;
    // Due dates follow the same sign as the titles above: 5 is in five days, -2 was two days ago.
    auto che = [&](int cli, int emp, const char *valor, const char *pago, const char *st, int venceEm) {
        s.command(cheque, {cli, emp, QString::fromLatin1(valor), QString::fromLatin1(pago), QString::fromLatin1(st),
                           quando(agora().addDays(venceEm))});
    };
    che(70, 1, "40", "10", "A", 5);
    che(70, 1, "25", "5", "D", -2);    // returned two days ago: within the tolerance
    che(70, 1, "500", "0", "Q", -30);
    che(70, 2, "1000", "0", "D", -30);
    che(71, 1, "1000", "0", "D", -30);
    const QString pedido = u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, TOTVEN_V) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?)"_s;
    auto ped = [&](int nr, int cli, int emp, const char *st, const char *restringe, const char *total) {
        s.command(pedido, {nr, cli, emp, QString::fromLatin1(st), QString::fromLatin1(restringe),
                           QString::fromLatin1(total)});
    };
    ped(910, 70, 1, "A", "S", "60");   // already title 702
    ped(911, 70, 1, "A", "S", "45");   // titled only in the other company and for another customer
    ped(912, 70, 1, "A", "N", "35");   // not held by the credit mark
    ped(913, 70, 1, "E", "S", "500");
    ped(914, 70, 2, "A", "S", "1000");
    ped(915, 71, 1, "A", "S", "1000");

    const PainelDeCredito p = PainelDoCliente(s, 70, 1, r("1000"), false, regras());
    EXPECT_EQ(p.limite, r("1000"));
    // Net of the paid part, 100 - 30 = 70. The cancelled title 703 and the settled 704 are just as
    // late and must stay out.
    EXPECT_EQ(p.vencidas, r("70"));
    EXPECT_TRUE(p.vencidasEmVermelho);
    EXPECT_EQ(p.vencer, r("150"));
    // Only order 911 remains: 910 already has its title, 912 lacks the credit mark and 913 is no
    // longer open.
    EXPECT_EQ(p.pendencias, r("45"));
    EXPECT_EQ(p.textoDosCheques, u"2 Cheque(s)"_s);
    EXPECT_EQ(p.cheques, r("50"));
    EXPECT_TRUE(p.chequesEmVermelho);
    EXPECT_TRUE(p.bloqueado);
    // The titles whole, the cheques net of what was paid on them.
    EXPECT_EQ(p.usado, r("395"));
    EXPECT_EQ(p.livre, r("605"));
    EXPECT_EQ(p.saldoComprar, r("605"));

    const SituacaoDoCliente sit = LerSituacaoDoCliente(s, 70, 1, regras());
    EXPECT_EQ(sit.TotalTitAberto, r("300"));
    EXPECT_EQ(sit.TotalTitVencido, Currency()) << "overdue within the tolerance";
    EXPECT_EQ(sit.TotalChequeAberto, r("65"));
    EXPECT_EQ(sit.TotalChequeDevolvido, Currency()) << "returned within the tolerance";
    // Orders 911 and 912 make 45 + 35 = 80. Here the order without the credit mark does count,
    // unlike in the panel's 45.
    EXPECT_EQ(sit.CautelasEmAberto, r("80"));
    // The latest registration wins whatever the title's status: it belongs to the cancelled title
    // 703.
    EXPECT_EQ(sit.UltimaCompraAPrazo, agora().date().addDays(-3));
    // Open titles, cheques and orders 445 against the limit.
    for (const auto &[limite, esperado] : {std::pair{"445", true}, std::pair{"445,01", false}}) {
        SCOPED_TRACE(limite);
        // The blocking check takes its limit from the customer's row, so the row is changed. The
        // sum 300 + 65 + 80 = 445 blocks at a limit equal to it and passes one cent above.
        s.command(u"UPDATE T_CLI SET LMTCREDCLI = ? WHERE CDCLI = 70 AND CDEMP = 1"_s, {r(limite).toVariant()});
        EXPECT_EQ(bloqueado(70, regras()), esperado);
    }
    // Outside the tolerance the overdue title and the returned cheque block.
    RegrasDeCredito semTolerancia = regras();
    // With one day allowed, both the title three days late and the cheque two days late count as
    // overdue. The limit is still 445,01 from the loop, which the sum does not reach, so only
    // lateness can block.
    semTolerancia.diasprot = 1;
    const SituacaoDoCliente atrasado = LerSituacaoDoCliente(s, 70, 1, semTolerancia);
    EXPECT_EQ(atrasado.TotalTitVencido, r("100"));
    EXPECT_EQ(atrasado.TotalChequeDevolvido, r("25"));
    EXPECT_TRUE(bloqueado(70, semTolerancia));

    // At conclusion: titles net of their paid parts (220) and every open
    // order of the customer in its company (140).
    for (const auto &[limite, esperado] : {std::pair{"360", true}, std::pair{"360,01", false}}) {
        SCOPED_TRACE(limite);
        // This limit is passed in and the stored one plays no part. Titles give 70 + 150 and
        // orders 60 + 45 + 35, with order 910 counted despite its title; cheques are not added.
        // Reaching 360 exactly already exceeds.
        EXPECT_EQ(ExcedeLimiteDeCredito(s, 70, 1, r(limite), false, regras()), esperado);
    }
    RegrasDeCredito tresDias = regras();
    tresDias.diasprot = 3;
    // The limit is far above the debt, so the result can only come from the title due exactly
    // diasprot days ago.
    EXPECT_TRUE(ExcedeLimiteDeCredito(s, 70, 1, r("10000"), false, tresDias)) << "due three days ago";
}

// A company that works with representatives shows no credit figures: the
// free credit is the limit, or without bounds for an evaluated customer.
TEST_P(CustomerCreditTest, PainelDoRepresentante)
{
    RegrasDeCredito r0 = regras();
    r0.representante = true;
    const PainelDeCredito comum = PainelDoCliente(db(), 61, 1, r("1000"), false, r0);
    // Customer 61 does have an overdue title, so these zeros show that the figures are withheld,
    // not that there is no debt.
    EXPECT_EQ(comum.vencidas, Currency());
    EXPECT_EQ(comum.usado, Currency());
    EXPECT_EQ(comum.livre, Currency());
    EXPECT_EQ(comum.saldoComprar, r("1000"));
    EXPECT_FALSE(comum.bloqueado);
    const PainelDeCredito avaliado = PainelDoCliente(db(), 65, 1, r("1000"), true, r0);
    EXPECT_EQ(avaliado.saldoComprar, Currency::fromInt(999999999));
    EXPECT_EQ(avaliado.usado, Currency());
}

TEST_P(CustomerCreditTest, TiposDePagamentoPelaFormaEPeloSaldo)
{
    Session &s = db();
    // Each row has one trait to be chosen or dropped by. Type 3 has no active mark at all and must
    // count as active, while type 5 is explicitly off and type 6 lacks the fiscal code.
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, DUP_POR_PARCCND, QUITPG, CODIMPFISCAL) VALUES "
              "(1, 'DINHEIRO', 'S', 'N', 'N', 'DINHEIRO'), (2, 'BOLETO', 'S', 'P', 'S', 'BOLETO'), "
              "(3, 'CARTAO', NULL, 'C', 'S', 'CARTAO'), (4, 'SALDO', 'S', 'N', 'N', 'SALDO'), "
              "(5, 'INATIVO', 'N', 'N', 'N', 'DINHEIRO'), (6, 'SEM CODIGO', 'S', 'N', 'N', NULL)"_s);
    // The fixed 4 names the type that pays from the customer's balance, which is type 4 in the
    // rows above.
    auto tipos = [&](int cdcli, int cdfpg, bool cartao, const QString &atual = {}) {
        QStringList e;
        for (const TipoDePagamentoOferecido &t : carregatpagamento(s, cdcli, 1, cdfpg, cartao, 4, atual).tipos)
            e << t.entrada();
        return e;
    };
    struct Caso
    {
        const char *nome;
        int cliente, forma;
        bool cartao;
        QStringList esperado;
    };
    // Form 1 has no instalment rows and form 2 has one, which is what moves the offer from
    // DINHEIRO to BOLETO. The card flag then narrows the offer to type 3, even with form 1.
    const Caso casos[] = {
        {"à vista, sem saldo: nem o saldo, nem cartão, nem o integrado, nem o sem código", 60, 1, false, {u"001-DINHEIRO"_s}},
        {"forma com parcelas: só o dividido pela condição e integrado", 60, 2, false, {u"002-BOLETO"_s}},
        {"cartão: só os de cartão", 60, 1, true, {u"003-CARTAO"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(tipos(k.cliente, k.forma, k.cartao), k.esperado);
    }
    // Credits less debits give the balance: 50 - 20 = 30. Being positive, it brings the balance
    // type into the offer that left it out above.
    s.command(u"INSERT INTO T_DEBCRECLI (CDCLI, CDEMP, VALOR, STATUS) VALUES (60, 1, 50, 'C'), (60, 1, 20, 'D')"_s);
    const TiposDePagamentoDoCliente comSaldo = carregatpagamento(s, 60, 1, 1, false, 4, u"004-SALDO"_s);
    EXPECT_EQ(comSaldo.saldo, r("30"));
    // Asserted because the entries are read by index next.
    ASSERT_EQ(comSaldo.tipos.size(), 2);
    // The type shown before comes first when still offered.
    EXPECT_EQ(comSaldo.tipos[0].entrada(), u"004-SALDO"_s);
    EXPECT_EQ(comSaldo.tipos[1].entrada(), u"001-DINHEIRO"_s);
}

VX_DB_TEST_SUITE(CustomerCreditTest);

} // namespace
} // namespace vx::test
