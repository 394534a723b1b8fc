/*
 * Drives the DANFSe printer with notes from the fixtures and checks the result at three depths:
 * the text of its datasets, the prepared document, and real PDF files. Notes and settings live in
 * a component linked to the printer; CarregarDados turns one note into datasets, and it has to run
 * before a test reads them through the t and n helpers. PreparedReport and the print calls take
 * the component's notes, unless a single note is passed. The layout is either the built-in one or
 * an .fr3 template, given as a path or as the template text itself. The PDF checks run pdftotext,
 * pdfinfo, pdftoppm and zbarimg, so those programs must be installed where the tests run.
 */
#include "fiscal/nfse/print/ExpressaoFR.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeFR.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "tests/fiscal/nfse/NFSeFixtures.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::nfse::test;
using namespace Qt::StringLiterals;

namespace {

// A component and a printer linked to each other's use, plus a folder for the PDFs. The component
// is handed the address of fr, so the two have to stay together in one object. The folder and the
// files in it go away with the object, which is why tests build a new one instead of cleaning up.
struct Modelo
{
    Componente c;
    TVIVoNFSeXDANFSeFR fr;
    QTemporaryDir pasta;
    Modelo()
    {
        // Without this link the printer has no notes to print: ImprimirDANFSePDF then throws, as
        // the unlinked printer in TemplateNameChecks shows.
        c.SetDANFSE(&fr);
        // This name selects the built-in layout, no file is needed for it. Tests that want a
        // template overwrite it.
        fr.FastFile = u"DANFSe.fr3"_s;
        fr.SetPathPDF(pasta.path());
    }
    // The field name goes through UTF-8 because some names carry accents, such as
    // DescriçãoTributosFederais; the dataset names are plain ASCII. The row counts from zero, so
    // linha 1 of ItensServico is the second item.
    QString t(const char *ds, const char *campo, int linha = 0) const
    {
        return fr.DataSet(QString::fromLatin1(ds)).Texto(QString::fromUtf8(campo), linha);
    }
    // Reads the stored number instead of its printed text, so that a check does not depend on
    // separators or decimals.
    double n(const char *ds, const char *campo) const
    {
        return fr.DataSet(QString::fromLatin1(ds)).Numero(QString::fromUtf8(campo));
    }
};

// The "-" makes pdftotext write to its standard output. Each run of blanks and line breaks becomes
// one blank, so an expected phrase may cross lines on the page, but it must follow the order in
// which pdftotext reads the page.
QString textoDoPdf(const QString &pdf)
{
    return vx::test::programOutput(u"pdftotext"_s, {pdf, u"-"_s}).replace(QRegularExpression(u"\\s+"_s), u" "_s);
}

// An empty result means that f threw nothing. Exceptions of another type are not caught here and
// fail the test by themselves, so a matching message also proves the type.
QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EVIVoNFSeXDANFSeFR &e) {
        return e.message();
    }
    return {};
}

} // namespace

// Walks the values FastFile can hold: blank, a path that does not exist, a file without pages and
// the built-in name. The first three must fail with a message that tells them apart.
TEST(DANFSeModelo, TemplateNameChecks)
{
    Modelo m;
    m.c.notas.push_back(rpsComItens());
    // Blanks alone count as no name at all, so the message is the one for an unset path and not
    // the one for an invalid path.
    m.fr.FastFile = u"   "_s;
    EXPECT_EQ(mensagemDe([&] { m.fr.ImprimirDANFSePDF(); }),
              u"Caminho do arquivo de impressão do DANFSe não assinalado."_s);
    // For the same bad setting PreparedReport returns no value where the PDF call throws.
    EXPECT_FALSE(m.fr.PreparedReport().has_value());
    m.fr.FastFile = u"/nao/existe/Outro.FR3"_s;
    EXPECT_EQ(mensagemDe([&] { m.fr.ImprimirDANFSePDF(); }),
              u"Caminho do arquivo de impressão do DANFSe \"/nao/existe/Outro.FR3\" inválido."_s);
    // A template file is read: one without a page to print says so, naming it.
    const QString semPagina = m.pasta.filePath(u"Meu.fr3"_s);
    vx::test::writeFile(semPagina, "<?xml version=\"1.0\"?><TfrxReport/>");
    m.fr.FastFile = semPagina;
    const QString msg = mensagemDe([&] { m.fr.ImprimirDANFSePDF(); });
    EXPECT_TRUE(msg.contains(u"não tem nenhuma página"_s)) << msg.toStdString();
    EXPECT_TRUE(msg.contains(u"Meu.fr3"_s)) << msg.toStdString();
    // The built-in layout is found by its base name: folder and letter case do not matter and the
    // extension may be left out. None of these paths has to exist, while Outro.FR3 above had to.
    for (const QString &nome : {u"DANFSe.fr3"_s, u"danfse.FR3"_s, u"/qualquer/pasta/DANFSe.fr3"_s, u"DANFSe"_s}) {
        m.fr.FastFile = nome;
        EXPECT_TRUE(m.fr.PreparedReport().has_value()) << nome.toStdString();
    }
    // The template name is a good one here, so the only thing left to complain about is the
    // missing component.
    TVIVoNFSeXDANFSeFR solto;
    solto.FastFile = u"DANFSe.fr3"_s;
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirDANFSePDF(); }), u"Propriedade VIVoNFSe não assinalada."_s);
}

