// The invoice screen's NF-e document, filled from what the screen holds, on
// both engines: the shares and totals the authority recomputes, the tax
// groups by regime, the operation's finality and the foreign buyer; every
// document is signed and must pass the published schema.

#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestIcpBrasil.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/TextFold.h"
#include "fiscal/nfe/emissao/Aritmetica.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"
#include "fiscal/nfe/emissao/GravacaoDaNota.h"
#include "fiscal/nfe/emissao/PreenchimentoDaNFe.h"
#include "fiscal/nfe/emissao/ReaberturaDaNota.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PreenchimentoTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The issuer of the test certificate, with the address the layout asks.
        alterarEmpresa({{u"CNPJEMP"_s, u"11222333000181"_s}, {u"IEEMP"_s, u"110042490114"_s},
                        {u"DEEMP"_s, u"LOJA DE TESTE LTDA"_s}, {u"CIDEMP"_s, u"São Paulo"_s},
                        {u"ENDEMP"_s, u"AV PAULISTA"_s}, {u"NUMEMP"_s, u"1578"_s}, {u"BAIEMP"_s, u"BELA VISTA"_s},
                        {u"CEPEMP"_s, u"01310-200"_s}, {u"DDDEMP"_s, u"11"_s}, {u"FONEMP"_s, u"32851234"_s}});
        db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CNPJ_CPFFOR) VALUES (3, 'FABRICA', '33444555000166')"_s);
        db().command(u"UPDATE T_ITENS SET CDFOR = 3 WHERE CDITEM = 1"_s);
        const int cliente = inserirCliente(u"SP"_s, {{u"CEPCLI"_s, u"01001-000"_s}, {u"NUMCLI"_s, u"10"_s},
                                                     {u"FONECLI"_s, u"(11) 3333-4444"_s}});
        usarCliente(cliente);
        auto &r = regras();
        r.codcidcli = 3550308;
        r.aliqintcli = money("18");
        r.cfop = r.cadastros().BuscarCFOP(u"5102"_s);
        r.cab.cdemp = 1;
        r.cab.cdcli = cliente;
        r.cab.cfop = u"5102"_s;
        r.cab.dtsai = QDateTime(QDate(2026, 3, 2), QTime());
        dados.nota.SetAUTOCOD(1);
        dados.nota.SetCDEMP(1);
        dados.nota.SetNUMNF(321);
        dados.nota.SetSERIE(u"1"_s);
        dados.tela.natOp = u"VENDA DE MERCADORIA"_s;
        dados.tela.finalidade = u"1-Normal"_s;
        dados.tela.cfopDigitado = u"5102"_s;
        dados.tela.stcli = r.cliente.DECLI();
        dados.tela.stie = u"123456"_s;
        dados.tela.ibgeemplog = 3550308;
        dados.tela.cidEmit = u"São Paulo"_s;
    }

    // An item of product 1 as the reopened invoice holds it.
    nfe::ItemDaNota item(const char *qtde, const char *p, const QString &cst = u"000"_s, const char *picms = "18")
    {
        nfe::ItemDaNota it = linha(QString::fromLatin1(qtde), QString::fromLatin1(p), QString::fromLatin1(picms));
        it.cditem = 1;
        it.empitem = 1;
        it.deitem = u"PARAFUSO"_s;
        it.und = u"UN"_s;
        it.codcla = u"22222222"_s;
        it.codcst = cst;
        it.totpro = nfe::RegrasDaNota::CalcularTotalDoItem(QString(), it.preco, it.qtde);
        return it;
    }

    // The washer, 100,00: situation 020 at 12 %, its classification reduced
    // to 7 %.
    nfe::ItemDaNota arruela()
    {
        nfe::ItemDaNota it = item("1", "100.00", u"020"_s, "12");
        it.cditem = 2;
        it.deitem = u"ARRUELA"_s;
        it.codcla = it.clasfis = u"11111111"_s;
        it.restIcms = money("7");
        return it;
    }

    // One row of product 1 per price, on `cfop` when given, of cost
    // `custo`, for a customer sold at cost or not.
    void linhasAoCusto(bool aoCusto, const char *cfop, const QList<const char *> &precos, const char *custo)
    {
        auto &r = regras();
        r.cliente.SetVenderPrecoCusto(aoCusto ? u"S"_s : u"N"_s);
        r.itens.clear();
        for (const char *p : precos) {
            r.itens.push_back(item("1", p));
            if (*cfop)
                r.itens.back().cfop = QString::fromLatin1(cfop);
            r.itens.back().custo = money(custo);
        }
    }

    // One row of product 1 per price in situation `cst`, with the note's
    // commercial and tax discounts shared over them as the screen shares
    // them.
    void linhasComDescontos(const QList<const char *> &precos, const QString &cst, const char *vldes,
                            const char *icms, const char *pis, const char *cofins)
    {
        auto &r = regras();
        r.itens.clear();
        for (const char *p : precos)
            r.itens.push_back(item("1", p, cst));
        r.cab.vldes = r.cab.vlDescICMS = r.cab.vlDescPIS = r.cab.vlDescCOFINS = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money(vldes);
        r.cab.vlDescICMS = money(icms);
        r.cab.vlDescPIS = money(pis);
        r.cab.vlDescCOFINS = money(cofins);
        r.RatearDescontoNosItens();
        r.CalcularTotaisDaNota();
    }

    void totaisDosItens(std::initializer_list<nfe::ItemDaNota> itens)
    {
        auto &r = regras();
        r.itens = itens;
        r.cab.vlpro = Currency();
        for (const auto &it : r.itens)
            if (it.deitem != u"ITEM CANCELADO DESTA VENDA"_s)
                r.cab.vlpro += it.totpro;
    }

    // The carrier 3 of the company's state on the note.
    void usarTransportadora(const QString &cnpj, const QString &ie = {})
    {
        TT_FOR &t = dados.transportadora;
        t.SetCDFOR(3);
        t.SetDEFOR(u"TRANSPORTES RAPIDOS"_s);
        t.SetCNPJ_CPFFOR(cnpj);
        t.SetINSC_RGFOR(ie);
        t.SetENDFOR(u"RUA DO PORTO 1"_s);
        t.SetCIDFOR(u"SANTOS"_s);
        t.SetESTFOR(u"SP"_s);
        regras().cab.cdtrs = 3;
    }

    // A final consumer of `uf` (city `ibge`) buying on CFOP 6102, with the
    // destination state's rates of the share: 2 % of poverty fund, 18 %
    // internal rate, 100 % to the destination.
    void consumidorDeOutroEstado(int cliente, const QString &uf, int ibge)
    {
        usarCliente(cliente);
        auto &r = regras();
        r.cab.cdcli = cliente;
        r.codcidcli = ibge;
        r.cab.estcli = uf;
        r.cab.fcp = money("2");
        r.cab.aliqIntEst = money("18");
        r.cab.icmsPart = money("100");
        r.cfop = r.cadastros().BuscarCFOP(u"6102"_s);
        r.cab.cfop = u"6102"_s;
        dados.tela.cfopDigitado = u"6102"_s;
        dados.tela.stie.clear();
    }

    // One item of 100.00 on `cfop` at `picms`, its share's base the whole value.
    nfe::ItemDaNota itemDaPartilha(const QString &cfop, const char *picms)
    {
        nfe::ItemDaNota it = item("1", "100.00", u"000"_s, picms);
        it.cfop = cfop;
        it.basecalculo = money("100,00");
        return it;
    }

    // A purchase from a supplier abroad (the customer of state "EX", without
    // a tax id) on the import CFOP 3102.
    void compraDoExterior()
    {
        db().command(u"UPDATE T_CLI SET ESTCLI = 'EX', CNPJ_CPFCLI = '', CIDCLI = 'MIAMI' WHERE CDCLI = ?"_s,
                     {regras().cliente.CDCLI()});
        usarCliente(regras().cliente.CDCLI());
        regras().cab.cfop = u"3102"_s;
        regras().cfop = regras().cadastros().BuscarCFOP(u"3102"_s);
        dados.tela.cfopDigitado = u"3102"_s;
    }

    // The import declaration 2612345678 cleared at Santos.
    static TT_DI declaracao(const QString &via, const QString &forma)
    {
        TT_DI di;
        di.SetNDI(u"2612345678"_s);
        di.SetDDI(QDateTime(QDate(2026, 2, 20), QTime()));
        di.SetxLocDesemb(u"SANTOS"_s);
        di.SetUFDesemb(u"SP"_s);
        di.SetdDesemb(QDateTime(QDate(2026, 2, 25), QTime()));
        di.SettpViaTransp(via);
        di.SettpIntermedio(forma);
        di.SetcExportador(u"EXP01"_s);
        return di;
    }

    // The message the filling stops with; a failure when it does not stop.
    std::string erroAoPreencher()
    {
        nfe::TNotasFiscais l;
        try {
            nfe::PreencherNFe(db(), regras(), declaracoes, dados, l.Add().NFe());
        } catch (const Error &e) {
            return e.message().toStdString();
        }
        ADD_FAILURE() << "the document was filled";
        return {};
    }

    // Fills, signs and validates the document; the XML as signed.
    QString preencher()
    {
        nfe::TConfiguracaoNotasFiscais cfg;
        cfg.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
        cfg.Salvar = false;
        cfg.Certificado = testSigningCertificate();
        lista = std::make_unique<nfe::TNotasFiscais>(cfg);
        nfe::NotaFiscal &d = lista->Add();
        nfe::PreencherNFe(db(), regras(), declaracoes, dados, d.NFe());
        d.NFe().Ide.verProc = u"Vendrix"_s;
        nfe = &d.NFe();
        EXPECT_NO_THROW(d.Assinar()) << d.Alertas.toStdString();
        try {
            d.Validar();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "schema: " << e.what() << " " << d.ErroValidacao.toStdString();
        }
        return d.XMLAssinado();
    }

    // What xmllint says of the document against the published schema; empty
    // when it passes.
    // The note recorded as the screen's conclusion records it, with a payment
    // form and the model of an NF-e.
    nfe::NotaGravada gravarNota()
    {
        auto &r = regras();
        r.cab.cdfpg = 1;
        r.cab.modelo = u"55"_s;
        const RelogioParado relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
        nfe::PedidoDeGravacao pedido;
        pedido.usuario = u"ADMIN"_s;
        pedido.computador = u"CAIXA-01"_s;
        return nfe::GravarNota(db(), r, declaracoes, pedido, relogio);
    }

    // The document and the stored rows of the note on the screen: each
    // item's discount and ICMS base as the screen holds them.
    void enviadaEGravadaComoNaTela()
    {
        const auto &r = regras();
        preencher();
        ASSERT_EQ(nfe->Det.Count(), r.itens.size());
        const auto g = gravarNota();
        auto q = db().exec(u"SELECT VDESC FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_TRUE(q.next());
            const auto &d = nfe->Det[i];
            EXPECT_EQ(d.Prod.vDesc, r.itens[i].vDesc) << "sent as on the screen";
            EXPECT_EQ(Currency::fromVariant(q.value(0)), r.itens[i].vDesc) << "stored as on the screen";
            EXPECT_EQ(d.Imposto.ICMS.vBC, r.itens[i].base) << "the base sent as on the screen";
        }
    }

    static std::string errosDoEsquema(const QString &xml)
    {
        QTemporaryDir pasta;
        if (!pasta.isValid())
            return "no temporary folder";
        QFile f(pasta.filePath(u"nfe.xml"_s));
        if (!f.open(QIODevice::WriteOnly))
            return "the document could not be written";
        f.write(xml.toUtf8());
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, QStringLiteral(VX_NFE_SCHEMAS) + u"/nfe_v4.00.xsd"_s,
                               f.fileName()});
        if (!p.waitForFinished(30000))
            return "xmllint did not end";
        return p.exitCode() == 0 ? std::string() : p.readAll().toStdString();
    }

    // Every total is the sum of what its items carry.
    void somasIguaisAosTotais() const
    {
        Currency prod, desc, frete, seg, outro, bc, icms, st, ipi, pis, cofins;
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            const auto &d = nfe->Det[i];
            EXPECT_EQ(d.Prod.nItem, i + 1);
            prod += d.Prod.vProd;
            desc += d.Prod.vDesc;
            frete += d.Prod.vFrete;
            seg += d.Prod.vSeg;
            outro += d.Prod.vOutro;
            bc += d.Imposto.ICMS.vBC;
            icms += d.Imposto.ICMS.vICMS;
            st += d.Imposto.ICMS.vICMSST;
            ipi += d.Imposto.IPI.vIPI;
            pis += d.Imposto.PIS.vPIS;
            cofins += d.Imposto.COFINS.vCOFINS;
        }
        const auto &t = nfe->Total.ICMSTot;
        EXPECT_EQ(t.vProd, prod);
        EXPECT_EQ(t.vDesc, desc);
        EXPECT_EQ(t.vFrete, frete);
        EXPECT_EQ(t.vSeg, seg);
        EXPECT_EQ(t.vOutro, outro);
        EXPECT_EQ(t.vBC, bc);
        EXPECT_EQ(t.vICMS, icms);
        EXPECT_EQ(t.vST, st);
        EXPECT_EQ(t.vIPI, ipi);
        EXPECT_EQ(t.vPIS, pis);
        EXPECT_EQ(t.vCOFINS, cofins);
        EXPECT_EQ(t.vNF, prod - desc + st + frete + seg + outro + ipi);
        EXPECT_EQ(nfe->pag.Count(), 1);
    }

    nfe::DeclaracoesDaNota declaracoes;
    nfe::DadosDoPreenchimento dados;
    std::unique_ptr<nfe::TNotasFiscais> lista;
    const nfe::TNFe *nfe = nullptr;
};

TEST_P(PreenchimentoTest, DescontoRepartidoEmTresItensComORestoNoUltimo)
{
    totaisDosItens({item("1", "10.00"), item("1", "10.00"), item("1", "10.00")});
    regras().cab.vldes = money("1,00");
    preencher();
    ASSERT_EQ(nfe->Det.Count(), 3);
    EXPECT_EQ(nfe->Det[0].Prod.vDesc, money("0,33"));
    EXPECT_EQ(nfe->Det[1].Prod.vDesc, money("0,33"));
    EXPECT_EQ(nfe->Det[2].Prod.vDesc, money("0,34"));
    EXPECT_EQ(nfe->Det[2].Imposto.ICMS.vBC, money("9,66"));
    EXPECT_EQ(nfe->Total.ICMSTot.vNF, money("29,00"));
    EXPECT_EQ(nfe->Det[0].Prod.CNPJFab, u"33444555000166"_s);
    somasIguaisAosTotais();
}

// An item worth nothing last (a free one) takes no share of the discount,
// freight or insurance: the cut cent goes to the last item worth something,
// so no item's discount is above its value.
TEST_P(PreenchimentoTest, ItemSemValorNoFimNaoLevaORestoDoRateio)
{
    totaisDosItens({item("1", "1.00"), item("1", "1.00"), item("1", "1.00"), item("1", "0.00")});
    regras().cab.vldes = money("1,00");
    regras().cab.vlfre = money("0,10");
    regras().cab.vlseg = money("0,20");
    preencher();
    ASSERT_EQ(nfe->Det.Count(), 4);
    QStringList lido;
    for (int i = 0; i < nfe->Det.Count(); ++i) {
        const auto &p = nfe->Det[i].Prod;
        lido << p.vDesc.toString() + u'/' + p.vFrete.toString() + u'/' + p.vSeg.toString();
    }
    EXPECT_EQ(lido.join(u' ').toStdString(), "0,33/0,03/0,06 0,33/0,03/0,06 0,34/0,04/0,08 0,00/0,00/0,00");
    somasIguaisAosTotais();
}

// The header's discount, freight and insurance shared over the items as
// tables of cases: each share cut to cents in proportion to the item's
// product, the rest to the last item worth something; a discount's rest
// that does not fit under that item's product goes to the items before it,
// as the invoice rows store it, so no item is sent with a discount above its
// value. Items worth nothing, first, between or last, take nothing; every
// share adds up to the header's value and the document passes the schema.
TEST_P(PreenchimentoTest, RateioDoDescontoFreteESeguroPorCasos)
{
    const struct
    {
        const char *caso;
        QList<QPair<const char *, const char *>> itens; // quantity, price
        const char *vldes, *vlfre, *vlseg;
        const char *partes; // discount/freight/insurance of each item
    } casos[] = {
        {"three equal items", {{"1", "10.00"}, {"1", "10.00"}, {"1", "10.00"}}, "1,00", "0,10", "0,20",
         "0,33/0,03/0,06 0,33/0,03/0,06 0,34/0,04/0,08"},
        {"an item worth nothing first", {{"1", "0.00"}, {"1", "1.00"}, {"1", "1.00"}, {"1", "1.00"}}, "1,00", "0,10",
         "0,20", "0,00/0,00/0,00 0,33/0,03/0,06 0,33/0,03/0,06 0,34/0,04/0,08"},
        {"an item worth nothing between", {{"1", "1.00"}, {"1", "0.00"}, {"1", "2.00"}}, "0,50", "0,05", "0,00",
         "0,16/0,01/0,00 0,00/0,00/0,00 0,34/0,04/0,00"},
        {"two items worth nothing last", {{"1", "2.00"}, {"1", "4.00"}, {"1", "0.00"}, {"1", "0.00"}}, "0,10", "0,00",
         "0,07", "0,03/0,00/0,02 0,07/0,00/0,05 0,00/0,00/0,00 0,00/0,00/0,00"},
        {"a last item worth less than the discount's rest", {{"1", "1.00"}, {"1", "1.00"}, {"1", "1.00"}, {"1", "0.01"}},
         "0,99", "0,10", "0,00", "0,32/0,03/0,00 0,32/0,03/0,00 0,34/0,03/0,00 0,01/0,01/0,00"},
        {"a rest of two cents over the last two items of a cent each", {{"1", "1.00"}, {"1", "0.01"}, {"1", "0.01"}},
         "1,01", "0,00", "0,00", "0,99/0,00/0,00 0,01/0,00/0,00 0,01/0,00/0,00"},
        {"quantities, a product cut to the cent", {{"3", "0.335"}, {"2", "1.50"}}, "0,40", "0,07", "0,03",
         "0,10/0,01/0,00 0,30/0,06/0,03"},
        {"a discount below the cent, its rest on the last item", {{"1", "3.00"}, {"1", "1.00"}}, "0,425", "0,00", "0,00",
         "0,31/0,00/0,00 0,12/0,00/0,00"},
        {"nothing to share", {{"1", "1.00"}, {"1", "0.00"}}, "0,00", "0,00", "0,00", "0,00/0,00/0,00 0,00/0,00/0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<nfe::ItemDaNota> itens;
        for (const auto &[qtde, preco] : c.itens)
            itens.push_back(item(qtde, preco));
        auto &r = regras();
        r.itens = itens;
        r.cab.vlpro = Currency();
        for (const auto &it : r.itens)
            r.cab.vlpro += it.totpro;
        r.cab.vldes = money(c.vldes);
        r.cab.vlfre = money(c.vlfre);
        r.cab.vlseg = money(c.vlseg);
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det.Count(), int(itens.size()));
        QStringList lido;
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            const auto &p = nfe->Det[i].Prod;
            lido << p.vDesc.toString() + u'/' + p.vFrete.toString() + u'/' + p.vSeg.toString();
            EXPECT_LE(p.vDesc, p.vProd) << "item " << i + 1;
        }
        EXPECT_EQ(lido.join(u' ').toStdString(), c.partes);
        const auto &t = nfe->Total.ICMSTot;
        EXPECT_EQ(t.vDesc, r.cab.vldes);
        EXPECT_EQ(t.vFrete, r.cab.vlfre);
        EXPECT_EQ(t.vSeg, r.cab.vlseg);
        somasIguaisAosTotais();
        // As written: the items' texts add up to the total's text.
        const auto textos = [&xml](const QString &grupo, const QString &campo) {
            const QString abre = u'<' + campo + u'>', fecha = u"</"_s + campo + u'>';
            QStringList t;
            for (qsizetype de = xml.indexOf(u'<' + grupo + u'>'); de >= 0; de = xml.indexOf(u'<' + grupo + u'>', de + 1)) {
                const QString g = xml.mid(de, xml.indexOf(u"</"_s + grupo + u'>', de) - de);
                if (const qsizetype k = g.indexOf(abre); k >= 0)
                    t << g.mid(k + abre.size(), g.indexOf(fecha, k) - k - abre.size());
            }
            return t;
        };
        for (const QString &campo : {u"vDesc"_s, u"vFrete"_s, u"vSeg"_s}) {
            Currency dosItens;
            for (const QString &t : textos(u"prod"_s, campo))
                dosItens += *Currency::parseInvariant(t);
            EXPECT_EQ(dosItens.toInvariantString(2).toStdString(), textos(u"ICMSTot"_s, campo).join(u' ').toStdString())
                << campo.toStdString();
        }
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
}

