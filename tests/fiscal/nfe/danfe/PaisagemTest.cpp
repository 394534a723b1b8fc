// The A4 landscape DANFE of the banded component, read from its display list.
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/danfe/LeiturasDoPdf.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// Prints go to `saida` instead of a device or file, and the tests measure positions and texts in
// the captured document. Settings on `danfe` and the `preparar` hook have to be in place before
// `imprimir` is called.
class Paisagem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetSaida(&saida);
        danfe.SetVIVoNFe(&componente);
        danfe.SetTipoDANFE(TVIVoTipoImpressao::tiPaisagem);
    }

    // Adds a fresh note with `itens` items, numbered 700 + itens, prints it and returns the
    // captured document. The reference points into the list of jobs in `saida`, so take a new one
    // after each print instead of holding on to an earlier one.
    const vx::report::Document &imprimir(int itens)
    {
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, 700 + itens, itens);
        // Kept for checks that need the printed note afterwards, such as computing its contingency
        // key.
        nfe = &n;
        // Runs after the standard filling, so a test can override what that put in, and before the
        // print, so the changes reach the page.
        preparar(n);
        danfe.ImprimirDANFE(&n);
        EXPECT_FALSE(saida.trabalhos.isEmpty());
        return saida.trabalhos.last().doc;
    }

    // Does nothing by default, which lets a test call `imprimir` without preparing anything. Once
    // set, it applies to each later print of the same test.
    std::function<void(TNFe &)> preparar = [](TNFe &) {};
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    SaidaDeTeste saida;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
    // Null until the first `imprimir`.
    TNFe *nfe = nullptr;
};

// Looks up a control that must exist. A missing one is recorded as a failure, and the caller gets
// a default item instead of a null pointer, so it can go on reading `rect` or `rotation`. Where
// absence is the expected result, call `controle` directly.
const vx::report::DisplayItem &item(const vx::report::DisplayPage &p, const QString &nome)
{
    // Static because the function returns a reference to it.
    static const vx::report::DisplayItem nenhum;
    const vx::report::DisplayItem *it = controle(p, nome);
    EXPECT_NE(it, nullptr) << nome.toStdString();
    return it ? *it : nenhum;
}

TEST_F(Paisagem, CanhotoSoNaPrimeiraPaginaECaixasAlargadasNaSegunda)
{
    // 90 items give note number 790, which the strip's text below shows as 000.000.790, and fill
    // more than one page.
    const vx::report::Document &doc = imprimir(90);
    ASSERT_GE(doc.pageCount(), 2);
    const vx::report::DisplayPage &p1 = doc.pages[0];
    const vx::report::DisplayPage &p2 = doc.pages[1];
    EXPECT_NEAR(p1.sizeMm.width(), 297, 0.01);
    // Fatal, since the next line dereferences the control.
    ASSERT_NE(controle(p1, u"CanhotoNumero"_s), nullptr);
    EXPECT_EQ(controle(p1, u"CanhotoNumero"_s)->rotation, 90);
    EXPECT_EQ(textoDe(p1, u"CanhotoNumero"_s), u"NF-e Nº 000.000.790 SÉRIE 1"_s);
    EXPECT_EQ(controle(p2, u"CanhotoNumero"_s), nullptr) << "the strip prints on page 1 only";
    // The header's boxes stand right of the strip on page 1 and take its room on page 2.
    const QRectF natureza1 = item(p1, u"NatOp"_s).rect, natureza2 = item(p2, u"NatOp"_s).rect;
    EXPECT_GT(natureza1.left(), item(p1, u"CanhotoNumero"_s).rect.right());
    EXPECT_LT(natureza2.left(), natureza1.left());
    EXPECT_GT(natureza2.width(), natureza1.width());
    // The items table gains from the freed room as well: its description column is wider on page
    // 2.
    const QRectF descricao1 = item(p1, u"ItemDescricaoProduto"_s).rect;
    const QRectF descricao2 = item(p2, u"ItemDescricaoProduto"_s).rect;
    EXPECT_GT(descricao2.width(), descricao1.width());
    // Box titles stand rotated in their column.
    const vx::report::DisplayItem &titulo = item(p1, u"TituloDESTINATÁRIO/REMETENTE"_s);
    EXPECT_EQ(titulo.rotation, 90);
}

