/*
 * Checks the sales summary by payment type in two halves: the figures read from the database under
 * several filters, and the printed text built from such figures. The figures are compared with
 * sums worked out in memory from the fixture's own orders, so the expectation follows the fixture
 * when it changes. The text is compared once with a stored golden file and once entry by entry
 * from hand-made lines, without a database. Both text checks pass the print time in, which keeps
 * the output independent of the clock.
 */
#include "core/db/Session.h"
#include "tests/support/GoldenFolder.h"
#include "sales/orders/consultation/ResumoDeVendas.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;

namespace vx::test {
namespace {

class ResumoDeVendasTest : public ConsultaDbTest
{
protected:
    // The sums by payment type the summary must give, by hand.
    QMap<qint64, Currency> porTipo(const std::function<bool(const PedidoDoFixture &)> &entra) const
    {
        QMap<qint64, Currency> m;
        // Cancelled orders, exchanges and orders without a positive product total are left out
        // here for every case, so a case's predicate states only what its own filter adds.
        for (const PedidoDoFixture &p : pedidos())
            if (p.status != u"C"_s && p.troca != u"S"_s && p.produtos > Currency() && entra(p))
                m[p.tipoPagto] += p.total;
        return m;
    }
    // Keying the lines by payment type drops their order, so this comparison says nothing about
    // sorting.
    static QMap<qint64, Currency> doResumo(const QList<LinhaDoResumo> &linhas)
    {
        QMap<qint64, Currency> m;
        for (const LinhaDoResumo &l : linhas) {
            // Two lines of one type would overwrite each other in the map and could still match by
            // luck; the check reports the repetition itself.
            EXPECT_FALSE(m.contains(l.tipoPagto));
            m[l.tipoPagto] = l.total;
        }
        return m;
    }
};

TEST_P(ResumoDeVendasTest, SomasPorTipoComOsFiltrosDaConsulta)
{
    ResumoDeVendas resumo(db());
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroDaConsulta &)> ajuste;
        std::function<bool(const PedidoDoFixture &)> entra;
    };
    // Each case pairs a change to a default filter with the predicate picking the same orders from
    // the fixture. Salesperson 2 is excluded unless somarVendedorLoja is set or, as in the company
    // case, another salesperson is named.
    const QList<Caso> casos = {
        {"periodo vazio e aberto", [](auto &) {}, [](const auto &p) { return p.vendedor != 2; }},
        {"desde junho",
         [](auto &f) { f.ini = u"01/06/2025"_s; },
         [](const auto &p) { return p.vendedor != 2 && p.emissao >= QDate(2025, 6, 1); }},
        {"somando o vendedor loja",
         [](auto &f) { f.somarVendedorLoja = true; }, [](const auto &) { return true; }},
        {"cidade com hifen",
         [](auto &f) { f.cidade = u"Embu-Guaçu - SP"_s; },
         [](const auto &p) { return p.vendedor != 2 && (p.cliente == 11 || p.cliente == 13); }},
        {"empresa e vendedor",
         [](auto &f) {
             f.empresa = u"1"_s;
             f.vendedor = u"001 - CARLA"_s;
         },
         [](const auto &p) { return p.empresa == 1 && p.vendedor == 1; }},
        {"status aberto", [](auto &f) { f.status = u"A"_s; },
         [](const auto &p) { return p.vendedor != 2 && (p.status == u"A"_s || p.status == u"B"_s); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroDaConsulta f;
        c.ajuste(f);
        const QMap<qint64, Currency> esperado = porTipo(c.entra);
        // An empty expectation would match an empty summary and prove nothing, so each case must
        // select at least one order.
        ASSERT_FALSE(esperado.isEmpty());
        EXPECT_EQ(doResumo(resumo.Linhas(f, administrador())), esperado);
    }
}

TEST_P(ResumoDeVendasTest, LinhasDoTextoExatas)
{
    FiltroDaConsulta f;
    f.empresa = u"1"_s;
    f.vendedor = u"001 - CARLA"_s;
    f.cidade = u"SAO PAULO - SP"_s;
    f.ini = u"01/01/2025"_s;
    f.fin = u"31/03/2026"_s;
    // Texto has no session and the filter holds only the company's code, so the name reaches the
    // text through the lines and must change before Linhas runs. Its first 30 characters end in
    // the blank after CENTRO, which the header check below expects.
    db().command(u"UPDATE T_EMP SET DEEMP = 'SUPERMERCADO MATRIZ DO CENTRO DA CIDADE' WHERE CDEMP = 1"_s);
    const QList<LinhaDoResumo> linhas = ResumoDeVendas(db()).Linhas(f, administrador());
    ASSERT_FALSE(linhas.isEmpty());
    const QStringList texto =
        ResumoDeVendas::Texto(linhas, f, QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)), u"Vendrix"_s);
    const QString arquivo = QStringLiteral(VX_CONSULTATION_TEST_DATA "/resumo_por_tipo.txt");
    const QByteArray gerado = texto.join(u'\n').toUtf8();
    compareWithGolden(arquivo, gerado);
    // Fields filled by the printer's filler: one blank more than the width.
    EXPECT_EQ(texto[4], u"<c>Empresa:"_s + QString(3, u' ') + u"SUPERMERCADO MATRIZ DO CENTRO "_s + u"</c>"_s);
    EXPECT_EQ(texto[1], u"<n><c>"_s + QString(21, u' ') + u"RESUMO DIÁRIO DE VENDAS"_s + QString(21, u' '));
}

