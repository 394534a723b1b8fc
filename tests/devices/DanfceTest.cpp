// The DANFCe and its sibling prints on the receipt printer: golden tagged
// texts and bytes per case (tests/devices/data/danfce-*), and the layout
// rules one by one.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "core/util/IniFile.h"
#include "devices/escpos/TVIVoNFeDANFeESCPOS.h"
#include "fiscal/nfe/model/NFe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vx::test {
namespace {

using namespace vx::devices;
using nfe::TNFe;
using D = TVIVoNFeDANFeESCPOS;

// The text must be a valid number with a point as the decimal separator, because the parsed result
// is dereferenced without a test.
Currency reais(const char *valor) { return *Currency::parseInvariant(QString::fromLatin1(valor)); }

// A counter NFC-e of two items, paid in cash and by card, authorised.
void preencherNota(TNFe &n)
{
    // The 44 digits after "NFe" repeat fields set below: state 43, year and month 2501, the
    // issuer's CNPJ, model 65, series 001 and number 000000123. Change them together, and the QR
    // code text with them.
    n.infNFe.ID = QStringLiteral("NFe43250112345678000190650010000001231000001234");
    n.Ide.cUF = 43;
    n.Ide.modelo = 65;
    n.Ide.serie = 1;
    n.Ide.nNF = 123;
    n.Ide.dEmi = QDateTime(QDate(2025, 1, 15), QTime(10, 30, 0));
    n.Ide.tpAmb = nfe::TVIVoTipoAmbiente::taProducao;
    n.Ide.tpEmis = nfe::TVIVoTipoEmissao::teNormal;
    n.Emit.CNPJCPF = QStringLiteral("12345678000190");
    n.Emit.xNome = QStringLiteral("Padaria São João Ltda");
    n.Emit.xFant = QStringLiteral("Padaria São João");
    n.Emit.IE = QStringLiteral("0960123456");
    n.Emit.EnderEmit.xLgr = QStringLiteral("Rua das Acácias");
    n.Emit.EnderEmit.nro = QStringLiteral("120");
    n.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
    n.Emit.EnderEmit.xMun = QStringLiteral("Porto Alegre");
    n.Emit.EnderEmit.UF = QStringLiteral("RS");
    n.Emit.EnderEmit.CEP = 90010000;
    n.Emit.EnderEmit.fone = QStringLiteral("5132345678");
    auto &a = n.Det.New();
    a.Prod.nItem = 1;
    a.Prod.cProd = QStringLiteral("101");
    a.Prod.cEAN = QStringLiteral("SEM GTIN");
    a.Prod.xProd = QStringLiteral("Pão francês");
    a.Prod.qCom = reais("10");
    a.Prod.uCom = QStringLiteral("UN");
    // Unit prices use the Decimal type and amounts use Currency. The line total is given, not
    // computed: 10 × 0.80 = 8.
    a.Prod.vUnCom = *nfe::Decimal::parse(u"0.8");
    a.Prod.vProd = reais("8");
    auto &b = n.Det.New();
    b.Prod.nItem = 2;
    b.Prod.cProd = QStringLiteral("202");
    b.Prod.cEAN = QStringLiteral("7891234567895");
    // The tag inside the name is deliberate: it has to print as text, and the golden cases check
    // that no drawer command comes out.
    b.Prod.xProd = QStringLiteral("Café <abre_gaveta> torrado 500g");
    b.Prod.qCom = reais("1.5");
    b.Prod.uCom = QStringLiteral("PC");
    b.Prod.vUnCom = *nfe::Decimal::parse(u"7");
    b.Prod.vProd = reais("10.5");
    b.Prod.vDesc = reais("0.5");
    // The bar separates lines: this prints as two lines below the item.
    b.infAdProd = QStringLiteral("Moagem fina|Validade 6 meses");
    // The totals have to agree with the items and payments: 8 + 10.50 = 18.50, less 0.50 is 18,
    // and 20 paid leaves 2 in change.
    n.Total.ICMSTot.vProd = reais("18.5");
    n.Total.ICMSTot.vDesc = reais("0.5");
    n.Total.ICMSTot.vNF = reais("18");
    n.Total.ICMSTot.vTotTrib = reais("3.21");
    auto &p1 = n.pag.New();
    p1.tPag = nfe::TpcnFormaPagamento::fpDinheiro;
    p1.vPag = reais("10");
    auto &p2 = n.pag.New();
    p2.tPag = nfe::TpcnFormaPagamento::fpCartaoCredito;
    p2.tBand = nfe::TpcnBandeiraCartao::bcVisa;
    p2.vPag = reais("10");
    n.pag.vTroco = reais("2");
    n.InfAdic.infCpl = QStringLiteral("Volte sempre|Caixa 01");
    // The bars in this address belong to the data and must reach the paper unchanged, unlike those
    // in the additional information.
    n.infNFeSupl.qrCode = QStringLiteral(
        "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43250112345678000190650010000001231000001234|2|1|1|"
        "5C3B1F3E2A9D0E7F4B6C8A1D2E3F4A5B6C7D8E9F");
    n.infNFeSupl.urlChave = QStringLiteral("www.sefaz.rs.gov.br/nfce/consulta");
    n.procNFe.nProt = QStringLiteral("143250000012345");
    n.procNFe.dhRecbto = QDateTime(QDate(2025, 1, 15), QTime(10, 30, 5));
}

// Holds everything one print needs. After aplicarCaso, fonte points at the three documents and
// danfe points at fonte, all inside the same object, so it must not be copied or moved from then
// on. The declaration order has danfe destroyed first and the documents last.
struct Preparo
{
    TNFe nota;
    TEventoDANFCe evento;
    TInutilizacaoDANFCe inutilizacao;
    TFonteDANFCeSimples fonte;
    D danfe;
};

// The document and options a case names in its "caso.ini".
void aplicarCaso(const IniFile &ini, Preparo &p, TVIVoPosPrinter &impressora)
{
    // Options come from the section "danfce". A switch is on only when its value is "1", so an
    // empty IniFile gives the base document with the optional layouts off.
    auto valor = [&](const char *chave) { return ini.value(QStringLiteral("danfce"), QLatin1String(chave)); };
    auto ligado = [&](const char *chave) { return valor(chave) == QLatin1String("1"); };
    preencherNota(p.nota);
    const QString doc = valor("documento");
    if (doc == QLatin1String("homologacao"))
        p.nota.Ide.tpAmb = nfe::TVIVoTipoAmbiente::taHomologacao;
    // A note issued off line has no authorisation yet, so its protocol number and receipt time are
    // cleared.
    if (doc == QLatin1String("contingencia")) {
        p.nota.Ide.tpEmis = nfe::TVIVoTipoEmissao::teOffLine;
        p.nota.procNFe.nProt.clear();
        p.nota.procNFe.dhRecbto = QDateTime();
    }
    if (doc == QLatin1String("cpf")) {
        p.nota.Dest.CNPJCPF = QStringLiteral("12345678909");
        // Free text from the customer's side also carries a tag, here the one for a full cut.
        p.nota.Dest.xNome = QStringLiteral("Maria <corte_total> da Silva");
        p.nota.Dest.EnderDest.xLgr = QStringLiteral("Av. Ipiranga");
        p.nota.Dest.EnderDest.nro = QStringLiteral("500");
        p.nota.Dest.EnderDest.xMun = QStringLiteral("Porto Alegre");
        p.nota.Dest.EnderDest.UF = QStringLiteral("RS");
    }
    p.danfe.PosPrinter = &impressora;
    p.danfe.VIVoNFe = &p.fonte;
    p.danfe.Sistema = QStringLiteral("Vendrix");
    p.danfe.Site = QStringLiteral("www.vendrix.com.br");
    p.danfe.ViaConsumidor = true;
    p.danfe.ImprimeNomeFantasia = ligado("nomeFantasia");
    p.danfe.ImprimeQRCodeLateral = ligado("ladoALado");
    p.danfe.ImprimeLogoLateral = ligado("ladoALado");
    p.danfe.setImprimeEmUmaLinha(ligado("umaLinha"));
    p.fonte.Nota = &p.nota;
    // The event and the voided number range are filled in whatever the case prints; the caller
    // decides which of them is used.
    p.evento.tpEvento = QStringLiteral("110111");
    p.evento.descricao = QStringLiteral("Cancelamento");
    p.evento.dhEvento = QDateTime(QDate(2025, 1, 15), QTime(11, 0, 0));
    p.evento.verEvento = QStringLiteral("1.00");
    p.evento.xJust = QStringLiteral("Cliente desistiu da compra");
    p.evento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    p.evento.nProt = QStringLiteral("143250000012399");
    p.evento.dhRegEvento = QDateTime(QDate(2025, 1, 15), QTime(11, 0, 3));
    p.fonte.Evento = &p.evento;
    p.inutilizacao.cStat = 102;
    p.inutilizacao.xMotivo = QStringLiteral("Inutilização de número homologado");
    p.inutilizacao.xJust = QStringLiteral("Falha na numeração do sistema");
    p.inutilizacao.cUF = 43;
    p.inutilizacao.ano = 25;
    p.inutilizacao.serie = 1;
    // The voided range, 124 to 130, starts right after the base note's number 123.
    p.inutilizacao.nNFIni = 124;
    p.inutilizacao.nNFFin = 130;
    p.inutilizacao.dhRecbto = QDateTime(QDate(2025, 1, 16), QTime(9, 0, 0));
    p.inutilizacao.nProt = QStringLiteral("143250000012400");
    p.fonte.Inut = &p.inutilizacao;
}

class DanfceGolden : public ::testing::TestWithParam<QString>
{
};

// Each folder is one case: its caso.ini picks the model, the width, the document and the kind of
// print. The tagged text is compared separately from the bytes, so a difference can be traced
// either to the layout or to the translation into commands.
TEST_P(DanfceGolden, TaggedTextAndBytes)
{
    const QString pasta = QStringLiteral(VX_DEVICES_TEST_DATA "/") + GetParam();
    const IniFile ini = IniFile::load(pasta + QStringLiteral("/caso.ini"));
    ScopedHome home;
    // The write-only port keeps the printer from asking questions, so no answers have to be queued
    // for a case.
    ImpressoraGravada g(TVIVoPosPrinterModelo(ini.value(QStringLiteral("caso"), QStringLiteral("modelo")).toInt()),
                        QStringLiteral("LPT1"));
    g.p.ColunasFonteNormal = ini.value(QStringLiteral("caso"), QStringLiteral("colunas"), QStringLiteral("48")).toInt();
    // What the buffer held when it went to print: the tagged text of the case.
    QStringList ultimoBuffer;
    // The component's own handler is wrapped and not replaced, since it is what reacts to the
    // buffer's growth. The copy is taken before calling it, because it may print and empty the
    // buffer. Empty states are skipped; otherwise the final clearing would wipe the text just
    // captured.
    auto original = g.p.Buffer.OnChange;
    g.p.Buffer.OnChange = [&] {
        if (g.p.Buffer.Count() > 0)
            ultimoBuffer = g.p.Buffer.Linhas();
        original();
    };
    // Created after the printer and so destroyed before it, which suits the pointer that danfe
    // keeps to it.
    auto preparo = std::make_unique<Preparo>();
    aplicarCaso(ini, *preparo, g.p);
    // A case that names no kind of print, or an unknown one, prints the DANFCe itself.
    const QString impressao = ini.value(QStringLiteral("danfce"), QStringLiteral("impressao"), QStringLiteral("danfe"));
    g.p.Ativar();
    if (impressao == QLatin1String("evento"))
        preparo->danfe.ImprimirEVENTO();
    else if (impressao == QLatin1String("inutilizacao"))
        preparo->danfe.ImprimirINUTILIZACAO();
    else if (impressao == QLatin1String("cupomverde"))
        preparo->danfe.ImprimirCupomVerde(preparo->nota.infNFeSupl.qrCode, QStringLiteral("Obrigado, volte sempre!"));
    else
        preparo->danfe.ImprimirDANFE();

    const QByteArray texto = ultimoBuffer.join(u'\n').toUtf8();
    compararComEsperado(pasta + QStringLiteral("/entrada.txt"), texto, false);
    compararComEsperado(pasta + QStringLiteral("/esperado.bin"), g.tudo(), true);
    // A voided number range has no QR code, so that case is left out of the check.
    if (impressao != QLatin1String("inutilizacao")) {
        // The QR payload on paper is the document's qrCode.
        compararComEsperado(pasta + QStringLiteral("/qrcode.txt"), preparo->nota.infNFeSupl.qrCode.toUtf8(), false);
        // The three bytes are the last parameters of the command that stores QR data, and the data
        // follows at once. Searching for both together shows that the payload arrives in one piece
        // and unaltered.
        EXPECT_TRUE(g.tudo().contains(hex("31 50 30") + preparo->nota.infNFeSupl.qrCode.toLatin1()));
    }
    EXPECT_FALSE(g.tudo().contains(hex("1B 70"))) << "a product name opened the drawer";
    // The expectations do not stop the test, so the bytes are written out for a case that differs
    // too.
    writeArtifact(QStringLiteral("devices"), GetParam() + QStringLiteral(".bin"), g.tudo());
}

// A new folder named danfce-* becomes a case without any change here. Hyphens turn into
// underscores because GoogleTest does not accept them in test names.
INSTANTIATE_TEST_SUITE_P(Casos, DanfceGolden, ::testing::ValuesIn(pastasDeCasos(QStringLiteral("danfce-*"))), [](const auto &info) {
    QString n = info.param;
    n.replace(u'-', u'_');
    return n.toStdString();
});

// ---------------------------------------------------------------- rules

TEST(DanfceTexto, WrapSpreadAndPadding)
{
    // "um dois" takes 7 of the 8 columns, and " tres" would make 12, so the line breaks at the
    // space.
    EXPECT_EQ(D::Wrap(QStringLiteral("um dois tres quatro"), 8), QStringLiteral("um dois\ntres\nquatro"));
    // A word longer than the width is cut at the width; a width of 0, in the next check, turns
    // wrapping off and keeps the breaks already there.
    EXPECT_EQ(D::Wrap(QStringLiteral("abcdefghij"), 4), QStringLiteral("abcd\nefgh\nij"));
    EXPECT_EQ(D::Wrap(QStringLiteral("a\nb c"), 0), QStringLiteral("a\nb c"));
    // The parts take 5 + 5 columns, so 10 blanks fill the line up to 20.
    EXPECT_EQ(D::Spread(QStringLiteral("Total|18,00"), 20), QStringLiteral("Total          18,00"));
    // Three parts leave 5 blanks for two gaps, shared as 2 and 3: the odd one goes to the last
    // gap. A text with a single part is filled on the right.
    EXPECT_EQ(D::Spread(QStringLiteral("a|b|c"), 8), QStringLiteral("a  b   c"));
    EXPECT_EQ(D::Spread(QStringLiteral("sem"), 6), QStringLiteral("sem   "));
    EXPECT_EQ(D::PadL(QStringLiteral("-1,50"), 8), QStringLiteral("   -1,50"));
    EXPECT_EQ(D::Centre(QStringLiteral(" P "), 9, u'='), QStringLiteral("=== P ==="));
    // A number of 12 digits is filled with zeros on the left to the 14 of a CNPJ before the
    // separators go in.
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("345678000190")), QStringLiteral("00.345.678/0001-90"));
    EXPECT_EQ(FormatarCPF(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    // The pattern depends on the state; a text such as ISENTO passes through unchanged.
    EXPECT_EQ(FormatarIE(QStringLiteral("0960123456"), QStringLiteral("RS")), QStringLiteral("096/0123456"));
    EXPECT_EQ(FormatarIE(QStringLiteral("ISENTO"), QStringLiteral("SP")), QStringLiteral("ISENTO"));
    EXPECT_EQ(FormatarFone(QStringLiteral("51987654321")), QStringLiteral("(51)98765-4321"));
}

// One DANFCe of the base document, adjusted; `texto` is the tagged text printed.
struct Impressa
{
    // The constructor does the whole print, so a test only looks at the result. It applies the
    // base document first and ajustar last, which lets an adjustment override any option before
    // the port opens. An exception while printing leaves no object to examine.
    Impressa(const std::function<void(Preparo &, TVIVoPosPrinter &)> &ajustar, int colunas = 48,
             TVIVoPosPrinterModelo modelo = TVIVoPosPrinterModelo::ppEscPosEpson)
        : g(modelo, QStringLiteral("LPT1"))
    {
        g.p.ColunasFonteNormal = colunas;
        auto original = g.p.Buffer.OnChange;
        // The old handler is captured by value, since the local variable ends with the constructor
        // while the handler stays in the buffer. It also holds this, so the object must stay where
        // it was built.
        g.p.Buffer.OnChange = [this, original] {
            if (g.p.Buffer.Count() > 0)
                texto = g.p.Buffer.Linhas().join(u'\n');
            original();
        };
        aplicarCaso(IniFile(), p, g.p);
        // An empty function is allowed and stands for the unmodified document; calling it would
        // throw.
        if (ajustar)
            ajustar(p, g.p);
        g.p.Ativar();
        p.danfe.ImprimirDANFE();
    }
    // Declared ahead of g because the printer's handler writes into it, so it is destroyed after
    // the printer. p comes last and goes first, as its danfe points at the printer.
    QString texto;
    ImpressoraGravada g;
    Preparo p;
};

// The second line of an item fills the 42 columns exactly: 2 + 9 + 4 characters of text leave 27
// blanks, shared as 13 and 14 by the rule of Spread.
TEST(Danfce, WithoutCondensedFontOnFortyTwoColumns)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) { p.danfe.SuportaCondensado = false; }, 42);
    EXPECT_FALSE(r.texto.contains(QStringLiteral("<c>")));
    EXPECT_FALSE(r.texto.contains(QStringLiteral("<e>Valor")));
    // The compact second line: quantity, unit, " X ", unit value and total.
    EXPECT_TRUE(r.texto.contains(QStringLiteral("</ae>10") + QString(13, u' ') + QStringLiteral("UN X 0,80") +
                                 QString(14, u' ') + QStringLiteral("8,00")))
        << r.texto.toStdString();
}