TEST_F(Paisagem, CanhotoNoRodapeFicaADireita)
{
    // Moves the strip to the other side: it must begin beyond the middle of the sheet, with the
    // header's boxes to its left.
    danfe.PosCanhoto = TPosRecibo::prRodape;
    const vx::report::DisplayPage &p = imprimir(3).pages[0];
    EXPECT_GT(item(p, u"CanhotoNumero"_s).rect.left(), p.sizeMm.width() / 2);
    EXPECT_LT(item(p, u"NatOp"_s).rect.left(), item(p, u"CanhotoNumero"_s).rect.left());
}

TEST_F(Paisagem, OnzeDuplicatasEmTresLinhasDeCinco)
{
    // Eleven instalments a month apart, numbered 001 to 011. The hook is set before printing
    // because `imprimir` is what runs it.
    preparar = [](TNFe &n) {
        for (int i = 1; i <= 11; ++i) {
            TDupCollectionItem &d = n.Cobr.Dup.Add();
            d.nDup = u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
            d.dVenc = QDateTime(QDate(2026, 4, 1).addMonths(i), QTime());
            d.vDup = R("2.50");
        }
    };
    const vx::report::DisplayPage &p = imprimir(2).pages[0];
    // Slots are numbered from 1 across the rows: 1 to 5, 6 to 10, then 11 alone on the third.
    // Equal tops mean the same row, a greater top a lower one.
    auto topo = [&](int slot) { return item(p, u"Dup0_%1"_s.arg(slot)).rect.top(); };
    EXPECT_DOUBLE_EQ(topo(1), topo(5));
    EXPECT_GT(topo(6), topo(5));
    EXPECT_DOUBLE_EQ(topo(6), topo(10));
    EXPECT_GT(topo(11), topo(10));
    // Numbers must follow the slots in order, so slot 7 reads 007.
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(textoDe(p, u"Dup0_%1"_s.arg(i)), u"%1"_s.arg(i, 3, 10, QLatin1Char('0')));
    // Three rows of five end at slot 15; a sixteenth would mean a fourth row.
    EXPECT_EQ(controle(p, u"Dup0_16"_s), nullptr);
}

struct CasoColunas
{
    const char *nome;
    bool percentual;
    bool liquido;
    // The two headings that must both appear. With the net total on, these are the discount and
    // the net value, so the field names don't match the columns in that row.
    const char16_t *total;
    const char16_t *desconto;
};

TEST_F(Paisagem, TitulosDeTotalEDescontoEColunasExtras)
{
    // The four combinations of the two settings. The last one expects the same headings as the
    // percentage alone, so the percentage wins when both are on.
    const CasoColunas casos[] = {
        {"valor", false, false, u"VALOR TOTAL", u"VALOR DESCONTO"},
        {"total líquido", false, true, u"VALOR DESCONTO", u"VALOR LÍQUIDO"},
        {"percentual", true, false, u"VALOR TOTAL", u"PERC.(%) DESCONTO"},
        // A percentage never shows the net total, for this print only.
        {"percentual e líquido", true, true, u"VALOR TOTAL", u"PERC.(%) DESCONTO"},
    };
    danfe.SetExibeEAN(true);
    for (const CasoColunas &c : casos) {
        SCOPED_TRACE(c.nome);
        danfe.ImprimeDescPorPercentual = c.percentual;
        danfe.ImprimeTotalLiquido = c.liquido;
        const vx::report::DisplayPage &p = imprimir(1).pages[0];
        // Headings wrap in their narrow columns: compare their words.
        QStringList t;
        // A heading broken over lines becomes one with single spaces. The list is then searched
        // for whole entries, so a heading that merely contains the expected words doesn't count.
        for (const QString &titulo : textosDaBanda(p, u"CabecalhoItens"_s))
            t << titulo.simplified();
        EXPECT_TRUE(t.contains(QString::fromUtf16(c.total))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf16(c.desconto))) << t.join(u'|').toStdString();
        EXPECT_TRUE(t.contains(u"EAN"_s));
        // Expected in all four cases, whatever the discount settings are.
        EXPECT_TRUE(t.contains(u"BASE CALC ICMS S.T."_s));
        EXPECT_TRUE(t.contains(u"VALOR ICMS S.T."_s));
        // The print may ignore the net total when a percentage is asked for, but it must not
        // switch the shop's setting off.
        EXPECT_EQ(danfe.ImprimeTotalLiquido, c.liquido) << "the setting is the shop's, left as it was";
    }
}

