#include "fiscal/nfse/print/VIVoNFSeXDANFSeFR.h"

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

struct Modelo
{
    Componente c;
    TVIVoNFSeXDANFSeFR fr;
    QTemporaryDir pasta;
    Modelo()
    {
        c.SetDANFSE(&fr);
        fr.FastFile = u"DANFSe.fr3"_s;
        fr.SetPathPDF(pasta.path());
    }
    QString t(const char *ds, const char *campo, int linha = 0) const
    {
        return fr.DataSet(QString::fromLatin1(ds)).Texto(QString::fromUtf8(campo), linha);
    }
    double n(const char *ds, const char *campo) const
    {
        return fr.DataSet(QString::fromLatin1(ds)).Numero(QString::fromUtf8(campo));
    }
};

QString textoDoPdf(const QString &pdf)
{
    return vx::test::programOutput(u"pdftotext"_s, {pdf, u"-"_s}).replace(QRegularExpression(u"\\s+"_s), u" "_s);
}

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

TEST(DANFSeModelo, TemplateNameChecks)
{
    Modelo m;
    m.c.notas.push_back(rpsComItens());
    m.fr.FastFile = u"   "_s;
    EXPECT_EQ(mensagemDe([&] { m.fr.ImprimirDANFSePDF(); }),
              u"Caminho do arquivo de impressão do DANFSe não assinalado."_s);
    EXPECT_FALSE(m.fr.PreparedReport().has_value());
    m.fr.FastFile = u"/nao/existe/Outro.FR3"_s;
    EXPECT_EQ(mensagemDe([&] { m.fr.ImprimirDANFSePDF(); }),
              u"Caminho do arquivo de impressão do DANFSe \"/nao/existe/Outro.FR3\" inválido."_s);
    // A template of the report pack itself is refused, naming what there is.
    const QString estrangeiro = m.pasta.filePath(u"Meu.fr3"_s);
    vx::test::writeFile(estrangeiro, "<?xml version=\"1.0\"?><TfrxReport/>");
    m.fr.FastFile = estrangeiro;
    const QString msg = mensagemDe([&] { m.fr.ImprimirDANFSePDF(); });
    EXPECT_TRUE(msg.contains(u"DANFSe.fr3"_s)) << msg.toStdString();
    EXPECT_TRUE(msg.contains(u"Meu.fr3"_s)) << msg.toStdString();
    for (const QString &nome : {u"DANFSe.fr3"_s, u"danfse.FR3"_s, u"/qualquer/pasta/DANFSe.fr3"_s, u"DANFSe"_s}) {
        m.fr.FastFile = nome;
        EXPECT_TRUE(m.fr.PreparedReport().has_value()) << nome.toStdString();
    }
    TVIVoNFSeXDANFSeFR solto;
    solto.FastFile = u"DANFSe.fr3"_s;
    EXPECT_EQ(mensagemDe([&] { solto.ImprimirDANFSePDF(); }), u"Propriedade VIVoNFSe não assinalada."_s);
}

