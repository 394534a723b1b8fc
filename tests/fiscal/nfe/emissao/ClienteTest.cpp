/*
 * Checks what leaving the customer field does to an invoice: SairDoCliente takes the typed code,
 * loads that customer and rewrites the header, the screen's panel and the item rows. Its return
 * value carries the outcome and the bank entry, while the other effects are read from the shared
 * rules object. That object lives through a whole test, so the table-driven tests put back the
 * fields their cases depend on before each call. Customers are inserted afresh for each case, with
 * only the columns that matter to it.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using Resultado = nfe::RegrasDaNota::ResultadoDoCliente;

// The customer field left with a customer of each kind, on an invoice with
// one item of 10 × 100,00 less 100,00.
TEST_P(NotaTest, SaidaDoClientePorTipoDeCliente)
{
    struct Caso
    {
        // An empty cfopDaNota leaves both the operation code and the ICMS rate of that case
        // unchecked.
        const char *nome, *uf;
        QVariantMap cliente;
        QVariantMap empresa;
        Resultado resultado;
        // The discounts are taken on 1.000,00 − 100,00 = 900,00: 3% gives 27,00 and 0,65% gives
        // 5,85.
        const char *pis, *cofins, *ie, *cfopDaNota, *cstDoItem, *picms;
        bool avisoSuframa;
        // "Pis/Cofins" left unticked; the SUFRAMA registration the screen keeps.
        bool semPisCofins = false;
        const char *suframa = "";
    } casos[] = {
        {"outro estado com Pis/Cofins", "MG", {}, {}, Resultado::Aplicado, "27,00", "5,85", "123456", "6102", "000",
         "12", false},
        {"mesmo estado sem descontos", "SP", {}, {}, Resultado::Aplicado, "0", "0", "123456", "5102", "000", "18",
         false},
        {"pessoa fisica isenta", "SP", {{u"TIPOCLI"_s, u"F"_s}}, {}, Resultado::Aplicado, "0", "0", "ISENTO", "5102",
         "000", "18", false},
        {"produtor rural mostra a inscricao", "SP", {{u"TIPOCLI"_s, u"F"_s}, {u"PRRURAL"_s, u"S"_s}}, {},
         Resultado::Aplicado, "0", "0", "123456", "5102", "000", "18", false},
        {"incentivado vira 051", "SP", {{u"INCENTIV"_s, u"S"_s}}, {{u"IMPINCENTIV"_s, u"S"_s}}, Resultado::Aplicado,
         "0", "0", "123456", "", "051", "18", false},
        {"incentivado recusado", "SP", {{u"INCENTIV"_s, u"S"_s}}, {{u"IMPINCENTIV"_s, u"N"_s}},
         Resultado::IncentivadoRecusado, "0", "0", "123456", "", "000", "18", false},
        {"SUFRAMA avisa", "AM", {{u"SUFRAMA"_s, u"123456789"_s}}, {}, Resultado::Aplicado, "27,00", "5,85", "123456",
         "6102", "000", "12", true, false, "123456789"},
        {"outro estado sem Pis/Cofins marcado nao desconta", "MG", {}, {}, Resultado::Aplicado, "0", "0", "123456",
         "6102", "000", "12", false, true},
        {"SUFRAMA sem Pis/Cofins marcado nao guarda a inscricao", "AM", {{u"SUFRAMA"_s, u"123456789"_s}}, {},
         Resultado::Aplicado, "0", "0", "123456", "6102", "000", "12", true, true, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The company row outlives a case, so a case with no setting of its own puts IMPINCENTIV
        // back to "N" after one that used "S".
        alterarEmpresa(c.empresa.isEmpty() ? QVariantMap{{u"IMPINCENTIV"_s, u"N"_s}} : c.empresa);
        const int codigo = inserirCliente(QString::fromLatin1(c.uf), c.cliente);
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.cliente = TT_CLI();
        r.cab = {};
        // The row starts at 18%, so an expected 12 proves that it was rated again for another
        // state, while 18 means it kept the rate of the company's own.
        r.itens = {linha(u"10"_s, u"100"_s, u"18"_s)};
        r.itens[0].cditem = 1;
        r.itens[0].oldPreco = preco("100");
        r.CalcularTotaisDaNota();
        // The discount is put straight into the header after the totals are worked out, giving the
        // base the expected PIS and COFINS values rest on.
        r.cab.vldes = money("100,00");
        r.estado.pisCofins = !c.semPisCofins;
        QStringList avisos;
        // Collects the warnings instead of showing them, so that their number and exact text can
        // be checked.
        r.avisar = [&](const QString &t) { avisos << t; };
        const auto saida = r.SairDoCliente(QString::number(codigo));
        EXPECT_EQ(saida.resultado, c.resultado);
        EXPECT_EQ(r.cab.vlDescPIS, money(c.pis));
        EXPECT_EQ(r.cab.vlDescCOFINS, money(c.cofins));
        EXPECT_EQ(r.suframa, QString::fromLatin1(c.suframa));
        EXPECT_EQ(r.quadro.stie, QString::fromLatin1(c.ie));
        EXPECT_EQ(r.itens[0].codcst, QString::fromLatin1(c.cstDoItem));
        if (c.resultado == Resultado::Aplicado && !QByteArray(c.cfopDaNota).isEmpty()) {
            EXPECT_EQ(r.cab.cfop, QString::fromLatin1(c.cfopDaNota));
            EXPECT_EQ(r.itens[0].picms, money(c.picms));
        }
        EXPECT_EQ(avisos.size(), c.avisoSuframa ? 1 : 0);
        if (c.avisoSuframa && !avisos.isEmpty()) {
            // The warning is framed by two rules of 41 dashes and split by carriage returns, not
            // line feeds.
            EXPECT_EQ(avisos.front(), QString(41, u'-') + u"\rCliente Tem Suframa \r"_s + QString(41, u'-'));
        }
        EXPECT_EQ(r.estado.tagItens, 0);
        // The header follows the rows after the pass.
        EXPECT_EQ(r.cab.vlpro, money("1.000,00"));
    }
}

TEST_P(NotaTest, IsentoDeOutroEstadoRecebeVendaAPessoaFisica)
{
    struct Caso
    {
        // The code becomes 6107 or 6108, by the company's INDUSTRIA flag, when four things hold
        // together: the customer is of type "F", is from another state, has an operation above
        // 4999, and the order field does not name a reopened invoice. Each of the last four cases
        // breaks just one of them and keeps the customer's own code.
        const char *regra, *industria, *uf, *tipo, *cfopDoCliente, *pedido, *esperado;
    } casos[] = {
        {"industria vende a pessoa fisica de fora", "S", "MG", "F", "5949", "", "6107"},
        {"comercio vende a pessoa fisica de fora", "N", "MG", "F", "5949", "", "6108"},
        {"operacao ate 4999 fica a do cliente", "N", "MG", "F", "2949", "", "2949"},
        {"cliente com inscricao fica a do cliente", "N", "MG", "J", "5949", "", "5949"},
        {"pessoa fisica do estado fica a do cliente", "N", "SP", "F", "5949", "", "5949"},
        {"nota reaberta pelo numero fica a do cliente", "N", "MG", "F", "5949", "nf123", "5949"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        alterarEmpresa({{u"INDUSTRIA"_s, QString::fromLatin1(c.industria)}});
        const int codigo = inserirCliente(QString::fromLatin1(c.uf), {{u"TIPOCLI"_s, QString::fromLatin1(c.tipo)},
                                                                      {u"CFOPCLI"_s, QString::fromLatin1(c.cfopDoCliente)}});
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.cab = {};
        r.itens.clear();
        // The text of the order field decides the last case: "nf123" stands for an invoice
        // reopened by its number.
        r.estado.edit1 = QString::fromLatin1(c.pedido);
        r.SairDoCliente(QString::number(codigo));
        EXPECT_EQ(r.cab.cfop, QString::fromLatin1(c.esperado));
    }
}

TEST_P(NotaTest, CodigoDeClienteInexistente)
{
    auto &r = regras();
    // An invoice rated for a customer of the company's own state.
    alterarEmpresa({{u"IMPINCENTIV"_s, u"N"_s}});
    r.cfop = TT_CFOP();
    r.cab = {};
    r.itens = {linha(u"10"_s, u"100"_s, u"18"_s)};
    r.itens[0].cditem = 1;
    r.itens[0].oldPreco = preco("100");
    r.CalcularTotaisDaNota();
    r.estado.pisCofins = true;
    // A valid customer comes first, so the checks below can tell values that were kept from values
    // that were never set.
    ASSERT_EQ(r.SairDoCliente(QString::number(inserirCliente(u"SP"_s))).resultado, Resultado::Aplicado);
    ASSERT_EQ(r.itens[0].picms, money("18"));
    const QString cfop = r.cab.cfop;
    // A well-formed code that no customer has clears the customer from the header, the record and
    // the panel, but leaves the rate and the operation code alone.
    EXPECT_EQ(r.SairDoCliente(u"98765"_s).resultado, Resultado::CodigoInvalido);
    EXPECT_EQ(r.cab.cdcli, 0) << "the header names no customer";
    EXPECT_EQ(r.cliente.CDCLI(), 0);
    EXPECT_TRUE(r.quadro.stcli.isEmpty());
    EXPECT_EQ(r.itens[0].picms, money("18")) << "an empty record's blank state is no other state: nothing re-rated";
    EXPECT_EQ(r.cab.cfop, cfop);
    EXPECT_EQ(r.cab.vlDescPIS, money("0"));
    EXPECT_EQ(r.SairDoCliente(u"abc"_s).resultado, Resultado::CodigoInvalido);
    // Blank and zero count as no code typed and give Nada, whereas letters give CodigoInvalido as
    // an unknown number does.
    EXPECT_EQ(r.SairDoCliente(u" "_s).resultado, Resultado::Nada);
    EXPECT_EQ(r.SairDoCliente(u"0"_s).resultado, Resultado::Nada);
    EXPECT_EQ(r.estado.tagItens, 0);
}

TEST_P(NotaTest, NotaSemPedidoRecebeAFormaAVista)
{
    auto &r = regras();
    r.SairDoCliente(QString::number(inserirCliente(u"SP"_s)));
    // The leading blank belongs to the stored description, and the lookup needs it.
    const int esperado = db().scalar(u"SELECT CDFPG FROM T_FPGTO WHERE DEFPG = ' A VISTA'"_s).toInt();
    EXPECT_EQ(r.cab.cdfpg, esperado);
    // With an order the order's condition stays.
    const int trinta = db().scalar(u"SELECT CDFPG FROM T_FPGTO WHERE DEFPG = '30 DIAS'"_s).toInt();
    // Set to something other than the cash condition, so that a wrong overwrite by the second call
    // would show.
    r.cab.cdfpg = trinta;
    r.estado.edit1 = u"123"_s;
    r.SairDoCliente(QString::number(inserirCliente(u"SP"_s)));
    EXPECT_EQ(r.cab.cdfpg, trinta);
}

// The salesperson the receipt names: the order's, the customer's own when
// the customer is exclusive, else the one already there.
TEST_P(NotaTest, VendedorDoPedidoOuDoClienteExclusivo)
{
    struct Caso
    {
        const char *regra, *exclusivo;
        int pedido, esperado;
    } casos[] = {
        {"the loaded order's salesperson", "N", 7, 7},
        {"an exclusive customer's own over the order's", "S", 7, 9},
        {"an exclusive customer's own without an order", "S", 0, 9},
        {"without order nor exclusivity it stays", "N", 0, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        // Three distinct numbers tell the sources apart: 3 was already there, 7 is the order's and
        // 9 the customer's.
        r.vendedor = 3;
        r.venda = TT_VENDAS();
        // Without an order the sale record stays blank, and the salesperson must then come from
        // the customer or stay as it was.
        if (c.pedido > 0) {
            r.venda.SetAUTOCOD_V(55);
            r.venda.SetCDVEN_V(c.pedido);
        }
        // CODVENCLI is 9 in every case, so the first and last show that it is ignored unless
        // USOEXCLU is "S".
        r.SairDoCliente(QString::number(inserirCliente(
            u"SP"_s, {{u"USOEXCLU"_s, QString::fromLatin1(c.exclusivo)}, {u"CODVENCLI"_s, 9}})));
        EXPECT_EQ(r.vendedor, c.esperado);
    }
}

// The customer's CNPJ or CPF shown in its printed form, whatever marks the
// register keeps.
TEST_P(NotaTest, DocumentoDoClienteNaFormaImpressa)
{
    const struct
    {
        // Fourteen digits take the CNPJ form and eleven the CPF form. A number stored with its
        // marks must come out the same, not marked twice.
        const char *registrado, *mostrado;
    } casos[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.registrado);
        auto &r = regras();
        r.SairDoCliente(QString::number(
            inserirCliente(u"SP"_s, {{u"CNPJ_CPFCLI"_s, QString::fromLatin1(c.registrado)}})));
        EXPECT_EQ(r.quadro.stcgc, QString::fromLatin1(c.mostrado));
    }
}

TEST_P(NotaTest, BancoDoClienteSelecionado)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES ('237', 'BRADESCO')"_s);
    auto &r = regras();
    // PORTCLI holds the bank's code as a number and CDBAN holds it as text. The entry joins code
    // and name with a hyphen and comes back in the result.
    const auto saida = r.SairDoCliente(QString::number(inserirCliente(u"SP"_s, {{u"PORTCLI"_s, 237}})));
    EXPECT_EQ(saida.entradaDoBanco, u"237-BRADESCO"_s);
}

} // namespace
} // namespace vx::test
