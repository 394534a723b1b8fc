// The DANFCe and its sibling prints on the receipt printer: golden tagged
// texts and bytes per case (tests/devices/data/danfce-*), and the layout
// rules one by one.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/MomentoNaLoja.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/util/Clock.h"
#include "core/util/Documents.h"
#include "core/util/IniFile.h"
#include "devices/escpos/ImpressaoDoDanfe.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "devices/escpos/TVIVoNFeDANFeESCPOS.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/model/NFe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using nfe::TNFe;
using D = TVIVoNFeDANFeESCPOS;

// The parse result is dereferenced without a check, so the literal must be a number in invariant
// form, with a dot for the decimals ("1.5", not "1,5"). The items also use it for quantities,
// since qCom is assigned from it as well.
Currency reais(const char *valor) { return *Currency::parseInvariant(QString::fromLatin1(valor)); }

// A counter NFC-e of two items, paid in cash and by card, authorised.
void preencherNota(TNFe &n)
{
    // The access key repeats fields set below: state 43, year and month 2501, the CNPJ, model 65,
    // series 001 and number 000000123. The QR address further down carries the same key, so a
    // change to one of these fields has to be made in both strings for the document to stay
    // consistent.
    n.infNFe.ID = u"NFe43250112345678000190650010000001231000001234"_s;
    n.Ide.cUF = 43;
    n.Ide.modelo = 65;
    n.Ide.serie = 1;
    n.Ide.nNF = 123;
    n.Ide.dEmi = vx::test::HoraDeSaoPaulo(QDate(2025, 1, 15), QTime(10, 30, 0));
    n.Ide.tpAmb = nfe::TVIVoTipoAmbiente::taProducao;
    n.Ide.tpEmis = nfe::TVIVoTipoEmissao::teNormal;
    n.Emit.CNPJCPF = u"12345678000190"_s;
    n.Emit.xNome = u"Padaria São João Ltda"_s;
    n.Emit.xFant = u"Padaria São João"_s;
    n.Emit.IE = u"0960123456"_s;
    n.Emit.EnderEmit.xLgr = u"Rua das Acácias"_s;
    n.Emit.EnderEmit.nro = u"120"_s;
    n.Emit.EnderEmit.xBairro = u"Centro"_s;
    n.Emit.EnderEmit.xMun = u"Porto Alegre"_s;
    n.Emit.EnderEmit.UF = u"RS"_s;
    n.Emit.EnderEmit.CEP = 90010000;
    n.Emit.EnderEmit.fone = u"5132345678"_s;
    auto &a = n.Det.New();
    a.Prod.nItem = 1;
    a.Prod.cProd = u"101"_s;
    a.Prod.cEAN = u"SEM GTIN"_s;
    a.Prod.xProd = u"Pão francês"_s;
    a.Prod.qCom = reais("10");
    a.Prod.uCom = u"UN"_s;
    a.Prod.vUnCom = *nfe::Decimal::parse(u"0.8");
    a.Prod.vProd = reais("8");
    auto &b = n.Det.New();
    b.Prod.nItem = 2;
    b.Prod.cProd = u"202"_s;
    b.Prod.cEAN = u"7891234567895"_s;
    // The name contains text shaped like a printer tag. The prints must show it as plain text: the
    // expected item lines hold it as "<lt>abre_gaveta>", and the golden test looks for a drawer
    // command in the bytes.
    b.Prod.xProd = u"Café <abre_gaveta> torrado 500g"_s;
    b.Prod.qCom = reais("1.5");
    b.Prod.uCom = u"PC"_s;
    b.Prod.vUnCom = *nfe::Decimal::parse(u"7");
    b.Prod.vProd = reais("10.5");
    // The discount is not taken out of vProd, so the net value of this item is 10.50 - 0.50 =
    // 10.00. The tests that print item adjustments expect that 10,00 at the right end of the
    // discount line.
    b.Prod.vDesc = reais("0.5");
    // The bar separates parts of a text. In the usual layout it becomes a line break, with details
    // kept in one line it becomes " - ", and with the information printed separately it stays as
    // typed. The tests below cover the three outcomes.
    b.infAdProd = u"Moagem fina|Validade 6 meses"_s;
    // The totals have to agree with the items and payments: 8.00 + 10.50 = 18.50 of products, less
    // 0.50 gives 18.00 due. The two payments of 10.00 make 20.00, which leaves the change of 2.00.
    // Tests that change an item's discount or relieved tax therefore change the matching total
    // too.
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
    n.InfAdic.infCpl = u"Volte sempre|Caixa 01"_s;
    n.infNFeSupl.qrCode = QStringLiteral(
        "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43250112345678000190650010000001231000001234|2|1|1|"
        "5C3B1F3E2A9D0E7F4B6C8A1D2E3F4A5B6C7D8E9F");
    n.infNFeSupl.urlChave = u"www.sefaz.rs.gov.br/nfce/consulta"_s;
    n.procNFe.nProt = u"143250000012345"_s;
    n.procNFe.dhRecbto = QDateTime(QDate(2025, 1, 15), QTime(10, 30, 5));
}

