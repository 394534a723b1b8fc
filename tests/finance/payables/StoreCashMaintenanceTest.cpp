#include "tests/finance/FinanceFixture.h"
#include "tests/finance/StoreCashFixture.h"

#include "core/procedures/SqlSupport.h"
#include "finance/payables/ManutencaoDoCaixa.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::PagamentoDoCaixa;
using finance::TipoDoDocumentoDoCaixa;

class StoreCashMaintenanceTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VendaPagaEmDoisCaixas(db());
    }
    finance::DocumentoCarregado carregar()
    {
        return finance::CarregarDocumentoDoCaixa(db(), TipoDoDocumentoDoCaixa::Pedido, 8001);
    }
    // nrcx|cdtpg|valor|cdusu|tipo of the sale's payments
    QStringList pagamentos()
    {
        return rows(u"SELECT NRCX, CDTPG, VALOR, CDUSU, TIPO FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY NRCX, VALOR"_s);
    }
    // codabe|salfcx1|salfcx2
    QStringList saldos()
    {
        QStringList out;
        QSqlQuery q = db().exec(u"SELECT CODABE, SALFCX1, SALFCX2 FROM T_CXABE ORDER BY CODABE"_s);
        while (q.next())
            out << u"%1|%2|%3"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toInvariantString(2),
                                     Currency::fromVariant(q.value(2)).toInvariantString(2));
        return out;
    }
    // The sale's first payment turned into 100,00 on the card type 7.
    static PagamentoDoCaixa noCartao(const finance::DocumentoCarregado &doc, int parcelas)
    {
        PagamentoDoCaixa p = doc.pagamentos.first();
        p.cdtpg = 7;
        p.valor = reais("100");
        p.parcelas = parcelas;
        return p;
    }
    void substituir(const finance::DocumentoDoCaixa &d, const QList<PagamentoDoCaixa> &lista)
    {
        finance::SubstituirPagamentos(db(), d, lista, u"CARLOS"_s, m_relogio);
    }
};

TEST_P(StoreCashMaintenanceTest, TheStoredPaymentsAreReplacedWholeWithinTenCentsOfAClosedSale)
{
    struct Caso
    {
        const char *nome;
        const char *valor;
        const char *status;
        bool aceito;
    };
    const Caso casos[] = {
        {"five cents short", "99.95", "E", true},
        {"eleven cents short", "99.89", "E", false},
        {"more than the total", "120", "E", true},
        {"an open sale, whatever the sum", "50", "A", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        finance::DocumentoCarregado doc = carregar();
        ASSERT_EQ(doc.pagamentos.size(), 2);
        doc.documento.status = QString::fromLatin1(c.status);
        PagamentoDoCaixa p = doc.pagamentos.first();
        p.valor = reais(c.valor);
        const QStringList antes = saldos();
        if (!c.aceito) {
            try {
                substituir(doc.documento, {p});
                ADD_FAILURE() << "accepted";
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), u"Valores incompatíveis, impossível concluir operação!"_s);
            }
            EXPECT_EQ(saldos(), antes);
            EXPECT_EQ(pagamentos().size(), 2);
            continue;
        }
        substituir(doc.documento, {p});
        // The 40,00 of register 22 left its balance with its row; the new
        // payment is in register 21's coupon takings.
        EXPECT_EQ(saldos(), (QStringList{u"21|%1|0.00"_s.arg(reais(c.valor).toInvariantString(2)), u"22|0.00|0.00"_s}));
        EXPECT_EQ(pagamentos(), QStringList{u"21|1|%1|CARLOS|V"_s.arg(reais(c.valor).toInvariantString(2))});
        EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT FROM T_REC WHERE NRTIT = 70001"_s),
                  QStringList{u"C|CANCELADO PELA MANUTENCAO DO CAIXA"_s});
        // Back to the start for the next case.
        PagamentoDoCaixa a = p, b = p;
        a.valor = reais("60");
        b.nrcx = 22;
        b.valor = reais("40");
        substituir(doc.documento, {a, b});
        db().command(u"UPDATE T_PGCAIXA SET CDUSU = CASE NRCX WHEN 21 THEN 'ANA' ELSE 'BETO' END"_s);
        ASSERT_EQ(saldos(), (QStringList{u"21|60.00|0.00"_s, u"22|40.00|0.00"_s}));
    }
}

