/*
 * Checks the portrait DANFE by building a complete display document from an in-memory invoice and
 * inspecting which bands, texts, positions, fonts and pictures land on its pages. The fixture
 * tests share one pattern: take an invoice from the test component, change options on the DANFE
 * component or fields of the invoice, lay the page out, then look controls and bands up by name. A
 * built document is a snapshot, so a test that changes something afterwards has to lay it out
 * again. Page geometry is in millimetres while the expected layout numbers are mostly pixels,
 * hence the conversion around many comparisons. The parameterised suites hold a rule as a table of
 * cases, and one test exercises the text splitter directly, without a form.
 */
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/frlDANFeRLRetrato.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"

#include "core/report/TextMetrics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::report::DisplayItem;
using vx::report::DisplayPage;
using vx::report::Document;

namespace {

// Creates a new form for each call, so option and invoice changes made since the last call take
// effect. The form is a local and is gone when the function returns; the tests work on the
// Document alone.
Document montar(const TVIVoNFeDANFeRL &danfe, const TNFe &nfe, bool pdf = false)
{
    TfrlDANFeRLRetrato form(danfe, nfe);
    return form.Montar(pdf)->build();
}

// Lets an expectation be written in the layout's pixels although the page stores millimetres.
double px(double mm) { return blocos::px(mm); }

// Returns the first band of that name on the page, or null if there is none, which the tests use
// as a presence check. The pointer refers into the page, so it must not outlive the Document.
const vx::report::BandPlacement *banda(const DisplayPage &p, const QString &nome)
{
    for (const auto &b : p.bands)
        if (b.name == nome)
            return &b;
    return nullptr;
}

// Each printed item row is a band of its own named rlbItens, so counting that name gives the
// number of items on a page.
int contar(const DisplayPage &p, const QString &nome)
{
    return int(std::count_if(p.bands.begin(), p.bands.end(), [&](const auto &b) { return b.name == nome; }));
}

// The item rows of every page, in print order, by their code cell.
QStringList codigosImpressos(const Document &doc)
{
    QStringList out;
    // Walking pages and then items keeps the document's own order, so a swapped, repeated or lost
    // row shows up as a different list. A non-text item under the same control name adds no entry.
    for (const DisplayPage &p : doc.pages)
        for (const DisplayItem &it : p.items)
            if (it.control == u"txtCodigo" && it.kind == DisplayItem::Kind::Text)
                out << it.text();
    return out;
}

class Retrato : public ::testing::Test
{
protected:
    // Replaces the clock before anything is laid out, so expectations do not depend on the time of
    // the run, and connects the component that holds the invoices.
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetVIVoNFe(&componente);
    }
    // Adds an invoice numbered 1234 with the given number of items and returns a reference to it
    // for further changes. Calling it again adds another invoice to the same component instead of
    // resetting the first; the form prints the one handed to montar().
    TNFe &nota(int itens)
    {
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, 1234, itens);
        return n;
    }
    // Members are destroyed in reverse order, so danfe goes first and the clock and component it
    // was given outlive it. Keep danfe last.
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
};

// Eighty items are enough to fill exactly two pages, so the first and the following page can be
// compared in one document.
TEST_F(Retrato, OrdemDasBandasNaPrimeiraENasSeguintes)
{
    const TNFe &n = nota(80);
    const Document doc = montar(danfe, n);
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList p1 = bandas(doc.pages[0]);
    EXPECT_EQ(p1.mid(0, 7), (QStringList{"rlbReciboHeader", "rlbDivisaoRecibo", "rlbEmitente", "rlbDestinatario",
                                         "rlbImposto", "rlbTransp", "rlbCabecalhoItens"}));
    // The additional data closes page 1, after the item rows, although it belongs to the
    // first-page boxes.
    EXPECT_EQ(p1.last(), u"rlbDadosAdicionais"_s);
    const QStringList p2 = bandas(doc.pages[1]);
    EXPECT_EQ(p2.mid(0, 2), (QStringList{"rlbEmitente", "rlbCabecalhoItens"}));
    for (const QString &soNaPrimeira : {u"rlbReciboHeader"_s, u"rlbDestinatario"_s, u"rlbImposto"_s,
                                       u"rlbDadosAdicionais"_s, u"rlbISSQN"_s})
        EXPECT_FALSE(p2.contains(soNaPrimeira)) << soNaPrimeira.toStdString();
    // Together the two pages must account for the 80 items; the list of codes further down also
    // proves their order.
    EXPECT_EQ(contar(doc.pages[0], u"rlbItens"_s) + contar(doc.pages[1], u"rlbItens"_s), 80);
    EXPECT_EQ(textoDe(doc.pages[0], u"lblDadosDoProduto"_s), u"DADOS DO PRODUTO / SERVIÇOS"_s);
    EXPECT_EQ(textoDe(doc.pages[1], u"lblDadosDoProduto"_s), u"CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"_s);
    for (const DisplayPage &p : doc.pages) {
        // Page number and page total are separate controls, so page 1 reads "fl. 1" followed by
        // "/2". The total has to be the final page count already on the first page.
        EXPECT_EQ(textoDe(p, u"rllPageNumber"_s), u"fl. "_s + QString::number(p.number));
        EXPECT_EQ(textoDe(p, u"rllLastPage"_s), u"/2"_s);
        // Page 2 has no such band, so the pointer is null there and the position is checked on
        // page 1 alone.
        const auto *footer = banda(p, u"rlbDadosAdicionais"_s);
        if (footer) {
            // 297 is the height of an A4 page in millimetres. The band must end exactly at the
            // bottom margin, however many rows stand above it.
            EXPECT_NEAR(footer->top + footer->height, 297 - danfe.MargemInferior, 1e-6) << "kept at the foot";
        }
    }
    // The fixture's product codes are the item's position padded to six digits, from 000001 to
    // 000080.
    QStringList esperados;
    for (int i = 1; i <= 80; ++i)
        esperados << QString::number(i).rightJustified(6, u'0');
    EXPECT_EQ(codigosImpressos(doc), esperados) << "every item once, in order";
    // Page 2 holds more items than page 1, which carries the boxes.
    EXPECT_GT(contar(doc.pages[1], u"rlbItens"_s), contar(doc.pages[0], u"rlbItens"_s));
}

// With formatting on, 1234 is padded to nine digits and grouped in threes, giving 000.001.234.
// With it off the bare number is printed, but the "Nº" prefix stays.
TEST_F(Retrato, NumeroESerie)
{
    TNFe &n = nota(1);
    Document doc = montar(danfe, n);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllNumNF1"_s), u"Nº 000.001.234"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllNumNF0"_s), u"Nº 000.001.234"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllSERIE1"_s), u"SÉRIE 001"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllEntradaSaida"_s), u"1"_s);
    danfe.FormatarNumeroDocumento = false;
    doc = montar(danfe, n);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllNumNF1"_s), u"Nº 1234"_s);
}

// --- The stub -----------------------------------------------------------------------

struct CasoCanhoto
{
    // Label shown when a case fails. The next three fields are the settings under test, and those
    // after them are what the page must show.
    const char *nome;
    TPosRecibo posicao;
    TPosReciboLayout forma;
    bool resumo;
    QString banda;
    // True when the stub must open page 1, false when it must close it.
    bool noTopo;
    double altura; // pixels
};