// The discount stands both on the item and in the totals, so both are cleared to keep the document
// consistent.
TEST(Danfce, TotalsWithoutAdjustmentsInExpandedFont)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        p.nota.Det[1].Prod.vDesc = Currency();
        p.nota.Total.ICMSTot.vDesc = Currency();
    });
    EXPECT_TRUE(r.texto.contains(QStringLiteral("</ae><c><e>Valor total R$")));
    EXPECT_FALSE(r.texto.contains(QStringLiteral("Valor a Pagar R$")));
}

// The width of 64 is the condensed font's. Each adjustment has a line with its amount set right in
// 15 columns: "Desconto " and the amount take 24, which leaves 40 blanks. The net value stands on
// the last of these lines alone, hence the count of one.
TEST(Danfce, AdjustmentsShowTheNetValueOnTheLastLine)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        auto &pr = p.nota.Det[1].Prod;
        pr.vFrete = reais("1");
        pr.vOutro = reais("0.25");
    });
    const QString W = QString::number(64);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("</ae><c>Desconto ") + D::PadL(QStringLiteral("-0,50"), 15) + QString(64 - 24, u' ')));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("</ae><c>Frete ") + D::PadL(QStringLiteral("+1,00"), 15)));
    // vProd 10,50 - 0,50 + 0,25 + 1,00
    EXPECT_TRUE(r.texto.contains(D::Spread(QStringLiteral("Acréscimo ") + D::PadL(QStringLiteral("+0,25"), 15) +
                                               QStringLiteral("|11,25"),
                                           64)));
    EXPECT_EQ(r.texto.count(QStringLiteral("11,25")), 1);
}

