#include "core/util/Error.h"
#include "stock/products/FormacaoDePrecos.h"
#include "stock/products/RelatorioDeReajuste.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::FiltroDaFormacao;
using stock::FormacaoDePrecos;
using stock::LinhaDaFormacao;

class FormationTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"UPDATE T_CST SET PAGIMP = 'N'"_s);
        db().command(u"UPDATE T_EMP SET CUSTOPER = 5, IMPSTVEN = 4, PISCOFINS = 3"_s);
        // A product without cost: its margin and profit divide by zero.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, CODCST, "
                     "ATIVOSN, CDFOR) VALUES (30, 1, 'SAL', 'KG', 1, 0, 2, 0, '000', 'S', 5)"_s);
    }
    FiltroDaFormacao filtro(int empresa = 1)
    {
        FiltroDaFormacao f;
        f.empresaLogada = empresa;
        f.cidades = contexto(empresa).cidades;
        return f;
    }
    QList<LinhaDaFormacao> carregar(const FiltroDaFormacao &f) { return FormacaoDePrecos(db(), relogio).Carregar(f, 0, 100); }
    static QList<int> codigos(const QList<LinhaDaFormacao> &l)
    {
        QList<int> r;
        for (const auto &x : l)
            r << x.cditem;
        return r;
    }
    stock::OpcoesDaFormacao opcoes(int empresa = 1)
    {
        stock::OpcoesDaFormacao o;
        o.empresaLogada = empresa;
        o.cidades = contexto(empresa).cidades;
        o.usuario = u"GERENTE"_s;
        return o;
    }
};

TEST_P(FormationTest, ThreeVariantsFromOneStatement)
{
    db().command(u"INSERT INTO T_FORMACAO (CDEMP, CDITEM, ICMSENT, PERMIN, CUSTOFIXO) VALUES (1, 10, 7, NULL, NULL), "
                 "(1, 10, 12, 15, 2)"_s);
    QList<LinhaDaFormacao> l = carregar(filtro());
    ASSERT_EQ(codigos(l), (QList<int>{20, 10, 30})) << "by description";
    const LinhaDaFormacao &farinha = l[1];
    EXPECT_EQ(farinha.icmsent_p, c("12")) << "the newest formation record";
    EXPECT_EQ(farinha.percminpa_p, c("15"));
    EXPECT_EQ(farinha.custofix_p, c("2"));
    EXPECT_EQ(farinha.margem, c("100")) << "10 × 100 / 5 − 100";
    EXPECT_EQ(farinha.tribfed, c("4")) << "PAGIMP N: the federal taxes alone";
    EXPECT_EQ(farinha.lucroReal, c("32.4444")) << "(9 − 5 − 5 % of 9 − 7 % of 9) / 9 × 100";
    EXPECT_EQ(farinha.npreco, c("10"));
    const LinhaDaFormacao &bolo = l[0];
    EXPECT_EQ(bolo.percminpa_p, c("10")) << "no record: 100 − 27 / 30 × 100";
    EXPECT_EQ(bolo.custofix_p, c("5")) << "no record: the company's operating cost";
    const LinhaDaFormacao &sal = l[2];
    EXPECT_EQ(sal.margem, Currency()) << "cost 0: no failed load";
    EXPECT_EQ(sal.lucroReal, Currency()) << "minimum 0";

    FiltroDaFormacao f = filtro();
    f.mostrarSemSaldo = false;
    EXPECT_EQ(codigos(carregar(f)), QList<int>{10}) << "only the one with stock";
    f = filtro();
    f.descricao = u"ari"_s;
    EXPECT_TRUE(carregar(f).isEmpty()) << "the beginning of the description in the own-prices variant";

    // Store 3, in another city: the city's values, the copies from the product.
    f = filtro(3);
    l = carregar(f);
    ASSERT_EQ(codigos(l), QList<int>{10}) << "only products with a city row";
    EXPECT_EQ(l[0].valcmp, c("4.5"));
    EXPECT_EQ(l[0].preco, c("11"));
    EXPECT_EQ(l[0].codcst, u"060"_s);
    EXPECT_EQ(l[0].npreco, c("10"));
    EXPECT_EQ(l[0].icmsent_p, c("12"));
    f.descricao = u"ari"_s;
    EXPECT_EQ(codigos(carregar(f)), QList<int>{10}) << "contains, in the city variant";

    // The head office's cost: only products bought, the cost as purchase value.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (500, 1, 5, '1234', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (500, 1, 1, 20, 1)"_s);
    f = filtro();
    f.custoDaMatriz = true;
    l = carregar(f);
    ASSERT_EQ(codigos(l), QList<int>{20});
    EXPECT_EQ(l[0].valcmp, c("12"));
    f = filtro();
    f.fornecedor = u"5"_s;
    EXPECT_EQ(codigos(carregar(f)), QList<int>{30}) << "the product's supplier without an invoice";
    f.notaFiscal = u"12"_s;
    EXPECT_EQ(codigos(carregar(f)), QList<int>{20}) << "with an invoice: the purchase's supplier and number";

    f = filtro();
    f.unidade = u"KG"_s;
    EXPECT_TRUE(f.vazio()) << "the unit alone does not count";
    f.codigo = u"10"_s;
    EXPECT_FALSE(f.vazio());
    f.codigo = u"1O"_s;
    EXPECT_THROW(carregar(f), Error);
}