// The other expenses go in equal parts cut to the cent over the items the
// document carries (a cancelled row is not one), the cut cents on the last,
// so the items add up to the header's value and the document passes the
// schema.
TEST_P(PreenchimentoTest, OutrasDespesasEmPartesIguaisPorCasos)
{
    const struct
    {
        const char *caso;
        QList<const char *> precos; // "-" a cancelled row
        const char *vldesp;
        const char *partes;
    } casos[] = {
        {"three items, the cut cent on the last", {"10.00", "5.00", "1.00"}, "0,10", "0,03 0,03 0,04"},
        {"less than a cent each", {"1.00", "2.00"}, "0,01", "0,00 0,01"},
        {"an item worth nothing takes its part", {"1.00", "0.00", "1.00"}, "1,00", "0,33 0,33 0,34"},
        {"a cancelled row takes none", {"1.00", "-", "3.00"}, "0,15", "0,07 0,08"},
        {"one item takes it whole", {"2.00"}, "0,07", "0,07"},
        {"none", {"1.00", "2.00"}, "0,00", "0,00 0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto &r = regras();
        r.itens.clear();
        r.cab.vlpro = Currency();
        for (const char *p : c.precos) {
            const bool cancelado = QByteArray(p) == "-";
            r.itens.push_back(item("1", cancelado ? "1.00" : p));
            if (cancelado)
                r.itens.back().deitem = u"ITEM CANCELADO DESTA VENDA"_s;
            else
                r.cab.vlpro += r.itens.back().totpro;
        }
        r.cab.vldesp = money(c.vldesp);
        const QString xml = preencher();
        QStringList lido;
        Currency soma;
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            lido << nfe->Det[i].Prod.vOutro.toString();
            soma += nfe->Det[i].Prod.vOutro;
        }
        EXPECT_EQ(lido.join(u' ').toStdString(), c.partes);
        EXPECT_EQ(soma, r.cab.vldesp);
        EXPECT_EQ(nfe->Total.ICMSTot.vOutro, r.cab.vldesp);
        somasIguaisAosTotais();
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
}

// The discount the screen shares over its rows is the one the invoice rows
// store and the document sends: the same share on every item, none above
// its item's value, and the ICMS base the screen shows the one sent.
TEST_P(PreenchimentoTest, DescontoDaTelaIgualAoGravadoEAoEnviado)
{
    const struct
    {
        const char *caso;
        QList<const char *> precos;
        const char *vldes;
        const char *partes;
    } casos[] = {
        {"three items, the last with the cut cent", {"10.00", "10.00", "10.01"}, "1,00", "0,33 0,33 0,34"},
        {"a last item worth less than the discount's rest", {"1.00", "1.00", "1.00", "0.01"}, "0,99",
         "0,32 0,32 0,34 0,01"},
        {"a rest of two cents over the last two items of a cent each", {"1.00", "0.01", "0.01"}, "1,01",
         "0,99 0,01 0,01"},
        {"a share below the cent on an item before the last", {"0.01", "3.00"}, "0,30", "0,00 0,30"},
    };
    auto &r = regras();
    r.cab.cdfpg = 1;
    r.cab.modelo = u"55"_s;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        r.itens.clear();
        for (const char *p : c.precos)
            r.itens.push_back(item("1", p));
        r.cab.vldes = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money(c.vldes);
        r.RatearDescontoNosItens();
        QStringList naTela;
        for (const auto &it : r.itens) {
            naTela << it.vDesc.toString();
            EXPECT_LE(it.vDesc, it.totpro) << "a discount above the item's value on the screen";
            EXPECT_FALSE(it.base.isNegative());
        }
        EXPECT_EQ(naTela.join(u' ').toStdString(), c.partes) << "on the screen";
        enviadaEGravadaComoNaTela();
        if (HasFatalFailure())
            return;
        somasIguaisAosTotais();
    }
}

// The screen shares the discount over the rows' values as they are stored
// and sent, not over a header total that no longer matches them: a customer
// sold at cost (the rows' prices changed in the same pass) and an import,
// whose header total rounds each row where the rows are cut to the cent.
TEST_P(PreenchimentoTest, DescontoDaTelaSobreOsValoresDasLinhas)
{
    const struct
    {
        const char *caso;
        bool aoCusto;
        const char *cfop;
        QList<const char *> precos;
        const char *custo;
        const char *vldes;
        const char *partes;
    } casos[] = {
        {"a customer sold at cost", true, "", {"10.00", "10.00"}, "5,00", "1,00", "0,50 0,50"},
        {"one row sold at cost", true, "", {"10.00"}, "4,00", "0,37", "0,37"},
        {"an import of rows below the cent", false, "3102", {"10.006", "10.006"}, "0,00", "1,00", "0,50 0,50"},
    };
    auto &r = regras();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        linhasAoCusto(c.aoCusto, c.cfop, c.precos, c.custo);
        r.cab.vldes = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money(c.vldes);
        r.RatearDescontoNosItens();
        QStringList naTela;
        for (const auto &it : r.itens)
            naTela << it.vDesc.toString();
        EXPECT_EQ(naTela.join(u' ').toStdString(), c.partes) << "on the screen";
        enviadaEGravadaComoNaTela();
        if (HasFatalFailure())
            return;
        // The row's stored ICMS base is its value less its own share, not
        // a rate of the discount over the prices before the cost.
        auto q = db().exec(u"SELECT BASE FROM T_ITNFS WHERE CODNF = (SELECT MAX(AUTOCOD) FROM T_NFS) ORDER BY SEQ"_s);
        for (const auto &it : r.itens) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(Currency::fromVariant(q.value(0)), it.base) << "the base stored as on the screen";
        }
    }
}

// The ICMS base and value the note stores, on each row and in its header,
// are the ones the document sends: each row's value less its own share of
// the discount (a rate of the discount over the rows would cut 9,6666 to
// 9,66 where the row's share leaves 9,67), the row's freight share on top
// in the row's stored base, as the destination-state share reads it.
TEST_P(PreenchimentoTest, BaseGravadaComoAEnviadaPorCasos)
{
    const struct
    {
        const char *caso;
        bool aoCusto;
        const char *cfop;
        QList<const char *> precos;
        const char *vldes, *vlfre;
        // The row posted again after the sharing (from 1): its quantity
        // doubled, or a discount typed on it.
        int editada = 0;
        const char *digitado = nullptr;
        // Or that row removed.
        bool removida = false;
    } casos[] = {
        {"three rows, the cut cent of the discount on the last", false, "", {"10.00", "10.00", "10.00"}, "1,00", "0,00"},
        {"a customer sold at cost, with discount and freight", true, "", {"10.00", "10.00", "10.00"}, "1,00", "1,00"},
        {"an import of rows below the cent, with discount and freight", false, "3102",
         {"10.006", "10.006", "10.006"}, "1,00", "1,00"},
        {"one row at cost, with discount and freight", true, "", {"10.00"}, "0,37", "0,50"},
        {"freight without discount", false, "", {"100.00", "200.00"}, "0,00", "10,00"},
        {"a row's quantity changed after the sharing", false, "", {"10.00", "10.00", "10.00"}, "1,00", "0,00", 2},
        {"a discount typed on a row after the sharing", false, "", {"10.00", "10.00", "10.00"}, "1,00", "0,00", 1,
         "0,50"},
        {"a row removed after the sharing", false, "", {"10.00", "20.00", "10.00"}, "1,00", "0,00", 2, nullptr, true},
    };
    auto &r = regras();
    r.cab.tpfre = u"FOB"_s;
    dados.tela.frete = u"FOB"_s;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        linhasAoCusto(c.aoCusto, c.cfop, c.precos, "4,00");
        r.cab.vldes = {};
        r.cab.vlfre = {};
        r.estado.vlfrete = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money(c.vldes);
        r.cab.vlfre = money(c.vlfre);
        r.RecalcularItens(true);
        r.RecalcularItens(true);
        if (r.cab.vldes > Currency())
            r.RatearDescontoNosItens();
        if (c.editada > 0) {
            // The row keeps its old share (or the typed discount) until the
            // discount is shared again; the note stores and sends the share
            // over the rows as they are.
            const std::size_t linha = std::size_t(c.editada - 1);
            if (c.removida) {
                r.ExcluirItem(linha);
            } else {
                if (c.digitado)
                    r.itens[linha].vDesc = money(c.digitado);
                else
                    r.itens[linha].qtde = money("2");
                ASSERT_TRUE(r.GravarItem(linha, false));
            }
        }
        r.CalcularTotaisDaNota();
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det.Count(), r.itens.size());
        const auto g = gravarNota();
        auto q = db().exec(u"SELECT BASE, VICMS FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_TRUE(q.next());
            // The rows not edited take their new shares into their bases
            // when the edited row is posted: the note is stored and sent
            // without the discount being shared again.
            const auto &d = nfe->Det[i];
            const Currency comFrete = d.Imposto.ICMS.vBC + d.Prod.vFrete;
            EXPECT_EQ(Currency::fromVariant(q.value(0)), comFrete) << "the row's stored base";
            EXPECT_EQ(Currency::fromVariant(q.value(1)), nfe::aritmetica::ValorDoICMS(comFrete, d.Imposto.ICMS.pICMS))
                << "the row's stored ICMS";
            EXPECT_EQ(r.itens[std::size_t(i)].basecalculo, comFrete) << "the row's base on the screen";
        }
        auto h = db().exec(u"SELECT BASE, ICMS FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(Currency::fromVariant(h.value(0)), nfe->Total.ICMSTot.vBC) << "the note's stored base";
        EXPECT_EQ(Currency::fromVariant(h.value(1)), nfe->Total.ICMSTot.vICMS) << "the note's stored ICMS";
        somasIguaisAosTotais();
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
    r.cliente.SetVenderPrecoCusto(u"N"_s);
}

// With "Abater da BC" ticked the tax discounts are shared into the item
// discounts with the commercial one and so reduce each item's ICMS base: the
// document sends that discount and that base (its base the item's value less
// its discount, as the authority computes it), and the note stores them, on
// each row and in its header, as the screen shows them.
TEST_P(PreenchimentoTest, DescontoAbatidoDaBaseGravadoComoEnviado)
{
    const struct
    {
        const char *caso;
        QList<const char *> precos;
        const char *vldes, *icms, *pis, *cofins;
        const char *partes;
    } casos[] = {
        {"an ICMS discount with the commercial one", {"10.00", "10.00", "10.00"}, "1,00", "0,60", "0,00", "0,00",
         "0,53 0,53 0,54"},
        {"the three tax discounts", {"200.00", "50.00"}, "10,00", "5,00", "2,50", "2,50", "16,00 4,00"},
        {"the tax discounts alone", {"10.00", "10.00", "10.01"}, "0,00", "0,90", "0,00", "0,00", "0,29 0,29 0,32"},
    };
    auto &r = regras();
    r.estado.abaterBC = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        linhasComDescontos(c.precos, u"000"_s, c.vldes, c.icms, c.pis, c.cofins);
        QStringList naTela;
        for (const auto &it : r.itens)
            naTela << it.vDesc.toString();
        EXPECT_EQ(naTela.join(u' ').toStdString(), c.partes) << "on the screen";
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det.Count(), r.itens.size());
        const auto g = gravarNota();
        auto q = db().exec(u"SELECT VDESC, BASE, VICMS FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
        Currency bases;
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_TRUE(q.next());
            const auto &d = nfe->Det[i];
            const auto &it = r.itens[std::size_t(i)];
            EXPECT_EQ(d.Prod.vDesc, it.vDesc) << "the discount sent as on the screen";
            EXPECT_EQ(Currency::fromVariant(q.value(0)), it.vDesc) << "the discount stored as on the screen";
            EXPECT_EQ(d.Imposto.ICMS.vBC, d.Prod.vProd - d.Prod.vDesc) << "the base sent over the discount sent";
            EXPECT_EQ(d.Imposto.ICMS.vBC, it.base) << "the base sent as on the screen";
            EXPECT_EQ(Currency::fromVariant(q.value(1)), it.base) << "the base stored as on the screen";
            EXPECT_EQ(Currency::fromVariant(q.value(2)), d.Imposto.ICMS.vICMS) << "the ICMS stored as sent";
            bases += it.base;
        }
        EXPECT_EQ(r.cab.base, bases) << "the note's base on the screen, the rows' sum";
        auto h = db().exec(u"SELECT BASE, ICMS, VLNF FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(Currency::fromVariant(h.value(0)), nfe->Total.ICMSTot.vBC) << "the note's stored base";
        EXPECT_EQ(Currency::fromVariant(h.value(1)), nfe->Total.ICMSTot.vICMS) << "the note's stored ICMS";
        EXPECT_EQ(Currency::fromVariant(h.value(2)), nfe->Total.ICMSTot.vNF) << "the note's stored total";
        somasIguaisAosTotais();
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
    r.estado.abaterBC = false;
}