// --- Rotated titles of the instalment, payment and additional-data boxes ------------

struct CasoTitulos
{
    // Used for instalments and payments alike, so both boxes grow together.
    int entradas;
    bool expande;
    // The texts include their line breaks, which the comparison keeps.
    const char16_t *duplicata;
    const char16_t *pagamento;
    const char16_t *adicionais;
};

TEST_F(Paisagem, TitulosGiradosDasGradesEDosDadosAdicionais)
{
    // Up to five entries the narrow box takes the short titles; from the sixth on the full words
    // are expected. The values 5 and 6 sit on either side of that change. Expansion of the
    // additional data is on in the third row alone, where its title shortens to ADIC.
    const CasoTitulos casos[] = {
        {1, false, u"DUPL", u"PAGT", u"DADOS\nADICIONAIS"},
        {5, false, u"DUPL", u"PAGT", u"DADOS\nADICIONAIS"},
        {6, true, u"DUPLICATA", u"PAGAMENTO", u"DADOS\nADIC."},
        {11, false, u"DUPLICATA", u"PAGAMENTO", u"DADOS\nADICIONAIS"},
    };
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipQuadro;
    for (const CasoTitulos &c : casos) {
        SCOPED_TRACE(c.entradas);
        danfe.ExpandirDadosAdicionaisAuto = c.expande;
        // `c` is captured by reference, which holds because the hook runs within the same round of
        // the loop. Each round replaces the previous hook.
        preparar = [&c](TNFe &n) {
            // Removes the payments the standard filling may have left, so that their number is
            // exactly `entradas`.
            n.pag.Clear();
            for (int i = 1; i <= c.entradas; ++i) {
                TDupCollectionItem &d = n.Cobr.Dup.Add();
                d.nDup = u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
                d.dVenc = QDateTime(QDate(2026, 4, 1).addMonths(i), QTime());
                d.vDup = R("2.50");
                TpagCollectionItem &p = n.pag.Add();
                p.tPag = TpcnFormaPagamento::fpDinheiro;
                p.vPag = R("2.50");
            }
        };
        const vx::report::Document &doc = imprimir(2);
        // For each title: its control, the expected text, the band it must belong to and the first
        // cell it has to stand beside.
        const struct
        {
            const char16_t *nome;
            const char16_t *texto;
            const char16_t *banda;
            const char16_t *primeiraCelula;
        } titulos[] = {{u"rllFatura", c.duplicata, u"Duplicatas", u"Dup0_1"},
                       {u"rllPagamento", c.pagamento, u"Pagamentos", u"Pag0_1"},
                       {u"TituloDadosAdicionais", c.adicionais, u"DadosAdicionais", u"LegendaInformacoes"}};
        for (const auto &t : titulos) {
            // The additional data close the items, on their last page.
            const vx::report::DisplayPage &p =
                QStringView(t.banda) == u"DadosAdicionais" ? doc.pages.last() : doc.pages.first();
            const QString nome = QString::fromUtf16(t.nome);
            SCOPED_TRACE(nome.toStdString());
            EXPECT_EQ(textoDe(p, nome), QString::fromUtf16(t.texto));
            EXPECT_EQ(item(p, nome).rotation, 90);
            // In the column at the box's left, beside its cells, not above them.
            EXPECT_LT(item(p, nome).rect.right(), item(p, QString::fromUtf16(t.primeiraCelula)).rect.left());
            // With the check above it, this places the title left of the first cell and reaching
            // below that cell's top, so it can't be a heading over the box.
            EXPECT_GT(item(p, nome).rect.bottom(), item(p, QString::fromUtf16(t.primeiraCelula)).rect.top());
            // Also listed among the band's own texts, not just found somewhere on the page.
            EXPECT_TRUE(textosDaBanda(p, QString::fromUtf16(t.banda)).contains(QString::fromUtf16(t.texto)));
        }
        for (const QString &texto : {u"FATURA / DUPLICATAS"_s, u"PAGAMENTO"_s, u"DADOS ADICIONAIS"_s}) {
            // Instalments and payments are read from the first page, the additional data from the
            // last, the same pages as in the loop above.
            const QStringList todos = textosDaBanda(doc.pages.first(), u"Duplicatas"_s) +
                                      textosDaBanda(doc.pages.first(), u"Pagamentos"_s) +
                                      textosDaBanda(doc.pages.last(), u"DadosAdicionais"_s);
            // The count compares whole texts. PAGAMENTO is also the rotated title from six entries
            // on, so exactly one is allowed then; with fewer, the title is PAGT and the count must
            // be zero.
            EXPECT_EQ(todos.count(texto), texto == u"PAGAMENTO" && c.entradas >= 6 ? 1 : 0)
                << "no title printed unrotated above the box: " << texto.toStdString();
        }
    }
}