// The sale's status moment is the database server's, not the terminal's
// clock (which the fixture sets days apart from it).
TEST_P(StoreCashMaintenanceTest, TheReplacedSaleIsStampedWithTheServersMoment)
{
    finance::DocumentoCarregado doc = carregar();
    ASSERT_EQ(doc.pagamentos.size(), 2);
    const QDateTime antes = agoraNoServidor().addSecs(-1);
    substituir(doc.documento, doc.pagamentos);
    const QDateTime depois = agoraNoServidor().addSecs(1);
    const QDateTime carimbo =
        procedures::sql::dateTime(db().scalar(u"SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = 8001"_s));
    EXPECT_TRUE(carimbo.isValid() && carimbo >= antes && carimbo <= depois)
        << "stamped " << carimbo.toString(Qt::ISODate).toStdString() << ", the server read "
        << antes.toString(Qt::ISODate).toStdString() << " .. " << depois.toString(Qt::ISODate).toStdString();
}

TEST_P(StoreCashMaintenanceTest, ACardPaymentRaisesItsInstalmentsWithTheFeeOfEach)
{
    finance::DocumentoCarregado doc = carregar();
    PagamentoDoCaixa p = doc.pagamentos.first();
    p.cdtpg = 7;
    p.valor = reais("100");
    p.parcelas = 3;
    substituir(doc.documento, {p});
    QSqlQuery q = db().exec(u"SELECT SEQTIT, VALTIT, VLDESC, ORIGVAL, CODCLI, CODPOR, VENTIT, GERADOPOR, STATIT FROM T_REC "
                            "WHERE NRVEN = 8001 AND STATIT = 'A' ORDER BY SEQTIT"_s);
    QStringList titulos;
    while (q.next())
        titulos << u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(q.value(0).toString(),
                                                     Currency::fromVariant(q.value(1)).toInvariantString(4),
                                                     Currency::fromVariant(q.value(2)).toInvariantString(4),
                                                     Currency::fromVariant(q.value(3)).toInvariantString(2),
                                                     q.value(4).toString(), q.value(5).toString(),
                                                     procedures::sql::dateTime(q.value(6)).date().toString(Qt::ISODate),
                                                     q.value(7).toString(), q.value(8).toString());
    // The title's value is kept at cents, the last instalment taking the
    // remainder of the 100,00; the fee of each is 33,3333 × 3 % = 1,0000.
    EXPECT_EQ(titulos, (QStringList{u"1|33.3300|1.0000|100.00|30|341|2024-04-24|VE|A"_s,
                                    u"2|33.3300|1.0000|100.00|30|341|2024-05-24|VE|A"_s,
                                    u"3|33.3400|1.0000|100.00|30|341|2024-06-23|VE|A"_s}));

    // No instalments typed: one title of the whole value.
    p.parcelas = 0;
    substituir(doc.documento, {p});
    EXPECT_EQ(rows(u"SELECT SEQTIT, VALTIT FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A'"_s), QStringList{u"1|100.00"_s});
}