TEST(DANFSeModelo, DatasetsOfOneDocument)
{
    Modelo m;
    TNFSe n = rpsComItens();
    n.Servico.Discriminacao = u"linha 1;linha 2;linha 3"_s;
    // With Nif empty, the customer's document printed below can only come from the CpfCnpj set
    // next.
    n.Tomador.IdentificacaoTomador.Nif.clear();
    // Nine digits with misplaced punctuation. The printer drops the marks, pads 123456789 on the
    // left to 00123456789 and applies the CPF mask, which gives 001.234.567-89.
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456-789"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.SituacaoNfse = TStatusNFSe::snCancelado;
    for (int i = 1; i <= 3; ++i) {
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = QString::number(i);
        // A null QTime beside a valid date means midnight; only the date part is checked later.
        p.DataVencimento = QDateTime(QDate(2024, 4, i), QTime());
        p.Valor = dec(u"411.5");
    }
    m.c.notas.push_back(n);
    m.c.ambiente = 2;
    // Kept for the comparison at the end: loading the datasets must leave the note as it was.
    const TNFSe antes = n;
    m.fr.CarregarDados(m.c.notas.front());
    // Numbers are padded to fifteen digits with a dot after the fourth, so 45 becomes
    // 0000.00000000045. A substituted note with no number comes out as zeros in the same mask, not
    // as an empty text.
    EXPECT_EQ(m.t("Identificacao", "Numero"), u"0000.00000000045"_s);
    EXPECT_EQ(m.t("Identificacao", "NumeroNFSe"), u"0000.00000000123"_s);
    EXPECT_EQ(m.t("Identificacao", "NFSeSubstituida"), u"0000.00000000000"_s);
    EXPECT_EQ(m.t("Identificacao", "id"), u"45A"_s);
    EXPECT_EQ(m.t("Identificacao", "Competencia"), u"03/2024"_s);
    EXPECT_EQ(m.t("Identificacao", "DataEmissao"), u"05/03/2024 14:30:10"_s);
    EXPECT_EQ(m.t("Tomador", "CpfCnpj"), u"001.234.567-89"_s);
    // Each semicolon of the description turns into a lone carriage return, unlike the CR LF pair
    // that separates the two lines of Mensagem0 below.
    EXPECT_EQ(m.t("Servicos", "Discriminacao"), u"linha 1\rlinha 2\rlinha 3"_s);
    EXPECT_EQ(m.t("Servicos", "ItemListaServico"), u"11.01"_s);
    EXPECT_EQ(m.t("Servicos", "IssRetido"), u"1"_s);
    EXPECT_EQ(m.t("Servicos", "DescricaoTotalRetDemo"), u"TOTAL RETENÇÕES"_s);
    EXPECT_EQ(m.t("Servicos", "DescriçãoTributosFederais"), u"RETENÇÕES DOS TRIBUTOS FEDERAIS"_s);
    // Both conditions hold for this note: its status is cancelled and the component's ambiente is
    // 2. The cancellation comes first.
    EXPECT_EQ(m.t("Parametros", "Mensagem0"), u"NFSe CANCELADA\r\nAMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s);
    EXPECT_EQ(m.fr.DataSet(u"ItensServico"_s).RecordCount(), 3);
    EXPECT_EQ(m.t("ItensServico", "ValorTotal", 1), u"1.034,50"_s);
    EXPECT_EQ(m.fr.DataSet(u"CondicaoPagamentoParcelas"_s).RecordCount(), 3);
    EXPECT_EQ(m.t("CondicaoPagamentoParcelas", "DataVencimento", 2), u"03/04/2024"_s);
    EXPECT_EQ(m.t("Prestador", "RazaoSocial"), u"Oficina Vendrix Ltda"_s);

    // The issuer settings win once they carry an address.
    m.c.emitente.RazSocial = u"Emitente Configurado"_s;
    m.c.emitente.DadosEmitente.Endereco = u"Rua das Flores"_s;
    // The provider decides how the month of competence is written: 03/2024 under the default
    // provider above, the full date 15/03/2024 under proISSNet.
    m.c.provedor = TnfseProvedor::proISSNet;
    m.fr.Provedor = TnfseProvedor::proISSNet;
    // A second load replaces what the first one left in the datasets, so the same note can be read
    // again under the new settings.
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_EQ(m.t("Prestador", "RazaoSocial"), u"Emitente Configurado"_s);
    EXPECT_EQ(m.t("Prestador", "Endereco"), u"Rua das Flores"_s);
    EXPECT_EQ(m.t("Identificacao", "Competencia"), u"15/03/2024"_s);
    // Neither load wrote back to the note, although names, masks and line breaks differ in the
    // datasets.
    EXPECT_TRUE(m.c.notas.front() == antes);
}

// The banner follows the environment the component sends in, not the
// printer's own switch; a cancelled note says so first.
TEST(DANFSeModelo, BannerFollowsTheComponentsEnvironment)
{
    const QString homologacao = u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s;
    // In every row Producao says the opposite of ambiente: 2 goes with snSim and 1 with snNao. A
    // banner taken from the printer's own switch would therefore fail all four cases. The third
    // and fourth rows add the cancellation, alone and ahead of the environment text.
    const struct
    {
        int ambiente;
        TnfseSimNao producao;
        bool cancelada;
        QString mensagem;
    } casos[] = {
        {2, TnfseSimNao::snSim, false, homologacao},
        {1, TnfseSimNao::snNao, false, QString()},
        {1, TnfseSimNao::snNao, true, u"NFSe CANCELADA"_s},
        {2, TnfseSimNao::snSim, true, u"NFSe CANCELADA\r\n"_s + homologacao},
    };
    for (const auto &c : casos) {
        // A fresh pair for each case keeps the datasets and settings of one row from reaching the
        // next.
        Modelo m;
        TNFSe n = rpsComItens();
        n.SituacaoNfse = c.cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
        m.c.notas.push_back(n);
        m.c.ambiente = c.ambiente;
        m.fr.Producao = c.producao;
        m.fr.CarregarDados(m.c.notas.front());
        EXPECT_EQ(m.t("Parametros", "Mensagem0"), c.mensagem) << c.ambiente << ' ' << c.cancelada;
    }
}

// The provider's state registration in its state's mask, from the document
// or from the issuer settings; "ISENTO" as it is.
TEST(DANFSeModelo, ProviderStateRegistrationInItsStatesMask)
{
    Modelo m;
    TNFSe n = rpsComItens();
    // Plain digits go in and the mask of the UF set below is applied: 110042490114 with SP prints
    // as 110.042.490.114.
    n.Prestador.IdentificacaoPrestador.InscricaoEstadual = u"110042490114"_s;
    n.Prestador.Endereco.UF = u"SP"_s;
    m.c.notas.push_back(n);
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_EQ(m.t("Prestador", "InscricaoEstadual"), u"110.042.490.114"_s);

    // The change has to be made on the component's copy, since push_back copied n. The blanks
    // around the word are cut, its letter case stays, and no mask is applied to it.
    m.c.notas.front().Prestador.IdentificacaoPrestador.InscricaoEstadual = u" isento "_s;
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_EQ(m.t("Prestador", "InscricaoEstadual"), u"isento"_s);

    // The address is what makes the issuer settings take over. The note still holds SP and isento,
    // so 096/0123456 proves that both the registration and the UF now come from the settings.
    m.c.emitente.DadosEmitente.Endereco = u"Rua das Flores"_s;
    m.c.emitente.DadosEmitente.InscricaoEstadual = u"0960123456"_s;
    m.c.emitente.DadosEmitente.UF = u"RS"_s;
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_EQ(m.t("Prestador", "InscricaoEstadual"), u"096/0123456"_s);
}

// The note carries a base and an ISS value but a zero net value, and the printer has to fill in
// the net without touching the note.
TEST(DANFSeModelo, CityValuesDeriveTheNetForThePrintOnly)
{
    Modelo m;
    TNFSe n = canceladaEmHomologacao();
    n.ValoresNfse.ValorIss = dec(u"50");
    n.ValoresNfse.BaseCalculo = dec(u"1000");
    m.c.notas.push_back(n);
    m.fr.CarregarDados(m.c.notas.front());
    // The net printed is 1000, the base itself: the 50 of ISS is not taken off here.
    EXPECT_DOUBLE_EQ(m.n("Servicos", "ValorLiquidoNfse"), 1000.0);
    EXPECT_DOUBLE_EQ(m.n("Servicos", "ValorIss"), 50.0);
    // The derived 1000 exists only in the dataset. The note keeps its zero, which matters because
    // the same object stays in the component after printing.
    EXPECT_TRUE(m.c.notas.front().ValoresNfse.ValorLiquidoNfse.isZero());
    EXPECT_TRUE(m.c.notas.front() == n);
}

TEST(DANFSeModelo, BuiltInLayoutPrintsEveryDocumentWithItsOwnCaption)
{
    Modelo m;
    TNFSe semNumero = canceladaEmHomologacao();
    // Without a number the note prints as an RPS: the file is named after the RPS number,
    // 88-nfse.pdf, and the caption becomes Data do RPS with the date set below.
    semNumero.Numero.clear();
    semNumero.IdentificacaoRps.Numero = u"88"_s;
    semNumero.DataEmissaoRps = QDateTime(QDate(2024, 2, 1), QTime(9, 0));
    // The RPS stands between two issued notes on purpose: if its caption stuck to the printer, the
    // third document would show it too.
    m.c.notas = {rpsComItens(), semNumero, nacional()};
    m.c.provedor = TnfseProvedor::proPadraoNacional;
    const std::deque<TNFSe> antes = m.c.notas;

    // Without a stream each note gets a PDF of its own, and ArquivoPDF lists the paths in note
    // order, separated by CR LF.
    m.fr.ImprimirDANFSePDF();
    const QStringList arquivos = m.fr.ArquivoPDF().split(u"\r\n"_s);
    // Has to stop the test on failure, because the lines below index the list up to 2.
    ASSERT_EQ(arquivos.size(), 3);
    EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), u"123-nfse.pdf"_s);
    EXPECT_EQ(QFileInfo(arquivos[1]).fileName(), u"88-nfse.pdf"_s);
    EXPECT_TRUE(textoDoPdf(arquivos[1]).contains(u"Data do RPS 01/02/2024"_s)) << textoDoPdf(arquivos[1]).toStdString();
    EXPECT_FALSE(textoDoPdf(arquivos[2]).contains(u"Data do RPS"_s));

    // A stream export right after the files holds every document.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // With a stream and no note, all three notes go into one PDF, one page each.
    m.fr.ImprimirDANFSePDF(&buffer);
    buffer.close();
    const QString pdf = vx::test::writeArtifact(u"nfse"_s, u"danfse-modelo.pdf"_s, buffer.data());
    EXPECT_TRUE(vx::test::programOutput(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+3"_s)));
    EXPECT_TRUE(vx::test::programOutput(u"pdfinfo"_s, {pdf}).contains(u"(A4)"_s));
    const QString texto = textoDoPdf(pdf);
    for (const QString &t : {u"0000.00000000123"_s, u"0000.00000004567"_s, u"Data do RPS"_s, u"1.234,50"_s,
                             u"NFSe CANCELADA"_s, u"Acme Corporation"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    // Exactly one of the three documents is an RPS, so a second hit would mean the caption leaked
    // into another page.
    EXPECT_EQ(texto.count(u"Data do RPS"_s), 1);

    const QString prefixo = m.pasta.filePath(u"pagina"_s);
    // Renders only page 3, the nacional note, in gray at 200 dpi so that zbarimg can read the
    // code. pdftoppm adds a page number to the prefix, hence the search by pattern.
    vx::test::programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"3"_s, u"-l"_s, u"3"_s, pdf, prefixo});
    const QStringList paginas = QDir(m.pasta.path()).entryList({u"pagina*.pgm"_s}, QDir::Files);
    ASSERT_EQ(paginas.size(), 1);
    // zbarimg puts the symbol type before the content, so the expected text starts with QR-Code:
    // and then holds the link of the third note.
    EXPECT_EQ(vx::test::programOutput(u"zbarimg"_s, {u"-q"_s, m.pasta.filePath(paginas.first())}).trimmed(),
              u"QR-Code:"_s + antes[2].Link);
    EXPECT_TRUE(m.c.notas == antes);
}

namespace {

// VX_NFSE_TEST_DATA must be a macro that expands to a string literal, since it is joined with the
// literal after it at compile time.
QString modeloDeTeste(const char *nome)
{
    return QStringLiteral(VX_NFSE_TEST_DATA "/modelos-danfse/") + QString::fromLatin1(nome);
}

// A note that fills every dataset a template reads.
TNFSe notaDeTodosOsConjuntos()
{
    TNFSe n = rpsComItens();
    n.Intermediario.RazaoSocial = u"Agência Intermediária"_s;
    n.Transportadora.xNomeTrans = u"Transportes Rápidos"_s;
    n.Transportadora.xPlacaTrans = u"ABC1D23"_s;
    n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAPrazo;
    // Has to agree with the number of parcels added below, as the template prints it as "em 2
    // parcelas".
    n.CondicaoPagamento.QtdParcela = 2;
    for (int i = 1; i <= 2; ++i) {
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = QString::number(i);
        // Month 4 + i gives 10/05/2024 and 10/06/2024, the dates the template tests look for.
        p.DataVencimento = QDateTime(QDate(2024, 4 + i, 10), QTime());
        // Two parcels of 617.25 add up to 1234.50, the total of the services.
        p.Valor = dec(u"617.25");
    }
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    return n;
}

// What the checks need of one PDF: its text with blanks collapsed, and the pdfinfo report with the
// page count and page sizes.
struct Pdf
{
    QString texto;
    QString info;
};

// Passes the note itself, so only that one prints, even when it is a changed copy that is not in
// the component. The PDF is also written as an artifact under nome, so each call needs its own
// name to keep the earlier file.
Pdf pdfDe(TVIVoNFSeXDANFSeFR &fr, const TNFSe &nota, const QString &nome)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    fr.ImprimirDANFSePDF(&buffer, &nota);
    buffer.close();
    const QString pdf = vx::test::writeArtifact(u"nfse"_s, nome, buffer.data());
    // pdfinfo lists the size of every page only when given a range; 99 is just an upper end well
    // beyond these documents.
    return {textoDoPdf(pdf), vx::test::programOutput(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"99"_s, pdf})};
}

} // namespace