// A note stored and reopened shows the totals it was stored and sent with:
// the header's bases, ICMS and totals, and each row's discount, base and
// ICMS, under a discount shared with the tax discounts taken off the base
// and after a row was posted again.
TEST_P(PreenchimentoTest, NotaReabertaComOsValoresGravadosEEnviados)
{
    auto &r = regras();
    r.estado.abaterBC = true;
    r.itens = {item("1", "10.00"), item("1", "10.00"), item("1", "10.00")};
    r.cab.vldes = r.cab.vlDescICMS = {};
    r.CalcularTotaisDaNota();
    r.cab.vldes = money("1,00");
    r.cab.vlDescICMS = money("0,60");
    r.RatearDescontoNosItens();
    r.itens[1].qtde = money("2");
    ASSERT_TRUE(r.GravarItem(1, false));
    r.CalcularTotaisDaNota();
    const QString xml = preencher();
    const auto g = gravarNota();
    const nfe::CabecalhoDaNota antes = r.cab;
    r.itens.clear();
    r.cab = nfe::CabecalhoDaNota();
    nfe::DeclaracoesDaNota lidas;
    ASSERT_TRUE(nfe::ProcurarNota(db(), db(), r, lidas, QString::number(g.numero), QString()).achada);
    const auto &t = nfe->Total.ICMSTot;
    EXPECT_EQ(r.cab.vlpro, t.vProd);
    EXPECT_EQ(r.cab.base, t.vBC);
    EXPECT_EQ(r.cab.icms, t.vICMS);
    EXPECT_EQ(r.cab.vlnf, t.vNF);
    EXPECT_EQ(r.cab.vlnf, antes.vlnf);
    EXPECT_EQ(r.cab.vldes, antes.vldes);
    EXPECT_EQ(r.cab.vlDescICMS, antes.vlDescICMS);
    ASSERT_EQ(r.itens.size(), std::size_t(nfe->Det.Count()));
    for (int i = 0; i < nfe->Det.Count(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto &d = nfe->Det[i];
        const auto &it = r.itens[std::size_t(i)];
        EXPECT_EQ(it.vDesc, d.Prod.vDesc);
        EXPECT_EQ(it.bcICMS, d.Imposto.ICMS.vBC);
        EXPECT_EQ(it.basecalculo, d.Imposto.ICMS.vBC);
        EXPECT_EQ(it.vICMS, d.Imposto.ICMS.vICMS);
    }
    EXPECT_EQ(errosDoEsquema(xml), std::string());
    r.estado.abaterBC = false;
}

// The tax discounts lower what the customer pays whether or not they are
// taken off the ICMS base: the note's total and its receivables subtract
// them, so the document carries them in its item discounts and its total is
// the one billed; with the box not ticked each ICMS base stays the row's
// value less its commercial share, as the row is stored.
TEST_P(PreenchimentoTest, DescontosDosTributosNoTotalComoOClientePaga)
{
    const struct
    {
        const char *caso;
        QList<const char *> precos;
        const char *vldes, *icms, *pis, *cofins, *cst, *percIcms;
        const char *industria = "N", *clienteST = "N";
    } casos[] = {
        {"an ICMS discount with the commercial one", {"10.00", "10.00", "10.00"}, "1,00", "0,60", "0,00", "0,00",
         "000", "0"},
        {"the three tax discounts", {"200.00", "50.00"}, "10,00", "5,00", "2,50", "2,50", "000", "0"},
        {"an ICMS discount relieving situation 20", {"10.00", "10.00", "10.00"}, "1,00", "0,60", "0,00", "0,00",
         "020", "2,0689"},
        // The industry's and the substituted customer's own base, worked
        // again from the item, is over the same commercial share.
        {"an industry", {"10.00", "10.00", "10.00"}, "1,00", "0,60", "0,00", "0,00", "000", "0", "S", "N"},
        {"a customer who substitutes", {"200.00", "50.00"}, "10,00", "5,00", "2,50", "2,50", "000", "0", "N", "S"},
    };
    dados.config.SetIMPRIMIRFATURAEMNOTA(u"S"_s);
    dados.forma.SetDEFPG(u"A Vista"_s);
    auto &r = regras();
    r.estado.abaterBC = false;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        alterarEmpresa({{u"INDUSTRIA"_s, QString::fromLatin1(c.industria)}});
        r.cliente.SetCalcularIcmsST(QString::fromLatin1(c.clienteST));
        r.cab.percDescICMS = money(c.percIcms);
        dados.nota.SetPERCDESCICMS(money(c.percIcms));
        linhasComDescontos(c.precos, QString::fromLatin1(c.cst), c.vldes, c.icms, c.pis, c.cofins);
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det.Count(), r.itens.size());
        const auto g = gravarNota();
        auto h = db().exec(u"SELECT VLNF FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod});
        ASSERT_TRUE(h.next());
        const Currency cobrado = Currency::fromVariant(h.value(0));
        EXPECT_EQ(cobrado, r.cab.catotalNota);
        const auto &t = nfe->Total.ICMSTot;
        EXPECT_EQ(t.vNF, cobrado) << "the document's total is the one billed";
        EXPECT_EQ(t.vDesc, r.cab.vldes + r.cab.vlDescICMS + r.cab.vlDescPIS + r.cab.vlDescCOFINS);
        EXPECT_EQ(nfe->pag[0].vPag, cobrado);
        EXPECT_EQ(nfe->Cobr.Fat.vLiq, cobrado);
        EXPECT_EQ(nfe->Cobr.Fat.vOrig - nfe->Cobr.Fat.vDesc, nfe->Cobr.Fat.vLiq);
        auto q = db().exec(u"SELECT VDESC, BASE FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_TRUE(q.next());
            const auto &d = nfe->Det[i];
            const Currency base = d.Prod.vProd - Currency::fromVariant(q.value(0));
            EXPECT_EQ(Currency::fromVariant(q.value(1)), base) << "the row stored over its commercial share";
            EXPECT_EQ(d.Imposto.ICMS.vBC, base) << "the base sent as the row is stored";
            EXPECT_EQ(d.Imposto.ICMS.vBC, r.itens[std::size_t(i)].base) << "the base sent as on the screen";
        }
        somasIguaisAosTotais();
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
}

// The IBS/CBS base of each item is its value less the discount its row
// stores, as the screen sums it and the row's IBS and CBS are worked: with
// "Abater da BC" not ticked the tax discounts the item's discount carries
// for the total do not lower it. The row stores the share the screen shows,
// also for an import whose header total rounds the rows cut to the cent.
TEST_P(PreenchimentoTest, BaseDoIBSCBSSobreODescontoDaLinha)
{
    const struct
    {
        const char *caso;
        bool abater, aoCusto;
        const char *cfop;
        QList<const char *> precos;
        const char *custo, *vldes, *icms, *base, *cbs;
    } casos[] = {
        {"not taken off the base", false, false, "", {"100.00", "100.00", "100.00"}, "0,00", "10,00", "6,00",
         "290,00", "2,61"},
        {"taken off the base", true, false, "", {"100.00", "100.00", "100.00"}, "0,00", "10,00", "6,00", "284,00",
         "2,55"},
        {"one row", false, false, "", {"100.00"}, "0,00", "10,00", "6,00", "90,00", "0,81"},
        {"a customer sold at cost", false, true, "", {"100.00", "100.00"}, "50,00", "10,00", "6,00", "90,00",
         "0,80"},
        {"an import of rows below the cent", false, false, "3102", {"100.006", "100.006"}, "0,00", "10,00", "6,00",
         "190,00", "1,72"},
    };
    auto &r = regras();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        r.estado.abaterBC = c.abater;
        linhasAoCusto(c.aoCusto, c.cfop, c.precos, c.custo);
        for (auto &it : r.itens) {
            it.cstIbsCbs = u"000"_s;
            it.aliqIbs = money("0,10");
            it.aliqCbs = money("0,90");
        }
        r.cab.vldes = r.cab.vlDescICMS = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money(c.vldes);
        r.cab.vlDescICMS = money(c.icms);
        r.RatearDescontoNosItens();
        r.CalcularTotaisDaNota();
        const QString xml = preencher();
        const auto g = gravarNota();
        EXPECT_EQ(nfe->Total.IBSCBSTot.vBCIBSCBS.toCurrency(), money(c.base));
        // The screen sums rows priced below the cent unrounded.
        if (!*c.cfop)
            EXPECT_EQ(nfe->Total.IBSCBSTot.vBCIBSCBS.toCurrency(), r.totaisIBSCBS.base) << "as the screen sums it";
        EXPECT_EQ(nfe->Total.IBSCBSTot.gCBS.vCBS.toCurrency(), money(c.cbs));
        auto q = db().exec(u"SELECT VDESC, vCBS FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_TRUE(q.next());
            const auto &d = nfe->Det[i];
            const auto &ibs = d.Imposto.IBSCBS.gIBSCBS;
            EXPECT_EQ(Currency::fromVariant(q.value(0)), r.itens[std::size_t(i)].vDesc) << "the discount stored as shown";
            EXPECT_EQ(ibs.vBC.toCurrency(), d.Prod.vProd - Currency::fromVariant(q.value(0)));
            EXPECT_EQ(ibs.gCBS.vCBS.toCurrency(), Arredonda2Casas(Currency::fromVariant(q.value(1))))
                << "the CBS the row stores";
        }
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
    r.estado.abaterBC = false;
}

// A note reopened is sent again as it was stored and first sent: with the
// tax discounts taken off the base (a fact the rows' discounts keep) its
// items carry the same discounts and bases, and its total is the one billed.
TEST_P(PreenchimentoTest, NotaReabertaEnviadaDeNovoComoAntes)
{
    dados.config.SetIMPRIMIRFATURAEMNOTA(u"S"_s);
    dados.forma.SetDEFPG(u"A Vista"_s);
    auto &r = regras();
    for (bool abater : {false, true}) {
        SCOPED_TRACE(abater ? "taken off the base" : "not taken off the base");
        // A new note, as the screen starts one.
        r.estado = nfe::EstadoDaTela();
        r.estado.abaterBC = abater;
        r.itens = {item("1", "10.00"), item("1", "10.00"), item("1", "10.00")};
        r.cab = nfe::CabecalhoDaNota();
        r.cab.cdemp = 1;
        r.cab.cdcli = r.cliente.CDCLI();
        r.cab.cfop = u"5102"_s;
        r.cab.dtsai = QDateTime(QDate(2026, 3, 2), QTime());
        r.CalcularTotaisDaNota();
        r.cab.vldes = money("1,00");
        r.cab.vlDescICMS = money("0,60");
        r.RatearDescontoNosItens();
        r.CalcularTotaisDaNota();
        preencher();
        struct Enviado
        {
            Currency desconto, base, icms;
        };
        std::vector<Enviado> antes;
        for (int i = 0; i < nfe->Det.Count(); ++i)
            antes.push_back({nfe->Det[i].Prod.vDesc, nfe->Det[i].Imposto.ICMS.vBC, nfe->Det[i].Imposto.ICMS.vICMS});
        const Currency totalAntes = nfe->Total.ICMSTot.vNF;
        const auto g = gravarNota();
        const int cidade = r.codcidcli;
        r.itens.clear();
        r.cab = nfe::CabecalhoDaNota();
        r.estado.abaterBC = !abater;
        nfe::DeclaracoesDaNota lidas;
        ASSERT_TRUE(nfe::ProcurarNota(db(), db(), r, lidas, QString::number(g.numero), QString()).achada);
        EXPECT_EQ(r.estado.abaterBC, abater) << "the box as the note was stored";
        r.codcidcli = cidade;
        const QString xml = preencher();
        ASSERT_EQ(std::size_t(nfe->Det.Count()), antes.size());
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            const auto &d = nfe->Det[i];
            EXPECT_EQ(d.Prod.vDesc, antes[std::size_t(i)].desconto);
            EXPECT_EQ(d.Imposto.ICMS.vBC, antes[std::size_t(i)].base);
            EXPECT_EQ(d.Imposto.ICMS.vICMS, antes[std::size_t(i)].icms);
        }
        EXPECT_EQ(nfe->Total.ICMSTot.vNF, totalAntes);
        auto h = db().exec(u"SELECT VLNF FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(nfe->Total.ICMSTot.vNF, Currency::fromVariant(h.value(0))) << "the total billed";
        somasIguaisAosTotais();
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
    r.estado.abaterBC = false;
}

// The ICMS the screen shows is the one recorded and the one sent: each
// item's base × rate rounded once to cents, halves to the even cent, and
// the note's total the sum of its items.
TEST_P(PreenchimentoTest, ICMSMostradoGravadoEEnviadoComOMesmoArredondamento)
{
    const struct
    {
        const char *regra, *preco, *icms;
    } casos[] = {
        {"13,446 goes up", "74.70", "13,45"},
        {"0,045: the half to the even cent below", "0.25", "0,04"},
        {"0,135: the half to the even cent above", "0.75", "0,14"},
        {"2,205: the half to the even cent below", "12.25", "2,20"},
        {"2,295: the half to the even cent above", "12.75", "2,30"},
        {"1,8018 goes down", "10.01", "1,80"},
    };
    auto &r = regras();
    r.cab.cdfpg = 1;
    r.cab.modelo = u"55"_s;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        totaisDosItens({item("1", c.preco)});
        r.CalcularCamposDoItem(r.itens[0]);
        r.CalcularTotaisDaNota();
        const Currency esperado = money(c.icms);
        EXPECT_EQ(r.itens[0].vlicms, esperado) << "the item's ICMS on the screen";
        EXPECT_EQ(r.cab.icms, esperado) << "the note's ICMS on the screen";
        preencher();
        EXPECT_EQ(nfe->Det[0].Imposto.ICMS.vICMS, esperado) << "the item's ICMS sent";
        EXPECT_EQ(nfe->Total.ICMSTot.vICMS, esperado) << "the note's ICMS sent";
        const auto g = gravarNota();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT ICMS FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod})),
                  esperado)
            << "the note's ICMS stored";
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VICMS FROM T_ITNFS WHERE CODNF = ?"_s, {g.autocod})),
                  esperado)
            << "the item's ICMS stored";
    }
}

// The recipient's phone goes with its area code, and the delivery block
// carries the delivery's own postal code, not zeros.
// The screen's exit date is a day; the moment of issue keeps the time of
// the issue, as the exit does.
TEST_P(PreenchimentoTest, EmissaoComADataDaTelaEAHoraDoRelogio)
{
    totaisDosItens({item("1", "10")});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Ide.dEmi.date(), QDate(2026, 3, 2));
    EXPECT_EQ(nfe->Ide.dEmi.time(), nfe->Ide.dSaiEnt.time()) << "the same moment of the clock";
    const qsizetype i = xml.indexOf(u"<dhEmi>"_s);
    ASSERT_GE(i, 0);
    const QString dhEmi = xml.mid(i + 7, 19);
    const QString dhSaiEnt = xml.mid(xml.indexOf(u"<dhSaiEnt>"_s) + 10, 19);
    EXPECT_TRUE(dhEmi.startsWith(u"2026-03-02T"_s)) << dhEmi.toStdString();
    EXPECT_EQ(dhEmi.mid(11), dhSaiEnt.mid(11)) << "issued at the time it left, not at midnight";
}

// The identification as the screen sets it: the operation's text, the
// exit date left out when the box says so, the delivery forecast three
// days ahead only outside the Simples Nacional, the referenced key on a
// return or when "Referenciar ID" is ticked (and never otherwise), the
// environment, and the finality by the box's first digit.
TEST_P(PreenchimentoTest, IdentificacaoPelosControlesDaTela)
{
    const vx::test::RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(15, 0), QTimeZone::utc()));
    regras().relogio = &relogio;
    const QString chave = u"35260311222333000181550010000003201000003206"_s;
    const struct
    {
        const char *finalidade, *regfisc;
        bool semSaida, referenciar;
        int finNFe;
        bool comRef, comPrevisao;
    } casos[] = {
        {"1-Normal", "LR", false, false, 1, false, true},
        {"1-Normal", "LR", true, true, 1, true, true},
        {"2-Complementar", "SN", false, false, 2, false, false},
        {"4-Devolução", "LR", false, false, 4, true, true},
        {"", "LR", false, false, 1, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.finalidade) + " " + c.regfisc + (c.semSaida ? " sem saída" : ""));
        alterarEmpresa({{u"REGFISC"_s, QString::fromLatin1(c.regfisc)}});
        dados.tela.finalidade = QString::fromUtf8(c.finalidade);
        dados.tela.semDataDeSaida = c.semSaida;
        dados.tela.referenciarID = c.referenciar;
        dados.tela.nfRef = u" "_s + chave + u" "_s;
        dados.tela.natOp = u"REMESSA PARA CONSERTO"_s;
        dados.tela.ambiente = nfe::TVIVoTipoAmbiente::taProducao;
        totaisDosItens({item("1", "10.00")});
        const QString xml = preencher();
        EXPECT_TRUE(xml.contains(u"<natOp>REMESSA PARA CONSERTO</natOp><mod>55</mod><serie>1</serie><nNF>321</nNF>"
                                 "<dhEmi>2026-03-02T12:00:00-03:00</dhEmi>"_s))
            << xml.mid(xml.indexOf(u"<ide>"_s), 400).toStdString();
        EXPECT_EQ(xml.contains(u"<dhSaiEnt>2026-03-02T12:00:00-03:00</dhSaiEnt>"_s), !c.semSaida);
        EXPECT_EQ(xml.contains(u"<dhSaiEnt>"_s), !c.semSaida);
        EXPECT_EQ(xml.contains(u"<dPrevEntrega>2026-03-05</dPrevEntrega>"_s), c.comPrevisao);
        EXPECT_EQ(xml.contains(u"<dPrevEntrega>"_s), c.comPrevisao);
        EXPECT_EQ(xml.contains(u"<NFref><refNFe>"_s + chave + u"</refNFe></NFref>"_s), c.comRef);
        EXPECT_EQ(xml.contains(u"<NFref>"_s), c.comRef);
        EXPECT_TRUE(xml.contains(u"<tpAmb>1</tpAmb><finNFe>"_s + QString::number(c.finNFe) + u"</finNFe>"_s));
        EXPECT_TRUE(xml.contains(u"<cUF>35</cUF>"_s));
        EXPECT_TRUE(xml.contains(u"<tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp>"
                                 "<tpEmis>1</tpEmis>"_s));
        EXPECT_EQ(nfe->Ide.indIntermed, nfe::TindIntermed::iiSemOperacao);
        EXPECT_NE(nfe->Ide.cNF, 321);
    }
}

// The issuer's regime: the stored CRT text counts only in the Simples
// Nacional; an empty one gives the Simples unless the customer calculates
// the substitution; a company identified by a CPF is always of the normal
// regime.
TEST_P(PreenchimentoTest, RegimeDoEmitentePelaEmpresaEPeloCliente)
{
    const struct
    {
        const char *crt, *regfisc, *cnpj, *clienteST;
        nfe::TpcnCRT esperado;
    } casos[] = {
        {"", "SN", "11222333000181", "N", nfe::TpcnCRT::crtSimplesNacional},
        {"", "SN", "11222333000181", "S", nfe::TpcnCRT::crtRegimeNormal},
        {"", "LR", "11222333000181", "N", nfe::TpcnCRT::crtRegimeNormal},
        {"crtSimplesExcessoReceita", "SN", "11222333000181", "N", nfe::TpcnCRT::crtSimplesExcessoReceita},
        {"crtSimplesNacional", "SN", "11222333000181", "S", nfe::TpcnCRT::crtSimplesNacional},
        {"crtRegimeNormal", "SN", "11222333000181", "N", nfe::TpcnCRT::crtRegimeNormal},
        {"crtSimplesNacional", "LR", "11222333000181", "N", nfe::TpcnCRT::crtRegimeNormal},
        {"OUTRO", "SN", "11222333000181", "N", nfe::TpcnCRT::crtRegimeNormal},
        {"", "SN", "52998224725", "N", nfe::TpcnCRT::crtRegimeNormal},
        {"crtSimplesNacional", "SN", "52998224725", "N", nfe::TpcnCRT::crtRegimeNormal},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.crt) + " " + c.regfisc + " " + c.cnpj + " " + c.clienteST);
        alterarEmpresa({{u"CRT"_s, QString::fromLatin1(c.crt)}, {u"REGFISC"_s, QString::fromLatin1(c.regfisc)},
                        {u"CNPJEMP"_s, QString::fromLatin1(c.cnpj)}});
        regras().cliente.SetCalcularIcmsST(QString::fromLatin1(c.clienteST));
        totaisDosItens({item("1", "10.00")});
        nfe::TNotasFiscais l;
        nfe::PreencherNFe(db(), regras(), declaracoes, dados, l.Add().NFe());
        EXPECT_EQ(l[0].NFe().Emit.CRT, c.esperado);
    }
}

// Who the recipient is for the tax: its registration as the screen shows
// it, by kind of person, exemption and rural producer; a contributor goes
// with its registration's digits, a non-contributor with none.
TEST_P(PreenchimentoTest, ContribuinteDoDestinatarioPelaInscricao)
{
    const struct
    {
        const char *tipo, *insc, *stie, *rural;
        const char *ie;
        nfe::TindIEDest ind;
        nfe::TpcnConsumidorFinal final;
    } casos[] = {
        {"J", "123.456", " 123.456 ", "N", "123456", nfe::TindIEDest::inContribuinte, nfe::TpcnConsumidorFinal::cfNao},
        {"J", "ISENTO", "ISENTO", "N", "", nfe::TindIEDest::inNaoContribuinte,
         nfe::TpcnConsumidorFinal::cfConsumidorFinal},
        {"J", "", "", "N", "", nfe::TindIEDest::inNaoContribuinte, nfe::TpcnConsumidorFinal::cfConsumidorFinal},
        // Not a contributor without a registration, so a final consumer: the
        // authority refuses a non-contributor that is not one.
        {"J", "isenta", "isenta", "N", "", nfe::TindIEDest::inNaoContribuinte,
         nfe::TpcnConsumidorFinal::cfConsumidorFinal},
        {"F", "MG-12.345", "", "N", "", nfe::TindIEDest::inNaoContribuinte,
         nfe::TpcnConsumidorFinal::cfConsumidorFinal},
        {"F", "", "0012345678", "S", "0012345678", nfe::TindIEDest::inContribuinte, nfe::TpcnConsumidorFinal::cfNao},
        {"F", "", "ISENTO", "S", "", nfe::TindIEDest::inNaoContribuinte, nfe::TpcnConsumidorFinal::cfConsumidorFinal},
        {"O", "ISENTO", "", "N", "", nfe::TindIEDest::inNaoContribuinte,
         nfe::TpcnConsumidorFinal::cfConsumidorFinal},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " [" + c.insc + "] [" + c.stie + "] " + c.rural);
        const bool pessoa = *c.tipo == 'F';
        const int cliente = inserirCliente(
            u"SP"_s, {{u"TIPOCLI"_s, QString::fromLatin1(c.tipo)}, {u"INSC_RGCLI"_s, QString::fromLatin1(c.insc)},
                      {u"PRRURAL"_s, QString::fromLatin1(c.rural)}, {u"NUMCLI"_s, u"10"_s},
                      {u"CEPCLI"_s, u"01001-000"_s},
                      {u"CNPJ_CPFCLI"_s, pessoa ? u"529.982.247-25"_s : u"11.222.333/0001-81"_s}});
        usarCliente(cliente);
        regras().cab.cdcli = cliente;
        dados.tela.stcli = regras().cliente.DECLI();
        dados.tela.stie = QString::fromLatin1(c.stie);
        totaisDosItens({item("1", "10.00")});
        const QString xml = preencher();
        EXPECT_EQ(nfe->Dest.IE, QString::fromLatin1(c.ie));
        EXPECT_EQ(nfe->Dest.indIEDest, c.ind);
        EXPECT_EQ(nfe->Ide.indFinal, c.final);
        EXPECT_TRUE(xml.contains(pessoa ? u"<CPF>52998224725</CPF>"_s : u"<CNPJ>11222333000181</CNPJ><xNome>"_s));
        EXPECT_TRUE(xml.contains(u"<indIEDest>"_s + QString::number(int(c.ind) == 0 ? 1 : 9) + u"</indIEDest>"_s +
                                 (*c.ie ? u"<IE>"_s + QString::fromLatin1(c.ie) + u"</IE>"_s : QString())))
            << xml.mid(xml.indexOf(u"<indIEDest>"_s), 80).toStdString();
    }
}

// An item of a situation with a reduced base (20) goes with the base and
// the ICMS the screen shows and records for it, computed on the reduced
// base, not on the whole value with the reduction only named.
TEST_P(PreenchimentoTest, BaseReduzidaDoItemComoATelaMostra)
{
    auto &r = regras();
    totaisDosItens({arruela()});
    r.CalcularCamposDoItem(r.itens[0]);
    r.CalcularTotaisDaNota();
    EXPECT_EQ(r.itens[0].vlicms, money("7,00")) << "the item's ICMS on the screen";
    EXPECT_EQ(r.cab.icms, money("7,00")) << "the note's ICMS on the screen";
    const QString xml = preencher();
    EXPECT_TRUE(xml.contains(u"<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>7.0000</pRedBC>"
                             "<vBC>58.33</vBC><pICMS>12.0000</pICMS><vICMS>7.00</vICMS></ICMS20>"_s))
        << xml.mid(xml.indexOf(u"<ICMS>"_s), 300).toStdString();
    EXPECT_EQ(nfe->Total.ICMSTot.vBC, money("58,33"));
    EXPECT_EQ(nfe->Total.ICMSTot.vICMS, money("7,00"));
}

// A terminal on UTC issuing after its midnight, before the shop's (01:30Z is
// 22:30 of the day before in São Paulo): the typed day stays the day of
// issue, at the shop's clock time.
TEST_P(PreenchimentoTest, DataDaTelaComORelogioDaLojaNumTerminalEmOutroFuso)
{
    const vx::test::RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(1, 30), QTimeZone::utc()));
    regras().relogio = &relogio;
    totaisDosItens({item("1", "10")});
    const QString xml = preencher();
    const auto campo = [&](const QString &nome) {
        const qsizetype i = xml.indexOf(u'<' + nome + u'>');
        return i < 0 ? QString() : xml.mid(i + nome.size() + 2, 25);
    };
    EXPECT_EQ(campo(u"dhEmi"_s), u"2026-03-02T22:30:00-03:00"_s);
    EXPECT_EQ(campo(u"dhSaiEnt"_s), u"2026-03-02T22:30:00-03:00"_s);
}