// Joins the fixture with the parameter interface, so the test body can use nota() and danfe
// together with GetParam().
class CanhotoDoRetrato : public Retrato, public ::testing::WithParamInterface<CasoCanhoto>
{
};

// Covers the order of the bands around the stub, its height, its text and what it holds in each
// form.
TEST_P(CanhotoDoRetrato, PosicaoEForma)
{
    const CasoCanhoto &c = GetParam();
    danfe.PosCanhoto = c.posicao;
    danfe.PosCanhotoLayout = c.forma;
    danfe.ExibeResumoCanhoto = c.resumo;
    // A second page is needed here to prove that the stub is not repeated on it.
    const TNFe &n = nota(80);
    const Document doc = montar(danfe, n);
    const QStringList p1 = bandas(doc.pages[0]);
    if (c.noTopo) {
        EXPECT_EQ(p1.mid(0, 3), (QStringList{c.banda, "rlbDivisaoRecibo", "rlbEmitente"})) << c.nome;
    } else {
        // At the foot the order is mirrored: the dividing line comes before the stub, so it still
        // lies between the stub and the rest of the document. The stub, not the additional data,
        // then touches the bottom margin.
        EXPECT_EQ(p1.mid(p1.size() - 3), (QStringList{"rlbDadosAdicionais", "rlbDivisaoRecibo", c.banda})) << c.nome;
        const auto *stub = banda(doc.pages[0], c.banda);
        EXPECT_NEAR(stub->top + stub->height, 297 - danfe.MargemInferior, 1e-6);
    }
    EXPECT_NEAR(px(banda(doc.pages[0], c.banda)->height), c.altura, 1e-6) << c.nome;
    EXPECT_FALSE(bandas(doc.pages[1]).contains(c.banda)) << "page 1 only";
    const QStringList textos = textosDaBanda(doc.pages[0], c.banda);
    EXPECT_TRUE(textos.contains(u"RECEBEMOS DE Mercearia São João Ltda OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA "
                                u"FISCAL INDICADO AO LADO"_s));
    // Comparing the presence with the flag checks both directions: the summary must be there when
    // asked for and absent when not. The total is formatted from the invoice, so the expectation
    // follows the fixture's amounts.
    EXPECT_EQ(textos.contains(u"EMISSÃO: 16/03/2026  -  DEST. / REM.: José da Silva  -  VALOR TOTAL: R$ "_s
                              + FormatarMoeda(n.Total.ICMSTot.vNF)),
              c.resumo);
    // The bar form carries a barcode, which must come out as bars and not as text. The standard
    // form is checked by the position of its date caption instead.
    if (c.forma == TPosReciboLayout::prlBarra) {
        const DisplayItem *barras = controle(doc.pages[0], u"RLBarraBarcode"_s);
        ASSERT_TRUE(barras);
        EXPECT_EQ(barras->kind, DisplayItem::Kind::Bars);
    } else {
        // The line under the sentence (and the captions 3 below it) follow the summary.
        const DisplayItem *legenda = doc.pages[0].findText(u"DATA DE RECEBIMENTO"_s);
        ASSERT_TRUE(legenda);
        // The summary pushes the caption down by 10 pixels, from 18 to 28, measured from the top
        // of the band and not of the page. That keeps the check valid for a stub at the foot.
        EXPECT_NEAR(px(legenda->rect.top() - banda(doc.pages[0], c.banda)->top), c.resumo ? 28 : 18, 1e-6);
    }
}

// The standard stub is 57 pixels high with or without the summary, because the text moves inside a
// fixed band. The bar form shrinks from 85 to 65 when the summary is off. Its height does not
// depend on whether it stands at the top or the foot.
INSTANTIATE_TEST_SUITE_P(
    DANFe, CanhotoDoRetrato,
    ::testing::Values(
        CasoCanhoto{"standard at the top", TPosRecibo::prCabecalho, TPosReciboLayout::prlPadrao, true,
                    u"rlbReciboHeader"_s, true, 57},
        CasoCanhoto{"standard without summary", TPosRecibo::prCabecalho, TPosReciboLayout::prlPadrao, false,
                    u"rlbReciboHeader"_s, true, 57},
        CasoCanhoto{"standard at the foot", TPosRecibo::prRodape, TPosReciboLayout::prlPadrao, true,
                    u"rlbReciboHeader"_s, false, 57},
        CasoCanhoto{"left is the top", TPosRecibo::prEsquerda, TPosReciboLayout::prlPadrao, true, u"rlbReciboHeader"_s,
                    true, 57},
        CasoCanhoto{"bar with summary", TPosRecibo::prCabecalho, TPosReciboLayout::prlBarra, true,
                    u"rlbReciboHeaderBarra"_s, true, 85},
        CasoCanhoto{"bar without summary", TPosRecibo::prCabecalho, TPosReciboLayout::prlBarra, false,
                    u"rlbReciboHeaderBarra"_s, true, 65},
        CasoCanhoto{"bar at the foot", TPosRecibo::prRodape, TPosReciboLayout::prlBarra, true,
                    u"rlbReciboHeaderBarra"_s, false, 85}));

// --- Status of the document -----------------------------------------------------------

struct CasoStatus
{
    const char *nome;
    int cStat;
    TVIVoTipoEmissao emissao;
    // The mark set on the component, independent of the status code stored in the invoice.
    bool cancelada;
    // Protocol number stored in the invoice itself; the next field is the one typed into the
    // component. The cases show which of the two is printed.
    QString nProt;
    QString protocoloDoComponente;
    QString textoVermelho;        // empty: none printed
    QString legendaProtocolo;     // empty: hidden
    QString protocolo;            // the value ("contingência": the 36 digits in groups of four)
    QString carimbo;              // empty: no stamp
    QString linhaHomologacao;
    QString aviso;                // the contingency notice, empty: none
    // How many of the three lines about checking authenticity are not empty.
    int linhasAutenticidade;
};

// The test supplies just the protocol number; the date and time after it come from the fixture's
// data.
const QString Autorizado = u"135260000123456 16/03/2026 10:31:02"_s;
const QString Homologacao = u"AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"_s;
const QString AvisoPadrao = u"DANFE em Contingência - Impresso em decorrência de problemas técnicos"_s;
const QString Uso = u"PROTOCOLO DE AUTORIZAÇÃO DE USO"_s;

class StatusDoDocumento : public Retrato, public ::testing::WithParamInterface<CasoStatus>
{
};