// The component's vTroco steps in only when the document's change is zero. With both at zero the
// line is left out altogether.
TEST(Danfce, ChangeFromTheComponentWhenTheDocumentHasNone)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        p.nota.pag.vTroco = Currency();
        p.danfe.vTroco = reais("5");
    });
    EXPECT_TRUE(r.texto.contains(D::Spread(QStringLiteral("Troco R$|5,00"), 64)));
    const Impressa semTroco([](Preparo &p, TVIVoPosPrinter &) { p.nota.pag.vTroco = Currency(); });
    EXPECT_FALSE(semTroco.texto.contains(QStringLiteral("Troco")));
}

// The length decides the kind of number: 11 digits print as CPF and 14 as CNPJ. The base document
// has no customer, which gives the third text.
TEST(Danfce, ConsumerIdentification)
{
    const Impressa cpf([](Preparo &p, TVIVoPosPrinter &) { p.nota.Dest.CNPJCPF = QStringLiteral("12345678909"); });
    EXPECT_TRUE(cpf.texto.contains(QStringLiteral("CONSUMIDOR - CPF 123.456.789-09")));
    const Impressa cnpj([](Preparo &p, TVIVoPosPrinter &) { p.nota.Dest.CNPJCPF = QStringLiteral("12345678000190"); });
    EXPECT_TRUE(cnpj.texto.contains(QStringLiteral("CONSUMIDOR - CNPJ 12.345.678/0001-90")));
    const Impressa nenhum({});
    EXPECT_TRUE(nenhum.texto.contains(QStringLiteral("<c>CONSUMIDOR NÃO IDENTIFICADO")));
}

