#include "SefazFixture.h"

#include "NFeFixtures.h"

#include <QDir>
#include <QFile>

namespace vx::nfe::test {

using namespace Qt::StringLiterals;

QString pastaDosSchemas() { return QStringLiteral(VX_NFE_SCHEMAS); }

// An unreadable file and an empty one look alike, so a contains() check on the result fails for
// both.
QString lerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList arquivosDaPasta(const QString &pasta)
{
    QStringList out;
    for (const QFileInfo &f :
         QDir(pasta).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Folders are walked into but not listed: x.xml in a folder 202603 comes out as
        // 202603/x.xml, and an empty folder leaves nothing.
        if (f.isDir())
            for (const QString &s : arquivosDaPasta(f.filePath()))
                out << f.fileName() + u'/' + s;
        else
            out << f.fileName();
    }
    return out;
}

void ComponenteFixture::SetUp()
{
    sefaz = std::make_unique<vx::test::SefazStandIn>();
    QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    tabela.write(sefaz->tabelaDeServicos({u"NFe_SP_H"_s, u"NFCe_SP_H"_s, u"NFe_SP_P"_s, u"NFCe_SP_P"_s,
                                          u"NFe_SVC-RS_H"_s, u"NFe_SVC-AN_H"_s})
                     .toUtf8());
    tabela.close();
    nfe = std::make_unique<TVIVoNFe>();
    espera = std::make_shared<EsperaContada>();
    nfe->setEspera(espera);
    configurar(TpcnModeloDF::moNFCe);
}

void ComponenteFixture::TearDown()
{
    nfe.reset();
    sefaz.reset();
}

void ComponenteFixture::configurar(TpcnModeloDF modelo)
{
    TConfiguracoesNFe &c = nfe->Configuracoes();
    c.Geral().setModeloDF(modelo);
    c.Geral().setIdCSC(u"1"_s);
    c.Geral().setCSC(u"0123456789ABCDEF0123456789ABCDEF"_s);
    c.WebServices().setUF(u"SP"_s);
    c.WebServices().Ambiente = TVIVoTipoAmbiente::taHomologacao;
    c.WebServices().setArquivoCA(vx::test::TestPki::instance().caFile());
    // The stand-in checks every signature with the xmlsec1 tool: a batch of
    // fifty documents takes it a few seconds.
    c.WebServices().setTimeOut(30000);
    c.WebServices().TimeZoneConf.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
    c.Arquivos().setPathSchemas(pastaDosSchemas());
    const vx::test::CertificadoDeTeste &a1 = vx::test::SefazPki::a1();
    c.Certificados().setDadosPFX(a1.pkcs12);
    c.Certificados().setSenha(QString::fromLatin1(a1.senha));
}

// Callers keep the reference while they add further documents, so the list must not move its
// entries.
NotaFiscal &ComponenteFixture::adicionarNota(int numero, const char *valor)
{
    const int modelo = nfe->Configuracoes().Geral().ModeloDFCodigo();
    NotaFiscal &n = nfe->NotasFiscais().Add();
    preencherCabecalho(n.NFe(), modelo, numero);
    adicionarItem(n.NFe(), u"7891000100103"_s, u"ARROZ TIPO 1 5KG"_s, "1.0000", valor);
    totalizar(n.NFe());
    pagarEmDinheiro(n.NFe());
    return n;
}

::testing::AssertionResult ComponenteFixture::semProblemas() const
{
    const QStringList p = sefaz->problemas();
    if (p.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.join(u"\n"_s).toStdString();
}

} // namespace vx::nfe::test