// Before an invoice of the normal regime is recorded, a taxed item within
// the state without a rate is named with its situation; an exempt one, or
// one with its rate, passes.
TEST_P(PreenchimentoTest, ItemTributadoSemAliquotaRecusadoAntesDeGravar)
{
    const struct
    {
        const char *regra;
        const char *cst;
        const char *picms;
        bool recusado;
    } casos[] = {
        {"taxed without a rate", "000", "0", true},
        {"taxed with reduction and no rate", "020", "0", true},
        {"taxed with its rate", "000", "18", false},
        {"exempt without a rate", "040", "0", false},
        {"charged before without a rate", "060", "0", false},
    };
    for (const auto &c : casos) {
        totaisDosItens({item("1", "10", QString::fromLatin1(c.cst), c.picms)});
        const QString recusa = nfe::ConferirAntesDeGravar(db(), regras(), nfe::PedidoDeGravacao{}, false, false);
        const QString esperada = u"Item 1 - PARAFUSO: A situação tributária \"%1\" tributa o ICMS, mas está sem alíquota"_s
                                     .arg(QString::fromLatin1(c.cst));
        EXPECT_EQ(recusa.startsWith(esperada), c.recusado) << c.regra << ": " << recusa.toStdString();
    }
}

TEST_P(PreenchimentoTest, FoneDoDestinatarioComDDDECepDaEntrega)
{
    const int cliente = inserirCliente(u"SP"_s, {{u"CEPCLI"_s, u"01001-000"_s}, {u"NUMCLI"_s, u"10"_s},
                                                 {u"DDDCLI"_s, u"011"_s}, {u"FONECLI"_s, u"3333-4444"_s}});
    usarCliente(cliente);
    regras().cab.cdcli = cliente;
    regras().entrega.SetENDE(u"RUA DA ENTREGA"_s);
    regras().entrega.SetBAIR(u"MOOCA"_s);
    regras().entrega.SetCEP(u"03102-002"_s);
    regras().entrega.SetCIDA(u"São Paulo"_s);
    regras().entrega.SetUF(u"SP"_s);
    regras().ibgeCidEnt = 3550308;
    totaisDosItens({item("1", "10.00")});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Dest.EnderDest.fone, u"1133334444"_s);
    EXPECT_EQ(nfe->Entrega.CEP, 3102002);
    EXPECT_TRUE(xml.contains(u"<CEP>03102002</CEP>"_s)) << xml.toStdString();
}

// The delivery place names its number: the customer's register keeps it
// apart, and a delivery street typed with it carries it at the end; the
// document passes xmllint with the published schema.
TEST_P(PreenchimentoTest, EntregaComONumeroDoCadastro)
{
    const int cliente = inserirCliente(
        u"SP"_s, {{u"ENDCLI"_s, u"AVENIDA BRASIL"_s}, {u"NUMCLI"_s, u"200"_s}, {u"CEPCLI"_s, u"01430-000"_s},
                  {u"ENDENT"_s, u"AVENIDA BRASIL 200"_s}, {u"COMENT"_s, u"FUNDOS"_s}, {u"BAIENT"_s, u"JARDIM AMERICA"_s},
                  {u"CEPENT"_s, u"01430-000"_s}, {u"CIDENT"_s, u"São Paulo"_s}, {u"ESTENT"_s, u"SP"_s}});
    usarCliente(cliente);
    regras().CarregarClienteDoPedido(regras().cliente);
    regras().cab.cdcli = cliente;
    regras().codcidcli = 3550308;
    regras().ibgeCidEnt = 3550308;
    totaisDosItens({item("1", "10.00")});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Entrega.xLgr, u"AVENIDA BRASIL"_s);
    EXPECT_EQ(nfe->Entrega.nro, u"200"_s);
    EXPECT_EQ(nfe->Entrega.xCpl, u"FUNDOS"_s);
    EXPECT_EQ(nfe->Entrega.xBairro, u"JARDIM AMERICA"_s);
    EXPECT_EQ(nfe->Entrega.UF, u"SP"_s);
    EXPECT_TRUE(xml.contains(u"<entrega>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<xLgr>AVENIDA BRASIL</xLgr><nro>200</nro>"_s)) << xml.toStdString();

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(u"nfe.xml"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    f.close();
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, QStringLiteral(VX_NFE_SCHEMAS) + u"/nfe_v4.00.xsd"_s,
                                 arquivo});
    ASSERT_TRUE(xmllint.waitForFinished(60000))
        << xmllint.program().toStdString() << " did not end: " << xmllint.readAllStandardError().toStdString();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

TEST(LogradouroDaEntrega, ONumeroDoCadastroSaiNoCampoDoNumero)
{
    const struct
    {
        const char *regra, *rua, *ruaDoCliente, *numeroDoCliente, *xLgr, *nro;
    } casos[] = {
        {"typed with the registered number", "AVENIDA BRASIL 200", "AVENIDA BRASIL", "200", "AVENIDA BRASIL", "200"},
        {"after a comma", "RUA B, 5", "RUA B", "5", "RUA B", "5"},
        {"the customer's own street", "Avenida Brasil", "AVENIDA BRASIL", "200", "Avenida Brasil", "200"},
        {"another street", "RUA DA OBRA", "AVENIDA BRASIL", "200", "RUA DA OBRA", "S/N"},
        {"a longer number is not split", "RUA 1200", "AVENIDA BRASIL", "200", "RUA 1200", "S/N"},
        {"no registered number", "AVENIDA BRASIL", "AVENIDA BRASIL", "", "AVENIDA BRASIL", "S/N"},
        {"registered as S/N", "AVENIDA BRASIL", "AVENIDA BRASIL", "S/N", "AVENIDA BRASIL", "S/N"},
    };
    for (const auto &c : casos) {
        const auto r = nfe::LogradouroENumeroDaEntrega(QString::fromUtf8(c.rua), QString::fromUtf8(c.ruaDoCliente),
                                                       QString::fromUtf8(c.numeroDoCliente));
        EXPECT_EQ(r.xLgr, QString::fromUtf8(c.xLgr)) << c.regra;
        EXPECT_EQ(r.nro, QString::fromUtf8(c.nro)) << c.regra;
    }
}

TEST(FoneComDDD, OsDigitosComODDDQuandoFalta)
{
    const struct
    {
        const char *ddd, *fone, *esperado;
    } casos[] = {
        {"11", "3333-4444", "1133334444"},        // eight digits: the area code goes before
        {"(011)", "9 8765-4321", "11987654321"},  // nine, the trunk 0 dropped
        {"21", "(11) 3333-4444", "1133334444"},   // it has one already
        {"", "3333-4444", "33334444"},            // none registered
        {"1", "3333-4444", "33334444"},           // not an area code
        {"11", "", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(nfe::FoneComDDD(QString::fromLatin1(c.ddd), QString::fromLatin1(c.fone)), QString::fromLatin1(c.esperado))
            << c.ddd << " " << c.fone;
}

TEST_P(PreenchimentoTest, ItemCanceladoNaoEntraEORestoVaiAoUltimoEscrito)
{
    nfe::ItemDaNota cancelado = item("1", "5.00");
    cancelado.deitem = u"ITEM CANCELADO DESTA VENDA"_s;
    totaisDosItens({item("1", "10.00"), cancelado, item("1", "20.00")});
    auto &c = regras().cab;
    c.vldes = money("3,00");
    c.vlfre = money("7,00");
    c.vldesp = money("1,01");
    c.tpfre = u"FOB"_s;
    dados.tela.frete = u"FOB"_s;
    preencher();
    ASSERT_EQ(nfe->Det.Count(), 2);
    EXPECT_EQ(nfe->Det[0].Prod.vDesc, money("1,00"));
    EXPECT_EQ(nfe->Det[1].Prod.vDesc, money("2,00"));
    EXPECT_EQ(nfe->Det[0].Prod.vFrete, money("2,33"));
    EXPECT_EQ(nfe->Det[1].Prod.vFrete, money("4,67"));
    EXPECT_EQ(nfe->Det[0].Prod.vOutro, money("0,50"));
    EXPECT_EQ(nfe->Det[1].Prod.vOutro, money("0,51"));
    EXPECT_EQ(nfe->Total.ICMSTot.vNF, money("35,01"));
    EXPECT_EQ(nfe->Transp.modFrete, nfe::TpcnModalidadeFrete::mfContaDestinatario);
    EXPECT_EQ(nfe->pag[0].vPag, money("35,01")) << "the payment covers the document";
    somasIguaisAosTotais();
}

TEST_P(PreenchimentoTest, SubstituicaoDaEmpresaCalculadaPorItem)
{
    alterarEmpresa({{u"IMPSUBS"_s, u"S"_s}});
    totaisDosItens({item("1", "100.00", u"010"_s), item("1", "200.00", u"010"_s)});
    preencher();
    ASSERT_EQ(nfe->Det.Count(), 2);
    // Each item on its own base: 40 % over 100,00 and over 200,00.
    EXPECT_EQ(nfe->Det[0].Imposto.ICMS.vBCST, money("140,00"));
    EXPECT_EQ(nfe->Det[0].Imposto.ICMS.vICMSST, money("7,20"));
    EXPECT_EQ(nfe->Det[1].Imposto.ICMS.vBCST, money("280,00"));
    EXPECT_EQ(nfe->Det[1].Imposto.ICMS.vICMSST, money("14,40")) << "not the first item's bases again (21,60)";
    // The margin goes as the margin and the substitution's rate as the rate
    // (the internal 18 %), never the margin in the rate's place.
    EXPECT_EQ(nfe->Det[0].Imposto.ICMS.pMVAST, money("40"));
    EXPECT_EQ(nfe->Det[0].Imposto.ICMS.pICMSST, money("18"));
    EXPECT_EQ(nfe->Total.ICMSTot.vBCST, money("420,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vNF, money("321,60"));
    somasIguaisAosTotais();
}

TEST_P(PreenchimentoTest, SimplesNacionalSemICMSDestacadoNemIBSCBS)
{
    alterarEmpresa({{u"REGFISC"_s, u"SN"_s}, {u"PISCOFINS"_s, u"3.65"_s}});
    nfe::ItemDaNota it = item("2", "50.00");
    it.cstIbsCbs = u"000"_s;
    it.aliqIbs = money("0,1");
    totaisDosItens({it});
    const QString xml = preencher();
    const auto &icms = nfe->Det[0].Imposto.ICMS;
    EXPECT_EQ(nfe->Emit.CRT, nfe::TpcnCRT::crtSimplesNacional);
    EXPECT_EQ(icms.CSOSN, nfe::TCSOSNIcms::csosn102);
    EXPECT_EQ(icms.vBC, Currency());
    EXPECT_EQ(nfe->Det[0].Imposto.PIS.CST, nfe::TCSTPis::pis49);
    EXPECT_EQ(nfe->Det[0].Imposto.COFINS.CST, nfe::TCSTCofins::cof49);
    EXPECT_EQ(nfe->Det[0].Imposto.IPI.CST, nfe::TpcnCstIpi::ipi53);
    EXPECT_FALSE(xml.contains(u"<IBSCBS>"_s));
    EXPECT_TRUE(xml.contains(u"<CSOSN>102</CSOSN>"_s));
    somasIguaisAosTotais();
}

// A Simples Nacional company selling to a customer who takes the ICMS
// credit, on a taxed line with a base: CSOSN 101 with the 3 % credit of
// that base.
TEST_P(PreenchimentoTest, SimplesNacionalComCreditoDoClienteLevaOCsosn101)
{
    alterarEmpresa({{u"REGFISC"_s, u"SN"_s}});
    regras().cliente.SetCREDITAICMS(u"S"_s);
    nfe::ItemDaNota it = item("2", "50.00");
    it.bcICMS = money("100");
    totaisDosItens({it});
    const QString xml = preencher();
    const auto &icms = nfe->Det[0].Imposto.ICMS;
    EXPECT_EQ(icms.CSOSN, nfe::TCSOSNIcms::csosn101);
    EXPECT_EQ(icms.pCredSN, money("3"));
    EXPECT_EQ(icms.vCredICMSSN, money("3"));
    EXPECT_TRUE(xml.contains(u"<CSOSN>101</CSOSN><pCredSN>3.0000</pCredSN><vCredICMSSN>3.00</vCredICMSSN>"_s))
        << xml.toStdString();
}

// The situations 301, 400 and 500 of the new taxes keep the base and carry
// no rate nor value; the other situations carry both, and the totals are
// what the items carry.
TEST_P(PreenchimentoTest, IbsCbsSemAliquotaNasSituacoesSemTributo)
{
    const struct
    {
        const char *cst;
        const char *vIBS, *vCBS;
    } casos[] = {{"000", "0,10", "0,90"}, {"400", "0", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cst);
        nfe::ItemDaNota it = item("2", "50.00");
        it.cstIbsCbs = QString::fromLatin1(c.cst);
        it.cclassTrib = c.cst == std::string_view("000") ? u"000001"_s : u"400001"_s;
        it.aliqIbs = money("0,1");
        it.aliqCbs = money("0,9");
        totaisDosItens({it});
        preencher();
        const auto &g = nfe->Det[0].Imposto.IBSCBS.gIBSCBS;
        EXPECT_EQ(g.vBC.toCurrency(), money("100"));
        EXPECT_EQ(g.gIBSUF.vIBSUF.toCurrency(), money(c.vIBS));
        EXPECT_EQ(g.gCBS.vCBS.toCurrency(), money(c.vCBS));
        const auto &t = nfe->Total.IBSCBSTot;
        EXPECT_EQ(t.vBCIBSCBS.toCurrency(), money("100"));
        EXPECT_EQ(t.gIBS.vIBS.toCurrency(), money(c.vIBS));
        EXPECT_EQ(t.gCBS.vCBS.toCurrency(), money(c.vCBS));
    }
}

// A Simples Nacional company gives its products the CSOSN itself; a code
// of origin and situation still turns into the CSOSN of the same meaning.
TEST_P(PreenchimentoTest, SimplesNacionalLevaOCsosnDoProdutoComoEle)
{
    alterarEmpresa({{u"REGFISC"_s, u"SN"_s}});
    const struct
    {
        const char *codigo;
        nfe::TOrigemMercadoria orig;
        nfe::TCSOSNIcms csosn;
        const char *grupo;
    } casos[] = {
        {"102", nfe::TOrigemMercadoria::oeNacional, nfe::TCSOSNIcms::csosn102, "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>"},
        {"103", nfe::TOrigemMercadoria::oeNacional, nfe::TCSOSNIcms::csosn103, "<ICMSSN102><orig>0</orig><CSOSN>103</CSOSN>"},
        {"300", nfe::TOrigemMercadoria::oeNacional, nfe::TCSOSNIcms::csosn300, "<ICMSSN102><orig>0</orig><CSOSN>300</CSOSN>"},
        {"400", nfe::TOrigemMercadoria::oeNacional, nfe::TCSOSNIcms::csosn400, "<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN>"},
        {"500", nfe::TOrigemMercadoria::oeNacional, nfe::TCSOSNIcms::csosn500, "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN>"},
        {"000", nfe::TOrigemMercadoria::oeNacional, nfe::TCSOSNIcms::csosn102, "<CSOSN>102</CSOSN>"},
        {"240", nfe::TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil, nfe::TCSOSNIcms::csosn400, "<orig>2</orig><CSOSN>400</CSOSN>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        totaisDosItens({item("2", "50.00", QString::fromLatin1(c.codigo))});
        const QString xml = preencher();
        const auto &icms = nfe->Det[0].Imposto.ICMS;
        EXPECT_EQ(icms.orig, c.orig);
        EXPECT_EQ(icms.CSOSN, c.csosn);
        EXPECT_TRUE(xml.contains(QString::fromLatin1(c.grupo))) << xml.mid(xml.indexOf(u"<ICMS>"_s), 120).toStdString();
    }
}

TEST_P(PreenchimentoTest, Cfop5202EDevolucaoComPagamentoNormal)
{
    alterarEmpresa({{u"PISCOFINS"_s, u"3.65"_s}});
    totaisDosItens({item("1", "80.00")});
    dados.tela.cfopDigitado = u"5202"_s;
    const QString xml = preencher();
    EXPECT_EQ(nfe->Ide.finNFe, nfe::TpcnFinalidadeNFe::fnDevolucao);
    EXPECT_EQ(nfe->pag[0].tPag, nfe::TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe->pag[0].vPag, money("80,00"));
    // PIS and COFINS without their substitution groups.
    EXPECT_EQ(nfe->Det[0].Imposto.COFINS.vCOFINS, money("2,40"));
    EXPECT_FALSE(xml.contains(u"<COFINSST>"_s));
    EXPECT_FALSE(xml.contains(u"<PISST>"_s));
    somasIguaisAosTotais();
}

TEST_P(PreenchimentoTest, NomeComEComercialEscritoUmaVez)
{
    totaisDosItens({item("1", "10.00")});
    dados.tela.stcli = u"FERRAGENS A & B LTDA"_s;
    // In homologation the authority's own text takes the name's place.
    dados.tela.ambiente = nfe::TVIVoTipoAmbiente::taProducao;
    const QString xml = preencher();
    EXPECT_EQ(nfe->Dest.xNome, u"FERRAGENS A & B LTDA"_s);
    EXPECT_TRUE(xml.contains(u"<xNome>FERRAGENS A &amp; B LTDA</xNome>"_s)) << xml.toStdString();
}

TEST_P(PreenchimentoTest, CompradorEstrangeiroEImportacao)
{
    compraDoExterior();
    totaisDosItens({item("1", "10.00")});
    regras().itens[0].cfop = u"3102"_s;
    TT_DI di = declaracao(u"tvMaritima"_s, u"tiContaPropria"_s);
    declaracoes.AplicarDeclaracao(di, regras().itens, 0);
    preencher();
    EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doExterior);
    EXPECT_EQ(nfe->Ide.tpNF, nfe::TTipoNFe::tnEntrada);
    EXPECT_TRUE(nfe->Dest.CNPJCPF.isEmpty());
    EXPECT_EQ(nfe->Dest.indIEDest, nfe::TindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe->Dest.EnderDest.UF, u"EX"_s);
    EXPECT_EQ(nfe->Dest.EnderDest.cPais, 9970);
    EXPECT_EQ(nfe->Dest.EnderDest.cMun, 9999999);
    EXPECT_EQ(nfe->Dest.EnderDest.xMun, u"EXTERIOR"_s);
    ASSERT_EQ(nfe->Det[0].Prod.DI.Count(), 1);
    EXPECT_EQ(nfe->Det[0].Prod.DI[0].nDi, u"2612345678"_s);
    EXPECT_EQ(nfe->Det[0].Prod.DI[0].CNPJ, u"11222333000181"_s);
}

// A sale abroad (CFOP 7102) to a foreign company: operation with the
// exterior, no tax id and no registration, not a contributor, its own
// country (code and name of the central bank's table, which the screen
// finds by the register's "País") and the city code of abroad; the document
// passes the schema, with no delivery place nor destination state's
// share. A country the table does not hold stops the note with a message
// that says what to correct.
TEST_P(PreenchimentoTest, VendaAoExteriorComOPaisDoCliente)
{
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, CFOP1, ICMSCFOP) "
                 "VALUES ('7102', 'EXPORTACAO', 'S', 'N', 'LINHA 7102', 0)"_s);
    const int cliente = inserirCliente(
        u"EX"_s, {{u"CNPJ_CPFCLI"_s, u""_s}, {u"INSC_RGCLI"_s, u"998877"_s}, {u"CIDCLI"_s, u"MIAMI"_s},
                  {u"ENDCLI"_s, u"OCEAN DRIVE"_s}, {u"NUMCLI"_s, u"1200"_s}, {u"PAIS"_s, u"Estados Unidos"_s},
                  {u"DECLI"_s, u"ACME IMPORTS INC"_s}});
    usarCliente(cliente);
    auto &r = regras();
    r.cab.cdcli = cliente;
    r.codcidcli = 0;
    r.cfop = r.cadastros().BuscarCFOP(u"7102"_s);
    r.cab.cfop = u"7102"_s;
    dados.tela.cfopDigitado = u"7102"_s;
    dados.tela.stcli = u"ACME IMPORTS INC"_s;
    dados.tela.stie = u"998877"_s;
    dados.tela.ambiente = nfe::TVIVoTipoAmbiente::taProducao;
    const nfe::PaisDoDestinatario pais = nfe::PaisDoCliente(r.cliente.PAIS());
    dados.tela.codpaisemit = pais.codigo;
    dados.tela.paisemit = pais.nome;
    nfe::ItemDaNota it = item("1", "10.00", u"041"_s, "0");
    it.cfop = u"7102"_s;
    totaisDosItens({it});
    // The register's delivery address, which the layout could only name by
    // a CNPJ or CPF the buyer abroad has not.
    r.entrega.SetENDE(u"OCEAN DRIVE 1200"_s);
    r.entrega.SetCIDA(u"MIAMI"_s);
    r.entrega.SetUF(u"EX"_s);
    const QString xml = preencher();
    EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doExterior);
    EXPECT_FALSE(xml.contains(u"<entrega>"_s));
    const qsizetype i = xml.indexOf(u"<dest>"_s);
    EXPECT_EQ(xml.mid(i, xml.indexOf(u"</dest>"_s) - i + 7).toStdString(),
              "<dest><idEstrangeiro></idEstrangeiro><xNome>ACME IMPORTS INC</xNome><enderDest><xLgr>OCEAN DRIVE"
              "</xLgr><nro>1200</nro><xBairro>CENTRO</xBairro><cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"
              "<cPais>2496</cPais><xPais>Estados Unidos</xPais></enderDest><indIEDest>9</indIEDest></dest>");
    EXPECT_TRUE(xml.contains(u"<idDest>3</idDest>"_s));

    // A buyer abroad without a registration is a final consumer; a taxed
    // item of its note carries no destination state's share, which is one
    // between Brazilian states.
    r.cliente.SetINSC_RGCLI(QString());
    dados.tela.stie.clear();
    nfe::ItemDaNota tributado = item("1", "20.00", u"000"_s, "12");
    tributado.cfop = u"7102"_s;
    tributado.basecalculo = money("20,00");
    totaisDosItens({tributado});
    const QString tributada = preencher();
    EXPECT_EQ(nfe->Ide.indFinal, nfe::TpcnConsumidorFinal::cfConsumidorFinal);
    EXPECT_FALSE(tributada.contains(u"<ICMSUFDest>"_s)) << tributada.toStdString();
    EXPECT_EQ(nfe->Total.ICMSTot.vICMSUFDest, Currency());

    dados.tela.codpaisemit = 1058;
    dados.tela.paisemit = u"BRASIL"_s;
    EXPECT_EQ(erroAoPreencher(), "O país do cliente estrangeiro ACME IMPORTS INC não está na tabela de países: "
                                 "corrija o campo País do cadastro do cliente.")
        << "a recipient abroad went as one of Brazil";
}

// The country of the register by its name in any spelling, its ISO codes
// or its central bank's code; Brazil for none, 0 for one of no table.
TEST(PaisDoCliente, PeloNomePelosCodigosISOOuPeloCodigoDoBanco)
{
    const struct
    {
        const char *pais;
        int codigo;
        const char *nome;
    } casos[] = {
        {"Estados Unidos", 2496, "Estados Unidos"}, {"  ESTADOS   UNIDOS ", 2496, "Estados Unidos"},
        {"us", 2496, "Estados Unidos"}, {"USA", 2496, "Estados Unidos"}, {"2496", 2496, "Estados Unidos"},
        {"ALBANIA", 175, "Albânia, República da"}, {"Alemanha", 230, "Alemanha"}, {"", 1058, "BRASIL"},
        {"Brasil", 1058, "Brasil"}, {"ATLANTIDA", 0, ""}, {"9", 0, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pais);
        const nfe::PaisDoDestinatario p = nfe::PaisDoCliente(QString::fromUtf8(c.pais));
        EXPECT_EQ(p.codigo, c.codigo);
        EXPECT_EQ(p.nome, QString::fromUtf8(c.nome));
    }
}

// The import declaration of an item of an import CFOP, every field as
// stored; the transport way and the kind of import are named by the model's
// names in any letter case, as rows typed elsewhere may hold them.
TEST_P(PreenchimentoTest, DeclaracaoDeImportacaoComViaEFormaEmQualquerCaixa)
{
    compraDoExterior();
    const struct
    {
        const char *via, *forma, *xml;
    } casos[] = {
        {"tvMaritima", "tiContaPropria", "<tpViaTransp>1</tpViaTransp><vAFRMM>12.34</vAFRMM><tpIntermedio>1</tpIntermedio>"},
        {"TVRODOVIARIA", "ticontaordem", "<tpViaTransp>7</tpViaTransp><vAFRMM>12.34</vAFRMM><tpIntermedio>2</tpIntermedio>"},
        {" tvAerea ", "TIENCOMENDA", "<tpViaTransp>4</tpViaTransp><vAFRMM>12.34</vAFRMM><tpIntermedio>3</tpIntermedio>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.via);
        declaracoes = nfe::DeclaracoesDaNota();
        totaisDosItens({item("4", "25.00")});
        regras().itens[0].cfop = u"3102"_s;
        regras().itens[0].seq = 7;
        TT_DI di = declaracao(QString::fromLatin1(c.via), QString::fromLatin1(c.forma));
        di.SetvAFRMM(12.34);
        declaracoes.AplicarDeclaracao(di, regras().itens, 0);
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det[0].Prod.DI.Count(), 1);
        EXPECT_TRUE(xml.contains(u"<DI><nDI>2612345678</nDI><dDI>2026-02-20</dDI><xLocDesemb>SANTOS</xLocDesemb>"
                                 "<UFDesemb>SP</UFDesemb><dDesemb>2026-02-25</dDesemb>"_s +
                                 QString::fromLatin1(c.xml) +
                                 u"<CNPJ>11222333000181</CNPJ><UFTerceiro>SP</UFTerceiro><cExportador>EXP01"
                                 "</cExportador><adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic><cFabricante>EXP01"
                                 "</cFabricante></adi></DI>"_s))
            << xml.mid(xml.indexOf(u"<DI>"_s), 600).toStdString();
    }
}

TEST_P(PreenchimentoTest, ClienteSemIdentificacaoERecusado)
{
    db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '', FANTCLI = 'BAR DO ZE' WHERE CDCLI = ?"_s,
                 {regras().cliente.CDCLI()});
    usarCliente(regras().cliente.CDCLI());
    totaisDosItens({item("1", "10.00")});
    EXPECT_EQ(erroAoPreencher(), "Erro: Cliente BAR DO ZE está com CNPJ/CPF em branco. "
                                 "A identificação é obrigatória antes do endereço.")
        << "a customer without CNPJ/CPF was accepted";
}