// Without formatting the number loses its zeros up to nine digits, while the series keeps its
// three.
TEST(Danfce, DocumentNumberFormatting)
{
    EXPECT_TRUE(Impressa({}).texto.contains(QStringLiteral("NFC-e nº 000000123 Série 001")));
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) { p.danfe.FormatarNumeroDocumento = false; });
    EXPECT_TRUE(r.texto.contains(QStringLiteral("NFC-e nº 123 Série 001")));
}

// The option is only a wish: on a model without page mode the print goes through with no page mode
// block.
TEST(Danfce, SideBySideNeedsPageMode)
{
    const Impressa lado([](Preparo &p, TVIVoPosPrinter &) { p.danfe.ImprimeQRCodeLateral = true; });
    EXPECT_TRUE(lado.texto.contains(QStringLiteral("<mp><mp_direcao>0</mp_direcao>")));
    const Impressa semModoPagina([](Preparo &p, TVIVoPosPrinter &) { p.danfe.ImprimeQRCodeLateral = true; }, 48,
                                            TVIVoPosPrinterModelo::ppEscZJiang);
    EXPECT_FALSE(semModoPagina.texto.contains(QStringLiteral("<mp>")));
}

// The refusal ends up in the log and does not stop the print, so the heading is still on paper.
TEST(Danfce, StoredLogoRefusedByTheModelLeavesOnlyTheLogoOut)
{
    // ZJiang takes no stored logo with the default key codes (32, 32).
    const Impressa r({}, 48, TVIVoPosPrinterModelo::ppEscZJiang);
    EXPECT_TRUE(r.g.tudo().contains("Documento Auxiliar"));
    EXPECT_TRUE(r.g.log.contains(QStringLiteral("TraduzirTag(</logo>): EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0")));
}