// Sets status, emission type and the two protocols, then checks the controls that depend on them
// together, because one status changes several places on the page.
TEST_P(StatusDoDocumento, TextoVermelhoProtocoloECarimbo)
{
    const CasoStatus &c = GetParam();
    TNFe &n = nota(3);
    n.procNFe.cStat = c.cStat;
    // Set in every case, also where it must not appear. An authorised or cancelled invoice that
    // printed this reason would fail the comparison of the red text below.
    n.procNFe.xMotivo = u"Rejeição: Duplicidade de NF-e"_s;
    n.procNFe.nProt = c.nProt;
    n.Ide.tpEmis = c.emissao;
    danfe.Cancelada = c.cancelada;
    danfe.Protocolo = c.protocoloDoComponente;
    const Document doc = montar(danfe, n);
    const DisplayPage &p = doc.pages[0];
    EXPECT_EQ(textoDe(p, u"rllXmotivo"_s), c.textoVermelho) << c.nome;
    const QStringList cabecalho = textosDaBanda(p, u"rlbEmitente"_s);
    // The three captions exclude one another: the expected one must be present and the others
    // absent. An empty expectation matches none of them, so then all three must be missing.
    for (const QString &legenda : {Uso, u"DADOS DA NF-E"_s, u"NÚMERO DE REGISTRO DO EPEC"_s})
        EXPECT_EQ(cabecalho.contains(legenda), legenda == c.legendaProtocolo) << c.nome << ": " << legenda.toStdString();
    // The contingency digits depend on the invoice, so the table holds a marker word and the real
    // value is worked out here. The emission type has to be set on the invoice before this point.
    QString protocolo = c.protocolo;
    if (protocolo == u"contingência")
        protocolo = vx::dfe::FormatarChaveAcesso(componente.GerarChaveContingencia(n));
    EXPECT_EQ(textoDe(p, u"rllDadosVariaveis3"_s), protocolo) << c.nome;
    EXPECT_EQ(textoDe(p, u"RLLCanceladaDenegada"_s), c.carimbo) << c.nome;
    // The stamp has a band of its own, which must disappear together with its text and not remain
    // as an empty band.
    EXPECT_EQ(banda(p, u"rlbCanceladaDenegada"_s) != nullptr, !c.carimbo.isEmpty()) << c.nome;
    EXPECT_EQ(textoDe(p, u"rllHomologacao"_s), c.linhaHomologacao) << c.nome;
    EXPECT_EQ(textoDe(p, u"rllAvisoContingencia"_s), c.aviso) << c.nome;
    // Of the emission types in the table, these two call for the second barcode. DPEC, SVC-AN and
    // off-line must not have it, although they too are tested here.
    const bool segundoCodigo = c.emissao == TVIVoTipoEmissao::teContingencia || c.emissao == TVIVoTipoEmissao::teFSDA;
    EXPECT_EQ(controle(p, u"rlbCodigoBarrasFS"_s) != nullptr, segundoCodigo) << c.nome;
    // Each comparison adds 1 for a line that has text, so the sum is the number of printed lines.
    int linhas = 0;
    for (const char16_t *nome : {u"rllDadosVariaveis1a", u"rllDadosVariaveis1b", u"rllDadosVariaveis1c"})
        linhas += !textoDe(p, QString::fromUtf16(nome)).isEmpty();
    EXPECT_EQ(linhas, c.linhasAutenticidade) << c.nome;
    // With two or three lines the second one holds the portal address; with none there is nothing
    // to compare.
    if (c.linhasAutenticidade > 1) {
        EXPECT_EQ(textoDe(p, u"rllDadosVariaveis1b"_s), danfe.EnderecoPortalNFe + u"/portal"_s);
    }
}


// Codes 101 and 135 count as cancelled, 110 as denied, and the component's mark overrides an
// authorised 100. A component protocol replaces the invoice's in normal emission (999), but under
// DPEC it is used just when the invoice has none: 123 is printed without a protocol and ignored
// with one. Status 0 gives the "not sent" text in normal emission, but not under FS-DA or DPEC.
// Off-line keeps the caption with no number under it.
INSTANTIATE_TEST_SUITE_P(
    DANFe, StatusDoDocumento,
    ::testing::Values(
        CasoStatus{"authorised", 100, TVIVoTipoEmissao::teNormal, false, u"135260000123456"_s, {}, {}, Uso, Autorizado,
                   {}, Homologacao, {}, 3},
        CasoStatus{"authorised out of time", 150, TVIVoTipoEmissao::teNormal, false, u"135260000123456"_s, {}, {},
                   Uso, Autorizado, {}, Homologacao, {}, 3},
        CasoStatus{"the component's protocol", 100, TVIVoTipoEmissao::teNormal, false, u"135260000123456"_s,
                   u"999"_s, {}, Uso, u"999"_s, {}, Homologacao, {}, 3},
        CasoStatus{"cancelled 101", 101, TVIVoTipoEmissao::teNormal, false, u"135260000123456"_s, {},
                   u"NF-e CANCELADA"_s, Uso, Autorizado, u"NF-e CANCELADA"_s, Homologacao, {}, 3},
        CasoStatus{"cancelled 135", 135, TVIVoTipoEmissao::teNormal, false, u"135260000123456"_s, {},
                   u"NF-e CANCELADA"_s, Uso, Autorizado, u"NF-e CANCELADA"_s, Homologacao, {}, 3},
        CasoStatus{"denied", 110, TVIVoTipoEmissao::teNormal, false, u"135260000123456"_s, {}, u"NF-e DENEGADA"_s, Uso,
                   Autorizado, u"NF-e DENEGADA"_s, Homologacao, {}, 3},
        CasoStatus{"unsent", 0, TVIVoTipoEmissao::teNormal, false, {}, {}, u"NF-E NÃO ENVIADA PARA SEFAZ"_s, {}, {}, {},
                   u"NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL"_s, {}, 0},
        CasoStatus{"cancelled mark whatever the status", 100, TVIVoTipoEmissao::teNormal, true, u"135260000123456"_s,
                   {}, u"NF-e CANCELADA"_s, Uso, Autorizado, u"NF-e CANCELADA"_s, Homologacao, {}, 3},
        CasoStatus{"rejected", 204, TVIVoTipoEmissao::teNormal, false, {}, {}, u"Rejeição: Duplicidade de NF-e"_s, {},
                   {}, {}, Homologacao, {}, 3},
        CasoStatus{"FS-DA", 0, TVIVoTipoEmissao::teFSDA, false, {}, {}, {}, u"DADOS DA NF-E"_s, u"contingência"_s, {},
                   Homologacao, AvisoPadrao, 0},
        CasoStatus{"contingency", 100, TVIVoTipoEmissao::teContingencia, false, u"135260000123456"_s, {}, {},
                   u"DADOS DA NF-E"_s, u"contingência"_s, {}, Homologacao, AvisoPadrao, 0},
        CasoStatus{"DPEC without protocol", 0, TVIVoTipoEmissao::teDPEC, false, {}, u"123"_s, {},
                   u"NÚMERO DE REGISTRO DO EPEC"_s, u"123"_s, {}, Homologacao,
                   u"DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"_s, 2},
        CasoStatus{"DPEC with protocol", 100, TVIVoTipoEmissao::teDPEC, false, u"135260000123456"_s, u"123"_s, {}, Uso,
                   Autorizado, {}, Homologacao, {}, 2},
        CasoStatus{"SVC-AN", 100, TVIVoTipoEmissao::teSVCAN, false, u"135260000123456"_s, {}, {}, Uso, Autorizado, {},
                   Homologacao, AvisoPadrao, 3},
        CasoStatus{"off-line", 100, TVIVoTipoEmissao::teOffLine, false, u"135260000123456"_s, {}, {}, Uso, QString(),
                   {}, Homologacao, AvisoPadrao, 0}));