TEST(DANFSeModelo, TemplateFileLaysOutEveryDatasetWithOneItemBandPerItem)
{
    Modelo m;
    m.c.notas.push_back(notaDeTodosOsConjuntos());
    m.fr.FastFile = modeloDeTeste("DANFSeCompleto.fr3");
    m.fr.Prefeitura = u"Prefeitura Municipal de Teste"_s;
    m.fr.Sistema = u"Sistema da Loja"_s;
    m.c.ambiente = 2;
    // The amounts in the expected phrases fit together: 5% of 1.234,50 is 61,725, which prints as
    // 61,73.
    const Pdf pdf = pdfDe(m.fr, m.c.notas.front(), u"danfse-modelo-arquivo.pdf"_s);
    // One field of each of the ten datasets, as the template places them.
    for (const QString &t : {u"Prefeitura Municipal de Teste"_s, u"NFS-e nº 0000.00000000123"_s,
                             u"Data e Hora de Emissão 05/03/2024 14:30:10"_s,
                             u"RPS 0000.00000000045 série A competência 03/2024"_s, u"verificação AB12-CD34"_s,
                             u"Prestador: Oficina Vendrix Ltda CNPJ 11.222.333/0001-81"_s,
                             u"Tomador: Acme Corporation"_s, u"fone (11)98765-4321"_s,
                             u"Total dos serviços: 1.234,50"_s, u"Alíquota 5,00% ISS 61,73"_s,
                             u"Parcela 1 vence 10/05/2024 valor 617,25"_s,
                             u"Parcela 2 vence 10/06/2024 valor 617,25"_s,
                             u"Intermediário: Agência Intermediária"_s,
                             u"Transportadora: Transportes Rápidos placa ABC1D23"_s, u"em 2 parcelas"_s,
                             u"ISS retido"_s, u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s,
                             u"Desenvolvido por Sistema da Loja"_s, u"Cabeçalho da página"_s})
        EXPECT_TRUE(pdf.texto.contains(t)) << t.toStdString() << "\n" << pdf.texto.toStdString();
    // The item band once per item, in order, on the first page and on the second.
    EXPECT_EQ(pdf.texto.count(u"Item "_s), 3);
    // (pdftotext reads the right-aligned value column after the descriptions.)
    EXPECT_TRUE(pdf.texto.contains(u"Item 1: Guarda de veículos Item 2: Análise de sistemas "
                                   u"Item 3: Análise de sistemas 100,00 1.034,50 100,00"_s))
        << pdf.texto.toStdString();
    // A second band runs over the same items from the start again, so each of the three appears
    // once as Item and once as Linha. Here quantity 1 times 1.034,50 gives the total of the second
    // one.
    EXPECT_TRUE(pdf.texto.contains(u"Linha 2: 1 x 1.034,50 = 1.034,50"_s)) << pdf.texto.toStdString();
    EXPECT_EQ(pdf.texto.count(u"Linha "_s), 3);
    // Objects the template or the printer hides: the receipt stub (off),
    // the note about items that have a page of their own, a hidden memo.
    for (const QString &t : {u"CANHOTO"_s, u"Assinatura do recebedor"_s, u"Veja os itens"_s, u"NUNCA APARECE"_s})
        EXPECT_FALSE(pdf.texto.contains(t)) << t.toStdString();
    // Each template page on its own paper, counted across both.
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(u"Pages:\\s+2"_s))) << pdf.info.toStdString();
    // The second template page is landscape A4.
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(u"Page\\s+1 size:\\s+595 x 842 pts.*Page\\s+2 size:\\s+842 x 595 pts"_s,
                                                     QRegularExpression::DotMatchesEverythingOption)))
        << pdf.info.toStdString();
    EXPECT_TRUE(pdf.texto.contains(u"Página 1 de 2"_s));
    EXPECT_TRUE(pdf.texto.contains(u"Página 2 de 2"_s));
    EXPECT_TRUE(pdf.texto.contains(u"ITENS DA NFS-e 0000.00000000123"_s));

    // Turning the switch on brings back the receipt stub, whose texts were checked as absent
    // above.
    m.fr.ImprimeCanhoto = true;
    const Pdf comCanhoto = pdfDe(m.fr, m.c.notas.front(), u"danfse-modelo-canhoto.pdf"_s);
    EXPECT_TRUE(comCanhoto.texto.contains(u"CANHOTO: recebi os serviços desta nota"_s));
    EXPECT_TRUE(comCanhoto.texto.contains(u"Assinatura do recebedor"_s));
    // One city system's templates decide the stub themselves.
    m.c.provedor = TnfseProvedor::proEL;
    // The switch is off again, so the stub can only be there because of the provider.
    m.fr.ImprimeCanhoto = false;
    EXPECT_TRUE(pdfDe(m.fr, m.c.notas.front(), u"danfse-modelo-el.pdf"_s).texto.contains(u"CANHOTO"_s));
    // Back to no provider, so that the next check does not run under the special rule.
    m.c.provedor = TnfseProvedor::proNenhum;

    // Without items the note about them shows, and no item band prints.
    TNFSe semItens = m.c.notas.front();
    // Clears only the copy; the component's note keeps its three items, and pdfDe prints the copy
    // because it is passed explicitly.
    semItens.Servico.ItemServico.Clear();
    const Pdf vazio = pdfDe(m.fr, semItens, u"danfse-modelo-sem-itens.pdf"_s);
    EXPECT_TRUE(vazio.texto.contains(u"Veja os itens da nota abaixo."_s));
    EXPECT_FALSE(vazio.texto.contains(u"Item "_s));
    EXPECT_FALSE(vazio.texto.contains(u"DISCRIMINAÇÃO DOS SERVIÇOS"_s));
}

