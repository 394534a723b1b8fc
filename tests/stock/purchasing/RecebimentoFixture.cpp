/*
 * Seeds the small shop that the receipt tests work on and builds orders and notes for it. semear
 * commits the rows and fills ambiente; the builders come after it, since they look products up in
 * those rows. pedidoGravado records an order, while nota only composes a note in memory, which
 * preReceber or the test itself hands to ConcluirNota along with ambiente. dinheiro, contar and
 * saldo read the results back through db(), the session the writes used.
 */
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/PedidoDeCompra.h"

namespace vx::test {

void RecebimentoTest::semear()
{
    Session &s = db();
    Transaction tx(s);
    // Both CNPJs share the root 11222333 and differ in the branch part, 0001 against 0002.
    // transferenciaDaFilial repeats the two numbers in its supplier and customer rows, so a change
    // here must be made there too.
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP, CNPJEMP) VALUES "
                             "(1, 'MATRIZ', 'MANAUS', 'AM', '11222333000181'), "
                             "(2, 'FILIAL', 'PARINTINS', 'AM', '11222333000262')"));
    // This 12 differs from the 18 in T_CST's ICMS_L, so a figure worked out with the wrong rate
    // shows.
    s.command(QStringLiteral("INSERT INTO T_UF (UF, DEUF, ICMS) VALUES ('SP', 'SAO PAULO', 12)"));
    s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CNPJ_CPFFOR, INSC_RGFOR, CODRED, PORTFOR, "
                             "MULFOR, PEDCOMPSN) VALUES (7, 1, 'PAPELARIA SUL', 'SP', '44555666000100', '123', 12, 3, 2, "
                             "'N')"));
    s.command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                             "('000', 'TRIBUTADA', 'S', 18, '6102')"));
    s.command(QStringLiteral("INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, MOVSN) VALUES ('1102', 'COMPRA', 'E', 'N'), "
                             "('2102', 'COMPRA DE OUTRO ESTADO', 'E', 'N'), ('1949', 'OUTRAS', 'E', 'S')"));
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, PRECOMIN, CUSTO, "
                             "VALCMP, MARGEM, SLDATUAL, MATPRIMA, RECPRCFORM) VALUES "
                             "(10, 1, 'CANETA', 'UN', '000', 25, 22.5, 7.3, 6.9, 100, 0, 'N', 'N'), "
                             "(20, 1, 'PAPEL', 'UN', '000', 10, 9, 4.25, 4, 100, 0, 'N', 'N')"));
    tx.commit();
    ambiente.usuario = QStringLiteral("CAIXA1");
    ambiente.empresaLogada = 1;
    ambiente.empresaCadastro = 1;
    ambiente.ibgematriz = ambiente.ibgeemplog = 1302603;
    ambiente.hostname = QStringLiteral("TERMINAL1");
    ambiente.ip = QStringLiteral("127.0.0.1");
    // A pointer to the fixture's own clock, fixed at 25 March 2024 10:00: a copy of ambiente must
    // not outlive the test object.
    ambiente.relogio = &relogio;
}

int RecebimentoTest::pedidoGravado(int cditem, const char *qtde, const char *preco)
{
    stock::PedidoDeCompra p;
    p.cabecalho.codFor = 7;
    p.cabecalho.empfor = 1;
    p.cabecalho.fPgto = 1;
    p.cabecalho.empfat = 1;
    stock::LinhaDoPedido l;
    l.cditem = cditem;
    l.qtdeSol = m(qtde);
    stock::PostarLinha(db(), p, l, 1, false);
    // The price goes in after PostarLinha, which puts the line into the order, and before
    // RecalcularTotais, so that the totals are made from the caller's price.
    p.linhas[0].valcmp = m(preco);
    stock::RecalcularTotais(p);
    stock::AmbienteDoPedido a;
    a.usuario = QStringLiteral("COMPRAS");
    a.relogio = &relogio;
    return stock::GravarPedidoDeCompra(db(), p, a);
}

Currency RecebimentoTest::dinheiro(const QString &sql, const QVariantList &valores)
{
    return Currency::fromVariant(db().scalar(sql, valores));
}

qint64 RecebimentoTest::contar(const QString &sql, const QVariantList &valores)
{
    return db().scalar(sql, valores).toLongLong();
}