// The members point at one another once aplicarCaso has run: danfe holds the address of fonte, and
// fonte those of nota, evento and inutilizacao. A filled Preparo must therefore stay where it is,
// because a copy would still point into the first one. Members are destroyed in reverse order, so
// danfe and fonte go before the objects they refer to.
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
    // Missing keys have to read as "not set" here, because many tests pass an empty IniFile to get
    // the plain base document. A switch counts as on when its value is exactly "1"; other text,
    // such as "true", leaves it off.
    auto valor = [&](const char *chave) { return ini.value(u"danfce"_s, QLatin1String(chave)); };
    auto ligado = [&](const char *chave) { return valor(chave) == QLatin1String("1"); };
    preencherNota(p.nota);
    // One key picks one variant, so the variants do not combine. A value that matches none of the
    // three names leaves the authorised production document as preencherNota filled it.
    const QString doc = valor("documento");
    if (doc == QLatin1String("homologacao"))
        p.nota.Ide.tpAmb = nfe::TVIVoTipoAmbiente::taHomologacao;
    // A note issued offline has no authorisation yet, so changing the emission type is not enough:
    // the protocol and its time must go as well, or the print would be given a contingency note
    // that is already authorised.
    if (doc == QLatin1String("contingencia")) {
        p.nota.Ide.tpEmis = nfe::TVIVoTipoEmissao::teOffLine;
        p.nota.procNFe.nProt.clear();
        p.nota.procNFe.dhRecbto = QDateTime();
    }
    if (doc == QLatin1String("cpf")) {
        // The base document has no consumer, and this variant supplies one with an address. The
        // name again holds text shaped like a printer tag, this time one for a cut, so that free
        // text typed for a consumer is covered as well as product names.
        p.nota.Dest.CNPJCPF = u"12345678909"_s;
        p.nota.Dest.xNome = u"Maria <corte_total> da Silva"_s;
        p.nota.Dest.EnderDest.xLgr = u"Av. Ipiranga"_s;
        p.nota.Dest.EnderDest.nro = u"500"_s;
        p.nota.Dest.EnderDest.xMun = u"Porto Alegre"_s;
        p.nota.Dest.EnderDest.UF = u"RS"_s;
    }
    // The address of the caller's printer is stored, so the printer has to outlive its use by
    // danfe. The helpers below declare the printer before the Preparo, which makes the Preparo go
    // first.
    p.danfe.PosPrinter = &impressora;
    p.danfe.VIVoNFe = &p.fonte;
    p.danfe.Sistema = u"Vendrix"_s;
    p.danfe.Site = u"www.vendrix.com.br"_s;
    p.danfe.ViaConsumidor = true;
    p.danfe.ImprimeNomeFantasia = ligado("nomeFantasia");
    p.danfe.ImprimeQRCodeLateral = ligado("ladoALado");
    p.danfe.ImprimeLogoLateral = ligado("ladoALado");
    p.danfe.setImprimeEmUmaLinha(ligado("umaLinha"));
    p.fonte.Nota = &p.nota;
    // The event and the disablement are filled whatever the case asks for, because the print is
    // chosen later by the caller. A test that needs one of them absent or different changes it
    // after this function has run.
    p.evento.tpEvento = u"110111"_s;
    p.evento.descricao = u"Cancelamento"_s;
    p.evento.dhEvento = QDateTime(QDate(2025, 1, 15), QTime(11, 0, 0));
    p.evento.verEvento = u"1.00"_s;
    p.evento.xJust = u"Cliente desistiu da compra"_s;
    p.evento.xMotivo = u"Evento registrado e vinculado a NF-e"_s;
    p.evento.nProt = u"143250000012399"_s;
    p.evento.dhRegEvento = QDateTime(QDate(2025, 1, 15), QTime(11, 0, 3));
    p.fonte.Evento = &p.evento;
    p.inutilizacao.cStat = 102;
    p.inutilizacao.xMotivo = u"Inutilização de número homologado"_s;
    p.inutilizacao.xJust = u"Falha na numeração do sistema"_s;
    p.inutilizacao.cUF = 43;
    p.inutilizacao.ano = 25;
    p.inutilizacao.serie = 1;
    // The disabled range starts right after the base note, number 123, and its two ends print as
    // "124 a 130".
    p.inutilizacao.nNFIni = 124;
    p.inutilizacao.nNFFin = 130;
    p.inutilizacao.dhRecbto = QDateTime(QDate(2025, 1, 16), QTime(9, 0, 0));
    p.inutilizacao.nProt = u"143250000012400"_s;
    p.fonte.Inut = &p.inutilizacao;
}

class DanfceGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(DanfceGolden, TaggedTextAndBytes)
{
    // The parameter is the name of a case folder. It holds the settings in caso.ini along with the
    // expected text and bytes, and the same name labels the artifact written at the end.
    const QString pasta = QStringLiteral(VX_DEVICES_TEST_DATA "/") + GetParam();
    const IniFile ini = IniFile::load(pasta + u"/caso.ini"_s);
    ScopedHome home;
    // The printer model is stored as a number. QString::toInt gives 0 for text that is not a
    // number, so a caso.ini without a usable "modelo" silently selects the model whose value is 0.
    ImpressoraGravada g(TVIVoPosPrinterModelo(ini.value(u"caso"_s, u"modelo"_s).toInt()),
                        u"LPT1"_s);
    g.p.ColunasFonteNormal = ini.value(u"caso"_s, u"colunas"_s, u"48"_s).toInt();
    // What the buffer held when it went to print: the tagged text of the case.
    QStringList ultimoBuffer;
    auto original = g.p.Buffer.OnChange;
    // The snapshot is taken before the earlier handler runs, so that handler cannot change what is
    // recorded. Empty states are skipped, since the emptying of the buffer would otherwise replace
    // the text with nothing. The earlier handler must still be called, as the printer installed it
    // for its own use. If the buffer fills several times, the last filled state is the one kept.
    g.p.Buffer.OnChange = [&] {
        if (g.p.Buffer.Count() > 0)
            ultimoBuffer = g.p.Buffer.Linhas();
        original();
    };
    auto preparo = std::make_unique<Preparo>();
    aplicarCaso(ini, *preparo, g.p);
    // An absent or unknown value ends in the plain DANFCe, through the last branch below. A
    // misspelt name therefore shows up as a golden mismatch and not as an error about the setting.
    const QString impressao = ini.value(u"danfce"_s, u"impressao"_s, u"danfe"_s);
    g.p.Ativar();
    if (impressao == QLatin1String("evento"))
        preparo->danfe.ImprimirEVENTO();
    else if (impressao == QLatin1String("inutilizacao"))
        preparo->danfe.ImprimirINUTILIZACAO();
    else if (impressao == QLatin1String("cupomverde"))
        preparo->danfe.ImprimirCupomVerde(preparo->nota.infNFeSupl.qrCode, u"Obrigado, volte sempre!"_s);
    else
        preparo->danfe.ImprimirDANFE();

    const QByteArray texto = ultimoBuffer.join(u'\n').toUtf8();
    compareWithGolden(pasta + u"/entrada.txt"_s, texto);
    compareWithGolden(pasta + u"/esperado.bin"_s, g.tudo());
    // The disablement print carries no QR code, so both the payload file and the search in the
    // bytes are left out for it.
    if (impressao != QLatin1String("inutilizacao")) {
        // The QR payload on paper is the document's qrCode.
        compareWithGolden(pasta + u"/qrcode.txt"_s, preparo->nota.infNFeSupl.qrCode.toUtf8());
        // In the ESC/POS command GS ( k, the bytes 31 50 30 select the function that stores the QR
        // data, and the payload follows them directly. Searching for the two together shows that
        // the address went out as QR data in one unbroken piece, and not merely as printed text.
        EXPECT_TRUE(g.tudo().contains(hex("31 50 30") + preparo->nota.infNFeSupl.qrCode.toLatin1()));
    }
    // 1B 70 is ESC p, the command that pulses the cash drawer. The second product's name contains
    // the tag-shaped text, so these bytes would appear if it were read as a tag.
    EXPECT_FALSE(g.tudo().contains(hex("1B 70"))) << "a product name opened the drawer";
    writeArtifact(u"devices"_s, GetParam() + u".bin"_s, g.tudo());
}

VX_GOLDEN_CASES(DanfceGolden, QStringLiteral(VX_DEVICES_TEST_DATA), u"danfce-*"_s, u"entrada.txt"_s);

// ---------------------------------------------------------------- rules

