#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "sales/orders/entry/ItensCompostos.h"
#include "tests/sales/orders/OrderFixture.h"
#include "tests/support/RoundTripProxy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

Decimal d(const char *t) { return *LerNumeroDigitado(QString::fromLatin1(t)); }

class ItemLookupTest : public OrderDbTest
{
protected:
    ItemLocalizado localizar(const QString &texto, const ContextoDaConsulta &c)
    {
        ConsultaDeItensDoPedido consulta(db());
        return consulta.LocalizarItemPeloCodigo(texto, c);
    }
    ItemLocalizado localizar(const QString &texto) { return localizar(texto, contexto()); }
};

struct CasoDeLocalizacao
{
    const char *nome;
    const char *digitado;
    int preferida;
    bool mod2;
    int digitos;
    int esperado; // 0: not found
    const char *efetivo;
    const char *qtde;
};

TEST_P(ItemLookupTest, AchaOProdutoCertoEOCodigoEfetivo)
{
    const CasoDeLocalizacao casos[] = {
        {"zeros à esquerda", "0012", 1, false, 4, 12, "12", "0,00"},
        {"barras da empresa preferida", "7891000000012", 1, false, 4, 12, "12", "0,00"},
        {"referência de fábrica", "55512345", 1, false, 4, 12, "12", "0,00"},
        {"barras em duas empresas: a preferida vence", "7890000000099", 2, false, 4, 21, "21", "0,00"},
        {"barras em duas empresas: a preferida 1 vence", "7890000000099", 1, false, 4, 22, "22", "0,00"},
        {"barras só em outras empresas: a de menor código", "7890000000077", 1, false, 4, 32, "32", "0,00"},
        {"inativo não é achado", "13", 1, false, 4, 0, "13", "0,00"},
        {"ponto no código curto não é erro", "12.5", 1, false, 4, 0, "12.5", "0,00"},
        {"letras não procuram", "ARROZ", 1, false, 4, 0, "ARROZ", "0,00"},
        {"balança, primeiro leiaute", "2000123012508", 1, false, 4, 123, "123", "01,250"},
        {"balança, segundo leiaute", "2012300250000", 1, true, 4, 123, "123", "2,5"},
        {"balança, segundo leiaute achado com seis dígitos", "2004567004000", 1, true, 4, 4567, "4567", "1675,1"},
        {"balança sem produto fica com o código cortado", "2099999012508", 1, false, 4, 0, "099999", "0,00"},
    };
    for (const CasoDeLocalizacao &k : casos) {
        SCOPED_TRACE(k.nome);
        ContextoDaConsulta c = contexto();
        c.empresaPreferencial = k.preferida;
        c.lerBarrasMod2 = k.mod2;
        c.digitosMod2 = k.digitos;
        const ItemLocalizado r = localizar(QString::fromLatin1(k.digitado), c);
        EXPECT_EQ(r.item.cditem, k.esperado);
        EXPECT_EQ(r.codigoEfetivo, QString::fromLatin1(k.efetivo));
        EXPECT_EQ(r.qtde, QString::fromLatin1(k.qtde));
    }
}

