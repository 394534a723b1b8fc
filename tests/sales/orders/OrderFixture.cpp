/*
 * Fills the test database with a small fixed set of sales data and builds the matching query
 * context. The seed runs in one transaction and goes from companies, group and tax code to
 * products, then to the stock, reservation, promotion and price rows that refer to product 12.
 * Orders are added separately, one per call, and point at client 50 and product 12, so the seed
 * has to come first.
 */
#include "tests/sales/orders/OrderFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"

using namespace Qt::StringLiterals;

namespace vx::test {

void OrderDbTest::semear()
{
    Session &s = db();
    Transaction tx(s);
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'MATRIZ'), (2, 'FILIAL'), (3, 'LOJA 3')"_s);
    s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (3, 'MERCEARIA', 1.5, 2)"_s);
    s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, ICMS_F) VALUES ('000', 'TRIBUTADA', 'S', 18, 12)"_s);
    // Group 3 and tax code '000' are the rows inserted above. The nine placeholders are bound in
    // column order, with the active flag last, after the three prices.
    const QString item = u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, BARCODEIT, COD_DO_FAB, PRECO, PRECOATAC, "
                         "PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 6, 'N', ?, 3, '000', 'UN', 1, 2)"_s;
    struct Produto
    {
        int codigo, empresa;
        const char *nome, *barras, *referencia, *preco, *atacado, *minimo, *ativo;
    };
    // Barcodes repeat on purpose across companies: 7890000000099 exists in companies 2 and 1,
    // while 7890000000077 exists only in 3 and 2, so company 1 has no product of its own for it.
    // An empty barcode is stored as NULL, but an empty reference stays an empty string.
    for (const Produto &p : {Produto{12, 1, "ARROZ", "7891000000012", "55512345", "10", "9", "8", "S"},
                             Produto{13, 1, "INATIVO", "7891000000013", "", "10", "9", "8", "N"},
                             Produto{14, 1, "FEIJAO", "7891000000014", "", "7", "0", "6", "S"},
                             Produto{21, 2, "CANETA FILIAL", "7890000000099", "", "3", "0", "2", "S"},
                             Produto{22, 1, "CANETA MATRIZ", "7890000000099", "", "3", "0", "2", "S"},
                             Produto{31, 3, "LAPIS LOJA 3", "7890000000077", "", "1", "0", "1", "S"},
                             Produto{32, 2, "LAPIS FILIAL", "7890000000077", "", "1", "0", "1", "S"},
                             Produto{123, 1, "QUEIJO KG", "", "", "100", "0", "90", "S"},
                             Produto{4567, 1, "PRESUNTO KG", "", "", "40", "0", "30", "S"}})
        s.command(item, {p.codigo, p.empresa, QString::fromLatin1(p.nome),
                         QString::fromLatin1(p.barras).isEmpty() ? QVariant() : QString::fromLatin1(p.barras),
                         QString::fromLatin1(p.referencia), QString::fromLatin1(p.preco),
                         QString::fromLatin1(p.atacado), QString::fromLatin1(p.minimo), QString::fromLatin1(p.ativo)});
    // The product trigger gave every product a zero balance in each company.
    s.command(u"UPDATE T_SALDOIT SET SALDO = 5, ENDEST = 'A-01' WHERE CDITEM = 12 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDITEM = 12 AND CDEMP = 2"_s);
    // For stock held in company 1, status 'A' adds up to 3: 2 requested by company 1 and 1 by
    // company 2. The 'E' row of 4 makes a missing status filter visible, as the sum becomes 7.
    s.command(u"INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) VALUES (12, 1, 1, 2, 'A'), "
              "(12, 1, 1, 4, 'E'), (12, 1, 2, 1, 'A')"_s);
    // Midnight of the fixture's day, so the promotions fall exactly on yesterday (7), today (9)
    // and tomorrow (9.5).
    const QDateTime hoje(agora().date(), QTime(0, 0));
    s.command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, EMPROMO, PRECOPROMO, DATA_PROMO) VALUES (12, 1, 1, 7, ?), "
              "(12, 1, 1, 9, ?), (12, 1, 1, 9.5, ?)"_s,
              {quando(hoje.addDays(-1)), quando(hoje), quando(hoje.addDays(1))});
    // The two changes chain 8 to 9 to 10, ending at the product's current price.
    s.command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, DATALT, OLDPRC, NEWPRC) VALUES (12, 1, ?, 9, 10), (12, 1, ?, 8, 9)"_s,
              {quando(hoje.addDays(-3)), quando(hoje.addDays(-30))});
    // This row is keyed by Filial, whereas contexto() sets both IBGE fields to Matriz.
    s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, CODCST) "
              "VALUES (?, 12, 1, 11, 0, 9.5, 7.5, '000')"_s,
              {Filial});
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (1, 1, 'CONSUMIDOR'), (50, 1, 'MERCADO BOM')"_s);
    tx.commit();
}

sales::pedidos::ContextoDaConsulta OrderDbTest::contexto() const
{
    sales::pedidos::ContextoDaConsulta c;
    c.empresaLogada = 1;
    c.empresaPreferencial = 1;
    c.ibgematriz = c.ibgeemplog = Matriz;
    c.agora = agora();
    c.aliqIss = sales::pedidos::Decimal::fromInt(5);
    return c;
}

// A larger dias gives an older order. The single item has quantity 1, so preco serves as both
// order total and unit price.
void OrderDbTest::pedidoDoCliente(int nrven, int dias, const char *preco, const char *status)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) "
                 "VALUES (?, 1, 50, 1, ?, ?, ?)"_s,
                 {nrven, QString::fromLatin1(status), quando(agora().addDays(-dias)), QString::fromLatin1(preco)});
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, ST) "
                 "VALUES (?, 1, 1, 12, 1, 1, ?, 'S')"_s,
                 {nrven, QString::fromLatin1(preco)});
}

} // namespace vx::test