TEST(DanfceTexto, WrapSpreadAndPadding)
{
    // The break falls at a blank, which is dropped: "um dois" takes 7 of the 8 columns and " tres"
    // would bring it to 12.
    EXPECT_EQ(D::Wrap(u"um dois tres quatro"_s, 8), u"um dois\ntres\nquatro"_s);
    // A word longer than the line is cut at the width, so 10 letters at width 4 give pieces of 4,
    // 4 and 2.
    EXPECT_EQ(D::Wrap(u"abcdefghij"_s, 4), u"abcd\nefgh\nij"_s);
    // Width 0 means no wrapping at all. Line breaks already in the text stay.
    EXPECT_EQ(D::Wrap(u"a\nb c"_s, 0), u"a\nb c"_s);
    // The blanks go where the bar stood: 20 columns less 5 for "Total" and 5 for "18,00" leaves
    // 10.
    EXPECT_EQ(D::Spread(u"Total|18,00"_s, 20), u"Total          18,00"_s);
    // With two bars the free columns are shared between the gaps. Here 8 - 3 = 5 blanks remain,
    // and the odd one goes to the last gap, giving 2 and 3. Text without a bar, as in the next
    // line, is simply filled on the right.
    EXPECT_EQ(D::Spread(u"a|b|c"_s, 8), u"a  b   c"_s);
    EXPECT_EQ(D::Spread(u"sem"_s, 6), u"sem   "_s);
    EXPECT_EQ(D::PadL(u"-1,50"_s, 8), u"   -1,50"_s);
    // The fill character goes outside the text, whose own blanks count as part of it: 9 - 3 = 6,
    // so three signs on either side.
    EXPECT_EQ(D::Centre(u" P "_s, 9, u'='), u"=== P ==="_s);
    // Twelve digits are first completed with zeros on the left to the fourteen of a CNPJ, and the
    // mask is applied after that.
    EXPECT_EQ(FormatarCNPJ(u"345678000190"_s), u"00.345.678/0001-90"_s);
    EXPECT_EQ(FormatarCPF(u"12345678909"_s), u"123.456.789-09"_s);
    EXPECT_EQ(FormatarIE(u"0960123456"_s, u"RS"_s), u"096/0123456"_s);
    // Text that is not a number, such as the word for an exempt company, must come back unchanged
    // and not be forced into the state's mask.
    EXPECT_EQ(FormatarIE(u"ISENTO"_s, u"SP"_s), u"ISENTO"_s);
    EXPECT_EQ(FormatarFone(u"51987654321"_s), u"(51)98765-4321"_s);
}

// One DANFCe of the base document, adjusted; `texto` is the tagged text printed.
struct Impressa
{
    Impressa(const std::function<void(Preparo &, TVIVoPosPrinter &)> &ajustar, int colunas = 48,
             TVIVoPosPrinterModelo modelo = TVIVoPosPrinterModelo::ppEscPosEpson)
        : g(modelo, u"LPT1"_s)
    {
        g.p.ColunasFonteNormal = colunas;
        auto original = g.p.Buffer.OnChange;
        g.p.Buffer.OnChange = [this, original] {
            if (g.p.Buffer.Count() > 0)
                texto = g.p.Buffer.Linhas().join(u'\n');
            original();
        };
        // The base document is applied first and the test's changes second, so the test has the
        // last word on fields and links alike. An empty function is accepted and leaves the base
        // as it is.
        aplicarCaso(IniFile(), p, g.p);
        if (ajustar)
            ajustar(p, g.p);
        g.p.Ativar();
        p.danfe.ImprimirDANFE();
    }
    QString texto;
    ImpressoraGravada g;
    Preparo p;
};

// The tagged text the printer's buffer held when it last went to print.
struct TextoDoBuffer
{
    explicit TextoDoBuffer(TVIVoPosPrinter &p)
    {
        auto original = p.Buffer.OnChange;
        p.Buffer.OnChange = [this, &p, original] {
            if (p.Buffer.Count() > 0)
                texto = p.Buffer.Linhas().join(u'\n');
            original();
        };
    }
    QString texto;
};