// --- Status of the document ---------------------------------------------------------

struct CasoEstado
{
    const char *nome;
    int cStat;
    TVIVoTipoEmissao emissao;
    TVIVoTipoAmbiente ambiente;
    // Set on the printing component, apart from the status code in the note. The cases with code
    // 135 differ in this flag: both print the red text, but the stamp band appears only with the
    // flag on.
    bool cancelada;
    QString nProt;
    // Goes into the component's `Protocolo`. On a normal note, 999 replaces the note's own number
    // and time. For an EPEC note, 123 is shown while the note has no protocol and gives way once
    // it is authorised.
    QString protocoloDoComponente;
    QString textoVermelho;    // empty: none printed
    QString legendaProtocolo; // empty: hidden
    QString protocolo;        // "contingência": the 36 digits in groups of four
    QString carimbo;          // empty: no stamp band
    QString linhaHomologacao; // empty: none
    QString aviso;            // the contingency notice, empty: none
    // Whether the line about checking authenticity has text. The rejected note keeps it, while the
    // unsent ones and the FS-DA one don't.
    bool autenticidade;
};

const QString Uso = u"PROTOCOLO DE AUTORIZAÇÃO DE USO"_s;
// Protocol number followed by its date and time, as printed in one control.
const QString Autorizado = u"135260000123456 16/03/2026 10:31:02"_s;
const QString Homologacao = u"AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"_s;
const QString AvisoPadrao = u"DANFE em Contingência - Impresso em decorrência de problemas técnicos"_s;
const QString AvisoEPEC = u"DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"_s;
constexpr auto Producao = TVIVoTipoAmbiente::taProducao;
constexpr auto Teste = TVIVoTipoAmbiente::taHomologacao;

// `Paisagem` is already a gtest fixture, so only the parameter interface is added. Deriving from
// TestWithParam would bring in the Test base a second time.
class EstadoNaPaisagem : public Paisagem, public ::testing::WithParamInterface<CasoEstado>
{
};