// The same invoice is laid out three times, with the contingency data added step by step.
TEST_F(Retrato, ProducaoSemLinhaDeHomologacaoELinhaDaContingencia)
{
    TNFe &n = nota(1);
    // The fixture's invoices are in the homologation environment, so production has to be chosen
    // explicitly.
    n.Ide.tpAmb = TVIVoTipoAmbiente::taProducao;
    Document doc = montar(danfe, n);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllHomologacao"_s), QString());
    n.Ide.tpEmis = TVIVoTipoEmissao::teFSDA;
    doc = montar(danfe, n);
    // Without a contingency date the line is still printed, with zeros for the date and nothing
    // after the label. Label and spacing differ from the filled line further down, so both are
    // compared as whole strings.
    EXPECT_EQ(textoDe(doc.pages[0], u"rllContingencia"_s),
              u"Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: "_s);
    n.Ide.dhCont = QDateTime(QDate(2026, 3, 16), QTime(8, 5, 0));
    n.Ide.xJust = u"Sem internet"_s;
    doc = montar(danfe, n);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllContingencia"_s),
              u"Data / Hora da entrada em contingência: 16/03/2026 08:05:00 Motivo contingência: Sem internet"_s);
    // The second barcode belongs to the emission type and is there in production as well.
    EXPECT_EQ(controle(doc.pages[0], u"rlbCodigoBarrasFS"_s)->kind, DisplayItem::Kind::Bars);
}

// Items are painted in list order, so a higher index lies on top.
TEST_F(Retrato, TextoVermelhoDesenhadoSobreOCodigoDeBarras)
{
    danfe.Cancelada = true;
    const Document doc = montar(danfe, nota(1));
    const DisplayPage &p = doc.pages[0];
    // -1 means not found. The loop keeps the last index of each control, and the assertions below
    // stop the test before -1 could be used as an index.
    qsizetype barras = -1, texto = -1;
    for (qsizetype i = 0; i < p.items.size(); ++i) {
        if (p.items[i].control == u"rlbCodigoBarras")
            barras = i;
        if (p.items[i].control == u"rllXmotivo")
            texto = i;
    }
    ASSERT_GE(barras, 0);
    ASSERT_GE(texto, 0);
    EXPECT_GT(texto, barras) << "painted after the bars, so never under them";
    EXPECT_EQ(p.items[texto].color, QColor(Qt::red));
    // The order proves something only if the two areas overlap, so that is checked too.
    EXPECT_TRUE(p.items[texto].rect.intersects(p.items[barras].rect));
}

// --- Boxes ----------------------------------------------------------------------------------

struct CasoDuplicatas
{
    const char *nome;
    int quantas;
    // Height of the frame drawn around the grid on page 1; the next field is the height of the
    // whole band, which also holds what lies outside the frame.
    double moldura; // pixels
    double banda;
    // Whether a continuation band must follow on page 1.
    bool continua;
};

class Duplicatas : public Retrato, public ::testing::WithParamInterface<CasoDuplicatas>
{
};