TEST_P(ItemLookupTest, ColunasDoItemNaMatrizENaCidade)
{
    const ItemLocalizado m = localizar(u"12"_s);
    ASSERT_TRUE(m.item.encontrado());
    EXPECT_EQ(m.item.deitem, u"ARROZ"_s);
    EXPECT_EQ(m.item.preco, d("10"));
    EXPECT_EQ(m.item.preco_iv, d("10"));
    EXPECT_EQ(m.item.precomin, d("8"));
    EXPECT_EQ(m.item.precoatac, d("9"));
    EXPECT_EQ(m.item.codcst, u"000"_s);
    EXPECT_EQ(m.item.icms_l, d("18"));
    EXPECT_EQ(m.item.endest, u"A-01"_s);
    EXPECT_EQ(m.item.comlinha, d("2"));
    EXPECT_EQ(m.item.datalt.date(), agora().date().addDays(-3));
    // The highest promotion of today or later; the lowest kept for posting.
    EXPECT_EQ(m.item.Precopromo, d("9,5"));
    EXPECT_EQ(m.item.menorPromocao, d("9"));

    // Company 2 lies in another city: the city's prices, the item's where
    // the city has none.
    ContextoDaConsulta c = contexto();
    c.empresaLogada = 2;
    c.empresaPreferencial = 2;
    c.ibgeemplog = Filial;
    const ItemLocalizado f = localizar(u"12"_s, c);
    EXPECT_EQ(f.item.preco, d("11"));
    EXPECT_EQ(f.item.precomin, d("9,5"));
    // No wholesale price in the city row: its minimum.
    EXPECT_EQ(f.item.precoatac, d("9,5"));
    // A promotion of another company does not count.
    EXPECT_EQ(f.item.Precopromo, Decimal());
    const ItemLocalizado semLinha = localizar(u"14"_s, c);
    ASSERT_TRUE(semLinha.item.encontrado());
    EXPECT_EQ(semLinha.item.preco, d("7"));
    // No wholesale price at all: the list price.
    EXPECT_EQ(localizar(u"14"_s).item.precoatac, d("7"));
}

TEST_P(ItemLookupTest, SaldoDisponivelMenosAsReservas)
{
    EXPECT_EQ(localizar(u"12"_s).item.qtdeSol, d("3"));
    ContextoDaConsulta c = contexto();
    c.verTodosSaldos = true;
    EXPECT_EQ(localizar(u"12"_s, c).item.qtdeSol, d("10"));
    // No balance row of the logged company: nothing is taken off.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s);
    EXPECT_EQ(localizar(u"12"_s, c).item.qtdeSol, d("7"));
}

struct CasoDoUltimoPreco
{
    const char *nome;
    int dias;
    const char *preco;
    const char *oferecido;
};

TEST_P(ItemLookupTest, UltimoPrecoDoCliente)
{
    const CasoDoUltimoPreco casos[] = {
        {"25 dias, acima da lista", 25, "12", "12"},
        {"25 dias, abaixo da lista", 25, "8", "10"},
        {"10 dias, abaixo da lista", 10, "8", "8"},
    };
    int nrven = 1000;
    for (const CasoDoUltimoPreco &k : casos) {
        SCOPED_TRACE(k.nome);
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
        pedidoDoCliente(++nrven, k.dias, k.preco);
        // A cancelled order does not count, however recent.
        pedidoDoCliente(++nrven, 1, "99", "C");
        ContextoDaConsulta c = contexto();
        c.ultimoPreco = true;
        c.cdcli = 50;
        EXPECT_EQ(localizar(u"12"_s, c).item.preco_iv, d(k.oferecido));
        c.ultimoPreco = false;
        EXPECT_EQ(localizar(u"12"_s, c).item.preco_iv, d("10"));
    }
}

TEST_P(ItemLookupTest, ProdutoCadastradoDepoisDeUmaFalhaEAchado)
{
    ConsultaDeItensDoPedido consulta(db());
    EXPECT_FALSE(consulta.LocalizarItemPeloCodigo(u"77"_s, contexto()).item.encontrado());
    EXPECT_FALSE(consulta.PrecosDoItem(77, 1, agora()));
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOMIN, ATIVOSN, UNDVEN) "
                 "VALUES (77, 1, 'NOVO', 4, 3, 'S', 'UN')"_s);
    EXPECT_TRUE(consulta.LocalizarItemPeloCodigo(u"77"_s, contexto()).item.encontrado());
    const auto precos = consulta.PrecosDoItem(77, 1, agora());
    ASSERT_TRUE(precos);
    EXPECT_EQ(precos->preco, d("4"));
}

