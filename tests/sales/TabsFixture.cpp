/*
 * Fills the snack bar's database and builds the lines, orders and closing context that tests pass
 * to the code under test. linha() and pedido() carry names and prices written out here, which must
 * match the rows of Preencher. tipo() and contexto() read the payment types back through
 * ConsultasDoPdv instead, so they follow the database. saldo() and saldos() read the stock, to
 * compare it before and after an operation.
 */
#include "tests/sales/TabsFixture.h"

#include "core/db/Session.h"
#include "sales/counter/ConsultasDoPdv.h"

using namespace Qt::StringLiterals;

namespace vx::test {

using namespace vx::sales;

void TabsTest::Preencher(Session &s)
{
    s.command(u"UPDATE T_EMP SET CD = 'S', APELIDO = 'CENTRO', ENDEMP = 'RUA DAS FLORES', NUMEMP = '100', "
              "BAIEMP = 'CENTRO', CIDEMP = 'CURITIBA', ESTEMP = 'PR', FONEMP = '4133334444' WHERE CDEMP = 1"_s);
    // contexto() repeats both codes by hand, so a change here has to be made there too.
    s.command(u"UPDATE T_CONFIG SET CODCONS = 1, VENDPDV = 3"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, DDDCLI, ENDCLI, NUMCLI, BAICLI, CEPCLI, CIDCLI, "
              "ESTCLI, COMENT) VALUES (1, 1, 'CONSUMIDOR', '', '', '', '', '', '', '', '', ''), "
              "(5, 1, 'MARIA DA SILVA', '991234567', '41', 'RUA XV DE NOVEMBRO', '250', 'BATEL', '80420-000', "
              "'CURITIBA', 'PR', 'PERTO DA PRACA')"_s);
    // The customers above carry their own codes: PostgreSQL's identity must start after them.
    if (!s.dialect().isSQLite())
        s.exec(u"SELECT setval(pg_get_serial_sequence('t_cli', 'cdcli'), 1000)"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, TPCOMVEN, PCOMVEN, ATIVOSN, NAOSOMAFAT) VALUES "
              "(3, 1, 'ANA', 'V', 2, 'S', 'N'), (4, 1, 'BRUNO', 'I', 0, 'S', 'N')"_s);
    // Row 9 has ATIVOSN 'N': a list limited to active rows holds just 7 and 8.
    s.command(u"INSERT INTO T_SEPCON (CDSEP, CDEMP, DESEP, TPSEP, ATIVOSN) VALUES (7, 1, 'JOAO', 'M', 'S'), "
              "(8, 1, 'PEDRO', 'M', 'S'), (9, 1, 'CARLOS', 'M', 'N')"_s);
    // Groups 30 and 40 have no printer in two different forms, an empty text and a NULL, and code
    // that reads the column meets both.
    s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, IMPRESSORADASEPARACAO) VALUES (10, 'COZINHA', 'cozinha.txt'), "
              "(20, 'BAR', 'bar.txt'), (30, 'INSUMOS', ''), (40, 'ADICIONAIS', NULL)"_s);
    s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L) VALUES ('000', 'TRIBUTADA', 'N', 0)"_s);
    // Product 101 opens its complements from group 40, at most two of them, and 301 is the one
    // product of that group.
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, PRECOMIN, CUSTO, CDGRUIT, CODCST, "
              "ATIVOSN, ITPRODSN, NEGATIVO, abrircomp, grupocomp, maxcomp) VALUES "
              "(101, 1, 'X-BURGUER', 'UN', 20, 18, 8, 10, '000', 'S', 'S', 'N', 'S', 40, 2), "
              "(102, 1, 'REFRIGERANTE LATA', 'UN', 6, 5, 3, 20, '000', 'S', 'N', 'N', 'N', 0, 0), "
              "(201, 1, 'PAO', 'UN', 1, 1, 0.5, 30, '000', 'S', 'N', 'N', 'N', 0, 0), "
              "(202, 1, 'CARNE', 'KG', 40, 40, 25, 30, '000', 'S', 'N', 'N', 'N', 0, 0), "
              "(203, 1, 'QUEIJO', 'KG', 50, 50, 30, 30, '000', 'S', 'N', 'N', 'N', 0, 0), "
              "(204, 1, 'BACON', 'KG', 60, 60, 35, 30, '000', 'S', 'N', 'N', 'N', 0, 0), "
              "(301, 1, 'BACON EXTRA', 'UN', 3, 3, 1, 40, '000', 'S', 'N', 'N', 'N', 0, 0)"_s);
    // Two units of 101 use up 2 of item 201, 0,30 of 202 and 0,10 of 203; one unit of 301 uses
    // 0,03 of 204.
    s.command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, CDEMP) "
              "VALUES (101, 1, 'UN', 201, 1, 'UN', 1, 'X-BURGUER', 1), (101, 1, 'UN', 202, 0.15, 'KG', 1, 'X-BURGUER', 1), "
              "(101, 1, 'UN', 203, 0.05, 'KG', 1, 'X-BURGUER', 1), "
              "(301, 1, 'UN', 204, 0.03, 'KG', 1, 'BACON EXTRA', 1)"_s);
    // Registering a product may already give it stock rows: the shop's own replace them.
    s.command(u"DELETE FROM T_SALDOIT"_s);
    // The same codes are listed again in saldos(): a product added to one list and not the other
    // would lack a balance or go unwatched.
    for (int cditem : {101, 102, 201, 202, 203, 204, 301})
        s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, ?, 1, 100)"_s, {cditem});
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A Vista'), (2, '30 DIAS')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, ATIVOSN, TIPO, QUITPG, DUP_POR_PARCCND, TAXA_ADM, "
              "INTDIASCART, CDCLICART, FORTAXA, TEF) VALUES "
              "(4, 'CREDITO', 110, 'S', 'Crédito', 'S', 'C', 3, 30, '900', '41', 'N'), "
              "(5, 'PIX', 100, 'S', 'Nenhum', 'N', NULL, 0, 0, NULL, NULL, 'S')"_s);
    // Type 2 is not inserted above, so its row has to exist before this method runs; an UPDATE
    // that matches no row changes nothing and raises no error.
    s.command(u"UPDATE T_TPGTO SET TIPO = 'Débito' WHERE CDTPG = 2"_s);
}