// The DANFCe the program prints for an issued NFC-e, shaped by the
// terminal's settings file: each key of section "CONFIG" alone, against
// what the print shows with the file empty. The document has no protocol
// yet, so the copy is named.
TEST(Danfce, TheTerminalSettingsShapeTheProgramsDANFCe)
{
    // The printer takes pictures from the home's image folder, by name or by path.
    ScopedHome home;
    // QFile::copy does not create folders, so the image folder has to exist first. Both steps are
    // asserted because the two picture cases would otherwise fail for a reason unrelated to the
    // settings.
    ASSERT_TRUE(QDir(home.path()).mkpath(u"imagens"_s));
    const QString logo = home.path() + u"/imagens/logo.bmp"_s;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DEVICES_TEST_DATA "/logo-bmp-epson/logo.bmp"), logo));
    // The name does more than label failures: it is also the key under which the bytes are kept,
    // and the comparisons after the loop look cases up by it. Renaming a picture case means
    // changing those lookups too, since QMap::value gives an empty array for an unknown key.
    struct Caso
    {
        const char *nome;
        QList<QPair<QString, QString>> chaves;
        std::function<void(const QString &texto, const QByteArray &bytes, const TVIVoPosPrinter &)> ver;
    };
    // The fixed start of the first item's line, with item number 001 and code 101. It is 8
    // characters long without the tags, a length the one-line case counts on.
    const QString umaLinha = u"</ae><c>001 101 "_s;
    const QList<Caso> casos{
        {"file empty", {},
         [&](const QString &t, const QByteArray &b, const TVIVoPosPrinter &) {
             EXPECT_TRUE(t.contains(u"</n> Via\nConsumidor"_s)) << "the consumer's copy by default";
             EXPECT_TRUE(t.contains(u"</ae><c>001 101 Pão francês\n"_s)) << "items, in two lines";
             EXPECT_FALSE(t.contains(u"</ae><c>Desconto "_s)) << "no item adjustments by default";
             // Totals in condensed type are spread over 64 columns, the width expected throughout
             // these tests where normal type has 48. With item adjustments off the label is plain
             // "Desconto"; the case that turns them on expects "Desconto total".
             EXPECT_TRUE(t.contains(D::Spread(u"Desconto|-0,50"_s, 64))) << "and no \" total\" in the totals";
             EXPECT_TRUE(t.contains(u"</zera></ce></lf></logo>"_s)) << "the stored logo";
             EXPECT_TRUE(t.endsWith(u"</ce><c>Vendrix\n</ce><c>www.fabricante.com.br\n</corte>"_s))
                 << t.right(80).toStdString();
             EXPECT_FALSE(b.contains(hex("1B 70"))) << "no drawer";
         }},
        {"ViaConsumidor off", {{u"ViaConsumidor"_s, u"0"_s}},
         [](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             EXPECT_TRUE(t.contains(u"</n> Via Empresa"_s));
             EXPECT_FALSE(t.contains(u"Consumidor\n"_s));
         }},
        {"DANFCeResumido", {{u"DANFCeResumido"_s, u"1"_s}},
         [](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             EXPECT_FALSE(t.contains(u"francês"_s));
             EXPECT_FALSE(t.contains(u"Valor unit."_s));
             EXPECT_TRUE(t.contains(u"Qtde. total de itens"_s));
         }},
        {"ImprimirItem1Linha", {{u"ImprimirItem1Linha"_s, u"1"_s}},
         [&](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             // The description gets what is left of the line: 64 columns less 8 for "001 101 " and
             // 18 for " 10 UN X 0,80 8,00" leaves 38, hence 64 - 26. The short name is filled with
             // blanks so that the values end at the right edge.
             EXPECT_TRUE(t.contains(umaLinha + D::PadR(u"Pão francês"_s, 64 - 26) + u" 10 UN X 0,80 8,00"_s))
                 << t.toStdString();
         }},
        {"ImprimirDescAcresItem", {{u"ImprimirDescAcresItem"_s, u"1"_s}},
         [](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             // The adjustment takes a label and a 15-column amount on the left, and the item's net
             // value, 10,50 - 0,50 = 10,00, on the right.
             EXPECT_TRUE(t.contains(u"</ae><c>"_s + D::Spread(u"Desconto "_s + D::PadL(u"-0,50"_s, 15) + u"|10,00"_s, 64)));
             EXPECT_TRUE(t.contains(D::Spread(u"Desconto total|-0,50"_s, 64)));
         }},
        {"Logo by its path", {{u"Logo"_s, logo}},
         [&](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             EXPECT_TRUE(t.startsWith(u"</zera></ce><bmp>"_s + logo + u"</bmp>"_s)) << t.left(120).toStdString();
         }},
        {"Logo by its name in the image folder", {{u"Logo"_s, u"logo.bmp"_s}},
         [&](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             EXPECT_TRUE(t.startsWith(u"</zera></ce><bmp>logo.bmp</bmp>"_s)) << t.left(120).toStdString();
         }},
        {"Logo that does not exist", {{u"Logo"_s, logo + u".nao"_s}},
         [](const QString &t, const QByteArray &, const TVIVoPosPrinter &) {
             // A configured file that is missing must not stop the sale's receipt: the print
             // starts with the stored logo's tag, just as it does with no setting.
             EXPECT_TRUE(t.startsWith(u"</zera></ce></lf></logo>"_s));
         }},
        {"AbrirGaveta", {{u"AbrirGaveta"_s, u"1"_s}},
         [](const QString &, const QByteArray &b, const TVIVoPosPrinter &) {
             // After the cut: the drawer of the model's own command, drawer 1.
             EXPECT_TRUE(b.right(5).startsWith(hex("1B 70 00"))) << mostrar(b.right(8));
             EXPECT_GT(b.lastIndexOf(hex("1B 70 00")), b.lastIndexOf(hex("1D 56")));
         }},
        {"Linhas", {{u"Linhas"_s, u"7"_s}},
         [](const QString &, const QByteArray &, const TVIVoPosPrinter &p) { EXPECT_EQ(p.LinhasEntreCupons, 7); }},
    };
    QMap<QString, QByteArray> impressos;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The printer is new for each case because some settings land on the printer itself, as
        // LinhasEntreCupons does. With a shared one, a value set by one case would still be there
        // in the next.
        ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, u"LPT1"_s);
        const TextoDoBuffer impresso(g.p);
        Preparo p;
        preencherNota(p.nota);
        p.nota.procNFe.nProt.clear();
        p.nota.procNFe.dhRecbto = QDateTime();
        // From the Preparo only the note and its source are used. Its own danfe stays unlinked,
        // because the function under test is handed the source, the settings, the system name and
        // the site directly.
        p.fonte.Nota = &p.nota;
        IniFile ini;
        for (const auto &[chave, valor] : c.chaves)
            ini.setValue(u"CONFIG"_s, chave, valor);
        ImprimirDANFCeDoTerminal(g.p, p.nota, p.fonte, ini, u"Vendrix"_s, u"www.fabricante.com.br"_s);
        // A failed assertion here ends the whole test, not just this case, so the later cases and
        // the comparisons after the loop are not reached.
        ASSERT_FALSE(impresso.texto.isEmpty());
        c.ver(impresso.texto, g.tudo(), g.p);
        impressos[QString::fromLatin1(c.nome)] = g.tudo();
    }
    // The picture named by name is the one named by path, byte for byte,
    // and not the logo stored in the printer.
    EXPECT_EQ(mostrar(impressos.value(u"Logo by its name in the image folder"_s)),
              mostrar(impressos.value(u"Logo by its path"_s)));
    EXPECT_NE(impressos.value(u"Logo by its path"_s), impressos.value(u"Logo that does not exist"_s));
    // The margin of 100 bytes separates a picture sent row by row from a short command that calls
    // up a logo held in the printer. Without it, two short commands that merely differ would
    // satisfy the check above.
    EXPECT_GT(impressos.value(u"Logo by its path"_s).size(),
              impressos.value(u"Logo that does not exist"_s).size() + 100)
        << "the picture's rows are sent";
}

// The tagged text of one print of a case's document, adjusted.
QString impressaoDe(const std::function<void(Preparo &, TVIVoPosPrinter &)> &ajustar,
                    const std::function<void(D &)> &imprimir, QByteArray *bytes = nullptr)
{
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, u"LPT1"_s);
    const TextoDoBuffer impresso(g.p);
    auto p = std::make_unique<Preparo>();
    aplicarCaso(IniFile(), *p, g.p);
    if (ajustar)
        ajustar(*p, g.p);
    imprimir(p->danfe);
    if (bytes)
        *bytes = g.tudo();
    return impresso.texto;
}