// A sale to a government body: its kind of body, operation and reduction
// go in the identification, and a body the program does not know stops
// the document; a company identified by its CNPJ is its own technical
// responsible, with its contact, e-mail and digits of its phone.
TEST_P(PreenchimentoTest, CompraGovernamentalEResponsavelTecnicoDaEmpresa)
{
    alterarEmpresa({{u"CONTEMP"_s, u"JOANA"_s}, {u"EMAILEMP"_s, u"fiscal@loja.com.br"_s}, {u"DDDEMP"_s, u"11"_s},
                    {u"FONEMP"_s, u"3285-1234"_s}});
    db().command(u"UPDATE T_CLI SET ORGAO_DO_GOVERNO = 'municipio', TIPO_OP_GOV = 'FORNECIMENTO', "
                 "PERC_RED_GOV = 10 WHERE CDCLI = ?"_s,
                 {regras().cliente.CDCLI()});
    usarCliente(regras().cliente.CDCLI());
    totaisDosItens({item("2", "50.00")});
    preencher();
    EXPECT_EQ(nfe->Ide.gCompraGov.tpEnteGov, nfe::TtpEnteGov::tcgMunicipios);
    EXPECT_EQ(nfe->Ide.gCompraGov.tpOperGov, nfe::TtpOperGov::togFornecimento);
    EXPECT_EQ(nfe->Ide.gCompraGov.pRedutor.toCurrency(), money("10"));
    EXPECT_EQ(nfe->infRespTec.CNPJ, u"11222333000181"_s);
    EXPECT_EQ(nfe->infRespTec.xContato, u"JOANA"_s);
    EXPECT_EQ(nfe->infRespTec.email, u"fiscal@loja.com.br"_s);
    EXPECT_EQ(nfe->infRespTec.fone, u"1132851234"_s);

    db().command(u"UPDATE T_CLI SET ORGAO_DO_GOVERNO = 'PREFEITURA' WHERE CDCLI = ?"_s, {regras().cliente.CDCLI()});
    usarCliente(regras().cliente.CDCLI());
    EXPECT_EQ(erroAoPreencher(), "Órgão governamental inválido no cadastro do cliente")
        << "an unknown government body was accepted";
}

// A company identified by a CPF declares the installation's technical
// responsible, read from its settings (phone without "-", "(" and ")"); a
// company identified by its CNPJ is its own, whatever those settings say;
// with nothing set there is no group, never one with blanks.
TEST_P(PreenchimentoTest, ResponsavelTecnicoDaInstalacaoParaEmpresaSemCNPJ)
{
    const struct
    {
        const char *caso, *cnpjEmpresa, *cnpj, *contato, *email, *fone;
        const char *grupo;
    } casos[] = {
        {"CPF, settings", "52998224725", "44.555.666/0001-81", "SUPORTE VENDRIX", "suporte@vendrix.com.br",
         "(11) 4002-8922",
         "<infRespTec><CNPJ>44555666000181</CNPJ><xContato>SUPORTE VENDRIX</xContato><email>suporte@vendrix.com.br"
         "</email><fone>1140028922</fone></infRespTec>"},
        {"CPF, nothing set", "52998224725", "", "", "", "", nullptr},
        {"CNPJ, settings ignored", "11222333000181", "44.555.666/0001-81", "SUPORTE VENDRIX",
         "suporte@vendrix.com.br", "(11) 4002-8922",
         "<infRespTec><CNPJ>11222333000181</CNPJ><xContato>JOANA</xContato><email>fiscal@loja.com.br</email>"
         "<fone>1132851234</fone></infRespTec>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        alterarEmpresa({{u"CNPJEMP"_s, QString::fromLatin1(c.cnpjEmpresa)}, {u"CONTEMP"_s, u"JOANA"_s},
                        {u"EMAILEMP"_s, u"fiscal@loja.com.br"_s}, {u"FONEMP"_s, u"3285-1234"_s}});
        qputenv("VENDRIX_RESPTEC_CNPJ", c.cnpj);
        qputenv("VENDRIX_RESPTEC_CONTATO", c.contato);
        qputenv("VENDRIX_RESPTEC_EMAIL", c.email);
        qputenv("VENDRIX_RESPTEC_FONE", c.fone);
        dados.tela.responsavel = nfe::ResponsavelTecnicoDaInstalacao();
        totaisDosItens({item("1", "10.00")});
        const QString xml = preencher();
        if (c.grupo)
            EXPECT_TRUE(xml.contains(QString::fromLatin1(c.grupo)))
                << xml.mid(xml.indexOf(u"<infRespTec>"_s), 300).toStdString();
        else
            EXPECT_FALSE(xml.contains(u"<infRespTec>"_s));
    }
    for (const char *v : {"VENDRIX_RESPTEC_CNPJ", "VENDRIX_RESPTEC_CONTATO", "VENDRIX_RESPTEC_EMAIL", "VENDRIX_RESPTEC_FONE"})
        qunsetenv(v);
}

// A new vehicle sold: its group carries the chassis and its numbers, the
// power, displacement and weights as plain numbers (the layout takes at
// most four characters for the first two), and passes the schema.
TEST_P(PreenchimentoTest, VeiculoNovoComSeusNumerosComoTexto)
{
    nfe::ItemDaNota it = item("1", "80000.00");
    nfe::VeiculoDoItem &v = it.veiculo;
    v.tpOp = 1;
    v.chassi = u"9BWZZZ377VT004251"_s;
    v.cCor = 1;
    v.xCor = u"BRANCO"_s;
    v.pot = money("150");
    v.cilin = money("1600");
    v.pesoL = money("1200");
    v.pesoB = money("1250,5");
    v.nSerie = u"123"_s;
    v.tpComb = 16;
    v.nMotor = u"MOTOR123"_s;
    v.cmt = 150000000;
    v.dist = 2600;
    v.anoMod = 2026;
    v.anoFab = 2025;
    v.tpPint = 1;
    v.tpVeic = 6;
    v.espVeic = 1;
    v.condVeic = 0;
    v.cMod = 123456;
    v.cCorDenatran = 1;
    v.lota = 5;
    v.tpRest = 0;
    totaisDosItens({it});
    const QString xml = preencher();
    const auto &p = nfe->Det[0].Prod.veicProd;
    EXPECT_EQ(p.chassi, u"9BWZZZ377VT004251"_s);
    EXPECT_EQ(p.pot, u"150"_s);
    EXPECT_EQ(p.Cilin, u"1600"_s);
    EXPECT_EQ(p.pesoL, u"1200"_s);
    EXPECT_EQ(p.pesoB, u"1250.5"_s);
    EXPECT_EQ(p.VIN, u"N"_s);
    EXPECT_TRUE(xml.contains(u"<chassi>9BWZZZ377VT004251</chassi>"_s)) << xml.toStdString();
}

// The gross value of an item is its quantity times its price cut to cents,
// never rounded up: 3 × 0,335 is 1,00.
TEST_P(PreenchimentoTest, ValorDoProdutoTruncadoNosCentavos)
{
    totaisDosItens({item("3", "0.335")});
    preencher();
    EXPECT_EQ(nfe->Det[0].Prod.vProd, money("1,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vProd, money("1,00"));
    somasIguaisAosTotais();
}

// A barcode of fewer than 13 characters is not carried as the item's GTIN.
TEST_P(PreenchimentoTest, CodigoDeBarrasCom12CaracteresNaoVaiComoGtin)
{
    nfe::ItemDaNota doze = item("1", "10.00");
    doze.barcodeit = u"789123456789"_s;
    nfe::ItemDaNota treze = item("1", "10.00");
    treze.barcodeit = u"4006381333931"_s;
    totaisDosItens({doze, treze});
    const QString xml = preencher();
    const qsizetype segundo = xml.indexOf(u"<det nItem=\"2\">"_s);
    ASSERT_GT(segundo, 0);
    EXPECT_TRUE(xml.left(segundo).contains(u"<cEAN>SEM GTIN</cEAN>"_s)) << xml.left(segundo).toStdString();
    EXPECT_TRUE(xml.left(segundo).contains(u"<cEANTrib>SEM GTIN</cEANTrib>"_s));
    EXPECT_FALSE(xml.contains(u"789123456789"_s));
    EXPECT_TRUE(xml.mid(segundo).contains(u"<cEAN>4006381333931</cEAN>"_s)) << xml.mid(segundo).toStdString();
    EXPECT_TRUE(xml.mid(segundo).contains(u"<cEANTrib>4006381333931</cEANTrib>"_s));
}

// A description of 130 characters: the first 120 are the product's name,
// the last 10 open its additional information, before the observation.
TEST_P(PreenchimentoTest, DescricaoDe130CaracteresContinuaNaInformacaoDoItem)
{
    nfe::ItemDaNota it = item("1", "10.00");
    const QString inicio = QString(120, u'P');
    it.infoAdic = inicio + u"CONTINUA10"_s;
    it.obs = u"  LOTE 55  "_s;
    totaisDosItens({it});
    preencher();
    EXPECT_EQ(nfe->Det[0].Prod.xProd, inicio);
    EXPECT_EQ(nfe->Det[0].infAdProd, u"CONTINUA10 LOTE 55"_s);
}

// The item's texts the register allows (1000 characters of additional
// information, 500 of a second one and of the observation) joined as the
// item's information keep to the layout's 500 characters, so a long text
// never stops the note: each way of joining them, cut where the layout ends.
TEST_P(PreenchimentoTest, InformacaoDoItemLongaCabeNosQuinhentosCaracteresDoLeiaute)
{
    const QString nome = QString(120, u'P');
    const QString continuacao = QString(250, u'C') + u"FIM1"_s;
    const struct
    {
        const char *caso;
        QString info2, obs, inicio;
    } casos[] = {
        {"continuation and observation", QString(), QString(290, u'O') + u"FIMOBS"_s,
         continuacao + u"  "_s + QString(244, u'O')},
        {"second information", QString(254, u'S') + u"FIM2"_s, u"LOTE 9"_s,
         continuacao + u' ' + QString(245, u'S')},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        nfe::ItemDaNota it = item("1", "10.00");
        it.infoAdic = nome + continuacao;
        it.infoAdic2 = c.info2;
        it.obs = c.obs;
        totaisDosItens({it});
        const QString xml = preencher();
        EXPECT_EQ(nfe->Det[0].Prod.xProd, nome);
        EXPECT_EQ(nfe->Det[0].infAdProd.size(), 500);
        EXPECT_EQ(nfe->Det[0].infAdProd, c.inicio);
        // The writer folds the double blank where the two texts meet.
        EXPECT_TRUE(xml.contains(u"<infAdProd>"_s + c.inicio.simplified() + u"</infAdProd>"_s))
            << xml.mid(xml.indexOf(u"<infAdProd>"_s), 520).toStdString();
    }
}

// CST "070" is not one of the situations the invoice carries: its ICMS
// situation stays empty (and the published schema refuses such a document,
// so it is never sent).
TEST_P(PreenchimentoTest, Cst070DeixaASituacaoDoICMSVazia)
{
    totaisDosItens({item("1", "10.00", u"070"_s)});
    nfe::TNotasFiscais l;
    nfe::PreencherNFe(db(), regras(), declaracoes, dados, l.Add().NFe());
    const auto &icms = l[0].NFe().Det[0].Imposto.ICMS;
    EXPECT_EQ(icms.CST, nfe::TCSTIcms::cstVazio);
    EXPECT_EQ(icms.orig, nfe::TOrigemMercadoria::oeNacional);
}

// The CEST goes as the layout's seven digits, its mask dropped; a code too
// short to be one is left out rather than refused by the schema.
TEST_P(PreenchimentoTest, CestComSeteDigitosOuNenhum)
{
    nfe::ItemDaNota mascarado = item("1", "10.00");
    mascarado.cest = u"01.003.00"_s;
    nfe::ItemDaNota curto = item("1", "10.00");
    curto.cest = u"123"_s;
    totaisDosItens({mascarado, curto});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Det[0].Prod.CEST, u"0100300"_s);
    EXPECT_TRUE(nfe->Det[1].Prod.CEST.isEmpty());
    EXPECT_TRUE(xml.contains(u"<CEST>0100300</CEST>"_s));
    EXPECT_FALSE(xml.contains(u"<CEST>123</CEST>"_s));
}

// An interstate sale of goods taxed before (CST 060) carries the ICMS
// retained earlier at 12 % on the item's net value, with no ICMS of its
// own; a CFOP 5108 sale does not.
TEST_P(PreenchimentoTest, IcmsRetidoAnteriormenteNaVendaParaOutroEstado)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"CEPCLI"_s, u"20010-000"_s}, {u"NUMCLI"_s, u"5"_s}});
    usarCliente(cliente);
    regras().cab.cdcli = cliente;
    regras().codcidcli = 3304557;
    const struct
    {
        const char *cfop;
        bool retido;
    } casos[] = {{"5405", true}, {"5108", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cfop);
        nfe::ItemDaNota it = item("2", "25.00", u"060"_s);
        it.cfop = QString::fromLatin1(c.cfop);
        totaisDosItens({it});
        const QString xml = preencher();
        const auto &icms = nfe->Det[0].Imposto.ICMS;
        EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doInterestadual);
        EXPECT_EQ(icms.CST, nfe::TCSTIcms::cst60);
        EXPECT_EQ(icms.vBCSTRet, c.retido ? money("50,00") : Currency());
        EXPECT_EQ(icms.pST, c.retido ? money("12,00") : Currency());
        EXPECT_EQ(icms.vICMSSTRet, c.retido ? money("6,00") : Currency());
        EXPECT_EQ(icms.vBC, Currency());
        EXPECT_EQ(icms.vICMS, Currency());
        EXPECT_EQ(xml.contains(u"<vBCSTRet>50.00</vBCSTRet><pST>12.0000</pST>"_s), c.retido)
            << xml.mid(xml.indexOf(u"<ICMS>"_s), 200).toStdString();
        somasIguaisAosTotais();
    }
}