TEST_P(ItemLookupTest, PromocaoVigenteEPrecosDoItem)
{
    EXPECT_EQ(PrecoPromocionalVigente(db(), 12, 1, agora().date()), d("9"));
    EXPECT_EQ(PrecoPromocionalVigente(db(), 12, 1, agora().date().addDays(2)), Decimal());
    EXPECT_EQ(SaldoGeralDoItem(db(), 12), d("12"));
    ConsultaDeItensDoPedido consulta(db());
    const auto p = consulta.PrecosDoItem(12, 1, agora());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->precomin, d("8"));
    EXPECT_EQ(p->menorPromocao, d("9"));
}

TEST_P(ItemLookupTest, FalhaDaConsultaVaiAoLogEAoChamador)
{
    QTemporaryDir pasta;
    ConsultaDeItensDoPedido consulta(db());
    consulta.definirPastaDoLog(pasta.path());
    CamposDoLogDaConsulta campos;
    campos.empresa = 1;
    campos.usuario = u"VENDEDOR"_s;
    campos.codigo = u" 12 "_s;
    consulta.definirCamposDoLog(campos);
    db().command(u"ALTER TABLE t_itreserv RENAME TO t_itreserv_fora"_s);
    EXPECT_THROW(consulta.LocalizarItemPeloCodigo(u"12"_s, contexto()), DbError);
    QFile log(QDir(pasta.path()).filePath(u"Log/Consit_20240325.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.startsWith(u"[25/03/2024 10:00:00] AbrirConsultaItensPorCodigo(12)\n"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\nEmpresa=1\nUsuario=VENDEDOR\nDBEdit1=12\n"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\nSQL=SELECT "_s));
    EXPECT_TRUE(texto.contains(u"\nParam[1]="_s));
    db().command(u"ALTER TABLE t_itreserv_fora RENAME TO t_itreserv"_s);
}

TEST_P(ItemLookupTest, UmaIdaEVoltaPeloProxy)
{
    if (!isPostgres())
        GTEST_SKIP() << "the round trips are counted on the server's protocol";
    auto proxy = RoundTripProxy::forTestCluster();
    auto sessao = proxy->openSession(info());
    ConsultaDeItensDoPedido consulta(*sessao);
    ContextoDaConsulta c = contexto();
    c.ultimoPreco = true;
    c.cdcli = 50;
    for (const char *codigo : {"12", "7891000000012", "2000123012508"}) {
        SCOPED_TRACE(codigo);
        proxy->reset();
        EXPECT_TRUE(consulta.LocalizarItemPeloCodigo(QString::fromLatin1(codigo), c).item.encontrado());
        EXPECT_EQ(proxy->roundTrips(), 1);
        // Again, on the statement the connection keeps prepared.
        proxy->reset();
        EXPECT_TRUE(consulta.LocalizarItemPeloCodigo(QString::fromLatin1(codigo), c).item.encontrado());
        EXPECT_EQ(proxy->roundTrips(), 1);
    }
}

// The table a plan line reads whole, or empty.
QString tabelaVarrida(const QString &linha, bool postgres)
{
    static const QRegularExpression pg(u"Seq Scan on (\\w+)"_s);
    static const QRegularExpression lite(u"^(?:SCAN) (\\w+)(?!.*USING)"_s);
    const auto m = (postgres ? pg : lite).match(linha.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST_P(ItemLookupTest, ConsultaSoPorIndices)
{
    // A catalogue large enough for the planner to prefer its indexes.
    Session &s = db();
    {
        Transaction tx(s);
        const QString serie = u"WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 20000) "_s;
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, BARCODEIT, COD_DO_FAB, PRECO, PRECOMIN, ATIVOSN, "
                  "CODCST) "_s +
                  serie +
                  u"SELECT 100000 + n, 1, 'PRODUTO', 'UN', CAST(7800000000000 + n AS VARCHAR(20)), "
                  "CAST(9900000000 + n AS VARCHAR(12)), 10, 8, 'S', '000' FROM g"_s);
        s.command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, EMPROMO, PRECOPROMO, DATA_PROMO) "_s + serie +
                  u"SELECT 100000 + n, 1, 1, 9, '2024-01-01 00:00:00' FROM g"_s);
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) "_s + serie +
                  u"SELECT n, 1, n % 500, 1, 'E', '2024-03-01 00:00:00', 10 FROM g"_s);
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, ST) "_s +
                  serie + u"SELECT n, 1, 1, 100000 + n, 1, 1, 10, 'S' FROM g"_s);
        s.command(u"INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) "_s + serie +
                  u"SELECT 100000 + n, 1, 1, 1, 'A' FROM g"_s);
        s.command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, DATALT) "_s + serie +
                  u"SELECT 100000 + n, 1, '2024-01-01 00:00:00' FROM g"_s);
        s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO) "_s + serie +
                  u"SELECT 3550308, 100000 + n, 1, 11 FROM g"_s);
        tx.commit();
    }
    EsquemaBase::atualizarEstatisticas(s);
    for (const char *codigo : {"100500", "7800000000500", "9900000500", "2100500012508"}) {
        for (bool cidade : {false, true}) {
            SCOPED_TRACE(std::string(codigo) + (cidade ? " cidade" : " matriz"));
            ContextoDaConsulta c = contexto();
            c.ultimoPreco = true;
            c.cdcli = 7;
            if (cidade)
                c.ibgeemplog = Filial;
            const BatchStatement cmd =
                ComandoDaConsultaDeItens(s.dialect(), c, InterpretarCodigo(QString::fromLatin1(codigo), false, 4));
            QStringList linhas;
            if (isPostgres()) {
                // The values as literals, so the plan is the one they get.
                QString sql;
                int n = 0;
                for (const QChar ch : cmd.sql) {
                    if (ch != u'?') {
                        sql += ch;
                        continue;
                    }
                    const QVariant v = cmd.values.at(n++);
                    const QString texto = v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toInvariantString()
                                                                                : v.toString();
                    sql += v.typeId() == QMetaType::Int ? texto : u'\'' + texto + u'\'';
                }
                QSqlQuery q = s.exec(u"EXPLAIN "_s + sql);
                while (q.next())
                    linhas << q.value(0).toString();
            } else {
                QSqlQuery q = s.exec(u"EXPLAIN QUERY PLAN "_s + cmd.sql, cmd.values);
                while (q.next())
                    linhas << q.value(3).toString();
            }
            ASSERT_FALSE(linhas.isEmpty());
            for (const QString &l : linhas) {
                const QString t = tabelaVarrida(l, isPostgres());
                // Only the big tables count: the tax tables hold a few rows.
                static const QStringList grandes{u"t_itens"_s,   u"t_saldoit"_s,  u"t_itreserv"_s, u"t_itpromo"_s,
                                                 u"t_altprcit"_s, u"t_custocid"_s, u"t_vendas"_s,   u"t_itsven"_s,
                                                 u"i"_s,          u"s"_s,          u"r"_s,          u"p"_s,
                                                 u"a"_s,          u"x"_s,          u"v"_s,          u"iv"_s};
                if (grandes.contains(t, Qt::CaseInsensitive))
                    ADD_FAILURE() << "varre " << t.toStdString() << ":\n" << linhas.join(u'\n').toStdString();
            }
        }
    }
}