// Only a type that raises titles ("S") split by the card's instalments
// ("C") raises them; the old ones are cancelled whatever the type.
TEST_P(StoreCashMaintenanceTest, OnlyATypeThatRaisesTitlesByTheCardsInstalmentsRaisesThem)
{
    const struct
    {
        const char *quitpg, *dup;
        int titulos;
    } casos[] = {{"S", "C", 2}, {"S", "P", 0}, {"N", "C", 0}, {nullptr, "C", 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(u"%1/%2"_s.arg(QString::fromLatin1(c.quitpg ? c.quitpg : "null"), QString::fromLatin1(c.dup))
                         .toStdString());
        db().command(u"UPDATE T_TPGTO SET QUITPG = ?, DUP_POR_PARCCND = ? WHERE CDTPG = 7"_s,
                     {c.quitpg ? QVariant(QString::fromLatin1(c.quitpg)) : QVariant(QMetaType(QMetaType::QString)),
                      QString::fromLatin1(c.dup)});
        db().command(u"UPDATE T_REC SET STATIT = 'A' WHERE NRTIT = 70001"_s);
        const finance::DocumentoCarregado doc = carregar();
        substituir(doc.documento, {noCartao(doc, 2)});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A'"_s), c.titulos);
        EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE NRTIT = 70001"_s), QStringList{u"C"_s});
        EXPECT_EQ(rows(u"SELECT CDTPG, VALOR FROM T_PGCAIXA WHERE NRVEN = 8001"_s), QStringList{u"7|100.00"_s});
    }
}

// The card operator's titles name the operator with the company it is
// registered in, whichever the document's.
TEST_P(StoreCashMaintenanceTest, TheCardOperatorsTitlesNameItsOwnCompany)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (40, 2, 'OPERADORA NORTE')"_s);
    finance::DocumentoCarregado doc = carregar();
    const PagamentoDoCaixa p = noCartao(doc, 1);
    for (const auto &[operadora, esperado] : {std::pair{"40", "40|2"}, std::pair{"30", "30|1"}}) {
        db().command(u"UPDATE T_TPGTO SET CDCLICART = ? WHERE CDTPG = 7"_s, {QString::fromLatin1(operadora)});
        substituir(doc.documento, {p});
        EXPECT_EQ(rows(u"SELECT CODCLI, EMPCLI FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A'"_s),
                  QStringList{QString::fromLatin1(esperado)})
            << operadora;
    }
    // Without an operator the title is the document's customer's.
    db().command(u"UPDATE T_TPGTO SET CDCLICART = NULL WHERE CDTPG = 7"_s);
    substituir(doc.documento, {p});
    EXPECT_EQ(rows(u"SELECT CODCLI, EMPCLI FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A'"_s), QStringList{u"10|1"_s});
}

// A card payment typed at another company's register: the payment and the
// title read whole, each field from its own source (the register's company,
// the sale's company, salesperson and issue date, the type's account,
// carrier, fee and name, the row's date, the user of the replacement).
TEST_P(StoreCashMaintenanceTest, ACardPaymentAtAnotherCompanysRegisterFillsEveryFieldOfItsTitle)
{
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALFCX1, SALFCX2, SALSAI) VALUES "
                 "(3, 31, 'CIDA', '2024-03-26 07:30:00', 0, 0, 0, 0)"_s);
    db().command(u"UPDATE T_VENDAS SET CDVEN_V = 4 WHERE NRVEN_V = 8001"_s);
    finance::DocumentoCarregado doc = carregar();
    PagamentoDoCaixa p = doc.pagamentos.first();
    p.nrcx = 31;
    p = finance::CompletarPagamento(db(), p);
    EXPECT_EQ(p.cdemp, 3);
    EXPECT_EQ(p.cdusu, u"CIDA"_s);
    EXPECT_EQ(p.data, QDateTime(QDate(2024, 3, 26), QTime(7, 30)));
    p.cdtpg = 7;
    p.valor = reais("100");
    p.parcelas = 2;
    substituir(doc.documento, {p});
    EXPECT_EQ(rows(u"SELECT CDEMP, CDUSU, NRVEN, CDTPG, NRCX, VALOR, EMPVEN, PARCELAS, TIPO FROM T_PGCAIXA "
                   "WHERE NRVEN = 8001"_s)
                  .join(u'\n')
                  .toStdString(),
              "3|CARLOS|8001|7|31|100.00|1|2|V");
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TAXA_PG FROM T_PGCAIXA WHERE NRVEN = 8001"_s)), reais("3"));
    QSqlQuery q = db().exec(u"SELECT CODEMP, CDTPG, CODRED, EMPVEN, CODCLI, EMPCLI, VALTITORIG, ORIGVAL, USUSTA, OBSTIT, "
                            "VENCLI, CODPOR, NRVEN, VLDESC, DTREG, GERADOPOR FROM T_REC WHERE NRVEN = 8001 AND "
                            "STATIT = 'A' ORDER BY SEQTIT"_s);
    QStringList titulos;
    while (q.next())
        titulos << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                               Currency::fromVariant(q.value(6)).toInvariantString(2),
                               Currency::fromVariant(q.value(7)).toInvariantString(2),
                               q.value(8).toString().trimmed(), q.value(9).toString().trimmed(),
                               q.value(10).toString(), q.value(11).toString(), q.value(12).toString(),
                               Currency::fromVariant(q.value(13)).toInvariantString(4),
                               procedures::sql::dateTime(q.value(14)).date().toString(Qt::ISODate), q.value(15).toString()}
                       .join(u'|');
    EXPECT_EQ(titulos.join(u'\n').toStdString(),
              "3|7|500|1|30|1|50.00|100.00|CARLOS|VISA CREDITO|4|341|8001|1.5000|2024-03-26|VE\n"
              "3|7|500|1|30|1|50.00|100.00|CARLOS|VISA CREDITO|4|341|8001|1.5000|2024-03-26|VE");
    EXPECT_EQ(saldos(), (QStringList{u"21|0.00|0.00"_s, u"22|0.00|0.00"_s, u"31|100.00|0.00"_s}));
}