// A situation whose group carries no ICMS of the item's own (40, 41, 50,
// 60; a CSOSN other than 900) adds no base or ICMS to the note's totals,
// which must equal what the items declare.
TEST_P(PreenchimentoTest, SituacaoSemICMSProprioNaoSomaBaseNoTotal)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"CEPCLI"_s, u"20010-000"_s}, {u"NUMCLI"_s, u"5"_s}});
    usarCliente(cliente);
    regras().cab.cdcli = cliente;
    regras().codcidcli = 3304557;
    nfe::ItemDaNota tributado = item("1", "10.00");
    nfe::ItemDaNota st = item("2", "25.00", u"060"_s);
    st.cfop = u"5108"_s;
    nfe::ItemDaNota isento = item("1", "5.00", u"040"_s);
    isento.cfop = u"5108"_s;
    totaisDosItens({tributado, st, isento});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Total.ICMSTot.vBC, money("10,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vICMS, money("1,80"));
    EXPECT_TRUE(xml.contains(u"<ICMSTot><vBC>10.00</vBC><vICMS>1.80</vICMS>"_s))
        << xml.mid(xml.indexOf(u"<ICMSTot>"_s), 120).toStdString();
    somasIguaisAosTotais();
}

// An industry, or a customer that calculates the substitution, declares
// the substitution the row computed (margin, base, value and the rate they
// give) when the note has a substitution base; a reduced rate of the
// classification reduces the ICMS base and goes as pRedBC.
TEST_P(PreenchimentoTest, SubstituicaoDaIndustriaOuDoClienteComOsValoresDaLinha)
{
    const struct
    {
        const char *caso, *industria, *clienteST, *rest;
        const char *grupo, *vNF;
    } casos[] = {
        {"industry", "S", "N", "0",
         "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
         "<pICMSST>5.1400</pICMSST><vICMSST>7.20</vICMSST></ICMS10>",
         "107.20"},
        {"customer with a reduced rate", "N", "S", "12",
         "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>66.67</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>12.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
         "<pICMSST>5.1400</pICMSST><vICMSST>7.20</vICMSST></ICMS10>",
         "107.20"},
        {"neither", "N", "N", "0",
         "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>18.00</vICMS><modBCST>0</modBCST><vBCST>0.00</vBCST><pICMSST>0.0000</pICMSST><vICMSST>0.00"
         "</vICMSST></ICMS10>",
         "100.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        alterarEmpresa({{u"INDUSTRIA"_s, QString::fromLatin1(c.industria)}});
        regras().cliente.SetCalcularIcmsST(QString::fromLatin1(c.clienteST));
        regras().cab.basesu = money("140");
        nfe::ItemDaNota it = item("2", "50.00", u"010"_s);
        it.bcST = money("140");
        it.vST = money("7,20");
        it.restIcms = money(c.rest);
        totaisDosItens({it});
        const QString xml = preencher();
        EXPECT_TRUE(xml.contains(QString::fromLatin1(c.grupo))) << xml.mid(xml.indexOf(u"<ICMS>"_s), 400).toStdString();
        EXPECT_TRUE(xml.contains(u"<vNF>"_s + QString::fromLatin1(c.vNF) + u"</vNF>"_s));
        EXPECT_EQ(nfe->Det[0].Imposto.ICMS.pRedBC, money(c.rest));
        somasIguaisAosTotais();
    }
}

// The tax groups of an item of 2 × 50,00 by regime, finality, supplier of
// the Simples, CFOP and settings: the ICMS situation or CSOSN, the PIS and
// COFINS by their switches (their base less the note's three deduction
// percentages, each value less its own one), the IPI (a return keeps its
// rate even in the Simples), and the approximate taxes with the federal
// share of a CFOP that computes it (not of the free trade zone's switch).
TEST_P(PreenchimentoTest, GruposDosImpostosPorRegimeFinalidadeEOperacao)
{
    db().command(u"UPDATE T_CFOP SET CALCPISCOFSN = 'S' WHERE CDCFOP = '6107'"_s);
    const struct
    {
        const char *caso, *regfisc, *piscofins, *finalidade, *cst, *cfop;
        bool fornecedorDoSimples, zonaFranca;
        const char *percPis, *percCofins, *grupo;
    } casos[] = {
        {"SN 010", "SN", "3.65", "1-Normal", "010", "5102", false, false, "0", "0",
         "<ICMS><ICMSSN201><orig>0</orig><CSOSN>201</CSOSN>"},
        {"SN 090", "SN", "3.65", "1-Normal", "090", "5102", false, false, "0", "0",
         "<imposto><ICMS><ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900></ICMS><IPI><cEnq>999</cEnq><IPINT>"
         "<CST>53</CST></IPINT></IPI><PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS>"
         "</PISOutr></PIS><COFINS><COFINSOutr><CST>49</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS><vCOFINS>0.00"
         "</vCOFINS></COFINSOutr></COFINS></imposto>"},
        {"SN 060", "SN", "3.65", "1-Normal", "060", "5102", false, false, "0", "0",
         "<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN>"},
        {"SN 241", "SN", "3.65", "1-Normal", "241", "5102", false, false, "0", "0",
         "<ICMS><ICMSSN102><orig>2</orig><CSOSN>400</CSOSN></ICMSSN102></ICMS>"},
        {"SN return", "SN", "3.65", "4-Devolução", "000", "5102", false, false, "0", "0",
         "<imposto><ICMS><ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000"
         "</pICMS><vICMS>18.00</vICMS></ICMSSN900></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"},
        {"normal, supplier of the Simples", "LR", "3.65", "1-Normal", "000", "5102", true, false, "0", "0",
         "<imposto><vTotTrib>18.00</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00"
         "</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPINT><CST>53</CST>"
         "</IPINT></IPI><PIS><PISOutr><CST>49</CST>"},
        {"normal, PIS and COFINS with deductions", "LR", "3.65", "1-Normal", "000", "5102", false, false, "10", "20",
         "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.0000</pIPI><vIPI>5.00</vIPI></IPITrib>"
         "</IPI><PIS><PISAliq><CST>01</CST><vBC>70.00</vBC><pPIS>0.6500</pPIS><vPIS>0.41</vPIS></PISAliq></PIS>"
         "<COFINS><COFINSAliq><CST>01</CST><vBC>70.00</vBC><pCOFINS>3.0000</pCOFINS><vCOFINS>1.68</vCOFINS>"
         "</COFINSAliq></COFINS>"},
        {"normal, CFOP computing the federal share", "LR", "3.65", "1-Normal", "000", "6107", false, false, "0", "0",
         "<imposto><vTotTrib>22.50</vTotTrib><ICMS><ICMS00>"},
        {"normal, CFOP computing the federal share (PIS)", "LR", "3.65", "1-Normal", "000", "6107", false, false, "0",
         "0", "<PIS><PISNT><CST>06</CST></PISNT></PIS><COFINS><COFINSNT><CST>06</CST></COFINSNT></COFINS>"},
        {"normal, free trade zone", "LR", "3.65", "1-Normal", "000", "5102", false, true, "0", "0",
         "<imposto><vTotTrib>18.00</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00"
         "</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
         "<vBC>100.00</vBC><pIPI>5.0000</pIPI><vIPI>5.00</vIPI></IPITrib></IPI><PIS><PISNT><CST>06</CST></PISNT>"},
        {"normal, without PIS and COFINS", "LR", "0", "1-Normal", "000", "5102", false, false, "0", "0",
         "<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"},
        {"normal return", "LR", "3.65", "4-Devolução", "000", "5102", false, false, "0", "0",
         "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
         "<vICMS>18.00</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>"
         "5.0000</pIPI><vIPI>5.00</vIPI></IPITrib></IPI><PIS><PISOutr><CST>49</CST>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        alterarEmpresa({{u"REGFISC"_s, QString::fromLatin1(c.regfisc)}, {u"PISCOFINS"_s, QString::fromLatin1(c.piscofins)},
                        {u"IMPSTVEN"_s, u"4.5"_s}});
        dados.tela.finalidade = QString::fromUtf8(c.finalidade);
        dados.tela.fornecedorDoSimples = c.fornecedorDoSimples;
        dados.config.SetPISCOFPFSN(c.zonaFranca ? u"S"_s : u"N"_s);
        regras().zonaFranca = c.zonaFranca;
        dados.nota.SetPERCDESCPIS(money(c.percPis));
        dados.nota.SetPERCDESCCOFINS(money(c.percCofins));
        nfe::ItemDaNota it = item("2", "50.00", QString::fromLatin1(c.cst));
        it.cfop = QString::fromLatin1(c.cfop);
        it.aliqIPI = money("5");
        it.ipi = money("5,00");
        it.bcICMS = money("100");
        totaisDosItens({it});
        const QString xml = preencher();
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.grupo)))
            << xml.mid(xml.indexOf(u"<imposto>"_s), xml.indexOf(u"</imposto>"_s) - xml.indexOf(u"<imposto>"_s) + 11)
                   .toStdString();
        somasIguaisAosTotais();
    }
}

// The ICMS the note relieves (its ICMS discount percentage) goes with a
// motive the item's group accepts: SUFRAMA for a recipient registered there
// in the groups that know it (40, 41, 50, 30), "9 - Outros" elsewhere; never
// the model's first motive (taxi), which the groups 20, 70 and 90 refuse.
TEST_P(PreenchimentoTest, DesoneracaoDoICMSComUmMotivoQueOGrupoAceita)
{
    dados.nota.SetPERCDESCICMS(money("10"));
    const struct
    {
        const char *cst, *suframa;
        nfe::TpcnMotivoDesoneracaoICMS motivo;
        const char *grupo;
    } casos[] = {
        {"020", "", nfe::TpcnMotivoDesoneracaoICMS::mdiOutros,
         "<vICMS>16.20</vICMS><vICMSDeson>1.80</vICMSDeson><motDesICMS>9</motDesICMS></ICMS20>"},
        {"020", "123456789", nfe::TpcnMotivoDesoneracaoICMS::mdiOutros,
         "<vICMSDeson>1.80</vICMSDeson><motDesICMS>9</motDesICMS></ICMS20>"},
        {"040", "123456789", nfe::TpcnMotivoDesoneracaoICMS::mdiSuframa,
         "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>1.80</vICMSDeson><motDesICMS>7</motDesICMS></ICMS40>"},
        {"040", "", nfe::TpcnMotivoDesoneracaoICMS::mdiOutros,
         "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>1.80</vICMSDeson><motDesICMS>9</motDesICMS></ICMS40>"},
        {"090", "123456789", nfe::TpcnMotivoDesoneracaoICMS::mdiOutros,
         "<vICMSDeson>1.80</vICMSDeson><motDesICMS>9</motDesICMS></ICMS90>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cst) + " [" + c.suframa + "]");
        regras().suframa = QString::fromLatin1(c.suframa);
        nfe::ItemDaNota it = item("1", "100.00", QString::fromLatin1(c.cst));
        it.cfop = u"5108"_s;
        totaisDosItens({it});
        const QString xml = preencher();
        EXPECT_EQ(nfe->Det[0].Imposto.ICMS.vICMSDeson, money("1,80"));
        EXPECT_EQ(nfe->Det[0].Imposto.ICMS.motDesICMS, c.motivo);
        EXPECT_TRUE(xml.contains(QString::fromLatin1(c.grupo))) << xml.mid(xml.indexOf(u"<ICMS>"_s), 300).toStdString();
        EXPECT_EQ(nfe->Total.ICMSTot.vICMSDeson, money("1,80"));
    }
}

// An interstate sale to a final consumer carries the destination state's
// share (DIFAL): the poverty fund on the base, and the rate difference
// to the destination as the share of the year gives it.
TEST_P(PreenchimentoTest, PartilhaDoICMSNaVendaAoConsumidorDeOutroEstado)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"TIPOCLI"_s, u"F"_s}, {u"CNPJ_CPFCLI"_s, u"52998224725"_s},
                                                 {u"INSC_RGCLI"_s, u""_s}, {u"CEPCLI"_s, u"20010-000"_s},
                                                 {u"NUMCLI"_s, u"5"_s}});
    consumidorDeOutroEstado(cliente, u"RJ"_s, 3304557);
    totaisDosItens({itemDaPartilha(u"6102"_s, "12")});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Ide.indFinal, nfe::TpcnConsumidorFinal::cfConsumidorFinal);
    const auto &u = nfe->Det[0].Imposto.ICMSUFDest;
    EXPECT_EQ(u.vBCUFDest, money("100,00"));
    EXPECT_EQ(u.pFCPUFDest, money("2"));
    EXPECT_EQ(u.pICMSUFDest, money("18"));
    EXPECT_EQ(u.pICMSInter, money("12"));
    EXPECT_EQ(u.pICMSInterPart, money("100"));
    EXPECT_EQ(u.vFCPUFDest, money("2,00"));
    EXPECT_EQ(u.vICMSUFDest, money("6,00"));
    EXPECT_EQ(u.vICMSUFRemet, Currency());
    const auto &t = nfe->Total.ICMSTot;
    EXPECT_EQ(t.vFCPUFDest, money("2,00"));
    EXPECT_EQ(t.vICMSUFDest, money("6,00"));
    EXPECT_EQ(t.vICMSUFRemet, Currency());
    EXPECT_TRUE(xml.contains(u"<ICMSUFDest>"_s)) << xml.toStdString();
    somasIguaisAosTotais();
}

// The FOB freight enters each item's ICMS base once: the item's own share,
// the one its vFrete carries, so the destination's base (DIFAL) of two items
// of 100,00 with 10,00 of freight is 105,00 each; a single item keeps the
// whole freight.
TEST_P(PreenchimentoTest, FreteFOBNaBaseDoICMSDeCadaItemPelaSuaParte)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"TIPOCLI"_s, u"F"_s}, {u"CNPJ_CPFCLI"_s, u"52998224725"_s},
                                                 {u"INSC_RGCLI"_s, u""_s}, {u"CEPCLI"_s, u"20010-000"_s},
                                                 {u"NUMCLI"_s, u"5"_s}});
    consumidorDeOutroEstado(cliente, u"RJ"_s, 3304557);
    const struct
    {
        const char *caso;
        std::vector<const char *> precos;
        const char *frete;
        std::vector<const char *> fretes, bases, icms, destino;
        const char *totalDestino;
    } casos[] = {
        {"two equal items halve the freight", {"100.00", "100.00"}, "10,00", {"5,00", "5,00"}, {"105,00", "105,00"},
         {"12,60", "12,60"}, {"6,30", "6,30"}, "12,60"},
        {"by each item's product, the rest to the last", {"100.00", "200.00"}, "10,00", {"3,33", "6,67"},
         {"103,33", "206,67"}, {"12,40", "24,80"}, {"6,20", "12,40"}, "18,60"},
        {"three items and a cent left over", {"10.00", "10.00", "10.00"}, "1,00", {"0,33", "0,33", "0,34"},
         {"10,33", "10,33", "10,34"}, {"1,24", "1,24", "1,24"}, {"0,62", "0,62", "0,62"}, "1,86"},
        {"a single item keeps the whole freight", {"100.00"}, "10,00", {"10,00"}, {"110,00"}, {"13,20"}, {"6,60"},
         "6,60"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<nfe::ItemDaNota> itens;
        for (const char *p : c.precos) {
            itens.push_back(item("1", p, u"000"_s, "12"));
            itens.back().cfop = u"6102"_s;
        }
        auto &r = regras();
        r.itens = itens;
        r.cab.tpfre = u"FOB"_s;
        r.cab.vlfre = money(c.frete);
        r.estado.vlfrete = Currency();
        r.RecalcularItens(true);
        r.RecalcularItens(true);
        ASSERT_EQ(r.estado.vlfrete, money(c.frete));
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det.Count(), int(c.precos.size())) << xml.toStdString();
        for (std::size_t i = 0; i < c.precos.size(); ++i) {
            SCOPED_TRACE(i);
            const auto &d = nfe->Det[int(i)];
            EXPECT_EQ(r.itens[i].basecalculo, money(c.bases[i]));
            EXPECT_EQ(r.itens[i].vlicms, money(c.icms[i]));
            EXPECT_EQ(d.Prod.vFrete, money(c.fretes[i]));
            EXPECT_EQ(d.Imposto.ICMSUFDest.vBCUFDest, money(c.bases[i]));
            EXPECT_EQ(d.Imposto.ICMSUFDest.vICMSUFDest, money(c.destino[i]));
        }
        EXPECT_EQ(nfe->Total.ICMSTot.vFrete, money(c.frete));
        EXPECT_EQ(nfe->Total.ICMSTot.vICMSUFDest, money(c.totalDestino));
        somasIguaisAosTotais();
    }
}

// The destination state's share reads each item's base as the document
// sends it, also for the rows not touched when another row was posted again
// or removed under a shared discount, and with the tax discounts taken off
// the base.
TEST_P(PreenchimentoTest, PartilhaSobreABaseEnviadaDepoisDeUmaLinhaMudar)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"TIPOCLI"_s, u"F"_s}, {u"CNPJ_CPFCLI"_s, u"52998224725"_s},
                                                 {u"INSC_RGCLI"_s, u""_s}, {u"CEPCLI"_s, u"20010-000"_s},
                                                 {u"NUMCLI"_s, u"5"_s}});
    consumidorDeOutroEstado(cliente, u"RJ"_s, 3304557);
    const struct
    {
        const char *caso;
        bool removida, abater;
    } casos[] = {
        {"a row's quantity changed", false, false},
        {"a row removed", true, false},
        {"a row's quantity changed, the ICMS discount taken off the base", false, true},
    };
    auto &r = regras();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        r.itens.clear();
        for (const char *p : {"10.00", "10.00", "10.00"}) {
            r.itens.push_back(item("1", p, u"000"_s, "12"));
            r.itens.back().cfop = u"6102"_s;
        }
        r.estado.abaterBC = c.abater;
        r.cab.vldes = r.cab.vlDescICMS = {};
        r.CalcularTotaisDaNota();
        r.cab.vldes = money("1,00");
        r.cab.vlDescICMS = c.abater ? money("0,60") : Currency();
        r.RatearDescontoNosItens();
        if (c.removida) {
            r.ExcluirItem(1);
        } else {
            r.itens[1].qtde = money("2");
            ASSERT_TRUE(r.GravarItem(1, false));
        }
        r.CalcularTotaisDaNota();
        const QString xml = preencher();
        ASSERT_EQ(nfe->Det.Count(), r.itens.size());
        for (int i = 0; i < nfe->Det.Count(); ++i) {
            SCOPED_TRACE(i + 1);
            const auto &d = nfe->Det[i];
            EXPECT_EQ(d.Imposto.ICMS.vBC, d.Prod.vProd - d.Prod.vDesc);
            EXPECT_EQ(d.Imposto.ICMSUFDest.vBCUFDest, d.Imposto.ICMS.vBC) << "the share over the base sent";
        }
        somasIguaisAosTotais();
        EXPECT_EQ(errosDoEsquema(xml), std::string());
    }
    r.estado.abaterBC = false;
}