TEST(DANFSeModelo, TemplateTextInFastFilePrintsAsItsFile)
{
    Modelo m;
    m.c.notas.push_back(notaDeTodosOsConjuntos());
    m.fr.FastFile = modeloDeTeste("DANFSeCompleto.fr3");
    const Pdf doArquivo = pdfDe(m.fr, m.c.notas.front(), u"danfse-modelo-de-arquivo.pdf"_s);
    // Puts the whole XML text into FastFile, not a path. The printer has to tell the two apart by
    // the content of the string.
    m.fr.FastFile = QString::fromUtf8(vx::test::readFile(modeloDeTeste("DANFSeCompleto.fr3")));
    const Pdf doTexto = pdfDe(m.fr, m.c.notas.front(), u"danfse-modelo-de-texto.pdf"_s);
    EXPECT_TRUE(doTexto.texto.contains(u"Tomador: Acme Corporation"_s)) << doTexto.texto.toStdString();
    // Compares the whole text of both PDFs, so any difference between the two ways of loading
    // shows up.
    EXPECT_EQ(doTexto.texto, doArquivo.texto);
    // A template saved in the Windows code page, as older designers save them.
    const QString antigo = m.pasta.filePath(u"Antigo.fr3"_s);
    // The bytes e7, 93 and 94 are ç and the curly quotes in windows-1252. In Latin-1 the last two
    // are control characters and in UTF-8 they are invalid alone, so only a reader that honours
    // the declared encoding passes. A hex escape swallows any hex digits after it, so the letter
    // that follows each one must not be a digit or a to f.
    vx::test::writeFile(antigo, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><TfrxReport><TfrxReportPage "
                                "Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"20\"><TfrxMemoView Name=\"M\" "
                                "Width=\"300\" Height=\"18\" Text=\"Servi\xe7os \x93prestados\x94\"/>"
                                "</TfrxReportTitle></TfrxReportPage></TfrxReport>");
    m.fr.FastFile = antigo;
    const auto antigoDoc = m.fr.PreparedReport();
    ASSERT_TRUE(antigoDoc.has_value());
    EXPECT_EQ(antigoDoc->pages.first().texts(), QStringList{u"Serviços “prestados”"_s});
    // A file name with a blank after its extension is template text, not a file.
    m.fr.FastFile = modeloDeTeste("DANFSeCompleto.fr3") + u" "_s;
    // The path does not end in the extension, so it is parsed as XML and fails as an unreadable
    // template, not as a missing file.
    EXPECT_TRUE(mensagemDe([&] { m.fr.ImprimirDANFSePDF(); }).contains(u"não pôde ser lido"_s));
}

TEST(DANFSeModelo, QrCodePictureCarriesTheLinkAndHidesWithoutOne)
{
    Modelo m;
    m.c.notas.push_back(notaDeTodosOsConjuntos());
    m.fr.FastFile = modeloDeTeste("DANFSeCompleto.fr3");
    // A note without a stream writes one file, so ArquivoPDF holds a single path that can go
    // straight to pdftoppm.
    m.fr.ImprimirDANFSePDF(&m.c.notas.front());
    const QString prefixo = m.pasta.filePath(u"qr"_s);
    vx::test::programOutput(u"pdftoppm"_s,
                            {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, m.fr.ArquivoPDF(), prefixo});
    QStringList paginas = QDir(m.pasta.path()).entryList({u"qr*.pgm"_s}, QDir::Files);
    ASSERT_EQ(paginas.size(), 1);
    // Decoding the rendered page proves that the code is readable in print and not merely present
    // in the layout.
    EXPECT_EQ(vx::test::programOutput(u"zbarimg"_s, {u"-q"_s, m.pasta.filePath(paginas.first())}).trimmed(),
              u"QR-Code:"_s + m.c.notas.front().Link);

    const std::optional<vx::report::Document> com = m.fr.PreparedReport();
    ASSERT_TRUE(com.has_value());
    EXPECT_FALSE(com->pages.first().itemsOfBand(u"ReportTitle1"_s).isEmpty());
    // Adds up the bars of the imgQrCode object in the title band of the first page. The sum is 0
    // both when the object is left out and when it is there without bars.
    const auto barras = [](const vx::report::Document &d) {
        qsizetype n = 0;
        for (const auto *i : d.pages.first().itemsOfBand(u"ReportTitle1"_s))
            n += i->control == u"imgQrCode" ? i->bars.size() : 0;
        return n;
    };
    EXPECT_GT(barras(*com), 0);
    // The next PreparedReport builds the document anew from the component's notes, so the change
    // is seen without reloading anything.
    m.c.notas.front().Link.clear();
    const std::optional<vx::report::Document> sem = m.fr.PreparedReport();
    ASSERT_TRUE(sem.has_value());
    EXPECT_EQ(barras(*sem), 0);
}