TEST_P(FormationTest, SaveHonoursTheThreeBoxesAndTheFallbackChain)
{
    QList<LinhaDaFormacao> l = carregar(filtro());
    ASSERT_EQ(l.size(), 3);
    LinhaDaFormacao &farinha = l[1];
    farinha.valcmp = c("6");
    farinha.AcompanharPreco(stock::TFormaPrecoModoLucro::fplMinimo);
    farinha.Postar(u"margem"_s, stock::TFormaPrecoModoLucro::fplMinimo);
    const Currency novoPreco = farinha.preco;
    LinhaDaFormacao &sal = l[2];
    sal.valcmp = Currency(); // purchase value 0 → 1, and its cost follows
    sal.preco = Currency();
    sal.precomin = Currency();

    stock::OpcoesDaFormacao o = opcoes();
    o.venda = false;
    o.margem = false;
    o.fornecedor = u"5"_s;
    o.notaFiscal = u"1234"_s;
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (501, 1, 5, '1234', 1)"_s);
    db().command(u"UPDATE T_ITENS SET MARGEM = 77 WHERE CDITEM = 10"_s);
    const stock::ResultadoDaFormacao r = FormacaoDePrecos(db(), relogio).Gravar(l, o);
    EXPECT_EQ(r.gravados, 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 3);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("10")) << "\"Venda\" cleared keeps the price";
    EXPECT_EQ(valor(u"SELECT MARGEM FROM T_ITENS WHERE CDITEM = 10"_s), c("77")) << "\"Margem\" cleared: untouched";
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), farinha.Calculo(o.modo).CustoCompra);
    EXPECT_EQ(valor(u"SELECT NEWPRC FROM T_ALTPRCIT WHERE CDITEM = 10"_s), novoPreco) << "the list's price in the history";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 3) << "the cake's purchase cost 10 differs from its cost 12";
    EXPECT_EQ(valor(u"SELECT VALCMP FROM T_ITENS WHERE CDITEM = 30"_s), c("1"));
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 30"_s), c("1")) << "cost 0 takes the purchase value";
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 30"_s), c("1")) << "price 0 takes the cost";
    EXPECT_EQ(valor(u"SELECT PRECOMIN FROM T_ITENS WHERE CDITEM = 30"_s), c("1"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE JAFORM = 'S'"_s), 1) << "the invoice marked formed";
    // The cake, saved first with its purchase cost 10, then follows the
    // flour's new cost for the two units it takes.
    const Currency delta = farinha.Calculo(o.modo).CustoCompra - c("5");
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), c("10") + delta * Currency::fromInt(2));

    // "Custo" cleared keeps the load-time cost; the additions take the list's.
    l = carregar(filtro());
    l[1].valcmp = c("8");
    o = opcoes();
    o.custo = false;
    FormacaoDePrecos(db(), relogio).Gravar({l[1]}, o);
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), l[1].ncusto);
    EXPECT_EQ(valor(u"SELECT ACRES_T FROM T_ITENS WHERE CDITEM = 10"_s), l[1].Calculo(o.modo).CustoCompra);
}