VX_DB_TEST_SUITE(ResumoDeVendasTest);

// A payment type summing 0 prints no line but takes part in the general
// total; the customer's line takes the first 30 characters of its name,
// right-aligned; the period line is longer than its field and stays whole.
TEST(ResumoDeVendasTexto, TipoZeradoForaDasLinhasEClienteNoCabecalho)
{
    FiltroDaConsulta f;
    f.cliente = u"11"_s;
    f.ini = u"01/03/2026"_s;
    f.fin = u"10/03/2026"_s;
    LinhaDoResumo dinheiro, permuta, cartao;
    dinheiro.cliente = permuta.cliente = cartao.cliente = u"MARIA DAS GRACAS FERREIRA DE SOUZA LIMA"_s;
    dinheiro.tipoPagto = 1;
    dinheiro.descricao = u"DINHEIRO"_s;
    dinheiro.total = *Currency::parseInvariant(u"1234.5"_s);
    permuta.tipoPagto = 2;
    // No total is set, so it keeps the default zero that the test is about.
    permuta.descricao = u"PERMUTA"_s;
    cartao.tipoPagto = 3;
    cartao.descricao = u"CARTAO DE CREDITO PARCELADO EM 3X"_s;
    // A negative total is still printed and lowers the general total: 1234.50 - 4.50 = 1230.00.
    cartao.total = *Currency::parseInvariant(u"-4.5"_s);
    const QStringList t = ResumoDeVendas::Texto({dinheiro, permuta, cartao}, f,
                                                QDateTime(QDate(2026, 3, 10), QTime(8, 1, 2)), u"Vendrix"_s);
    // Descriptions fill 32 columns and amounts 34, right-aligned: DINHEIRO is 8 + 24 blanks, then
    // 26 blanks + 8 for 1.234,50. A long description is cut at 25 characters and padded with 7.
    const QStringList esperado{
        u"</zera>"_s,
        u"<n><c>"_s + QString(21, u' ') + u"RESUMO DIÁRIO DE VENDAS"_s + QString(21, u' '),
        u"<c>"_s + QString(21, u' ') + u"POR TIPOS DE PAGAMENTO"_s + QString(21, u' '),
        u"<c></fn></linha_simples></c>"_s,
        u"<c>Período de:    01/03/2026  à  10/03/2026</c>"_s,
        u"<c>Cliente:   MARIA DAS GRACAS FERREIRA DE S</c>"_s,
        u"<c></fn></linha_dupla></c>"_s,
        u"<c>TIPO DE PAGAMENTO"_s + QString(15, u' ') + QString(29, u' ') + u"TOTAL</c>"_s,
        u"<c></fn></linha_dupla></c>"_s,
        u"<c>DINHEIRO"_s + QString(24, u' ') + QString(26, u' ') + u"1.234,50</c>"_s,
        u"<c>CARTAO DE CREDITO PARCELA"_s + QString(7, u' ') + QString(29, u' ') + u"-4,50</c>"_s,
        QString(),
        QString(),
        u"<c></fn></linha_simples></c>"_s,
        u"<c>"_s + QString(41, u' ') + u"Total Geral: R$ 1.230,00</c>"_s,
        QString(),
        QString(),
        u"<c>Emitido em:"_s + QString(21, u' ') + QString(15, u' ') + u"10/03/2026 08:01:02</c>"_s,
        u"<c>"_s + QString(58, u' ') + u"Vendrix</c></N>"_s,
    };
    // The 8 extra entries are the blank tail checked last. The size has to be asserted first,
    // because the loops index t by position.
    ASSERT_EQ(t.size(), esperado.size() + 8) << t.join(u'\n').toStdString();
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(t[i], esperado[i]) << i;
    for (int i = int(esperado.size()); i < t.size(); ++i)
        EXPECT_TRUE(t[i].isEmpty()) << i;
}

} // namespace
} // namespace vx::test
