/*
 * Exercises the lookup that turns a document model, state, environment, service and layout version
 * into an address, the version found and a SOAP action. The first tests load the embedded table
 * directly and check redirects between sections, complete coverage of the states, and the WSDL and
 * SOAP names. A later one loads a small hand-written table to pin down version choice and error
 * messages. The last three go through the component, where an override file in a temporary home,
 * the schema folder and the emission mode also shape the result.
 */
#include "fiscal/dfe/ws/TabelaDeServicos.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "tests/support/TestEnv.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vx::nfe;
using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {

// Passed to the direct lookups as the table's name; it selects nothing in these tests, but the
// error messages quote it as the file, so the expected texts below depend on it.
const QString kTabela = u"VIVoNFeServicos"_s;

// Parses the embedded text into a fresh table for each caller, so no test sees another's changes.
TTabelaDeServicos embutida()
{
    TTabelaDeServicos t;
    t.Carregar(TTabelaDeServicos::TextoEmbutido());
    return t;
}

// Holds 27 entries, a count repeated as a literal in the sweep below. Authorities such as AN, SVAN
// and SVC-RS are left out because they don't have the full set of services in both models.
const char *const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

} // namespace

TEST(TabelaDeServicos, EstadoAtendidoPorOutroAutorizador)
{
    const TTabelaDeServicos t = embutida();
    struct Caso
    {
        const char *nome;
        const char *modelo;
        const char *uf;
        const char *servico;
        const char *esperado; // the section that must give the address
    };
    const Caso casos[] = {
        {"RJ usa a SVRS", "NFe", "RJ", "NfeAutorizacao", "NFe_SVRS_P"},
        {"MA usa a SVAN", "NFe", "MA", "NfeStatusServico", "NFe_SVAN_P"},
        {"NFC-e da BA usa a SVRS", "NFCe", "BA", "NfeRetAutorizacao", "NFCe_SVRS_P"},
        {"SP tem endereço próprio", "NFCe", "SP", "NfeConsultaProtocolo", "NFCe_SP_P"},
        {"contingência SVC-RS", "NFe", "SVC-RS", "NfeAutorizacao", "NFe_SVC-RS_P"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto s = t.LerServicoDeParams(QString::fromLatin1(c.modelo), QString::fromLatin1(c.uf), true,
                                            QString::fromLatin1(c.servico), 4.00, kTabela);
        // Reset to 4.00 on each round, so whatever a lookup may leave in the variable can't reach
        // the next case.
        double v = 4.00;
        // Compares with a direct read of the expected section instead of a literal, so a changed
        // address in the table needs no edit here. Two empty strings would also match, which is
        // why the https check follows.
        EXPECT_EQ(s.URL, t.LerServicoChaveDeParams(QString::fromLatin1(c.esperado), QString::fromLatin1(c.servico), v));
        EXPECT_TRUE(s.URL.startsWith(u"https://"_s)) << s.URL.toStdString();
        EXPECT_DOUBLE_EQ(s.Versao, 4.00);
    }
}

TEST(TabelaDeServicos, CadaEstadoModeloEAmbienteTemEnderecoHttpsDosServicos)
{
    const TTabelaDeServicos t = embutida();
    const char *const servicos[] = {"NfeStatusServico", "NfeAutorizacao", "NfeRetAutorizacao",
                                    "NfeConsultaProtocolo", "NfeInutilizacao", "RecepcaoEvento"};
    int enderecos = 0;
    for (const char *uf : kUFs)
        for (const char *modelo : {"NFe", "NFCe"})
            for (bool producao : {true, false})
                for (const char *servico : servicos) {
                    // A service without an address makes this call throw, as the failure tests
                    // further down show, so the sweep ends at the first gap. The prefix check then
                    // covers addresses that exist but have another scheme.
                    const auto s = t.LerServicoDeParams(QString::fromLatin1(modelo), QString::fromLatin1(uf), producao,
                                                        QString::fromLatin1(servico), 4.00, kTabela);
                    EXPECT_TRUE(s.URL.startsWith(u"https://"_s)) << uf << ' ' << modelo << ' ' << servico;
                    ++enderecos;
                }
    // 27 states, 2 models, 2 environments and 6 services give 648 lookups; adding a service or
    // state to the lists means changing this product too.
    EXPECT_EQ(enderecos, 27 * 2 * 2 * 6);
    for (const char *uf : kUFs)
        for (bool producao : {true, false}) {
            // Section names are model, state and environment joined by underscores, with P for
            // production and H for homologation: NFCe_SP_H, for example.
            const QString secao = u"NFCe_%1_%2"_s.arg(QString::fromLatin1(uf), producao ? u"P"_s : u"H"_s);
            // Read from the state's own section under the key without a version, so a state whose
            // services come from SVRS, such as BA, must still carry its own QR code and
            // consultation addresses.
            EXPECT_FALSE(t.Valor(secao, u"URL-QRCode"_s).isEmpty()) << secao.toStdString();
            EXPECT_FALSE(t.Valor(secao, u"URL-ConsultaNFCe"_s).isEmpty()) << secao.toStdString();
        }
}

TEST(TabelaDeServicos, OperacaoPublicadaDiferenteTemSecaoSoap)
{
    const TTabelaDeServicos t = embutida();
    const auto s = t.LerServicoDeParams(u"NFCe"_s, u"PR"_s, true, u"NfeRetAutorizacao"_s, 4.00, kTabela);
    // The operation here ends in nfeRetAutorizacao, where the national form checked in the next
    // test ends in nfeRetAutorizacaoLote. An empty field in the result means the table has no
    // special name for that call.
    EXPECT_EQ(s.SoapAction, u"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4/nfeRetAutorizacao"_s);
    EXPECT_TRUE(s.Servico.isEmpty()) << "the WSDL name is the usual one";
    const auto h = t.LerServicoDeParams(u"NFCe"_s, u"PR"_s, false, u"NfeRetAutorizacao"_s, 4.00, kTabela);
    EXPECT_TRUE(h.SoapAction.isEmpty()) << "homologation publishes the usual operation";
}

// The layout 4.00 forms of the WSDL names and operations: the national one,
// SP's and BA's, each keyed as the document sections are.
TEST(TabelaDeServicos, SecoesDeWsdlESoapDoLeiaute400)
{
    const TTabelaDeServicos t = embutida();
    const QString ns = u"http://www.portalfiscal.inf.br/nfe/wsdl/"_s;
    struct Linha
    {
        const char *chave;
        // In each pair the first item is the WSDL name and the second the operation.
        const char *v4[2], *sp[2], *ba[2];
    };
    const Linha linhas[] = {
        {"NFeAutorizacao_4.00", {"NFeAutorizacao4", "nfeAutorizacaoLote"}, {"NfeAutorizacao4", "nfeAutorizacaoLote"},
         {"NFeAutorizacao4", "nfeAutorizacaoLote"}},
        {"NFeRetAutorizacao_4.00", {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
         {"NfeRetAutorizacao4", "nfeRetAutorizacaoLote"}, {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote"}},
        {"NfeInutilizacao_4.00", {"NFeInutilizacao4", "nfeInutilizacaoNF"}, {"NfeInutilizacao4", "nfeInutilizacaoNF"},
         {"NFeInutilizacao4", "nfeInutilizacaoNF"}},
        {"NFeConsultaProtocolo_4.00", {"NFeConsultaProtocolo4", "nfeConsultaNF"}, {"NfeConsulta4", "nfeConsultaNF"},
         {"NFeConsulta4", "nfeConsultaNF"}},
        {"NFeStatusServico_4.00", {"NFeStatusServico4", "nfeStatusServicoNF"},
         {"NfeStatusServico4", "nfeStatusServicoNF"}, {"NFeStatusServico4", "nfeStatusServicoNF"}},
        {"RecepcaoEvento_4.00", {"NFeRecepcaoEvento4", "nfeRecepcaoEvento"}, {"RecepcaoEvento4", "nfeRecepcaoEventoNF"},
         {"NFeRecepcaoEvento4", "nfeRecepcaoEventoNF"}},
        {"CadConsultaCadastro_4.00", {"CadConsultaCadastro4", "consultaCadastro"},
         {"CadConsultaCadastro4", "consultaCadastro"}, {"CadConsultaCadastro4", "consultaCadastro"}},
    };
    for (const Linha &l : linhas) {
        const QString chave = QString::fromLatin1(l.chave);
        SCOPED_TRACE(l.chave);
        // Builds the expected values from a pair: for NFeAutorizacao4 and nfeAutorizacaoLote, wsdl
        // gives the namespace plus NFeAutorizacao4, and soap adds a slash and nfeAutorizacaoLote
        // to that.
        const auto wsdl = [&](const char *const f[2]) { return ns + QString::fromLatin1(f[0]); };
        const auto soap = [&](const char *const f[2]) { return wsdl(f) + u'/' + QString::fromLatin1(f[1]); };
        EXPECT_EQ(t.Valor(u"WSDL_V4"_s, chave), wsdl(l.v4));
        EXPECT_EQ(t.Valor(u"SOAP_V4"_s, chave), soap(l.v4));
        EXPECT_EQ(t.Valor(u"WSDL_V4_SP"_s, chave), wsdl(l.sp));
        EXPECT_EQ(t.Valor(u"SOAP_V4_SP"_s, chave), soap(l.sp));
        // BA's WSDL names are checked only as part of its actions.
        EXPECT_EQ(t.Valor(u"SOAP_V4_BA"_s, chave), soap(l.ba));
    }
}

// BA's NF-e services go out with BA's own actions, in both environments;
// its NFC-e, served by the SVRS, with the usual ones.
TEST(TabelaDeServicos, NFeDaBahiaComAsAcoesDaBahia)
{
    const TTabelaDeServicos t = embutida();
    const QString ns = u"http://www.portalfiscal.inf.br/nfe/wsdl/"_s;
    const struct
    {
        // The action is stored without the namespace, which is put in front when comparing.
        const char *servico, *acao;
    } casos[] = {
        {"NfeConsultaProtocolo", "NFeConsulta4/nfeConsultaNF"},
        {"RecepcaoEvento", "NFeRecepcaoEvento4/nfeRecepcaoEventoNF"},
        {"NfeStatusServico", "NFeStatusServico4/nfeStatusServicoNF"},
        {"NfeAutorizacao", "NFeAutorizacao4/nfeAutorizacaoLote"},
    };
    for (bool producao : {true, false})
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.servico) + (producao ? " P" : " H"));
            const auto s = t.LerServicoDeParams(u"NFe"_s, u"BA"_s, producao, QString::fromLatin1(c.servico), 4.00,
                                                kTabela);
            // The host differs between environments, so a production lookup answered from the
            // homologation section, or the reverse, fails here.
            EXPECT_TRUE(s.URL.startsWith(producao ? u"https://nfe.sefaz.ba.gov.br/"_s : u"https://hnfe.sefaz.ba.gov.br/"_s))
                << s.URL.toStdString();
            EXPECT_EQ(s.SoapAction, ns + QString::fromLatin1(c.acao));
            EXPECT_TRUE(s.Servico.isEmpty()) << "no WSDL section: the call names its own";
        }
    const QString secao = u"NFe_BA_P"_s;
    // The state's section doesn't hold the actions itself: its SoapAction key names another
    // section, where they are looked up by service and version. The actions found in the loop
    // above come through this link.
    EXPECT_EQ(t.Valor(secao, u"SoapAction"_s), u"SOAP_V4_BA"_s);
    EXPECT_EQ(t.Valor(secao, u"RecepcaoEvento_4.00"_s), t.Valor(secao, u"RecepcaoEvento_1.00"_s));
    const auto nfce = t.LerServicoDeParams(u"NFCe"_s, u"BA"_s, true, u"RecepcaoEvento"_s, 4.00, kTabela);
    EXPECT_TRUE(nfce.SoapAction.isEmpty()) << nfce.SoapAction.toStdString();
}

// Keys the published lists lack: the national environment's event service
// also at 4.00, MA's own registry consultation beside SVAN's services, and
// SVAN's NFC-e sections, present and empty.
TEST(TabelaDeServicos, ChavesQueAsListasPublicadasNaoTrazem)
{
    const TTabelaDeServicos t = embutida();
    struct Caso
    {
        const char *modelo, *uf;
        bool producao;
        const char *servico;
        const char *endereco; // nullptr: the lookup fails naming the section
        // Version the lookup must report, which can be lower than the 4.00 requested: MA's
        // registry service is found at 2.00. Rows without an address don't use it.
        double versao;
    };
    const Caso casos[] = {
        {"NFe", "AN", true, "RecepcaoEvento", "https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx",
         4.00},
        {"NFe", "AN", false, "RecepcaoEvento",
         "https://hom1.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx", 4.00},
        {"NFe", "MA", true, "NfeConsultaCadastro", "https://sistemas.sefaz.ma.gov.br/wscadastro/CadConsultaCadastro4",
         2.00},
        {"NFe", "MA", false, "NfeConsultaCadastro", "https://sistemas.sefaz.ma.gov.br/wscadastro/CadConsultaCadastro4",
         2.00},
        {"NFCe", "SVAN", true, "NfeStatusServico", nullptr, 4.00},
        {"NFCe", "SVAN", false, "NfeAutorizacao", nullptr, 4.00},
    };
    for (const Caso &c : casos) {
        const QString secao = u"%1_%2_%3"_s.arg(QString::fromLatin1(c.modelo), QString::fromLatin1(c.uf),
                                                c.producao ? u"P"_s : u"H"_s);
        SCOPED_TRACE(secao.toStdString() + ' ' + c.servico);
        const QString servico = QString::fromLatin1(c.servico);
        // Declared outside the try so both outcomes can be checked afterwards; an empty erro means
        // nothing was thrown.
        TTabelaDeServicos::Servico s;
        QString erro;
        try {
            s = t.LerServicoDeParams(QString::fromLatin1(c.modelo), QString::fromLatin1(c.uf), c.producao, servico,
                                     4.00, kTabela);
        } catch (const EVIVoDFeException &e) {
            erro = e.message();
        }
        if (!c.endereco) {
            // The section has to exist and have no redirect, otherwise the lookup would fail with
            // the missing-section message or carry on in another section instead of giving the
            // error expected below.
            EXPECT_TRUE(t.ExisteSecao(secao));
            EXPECT_TRUE(t.Valor(secao, u"Usar"_s).isEmpty());
            EXPECT_EQ(erro, u"URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo "
                            u"\"VIVoNFeServicos\""_s.arg(servico, secao))
                << "an empty section gives no address";
            continue;
        }
        EXPECT_EQ(erro, QString());
        EXPECT_EQ(s.URL, QString::fromLatin1(c.endereco));
        EXPECT_DOUBLE_EQ(s.Versao, c.versao);
        double v = 4.00;
        // Reading the named section directly shows that MA's address is its own and didn't come
        // through the redirect to SVAN.
        EXPECT_EQ(t.LerServicoChaveDeParams(secao, servico, v), s.URL) << "in the section itself";
    }
    // MA's documents still go to SVAN.
    const auto status = t.LerServicoDeParams(u"NFe"_s, u"MA"_s, false, u"NfeStatusServico"_s, 4.00, kTabela);
    double v = 4.00;
    // Together with the MA rows above, this shows that a redirect applies per service: a key in
    // the state's own section wins, and a service missing there is taken from the section it
    // points to.
    EXPECT_EQ(status.URL, t.LerServicoChaveDeParams(u"NFe_SVAN_H"_s, u"NfeStatusServico"_s, v));
}

TEST(TabelaDeServicos, VersoesChaveSemVersaoEFalhas)
{
    TTabelaDeServicos t;
    // Each section sets up one case: xx has lower-case names and several versions, A and B point
    // at each other, and C has a key with no value.
    t.Carregar(u"[nfe_xx_p]\r\nnfeautorizacao_3.10=https://a/310\r\nNfeAutorizacao_2.00=https://a/200\r\n"
               u"URL-QRCode_1.00=https://q/100\r\nURL-QRCode=https://q/todas\r\n"
               u"[NFe_A_H]\r\nUsar=NFe_B_H\r\n[NFe_B_H]\r\nUsar=NFe_A_H\r\n"
               u"[NFe_C_H]\r\nNfeStatusServico_4.00=\r\n"_s);
    // Lower-case names in an override file are found.
    auto s = t.LerServicoDeParams(u"NFe"_s, u"XX"_s, true, u"NfeAutorizacao"_s, 4.00, kTabela);
    // With 3.10 and 2.00 available and 4.00 requested, the highest version not above the request
    // wins, and the result reports 3.10.
    EXPECT_EQ(s.URL, u"https://a/310"_s);
    EXPECT_DOUBLE_EQ(s.Versao, 3.10);
    s = t.LerServicoDeParams(u"NFe"_s, u"XX"_s, true, u"URL-QRCode"_s, 2.00, kTabela);
    EXPECT_EQ(s.URL, u"https://q/100"_s);
    s = t.LerServicoDeParams(u"NFe"_s, u"XX"_s, true, u"URL-QRCode"_s, 0.50, kTabela);
    // No versioned key is at or below 0.50, so the key without a version answers and the requested
    // version comes back unchanged.
    EXPECT_EQ(s.URL, u"https://q/todas"_s);
    EXPECT_DOUBLE_EQ(s.Versao, 0.50);

    // Returns the error text, or an empty string when nothing is thrown, so a lookup that
    // unexpectedly succeeds fails the comparison.
    auto falha = [&](const QString &uf, bool producao) {
        try {
            t.LerServicoDeParams(u"NFe"_s, uf, producao, u"NfeStatusServico"_s, 4.00, kTabela);
        } catch (const EVIVoDFeException &e) {
            return e.message();
        }
        return QString();
    };
    // The lookup goes from A to B and back to A; the message names the section where it began.
    EXPECT_EQ(falha(u"A"_s, false),
              u"Redirecionamento circular detectado: Sessão \"NFe_A_H\" no arquivo \"VIVoNFeServicos\""_s);
    EXPECT_EQ(falha(u"ZZ"_s, false), u"Sessão \"NFe_ZZ_H\", não encontrada no arquivo \"VIVoNFeServicos\""_s);
    // A key that is present but empty counts as not found.
    EXPECT_EQ(falha(u"C"_s, false), u"URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_C_H\" "
                                    u"no arquivo \"VIVoNFeServicos\""_s);
    EXPECT_THROW(t.LerServicoDeParams({}, u"SP"_s, true, u"x"_s, 4.00, kTabela), EVIVoDFeException);
}

TEST(TabelaDeServicos, OArquivoDaCasaSubstituiATabelaEmbutida)
{
    // Declared before the component, so it is destroyed after it.
    vx::test::ScopedHome home;
    QFile f(home.path() + u"/VIVoNFeServicos.ini"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe_SP_H]\r\nNfeStatusServico_3.10=https://substituta/status\r\n");
    // Closing flushes the buffered text to disk before the component looks for the file.
    f.close();
    TVIVoNFe nfe;
    nfe.Configuracoes().Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
    nfe.Configuracoes().Geral().setModeloDF(TpcnModeloDF::moNFe);
    // No state or environment is set in this test, and the lookup lands on NFe_SP_H, the only
    // section in the file.
    const auto s = nfe.LerServicoDeParams(TLayOut::LayNfeStatusServico);
    EXPECT_EQ(s.URL, u"https://substituta/status"_s);
    // The schema folder holds consStatServ_v4.00.xsd: the version follows the schema.
    EXPECT_DOUBLE_EQ(s.Versao, 4.00);
    // The embedded table does serve RJ, through SVRS, so the exception shows that the file
    // replaces that table as a whole and isn't merged with it.
    nfe.Configuracoes().WebServices().setUF(u"RJ"_s);
    EXPECT_THROW(nfe.LerServicoDeParams(TLayOut::LayNfeStatusServico), EVIVoDFeException)
        << "the override holds only SP";
}

// The version a request message carries: the one the table gives the
// service, with two decimals, read from the state's own sections also while
// the notes go to a contingency authority.
TEST(TabelaDeServicos, VersaoDaMensagemComDuasCasasPelaUFMesmoEmContingencia)
{
    vx::test::ScopedHome home;
    QFile f(home.path() + u"/VIVoNFeServicos.ini"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe_SP_H]\r\nNfeStatusServico_3.10=https://substituta/status\r\n");
    f.close();
    TVIVoNFe nfe;
    nfe.Configuracoes().Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
    nfe.Configuracoes().Geral().setModeloDF(TpcnModeloDF::moNFe);
    // The table gives 3.10; the schema folder's consStatServ_v4.00 moves it.
    EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeStatusServico), u"4.00"_s);
    // Changed after the first read, so the same component must give the same message version in
    // both emission modes, while the address lookup below follows the new mode.
    nfe.Configuracoes().Geral().FormaEmissao = TVIVoTipoEmissao::teSVCRS;
    EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeStatusServico), u"4.00"_s) << "read from SP's own section";
    EXPECT_THROW(nfe.LerServicoDeParams(TLayOut::LayNfeStatusServico), EVIVoDFeException)
        << "the address itself comes from the contingency authority, absent here";
}

TEST(TabelaDeServicos, ContingenciaUsaOAutorizadorVirtual)
{
    // No override file is written to this home, so the component works from the embedded table.
    vx::test::ScopedHome home;
    TVIVoNFe nfe;
    nfe.Configuracoes().Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
    nfe.Configuracoes().Geral().FormaEmissao = TVIVoTipoEmissao::teSVCRS;
    const auto s = nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao);
    double v = 4.00;
    // The expected section keeps the H suffix: contingency changes the authority, not the
    // environment.
    EXPECT_EQ(s.URL, nfe.Tabela().LerServicoChaveDeParams(u"NFe_SVC-RS_H"_s, u"NfeAutorizacao"_s, v));
}