TEST(DANFSeModelo, RpsCaptionAndMarginsFollowEachDocument)
{
    Modelo m;
    TNFSe semNumero = notaDeTodosOsConjuntos();
    semNumero.Numero.clear();
    semNumero.DataEmissaoRps = QDateTime(QDate(2024, 2, 1), QTime(9, 0));
    // Issued, RPS, RPS, issued: the order covers the change of caption in both directions as well
    // as two RPS in a row.
    m.c.notas = {notaDeTodosOsConjuntos(), semNumero, semNumero, notaDeTodosOsConjuntos()};
    m.fr.FastFile = modeloDeTeste("DANFSeCompleto.fr3");
    const std::optional<vx::report::Document> doc = m.fr.PreparedReport();
    ASSERT_TRUE(doc.has_value());
    // Four notes with the template's two pages each. The loop and the index 6 below depend on this
    // count, so a mismatch has to stop the test.
    ASSERT_EQ(doc->pageCount(), 8);
    QStringList legendas;
    // A step of 2 visits the first page of each note, where the title band with the caption Memo12
    // is.
    for (int p = 0; p < 8; p += 2)
        for (const auto *i : doc->pages[p].itemsOfBand(u"ReportTitle1"_s))
            if (i->control == u"Memo12" && i->kind == vx::report::DisplayItem::Kind::Text)
                legendas << i->text();
    // A note is never printed as an RPS because an RPS came before it.
    EXPECT_EQ(legendas, (QStringList{u"Data e Hora de Emissão"_s, u"Data do RPS"_s, u"Data do RPS"_s,
                                     u"Data e Hora de Emissão"_s}));
    // Every document counts its own pages.
    EXPECT_TRUE(doc->pages[6].texts().contains(u"Página 1 de 2"_s)) << doc->pages[6].texts().join(u'|').toStdString();

    // The template's top margin (15 mm) stays with the printer's default;
    // a margin of the printer's own replaces it.
    const auto topo = [&] {
        const auto d = m.fr.PreparedReport();
        // The top edge of the caption stands for the margin: whatever moves the page content down
        // moves it by the same distance, in millimetres.
        return d->pages.first().findText(u"Data e Hora de Emissão"_s)->rect.top();
    };
    const double doModelo = topo();
    m.fr.MargemSuperior = 25;
    // The 25 replaces the template's 15 and is not added to it, so the caption moves down by 25 -
    // 15 = 10 mm.
    EXPECT_NEAR(topo() - doModelo, 10.0, 0.01);
    // Zero stands for no margin of the printer's own and gives the template's position back.
    m.fr.MargemSuperior = 0;
    EXPECT_NEAR(topo(), doModelo, 0.01);
}