// A company of another state registered "ISENTA" buys as a non-contributor,
// so as a final consumer with the destination state's share of the ICMS.
TEST_P(PreenchimentoTest, EmpresaIsentaDeOutroEstadoComoConsumidorFinalComPartilha)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"TIPOCLI"_s, u"J"_s}, {u"CNPJ_CPFCLI"_s, u"11.444.777/0001-61"_s},
                                                 {u"INSC_RGCLI"_s, u"ISENTA"_s}, {u"CEPCLI"_s, u"20010-000"_s},
                                                 {u"NUMCLI"_s, u"5"_s}});
    consumidorDeOutroEstado(cliente, u"RJ"_s, 3304557);
    dados.tela.stie = u"ISENTA"_s;
    totaisDosItens({itemDaPartilha(u"6102"_s, "12")});
    const QString xml = preencher();
    EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doInterestadual);
    EXPECT_EQ(nfe->Dest.indIEDest, nfe::TindIEDest::inNaoContribuinte);
    EXPECT_EQ(nfe->Ide.indFinal, nfe::TpcnConsumidorFinal::cfConsumidorFinal);
    EXPECT_TRUE(xml.contains(u"<indFinal>1</indFinal>"_s)) << xml.toStdString();
    EXPECT_EQ(nfe->Det[0].Imposto.ICMSUFDest.vICMSUFDest, money("6,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vICMSUFDest, money("6,00"));
    somasIguaisAosTotais();
}

// A consumer of another state who buys at the counter, or has the goods
// delivered in the company's state, makes an internal operation: its item
// goes at the internal rate and without the destination state's share,
// which the authority takes only in an interstate one (and whose
// interstate rate is one of 4, 7 or 12 %).
TEST_P(PreenchimentoTest, ConsumidorDeOutroEstadoNumaOperacaoInternaSemPartilha)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"TIPOCLI"_s, u"F"_s}, {u"CNPJ_CPFCLI"_s, u"52998224725"_s},
                                                 {u"INSC_RGCLI"_s, u""_s}, {u"CEPCLI"_s, u"20010-000"_s},
                                                 {u"NUMCLI"_s, u"5"_s}});
    const struct
    {
        const char *caso;
        bool balcao;
    } casos[] = {{"bought at the counter", true}, {"delivered in the company's state", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        consumidorDeOutroEstado(cliente, u"RJ"_s, 3304557);
        auto &r = regras();
        r.cfop = r.cadastros().BuscarCFOP(u"5102"_s);
        r.cab.cfop = u"5102"_s;
        dados.tela.cfopDigitado = u"5102"_s;
        r.entrega = TT_ENDENT();
        r.venda = TT_VENDAS();
        if (c.balcao) {
            r.venda.SetAUTOCOD_V(5);
            r.venda.SetTPENT(u"I"_s);
        } else {
            r.entrega.SetENDE(u"RUA DA OBRA"_s);
            r.entrega.SetBAIR(u"MOOCA"_s);
            r.entrega.SetCIDA(u"São Paulo"_s);
            r.entrega.SetUF(u"SP"_s);
            r.ibgeCidEnt = 3550308;
        }
        totaisDosItens({itemDaPartilha(u"5102"_s, "18")});
        const QString xml = preencher();
        EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doInterna);
        EXPECT_EQ(nfe->Ide.indFinal, nfe::TpcnConsumidorFinal::cfConsumidorFinal);
        EXPECT_EQ(nfe->Det[0].Imposto.ICMS.vICMS, money("18,00"));
        EXPECT_FALSE(xml.contains(u"<ICMSUFDest>"_s)) << xml.toStdString();
        const auto &t = nfe->Total.ICMSTot;
        EXPECT_EQ(t.vFCPUFDest, Currency());
        EXPECT_EQ(t.vICMSUFDest, Currency());
        EXPECT_EQ(t.vICMSUFRemet, Currency());
        somasIguaisAosTotais();
    }
}

// Insurance and other expenses go over the items like the discount and the
// freight, the last item taking what the cuts left: the authority refuses a
// note whose totals differ from the sums of its items.
TEST_P(PreenchimentoTest, SeguroEOutrasDespesasRepartidosSomamOsTotaisDaNota)
{
    totaisDosItens({item("1", "10.00"), item("1", "10.00"), item("1", "10.00")});
    regras().cab.vlseg = money("1,00");
    regras().cab.vldesp = money("1,00");
    preencher();
    ASSERT_EQ(nfe->Det.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nfe->Det[i].Prod.vSeg, money(i < 2 ? "0,33" : "0,34")) << i;
        EXPECT_EQ(nfe->Det[i].Prod.vOutro, money(i < 2 ? "0,33" : "0,34")) << i;
    }
    EXPECT_EQ(nfe->Total.ICMSTot.vSeg, money("1,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vOutro, money("1,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vNF, money("32,00"));
    somasIguaisAosTotais();
}

// The note's totals are the sums of its items, as the authority recomputes
// them, not the values the stored row kept from an earlier edit.
TEST_P(PreenchimentoTest, TotaisDaNotaSaoASomaDosItensNaoOsValoresGravados)
{
    totaisDosItens({item("1", "10.00")});
    regras().cab.vlfre = money("2,00");
    regras().cab.vlnf = money("99,00");
    dados.nota.SetVLNF(money("99,00"));
    dados.nota.SetVLPRO(money("88,00"));
    dados.nota.SetVLFRE(money("7,00"));
    dados.nota.SetVLSEG(money("3,00"));
    dados.nota.SetVLDESP(money("4,00"));
    dados.nota.SetVLIPI(money("5,00"));
    dados.nota.SetBASESU(money("50,00"));
    dados.nota.SetICMSSU(money("6,00"));
    regras().cab.vlDescICMS = money("3,00");
    preencher();
    const auto &t = nfe->Total.ICMSTot;
    EXPECT_EQ(t.vBCST, Currency()) << "no item carries a substitution";
    EXPECT_EQ(t.vST, Currency());
    EXPECT_EQ(t.vICMSDeson, Currency()) << "no item carries relieved ICMS";
    EXPECT_EQ(t.vProd, money("10,00"));
    EXPECT_EQ(t.vFrete, money("2,00"));
    EXPECT_EQ(t.vSeg, Currency());
    EXPECT_EQ(t.vOutro, Currency());
    EXPECT_EQ(t.vIPI, Currency());
    // The ICMS discount is the customer's, in the item's discount: the
    // document's total is the note's 10,00 − 3,00 + 2,00 as billed, not the
    // stored 99,00.
    EXPECT_EQ(t.vDesc, money("3,00"));
    EXPECT_EQ(t.vNF, money("9,00"));
    somasIguaisAosTotais();
}

// A return ("4-Devolução") declares the ICMS its items carry: the screen's
// base and ICMS, kept from before an edit, do not replace the items' sums.
TEST_P(PreenchimentoTest, DevolucaoComOsTotaisDoICMSDosItensNaoOsDaTela)
{
    totaisDosItens({item("1", "10.00")});
    dados.tela.finalidade = u"4-Devolução"_s;
    regras().cab.base = money("50,00");
    regras().cab.icms = money("9,00");
    preencher();
    EXPECT_EQ(nfe->Ide.finNFe, nfe::TpcnFinalidadeNFe::fnDevolucao);
    EXPECT_EQ(nfe->Total.ICMSTot.vBC, money("10,00"));
    EXPECT_EQ(nfe->Total.ICMSTot.vICMS, money("1,80"));
    EXPECT_EQ(nfe->pag[0].tPag, nfe::TpcnFormaPagamento::fpSemPagamento);
    somasIguaisAosTotais();
}

// The IPI of a rate carries the base it was taken on, as the layout's
// IPITrib group asks (base × rate = IPI), not a base of zero.
TEST_P(PreenchimentoTest, IpiPorAliquotaLevaABaseDoCalculo)
{
    nfe::ItemDaNota it = item("2", "50.00");
    it.aliqIPI = money("10");
    it.ipi = money("10,00");
    totaisDosItens({it});
    const QString xml = preencher();
    const auto &ipi = nfe->Det[0].Imposto.IPI;
    EXPECT_EQ(ipi.CST, nfe::TpcnCstIpi::ipi50);
    EXPECT_EQ(ipi.vBC, money("100,00"));
    EXPECT_EQ(ipi.pIPI, money("10"));
    EXPECT_EQ(ipi.vIPI, money("10,00"));
    EXPECT_TRUE(xml.contains(u"<IPITrib><CST>50</CST><vBC>100.00</vBC>"_s))
        << xml.mid(xml.indexOf(u"<IPI>"_s), 160).toStdString();
    EXPECT_EQ(nfe->Total.ICMSTot.vIPI, money("10,00"));
    // The approximate taxes of the note are its items' (the authority
    // compares them), so the IPI is not added once more.
    EXPECT_EQ(nfe->Total.ICMSTot.vTotTrib, nfe->Det[0].Imposto.vTotTrib);
    somasIguaisAosTotais();
}

// A note with PIS and COFINS declares no COFINS by substitution: repeating
// the COFINS there would declare a second tax the sale does not bear.
TEST_P(PreenchimentoTest, SemCofinsPorSubstituicaoQueAVendaNaoTem)
{
    alterarEmpresa({{u"PISCOFINS"_s, u"3.65"_s}});
    totaisDosItens({item("1", "100.00")});
    const QString xml = preencher();
    const auto &imp = nfe->Det[0].Imposto;
    EXPECT_EQ(imp.COFINS.vCOFINS, money("3,00"));
    EXPECT_EQ(imp.COFINSST.vBC, Currency());
    EXPECT_EQ(imp.COFINSST.pCOFINS, Currency());
    EXPECT_EQ(imp.COFINSST.vCOFINS, Currency());
    EXPECT_FALSE(xml.contains(u"<COFINSST>"_s));
    EXPECT_FALSE(xml.contains(u"<PISST>"_s));
}

// The carrier's vehicle goes only with a plate the layout accepts (its
// schema's pattern has no "-"): a blank or one-character plate leaves the
// vehicle out instead of an invalid "XXX-XXXX".
TEST_P(PreenchimentoTest, PlacaEmBrancoDeixaOVeiculoDeForaComoOLeiauteExige)
{
    usarTransportadora(u"11222333000181"_s);
    const struct
    {
        const char *placa, *escrita;
    } casos[] = {{"X", ""}, {"", ""}, {"abc-1234", "ABC1234"}, {"ABC1D23", "ABC1D23"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.placa);
        regras().cab.placa = QString::fromLatin1(c.placa);
        totaisDosItens({item("1", "10.00")});
        const QString xml = preencher();
        EXPECT_EQ(nfe->Transp.veicTransp.placa, QString::fromLatin1(c.escrita));
        EXPECT_EQ(xml.contains(u"<veicTransp>"_s), *c.escrita != 0);
        EXPECT_FALSE(xml.contains(u"XXX-XXXX"_s));
        EXPECT_EQ(nfe->Transp.Transporta.xNome, u"TRANSPORTES RAPIDOS"_s);
    }
}

// The instalments go numbered 001, 002, … in due-date order, as the
// authority takes them (a cancelled title is no instalment), and the
// invoice's original value less its discount is its net value.
TEST_P(PreenchimentoTest, DuplicatasNumeradasEmOrdemEFaturaQueFechaNoLiquido)
{
    const QString rec = u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, VALTIT, VENTIT, STATIT, CODNF, EMPNF) "
                        "VALUES (1, 7001, ?, ?, ?, ?, 1, 1)"_s;
    db().command(rec, {2, 20.00, QDateTime(QDate(2026, 5, 1), QTime()), u"A"_s});
    db().command(rec, {1, 15.00, QDateTime(QDate(2026, 4, 1), QTime()), u"A"_s});
    db().command(rec, {3, 99.00, QDateTime(QDate(2026, 6, 1), QTime()), u"C"_s});
    dados.config.SetIMPRIMIRFATURAEMNOTA(u"S"_s);
    dados.forma.SetDEFPG(u"30/60 DIAS"_s);
    dados.nota.SetNRVEN(4321);
    totaisDosItens({item("1", "31.00")});
    regras().cab.vldes = money("1,00");
    regras().cab.vlfre = money("5,00");
    const QString xml = preencher();
    const auto &c = nfe->Cobr;
    ASSERT_EQ(c.Dup.Count(), 2);
    EXPECT_EQ(c.Dup[0].nDup, u"001"_s);
    EXPECT_EQ(c.Dup[0].vDup, money("15,00"));
    EXPECT_EQ(c.Dup[0].dVenc.date(), QDate(2026, 4, 1));
    EXPECT_EQ(c.Dup[1].nDup, u"002"_s);
    EXPECT_EQ(c.Dup[1].vDup, money("20,00"));
    EXPECT_EQ(c.Fat.nFat, u"4321"_s);
    EXPECT_EQ(nfe->Total.ICMSTot.vNF, money("35,00"));
    EXPECT_EQ(c.Fat.vLiq, money("35,00"));
    EXPECT_EQ(c.Fat.vDesc, money("1,00"));
    EXPECT_EQ(c.Fat.vOrig - c.Fat.vDesc, c.Fat.vLiq) << "not the products' 31,00 less 1,00";
    EXPECT_EQ(nfe->pag[0].tPag, nfe::TpcnFormaPagamento::fpDuplicataMercantil);
    EXPECT_TRUE(xml.contains(u"<dup><nDup>001</nDup>"_s)) << xml.mid(xml.indexOf(u"<cobr>"_s), 300).toStdString();
    somasIguaisAosTotais();
}

// Where the goods go decides the operation: a customer of another state
// receiving within the company's state buys in person, internally, with no
// freight; a sale delivered by the shop (TPENT other than "E") is internal
// unless its CFOP is interstate.
TEST_P(PreenchimentoTest, DestinoDaOperacaoPelaEntregaEPelaVenda)
{
    const int cliente = inserirCliente(u"RJ"_s, {{u"CEPCLI"_s, u"20010-000"_s}, {u"NUMCLI"_s, u"5"_s}});
    usarCliente(cliente);
    auto &r = regras();
    r.cab.cdcli = cliente;
    r.codcidcli = 3304557;
    totaisDosItens({item("1", "10.00")});
    {
        SCOPED_TRACE("delivered in the company's state");
        r.entrega.SetENDE(u"RUA DA OBRA"_s);
        r.entrega.SetBAIR(u"MOOCA"_s);
        r.entrega.SetCIDA(u"São Paulo"_s);
        r.entrega.SetUF(u"SP"_s);
        r.ibgeCidEnt = 3550308;
        preencher();
        EXPECT_EQ(nfe->Ide.indPres, nfe::TpcnPresencaComprador::pcPresencial);
        EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doInterna);
        EXPECT_EQ(nfe->Transp.modFrete, nfe::TpcnModalidadeFrete::mfSemFrete);
        EXPECT_EQ(nfe->Entrega.UF, u"SP"_s);
    }
    r.entrega = TT_ENDENT();
    r.venda.SetAUTOCOD_V(5);
    r.venda.SetTPENT(u"I"_s);
    {
        SCOPED_TRACE("an immediate delivery of the shop, CFOP 5102");
        preencher();
        EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doInterna);
        EXPECT_EQ(nfe->Ide.indPres, nfe::TpcnPresencaComprador::pcPresencial);
    }
    {
        SCOPED_TRACE("the same with CFOP 6102");
        r.cfop = r.cadastros().BuscarCFOP(u"6102"_s);
        r.itens[0].cfop = u"6102"_s;
        preencher();
        EXPECT_EQ(nfe->Ide.idDest, nfe::TpcnDestinoOperacao::doInterestadual);
        EXPECT_EQ(nfe->Ide.indPres, nfe::TpcnPresencaComprador::pcNao);
    }
}

// A customer of the company's state receiving in another state: the
// operation is internal by the customer's state, and interstate when the
// configuration says the delivery's state decides (OPINTUFCLI "S").
TEST_P(PreenchimentoTest, EntregaEmOutroEstadoPelaConfiguracao)
{
    auto &r = regras();
    r.entrega.SetENDE(u"RUA DA FILIAL"_s);
    r.entrega.SetBAIR(u"CENTRO"_s);
    r.entrega.SetCIDA(u"Rio de Janeiro"_s);
    r.entrega.SetUF(u"RJ"_s);
    r.ibgeCidEnt = 3304557;
    const struct
    {
        const char *opintufcli;
        nfe::TpcnDestinoOperacao idDest;
    } casos[] = {{"N", nfe::TpcnDestinoOperacao::doInterna}, {"S", nfe::TpcnDestinoOperacao::doInterestadual}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opintufcli);
        dados.config.SetOPINTUFCLI(QString::fromLatin1(c.opintufcli));
        totaisDosItens({item("1", "10.00")});
        const QString xml = preencher();
        EXPECT_EQ(nfe->Ide.idDest, c.idDest);
        EXPECT_EQ(nfe->Entrega.UF, u"RJ"_s);
        EXPECT_EQ(nfe->Entrega.cMun, 3304557);
        EXPECT_TRUE(xml.contains(u"<entrega><CNPJ>11222333000181</CNPJ>"_s)) << xml.toStdString();
    }
}

// The screen's texts of an adjustment note keep to what the layout takes
// (20 characters of the field's name, 60 of its text, 2000 of the
// observation to the authority), so a long one does not stop the note at
// its schema.
TEST_P(PreenchimentoTest, TextosDaNotaDeAjusteCabemNoLeiaute)
{
    totaisDosItens({item("1", "10.00")});
    dados.tela.finalidade = u"3-de Ajuste"_s;
    dados.tela.observacoes = QString(1995, u'A') + u" FIM DO TEXTO"_s;
    dados.tela.xCampo = u"PROCESSO ADMINISTRATIVO"_s;
    dados.tela.xTexto = QString(58, u'9') + u"/2026"_s;
    const QString xml = preencher();
    const auto &a = nfe->InfAdic;
    EXPECT_EQ(a.infAdFisco, QString(1995, u'A') + u" FIM"_s);
    ASSERT_EQ(a.obsCont.Count(), 1);
    ASSERT_EQ(a.obsFisco.Count(), 1);
    EXPECT_EQ(a.obsCont[0].xCampo, u"PROCESSO ADMINISTRAT"_s);
    EXPECT_EQ(a.obsCont[0].xTexto, QString(58, u'9') + u"/2"_s);
    EXPECT_EQ(a.obsFisco[0].xCampo, u"PROCESSO ADMINISTRAT"_s);
    EXPECT_EQ(a.obsFisco[0].xTexto, QString(58, u'9') + u"/2"_s);
    EXPECT_TRUE(xml.contains(u"<obsCont xCampo=\"PROCESSO ADMINISTRAT\"><xTexto>"_s + QString(58, u'9') +
                             u"/2</xTexto></obsCont>"_s))
        << xml.mid(xml.indexOf(u"<obsCont"_s), 120).toStdString();
}

// An adjustment note ("3-de Ajuste") takes no payment and carries its
// observation to the authority, with one note for the taxpayer and one
// for the authority.
TEST_P(PreenchimentoTest, NotaDeAjusteLevaAObservacaoAoFisco)
{
    totaisDosItens({item("1", "10.00")});
    dados.tela.finalidade = u"3-de Ajuste"_s;
    dados.tela.observacoes = u"AJUSTE DO ESTOQUE"_s;
    dados.tela.xCampo = u"PROCESSO"_s;
    dados.tela.xTexto = u"123/2026"_s;
    preencher();
    EXPECT_EQ(nfe->Ide.finNFe, nfe::TpcnFinalidadeNFe::fnAjuste);
    const auto &a = nfe->InfAdic;
    EXPECT_TRUE(a.infCpl.isEmpty());
    EXPECT_EQ(a.infAdFisco, u"AJUSTE DO ESTOQUE"_s);
    ASSERT_EQ(a.obsCont.Count(), 1);
    ASSERT_EQ(a.obsFisco.Count(), 1);
    EXPECT_EQ(a.obsCont[0].xCampo, u"PROCESSO"_s);
    EXPECT_EQ(a.obsCont[0].xTexto, u"123/2026"_s);
    EXPECT_EQ(a.obsFisco[0].xCampo, u"PROCESSO"_s);
    EXPECT_EQ(a.obsFisco[0].xTexto, u"123/2026"_s);
    ASSERT_EQ(nfe->pag.Count(), 1);
    EXPECT_EQ(nfe->pag[0].tPag, nfe::TpcnFormaPagamento::fpSemPagamento);
    EXPECT_EQ(nfe->pag[0].vPag, Currency());
}