Currency TabsTest::saldo(int cditem)
{
    return money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = ? AND CDEMP = 1 AND EMPITEM = 1"_s, {cditem});
}

// One map per moment lets a test compare the whole stock at once and notice a product that moved
// when it should not.
QMap<int, Currency> TabsTest::saldos()
{
    QMap<int, Currency> out;
    for (int cditem : {101, 102, 201, 202, 203, 204, 301})
        out.insert(cditem, saldo(cditem));
    return out;
}

LinhaDaEntrada TabsTest::linha(int cditem, const char *qtde, int cdven, QList<ComplementoDaEntrada> complementos)
{
    // Just these three codes can be passed. For another one value() returns an empty name and a
    // null price text, which gives r() nothing to parse.
    static const QMap<int, std::pair<QString, const char *>> produtos{
        {101, {u"X-BURGUER"_s, "20,00"}}, {102, {u"REFRIGERANTE LATA"_s, "6,00"}}, {301, {u"BACON EXTRA"_s, "3,00"}}};
    LinhaDaEntrada l;
    l.cditem = cditem;
    l.deitem = produtos.value(cditem).first;
    l.qtde = r(qtde);
    l.preco = r(produtos.value(cditem).second);
    l.cdven = cdven;
    // Any code other than 3 gets BRUNO's name, so a third attendant needs a case of its own.
    l.deven = cdven == 3 ? u"ANA"_s : u"BRUNO"_s;
    l.empitem = 1;
    l.complementos = std::move(complementos);
    return l;
}

PedidoDeLancamento TabsTest::pedido(const QString &numero, QList<LinhaDaEntrada> linhas, int cliente)
{
    PedidoDeLancamento p;
    p.empresa = 1;
    p.nrcomanda = numero;
    p.codcli = cliente;
    p.empcli = 1;
    p.nomecli = cliente == 5 ? u"MARIA DA SILVA"_s : u"CONSUMIDOR"_s;
    p.usuario = u"CAIXA1"_s;
    p.ip = u"127.0.0.1"_s;
    // Completed rows, as the entry list gives them.
    EntradaDaComanda entrada;
    for (const LinhaDaEntrada &l : linhas)
        entrada.Completar(l);
    // The order takes the list's own rows, not the ones passed in, because Completar works on what
    // entrada holds.
    p.linhas = entrada.linhas();
    return p;
}

TipoDePagamento TabsTest::tipo(int cdtpg)
{
    ConsultasDoPdv c(db(), 1, m_relogio.now());
    for (const TipoDePagamento &t : c.TiposDePagamento())
        if (t.cdtpg == cdtpg)
            return t;
    // Records the failure and goes on with an empty type: the fatal FAIL() returns without a value
    // and cannot be used in a function that returns one.
    ADD_FAILURE() << "no payment type " << cdtpg;
    return {};
}

ContextoDoFechamento TabsTest::contexto()
{
    ContextoDoFechamento c;
    c.empresa.CDEMP = 1;
    c.empresa.CUSTOPER = r("10");
    c.empresa.IMPSTVEN = r("4");
    ConsultasDoPdv consultas(db(), 1, m_relogio.now());
    // Keyed by code, so a closing finds the type of a payment directly. The rows must be seeded
    // before contexto() is called.
    for (const TipoDePagamento &t : consultas.TiposDePagamento())
        c.tipos.insert(t.cdtpg, t);
    c.CODDIN = 1;
    c.CODCONS = 1;
    c.VENDPDV = 3;
    c.usuario = u"CAIXA1"_s;
    c.caixa = 7;
    c.hostname = u"CAIXA-01"_s;
    c.ip = u"127.0.0.1"_s;
    c.agora = m_relogio.now();
    return c;
}

} // namespace vx::test