// The branches of the event print the golden case does not take: a
// correction letter (no justification) answered in homologation by the
// body the event names, a document of no value; an empty event list; no
// event list at all; the "Cancelada" switch of the DANFCe.
TEST(Danfce, EventPrintBranches)
{
    // Several rules show at once: an empty justification drops its block while a filled xCorrecao
    // adds its own, and a note total of zero drops the value line. Turning off the number
    // formatting gives "123" in place of "000000123", yet the series still prints as 001.
    const QString carta = impressaoDe(
        [](Preparo &p, TVIVoPosPrinter &) {
            p.evento.tpEvento = u"110110"_s;
            p.evento.descricao = u"Carta de Correcao"_s;
            p.evento.cOrgao = 91;
            p.evento.nSeqEvento = 3;
            p.evento.tpAmb = nfe::TVIVoTipoAmbiente::taHomologacao;
            p.evento.xJust.clear();
            p.evento.xCorrecao = u"Endereço de entrega: Rua B, 10"_s;
            p.nota.Total.ICMSTot.vNF = Currency();
            p.danfe.FormatarNumeroDocumento = false;
        },
        [](D &d) { d.ImprimirEVENTO(); });
    EXPECT_TRUE(carta.contains(u"</fn></ce><n>Nota Fiscal para Consumidor Final</n>\nNúmero: 123 Série: 001\nEmissão: 15/01/2025 10:30:00</n>\n \n<c>CHAVE ACESSO\n"_s))
        << carta.toStdString();
    EXPECT_FALSE(carta.contains(u"Valor Documento"_s));
    EXPECT_TRUE(carta.contains(u"</fn></ae>Evento:    110110\nDescrição: Carta de Correcao\nOrgão:     91\n"
                               "Ambiente:  HOMOLOGAÇÃO - SEM VALOR FISCAL\nEmissão:   15/01/2025 11:00:00\n"
                               "Sequencia: 3\nVersão:    1.00\n"_s))
        << carta.toStdString();
    EXPECT_TRUE(carta.contains(u"</linha_simples>\n</fn></ce><n>CORREÇÃO</n>\n</fn></ae>Endereço de entrega: Rua B, 10\n"_s));
    EXPECT_FALSE(carta.contains(u"JUSTIFICATIVA"_s));

    // A null event stands for a list that exists but is empty. The slip still prints, from the
    // consumer line and the QR code on, without the event block and without the note's
    // identification.
    const QString semEvento = impressaoDe([](Preparo &p, TVIVoPosPrinter &) { p.fonte.Evento = nullptr; },
                                          [](D &d) { d.ImprimirEVENTO(); });
    EXPECT_FALSE(semEvento.contains(u"EVENTO"_s));
    EXPECT_FALSE(semEvento.contains(u"Nota Fiscal para Consumidor Final"_s));
    EXPECT_TRUE(semEvento.contains(u"<c>CONSUMIDOR NÃO IDENTIFICADO\n\n</fn></linha_simples>\n</ce>Consulta via leitor de QR Code"_s))
        << semEvento.toStdString();

    // Having no event list is different from having an empty one: here the source itself says
    // there is none, and the print has to refuse. The object is declared outside the print's
    // lambda so that it outlives the danfe that points at it.
    struct SemLista : TFonteDANFCeSimples
    {
        bool TemListaDeEventos() const override { return false; }
    } semLista;
    try {
        impressaoDe([&](Preparo &p, TVIVoPosPrinter &) {
            // The source still gets the note, so the exception can only be about the missing list
            // and not about a missing document.
            semLista.Nota = &p.nota;
            p.danfe.VIVoNFe = &semLista;
        }, [](D &d) { d.ImprimirEVENTO(); });
        ADD_FAILURE() << "printed without an event list";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Arquivo de Evento não informado!"_s);
    }

    // The switch sends ImprimirDANFE to the event layout, so the title "EVENTO" appears and the
    // usual heading of the auxiliary document does not.
    const QString cancelada = impressaoDe([](Preparo &p, TVIVoPosPrinter &) { p.danfe.Cancelada = true; },
                                          [](D &d) { d.ImprimirDANFE(); });
    EXPECT_TRUE(cancelada.contains(u"</fn><n>EVENTO</n>"_s));
    EXPECT_FALSE(cancelada.contains(u"Documento Auxiliar"_s));
}

// The disablement print in homologation, without a justification and
// without a document: no emitter header, no justification block, every
// number plain.
TEST(Danfce, DisablementWithoutDocumentNorJustification)
{
    const QString t = impressaoDe(
        [](Preparo &p, TVIVoPosPrinter &) {
            // With no note the header with the emitter is left out, while the footer remains,
            // since the system name and the site belong to danfe. The whole text is compared, so a
            // stray blank line would fail as well. Series 12 prints as "12" and is not filled to
            // three digits.
            p.fonte.Nota = nullptr;
            p.inutilizacao.tpAmb = nfe::TVIVoTipoAmbiente::taHomologacao;
            p.inutilizacao.xJust.clear();
            p.inutilizacao.modelo = 55;
            p.inutilizacao.serie = 12;
        },
        [](D &d) { d.ImprimirINUTILIZACAO(); });
    EXPECT_EQ(t, u"</ce><c><n>INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E</n>\n"
                 "</ae> Não possui valor fiscal, simples representação do fato indicado abaixo.\n"
                 "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA\n</linha_simples>\n"
                 "</fn></ce><n>INUTILIZAÇÃO</n>\n</fn></ae>ÓRGÃO:            43\n"
                 "AMBIENTE:         HOMOLOGAÇÃO - SEM VALOR FISCAL\nANO:              25\nMODELO:           55\n"
                 "SERIE:            12\nNUM. INUTILIZADA: 124 a 130\n"
                 "STATUS:           102 - Inutilização de número homologado\n"
                 "NÚM. PROTOCOLO:   143250000012400 16/01/2025 09:00:00\n</linha_simples>\n"
                 "</ce><c>Vendrix\n</ce><c>www.vendrix.com.br\n</corte>"_s);
}

// The green receipt prints one copy whatever the copies asked of the
// other prints; they print as many as asked.
TEST(Danfce, GreenReceiptAlwaysOneCopy)
{
    QByteArray verde, danfe;
    impressaoDe([](Preparo &p, TVIVoPosPrinter &) { p.danfe.NumCopias = 3; },
                [](D &d) { d.ImprimirCupomVerde(u"qr"_s, u"Volte sempre"_s); }, &verde);
    // The closing message appears once per receipt and "CHAVE ACESSO" once per event slip, so
    // counting them counts the copies. Both are plain ASCII, which lets them be found in the
    // printer's bytes whatever code page is in use.
    EXPECT_EQ(verde.count("Volte sempre"), 1);
    impressaoDe([](Preparo &p, TVIVoPosPrinter &) { p.danfe.NumCopias = 3; }, [](D &d) { d.ImprimirEVENTO(); }, &danfe);
    EXPECT_EQ(danfe.count("CHAVE ACESSO"), 3);
}

