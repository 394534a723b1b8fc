#include "sales/reports/RelatorioGeralDePedidos.h"

#include "core/report/Renderer.h"
#include "core/report/TextMetrics.h"
#include "tests/support/TestEnv.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vx::sales::relatorios;

namespace {

QVariantMap pedido(int nrven, const char *cliente, const char *status, const char *total, const char *produtos,
                   const char *desconto, const char *obs)
{
    return {{u"emisven_v"_s, QDateTime(QDate(2026, 3, 9), QTime(10, 30))},
            {u"deven"_s, u"CARLA"_s},
            {u"decli"_s, QString::fromUtf8(cliente)},
            {u"nrven_v"_s, nrven},
            {u"nrnfven_v"_s, u"000123"_s},
            {u"defpg"_s, u"A VISTA"_s},
            {u"detpg"_s, u"DINHEIRO"_s},
            {u"nrpedcli_v"_s, u"OC-7"_s},
            {u"tpent"_s, u"E"_s},
            {u"tpven_v"_s, u"BOL"_s},
            {u"status_v"_s, QString::fromLatin1(status)},
            {u"obsven_v"_s, QString::fromUtf8(obs)},
            {u"totven_v"_s, QString::fromLatin1(total)},
            {u"totpro_v"_s, QString::fromLatin1(produtos)},
            {u"vdesc_v"_s, QString::fromLatin1(desconto)}};
}

// The listing of company 1's first ten days of March.
vx::report::Document listar(const QList<QVariantMap> &linhas)
{
    const CabecalhoDoRelatorioGeral c{u"1"_s, u"01/03/2026 à 10/03/2026"_s, u"50,00"_s,
                                      QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    return ImprimirRelatorioGeralDePedidos(linhas, c);
}

// Every listed order, exchanges and cancelled ones included; the summary
// sums what was listed.
TEST(RelatorioGeralDePedidos, LinhasETotaisDoQueFoiListado)
{
    const QList<QVariantMap> linhas{pedido(1040, "JOSÉ DA SILVA", "E", "280.0050", "300", "19.9950", "ENTREGAR À TARDE"),
                                    pedido(1039, "MARIA", "C", "50", "50", "0", "")};
    const vx::report::Document d = listar(linhas);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.pages[0].texts();
    for (const QString &esperado : {u"Relatório Geral de Pedidos"_s, u"Empresa: 1"_s, u"Período de: 01/03/2026 à 10/03/2026"_s,
                                    u"Nr Venda"_s, u"Nr NF/CF"_s, u"TIP"_s, u"JOSÉ DA SILVA"_s,
                                    u"MARIA"_s, u"09/03/2026"_s, u"1040"_s, u"280,01"_s, u"50,00"_s, u"330,01"_s, u"350,00"_s,
                                    u"20,00"_s, u"Cancelados"_s, u"Subtotal"_s, u"Descontos"_s, u"Nr. Vendas"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.join(u" | "_s).toStdString();
}

// A cancelled order takes two lines, its note after "Obs.:"; any other order
// takes one line and its note is left out.
TEST(RelatorioGeralDePedidos, SoOPedidoCanceladoTomaASegundaLinhaComSuaObservacao)
{
    const QList<QVariantMap> linhas{pedido(1040, "JOSÉ DA SILVA", "E", "280", "280", "0", "ENTREGAR À TARDE"),
                                    pedido(1039, "MARIA", "C", "50", "50", "0", "CLIENTE DESISTIU"),
                                    pedido(1038, "PEDRO", "E", "30", "30", "0", "SEM PRESSA")};
    const vx::report::Document d = listar(linhas);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.pages[0].texts();
    const QString todos = t.join(u" | "_s);
    EXPECT_TRUE(t.contains(u"CLIENTE DESISTIU"_s)) << todos.toStdString();
    EXPECT_EQ(t.count(u"Obs.:"_s), 1) << todos.toStdString();
    EXPECT_FALSE(t.contains(u"ENTREGAR À TARDE"_s)) << todos.toStdString();
    EXPECT_FALSE(t.contains(u"SEM PRESSA"_s)) << todos.toStdString();

    // The two effective orders one line apart; the cancelled one two lines
    // above the order after it.
    const auto topo = [&](const QString &texto) {
        const vx::report::DisplayItem *i = d.pages[0].findText(texto);
        if (!i) {
            ADD_FAILURE() << texto.toStdString();
            return 0.0;
        }
        return i->rect.top();
    };
    const double efetivo = topo(u"JOSÉ DA SILVA"_s), cancelado = topo(u"MARIA"_s), depois = topo(u"PEDRO"_s);
    EXPECT_NEAR(cancelado - efetivo, 4.5, 0.01);
    EXPECT_NEAR(depois - cancelado, 8.5, 0.01);
}

// Letter portrait: every caption and every value of a full row stands on one
// line inside its own box, the boxes of neighbouring columns apart and all of
// them inside the printable width; the title line and the title are bold and
// "TIP" is the sale's type (not its delivery kind).
TEST(RelatorioGeralDePedidos, CartaEmPeComCadaColunaEmSeuLugar)
{
    QVariantMap longo = pedido(1040, "JOSÉ DA SILVA PEREIRA", "C", "12345.67", "12345.67", "0", "CLIENTE DESISTIU");
    longo[u"deven"_s] = u"CARLA MENDES"_s;
    longo[u"defpg"_s] = u"30/60/90 DIAS"_s;
    longo[u"detpg"_s] = u"CARTÃO CRÉDITO"_s;
    longo[u"nrnfven_v"_s] = u"1234567"_s;
    longo[u"nrpedcli_v"_s] = u"OC-77123"_s;
    const vx::report::Document d = listar({longo, pedido(1041, "MARIA", "E", "50", "50", "0", "")});
    ASSERT_EQ(d.pageCount(), 1);
    const vx::report::DisplayPage &pg = d.pages[0];
    EXPECT_NEAR(pg.sizeMm.width(), 215.9, 0.01);
    EXPECT_NEAR(pg.sizeMm.height(), 279.4, 0.01);

    for (const vx::report::DisplayItem &i : pg.items) {
        if (i.kind != vx::report::DisplayItem::Kind::Text || i.text().isEmpty())
            continue;
        EXPECT_EQ(i.lines.size(), 1) << i.text().toStdString();
        EXPECT_GE(i.rect.left(), 8 - 0.01) << i.text().toStdString();
        EXPECT_LE(i.rect.right(), 215.9 - 8 + 0.01) << i.text().toStdString();
        EXPECT_LE(vx::report::textWidthMm(i.text(), i.font), i.rect.width() + 0.01) << i.text().toStdString();
    }

    // Captions and the cancelled order's values, left to right, each box
    // clear of the next.
    const QStringList titulos{u"Data"_s, u"Vendedor"_s, u"Cliente"_s, u"Nr Venda"_s, u"Nr NF/CF"_s, u"Pagamento"_s,
                              u"Tipo"_s, u"O.C"_s, u"Total"_s, u"TIP"_s, u"ST"_s};
    const QStringList valores{u"09/03/2026"_s, u"CARLA MENDES"_s, u"JOSÉ DA SILVA PEREIRA"_s, u"1040"_s, u"1234567"_s,
                              u"30/60/90 DIAS"_s, u"CARTÃO CRÉDITO"_s, u"OC-77123"_s, u"12.345,67"_s, u"BOL"_s, u"C"_s};
    for (const QStringList *linha : {&titulos, &valores}) {
        const vx::report::DisplayItem *antes = nullptr;
        for (const QString &t : *linha) {
            const vx::report::DisplayItem *i = pg.findText(t);
            ASSERT_NE(i, nullptr) << t.toStdString();
            if (antes)
                EXPECT_LE(antes->rect.right(), i->rect.left() + 0.01) << antes->text().toStdString() << " / "
                                                                      << t.toStdString();
            antes = i;
        }
    }
    EXPECT_EQ(pg.texts().count(u"E"_s), 1) << "only the effective order's status, never the delivery kind";

    // Read back from the PDF: the cancelled order's line, every value in its
    // column's order, and its note on the line below.
    QProcess leitor;
    leitor.start(u"pdftotext"_s, {u"-layout"_s,
                                  vx::test::writeArtifact(u"consultation"_s, u"relatorio-geral-de-pedidos.pdf"_s,
                                                          vx::report::pdfBytes(d)),
                                  u"-"_s});
    ASSERT_TRUE(leitor.waitForFinished(30000)) << "pdftotext did not end";
    const QString lido = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QRegularExpression(
        u"09/03/2026 +CARLA MENDES +JOSÉ DA SILVA PEREIRA +1040 +1234567 +30/60/90 DIAS +CARTÃO CRÉDITO +OC-77123 "
        "+12\\.345,67 +BOL +C\\n *Obs\\.: +CLIENTE DESISTIU\\n"_s)))
        << lido.toStdString();

    const vx::report::DisplayItem *sistema = pg.findText(u"Sistema Vendrix"_s);
    ASSERT_NE(sistema, nullptr);
    EXPECT_TRUE(sistema->font.bold());
    EXPECT_TRUE(pg.findText(u"Relatório Geral de Pedidos"_s)->font.bold());
    EXPECT_FALSE(pg.findText(u"Empresa: 1"_s)->font.bold());
}

} // namespace