// Compares the size of the grid with the number of instalments, and then makes sure that each
// instalment is printed somewhere in the document.
TEST_P(Duplicatas, AGradeCresceSemPerderParcela)
{
    const CasoDuplicatas &c = GetParam();
    TNFe &n = nota(2);
    // Numbers run from 001, due dates are one month apart starting on 10 April 2026, and the
    // amount is fixed. The first instalment adds zero months, which gives the date checked at the
    // end.
    for (int i = 1; i <= c.quantas; ++i) {
        auto &d = n.Cobr.Dup.Add();
        d.nDup = QString::number(i).rightJustified(3, u'0');
        d.dVenc = QDateTime(QDate(2026, 4, 10).addMonths(i - 1), QTime());
        d.vDup = R("10.5");
    }
    const Document doc = montar(danfe, n);
    const auto *b = banda(doc.pages[0], u"rlbFatura"_s);
    ASSERT_TRUE(b);
    EXPECT_NEAR(px(b->height), c.banda, 1e-6) << c.nome;
    EXPECT_EQ(banda(doc.pages[0], u"rlbFaturaContinuacao1"_s) != nullptr, c.continua) << c.nome;
    // Collected over all pages, since a long list runs on to page 2. Cells of the grid left
    // without a number are skipped, so a partly filled row does not inflate the count.
    QStringList numeros;
    for (const DisplayPage &p : doc.pages)
        for (const DisplayItem &it : p.items)
            if (it.control.startsWith(u"rllFat0_") && !it.text().isEmpty())
                numeros << it.text();
    EXPECT_EQ(numeros.size(), c.quantas) << "no instalment is dropped";
    if (!numeros.isEmpty()) {
        EXPECT_EQ(numeros.last(), QString::number(c.quantas).rightJustified(3, u'0'));
    }
    // The frame: the first box of the band.
    for (const DisplayItem *it : doc.pages[0].itemsOfBand(u"rlbFatura"_s))
        if (it->kind == DisplayItem::Kind::Rect && it->fill == QColor()) {
            // Only the first unfilled rectangle is the frame; without the break the cell boxes
            // after it would be measured as well.
            EXPECT_NEAR(px(it->rect.height()), c.moldura, 1e-6) << c.nome;
            break;
        }
    // The digit after rllFat selects the line within a cell (0 number, 1 due date, 2 amount), and
    // the one after the underscore counts the instalments from 1.
    EXPECT_EQ(textoDe(doc.pages[0], u"rllFat1_1"_s), u"10/04/2026"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllFat2_1"_s), u"10,50"_s);
}

// Four instalments fit in a row, and a further row adds 13 pixels: 27 for one row, 40 for two, and
// 27 + 14 × 13 = 209 for the fifteen rows of sixty. The band is 17 pixels higher than the frame
// (44, 57, 226), but 13 higher when a continuation follows (222). From sixty-one on the first grid
// stays at 209 and the rest goes into continuation bands.
INSTANTIATE_TEST_SUITE_P(DANFe, Duplicatas,
                         ::testing::Values(CasoDuplicatas{"four: one row", 4, 27, 44, false},
                                           CasoDuplicatas{"five: two rows", 5, 40, 57, false},
                                           CasoDuplicatas{"sixty: the whole grid", 60, 209, 226, false},
                                           CasoDuplicatas{"sixty-one: one more row", 61, 209, 222, true},
                                           CasoDuplicatas{"two hundred over the next page", 200, 209, 222, true}));

// Seventeen is one more than the payment box holds, so the last one needs the continuation band.
TEST_F(Retrato, MaisDeDezesseisPagamentosNaoSaoPerdidos)
{
    TNFe &n = nota(1);
    // Removes the payments the fixture may have put in, so the count below depends on this test
    // alone.
    n.pag.Clear();
    for (int i = 0; i < 17; ++i) {
        auto &p = n.pag.Add();
        p.tPag = TpcnFormaPagamento::fpCartaoDebito;
        p.vPag = R("1");
    }
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipQuadro;
    const Document doc = montar(danfe, n);
    EXPECT_TRUE(banda(doc.pages[0], u"rlbPagamentoReal"_s));
    EXPECT_TRUE(banda(doc.pages[0], u"rlbPagamentoContinuacao1"_s));
    int valores = 0;
    // Box and continuation use the same control prefix, so one pass over page 1 counts the values
    // in both.
    for (const DisplayItem &it : doc.pages[0].items)
        valores += it.control.startsWith(u"RLPag1_") && it.text() == u"1,00";
    EXPECT_EQ(valores, 17);
    // With payments sent to the additional data, the box must not be printed, however many
    // payments there are.
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipAdicionais;
    EXPECT_FALSE(banda(montar(danfe, n).pages[0], u"rlbPagamentoReal"_s));
}

TEST_F(Retrato, TresVolumesTresLinhasDeValores)
{
    TNFe &n = nota(1);
    // The lambda lays the invoice out while it has a single volume, giving the reference height
    // for the end of the test. The volume stays in the invoice, so the loop below starts at the
    // second one.
    const Document umVolume = [&] {
        n.Transp.Vol.Add().qVol = 1;
        return montar(danfe, n);
    }();
    for (int i = 2; i <= 3; ++i) {
        auto &v = n.Transp.Vol.Add();
        v.qVol = i;
        v.esp = u"CAIXA"_s;
        v.pesoB = R("12.25");
    }
    // Only the first volume gets a net weight, so the blank cell of the third can be checked.
    // Weights have three decimals: 3 becomes 3,000.
    n.Transp.Vol[0].pesoL = R("3");
    const Document doc = montar(danfe, n);
    const DisplayPage &p = doc.pages[0];
    EXPECT_EQ(textoDe(p, u"rllTransQuantidade"_s), u"1"_s);
    EXPECT_EQ(textoDe(p, u"rllTransPesoLiquido"_s), u"3,000"_s);
    EXPECT_EQ(textoDe(p, u"rllTransQuantidade1"_s), u"2"_s);
    EXPECT_EQ(textoDe(p, u"rllTransQuantidade2"_s), u"3"_s);
    EXPECT_EQ(textoDe(p, u"rllTransPesoBruto2"_s), u"12,250"_s);
    EXPECT_EQ(textoDe(p, u"rllTransPesoLiquido2"_s), QString()) << "no weight, no text";
    // The height of a value line depends on the configured font, so it is measured instead of
    // written as a number. Two extra volumes must add exactly two such lines to the band.
    const double alturaValor = blocos::alturaLinha(blocos::TFontesDANFe(danfe.Fonte).valor());
    EXPECT_NEAR(px(banda(p, u"rlbTransp"_s)->height - banda(umVolume.pages[0], u"rlbTransp"_s)->height),
                2 * alturaValor, 1e-6);
    EXPECT_NEAR(px(controle(p, u"rllTransQuantidade2"_s)->rect.top() - controle(p, u"rllTransQuantidade"_s)->rect.top()),
                2 * alturaValor, 1e-6);
}

// Two layouts of one invoice: first as layout 4.00 with approximate taxes, then as 3.10 without
// them and with a municipal registration.
TEST_F(Retrato, DestinatarioLocaisFaturaImpostoEISSQN)
{
    TNFe &n = nota(1);
    // The foreign identification takes the place of the tax number in the recipient's cell.
    n.Dest.idEstrangeiro = u"PASS-778"_s;
    n.Retirada.xLgr = u"Rua da Coleta"_s;
    // A street number of "0" is left out of the address: street and complement are joined
    // directly, without ", 0" between them.
    n.Retirada.nro = u"0"_s;
    n.Retirada.xCpl = u"Galpão 2"_s;
    // A service total alone does not bring up the ISSQN box. It appears below, once the issuer has
    // a municipal registration.
    n.Total.ISSQNtot.vServ = R("50");
    Document doc = montar(danfe, n);
    DisplayPage p = doc.pages[0];
    EXPECT_EQ(textoDe(p, u"rllDestCNPJ"_s), u"PASS-778"_s);
    EXPECT_EQ(textoDe(p, u"rllRetiradaEndereco"_s), u"Rua da Coleta - Galpão 2"_s);
    EXPECT_FALSE(banda(p, u"rlbEntrega"_s));
    EXPECT_FALSE(banda(p, u"rlbFaturaReal"_s)) << "layout 4.00 without nFat";
    EXPECT_FALSE(banda(p, u"rlbISSQN"_s)) << "no municipal registration";
    // With the approximate taxes the first row has six cells; the tribute cell starts at 460.
    EXPECT_NEAR(px(controle(p, u"rllTotalTributos"_s)->rect.left() - danfe.MargemEsquerda), 460 + 3, 1e-6);
    // Values start 3 pixels inside their cell, so a cell beginning at 112 shows its text at 115.
    EXPECT_NEAR(px(controle(p, u"rllValorICMS"_s)->rect.left() - danfe.MargemEsquerda), 112 + 3, 1e-6);

    n.Emit.IM = u"12345"_s;
    // In layout 3.10 the payment indicator is enough for the invoice box to be printed, even
    // without an invoice number. It also selects the older freight wording checked at the end.
    n.infNFe.Versao = 3.10;
    n.Ide.indPag = TpcnIndicadorPagamento::ipPrazo;
    // The approximate tax is cleared in the items as well as in the total, so no amount remains
    // from which the cell could be filled.
    for (int i = 0; i < n.Det.Count(); ++i)
        n.Det[i].Imposto.vTotTrib = {};
    n.Total.ICMSTot.vTotTrib = {};
    doc = montar(danfe, n);
    p = doc.pages[0];
    EXPECT_TRUE(banda(p, u"rlbISSQN"_s));
    EXPECT_EQ(textoDe(p, u"rllISSQNValorServicos"_s), u"50,00"_s);
    EXPECT_EQ(textoDe(p, u"RlbDadoPagamento"_s), u"PAGAMENTO A PRAZO"_s);
    EXPECT_TRUE(textosDaBanda(p, u"rlbFaturaReal"_s).contains(u"PAGAMENTO"_s));
    EXPECT_FALSE(controle(p, u"rllTotalTributos"_s));
    EXPECT_NEAR(px(controle(p, u"rllValorICMS"_s)->rect.left() - danfe.MargemEsquerda), 141 + 3, 1e-6)
        << "four equal ICMS cells";
    // The ST value lies two cells after the ICMS value: 429 - 141 = 288, or 144 pixels a cell.
    // This confirms the widths, not just the first position.
    EXPECT_NEAR(px(controle(p, u"rllValorICMSST"_s)->rect.left() - danfe.MargemEsquerda), 429 + 3, 1e-6);
    EXPECT_EQ(textoDe(p, u"rllTransModFrete"_s), u"0 - EMITENTE"_s) << "freight text of layout 3.10";
}

// --- Item grid --------------------------------------------------------------------------------

struct CasoDesconto
{
    const char *nome;
    TpcnImprimeDescAcrescItem regra;
    bool comDesconto;
    bool coluna;
    // Headings expected above the columns. A slash separates two texts printed one below the
    // other, so "VALOR/TOTAL" means two items and "VALOR TOTAL" one.
    QString quantidade;
    QString unitario;
    QString total;
    double larguraTotal;
};

class ColunaDeDesconto : public Retrato, public ::testing::WithParamInterface<CasoDesconto>
{
};

// The discount column takes its room from its neighbours, so headings and widths are checked along
// with the column itself.
TEST_P(ColunaDeDesconto, LargurasETitulos)
{
    const CasoDesconto &c = GetParam();
    TNFe &n = nota(3);
    // One item of three gets a discount, and the total is set to match. With the column shown, the
    // other two must have a cell as well.
    if (c.comDesconto) {
        n.Det[1].Prod.vDesc = R("0.5");
        n.Total.ICMSTot.vDesc = R("0.5");
    }
    danfe.ImprimeDescAcrescItem = c.regra;
    const Document doc = montar(danfe, n);
    const DisplayPage &p = doc.pages[0];
    const QStringList titulos = textosDaBanda(p, u"rlbCabecalhoItens"_s);
    EXPECT_EQ(titulos.contains(u"DESCONTO"_s), c.coluna) << c.nome;
    EXPECT_TRUE(titulos.contains(c.quantidade)) << c.nome;
    for (const QString &t : c.unitario.split(u'/'))
        EXPECT_TRUE(titulos.contains(t)) << c.nome << " " << t.toStdString();
    for (const QString &t : c.total.split(u'/'))
        EXPECT_TRUE(titulos.contains(t)) << c.nome << " " << t.toStdString();
    int descontos = 0;
    for (const DisplayItem &it : p.items)
        descontos += it.control == u"txtValorDesconto" && it.kind == DisplayItem::Kind::Text;
    EXPECT_EQ(descontos, c.coluna ? 3 : 0) << "every item, with or without discount";
    EXPECT_NEAR(px(controle(p, u"txtValorTotal"_s)->rect.width()), c.larguraTotal, 1e-6) << c.nome;
}

// "Always" shows the column without a discount and "never" hides it despite one; "with value"
// follows the invoice. Showing it narrows the total cell from 63 to 51 pixels and shortens the
// quantity heading.
INSTANTIATE_TEST_SUITE_P(
    DANFe, ColunaDeDesconto,
    ::testing::Values(
        CasoDesconto{"always", TpcnImprimeDescAcrescItem::idaiSempre, false, true, u"QUANT."_s, u"VALOR/UNITÁRIO"_s,
                     u"VALOR/TOTAL"_s, 51},
        CasoDesconto{"never", TpcnImprimeDescAcrescItem::idaiNunca, true, false, u"QUANTIDADE"_s,
                     u"VALOR/UNITÁRIO"_s, u"VALOR TOTAL"_s, 63},
        CasoDesconto{"with value and none", TpcnImprimeDescAcrescItem::idaiComValor, false, false, u"QUANTIDADE"_s,
                     u"VALOR/UNITÁRIO"_s, u"VALOR TOTAL"_s, 63},
        CasoDesconto{"with value and a discount", TpcnImprimeDescAcrescItem::idaiComValor, true, true, u"QUANT."_s,
                     u"VALOR/UNITÁRIO"_s, u"VALOR/TOTAL"_s, 51}));

// The heading and the content of the tax column both follow the issuer's regime, so the invoice is
// laid out once under each.
TEST_F(Retrato, TitulosPorRegimeECelulaCST)
{
    TNFe &n = nota(2);
    n.Emit.CRT = TpcnCRT::crtSimplesNacional;
    // The cell shows the origin digit followed by the code, so origin 0 with CSOSN 102 gives 0102.
    // Under the normal regime the same column gives 000.
    n.Det[0].Imposto.ICMS.CSOSN = TCSOSNIcms::csosn102;
    n.Det[1].Imposto.ISSQN.cListServ = u"14.01"_s;
    Document doc = montar(danfe, n);
    QStringList titulos = textosDaBanda(doc.pages[0], u"rlbCabecalhoItens"_s);
    EXPECT_TRUE(titulos.contains(u"CSOSN"_s));
    EXPECT_TRUE(titulos.contains(u"/ CST"_s));
    // The second item is a service and must add nothing here, so two items give a list of one.
    QStringList cst;
    for (const DisplayItem &it : doc.pages[0].items)
        if (it.control == u"txtCST")
            cst << it.text();
    EXPECT_EQ(cst, QStringList{u"0102"_s}) << "the service item's cell is empty";
    n.Emit.CRT = TpcnCRT::crtRegimeNormal;
    doc = montar(danfe, n);
    titulos = textosDaBanda(doc.pages[0], u"rlbCabecalhoItens"_s);
    EXPECT_TRUE(titulos.contains(u"CST"_s));
    EXPECT_FALSE(titulos.contains(u"CSOSN"_s));
    EXPECT_EQ(textoDe(doc.pages[0], u"txtCST"_s), u"000"_s);
}

// The first item is sold by the box and taxed by the unit, so its cells take two lines, commercial
// above taxable. The second keeps the fixture's values and must stay on one line.
TEST_F(Retrato, UnidadesComercialETributavel)
{
    TNFe &n = nota(2);
    n.Det[0].Prod.uCom = u"CX"_s;
    n.Det[0].Prod.qTrib = R("24");
    // Unit prices are printed with two decimals here, so this value comes out as 0,13.
    n.Det[0].Prod.vUnTrib = D("0.1333333333");
    danfe.ImprimeValor = TImprimirUnidQtdeValor::iuComercialETributavel;
    const Document doc = montar(danfe, n);
    QStringList unidades, quantidades, unitarios;
    for (const DisplayItem &it : doc.pages[0].items) {
        if (it.control == u"txtUnidade")
            unidades << it.text();
        if (it.control == u"txtQuantidade")
            quantidades << it.text();
        if (it.control == u"txtValorUnitario")
            unitarios << it.text();
    }
    EXPECT_EQ(unidades, (QStringList{u"CX\nUN"_s, u"UN"_s}));
    EXPECT_EQ(quantidades, (QStringList{u"1,25\n24,00"_s, u"1,25"_s}));
    EXPECT_EQ(unitarios, (QStringList{u"3,20\n0,13"_s, u"3,20"_s}));
}

// A wider code column also gets the long heading. The note goes into a band of its own, where the
// vertical bar becomes a line break.
TEST_F(Retrato, LarguraDoCodigoENotaDoProdutoEmLinhaPropria)
{
    TNFe &n = nota(2);
    n.Det[0].infAdProd = u"Lote 7|Validade 2027"_s;
    danfe.LarguraCodProd = 120;
    danfe.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
    const Document doc = montar(danfe, n);
    const DisplayPage &p = doc.pages[0];
    EXPECT_TRUE(textosDaBanda(p, u"rlbCabecalhoItens"_s).contains(u"CÓDIGO DO PRODUTO / SERVIÇO"_s));
    EXPECT_EQ(contar(p, u"RLBandInfAd"_s), 1) << "only the item with a note";
    EXPECT_EQ(textoDe(p, u"RLMemoInfAd"_s), u"Lote 7\nValidade 2027"_s);
    // indexOf finds the first item band, which belongs to the item with the note, so the note must
    // come right after it and before the second item.
    EXPECT_EQ(bandas(p).indexOf(u"RLBandInfAd"_s), bandas(p).indexOf(u"rlbItens"_s) + 1) << "under its item";
    EXPECT_EQ(textoDe(p, u"rlmDescricao"_s), n.Det[0].Prod.xProd) << "not in the description as well";
    EXPECT_NEAR(px(controle(p, u"txtCodigo"_s)->rect.width()), 120, 1e-6);
}

// Rows are counted from 1, so of five items the second and the fourth get a background.
TEST_F(Retrato, CoresAlternadasNasLinhasPares)
{
    const TNFe &n = nota(5);
    danfe.AlternaCoresProdutos = true;
    const Document doc = montar(danfe, n);
    QList<int> linhasComFundo;
    int linha = 0;
    for (const auto &b : doc.pages[0].bands) {
        if (b.name != u"rlbItens")
            continue;
        ++linha;
        // The background is matched to its row by its top edge; the tolerance absorbs
        // floating-point differences.
        for (const DisplayItem &it : doc.pages[0].items)
            if (it.control == u"FundoItem" && std::abs(it.rect.top() - b.top) < 1e-6)
                linhasComFundo << linha;
    }
    EXPECT_EQ(linhasComFundo, (QList<int>{2, 4}));
}

// --- Additional data ------------------------------------------------------------------------

TEST_F(Retrato, DadosAdicionaisQueCabemNaoContinuam)
{
    // The counterpart of the next test: a short text stays whole in its box and adds neither a
    // band nor a page.
    TNFe &n = nota(2);
    n.InfAdic.infCpl = u"Pedido 123 - entrega pela manhã"_s;
    const Document doc = montar(danfe, n);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(banda(doc.pages[0], u"rlbContinuacaoInformacoesComplementares"_s));
    EXPECT_EQ(textoDe(doc.pages[0], u"rlmDadosAdicionais"_s), u"Pedido 123 - entrega pela manhã"_s);
}

// Lays the same long text out in three ways: continued on page 2, continued on page 1, and kept
// whole in a box that grows.
TEST_F(Retrato, ContinuacaoComecaNaPaginaDoisMesmoComEspaco)
{
    TNFe &n = nota(2);
    QString longo;
    for (int i = 1; i <= 25; ++i)
        longo += u"Observação número %1 do pedido do cliente com entrega programada.|"_s.arg(i);
    n.InfAdic.infCpl = longo;
    // The component composes the full text, so the comparison uses its result and not the raw
    // field.
    const QString completo = danfe.ManterInformacoesDadosAdicionais(n);
    Document doc = montar(danfe, n);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(banda(doc.pages[0], u"rlbContinuacaoInformacoesComplementares"_s));
    EXPECT_TRUE(banda(doc.pages[1], u"rlbContinuacaoInformacoesComplementares"_s));
    const QString cabe = textoDe(doc.pages[0], u"rlmDadosAdicionais"_s);
    const QString resto = textoDe(doc.pages[1], u"rlmContinuacaoDadosAdicionais"_s);
    ASSERT_FALSE(cabe.isEmpty());
    ASSERT_FALSE(resto.isEmpty());
    // The box ends at a blank or line break and the continuation takes what follows.
    QString normalizado = completo;
    // The composed text may use two-character line ends while the printed text is split at a
    // single one, so both are brought to the same form first.
    normalizado.replace(u"\r\n"_s, u"\n"_s);
    const QString inicio = cabe.split(u'\n').first();
    EXPECT_TRUE(normalizado.startsWith(inicio));
    // Finds where the continuation starts in the full text. It must be greater than 0, because the
    // character before it is read next.
    const qsizetype corte = normalizado.indexOf(resto.split(u'\n').first());
    ASSERT_GT(corte, 0);
    const QChar antes = normalizado[corte - 1];
    EXPECT_TRUE(antes == u' ' || antes == u'\n') << "cut at " << QString(antes).toStdString();
    EXPECT_TRUE(normalizado.endsWith(resto.split(u'\n').last()));
    // Nothing is lost: the whole text is the box, the cut and the continuation.
    const blocos::TDivisao d = blocos::dividirTexto(completo, blocos::TFontesDANFe(danfe.Fonte).informacoes(), 458, 120);
    // The separator at the cut belongs to neither part: one character for a blank or a plain line
    // break, two for a carriage return with line feed. For example, "ab cd" cut at the blank gives
    // 2 + 1 + 2 = 5.
    EXPECT_EQ(d.cabe.size() + 1 + d.resto.size() + (completo.mid(d.cabe.size(), 2) == u"\r\n" ? 1 : 0),
              completo.size());

    // Two items leave plenty of room, yet the continuation went to page 2 by default; this option
    // brings it up to page 1.
    danfe.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = true;
    doc = montar(danfe, n);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(banda(doc.pages[0], u"rlbContinuacaoInformacoesComplementares"_s)) << "after the last item";

    // The previous option is still on, so this also shows that growing the box takes precedence
    // over continuing the text.
    danfe.ExpandirDadosAdicionaisAuto = true;
    doc = montar(danfe, n);
    EXPECT_FALSE(banda(doc.pages[0], u"rlbContinuacaoInformacoesComplementares"_s));
    EXPECT_GT(px(banda(doc.pages[0], u"rlbDadosAdicionais"_s)->height), 169) << "the box grows instead";
}

TEST(DivisaoDosDadosAdicionais, TextoSemEspacosVaiInteiroParaAContinuacao)
{
    const QFont fonte = vx::report::reportFont(u"Times New Roman"_s, 8);
    // There is no blank or line break to cut at, so the box stays empty and the whole string goes
    // to the continuation, with no character lost and none cut out.
    const QString semEspaco(3000, u'X');
    const blocos::TDivisao d = blocos::dividirTexto(semEspaco, fonte, 458, 120);
    EXPECT_TRUE(d.dividido);
    EXPECT_TRUE(d.cabe.isEmpty());
    EXPECT_EQ(d.resto, semEspaco);
    const blocos::TDivisao curto = blocos::dividirTexto(u"Curto"_s, fonte, 458, 120);
    EXPECT_FALSE(curto.dividido);
    EXPECT_EQ(curto.cabe, u"Curto"_s);
    // The part that stays fits the box in whole lines.
    const QString palavras = QString(u"palavra "_s).repeated(600);
    const blocos::TDivisao p = blocos::dividirTexto(palavras, fonte, 458, 120);
    // Breaks the kept part again at the box width and checks it from both sides: its lines fit
    // into 120 pixels, and one more would not. If a line were 13 high, nine (117) would be right
    // and ten (130) too many.
    const double linhas = vx::report::breakLines(p.cabe, fonte, blocos::mm(458)).size();
    EXPECT_LE(linhas * blocos::alturaLinha(fonte), 120 + 1e-6);
    EXPECT_GT((linhas + 1) * blocos::alturaLinha(fonte), 120) << "and takes as much as fits";
}

// --- Fonts, continuous form, PDF, logo and watermark ------------------------------------------------

TEST_F(Retrato, FontesPelaConfiguracao)
{
    const TNFe &n = nota(1);
    Document doc = montar(danfe, n);
    const DisplayItem *valor = controle(doc.pages[0], u"rllNatOperacao"_s);
    // The requested family is resolved to the font that is really used for drawing; Liberation
    // Serif stands in for Times New Roman with the same widths.
    EXPECT_EQ(vx::report::resolvedFamily(valor->font), u"Liberation Serif"_s) << "Times New Roman by default";
    EXPECT_FALSE(valor->font.bold());
    EXPECT_DOUBLE_EQ(valor->font.pointSizeF(), 8);
    EXPECT_EQ(vx::report::resolvedFamily(controle(doc.pages[0], u"txtCodigo"_s)->font), u"Liberation Sans"_s)
        << "item rows keep Arial 6";
    // Changing the family and the bold flag must reach the value fields, including those that are
    // not bold by default.
    danfe.Fonte.Nome = TNomeFonte::nfCourierNew;
    danfe.Fonte.Negrito = true;
    doc = montar(danfe, n);
    valor = controle(doc.pages[0], u"rllNatOperacao"_s);
    EXPECT_EQ(vx::report::resolvedFamily(valor->font), u"Liberation Mono"_s);
    EXPECT_TRUE(valor->font.bold());
    EXPECT_DOUBLE_EQ(valor->font.pointSizeF(), 7) << "one point smaller than TamanhoFonteDemaisCampos";
    EXPECT_DOUBLE_EQ(controle(doc.pages[0], u"rllNumNF1"_s)->font.pointSizeF(), 6);
    // The key text always ends 10 pixels before the key frame's right edge.
    for (TNomeFonte nome : {TNomeFonte::nfArial, TNomeFonte::nfTimesNewRoman, TNomeFonte::nfCourierNew}) {
        // Bold is still on from above, which makes the key text wide. It is centred at 436 + 150 =
        // 586, and the frame ends at 429 + 311 = 740. With the 10 pixels kept free, half the text
        // may take 144, so the whole key must stay within 288 pixels in each family.
        danfe.Fonte.Nome = nome;
        doc = montar(danfe, n);
        const DisplayItem *chave = controle(doc.pages[0], u"rllChave"_s);
        const double largura = blocos::larguraTexto(chave->text(), chave->font);
        EXPECT_LE(436 + 150 + largura / 2 + 10, 429 + 311 + 1e-6);
    }
}

// On a pre-printed form, captions, titles and the issuer's name are already on the paper. They
// must be missing from the output, while the values of the invoice remain.
TEST_F(Retrato, FormularioContinuoImprimeSoOsDados)
{
    danfe.FormularioContinuo = true;
    const Document doc = montar(danfe, nota(1));
    const QStringList t = doc.pages[0].texts();
    for (const QString &impresso : {u"DANFE"_s, u"DOCUMENTO AUXILIAR DA"_s, u"0 - ENTRADA"_s, u"CHAVE DE ACESSO"_s,
                                    u"IDENTIFICAÇAO DO EMITENTE"_s, u"Mercearia São João Ltda"_s, u"NF-e"_s,
                                    u"DATA DE RECEBIMENTO"_s})
        EXPECT_FALSE(t.contains(impresso)) << impresso.toStdString();
    // The number keeps its prefix even here, because it is part of the value's text.
    EXPECT_EQ(textoDe(doc.pages[0], u"rllNumNF1"_s), u"Nº 000.001.234"_s);
    EXPECT_FALSE(textoDe(doc.pages[0], u"rllChave"_s).isEmpty());
    EXPECT_EQ(textoDe(doc.pages[0], u"rllNatOperacao"_s), u"VENDA DE MERCADORIA"_s);
}

// The same invoice is laid out for print and for PDF. Left-aligned values lose 10 pixels of width
// in the PDF, and a right-aligned one must not change, since its text is placed from the right
// edge.
TEST_F(Retrato, PDFEstreitaOsValoresAlinhadosAEsquerda)
{
    const TNFe &n = nota(1);
    const Document impresso = montar(danfe, n, false);
    const Document pdf = montar(danfe, n, true);
    for (const char16_t *nome : {u"rllNatOperacao", u"rllDestNome", u"rllInscricaoEstadual"})
        EXPECT_NEAR(px(controle(impresso.pages[0], QString::fromUtf16(nome))->rect.width()
                       - controle(pdf.pages[0], QString::fromUtf16(nome))->rect.width()),
                    10, 1e-6);
    EXPECT_NEAR(controle(impresso.pages[0], u"rllTotalNF"_s)->rect.width(),
                controle(pdf.pages[0], u"rllTotalNF"_s)->rect.width(), 1e-9)
        << "right-aligned values keep their width";
}

TEST_F(Retrato, LogoEMarcaDagua)
{
    // The folder and the picture in it are removed when this object goes out of scope, so it has
    // to live through the layouts that read the file.
    QTemporaryDir pasta;
    QImage imagem(120, 80, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    const QString arquivo = pasta.filePath(u"logo.png"_s);
    ASSERT_TRUE(imagem.save(arquivo));
    danfe.Logo = arquivo;
    danfe.MarcadAgua = arquivo;
    // Two pages are needed because the watermark is placed differently on the first page and on
    // the following one.
    const Document doc = montar(danfe, nota(80));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(controle(doc.pages[0], u"rliLogo"_s));
    const DisplayItem *marca1 = controle(doc.pages[0], u"rliMarcaDagua1"_s);
    const DisplayItem *marca2 = controle(doc.pages[1], u"rliMarcaDagua1"_s);
    ASSERT_TRUE(marca1 && marca2);
    // On page 1 the watermark is centred between the top of the item heading and the top of the
    // additional data.
    const double itens = banda(doc.pages[0], u"rlbCabecalhoItens"_s)->top;
    const double dados = banda(doc.pages[0], u"rlbDadosAdicionais"_s)->top;
    // The picture is fitted and centred in its box: the box's middle lies half way.
    EXPECT_NEAR(marca1->rect.center().y(), (itens + dados) / 2, 0.01);
    // Page 2 has no additional data to measure against, so the centre lies at a fixed 417 pixels
    // below the top margin.
    EXPECT_NEAR(marca2->rect.center().y(), danfe.MargemSuperior + blocos::mm(300 + 117), 0.01);
    danfe.ExpandeLogoMarca = true;
    danfe.ExpandeLogoMarcaConfig.Esquerda = 10;
    danfe.ExpandeLogoMarcaConfig.Topo = 5;
    // 200 by 90 is deliberately not the picture's 3:2 proportion: a logo that was merely fitted
    // could not reach both sizes, so the exact match proves the stretching.
    danfe.ExpandeLogoMarcaConfig.Largura = 200;
    danfe.ExpandeLogoMarcaConfig.Altura = 90;
    danfe.ExpandeLogoMarcaConfig.Esticar = true;
    const Document expandido = montar(danfe, nota(1));
    const DisplayItem *logo = controle(expandido.pages[0], u"rliLogo"_s);
    ASSERT_TRUE(logo);
    EXPECT_NEAR(px(logo->rect.width()), 200, 1e-6) << "stretched over the configured box";
    EXPECT_NEAR(px(logo->rect.height()), 90, 1e-6);
    EXPECT_EQ(textoDe(expandido.pages[0], u"rlmEmitente"_s), QString()) << "the logo takes the name's place";
    danfe.ExpandeLogoMarca = false;
    // A path to a missing file and a string that is no picture at all must both lead to a page
    // without that image, and the document must still be built.
    danfe.MarcadAgua = pasta.filePath(u"nao-existe.png"_s);
    danfe.Logo = u"isto não é uma imagem"_s;
    const Document semImagens = montar(danfe, nota(1));
    EXPECT_FALSE(controle(semImagens.pages[0], u"rliMarcaDagua1"_s));
    EXPECT_FALSE(controle(semImagens.pages[0], u"rliLogo"_s));
}

} // namespace