TEST(DANFSeModelo, DatasetsOfOneDocument)
{
    Modelo m;
    TNFSe n = rpsComItens();
    n.Servico.Discriminacao = u"linha 1;linha 2;linha 3"_s;
    n.Tomador.IdentificacaoTomador.Nif.clear();
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456-789"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.SituacaoNfse = TStatusNFSe::snCancelado;
    for (int i = 1; i <= 3; ++i) {
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = QString::number(i);
        p.DataVencimento = QDateTime(QDate(2024, 4, i), QTime());
        p.Valor = dec(u"411.5");
    }
    m.c.notas.push_back(n);
    m.fr.Producao = TnfseSimNao::snNao;
    const TNFSe antes = n;
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_EQ(m.t("Identificacao", "Numero"), u"0000.00000000045"_s);
    EXPECT_EQ(m.t("Identificacao", "NumeroNFSe"), u"0000.00000000123"_s);
    EXPECT_EQ(m.t("Identificacao", "NFSeSubstituida"), u"0000.00000000000"_s);
    EXPECT_EQ(m.t("Identificacao", "id"), u"45A"_s);
    EXPECT_EQ(m.t("Identificacao", "Competencia"), u"03/2024"_s);
    EXPECT_EQ(m.t("Identificacao", "DataEmissao"), u"05/03/2024 14:30:10"_s);
    EXPECT_EQ(m.t("Tomador", "CpfCnpj"), u"001.234.567-89"_s);
    EXPECT_EQ(m.t("Servicos", "Discriminacao"), u"linha 1\rlinha 2\rlinha 3"_s);
    EXPECT_EQ(m.t("Servicos", "ItemListaServico"), u"11.01"_s);
    EXPECT_EQ(m.t("Servicos", "IssRetido"), u"1"_s);
    EXPECT_EQ(m.t("Servicos", "DescricaoTotalRetDemo"), u"TOTAL RETENÇÕES"_s);
    EXPECT_EQ(m.t("Servicos", "DescriçãoTributosFederais"), u"RETENÇÕES DOS TRIBUTOS FEDERAIS"_s);
    EXPECT_EQ(m.t("Parametros", "Mensagem0"), u"NFSe CANCELADA\r\nAMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s);
    EXPECT_EQ(m.fr.DataSet(u"ItensServico"_s).RecordCount(), 3);
    EXPECT_EQ(m.t("ItensServico", "ValorTotal", 1), u"1.034,50"_s);
    EXPECT_EQ(m.fr.DataSet(u"CondicaoPagamentoParcelas"_s).RecordCount(), 3);
    EXPECT_EQ(m.t("CondicaoPagamentoParcelas", "DataVencimento", 2), u"03/04/2024"_s);
    EXPECT_EQ(m.t("Prestador", "RazaoSocial"), u"Oficina Vendrix Ltda"_s);

    // The issuer settings win once they carry an address.
    m.c.emitente.RazSocial = u"Emitente Configurado"_s;
    m.c.emitente.DadosEmitente.Endereco = u"Rua das Flores"_s;
    m.c.provedor = TnfseProvedor::proISSNet;
    m.fr.Provedor = TnfseProvedor::proISSNet;
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_EQ(m.t("Prestador", "RazaoSocial"), u"Emitente Configurado"_s);
    EXPECT_EQ(m.t("Prestador", "Endereco"), u"Rua das Flores"_s);
    EXPECT_EQ(m.t("Identificacao", "Competencia"), u"15/03/2024"_s);
    EXPECT_TRUE(m.c.notas.front() == antes);
}

TEST(DANFSeModelo, CityValuesDeriveTheNetForThePrintOnly)
{
    Modelo m;
    TNFSe n = canceladaEmHomologacao();
    n.ValoresNfse.ValorIss = dec(u"50");
    n.ValoresNfse.BaseCalculo = dec(u"1000");
    m.c.notas.push_back(n);
    m.fr.CarregarDados(m.c.notas.front());
    EXPECT_DOUBLE_EQ(m.n("Servicos", "ValorLiquidoNfse"), 1000.0);
    EXPECT_DOUBLE_EQ(m.n("Servicos", "ValorIss"), 50.0);
    EXPECT_TRUE(m.c.notas.front().ValoresNfse.ValorLiquidoNfse.isZero());
    EXPECT_TRUE(m.c.notas.front() == n);
}

TEST(DANFSeModelo, BuiltInLayoutPrintsEveryDocumentWithItsOwnCaption)
{
    Modelo m;
    TNFSe semNumero = canceladaEmHomologacao();
    semNumero.Numero.clear();
    semNumero.IdentificacaoRps.Numero = u"88"_s;
    semNumero.DataEmissaoRps = QDateTime(QDate(2024, 2, 1), QTime(9, 0));
    m.c.notas = {rpsComItens(), semNumero, nacional()};
    m.c.provedor = TnfseProvedor::proPadraoNacional;
    const std::deque<TNFSe> antes = m.c.notas;

    m.fr.ImprimirDANFSePDF();
    const QStringList arquivos = m.fr.ArquivoPDF().split(u"\r\n"_s);
    ASSERT_EQ(arquivos.size(), 3);
    EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), u"123-nfse.pdf"_s);
    EXPECT_EQ(QFileInfo(arquivos[1]).fileName(), u"88-nfse.pdf"_s);
    EXPECT_TRUE(textoDoPdf(arquivos[1]).contains(u"Data do RPS 01/02/2024"_s)) << textoDoPdf(arquivos[1]).toStdString();
    EXPECT_FALSE(textoDoPdf(arquivos[2]).contains(u"Data do RPS"_s));

    // A stream export right after the files holds every document.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    m.fr.ImprimirDANFSePDF(&buffer);
    buffer.close();
    const QString pdf = vx::test::writeArtifact(u"nfse"_s, u"danfse-modelo.pdf"_s, buffer.data());
    EXPECT_TRUE(vx::test::programOutput(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+3"_s)));
    EXPECT_TRUE(vx::test::programOutput(u"pdfinfo"_s, {pdf}).contains(u"(A4)"_s));
    const QString texto = textoDoPdf(pdf);
    for (const QString &t : {u"0000.00000000123"_s, u"0000.00000004567"_s, u"Data do RPS"_s, u"1.234,50"_s,
                             u"NFSe CANCELADA"_s, u"Acme Corporation"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    EXPECT_EQ(texto.count(u"Data do RPS"_s), 1);

    const QString prefixo = m.pasta.filePath(u"pagina"_s);
    vx::test::programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"3"_s, u"-l"_s, u"3"_s, pdf, prefixo});
    const QStringList paginas = QDir(m.pasta.path()).entryList({u"pagina*.pgm"_s}, QDir::Files);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(vx::test::programOutput(u"zbarimg"_s, {u"-q"_s, m.pasta.filePath(paginas.first())}).trimmed(),
              u"QR-Code:"_s + antes[2].Link);
    EXPECT_TRUE(m.c.notas == antes);
}