TEST(DANFSeModelo, BrokenTemplatesSayWhatIsWrong)
{
    // Each case holds a template with one fault and a fragment of the message it must produce. The
    // fragments name the object, dataset or field at fault, so a general error text is not enough
    // to pass.
    const struct
    {
        const char *regra;
        QByteArray modelo;
        const char16_t *mensagem;
    } casos[] = {
        {"text that is not a template", "não sou um modelo", u"O modelo de impressão não pôde ser lido"},
        {"another XML document", "<?xml version=\"1.0\"?><NFSe/>", u"o primeiro elemento é \"NFSe\""},
        {"cut short", "<TfrxReport><TfrxReportPage Name=\"Page1\">", u"termina antes do fim"},
        {"no page", "<TfrxReport/>", u"não tem nenhuma página"},
        {"unknown dataset",
         "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"20\">"
         "<TfrxMemoView Name=\"MemoX\" Width=\"100\" Height=\"18\" Text=\"[Vendas.&quot;Total&quot;]\"/>"
         "</TfrxReportTitle></TfrxReportPage></TfrxReport>",
         u"em MemoX: [Vendas.\"Total\"] (não há o conjunto de dados \"Vendas\")"},
        {"unknown field",
         "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"20\">"
         "<TfrxMemoView Name=\"MemoY\" Width=\"100\" Height=\"18\" Text=\"[Tomador.&quot;Apelido&quot;]\"/>"
         "</TfrxReportTitle></TfrxReportPage></TfrxReport>",
         u"o conjunto de dados \"Tomador\" não tem o campo \"Apelido\""},
        {"band over an unknown dataset",
         "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"Itens\" Height=\"20\" "
         "DataSetName=\"Produtos\"/></TfrxReportPage></TfrxReport>",
         u"liga a faixa Itens ao conjunto de dados \"Produtos\""},
        {"an object this program does not draw",
         "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"20\">"
         "<TfrxChartView Name=\"Chart1\" Width=\"100\" Height=\"18\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>",
         u"usa o objeto Chart1 (TfrxChartView), que este programa não imprime"},
        {"an unclosed expression",
         "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxReportTitle Name=\"T\" Height=\"20\">"
         "<TfrxMemoView Name=\"MemoZ\" Width=\"100\" Height=\"18\" Text=\"[Tomador.&quot;RazaoSocial&quot;\"/>"
         "</TfrxReportTitle></TfrxReportPage></TfrxReport>",
         u"sem \"]\" de fechamento em MemoZ"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        Modelo m;
        m.c.notas.push_back(rpsComItens());
        // The template is given as text first. Even the plain sentence of the first case is taken
        // as template text, since it does not look like an .fr3 path.
        m.fr.FastFile = QString::fromUtf8(k.modelo);
        const QString texto = mensagemDe([&] { m.fr.ImprimirDANFSePDF(); });
        EXPECT_TRUE(texto.contains(QString::fromUtf16(k.mensagem))) << texto.toStdString();
        // The failure must come before any PDF is written, so no empty or partial file stays in
        // the folder.
        EXPECT_TRUE(QDir(m.pasta.path()).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
        // The same template as a file: its name in the message.
        const QString arquivo = m.pasta.filePath(u"Quebrado.fr3"_s);
        // Writes the same bytes to a file, so both ways of loading must report the same fault;
        // only the file adds its path to the message.
        vx::test::writeFile(arquivo, k.modelo);
        m.fr.FastFile = arquivo;
        const QString doArquivo = mensagemDe([&] { m.fr.ImprimirDANFSePDF(); });
        EXPECT_TRUE(doArquivo.contains(QString::fromUtf16(k.mensagem))) << doArquivo.toStdString();
        EXPECT_TRUE(doArquivo.contains(arquivo)) << doArquivo.toStdString();
    }
}

// Calls the expression functions directly, without laying out a page. The environment that the
// printer would supply is built by hand here, on top of datasets loaded from a real note.
TEST(DANFSeModelo, ExpressionsAndDisplayFormatsOfTheMemos)
{
    using namespace vx::nfse::fr;
    Modelo m;
    m.c.notas.push_back(notaDeTodosOsConjuntos());
    m.fr.CarregarDados(m.c.notas.front());
    TAmbienteFR a;
    // The evaluator expects a null pointer for an unknown dataset, whereas DataSet throws, so the
    // exception is turned into one. The returned pointer refers to a dataset owned by the printer,
    // which must stay loaded and alive while a is in use.
    a.DataSet = [&](const QString &nome) -> const vx::report::TDataSetFR * {
        try {
            return &m.fr.DataSet(nome);
        } catch (const vx::Error &) {
            return nullptr;
        }
    };
    // The current record of each dataset is kept under its name in lower case and counts from
    // zero: 1 is the second item, the one worth 1.034,50.
    a.Linhas.insert(u"itensservico"_s, 1);
    a.Pagina = 2;
    a.TotalPaginas = 3;
    // The name that error messages give as the place of the expression; the broken expressions at
    // the end are checked for it.
    a.Objeto = u"MemoTeste"_s;
    // The amounts come from the note: 1234.5 prints as 1234,5 without a format and as 1.234,50
    // with %2.2n, and 61.73 + 10 gives 71,73. Since 61.73 is not above 100, the IIF picks baixo.
    // Copy counts from 1, so four letters of Acme Corporation are Acme. The parcel dataset has no
    // entry in Linhas, so its first record is read, due in May: 05/2024.
    const struct
    {
        const char *regra;
        const char16_t *texto, *tipo, *formato;
        const char16_t *esperado;
    } casos[] = {
        {"a text field as stored", u"[Tomador.\"RazaoSocial\"]", u"", u"", u"Acme Corporation"},
        {"a field between angle brackets", u"[<Tomador.\"RazaoSocial\">]", u"", u"", u"Acme Corporation"},
        {"the record of the band's dataset", u"[ItensServico.\"ValorTotal\"]", u"", u"", u"1.034,50"},
        {"a money field without format", u"[Servicos.\"ValorServicos\"]", u"", u"", u"1234,5"},
        {"thousands and two decimals", u"[Servicos.\"ValorServicos\"]", u"fkNumeric", u"%2.2n", u"1.234,50"},
        {"two decimals, no thousands", u"[Servicos.\"ValorServicos\"]", u"fkNumeric", u"%2.2f", u"1234,50"},
        {"money", u"[Servicos.\"ValorServicos\"]", u"fkNumeric", u"%2.2m", u"R$ 1.234,50"},
        {"a mask with text around", u"[Servicos.\"ValorIss\"]", u"fkNumeric", u"'R$ '#,##0.00", u"R$ 61,73"},
        {"page counters", u"Página [Page#] de [TotalPages#]", u"", u"", u"Página 2 de 3"},
        {"a concatenation", u"[<Identificacao.\"Serie\"> + '-' + <Identificacao.\"id\">]", u"", u"", u"A-45A"},
        {"sums of numbers", u"[<Servicos.\"ValorIss\"> + 10]", u"fkNumeric", u"%2.2n", u"71,73"},
        {"a condition", u"[IIF(<Servicos.\"ValorIss\"> > 100, 'alto', 'baixo')]", u"", u"", u"baixo"},
        {"a condition on a text", u"[IIF(<Intermediario.\"RazaoSocial\"> <> '', 'com', 'sem')]", u"", u"", u"com"},
        {"FormatFloat", u"[FormatFloat('#,##0.0000', <Servicos.\"ValorServicos\">)]", u"", u"", u"1.234,5000"},
        {"text functions", u"[UpperCase(Copy(<Tomador.\"RazaoSocial\">, 1, 4))]/[Trim('  x  ')]", u"", u"", u"ACME/x"},
        {"a date of a text field", u"[FormatDateTime('mm/yyyy', <CondicaoPagamentoParcelas.\"DataVencimento\">)]",
         u"", u"", u"05/2024"},
        {"an empty field", u"<[Tomador.\"NomeFantasia\"]>", u"", u"", u"<>"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        TFormatoFR f{QString::fromUtf16(k.tipo), QString::fromUtf16(k.formato)};
        EXPECT_EQ(PreencherTextoFR(QString::fromUtf16(k.texto), u"[,]"_s, f, a), QString::fromUtf16(k.esperado));
    }
    // The third member of the format hides zeros, so the result is empty instead of 0,00.
    EXPECT_EQ(TextoDoValorFR(0.0, {u"fkNumeric"_s, u"%2.2n"_s, true}), QString());
    // The sections of a mask are split by semicolons: positive, negative, zero. The negative
    // section brings its own parentheses, so -5 prints as (5,00) without a minus sign.
    EXPECT_EQ(FormatarNumeroFR(-5, u"0.00;(0.00)"_s), u"(5,00)"_s);
    EXPECT_EQ(FormatarNumeroFR(0, u"0.00;(0.00);'zero'"_s), u"zero"_s);
    // The second argument holds the opening and closing delimiters separated by a comma, so
    // markers longer than one character work too.
    EXPECT_EQ(PreencherTextoFR(u"<%Tomador.\"UF\"%>"_s, u"<%,%>"_s, {}, a), u"EX"_s);
    // An unfinished sum, an unknown function, an unknown name and an unclosed text. If one of them
    // were accepted, erro would stay empty and the check would fail.
    for (const char16_t *ruim : {u"[Tomador.RazaoSocial + ]", u"[Soma(1)]", u"[Desconhecida]", u"['sem fim]"}) {
        QString erro;
        try {
            PreencherTextoFR(QString::fromUtf16(ruim), u"[,]"_s, {}, a);
        } catch (const vx::Error &e) {
            erro = e.message();
        }
        EXPECT_TRUE(erro.contains(u"MemoTeste"_s)) << QString::fromUtf16(ruim).toStdString() << erro.toStdString();
    }
}

TEST(DANFSeModelo, ChildBandsPicturesAndPageObjects)
{
    Modelo m;
    m.c.notas.push_back(notaDeTodosOsConjuntos());
    // The odd size and the plain red let the checks below recognise this very picture after it has
    // been through the template.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString arquivoDoLogo = m.pasta.filePath(u"prefeitura.png"_s);
    ASSERT_TRUE(logo.save(arquivoDoLogo));
    m.fr.Logo = arquivoDoLogo;
    QByteArray png;
    {
        // The inner block ends the buffer's life before png is read, so the bytes are complete by
        // then.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
    }
    // Builds a picture the way the template stores it: a length byte, the class name of that
    // length, here 9 for TPngImage, and then the file bytes, all in hexadecimal.
    const QByteArray guardada = (QByteArray(1, char(9)) + "TPngImage" + png).toHex().toUpper();
    // One template covers the less common objects. The title pulls in its child band, the first
    // picture comes from a dataset and the second from the stored bytes. The two boxes test the
    // same field for '1' and for '0', so exactly one can be crossed. Carimbo belongs to the page
    // and not to a band. Names of fields and tags inside attributes have to be XML-escaped.
    m.fr.FastFile = QString::fromUtf8(
        "<TfrxReport><TfrxReportPage Name=\"P\" LeftMargin=\"10\" TopMargin=\"10\">"
        "<TfrxReportTitle Name=\"Titulo\" Height=\"40\" Child=\"Filha\">"
        "<TfrxPictureView Name=\"LogoDoConjunto\" Width=\"40\" Height=\"20\" DataSetName=\"Parametros\" "
        "DataField=\"LogoPrefCarregado\"/>"
        "<TfrxPictureView Name=\"LogoGuardado\" Left=\"50\" Width=\"40\" Height=\"20\" Picture.PropData=\""
        + guardada
        + "\"/>"
          "<TfrxBarCodeView Name=\"Barras\" Left=\"100\" Width=\"200\" Height=\"30\" BarType=\"bcCode128\" "
          "Expression=\"&lt;Identificacao.&quot;NumeroNFSe&quot;&gt;\" ShowText=\"False\"/>"
          "<TfrxShapeView Name=\"Elipse\" Left=\"310\" Width=\"40\" Height=\"20\" Shape=\"skEllipse\"/>"
          "<TfrxCheckBoxView Name=\"Marcada\" Left=\"360\" Width=\"14\" Height=\"14\" "
          "Expression=\"&lt;Parametros.&quot;LogoExpandido&quot;&gt; = '1'\"/>"
          "<TfrxCheckBoxView Name=\"Desmarcada\" Left=\"380\" Width=\"14\" Height=\"14\" "
          "Expression=\"&lt;Parametros.&quot;LogoExpandido&quot;&gt; = '0'\" Frame.Typ=\"15\"/>"
          "<TfrxMemoView Name=\"MemoMarcas\" Left=\"400\" Width=\"300\" Height=\"18\" AllowHTMLTags=\"True\" "
          "Text=\"&lt;b&gt;Negrito&lt;/b&gt; e &lt;font color=&quot;red&quot;&gt;normal&lt;/font&gt;\"/>"
          "</TfrxReportTitle>"
          "<TfrxChild Name=\"Filha\" Height=\"20\"><TfrxSysMemoView Name=\"MemoFilha\" Width=\"300\" Height=\"18\" "
          "Text=\"Filha de [Prestador.&quot;RazaoSocial&quot;]\"/></TfrxChild>"
          "<TfrxMasterData Name=\"Oculta\" Visible=\"False\" Top=\"80\" Height=\"20\" DataSetName=\"ItensServico\">"
          "<TfrxMemoView Name=\"MemoOculto\" Width=\"300\" Height=\"18\" Text=\"oculta\"/></TfrxMasterData>"
          "<TfrxMasterData Name=\"Parcelas\" Top=\"100\" Height=\"20\" DataSetName=\"CondicaoPagamentoParcelas\" "
          "Child=\"FilhaDaParcela\" StartNewPage=\"True\">"
          "<TfrxMemoView Name=\"MemoParcela\" Width=\"300\" Height=\"18\" "
          "Text=\"Parcela [CondicaoPagamentoParcelas.&quot;Parcela&quot;]\"/></TfrxMasterData>"
          "<TfrxChild Name=\"FilhaDaParcela\" Height=\"20\"><TfrxMemoView Name=\"MemoVence\" Width=\"300\" "
          "Height=\"18\" Text=\"vence [CondicaoPagamentoParcelas.&quot;DataVencimento&quot;]\"/></TfrxChild>"
          "<TfrxMemoView Name=\"Carimbo\" Left=\"500\" Top=\"900\" Width=\"200\" Height=\"18\" Text=\"CARIMBO\"/>"
          "</TfrxReportPage></TfrxReport>");
    const std::optional<vx::report::Document> doc = m.fr.PreparedReport();
    ASSERT_TRUE(doc.has_value());
    // The parcel band asks for a page of its own, each parcel with its
    // child band under it.
    ASSERT_EQ(doc->pageCount(), 3);
    // The first page holds the title and its child; Parcelas starts a new page for each of its two
    // records, which makes three pages in all.
    const QStringList primeira = doc->pages[0].texts();
    EXPECT_TRUE(primeira.contains(u"Filha de Oficina Vendrix Ltda"_s)) << primeira.join(u'|').toStdString();
    EXPECT_FALSE(primeira.contains(u"Parcela 1"_s));
    for (int p = 1; p <= 2; ++p) {
        QStringList parcela;
        for (const QString &t : doc->pages[p].texts())
            if (t.startsWith(u"Parcela"_s) || t.startsWith(u"vence"_s))
                parcela << t;
        // Page p carries parcel p, due in month p + 4: page 1 has Parcela 1 and 10/05/2024. The
        // list compares order too, so the child band must come right after its parcel.
        EXPECT_EQ(parcela, (QStringList{u"Parcela %1"_s.arg(p), u"vence 10/0%1/2024"_s.arg(p + 4)}));
    }
    for (const auto &p : doc->pages) {
        EXPECT_FALSE(p.texts().contains(u"oculta"_s));
        // Objects on the page itself print on every page.
        EXPECT_TRUE(p.texts().contains(u"CARIMBO"_s));
    }
    // Returns the first item on page one that comes from the named object, or null. The pointer
    // leads into doc, so it is valid only while doc is unchanged.
    const auto item = [&](const QString &controle) -> const vx::report::DisplayItem * {
        for (const auto &i : doc->pages[0].items)
            if (i.control == controle)
                return &i;
        return nullptr;
    };
    for (const QString &figura : {u"LogoDoConjunto"_s, u"LogoGuardado"_s}) {
        const vx::report::DisplayItem *i = item(figura);
        ASSERT_NE(i, nullptr) << figura.toStdString();
        // The image keeps its own 40 by 20 pixels, and the pixel colour shows that it was decoded
        // and not replaced by a blank one.
        EXPECT_EQ(i->image.size(), QSize(40, 20)) << figura.toStdString();
        EXPECT_EQ(i->image.pixelColor(5, 5), QColor(Qt::red)) << figura.toStdString();
    }
    ASSERT_NE(item(u"Barras"_s), nullptr);
    EXPECT_FALSE(item(u"Barras"_s)->bars.isEmpty());
    ASSERT_NE(item(u"Elipse"_s), nullptr);
    // The ellipse is carried as SVG markup, not as one of the basic line or box items.
    EXPECT_TRUE(item(u"Elipse"_s)->svg.contains("<ellipse"));
    // A box is crossed when its expression holds, and only then.
    ASSERT_NE(item(u"Marcada"_s), nullptr);
    // The first item of a crossed box is a line of the cross; in the empty box below it is the
    // frame.
    EXPECT_EQ(item(u"Marcada"_s)->kind, vx::report::DisplayItem::Kind::Line);
    ASSERT_NE(item(u"Desmarcada"_s), nullptr);
    EXPECT_EQ(item(u"Desmarcada"_s)->kind, vx::report::DisplayItem::Kind::Rect);
    // The tags are read as formatting and the pieces joined again, so the bold and coloured parts
    // still give one plain text.
    EXPECT_TRUE(primeira.contains(u"Negrito e normal"_s));
}

TEST(DANFSeModelo, GroupBandsBreakWhenTheirConditionChanges)
{
    Modelo m;
    m.c.notas.push_back(rpsComItens());
    // Builds one memo with the given text, which goes into the XML as it is: quotes inside an
    // expression must already be written as &quot;.
    const auto memo = [](const char *nome, const char *texto) {
        return QByteArray("<TfrxMemoView Name=\"") + nome + "\" Width=\"600\" Height=\"18\" Text=\"" + texto + "\"/>";
    };
    m.fr.FastFile = QString::fromUtf8(
        "<TfrxReport><TfrxReportPage Name=\"P\">"
        "<TfrxHeader Name=\"Cabecalho\" Top=\"10\" Height=\"20\">" + memo("M1", "Serviços") + "</TfrxHeader>"
        "<TfrxGroupHeader Name=\"Grupo\" Top=\"40\" Height=\"20\" Condition=\"ItensServico.&quot;DiscriminacaoServico&quot;\">"
        + memo("M2", "Grupo [ItensServico.&quot;DiscriminacaoServico&quot;]") + "</TfrxGroupHeader>"
        "<TfrxMasterData Name=\"Itens\" Top=\"70\" Height=\"20\" DataSetName=\"ItensServico\">"
        + memo("M3", "Item [Line#] [ItensServico.&quot;ValorTotal&quot;]") + "</TfrxMasterData>"
        "<TfrxGroupFooter Name=\"FimDoGrupo\" Top=\"100\" Height=\"20\">"
        + memo("M4", "Fim de [ItensServico.&quot;DiscriminacaoServico&quot;]") + "</TfrxGroupFooter>"
        "<TfrxFooter Name=\"Rodape\" Top=\"130\" Height=\"20\">" + memo("M5", "Último [ItensServico.&quot;ValorTotal&quot;]")
        + "</TfrxFooter></TfrxReportPage></TfrxReport>");
    const std::optional<vx::report::Document> doc = m.fr.PreparedReport();
    ASSERT_TRUE(doc.has_value());
    // The items are one Guarda de veículos and two Análise de sistemas, so there are two groups.
    // The footer closing the first group still shows the old description, although the break is
    // noticed on the next record. Line# runs on across groups, and the last footer reads the last
    // record, worth 100,00.
    EXPECT_EQ(doc->pages.first().texts(),
              (QStringList{u"Serviços"_s, u"Grupo Guarda de veículos"_s, u"Item 1 100,00"_s,
                           u"Fim de Guarda de veículos"_s, u"Grupo Análise de sistemas"_s, u"Item 2 1.034,50"_s,
                           u"Item 3 100,00"_s, u"Fim de Análise de sistemas"_s, u"Último 100,00"_s}));
}

TEST(DANFSeModelo, ItemsHeaderRepeatsOnEveryPageTheItemsContinueOn)
{
    Modelo m;
    TNFSe n = rpsComItens();
    // The fixture already has three items, so starting at 4 brings the total to 90 and keeps the
    // numbers in the names equal to the positions.
    for (int i = 4; i <= 90; ++i) {
        auto &item = n.Servico.ItemServico.New();
        item.Descricao = u"Serviço %1"_s.arg(i);
        item.Quantidade = dec(u"1");
        item.ValorTotal = dec(u"10");
    }
    m.c.notas.push_back(n);
    // Both templates are the same except for ReprintOnNewPage. The summary is 900 pixels high so
    // that it cannot fit under the last items and has to open a page of its own.
    const auto modelo = [](bool repete) {
        return QString::fromUtf8(
            QByteArray("<TfrxReport><TfrxReportPage Name=\"P\">"
                       "<TfrxHeader Name=\"Cabecalho\" Top=\"10\" Height=\"20\" ReprintOnNewPage=\"")
            + (repete ? "True" : "False")
            + "\"><TfrxMemoView Name=\"M1\" Width=\"600\" Height=\"18\" Text=\"DESCRIÇÃO DOS ITENS\"/></TfrxHeader>"
              "<TfrxMasterData Name=\"Itens\" Top=\"40\" Height=\"20\" DataSetName=\"ItensServico\">"
              "<TfrxMemoView Name=\"M2\" Width=\"600\" Height=\"18\" Text=\"[ItensServico.&quot;DiscriminacaoServico&quot;]\"/>"
              "</TfrxMasterData><TfrxFooter Name=\"Rodape\" Top=\"70\" Height=\"20\">"
              "<TfrxMemoView Name=\"M3\" Width=\"600\" Height=\"18\" Text=\"FIM DOS ITENS\"/></TfrxFooter>"
              "<TfrxReportSummary Name=\"Resumo\" Top=\"100\" Height=\"900\">"
              "<TfrxMemoView Name=\"M4\" Width=\"600\" Height=\"18\" Text=\"RESUMO\"/></TfrxReportSummary>"
              "</TfrxReportPage></TfrxReport>");
    };
    m.fr.FastFile = modelo(true);
    std::optional<vx::report::Document> doc = m.fr.PreparedReport();
    ASSERT_TRUE(doc.has_value());
    // 90 rows of 20 pixels run over two pages, the summary takes a third.
    ASSERT_EQ(doc->pageCount(), 3);
    // On both item pages the header must come first and appear once: a reprint must neither follow
    // the rows nor double the original on page one.
    for (int p = 0; p < 2; ++p) {
        const QStringList t = doc->pages[p].texts();
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t.first(), u"DESCRIÇÃO DOS ITENS"_s) << p;
        EXPECT_EQ(t.count(u"DESCRIÇÃO DOS ITENS"_s), 1) << p;
    }
    EXPECT_TRUE(doc->pages[1].texts().contains(u"Serviço 90"_s));
    // The reprint belongs to the items and not to the page: with no rows left, the summary's page
    // goes without it.
    EXPECT_FALSE(doc->pages[2].texts().contains(u"DESCRIÇÃO DOS ITENS"_s));
    EXPECT_TRUE(doc->pages[2].texts().contains(u"RESUMO"_s));

    m.fr.FastFile = modelo(false);
    doc = m.fr.PreparedReport();
    ASSERT_TRUE(doc.has_value());
    // With the attribute off, the same rows run on to page two and only the first page has the
    // header.
    EXPECT_FALSE(doc->pages[1].texts().contains(u"DESCRIÇÃO DOS ITENS"_s));
}

TEST(DANFSeModelo, PreviewAndPrintTakeTheTemplatesPages)
{
    // Stands in for the screen and the printer. It records which of the two outputs was asked for
    // and the texts of the pages it received, so nothing is shown or sent to paper.
    struct Guardar : vx::nfe::TSaidaDANFe
    {
        QStringList textos;
        bool previa = false, impresso = false;
        void Visualizar(const vx::report::Document &doc, const Opcoes &) override
        {
            previa = true;
            for (const auto &p : doc.pages)
                textos += p.texts();
        }
        void Imprimir(const vx::report::Document &doc, const Opcoes &) override
        {
            impresso = true;
            for (const auto &p : doc.pages)
                textos += p.texts();
        }
    } saida;
    Modelo m;
    // The printer is given only a pointer. The output object is declared before m and so outlives
    // it.
    m.fr.SetSaida(&saida);
    m.c.notas = {notaDeTodosOsConjuntos(), nacional()};
    m.fr.FastFile = modeloDeTeste("DANFSeCompleto.fr3");
    // MostraPreview is still at its default here, which leads to the preview; the second half
    // switches it off to reach the printer.
    m.fr.ImprimirDANFSe();
    EXPECT_TRUE(saida.previa);
    EXPECT_FALSE(saida.impresso);
    // Both documents, each with its two template pages.
    EXPECT_EQ(saida.textos.count(u"Página 1 de 2"_s), 2);
    EXPECT_TRUE(saida.textos.contains(u"Tomador: Maria da Silva documento 529.982.247-25 fone"_s))
        << saida.textos.join(u'|').toStdString();
    // Clears flags and texts in place, so the pointer the printer holds stays good.
    saida = {};
    m.fr.MostraPreview = false;
    // Passing a note limits the job to it: one first page, where the earlier call gave two.
    m.fr.ImprimirDANFSe(&m.c.notas.back());
    EXPECT_TRUE(saida.impresso);
    EXPECT_EQ(saida.textos.count(u"Página 1 de 2"_s), 1);
}