TEST_P(FormationTest, AFailureAtRowKWritesNothingAndChangesMeanwhileAreKept)
{
    QList<LinhaDaFormacao> l = carregar(filtro());
    ASSERT_EQ(l.size(), 3);
    l[2].cdemp = 9; // no such product row any more
    EXPECT_THROW(FormacaoDePrecos(db(), relogio).Gravar(l, opcoes(), true), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO"_s), 0) << "no formation record of the rows before it";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);

    // Another terminal changes the flour's price after the load.
    l = carregar(filtro());
    db().command(u"UPDATE T_ITENS SET PRECO = 10.5 WHERE CDITEM = 10"_s);
    FormacaoDePrecos f(db(), relogio);
    EXPECT_EQ(f.AlteradosDesdeACarga(l), QList<int>{10});
    l[1].preco = c("12");
    stock::ResultadoDaFormacao r = f.Gravar(l, opcoes());
    EXPECT_EQ(r.mantidos, QList<int>{10});
    EXPECT_EQ(r.gravados, 2);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("10.5")) << "kept";
    r = f.Gravar({l[1]}, opcoes(), true);
    EXPECT_EQ(r.gravados, 1);
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("12")) << "confirmed";
}

TEST_P(FormationTest, BranchCityPricesGoToTheCityRow)
{
    QList<LinhaDaFormacao> l = carregar(filtro(3));
    ASSERT_EQ(l.size(), 1);
    l[0].preco = c("13");
    l[0].codcst = u"000"_s;
    FormacaoDePrecos(db(), relogio).Gravar(l, opcoes(3));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = 10 AND CODIBGE = ?"_s, {Manacapuru}), c("13"));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 10"_s), c("10"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10 AND CODCST = '000'"_s), 1)
        << "the tax situation goes to the product itself";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMACAO WHERE CODIBGE = ?"_s, {Manacapuru}), 1);
}

TEST_P(FormationTest, InvoiceLinesInTheirOrder)
{
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (600, 1, 5, '777', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (600, 1, 1, 30, 1), "
                 "(600, 1, 1, 10, 1)"_s);
    // Another note of the supplier whose number starts the same.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, CODFOR, NRNFC, EMPREC) VALUES (601, 1, 5, '7770', 1)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDEMP, CDITEM, EMPITEM) VALUES (601, 1, 1, 20, 1)"_s);
    const QList<LinhaDaFormacao> l = FormacaoDePrecos(db(), relogio).LinhasDaNota(5, u"777"_s, filtro());
    EXPECT_EQ(codigos(l), (QList<int>{30, 10})) << "the invoice's line order, not the description; note 7770 apart";
    EXPECT_EQ(FormacaoDePrecos(db(), relogio).NomeDoFornecedor(u"x"_s), QString());
}

TEST_P(FormationTest, ReportReadByPdftotext)
{
    ScopedHome home;
    stock::DadosDoReajuste d;
    d.empresa = u"LOJA MATRIZ"_s;
    d.emissao = relogio.now();
    d.linhas = carregar(filtro());
    d.linhas[1].preco = c("12.5"); // edited, not saved
    const QString arquivo = stock::ExportarReajuste(d);
    EXPECT_EQ(QFileInfo(arquivo).fileName(), u"Relatorio.pdf"_s);
    auto texto = [&arquivo] {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(30000))
            << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    QString t = texto();
    EXPECT_TRUE(t.contains(u"LOJA MATRIZ"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"Relatório de Ajuste de Preços"_s));
    EXPECT_TRUE(t.contains(u"Emissão: 04/05/2026 10:30:00"_s));
    EXPECT_TRUE(t.contains(u"Fornecedor:"_s));
    EXPECT_TRUE(t.contains(u"C Anter"_s) && t.contains(u"Anter"_s) && t.contains(u"Notifica"_s));
    EXPECT_TRUE(t.contains(u"000010"_s)) << "six digits";
    EXPECT_TRUE(t.contains(u"12,50"_s)) << "the value as edited";
    EXPECT_LT(t.indexOf(u"BOLO"_s), t.indexOf(u"FARINHA"_s)) << "the list's order";
    EXPECT_TRUE(t.contains(u"Page 1"_s));

    // Printed again with a supplier: the file is replaced.
    d.fornecedor = u"5 - DISTRIBUIDORA"_s;
    d.linhas.clear();
    stock::ExportarReajuste(d);
    t = texto();
    EXPECT_TRUE(t.contains(u"5 - DISTRIBUIDORA"_s));
    EXPECT_FALSE(t.contains(u"FARINHA"_s)) << "an empty list: headers only";
}

VX_DB_TEST_SUITE(FormationTest);

} // namespace
} // namespace vx::test