// With a limit of 15 lines the buffer would go out in the middle of the document, and a repeated
// print would hold only the rest. Both the heading and the site at the foot must therefore occur
// twice. The limit set by the caller has to be back in force afterwards.
TEST(Danfce, EveryCopyHoldsTheWholePrint)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &i) {
        p.danfe.NumCopias = 2;
        i.LinhasBuffer = 15; // as the data module configures its printer
    });
    EXPECT_EQ(r.g.tudo().count("Documento Auxiliar"), 2);
    EXPECT_EQ(r.g.tudo().count("www.vendrix.com.br"), 2);
    EXPECT_EQ(r.g.p.LinhasBuffer, 15);
}

TEST(Danfce, OneLineItemsDropADescriptionWithoutRoom)
{
    const Impressa r(
        [](Preparo &p, TVIVoPosPrinter &) {
            p.danfe.setImprimeEmUmaLinha(true);
            // The number and its blank take 4 columns, the code 41 and the quantity and values
            // with their blanks 19, together 64. Nothing is left for the description, so only the
            // blanks on either side of it remain.
            p.nota.Det[0].Prod.cProd = QString(41, u'9'); // the line is 64 long without the description
        },
        48);
    EXPECT_TRUE(r.texto.contains(QStringLiteral("</ae><c>001 ") + QString(41, u'9') + QStringLiteral("  10 UN X 0,80 8,00")))
        << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(QStringLiteral("Pão francês")));
    // The second item's additional information follows under the description column.
    EXPECT_TRUE(r.texto.contains(QStringLiteral("torrado 500g  1,50 PC X 7,00 10,50\n") + QString(8, u' ') +
                                 QStringLiteral("Moagem fina\n") + QString(8, u' ') + QStringLiteral("Validade 6 meses")))
        << r.texto.toStdString();
}