// A produced row formulated without the dialog: 2 × ARROZ (price 10,
// minimum 8, cost 6, wholesale 9, promotion 9 running today) and 3 × FEIJAO
// (price 7, minimum 6, cost 6, wholesale 0, no promotion). Minimum 16 + 18 =
// 34; price and list price 20 + 21 = 41; promotion 18 + 0 = 18 (not the
// register prices); cost 12 + 18 = 30; wholesale 18 + 0 = 18 (FEIJAO's 0 is
// not replaced by its minimum), under the row's minimum of 20; with a row
// minimum of 10 the wholesale price is 10.
TEST_P(ItemLookupTest, AStandardFormulaSumsTheRunningPromotionsAndTheWholesalePricesAsRegistered)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, FIXAFORM) "
                 "VALUES (15, 1, 'CESTA', 50, 0, 20, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'N')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (15, 1, 'UN', 12, 2, 'UN', 1, 'CESTA', 2), (15, 1, 'UN', 14, 3, 'UN', 1, 'CESTA', 2)"_s);
    for (const auto &[minimoDaLinha, atacado] : {std::pair{"20", "18"}, std::pair{"10", "10"}}) {
        SCOPED_TRACE(minimoDaLinha);
        PedidoEmDigitacao pedido;
        ItemDoPedido linha;
        linha.item = 1;
        linha.cditem_iv = 15;
        linha.deitem_iv = u"CESTA"_s;
        linha.RecPrcForm = u"S"_s;
        linha.Precomin = d(minimoDaLinha);
        salvarItemComposto(db(), pedido, linha, 1, agora().date());
        EXPECT_EQ(linha.itprodSN, u"S"_s);
        EXPECT_EQ(pedido.materiasPrimas().size(), 2);
        for (const MateriaPrimaDaLinha &m : pedido.materiasPrimas())
            EXPECT_EQ(m.cdemp, 1) << "the company passed, not the one the formula was entered in";
        EXPECT_EQ(linha.precmin_iv, d("34"));
        EXPECT_EQ(linha.precpra_iv, d("41"));
        EXPECT_EQ(linha.precven_iv, d("41"));
        EXPECT_EQ(linha.precopromo, d("18"));
        EXPECT_EQ(linha.custo_iv, d("30"));
        EXPECT_EQ(linha.precoatac, d(atacado));
    }
}

