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
        const char *nome, *uf;
        QVariantMap cliente;
        QVariantMap empresa;
        Resultado resultado;
        const char *pis, *cofins, *ie, *cfopDaNota, *cstDoItem, *picms;
        bool avisoSuframa;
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
         "6102", "000", "12", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        alterarEmpresa(c.empresa.isEmpty() ? QVariantMap{{u"IMPINCENTIV"_s, u"N"_s}} : c.empresa);
        const int codigo = inserirCliente(QString::fromLatin1(c.uf), c.cliente);
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.cliente = TT_CLI();
        r.cab = {};
        r.itens = {linha(u"10"_s, u"100"_s, u"18"_s)};
        r.itens[0].cditem = 1;
        r.itens[0].oldPreco = preco("100");
        r.CalcularTotaisDaNota();
        r.cab.vldes = money("100,00");
        r.estado.pisCofins = true;
        QStringList avisos;
        r.avisar = [&](const QString &t) { avisos << t; };
        const auto saida = r.SairDoCliente(QString::number(codigo));
        EXPECT_EQ(saida.resultado, c.resultado);
        EXPECT_EQ(r.cab.vlDescPIS, money(c.pis));
        EXPECT_EQ(r.cab.vlDescCOFINS, money(c.cofins));
        EXPECT_EQ(r.quadro.stie, QString::fromLatin1(c.ie));
        EXPECT_EQ(r.itens[0].codcst, QString::fromLatin1(c.cstDoItem));
        if (c.resultado == Resultado::Aplicado && !QByteArray(c.cfopDaNota).isEmpty()) {
            EXPECT_EQ(r.cab.cfop, QString::fromLatin1(c.cfopDaNota));
            EXPECT_EQ(r.itens[0].picms, money(c.picms));
        }
        EXPECT_EQ(avisos.size(), c.avisoSuframa ? 1 : 0);
        if (c.avisoSuframa && !avisos.isEmpty()) {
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
        const char *industria, *esperado;
    } casos[] = {{"S", "6107"}, {"N", "6108"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        alterarEmpresa({{u"INDUSTRIA"_s, QString::fromLatin1(c.industria)}});
        const int codigo = inserirCliente(u"MG"_s, {{u"TIPOCLI"_s, u"F"_s}, {u"CFOPCLI"_s, u"5949"_s}});
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.cab = {};
        r.itens.clear();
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
    ASSERT_EQ(r.SairDoCliente(QString::number(inserirCliente(u"SP"_s))).resultado, Resultado::Aplicado);
    ASSERT_EQ(r.itens[0].picms, money("18"));
    const QString cfop = r.cab.cfop;
    EXPECT_EQ(r.SairDoCliente(u"98765"_s).resultado, Resultado::CodigoInvalido);
    EXPECT_EQ(r.cab.cdcli, 0) << "the header names no customer";
    EXPECT_EQ(r.cliente.CDCLI(), 0);
    EXPECT_TRUE(r.quadro.stcli.isEmpty());
    EXPECT_EQ(r.itens[0].picms, money("18")) << "an empty record's blank state is no other state: nothing re-rated";
    EXPECT_EQ(r.cab.cfop, cfop);
    EXPECT_EQ(r.cab.vlDescPIS, money("0"));
    EXPECT_EQ(r.SairDoCliente(u"abc"_s).resultado, Resultado::CodigoInvalido);
    EXPECT_EQ(r.SairDoCliente(u" "_s).resultado, Resultado::Nada);
    EXPECT_EQ(r.SairDoCliente(u"0"_s).resultado, Resultado::Nada);
    EXPECT_EQ(r.estado.tagItens, 0);
}

TEST_P(NotaTest, NotaSemPedidoRecebeAFormaAVista)
{
    auto &r = regras();
    r.SairDoCliente(QString::number(inserirCliente(u"SP"_s)));
    const int esperado = db().scalar(u"SELECT CDFPG FROM T_FPGTO WHERE DEFPG = ' A VISTA'"_s).toInt();
    EXPECT_EQ(r.cab.cdfpg, esperado);
}

TEST_P(NotaTest, BancoDoClienteSelecionado)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES ('237', 'BRADESCO')"_s);
    auto &r = regras();
    const auto saida = r.SairDoCliente(QString::number(inserirCliente(u"SP"_s, {{u"PORTCLI"_s, 237}})));
    EXPECT_EQ(saida.entradaDoBanco, u"237-BRADESCO"_s);
}

} // namespace
} // namespace vx::test