// The one payment of the note: the total as a trade bill when the titles
// go on the note, else as cash; no payment on an adjustment, a return or an
// operation without payment; and the recipient's phone that the layout
// cannot carry is told with "Problemas com o Telefone do Cliente!!!" and
// left out, the filling going on.
TEST_P(PreenchimentoTest, PagamentoPelaFinalidadeEPeloCFOPETelefoneRecusado)
{
    const struct
    {
        const char *finalidade, *fatura, *semPagto, *fone;
        const char *pag;
        bool aviso;
    } casos[] = {
        {"1-Normal", "S", "N", "3333-4444", "<pag><detPag><tPag>14</tPag><vPag>10.00</vPag></detPag></pag>", false},
        {"1-Normal", "N", "N", "12", "<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag></pag>", true},
        {"2-Complementar", "N", "N", "1133334444555", "<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag></pag>",
         false},
        {"1-Normal", "S", "S", "", "<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>", false},
        {"3-de Ajuste", "S", "N", "123456789012345", "<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>",
         true},
        {"4-Devolução", "N", "N", "3333-4444", "<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>", false},
    };
    QStringList avisos;
    dados.tela.aviso = [&](const QString &t) { avisos << t; };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.finalidade) + " " + c.fatura + " " + c.semPagto + " [" + c.fone + "]");
        avisos.clear();
        regras().cfop.SetSEMPAGTO(QString::fromLatin1(c.semPagto));
        db().command(u"UPDATE T_CLI SET DDDCLI = '', FONECLI = ? WHERE CDCLI = ?"_s,
                     {QString::fromLatin1(c.fone), regras().cliente.CDCLI()});
        usarCliente(regras().cliente.CDCLI());
        dados.tela.finalidade = QString::fromUtf8(c.finalidade);
        dados.config.SetIMPRIMIRFATURAEMNOTA(QString::fromLatin1(c.fatura));
        totaisDosItens({item("1", "10.00")});
        const QString xml = preencher();
        EXPECT_TRUE(xml.contains(QString::fromLatin1(c.pag))) << xml.mid(xml.indexOf(u"<pag>"_s), 100).toStdString();
        EXPECT_EQ(avisos, c.aviso ? QStringList{u"Problemas com o Telefone do Cliente!!!"_s} : QStringList());
        const QString digitos = TextFold::digitsOnly(QString::fromLatin1(c.fone));
        EXPECT_EQ(xml.contains(u"<fone>"_s + digitos + u"</fone></enderDest>"_s), !c.aviso && !digitos.isEmpty());
        EXPECT_EQ(xml.contains(u"<cobr>"_s), *c.fatura == 'S');
    }
}

// A payment form "à vista" in any case has no instalments: the invoice is
// named by the form; an empty volume count gives one volume of 0.
TEST_P(PreenchimentoTest, PagamentoAVistaSemDuplicatasEVolumeSemQuantidade)
{
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, VALTIT, VENTIT, STATIT, CODNF, EMPNF) "
                 "VALUES (1, 7002, 1, 10.00, ?, 'A', 1, 1)"_s,
                 {QDateTime(QDate(2026, 4, 1), QTime())});
    dados.config.SetIMPRIMIRFATURAEMNOTA(u"S"_s);
    dados.forma.SetDEFPG(u"PAGAMENTO A VISTA"_s);
    totaisDosItens({item("1", "10.00")});
    preencher();
    EXPECT_EQ(nfe->Cobr.Dup.Count(), 0);
    EXPECT_EQ(nfe->Cobr.Fat.nFat, u"PAGAMENTO A VISTA"_s);
    EXPECT_EQ(nfe->Cobr.Fat.vLiq, money("10,00"));
    ASSERT_EQ(nfe->Transp.Vol.Count(), 1);
    EXPECT_EQ(nfe->Transp.Vol[0].qVol, 0);
}


// One note with a distinct value in every field the document reads: a
// consumer of another state (CPF, no registration, SUFRAMA) with the
// destination's share, an item with IPI, barcode, CEST and purchase order,
// a cancelled row between, a long description, the discount, freight,
// insurance and other expenses shared, a carrier of the company's state with
// three volumes and freight on the recipient, three instalments, a
// referenced key, two lines of observation and the company as its own
// technical responsible. The document as signed is read whole, passes
// xmllint with the published schema and its signature passes xmlsec1.
TEST_P(PreenchimentoTest, VendaInterestadualAoConsumidorLidaInteiraComSchemaEAssinatura)
{
    const vx::test::RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 6), QTimeZone::utc()));
    regras().relogio = &relogio;
    alterarEmpresa({{u"FANTEMP"_s, u"LOJA TESTE"_s}, {u"PISCOFINS"_s, u"3.65"_s}, {u"CONTEMP"_s, u"JOANA"_s},
                    {u"EMAILEMP"_s, u"fiscal@loja.com.br"_s}});
    const int cliente = inserirCliente(
        u"MG"_s, {{u"TIPOCLI"_s, u"F"_s}, {u"CNPJ_CPFCLI"_s, u"529.982.247-25"_s}, {u"INSC_RGCLI"_s, u""_s},
                  {u"CIDCLI"_s, u"Belo Horizonte"_s}, {u"ENDCLI"_s, u"RUA DOS GUAJAJARAS"_s}, {u"NUMCLI"_s, u"40"_s},
                  {u"COMPCLI"_s, u""_s}, {u"COMENT"_s, u"SALA 2"_s}, {u"BAICLI"_s, u"CENTRO"_s},
                  {u"CEPCLI"_s, u"30180-100"_s}, {u"DDDCLI"_s, u"31"_s}, {u"FONECLI"_s, u"3222-1111"_s},
                  {u"EMAILCLI"_s, u" Cliente@Exemplo.COM.BR "_s}, {u"FANTCLI"_s, u"MARIA"_s}});
    consumidorDeOutroEstado(cliente, u"MG"_s, 3106200);
    auto &r = regras();
    r.suframa = u"123456789"_s;
    dados.tela.stcli = u"MARIA DA SILVA"_s;
    dados.tela.frete = u"FOB"_s;
    dados.tela.referenciarID = true;
    dados.tela.nfRef = u" 35260311222333000181550010000003201000003206 "_s;
    dados.tela.observacoes = u"PEDIDO 4321\n\nENTREGAR DE MANHA"_s;
    dados.tela.ambiente = nfe::TVIVoTipoAmbiente::taProducao;
    nfe::ItemDaNota a = item("2", "100.00", u"000"_s, "12");
    a.cfop = u"6102"_s;
    a.aliqIPI = money("10");
    a.ipi = money("20,00");
    a.basecalculo = money("196,00");
    a.barcodeit = u"7891234567895"_s;
    a.cest = u"1234567"_s;
    a.nrPedCmp = u" PC-77 "_s;
    a.seqPed = u"3"_s;
    a.obs = u"COR AZUL"_s;
    nfe::ItemDaNota cancelado = item("1", "1.00");
    cancelado.deitem = u"ITEM CANCELADO DESTA VENDA"_s;
    nfe::ItemDaNota b = item("1", "50.00", u"000"_s, "12");
    b.cfop = u"6102"_s;
    b.basecalculo = money("49,00");
    b.infoAdic = QString(120, u'X') + u"CONTINUA 1"_s;
    totaisDosItens({a, cancelado, b});
    r.cab.vldes = money("5,00");
    r.cab.vlfre = money("10,00");
    r.cab.vlseg = money("2,00");
    r.cab.vldesp = money("3,00");
    r.cab.catotalNota = money("280,00");
    usarTransportadora(u"33.444.555/0001-81"_s, u"110.042.490.114"_s);
    r.cab.placa = u"ABC1D23"_s;
    r.cab.qtvol = money("3");
    r.cab.especie = u" CAIXA "_s;
    r.cab.marca = u" ACME "_s;
    r.cab.peso = money("12,5");
    const QString rec = u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, VALTIT, VENTIT, STATIT, CODNF, EMPNF) "
                        "VALUES (1, 7001, ?, ?, ?, 'A', 1, 1)"_s;
    db().command(rec, {3, 80.00, QDateTime(QDate(2026, 6, 1), QTime())});
    db().command(rec, {1, 100.00, QDateTime(QDate(2026, 4, 1), QTime())});
    db().command(rec, {2, 100.00, QDateTime(QDate(2026, 5, 1), QTime())});
    dados.config.SetIMPRIMIRFATURAEMNOTA(u"S"_s);
    dados.forma.SetDEFPG(u"30/60/90 DIAS"_s);
    dados.nota.SetNRVEN(4321);
    const QString xml = preencher();

    const auto grupo = [&](const QString &nome) {
        const qsizetype i = xml.indexOf(u'<' + nome);
        const qsizetype f = xml.indexOf(u"</"_s + nome + u'>', i);
        return i < 0 || f < 0 ? QString() : xml.mid(i, f - i + nome.size() + 3);
    };
    const QString ide = grupo(u"ide"_s);
    EXPECT_TRUE(ide.startsWith(u"<ide><cUF>35</cUF><cNF>"_s)) << ide.toStdString();
    EXPECT_TRUE(ide.contains(
        u"<natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>321</nNF>"
        "<dhEmi>2026-03-02T11:05:06-03:00</dhEmi><dhSaiEnt>2026-03-02T11:05:06-03:00</dhSaiEnt>"
        "<dPrevEntrega>2026-03-05</dPrevEntrega><tpNF>1</tpNF><idDest>2</idDest><cMunFG>3550308</cMunFG>"
        "<tpImp>1</tpImp><tpEmis>1</tpEmis>"_s))
        << ide.toStdString();
    EXPECT_TRUE(ide.endsWith(u"<tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>0</indPres>"
                             "<procEmi>0</procEmi><verProc>Vendrix</verProc><NFref><refNFe>"
                             "35260311222333000181550010000003201000003206</refNFe></NFref></ide>"_s))
        << ide.toStdString();
    EXPECT_EQ(grupo(u"emit"_s),
              u"<emit><CNPJ>11222333000181</CNPJ><xNome>LOJA DE TESTE LTDA</xNome><xFant>LOJA TESTE</xFant>"
              "<enderEmit><xLgr>AV PAULISTA</xLgr><nro>1578</nro><xBairro>BELA VISTA</xBairro><cMun>3550308</cMun>"
              "<xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01310200</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
              "<fone>1132851234</fone></enderEmit><IE>110042490114</IE><CRT>3</CRT></emit>"_s);
    EXPECT_EQ(grupo(u"dest"_s),
              u"<dest><CPF>52998224725</CPF><xNome>MARIA DA SILVA</xNome><enderDest><xLgr>RUA DOS GUAJAJARAS</xLgr>"
              "<nro>40</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro><cMun>3106200</cMun>"
              "<xMun>Belo Horizonte</xMun><UF>MG</UF><CEP>30180100</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
              "<fone>3132221111</fone></enderDest><indIEDest>9</indIEDest><ISUF>123456789</ISUF>"
              "<email>cliente@exemplo.com.br</email></dest>"_s);
    EXPECT_TRUE(xml.contains(
        u"<det nItem=\"1\"><prod><cProd>1</cProd><cEAN>7891234567895</cEAN><xProd>PARAFUSO</xProd><NCM>22222222"
        "</NCM><CEST>1234567</CEST><CNPJFab>33444555000166</CNPJFab><tpCredPresIBSZFM>0</tpCredPresIBSZFM>"
        "<CFOP>6102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>100.0000000000</vUnCom><vProd>200.00</vProd>"
        "<cEANTrib>7891234567895</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>100.0000000000</vUnTrib>"
        "<vFrete>8.00</vFrete><vSeg>1.60</vSeg><vDesc>4.00</vDesc><vOutro>1.50</vOutro><indTot>1</indTot>"
        "<xPed>PC-77</xPed><nItemPed>3</nItemPed></prod><imposto><vTotTrib>30.82</vTotTrib><ICMS><ICMS00>"
        "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>196.00</vBC><pICMS>12.0000</pICMS><vICMS>23.52</vICMS>"
        "</ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>196.00</vBC><pIPI>10.0000</pIPI>"
        "<vIPI>20.00</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>200.00</vBC><pPIS>0.6500</pPIS>"
        "<vPIS>1.30</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>200.00</vBC><pCOFINS>3.0000"
        "</pCOFINS><vCOFINS>6.00</vCOFINS></COFINSAliq></COFINS><ICMSUFDest><vBCUFDest>196.00</vBCUFDest>"
        "<vBCFCPUFDest>196.00</vBCFCPUFDest><pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest>"
        "<pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>3.92</vFCPUFDest>"
        "<vICMSUFDest>11.76</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest></imposto>"
        "<infAdProd>COR AZUL</infAdProd><vItem>200.00</vItem></det>"_s))
        << grupo(u"det nItem=\"1\""_s).toStdString();
    EXPECT_TRUE(xml.contains(u"<det nItem=\"2\"><prod><cProd>1</cProd><cEAN>SEM GTIN</cEAN><xProd>"_s +
                             QString(120, u'X') + u"</xProd>"_s));
    EXPECT_TRUE(xml.contains(u"<vFrete>2.00</vFrete><vSeg>0.40</vSeg><vDesc>1.00</vDesc><vOutro>1.50</vOutro>"_s));
    EXPECT_TRUE(xml.contains(u"<infAdProd>CONTINUA 1</infAdProd><vItem>50.00</vItem></det><total>"_s));
    EXPECT_FALSE(xml.contains(u"<det nItem=\"3\">"_s));
    EXPECT_EQ(grupo(u"total"_s),
              u"<total><ICMSTot><vBC>245.00</vBC><vICMS>29.40</vICMS><vICMSDeson>0.00</vICMSDeson>"
              "<vFCPUFDest>4.90</vFCPUFDest><vICMSUFDest>14.70</vICMSUFDest><vFCP>0.00</vFCP><vBCST>0.00</vBCST>"
              "<vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>250.00</vProd>"
              "<vFrete>10.00</vFrete><vSeg>2.00</vSeg><vDesc>5.00</vDesc><vII>0.00</vII><vIPI>20.00</vIPI>"
              "<vIPIDevol>0.00</vIPIDevol><vPIS>1.62</vPIS><vCOFINS>7.50</vCOFINS><vOutro>3.00</vOutro>"
              "<vNF>280.00</vNF><vTotTrib>38.52</vTotTrib></ICMSTot></total>"_s);
    EXPECT_EQ(grupo(u"transp"_s),
              u"<transp><modFrete>1</modFrete><transporta><CNPJ>33444555000181</CNPJ><xNome>TRANSPORTES RAPIDOS"
              "</xNome><IE>110042490114</IE><xEnder>RUA DO PORTO 1</xEnder><xMun>SANTOS</xMun><UF>SP</UF>"
              "</transporta><vol><qVol>3</qVol><esp>CAIXA</esp><marca>ACME</marca><pesoL>12.500</pesoL>"
              "<pesoB>12.500</pesoB></vol></transp>"_s)
        << "no vehicle for a recipient of another state";
    EXPECT_EQ(grupo(u"cobr"_s),
              u"<cobr><fat><nFat>4321</nFat><vOrig>285.00</vOrig><vDesc>5.00</vDesc><vLiq>280.00</vLiq></fat>"
              "<dup><nDup>001</nDup><dVenc>2026-04-01</dVenc><vDup>100.00</vDup></dup><dup><nDup>002</nDup>"
              "<dVenc>2026-05-01</dVenc><vDup>100.00</vDup></dup><dup><nDup>003</nDup><dVenc>2026-06-01</dVenc>"
              "<vDup>80.00</vDup></dup></cobr>"_s);
    EXPECT_EQ(grupo(u"pag"_s), u"<pag><detPag><tPag>14</tPag><vPag>280.00</vPag></detPag></pag>"_s);
    EXPECT_EQ(grupo(u"infAdic"_s), u"<infAdic><infCpl>PEDIDO 4321; ENTREGAR DE MANHA</infCpl></infAdic>"_s);
    EXPECT_EQ(grupo(u"infRespTec"_s),
              u"<infRespTec><CNPJ>11222333000181</CNPJ><xContato>JOANA</xContato><email>fiscal@loja.com.br</email>"
              "<fone>1132851234</fone></infRespTec>"_s);
    somasIguaisAosTotais();

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(u"nfe.xml"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    f.close();
    const auto rodar = [](const QString &programa, const QStringList &argumentos) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, argumentos);
        if (!p.waitForFinished(30000))
            return programa.toStdString() + " did not end";
        return p.exitCode() == 0 ? std::string() : programa.toStdString() + ": " + p.readAll().toStdString();
    };
    EXPECT_EQ(rodar(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, QStringLiteral(VX_NFE_SCHEMAS) + u"/nfe_v4.00.xsd"_s,
                                   arquivo}),
              std::string());
    // The signer chains to the root of the tests' ICP-Brasil through its
    // intermediate; xmlsec1 takes one certificate per trusted file.
    const auto gravar = [&](const QString &nome, const QString &pem) {
        QFile p(pasta.filePath(nome));
        EXPECT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(pem.toUtf8());
        return p.fileName();
    };
    const QString raiz = gravar(u"raiz.pem"_s, TestIcpBrasil::instance().rootPem());
    const QString intermediaria = gravar(u"intermediaria.pem"_s, TestIcpBrasil::instance().intermediatePem());
    EXPECT_EQ(rodar(u"xmlsec1"_s, {u"--verify"_s, u"--trusted-pem"_s, raiz, u"--trusted-pem"_s, intermediaria,
                                   u"--enabled-key-data"_s, u"x509"_s, u"--enabled-reference-uris"_s, u"same-doc"_s,
                                   u"--id-attr:Id"_s, u"infNFe"_s, arquivo}),
              std::string());
}




// A reduced base beside full ones under a shared discount: the note stores
// the base the document sends, the sum of each row's base in cents (99,17 ×
// 7 / 12 is 57,8492, sent as 57,85: 77,68, not the rows' own sum cut to
// 77,67).
TEST_P(PreenchimentoTest, BaseReduzidaComDescontoGravadaComoEnviada)
{
    auto &r = regras();
    totaisDosItens({arruela(), item("1", "10.00"), item("1", "10.00")});
    r.RecalcularItens(true);
    r.cab.vldes = money("1,00");
    r.RatearDescontoNosItens();
    r.CalcularTotaisDaNota();
    const QString xml = preencher();
    ASSERT_EQ(nfe->Det.Count(), 3);
    EXPECT_EQ(nfe->Det[0].Imposto.ICMS.vBC, money("57,85"));
    const auto g = gravarNota();
    auto q = db().exec(u"SELECT BASE, VICMS FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
    for (int i = 0; i < nfe->Det.Count(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(q.next());
        const auto &d = nfe->Det[i];
        // The row keeps its reduced base to the fourth place; in cents it is
        // the one sent.
        EXPECT_EQ(Arredonda2Casas(Currency::fromVariant(q.value(0))), d.Imposto.ICMS.vBC) << "the row's stored base";
        EXPECT_EQ(Currency::fromVariant(q.value(1)), d.Imposto.ICMS.vICMS) << "the row's stored ICMS";
    }
    auto h = db().exec(u"SELECT BASE, ICMS FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(Currency::fromVariant(h.value(0)), money("77,68")) << "the note's stored base";
    EXPECT_EQ(Currency::fromVariant(h.value(0)), nfe->Total.ICMSTot.vBC);
    EXPECT_EQ(Currency::fromVariant(h.value(1)), nfe->Total.ICMSTot.vICMS) << "the note's stored ICMS";
    EXPECT_EQ(r.cab.base, nfe->Total.ICMSTot.vBC) << "the note's base on the screen";
    somasIguaisAosTotais();
    EXPECT_EQ(errosDoEsquema(xml), std::string());
}

VX_DB_TEST_SUITE(PreenchimentoTest);

} // namespace
} // namespace vx::test