// A produced row whose standard formula has no row for its description
// ends with itprodSN "N", no raw materials and its prices as they were,
// even when its prices follow the formula; a formula row whose raw material
// left the register is skipped and the others still add up (2 × ARROZ: 20).
TEST_P(ItemLookupTest, AStandardFormulaWithoutRowsKeepsThePricesAndSkipsARemovedRawMaterial)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, FIXAFORM) "
                 "VALUES (16, 1, 'KIT', 50, 0, 20, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'N')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (16, 1, 'UN', 12, 2, 'UN', 1, 'KIT', 1), (16, 1, 'UN', 999, 3, 'UN', 1, 'KIT', 1)"_s);
    const auto linhaDoKit = [](const QString &descricao) {
        ItemDoPedido l;
        l.item = 1;
        l.cditem_iv = 16;
        l.deitem_iv = descricao;
        l.RecPrcForm = u"S"_s;
        l.Precomin = d("100");
        l.precpra_iv = l.precven_iv = d("50");
        l.precmin_iv = d("20");
        return l;
    };
    {
        PedidoEmDigitacao pedido;
        ItemDoPedido linha = linhaDoKit(u"KIT GRANDE"_s);
        salvarItemComposto(db(), pedido, linha, 1, agora().date());
        EXPECT_EQ(linha.itprodSN, u"N"_s);
        EXPECT_TRUE(pedido.materiasPrimas().isEmpty());
        EXPECT_EQ(linha.precpra_iv, d("50"));
        EXPECT_EQ(linha.precven_iv, d("50"));
        EXPECT_EQ(linha.precmin_iv, d("20"));
    }
    PedidoEmDigitacao pedido;
    ItemDoPedido linha = linhaDoKit(u"KIT"_s);
    salvarItemComposto(db(), pedido, linha, 1, agora().date());
    EXPECT_EQ(linha.itprodSN, u"S"_s);
    ASSERT_EQ(pedido.materiasPrimas().size(), 1) << "the removed raw material is skipped";
    EXPECT_EQ(pedido.materiasPrimas().first().cditem, 12);
    EXPECT_EQ(linha.precpra_iv, d("20"));
    EXPECT_EQ(linha.precmin_iv, d("16"));
}

VX_DB_TEST_SUITE(ItemLookupTest);

} // namespace
} // namespace vx::test