Currency RecebimentoTest::saldo(int cdemp, int cditem)
{
    // SUM gives NULL when the product has no balance row yet; COALESCE turns that into 0.
    return dinheiro(QStringLiteral("SELECT COALESCE(SUM(SALDO), 0) FROM T_SALDOIT WHERE CDEMP = ? AND CDITEM = ?"),
                    {cdemp, cditem});
}

void RecebimentoTest::injetarFalha(const QString &tabela, const QString &evento, const QString &condicao)
{
    injectFailure(db(), tabela, evento, condicao);
}

void RecebimentoTest::removerFalha(const QString &tabela)
{
    removeInjectedFailure(db(), tabela);
}

void RecebimentoTest::transferenciaDaFilial()
{
    Session &s = db();
    s.command(QStringLiteral("UPDATE T_EMP SET IEEMP = '0400' WHERE CDEMP = 2"));
    // The CNPJ and the registration '0400' repeat those of company 2, which is what ties this
    // supplier to the store.
    s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                             "(8, 1, 'FILIAL PARINTINS', 'AM', '11222333000262', '0400')"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI) VALUES (50, 2, 'MATRIZ MANAUS', "
                             "'11222333000181'), (51, 2, 'OUTRO CLIENTE', '99888777000166')"));
    s.command(QStringLiteral("INSERT INTO T_NFS (AUTOCOD, CDEMP, CDCLI, EMPCLI, NUMNF, SERIE, MODELO, ST, EMIS, VLNF, "
                             "IDNOTA) VALUES (77, 2, 50, 2, 9001, '1', '55', 'A', '2024-03-21 09:00:00', 18, "
                             "'13240311222333000262550010000090011000000770'), (78, 2, 51, 2, 9002, '1', '55', 'A', "
                             "'2024-03-21 09:00:00', 5, '')"));
    // 3 pens at 6 make the 18 of invoice 77's VLNF. Invoice 78 gets no lines.
    s.command(QStringLiteral("INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, CDITEM, EMPITEM, QTDE, PRECO, CUSTO, PICMS) VALUES "
                             "(1, 77, 2, 10, 1, 3, 6, 4.5, 12)"));
}

void RecebimentoTest::preReceber(stock::NotaDeEntrada &n)
{
    stock::OpcoesDaConclusao o;
    o.preRecebimento = true;
    stock::ConcluirNota(db(), n, o, ambiente);
}

stock::NotaDeEntrada RecebimentoTest::nota(const QList<std::tuple<int, const char *, const char *>> &linhas)
{
    stock::NotaDeEntrada n;
    stock::CabecalhoDaNota &h = n.cabecalho;
    h.CodFor = 7;
    h.empfor = 1;
    h.nrNFC = QStringLiteral("123");
    h.modelo = QStringLiteral("55");
    h.serie = QStringLiteral("1");
    h.CFOP = QStringLiteral("1102");
    h.empent = h.empfat = 1;
    h.prvFat = QDate(2024, 3, 20);
    h.Dtche = QDate(2024, 3, 22);
    h.obscmp = QStringLiteral("ENTRADA DE TESTE");
    for (const auto &[cditem, qtde, valor] : linhas) {
        const std::optional<stock::LinhaDaNota> p = stock::BuscarProduto(db(), cditem, {}, 1, ambiente);
        // The check does not stop the test, because a fatal assertion needs a function that
        // returns void. The "if (p)" below therefore guards the dereference when a product is not
        // found.
        EXPECT_TRUE(p.has_value()) << cditem;
        stock::LinhaDaNota l;
        l.QtSol = l.qtSol2 = l.OldQtde = m(qtde);
        if (p)
            stock::PreencherNovaLinha(h, l, *p, false);
        // Set after PreencherNovaLinha, so the caller's value stands whatever the filling put
        // there. A line of 10 at 8 adds 80 to totpro.
        l.valcmp = m(valor);
        h.totpro += l.QtSol * l.valcmp;
        n.linhas << l;
    }
    // The totals need the finished totpro, and LancarPrecos receives the header with them, so
    // pricing waits for a second pass over the lines.
    stock::CalcularTotais(h);
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(h, l, {}, false, l.preco);
    return n;
}

} // namespace vx::test