// Impressa cannot be used here, as its constructor would throw and leave nothing to inspect. The
// failure comes while the text is still being built, so nothing has reached the port, and the
// lines gathered so far must not head the next receipt.
TEST(Danfce, FailingPrintLeavesNothingForTheNext)
{
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, QStringLiteral("LPT1"));
    Preparo p;
    aplicarCaso(IniFile(), p, g.p);
    p.danfe.ImprimeQRCodeLateral = true;
    p.nota.infNFeSupl.qrCode = QString(700, u'A'); // too long for the side-by-side height table
    g.p.Ativar();
    try {
        p.danfe.ImprimirDANFE();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("QRCode muito grande"));
    }
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    EXPECT_TRUE(g.enviado.isEmpty());
}

// The checks run in a fixed order, and each step supplies the link the previous one lacked: the
// printer, then the source, then the note inside it. ImprimirCupomVerde needs the note even though
// its texts are passed as arguments.
TEST(Danfce, MissingLinksSayWhatIsMissing)
{
    D danfe;
    try {
        danfe.ImprimirDANFE();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Componente PosPrinter não associado"));
    }
    TVIVoPosPrinter impressora;
    danfe.PosPrinter = &impressora;
    try {
        danfe.ImprimirDANFE();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Componente VIVoNFe não atribuído"));
    }
    TFonteDANFCeSimples vazia;
    danfe.VIVoNFe = &vazia;
    try {
        danfe.ImprimirCupomVerde(QStringLiteral("x"), QStringLiteral("y"));
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    }
    try {
        danfe.ImprimirINUTILIZACAO();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Objeto de inutilização não atribuído."));
    }
}