TEST_P(StoreCashMaintenanceTest, ADocumentWithoutPaymentsOfItsKindIsNotLoaded)
{
    struct Caso
    {
        TipoDoDocumentoDoCaixa tipo;
        qint64 numero;
        const char *mensagem;
    } casos[] = {
        {TipoDoDocumentoDoCaixa::Pedido, 9999, "Pedido não encontrado!"},
        {TipoDoDocumentoDoCaixa::Comanda, 9999, "Comanda não encontrada!"},
        {TipoDoDocumentoDoCaixa::Locacao, 9999, "Locação não encontrada!"},
    };
    for (const Caso &c : casos) {
        try {
            finance::CarregarDocumentoDoCaixa(db(), c.tipo, c.numero);
            ADD_FAILURE() << c.mensagem;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    // Payments of another kind, or of the same number in another company.
    for (const char *outro : {"TIPO = 'C'", "TIPO = 'V', EMPVEN = 2"}) {
        db().command(u"UPDATE T_PGCAIXA SET %1 WHERE NRVEN = 8001"_s.arg(QString::fromLatin1(outro)));
        try {
            carregar();
            ADD_FAILURE() << "loaded: " << outro;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Pedido não encontrado ou cancelado!"_s) << outro;
        }
    }

    // A rental's payments are its own kind.
    db().command(u"INSERT INTO T_LOCACAO (AUTOCOD, CDEMP, LOCADOR, EMISSAO, TOTAL, DESCONTO, STATUSLOC) VALUES "
                 "(8001, 1, 30, '2024-03-20 00:00:00', 90, 10, 'A')"_s);
    db().command(u"UPDATE T_PGCAIXA SET TIPO = 'L', EMPVEN = 1 WHERE NRVEN = 8001"_s);
    const finance::DocumentoCarregado l =
        finance::CarregarDocumentoDoCaixa(db(), TipoDoDocumentoDoCaixa::Locacao, 8001);
    EXPECT_EQ(l.documento.total, reais("80"));
    EXPECT_EQ(l.documento.cliente, u"JOAO LIMA"_s);
    EXPECT_EQ(l.pagamentos.size(), 2);
    EXPECT_EQ(l.documento.origemDosTitulos(), u"LO"_s);
}

// The sale's type is read when its payments are replaced, not when it was
// loaded: a sale turned from a coupon into one without a fiscal document in
// the meantime moves the balance of the sales without one.
TEST_P(StoreCashMaintenanceTest, TheSalesTypeIsReadAsItStandsWhenItsPaymentsAreReplaced)
{
    const finance::DocumentoCarregado venda = carregar();
    ASSERT_EQ(venda.documento.tpven, u"CUP"_s);
    db().command(u"UPDATE T_VENDAS SET TPVEN_V = 'BOL' WHERE NRVEN_V = 8001"_s);
    PagamentoDoCaixa a = venda.pagamentos.first();
    a.valor = reais("100");
    substituir(venda.documento, {a});
    EXPECT_EQ(saldos(), (QStringList{u"21|60.00|40.00"_s, u"22|40.00|-40.00"_s}));
}

// Each kind of document takes its payments out of, and puts them back into,
// the balance its kind is booked to: an order tab's and a sale without a
// fiscal document's in salfcx2, a coupon sale's in salfcx1, a sale of any
// other type in neither; an order tab shows cash at sight and totals its items.
TEST_P(StoreCashMaintenanceTest, EachKindOfDocumentMovesTheBalanceItIsBookedTo)
{
    db().command(u"INSERT INTO T_COMANDA (AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, ST, DTABERT) VALUES "
                 "(8002, 1, '12', 30, 1, 'F', '2024-03-25 11:00:00')"_s);
    db().command(u"INSERT INTO T_COMANDAIT (CDEMP, NRCOMAN, CODCOMAN, CDITEM, QTDITEM, PRECO, ST) VALUES "
                 "(1, '12', 8002, 1, 2, 10, 'A'), (1, '12', 8002, 2, 1, 5.5, 'A')"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS, TIPO, DATA) VALUES "
                 "(1, 'ANA', 8002, 1, 1, 21, 25.5, 0, 'C', '2024-03-25 11:30:00')"_s);
    db().command(u"UPDATE T_CXABE SET SALFCX2 = 25.5 WHERE CODABE = 21"_s);
    const finance::DocumentoCarregado comanda =
        finance::CarregarDocumentoDoCaixa(db(), TipoDoDocumentoDoCaixa::Comanda, 8002);
    EXPECT_EQ(comanda.documento.total, reais("25.5"));
    EXPECT_EQ(comanda.documento.tipoDePagamento, u"DINHEIRO"_s);
    EXPECT_EQ(comanda.documento.condicao, u"A VISTA"_s);
    EXPECT_EQ(comanda.documento.cliente, u"JOAO LIMA"_s);
    ASSERT_EQ(comanda.pagamentos.size(), 1);
    PagamentoDoCaixa p = comanda.pagamentos.first();
    p.valor = reais("20");
    substituir(comanda.documento, {p});
    EXPECT_EQ(saldos(), (QStringList{u"21|60.00|20.00"_s, u"22|40.00|0.00"_s}));
    EXPECT_EQ(rows(u"SELECT VALOR, TIPO, CDUSU FROM T_PGCAIXA WHERE NRVEN = 8002"_s), QStringList{u"20.00|C|CARLOS"_s});

    struct Caso
    {
        const char *tpven;
        const char *saldos;
    } casos[] = {
        {"BOL", "21|60.00|60.00,22|40.00|-40.00"},
        {"NF", "21|60.00|20.00,22|40.00|0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tpven);
        db().command(u"UPDATE T_CXABE SET SALFCX1 = CASE CODABE WHEN 21 THEN 60 ELSE 40 END, "
                     "SALFCX2 = CASE CODABE WHEN 21 THEN 20 ELSE 0 END"_s);
        db().command(u"UPDATE T_VENDAS SET TPVEN_V = ? WHERE NRVEN_V = 8001"_s, {QString::fromLatin1(c.tpven)});
        finance::DocumentoCarregado venda = carregar();
        PagamentoDoCaixa a = venda.pagamentos.first();
        a.valor = reais("100");
        // The two stored payments (60 and 40) leave; the 100 enters register 21.
        substituir(venda.documento, {a});
        EXPECT_EQ(saldos(), QString::fromLatin1(c.saldos).split(u','));
        // Back to the two payments for the next case.
        PagamentoDoCaixa b = a;
        a.valor = reais("60");
        b.nrcx = 22;
        b.valor = reais("40");
        substituir(carregar().documento, {a, b});
    }
}

// A row naming no register (0, or never completed) is paid at the document's
// register, the one of its last payment loaded (22 here), and stored there.
TEST_P(StoreCashMaintenanceTest, ARowWithoutARegisterIsPaidAtTheDocumentsRegister)
{
    const finance::DocumentoCarregado venda = carregar();
    ASSERT_EQ(venda.documento.caixa, 22);
    PagamentoDoCaixa a = venda.pagamentos.first();
    a.valor = reais("70");
    PagamentoDoCaixa b;
    b.cdtpg = 1;
    b.valor = reais("30.5");
    substituir(venda.documento, {a, b});
    EXPECT_EQ(pagamentos(), (QStringList{u"21|1|70.00|CARLOS|V"_s, u"22|1|30.50|CARLOS|V"_s}));
    EXPECT_EQ(saldos(), (QStringList{u"21|70.00|0.00"_s, u"22|30.50|0.00"_s}));
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT DATA FROM T_PGCAIXA WHERE NRVEN = 8001 AND NRCX = 22"_s)),
              QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
    EXPECT_EQ(rows(u"SELECT CDEMP FROM T_PGCAIXA WHERE NRVEN = 8001 AND NRCX = 22"_s), QStringList{u"1"_s});

    // A row without a payment type is still refused, and nothing is written.
    PagamentoDoCaixa semTipo = b;
    semTipo.cdtpg = 0;
    const QStringList antes = saldos();
    try {
        substituir(carregar().documento, {a, semTipo});
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Informe o pagamento e o caixa de cada linha."_s);
    }
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(pagamentos().size(), 2);
}

// A payment stored without a register (as the register screens once stored
// a row naming none) counts in no register's balance: it leaves none when it
// is replaced, and the sale can be corrected; kept in the list it is paid at
// the document's register (21, the last one loaded here).
TEST_P(StoreCashMaintenanceTest, APaymentStoredWithoutARegisterLeavesNoBalanceWhenReplaced)
{
    db().command(u"UPDATE T_PGCAIXA SET NRCX = 0 WHERE NRVEN = 8001 AND NRCX = 22"_s);
    db().command(u"UPDATE T_CXABE SET SALFCX1 = 0 WHERE CODABE = 22"_s);
    const finance::DocumentoCarregado venda = carregar();
    ASSERT_EQ(venda.pagamentos.size(), 2);
    ASSERT_EQ(venda.pagamentos.first().nrcx, 0);
    ASSERT_EQ(venda.documento.caixa, 21);
    PagamentoDoCaixa semCaixa = venda.pagamentos.first(), noCaixa = venda.pagamentos.last();
    semCaixa.valor = reais("45");
    noCaixa.valor = reais("55.25");
    substituir(venda.documento, {semCaixa, noCaixa});
    EXPECT_EQ(pagamentos(), (QStringList{u"21|1|45.00|CARLOS|V"_s, u"21|1|55.25|CARLOS|V"_s}));
    // The 60,00 left register 21, the 40,00 of no register left nothing.
    EXPECT_EQ(saldos(), (QStringList{u"21|100.25|0.00"_s, u"22|0.00|0.00"_s}));
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE NRTIT = 70001"_s), QStringList{u"C"_s});

    // A stored payment naming a register that is not there is still refused,
    // with nothing written.
    db().command(u"UPDATE T_PGCAIXA SET NRCX = 29 WHERE NRVEN = 8001 AND VALOR = 45"_s);
    const QStringList antes = saldos();
    noCaixa.valor = reais("100.25");
    try {
        substituir(carregar().documento, {noCaixa});
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"O caixa 29 da empresa 1 não foi encontrado."_s);
    }
    EXPECT_EQ(saldos(), antes);
    EXPECT_EQ(pagamentos(), (QStringList{u"21|1|55.25|CARLOS|V"_s, u"29|1|45.00|CARLOS|V"_s}));
}

// A card payment of an order tab: the tab's payments and titles are its own
// kind ("C", "CO"), its titles name the counter salesperson, the payment's
// day and the tab's customer with the company the customer is registered
// in; a sale of the same number keeps its own title and payments.
TEST_P(StoreCashMaintenanceTest, AnOrderTabsCardPaymentRaisesTitlesOfItsOwnKind)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (31, 2, 'LUCIA NORTE')"_s);
    db().command(u"UPDATE T_CONFIG SET VENDPDV = 6"_s);
    db().command(u"UPDATE T_TPGTO SET CDCLICART = NULL WHERE CDTPG = 7"_s);
    db().command(u"INSERT INTO T_COMANDA (AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, ST, DTABERT) VALUES "
                 "(8001, 1, '12', 31, 2, 'E', '2024-03-24 11:00:00')"_s);
    db().command(u"INSERT INTO T_COMANDAIT (CDEMP, NRCOMAN, CODCOMAN, CDITEM, QTDITEM, PRECO, ST) VALUES "
                 "(1, '12', 8001, 1, 3, 12.5, 'A'), (1, '12', 8001, 2, 1, 4.25, 'A')"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS, TIPO, DATA) VALUES "
                 "(1, 'BETO', 8001, 1, 1, 22, 41.75, 0, 'C', '2024-03-25 12:00:00')"_s);
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, EMPVEN, GERADOPOR) "
                 "VALUES (1, 70002, 1, 31, 2, 41.75, 'A', 8001, 1, 'CO')"_s);
    const finance::DocumentoCarregado tab =
        finance::CarregarDocumentoDoCaixa(db(), TipoDoDocumentoDoCaixa::Comanda, 8001);
    EXPECT_EQ(tab.documento.total, reais("41.75"));
    EXPECT_EQ(tab.documento.cliente, u"LUCIA NORTE"_s);
    EXPECT_EQ(tab.documento.status, u"E"_s);
    ASSERT_EQ(tab.pagamentos.size(), 1);
    EXPECT_EQ(tab.pagamentos.first().valor, reais("41.75"));

    // Short by more than ten cents: refused, nothing written.
    PagamentoDoCaixa p = tab.pagamentos.first();
    p.valor = reais("41.6");
    try {
        substituir(tab.documento, {p});
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Valores incompatíveis, impossível concluir operação!"_s);
    }
    EXPECT_EQ(rows(u"SELECT VALOR, TIPO FROM T_PGCAIXA WHERE NRVEN = 8001 AND TIPO = 'C'"_s), QStringList{u"41.75|C"_s});

    db().command(u"UPDATE T_CXABE SET SALFCX2 = 41.75 WHERE CODABE = 22"_s);
    p.cdtpg = 7;
    p.valor = reais("45");
    p.parcelas = 2;
    substituir(tab.documento, {p});
    EXPECT_EQ(rows(u"SELECT NRTIT, STATIT FROM T_REC WHERE NRTIT IN (70001, 70002) ORDER BY NRTIT"_s),
              (QStringList{u"70001|A"_s, u"70002|C"_s}));
    EXPECT_EQ(rows(u"SELECT NRCX, CDTPG, VALOR, CDUSU, TIPO FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY TIPO, NRCX"_s),
              (QStringList{u"22|7|45.00|CARLOS|C"_s, u"21|1|60.00|ANA|V"_s, u"22|1|40.00|BETO|V"_s}));
    QSqlQuery q = db().exec(u"SELECT CODEMP, CODCLI, EMPCLI, EMPVEN, VENCLI, ORIGVAL, VLDESC, DTREG, GERADOPOR "
                            "FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A' AND NRTIT <> 70001 ORDER BY SEQTIT"_s);
    QStringList titulos;
    while (q.next())
        titulos << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString(),
                               Currency::fromVariant(q.value(5)).toInvariantString(2),
                               Currency::fromVariant(q.value(6)).toInvariantString(4),
                               procedures::sql::dateTime(q.value(7)).date().toString(Qt::ISODate),
                               q.value(8).toString()}
                       .join(u'|');
    // 45,00 in two: 22,50 each, a fee of 3 % on each of 0,6750.
    EXPECT_EQ(titulos.join(u'\n').toStdString(), "1|31|2|1|6|45.00|0.6750|2024-03-25|CO\n"
                                                 "1|31|2|1|6|45.00|0.6750|2024-03-25|CO");
    // The tab's 41,75 left salfcx2 of its register and the 45,00 entered it;
    // the coupon sale's takings are untouched.
    EXPECT_EQ(saldos(), (QStringList{u"21|60.00|0.00"_s, u"22|40.00|45.00"_s}));
}

VX_DB_TEST_SUITE(StoreCashMaintenanceTest);

} // namespace
} // namespace vx::test