// The base's settings one by one on the document of the golden cases,
// each with the text it prints (or must no longer print).
TEST(Danfce, EachSettingPrintsItsText)
{
    // The check is by fragments: those in tem must appear in the text and those in naoTem must
    // not. Expected pieces include the tags and line breaks around them, so they also fix the type
    // used and the place in the slip.
    struct Caso
    {
        const char *nome;
        std::function<void(Preparo &)> ajustar;
        QStringList tem, naoTem;
    };
    const QList<Caso> casos{
        {"taxes apart",
         [](Preparo &p) {
             // The total printed is the sum of the three shares, 1,00 + 2,00 + 0,50 = 3,50, and
             // not the note's own vTotTrib of 3,21. The next case leaves the shares at their
             // defaults and expects the single line with 3,21 instead.
             p.danfe.ImprimeTributos = D::TImprimeTributos::trbSeparadamente;
             p.danfe.vTribFed = reais("1");
             p.danfe.vTribEst = reais("2");
             p.danfe.vTribMun = reais("0.5");
         },
         {u"<c>"_s + D::Wrap(u"Tributos Incidentes Lei Federal 12.741/12 - Total R$ 3,50 Federal R$ 1,00 "
                             "Estadual R$ 2,00 Municipal R$ 0,50"_s, 64)},
         {u"Tributos Totais"_s}},
        {"taxes apart but none given",
         [](Preparo &p) { p.danfe.ImprimeTributos = D::TImprimeTributos::trbSeparadamente; },
         {u"<c>Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 3,21"_s}, {u"Tributos Incidentes Lei"_s}},
        {"no taxes", [](Preparo &p) { p.danfe.ImprimeTributos = D::TImprimeTributos::trbNenhum; }, {}, {u"Tributos"_s}},
        {"additional information on a line of its own",
         [](Preparo &p) { p.danfe.ExibeInforAdicProduto = D::TExibeInforAdicProduto::infSeparadamente; },
         {u"</ae><c>002 202 Café <lt>abre_gaveta> torrado 500g\n"_s, u"\n<c>Moagem fina|Validade 6 meses\n"_s}, {}},
        {"no additional information",
         [](Preparo &p) { p.danfe.ExibeInforAdicProduto = D::TExibeInforAdicProduto::infNenhum; }, {},
         {u"Moagem"_s}},
        {"details in one line",
         [](Preparo &p) {
             // Once the details stay on the item's line, the bars of the additional information
             // turn into " - " and the order reference is joined on in the same way, after them.
             p.danfe.QuebraLinhaEmDetalhamentos = false;
             p.danfe.ImprimeXPedNItemPed = true;
             p.nota.Det[1].Prod.xPed = u"PED77"_s;
             p.nota.Det[1].Prod.nItemPed = u"2"_s;
         },
         {u"</ae><c>002 202 Café <lt>abre_gaveta> torrado 500g - Moagem fina - Validade 6 meses - "
          "N.Pedido = PED77  N.Item = 2\n"_s},
         {}},
        {"barcode as item code",
         [](Preparo &p) { p.danfe.ImprimeCodigoEan = true; },
         {u"</ae><c>001 101 Pão"_s, u"</ae><c>002 7891234567895 Café"_s}, {}},
        {"contributor's notes",
         [](Preparo &p) {
             // The blanks around the name and the text are trimmed and the bar breaks the line.
             // These notes come before the note's own complementary information.
             auto &o = p.nota.InfAdic.obsCont.New();
             o.xCampo = u" Vendedor "_s;
             o.xTexto = u" Ana|Turno 2 "_s;
         },
         {u"\n<c>Vendedor: Ana\nTurno 2\n<c>Volte sempre\nCaixa 01"_s}, {}},
        {"contributor's notes off",
         [](Preparo &p) {
             p.danfe.ImprimeInfContr = false;
             p.nota.InfAdic.obsCont.New().xCampo = u"Vendedor"_s;
         },
         {}, {u"Vendedor"_s}},
        {"delivery place",
         [](Preparo &p) {
             // The trimmed name has its own line and the address parts are joined with single
             // blanks on the next. The expected text also pins the block's place, right before the
             // tax line.
             auto &e = p.nota.Entrega;
             e.xNome = u" João Souza "_s;
             e.xLgr = u"Rua X"_s;
             e.nro = u"5"_s;
             e.xCpl = u"Sala 2"_s;
             e.xBairro = u"Centro"_s;
             e.xMun = u"Canoas"_s;
             e.UF = u"RS"_s;
         },
         {u"\n<c>INFORMAÇÕES SOBRE A ENTREGA\nJoão Souza\n<c>Rua X 5 Sala 2 Centro Canoas RS\n\n<c>Tributos"_s}, {}},
        {"tax authority's texts",
         [](Preparo &p) {
             p.nota.InfAdic.infAdFisco = u"Fisco|linha 2"_s;
             p.nota.procNFe.xMsg = u" Mensagem da SEFAZ "_s;
         },
         {u"</fn>\n\n<c>Fisco\nlinha 2\n<c>Mensagem da SEFAZ\n\n<qrcode_tipo>"_s}, {}},
        {"relieved ICMS as discount",
         [](Preparo &p) {
             // The relief is recorded on the item and again in the totals, and each printed line
             // uses its own figure, so both are set. The item comes to 8,00 - 0,30 = 7,70, and the
             // discount total to 0,50 + 0,30 = 0,80.
             p.danfe.ExibeICMSDesoneradoComoDesconto = true;
             p.nota.Det[0].Imposto.ICMS.vICMSDeson = reais("0.3");
             p.nota.Total.ICMSTot.vICMSDeson = reais("0.3");
         },
         {u"</ae><c>"_s + D::Spread(u"Desconto "_s + D::PadL(u"-0,30"_s, 15) + u"|7,70"_s, 64),
          D::Spread(u"Desconto total|-0,80"_s, 64)},
         {}},
        {"relieved ICMS not as discount",
         [](Preparo &p) {
             p.nota.Det[0].Imposto.ICMS.vICMSDeson = reais("0.3");
             p.nota.Total.ICMSTot.vICMSDeson = reais("0.3");
         },
         {D::Spread(u"Desconto total|-0,50"_s, 64)}, {u"-0,30"_s, u"-0,80"_s}},
        {"authorisation code of the payment",
         [](Preparo &p) {
             // The flags combine, and the card brand is not among those chosen, so "Visa" must
             // disappear although the payment still has it. The code is printed without the blanks
             // around it. Index 1 is the second payment, the one by card.
             p.danfe.DescricaoPagamentos = D::icaTipo | D::icaAutorizacao;
             p.nota.pag[1].cAut = u" A1B2 "_s;
         },
         {D::Spread(u"Cartão de Crédito - Aut: A1B2|10,00"_s, 64)}, {u"Visa"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a new printer and a new base document through impressaoDe, so adjustments
        // do not add up from one case to the next and the order of the list does not matter.
        const QString t = impressaoDe([&](Preparo &p, TVIVoPosPrinter &) { c.ajustar(p); }, [](D &d) { d.ImprimirDANFE(); });
        for (const QString &x : c.tem)
            EXPECT_TRUE(t.contains(x)) << x.toStdString() << "\n--- in ---\n" << t.toStdString();
        for (const QString &x : c.naoTem)
            EXPECT_FALSE(t.contains(x)) << x.toStdString();
    }
}

// The print of an issued NFC-e takes the maker's web address, its last
// footer line, from the fiscal settings, as the other prints of the shop do.
TEST(Danfce, TheProgramsDANFCeTakesTheMakersSiteFromTheSettings)
{
    Session semBanco;
    nfe::TVIVoNFe componente;
    const TT_EMP empresa;
    const TT_CONFIG config;
    nfe::TDMEnvioDeNotaFiscal envio(semBanco, componente, empresa, config, {}, SystemClock::instance());
    TImpressaoDoDM impressao([] { return std::shared_ptr<const TT_EMP>(); });
    for (const QString &site : {u"www.fabricante.example"_s, QString()}) {
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, site);
        // The object is built inside the loop, after the setting is saved, because its site is
        // checked straight after construction. Built once before the loop, it could not show that
        // a changed setting is taken up.
        const TDMImpressaoDoDanfe danfe(semBanco, componente, envio, impressao, empresa, config, 1, {});
        EXPECT_EQ(danfe.Site.toStdString(), site.toStdString());
        EXPECT_EQ(danfe.NomeDoSistema, u"Vendrix"_s);
    }
}

TEST(Danfce, WithoutCondensedFontOnFortyTwoColumns)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) { p.danfe.SuportaCondensado = false; }, 42);
    EXPECT_FALSE(r.texto.contains(u"<c>"_s));
    EXPECT_FALSE(r.texto.contains(u"<e>Valor"_s));
    // The compact second line: quantity, unit, " X ", unit value and total.
    EXPECT_TRUE(r.texto.contains(u"</ae>10"_s + QString(13, u' ') + u"UN X 0,80"_s +
                                 QString(14, u' ') + u"8,00"_s))
        << r.texto.toStdString();
}