// The short print works by turning ImprimeItens off for its duration. The switch has to return to
// its former value, or the next full print from the same object would lack its items.
TEST(Danfce, SummaryRestoresTheItemSwitch)
{
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, QStringLiteral("LPT1"));
    Preparo p;
    aplicarCaso(IniFile(), p, g.p);
    g.p.Ativar();
    p.danfe.ImprimirDANFEResumido();
    EXPECT_TRUE(p.danfe.ImprimeItens);
    EXPECT_FALSE(g.tudo().contains("francês"));
}

TEST(Danfce, ReportAfterAReset)
{
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, QStringLiteral("LPT1"));
    // No source is attached: a report needs just the printer.
    D danfe;
    danfe.PosPrinter = &g.p;
    g.p.Ativar();
    danfe.ImprimirRelatorio({QStringLiteral("<n>Fechamento</n>"), QStringLiteral("Total 10,00")}, 1, true, false);
    // The reset (1B 40) comes first because it clears the printer's settings; the start-up bytes
    // after it set the spacing and code page again. Sent the other way round, they would be lost.
    EXPECT_EQ(mostrar(g.tudo()), mostrar(hex("1B 40 1B 32 1B 74 02 1B 61 00 0A 1B 21 08") + "Fechamento" +
                                         hex("1B 21 00 0A") + "Total 10,00" + hex("0A 1D 56 00 0A")));
}

} // namespace
} // namespace vx::test