TEST_P(EstadoNaPaisagem, TextoVermelhoProtocoloCarimboEAvisos)
{
    const CasoEstado &c = GetParam();
    preparar = [&c](TNFe &n) {
        n.procNFe.cStat = c.cStat;
        // The same rejection reason goes into every case, yet only the rejected one expects it in
        // red. The other rows thereby check that it isn't printed in that control.
        n.procNFe.xMotivo = u"Rejeição: Duplicidade de NF-e"_s;
        n.procNFe.nProt = c.nProt;
        n.Ide.tpEmis = c.emissao;
        n.Ide.tpAmb = c.ambiente;
    };
    danfe.Cancelada = c.cancelada;
    danfe.Protocolo = c.protocoloDoComponente;
    // Long enough for a second page, because the marks have to repeat there and not just on the
    // first.
    const vx::report::Document &doc = imprimir(90);
    ASSERT_GE(doc.pageCount(), 2);
    for (int pagina = 0; pagina < 2; ++pagina) {
        SCOPED_TRACE(pagina + 1);
        const vx::report::DisplayPage &p = doc.pages[pagina];
        EXPECT_EQ(textoDe(p, u"rllXmotivo"_s), c.textoVermelho);
        // The colour matters only where the control was printed; whether it should be there is
        // settled by the text comparison above.
        if (const vx::report::DisplayItem *vermelho = controle(p, u"rllXmotivo"_s))
            EXPECT_EQ(vermelho->color, QColor(Qt::red));
        const QStringList cabecalho = textosDaBanda(p, u"Cabecalho"_s);
        // Each of the three captions must be present exactly when it is the expected one. An empty
        // expectation therefore rules out all three.
        for (const QString &legenda : {Uso, u"DADOS DA NF-E"_s, u"NÚMERO DE REGISTRO DO EPEC"_s})
            EXPECT_EQ(cabecalho.contains(legenda), legenda == c.legendaProtocolo) << legenda.toStdString();
        QString protocolo = c.protocolo;
        // The word is a marker in the table, not printed text: the contingency key depends on the
        // note, so it's computed here from the one `imprimir` kept.
        if (protocolo == u"contingência")
            protocolo = vx::dfe::FormatarChaveAcesso(componente.GerarChaveContingencia(*nfe));
        EXPECT_EQ(textoDe(p, u"Memo25"_s), protocolo);
        EXPECT_EQ(bandas(p).contains(u"rlbCanceladaDenegada"_s), !c.carimbo.isEmpty());
        EXPECT_EQ(textoDe(p, u"RLLCanceladaDenegada"_s), c.carimbo);
        EXPECT_EQ(textoDe(p, u"rllAvisoContingencia"_s), c.aviso);
        // Derived from the emission type instead of being a column in the table. Of the types
        // listed there, FS-DA alone calls for the second barcode; EPEC and SVC-AN must print
        // without it.
        const bool segundoCodigo =
            c.emissao == TVIVoTipoEmissao::teContingencia || c.emissao == TVIVoTipoEmissao::teFSDA;
        EXPECT_EQ(controle(p, u"CodigoBarrasContingencia"_s) != nullptr, segundoCodigo);
        EXPECT_EQ(!textoDe(p, u"ConsultaAutenticidade"_s).isEmpty(), c.autenticidade);
        // The template's marks over the items are not the banded layout's.
        EXPECT_EQ(controle(p, u"Mensagem0"_s), nullptr);
    }
    // The test line stands in the additional data, on the page that has it.
    const vx::report::DisplayPage &ultima = doc.pages.last();
    EXPECT_EQ(textoDe(ultima, u"rllHomologacao"_s), c.linhaHomologacao);
    // Searched over the whole document, so neither phrase may turn up in any band or on any page.
    for (const QString &t : textos(doc)) {
        EXPECT_FALSE(t.contains(u"NÃO PROTOCOLADA"_s)) << t.toStdString();
        EXPECT_FALSE(t.contains(u"Sem Autorização de Uso"_s)) << t.toStdString();
    }
}