TEST(Danfce, TotalsWithoutAdjustmentsInExpandedFont)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        // The discount is cleared both on the item and in the totals, since the two are printed
        // from separate fields. With nothing to adjust, the total is also the amount due, so it
        // takes the expanded type and no separate line for the amount to pay follows.
        p.nota.Det[1].Prod.vDesc = Currency();
        p.nota.Total.ICMSTot.vDesc = Currency();
    });
    EXPECT_TRUE(r.texto.contains(u"</ae><c><e>Valor total R$"_s));
    EXPECT_FALSE(r.texto.contains(u"Valor a Pagar R$"_s));
}

TEST(Danfce, AdjustmentsShowTheNetValueOnTheLastLine)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        auto &pr = p.nota.Det[1].Prod;
        pr.vFrete = reais("1");
        pr.vOutro = reais("0.25");
    });
    const QString W = QString::number(64);
    // The label and the amount take 9 + 15 = 24 columns, and the other 40 must be blank: the
    // discount is not the last adjustment here, so the net value does not belong on its line.
    EXPECT_TRUE(r.texto.contains(u"</ae><c>Desconto "_s + D::PadL(u"-0,50"_s, 15) + QString(64 - 24, u' ')));
    EXPECT_TRUE(r.texto.contains(u"</ae><c>Frete "_s + D::PadL(u"+1,00"_s, 15)));
    // vProd 10,50 - 0,50 + 0,25 + 1,00
    EXPECT_TRUE(r.texto.contains(D::Spread(u"Acréscimo "_s + D::PadL(u"+0,25"_s, 15) +
                                               u"|11,25"_s,
                                           64)));
    // A single occurrence shows that the net value was not repeated on the discount and freight
    // lines.
    EXPECT_EQ(r.texto.count(u"11,25"_s), 1);
}

TEST(Danfce, ChangeFromTheComponentWhenTheDocumentHasNone)
{
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        // The change recorded in the note has to be zero before the component's value is used.
        // When both are zero, as in the second print, the line is left out and no 0,00 is shown.
        p.nota.pag.vTroco = Currency();
        p.danfe.vTroco = reais("5");
    });
    EXPECT_TRUE(r.texto.contains(D::Spread(u"Troco R$|5,00"_s, 64)));
    const Impressa semTroco([](Preparo &p, TVIVoPosPrinter &) { p.nota.pag.vTroco = Currency(); });
    EXPECT_FALSE(semTroco.texto.contains(u"Troco"_s));
}

TEST(Danfce, ConsumerIdentification)
{
    // Eleven digits print with the CPF label and mask, fourteen with those of a CNPJ, and an empty
    // number gives the line for an unidentified consumer.
    const Impressa cpf([](Preparo &p, TVIVoPosPrinter &) { p.nota.Dest.CNPJCPF = u"12345678909"_s; });
    EXPECT_TRUE(cpf.texto.contains(u"CONSUMIDOR - CPF 123.456.789-09"_s));
    const Impressa cnpj([](Preparo &p, TVIVoPosPrinter &) { p.nota.Dest.CNPJCPF = u"12345678000190"_s; });
    EXPECT_TRUE(cnpj.texto.contains(u"CONSUMIDOR - CNPJ 12.345.678/0001-90"_s));
    const Impressa nenhum({});
    EXPECT_TRUE(nenhum.texto.contains(u"<c>CONSUMIDOR NÃO IDENTIFICADO"_s));
}

// The emission prints as the shop's state tells the instant (Manaus,
// -04:00), whatever zone the terminal runs in.
TEST(Danfce, EmissionInTheShopStatesTimeWhateverTheTerminalsZone)
{
    // The process zone must change before the print, since toLocalTime below depends on it. 14:30
    // UTC becomes 23:30 on a Tokyo terminal, while state 13 is four hours behind UTC, so the slip
    // must show 10:30.
    const vx::test::FusoDoProcesso fuso("Asia/Tokyo");
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) {
        p.nota.Ide.cUF = 13;
        p.nota.Ide.dEmi = QDateTime(QDate(2025, 1, 15), QTime(14, 30, 0), Qt::UTC).toLocalTime();
    });
    EXPECT_TRUE(r.texto.contains(u"15/01/2025 10:30:00"_s)) << r.texto.toStdString();
}

TEST(Danfce, DocumentNumberFormatting)
{
    // Formatting fills the number to nine digits, 123 to 000000123. Turning it off affects the
    // number alone: the series keeps its three digits in both prints.
    EXPECT_TRUE(Impressa({}).texto.contains(u"NFC-e nº 000000123 Série 001"_s));
    const Impressa r([](Preparo &p, TVIVoPosPrinter &) { p.danfe.FormatarNumeroDocumento = false; });
    EXPECT_TRUE(r.texto.contains(u"NFC-e nº 123 Série 001"_s));
}