// Neighbouring rows mostly differ in one thing, which shows what drives each mark. Codes 101, 135
// and 155 all count as cancelled, and 150 prints like an authorised note. The unsent note has the
// same red text in production and in test, with only the test line added. Code 110 brings the
// stamp without the `Cancelada` flag.
INSTANTIATE_TEST_SUITE_P(
    DANFe, EstadoNaPaisagem,
    ::testing::Values(
        CasoEstado{"autorizada", 100, TVIVoTipoEmissao::teNormal, Producao, false, u"135260000123456"_s, {}, {}, Uso,
                   Autorizado, {}, {}, {}, true},
        CasoEstado{"autorizada fora de prazo", 150, TVIVoTipoEmissao::teNormal, Teste, false, u"135260000123456"_s,
                   {}, {}, Uso, Autorizado, {}, Homologacao, {}, true},
        CasoEstado{"protocolo do componente", 100, TVIVoTipoEmissao::teNormal, Producao, false,
                   u"135260000123456"_s, u"999"_s, {}, Uso, u"999"_s, {}, {}, {}, true},
        CasoEstado{"cancelada 101", 101, TVIVoTipoEmissao::teNormal, Producao, false, u"135260000123456"_s, {},
                   u"NF-e CANCELADA"_s, Uso, Autorizado, {}, {}, {}, true},
        CasoEstado{"cancelada 135", 135, TVIVoTipoEmissao::teNormal, Producao, false, u"135260000123456"_s, {},
                   u"NF-e CANCELADA"_s, Uso, Autorizado, {}, {}, {}, true},
        CasoEstado{"cancelada 155", 155, TVIVoTipoEmissao::teNormal, Teste, false, u"135260000123456"_s, {},
                   u"NF-e CANCELADA"_s, Uso, Autorizado, {}, Homologacao, {}, true},
        CasoEstado{"marcada cancelada", 135, TVIVoTipoEmissao::teNormal, Producao, true, u"135260000123456"_s, {},
                   u"NF-e CANCELADA"_s, Uso, Autorizado, u"NF-e CANCELADA"_s, {}, {}, true},
        CasoEstado{"denegada", 110, TVIVoTipoEmissao::teNormal, Producao, false, u"135260000123456"_s, {},
                   u"NF-e DENEGADA"_s, Uso, Autorizado, u"NF-e DENEGADA"_s, {}, {}, true},
        CasoEstado{"não enviada em produção", 0, TVIVoTipoEmissao::teNormal, Producao, false, {}, {},
                   u"NF-E NÃO ENVIADA PARA SEFAZ"_s, {}, {}, {}, {}, {}, false},
        CasoEstado{"não enviada em homologação", 0, TVIVoTipoEmissao::teNormal, Teste, false, {}, {},
                   u"NF-E NÃO ENVIADA PARA SEFAZ"_s, {}, {}, {}, Homologacao, {}, false},
        CasoEstado{"rejeitada", 204, TVIVoTipoEmissao::teNormal, Producao, false, {}, {},
                   u"Rejeição: Duplicidade de NF-e"_s, {}, {}, {}, {}, {}, true},
        CasoEstado{"FS-DA", 0, TVIVoTipoEmissao::teFSDA, Producao, false, {}, {}, {}, u"DADOS DA NF-E"_s,
                   u"contingência"_s, {}, {}, AvisoPadrao, false},
        CasoEstado{"EPEC sem protocolo", 0, TVIVoTipoEmissao::teDPEC, Teste, false, {}, u"123"_s, {},
                   u"NÚMERO DE REGISTRO DO EPEC"_s, u"123"_s, {}, Homologacao, AvisoEPEC, true},
        CasoEstado{"EPEC com protocolo", 100, TVIVoTipoEmissao::teDPEC, Producao, false, u"135260000123456"_s,
                   u"123"_s, {}, Uso, Autorizado, {}, {}, {}, true},
        CasoEstado{"SVC-AN", 100, TVIVoTipoEmissao::teSVCAN, Producao, false, u"135260000123456"_s, {}, {}, Uso,
                   Autorizado, {}, {}, AvisoPadrao, true}));

// What a shop sees on paper: the marks read back from the PDF.
TEST_F(Paisagem, EstadoNoPDF)
{
    struct Caso
    {
        const char *nome;
        int cStat;
        TVIVoTipoAmbiente ambiente;
        QString esperado;
        // A text that must not appear. The test case uses one with a line break in it, so the
        // PDF's text is compared as read, without collapsing its white space.
        QString ausente;
    };
    const Caso casos[] = {
        {"cancelada", 135, Producao, u"NF-e CANCELADA"_s, u"NFE CANCELADA"_s},
        {"não enviada", 0, Teste, u"NF-E NÃO ENVIADA PARA SEFAZ"_s, u"Sem Autorização de Uso"_s},
        {"homologação", 100, Teste, Homologacao, u"SEM VALOR FISCAL\nSEM VALOR FISCAL"_s},
    };
    danfe.SetPathPDF(PastaDosPdfs());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Builds the note directly instead of through `imprimir`, which captures a display list
        // and writes no PDF.
        TNFe &n = componente.AdicionarNota();
        preencherNFe(n, 880 + c.cStat, 3);
        n.procNFe.cStat = c.cStat;
        // An unsent note has no protocol, so the one the filling may have given it is cleared.
        if (c.cStat == 0)
            n.procNFe.nProt.clear();
        n.Ide.tpAmb = c.ambiente;
        // The status code keeps the files apart: 135, 0 and 100 each leave their own PDF.
        danfe.SetNomeDocumento(u"paisagem-estado-%1"_s.arg(c.cStat));
        danfe.ImprimirDANFEPDF(&n);
        bool ok = false;
        const QString texto = vx::test::runTool(u"pdftotext"_s, {u"-raw"_s, danfe.ArquivoPDF(), u"-"_s}, &ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(texto.contains(c.esperado)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(c.ausente)) << texto.toStdString();
    }
}

} // namespace