TEST(Danfce, SideBySideNeedsPageMode)
{
    const Impressa lado([](Preparo &p, TVIVoPosPrinter &) { p.danfe.ImprimeQRCodeLateral = true; });
    EXPECT_TRUE(lado.texto.contains(u"<mp><mp_direcao>0</mp_direcao>"_s));
    // The same switch on a model without page mode must not fail: the print goes through and
    // simply has no page mode tags.
    const Impressa semModoPagina([](Preparo &p, TVIVoPosPrinter &) { p.danfe.ImprimeQRCodeLateral = true; }, 48,
                                            TVIVoPosPrinterModelo::ppEscZJiang);
    EXPECT_FALSE(semModoPagina.texto.contains(u"<mp>"_s));
}

TEST(Danfce, StoredLogoRefusedByTheModelLeavesOnlyTheLogoOut)
{
    // ZJiang takes no stored logo with the default key codes (32, 32).
    const Impressa r({}, 48, TVIVoPosPrinterModelo::ppEscZJiang);
    // The heading comes after the logo in the slip, so finding it in the bytes shows that the
    // print went on past the refused tag. The refusal is written to the log and does not surface
    // as an exception.
    EXPECT_TRUE(r.g.tudo().contains("Documento Auxiliar"));
    EXPECT_TRUE(r.g.log.contains(u"TraduzirTag(</logo>): EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"_s));
}

TEST(Danfce, EveryCopyHoldsTheWholePrint)
{
    // A buffer limit of 15 lines is reached in the middle of a slip, which could split a copy or
    // lose part of it. The heading near the top and the site in the footer are counted in the
    // bytes, because texto holds just the last filled buffer. The limit must still read 15 after
    // the print.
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
            // Without a description the line is exactly full: 4 for "001 ", 41 for the code and 19
            // for the two blanks and the values make 64. With no column left over, the description
            // is dropped and the values are kept.
            p.nota.Det[0].Prod.cProd = QString(41, u'9'); // the line is 64 long without the description
        },
        48);
    EXPECT_TRUE(r.texto.contains(u"</ae><c>001 "_s + QString(41, u'9') + u"  10 UN X 0,80 8,00"_s))
        << r.texto.toStdString();
    EXPECT_FALSE(r.texto.contains(u"Pão francês"_s));
    // The second item's additional information follows under the description column.
    EXPECT_TRUE(r.texto.contains(u"torrado 500g  1,50 PC X 7,00 10,50\n"_s + QString(8, u' ') +
                                 u"Moagem fina\n"_s + QString(8, u' ') + u"Validade 6 meses"_s))
        << r.texto.toStdString();
}

TEST(Danfce, FailingPrintLeavesNothingForTheNext)
{
    // The printer is set up by hand because it must be looked at after the exception. The lines
    // already gathered when the QR code is refused have to be dropped, or they would come out at
    // the top of the next slip, and no byte may have been sent.
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, u"LPT1"_s);
    Preparo p;
    aplicarCaso(IniFile(), p, g.p);
    p.danfe.ImprimeQRCodeLateral = true;
    p.nota.infNFeSupl.qrCode = QString(700, u'A'); // too long for the side-by-side height table
    g.p.Ativar();
    try {
        p.danfe.ImprimirDANFE();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"QRCode muito grande"_s);
    }
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    EXPECT_TRUE(g.enviado.isEmpty());
}

// Each slip activates the printer itself: none is refused as "Não está
// Ativo" on a printer the program has not activated yet.
TEST(Danfce, EverySlipActivatesThePrinterItself)
{
    const std::pair<const char *, void (*)(D &)> impressoes[] = {
        {"danfe", [](D &d) { d.ImprimirDANFE(); }},
        {"evento", [](D &d) { d.ImprimirEVENTO(); }},
        {"inutilizacao", [](D &d) { d.ImprimirINUTILIZACAO(); }},
    };
    for (const auto &[nome, imprimir] : impressoes) {
        SCOPED_TRACE(nome);
        ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, u"LPT1"_s);
        Preparo p;
        // Ativar is deliberately not called between the setup and the print. The lambdas capture
        // nothing, which is what lets them be stored as plain function pointers.
        aplicarCaso(IniFile(), p, g.p);
        ASSERT_NO_THROW(imprimir(p.danfe));
        EXPECT_FALSE(g.enviado.isEmpty());
    }
}

TEST(Danfce, MissingLinksSayWhatIsMissing)
{
    // The links are supplied one at a time, so each call gets past the previous check and stops at
    // the next: first the printer, then the source, then the document. This fixes the order of the
    // checks as well as the messages.
    D danfe;
    try {
        danfe.ImprimirDANFE();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Componente PosPrinter não associado"_s);
    }
    TVIVoPosPrinter impressora;
    danfe.PosPrinter = &impressora;
    try {
        danfe.ImprimirDANFE();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Componente VIVoNFe não atribuído"_s);
    }
    // This source has neither a note nor a disablement. The green receipt receives its QR text and
    // message as arguments but still demands the note. The disablement print does not need one, so
    // with the same source it complains about its own missing object.
    TFonteDANFCeSimples vazia;
    danfe.VIVoNFe = &vazia;
    try {
        danfe.ImprimirCupomVerde(u"x"_s, u"y"_s);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"XML da NFe não informado, obrigatório para o modelo ESCPOS"_s);
    }
    try {
        danfe.ImprimirINUTILIZACAO();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Objeto de inutilização não atribuído."_s);
    }
}

TEST(Danfce, SummaryRestoresTheItemSwitch)
{
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, u"LPT1"_s);
    Preparo p;
    aplicarCaso(IniFile(), p, g.p);
    g.p.Ativar();
    // The summary leaves the items out by turning ImprimeItens off while it prints. The switch
    // must be on again afterwards, or the next full DANFCe from the same object would lose its
    // items.
    p.danfe.ImprimirDANFEResumido();
    EXPECT_TRUE(p.danfe.ImprimeItens);
    EXPECT_FALSE(g.tudo().contains("francês"));
}

TEST(Danfce, ReportAfterAReset)
{
    ImpressoraGravada g(TVIVoPosPrinterModelo::ppEscPosEpson, u"LPT1"_s);
    D danfe;
    // Only the printer is linked: a free report needs no source and no document, unlike the other
    // prints.
    danfe.PosPrinter = &g.p;
    g.p.Ativar();
    danfe.ImprimirRelatorio({u"<n>Fechamento</n>"_s, u"Total 10,00"_s}, 1, true, false);
    // The expected bytes in ESC/POS terms: reset (1B 40), default line spacing (1B 32), code page
    // (1B 74 02) and left alignment (1B 61 00), then the title between emphasis on and off (1B 21
    // 08 and 1B 21 00), the second line and the cut (1D 56 00). The reset has to come first,
    // because it would undo whatever was set before it.
    EXPECT_EQ(mostrar(g.tudo()), mostrar(hex("1B 40 1B 32 1B 74 02 1B 61 00 0A 1B 21 08") + "Fechamento" +
                                         hex("1B 21 00 0A") + "Total 10,00" + hex("0A 1D 56 00 0A")));
}

} // namespace
} // namespace vx::test
