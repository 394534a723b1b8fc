/*
 * Checks how a provider's row leads to its INI definition: which file name is tried first, what
 * the error says when none of them exists, and how a lookup installed for the whole process gives
 * way to one set on a component. The plain tests write their own files into a temporary folder or
 * home. Those on the InstalacaoNova fixture register the providers, install the lookup over a home
 * without definition files, then choose a provider by city code or by system and compare what
 * reaches the settings. The installed lookup is static state of TVIVoNFSeX, so each test that
 * installs it also clears it.
 */
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/TodosOsProvedores.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using nfse::LinhaDoProvedor;
namespace Definicoes = nfse::DefinicoesDosProvedores;

// ASSERT_TRUE only compiles in a function returning void. When the open fails it leaves this
// helper alone: the failure is recorded and the calling test runs on.
void escrever(const QString &caminho, const QString &texto)
{
    // QFile::open creates the file but not its parent folders, so they are made first.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The destructor of f closes the file and flushes the text, so the caller can read it back as
    // soon as this returns.
    f.write(texto.toUtf8());
}

// Fills just the three fields that name the candidate files; the rest of the row keeps its
// defaults. An empty base leaves that candidate out, as the test of the missing file shows.
LinhaDoProvedor linha(const QString &classe, const QString &base, nfse::TFamiliaDoLeiaute familia)
{
    LinhaDoProvedor l;
    l.Classe = classe;
    l.ClasseBase = base;
    l.Familia = familia;
    return l;
}

// Lookup goes from the most specific name to the most general. In the second case the folder lacks
// the Contass file, so the DBSeller one is read although abrasf1.ini is there too.
TEST(DefinicoesDosProvedores, ArquivoDaClasseDaBaseOuDaFamilia)
{
    const struct
    {
        const char *nome;
        QStringList arquivos; // present in the folder
        const char *lido;     // the [Geral] Origem of the file read
    } casos[] = {
        {"own class first", {u"TVIVoNFSeProviderContass.ini"_s, u"TVIVoNFSeProviderDBSeller.ini"_s, u"abrasf1.ini"_s}, "TVIVoNFSeProviderContass.ini"},
        {"the base class's layout", {u"TVIVoNFSeProviderDBSeller.ini"_s, u"abrasf1.ini"_s}, "TVIVoNFSeProviderDBSeller.ini"},
        {"the family's", {u"abrasf1.ini"_s, u"abrasf2.ini"_s}, "abrasf1.ini"},
    };
    // One row serves all the cases: only the contents of the folder decide which file is read.
    const LinhaDoProvedor l = linha(u"TVIVoNFSeProviderContass"_s, u"TVIVoNFSeProviderDBSeller"_s,
                                    nfse::TFamiliaDoLeiaute::faABRASF1);
    // The candidate list depends on the row alone, not on what exists, and its order is the order
    // of preference.
    EXPECT_EQ(Definicoes::Arquivos(l), (QStringList{u"TVIVoNFSeProviderContass.ini"_s,
                                                    u"TVIVoNFSeProviderDBSeller.ini"_s, u"abrasf1.ini"_s}));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new folder for each case, so a file written for one cannot satisfy the next.
        QTemporaryDir pasta;
        // Each file carries its own name as Origem, so the value read back tells which of them was
        // opened.
        for (const QString &a : caso.arquivos)
            escrever(pasta.filePath(a), u"[Geral]\nOrigem=%1\n"_s.arg(a));
        EXPECT_EQ(Definicoes::Ler(l, pasta.path()).value(u"Geral"_s, u"Origem"_s), QString::fromLatin1(caso.lido));
    }
}

TEST(DefinicoesDosProvedores, SemArquivoDizOQueProcurouEOnde)
{
    QTemporaryDir pasta;
    // The folder is not empty: it holds the other family's file. The row is faABRASF1, so
    // abrasf2.ini must not be taken in place of the missing abrasf1.ini.
    escrever(pasta.filePath(u"abrasf2.ini"_s), u"[Geral]\n"_s);
    try {
        // With no base class the search has two names instead of three, and the message below must
        // list exactly those two, in the order they were tried.
        Definicoes::Ler(linha(u"TVIVoNFSeProviderBHISS"_s, {}, nfse::TFamiliaDoLeiaute::faABRASF1), pasta.path());
        // Reached only if Ler returns; a throw goes straight to the handler.
        FAIL() << "no file of the row";
    } catch (const std::exception &e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains(u"Não há definição do provedor TVIVoNFSeProviderBHISS"_s)) << m.toStdString();
        EXPECT_TRUE(m.contains(u"TVIVoNFSeProviderBHISS.ini, abrasf1.ini"_s)) << m.toStdString();
        // The message shows the folder with the platform's separators, so the expected path is
        // converted the same way.
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(pasta.path()))) << m.toStdString();
    }
}

// The program's start installs the home's folder as where every component
// takes its provider's definition; one given to the component still wins.
TEST(DefinicoesDosProvedores, InstaladasNoInicioServemAoComponente)
{
    // The home is replaced before Pasta() is asked for, so the file goes to the test's home and
    // not to the user's.
    ScopedHome home;
    // RequerLogin=1 is all this text adds to the default definition, so finding the flag on later
    // proves that this file was read.
    escrever(Definicoes::Pasta() + u"/MembroDeTesteNFSe.ini"_s,
             MembroDeTesteNFSe::DefinicaoPadrao() + u"\n[Geral]\nRequerLogin=1\n"_s);
    Definicoes::Instalar();
    // Clears the static origin when the scope ends, also after an exception or an early return.
    // Left in place, it would answer for components created by later tests.
    struct Desinstalar
    {
        ~Desinstalar() { nfse::TVIVoNFSeX::DefinirOrigemDasDefinicoes({}); }
    } desinstalar;
    dfe::TDFeSSL ssl;
    nfse::TVIVoNFSeX nfse{ssl};
    MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, u"https://127.0.0.1:9/nfse"_s);
    // Setting the city code is what picks the provider and loads its definition, so the origin and
    // the settings have to be ready by now.
    nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    EXPECT_TRUE(nfse.Configuracoes().Geral().Autenticacao.RequerLogin) << "read from the installed file";

    dfe::TDFeSSL ssl2;
    nfse::TVIVoNFSeX proprio{ssl2};
    // The installed origin is still in force here. This function returns the default text without
    // RequerLogin=1, so the false expected below shows that the component's own function was used
    // instead of the file. It is set before the city code because that call triggers the loading.
    proprio.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
        return IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
    };
    MembroDeTesteNFSe::PrepararNaCidadeDeTeste(proprio.Configuracoes(), ssl2, u"https://127.0.0.1:9/nfse"_s);
    proprio.Configuracoes().Geral().setCodigoMunicipio(9990001);
    EXPECT_FALSE(proprio.Configuracoes().Geral().Autenticacao.RequerLogin);
}

// The home as a fresh install leaves it: nothing under NFSe/provedores,
// the definitions installed as the program's start installs them.
class InstalacaoNova : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so in one process the registration is repeated and has
    // to bear that.
    void SetUp() override
    {
        nfse::RegistrarTodosOsProvedores();
        Definicoes::Instalar();
    }
    // Called even when the test body stopped at a fatal assertion, so the static origin does not
    // reach the next test.
    void TearDown() override { nfse::TVIVoNFSeX::DefinirOrigemDasDefinicoes({}); }

    // As a member it is built before SetUp and destroyed after TearDown: the temporary home is
    // there when the origin is installed and until it is cleared.
    ScopedHome home;
};

bool ofereceAlgumServico(const nfse::TServicosDispobilizados &s)
{
    bool algum = false;
// VX_NFSE_SERVICOS expands this once for each service name, giving one "or" per flag. A service
// added to that list is counted here without touching this function.
#define VX_ALGUM(nome) algum = algum || s.nome;
    VX_NFSE_SERVICOS(VX_ALGUM)
#undef VX_ALGUM
    return algum;
}

TEST_F(InstalacaoNova, AsCidadesTemOProvedorDoSeuSistema)
{
    const struct
    {
        int municipio;
        const char *classe;
    } casos[] = {
        {1100023, "TVIVoNFSeProviderFiorilli200"}, // Ariquemes, on Fiorilli
        {3550308, "TVIVoNFSeProviderISSSaoPaulo"}, // São Paulo
    };
    // Guards the premise of the test: with no folder in the home, a definition that is found can
    // only be one the program ships.
    ASSERT_FALSE(QDir(Definicoes::Pasta()).exists());
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.classe);
        // A new component for each city, so nothing selected for the first can pass for the result
        // of the second.
        dfe::TDFeSSL ssl;
        nfse::TVIVoNFSeX nfse{ssl};
        ASSERT_NO_THROW(nfse.Configuracoes().Geral().setCodigoMunicipio(caso.municipio));
        ASSERT_NE(nfse.Provider(), nullptr);
        EXPECT_EQ(nfse.Configuracoes().Geral().Linha()->Classe, QString::fromLatin1(caso.classe));
        // The cities send in different ways, so any one of the three forms is enough.
        const auto &s = nfse.Configuracoes().Geral().ServicosDisponibilizados;
        EXPECT_TRUE(s.EnviarLoteAssincrono || s.EnviarLoteSincrono || s.EnviarUnitario);
    }
}

TEST_F(InstalacaoNova, TodoProvedorDoRegistroTemDefinicao)
{
    dfe::TDFeSSL ssl;
    nfse::TVIVoNFSeX nfse{ssl};
    // A reference to the settings of a single component that goes through all the rows, so each
    // pass has to set again whatever the selection depends on.
    nfse::TGeralConfNFSe &g = nfse.Configuracoes().Geral();
    for (const LinhaDoProvedor &l : nfse::RegistroDeProvedores::Padrao().Linhas()) {
        SCOPED_TRACE(l.Classe.toStdString());
        IniFile ini;
        // The 0 is written out for ordinary rows so that the 1 of an earlier SoComAPIPropria row
        // does not stay on.
        ini.setValue(nfse::TConfiguracoesNFSe::Secao(), u"APIPropria"_s, l.SoComAPIPropria ? u"1"_s : u"0"_s);
        g.LerIni(ini);
        // Provider and version are assigned after LerIni, so whatever it does to them with an INI
        // that names neither is overwritten here.
        g.Provedor = l.Provedor;
        // A row without a version of its own is tried with its family's: ve201 for faABRASF2,
        // ve100 for the rest. A faABRASF1 row with no Versao is thus selected as ve100.
        g.Versao = l.Versao.value_or(l.Familia == nfse::TFamiliaDoLeiaute::faABRASF2 ? nfse::TVersaoNFSe::ve201
                                                                                   : nfse::TVersaoNFSe::ve100);
        ASSERT_NO_THROW(g.SelecionarProvedor());
        ASSERT_NE(nfse.Provider(), nullptr);
        // An ABRASF system offers what its city's addresses name; the others
        // what their definition lists.
        const bool abrasf = l.Familia == nfse::TFamiliaDoLeiaute::faABRASF1 || l.Familia == nfse::TFamiliaDoLeiaute::faABRASF2;
        if (!abrasf)
            EXPECT_TRUE(ofereceAlgumServico(g.ServicosDisponibilizados)) << "a definition that offers nothing";
    }
}

// A file in the home replaces the definition the program ships for its
// class; the other classes keep theirs.
TEST_F(InstalacaoNova, UmArquivoNaCasaSubstituiODoPrograma)
{
    // The shipped definition of this class offers sending, this one only ConsultarNfse. If the two
    // were merged instead of replaced, the send flags would still be on.
    escrever(Definicoes::Pasta() + u"/TVIVoNFSeProviderISSSaoPaulo.ini"_s,
             u"[Geral]\nTransporte=soap11\nValidar=0\nServicos=ConsultarNfse\n[XmlRps]\n"_s);
    const struct
    {
        int municipio;
        // Whether some form of sending is expected: not for São Paulo, whose file was replaced,
        // but still for the city whose class has no file in the home.
        bool envia;
    } casos[] = {{3550308, false}, {1100023, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.municipio);
        dfe::TDFeSSL ssl;
        nfse::TVIVoNFSeX nfse{ssl};
        ASSERT_NO_THROW(nfse.Configuracoes().Geral().setCodigoMunicipio(caso.municipio));
        ASSERT_NE(nfse.Provider(), nullptr);
        const auto &s = nfse.Configuracoes().Geral().ServicosDisponibilizados;
        EXPECT_EQ(s.EnviarLoteAssincrono || s.EnviarLoteSincrono || s.EnviarUnitario, caso.envia);
        // No send flags could also mean that nothing was loaded; ConsultarNfse being on shows the
        // list came from the file.
        if (!caso.envia)
            EXPECT_TRUE(s.ConsultarNfse) << "the home's list";
    }
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

// Collects the names of the flags that are on, in the order of VX_NFSE_SERVICOS.
QStringList servicosOferecidos(const nfse::TServicosDispobilizados &s)
{
    QStringList l;
// #nome turns the field's name into text, so the names in the table below must be spelled exactly
// like the fields of the structure.
#define VX_NOME(nome)                                                                                                  \
    if (s.nome)                                                                                                        \
        l << QStringLiteral(#nome);
    VX_NFSE_SERVICOS(VX_NOME)
#undef VX_NOME
    return l;
}

// Each system with a layout of its own offers, from the definition the
// program ships, the services its layout has: no more (a button that sends
// nothing) and no fewer (an operation the city offers left out).
TEST_F(InstalacaoNova, CadaSistemaProprioOfereceOsServicosDoSeuLeiaute)
{
    const struct
    {
        // servicos is split at the commas and compared as it stands: a space after a comma would
        // become part of the name and fail the row.
        const char *sistema, *versao, *servicos;
    } casos[] = {
        {"Agili", "1.00", "EnviarLoteAssincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,CancelarNfse,SubstituirNfse"},
        {"Aspec", "1.00", "EnviarUnitario"},
        {"AssessorPublico", "1.00", "EnviarLoteAssincrono,ConsultarLote,ConsultarNfse,CancelarNfse"},
        {"Bauhaus", "1.00", "EnviarUnitario,ConsultarRps,ConsultarNfse,CancelarNfse,SubstituirNfse"},
        // The system has no query by RPS: it is not offered.
        {"Conam", "1.00", "EnviarLoteAssincrono,ConsultarSituacao,ConsultarLote,CancelarNfse,ConsultarLinkNfse"},
        {"CTA", "2.00", "EnviarLoteAssincrono,CancelarNfse"},
        {"CTAConsult", "1.00", "EnviarUnitario,CancelarNfse"},
        {"eGoverneISS", "1.00", "EnviarLoteAssincrono,EnviarUnitario,ConsultarLote,ConsultarRps,CancelarNfse"},
        {"eISS", "1.00", "EnviarLoteAssincrono,GerarToken"},
        {"Equiplano", "1.00", "EnviarLoteAssincrono,ConsultarSituacao,ConsultarLote,ConsultarRps,ConsultarNfse,CancelarNfse"},
        {"WebFisco", "1.00", "EnviarUnitario,ConsultarRps,ConsultarNfse,CancelarNfse"},
        // Its batch goes synchronously: that is the send offered.
        {"GeisWeb", "1.00", "EnviarLoteSincrono,ConsultarLote,ConsultarNfse,CancelarNfse,ConsultarLinkNfse"},
        {"Governa", "1.00", "EnviarLoteAssincrono,ConsultarRps,CancelarNfse"},
        {"Giap", "1.00", "EnviarLoteAssincrono,ConsultarRps,CancelarNfse"},
        {"ISSBarueri", "1.00", "EnviarLoteAssincrono,ConsultarSituacao,ConsultarLote,ConsultarServicoTomado,CancelarNfse"},
        {"ISSDSF", "1.00", "EnviarLoteAssincrono,EnviarLoteSincrono,ConsultarLote,ConsultarRps,ConsultarNfse,CancelarNfse,ConsultarSeqRps,TestarEnvio"},
        {"Siat", "1.00", "EnviarLoteAssincrono,ConsultarLote,ConsultarNfse,CancelarNfse"},
        {"ISSCambe", "1.00", "EnviarUnitario,ConsultarFaixaNfse"},
        {"ISSLencois", "1.00", "EnviarUnitario,CancelarNfse"},
        {"ISSMap", "1.00", "EnviarUnitario,ConsultarRps,CancelarNfse,ConsultarLinkNfse"},
        {"ISSSaoPaulo", "1.00", "EnviarLoteAssincrono,EnviarUnitario,ConsultarSituacao,ConsultarLote,ConsultarRps,ConsultarNfse,ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,TestarEnvio"},
        {"Prescon", "1.00", "EnviarLoteAssincrono,ConsultarRps,ConsultarFaixaNfse,CancelarNfse,GerarToken"},
        {"SigISS", "1.00", "EnviarUnitario,ConsultarNfse,CancelarNfse"},
        {"SigISSWeb", "1.00", "EnviarUnitario,ConsultarRps,CancelarNfse,GerarToken"},
        {"Siappa", "1.00", "EnviarLoteAssincrono,ConsultarNfse,CancelarNfse,GerarToken"},
        {"Simple", "1.00", "EnviarLoteSincrono,ConsultarRps,ConsultarNfse,ConsultarFaixaNfse,CancelarNfse"},
        {"Smart4", "1.00", "EnviarLoteSincrono,ConsultarLote,ConsultarRps,CancelarNfse"},
        {"SoftPlan", "1.00", "EnviarUnitario,ConsultarNfse,CancelarNfse,SubstituirNfse,GerarToken,ConsultarDFe"},
        // Its queries by RPS and by number and its cancellation are built.
        {"XTRTecnologia", "1.00", "EnviarUnitario,ConsultarRps,ConsultarNfse,CancelarNfse"},
    };
    dfe::TDFeSSL ssl;
    // One component goes through the whole table, so each selection must replace the services of
    // the one before. If it only added to them, Aspec would show Agili's seven instead of its
    // single EnviarUnitario.
    nfse::TVIVoNFSeX nfse{ssl};
    nfse::TGeralConfNFSe &g = nfse.Configuracoes().Geral();
    for (const auto &k : casos) {
        SCOPED_TRACE(k.sistema);
        g.Provedor = nfse::StrToProvedor(QString::fromLatin1(k.sistema));
        // Stops at a name that leads to no provider, before the selection can blur the cause.
        ASSERT_NE(g.Provedor, nfse::TnfseProvedor::proNenhum);
        bool ok = false;
        g.Versao = nfse::StrToVersaoNFSe(ok, QString::fromLatin1(k.versao));
        ASSERT_TRUE(ok);
        // Assigning Provedor and Versao only states the choice; this call turns it into a provider
        // with its services.
        ASSERT_NO_THROW(g.SelecionarProvedor());
        ASSERT_NE(nfse.Provider(), nullptr);
        QStringList esperados = QString::fromLatin1(k.servicos).split(u',');
        QStringList oferecidos = servicosOferecidos(g.ServicosDisponibilizados);
        // Both lists are sorted because only their contents matter, then joined so that a failure
        // prints the two in full.
        esperados.sort();
        oferecidos.sort();
        EXPECT_EQ(oferecidos.join(u',').toStdString(), esperados.join(u',').toStdString());
    }
}

// A city system asks for the certificate unless its own layout says it
// does not: the systems that sign in by login or key alone, and a few of
// the others that ask for it as the base does.
TEST_F(InstalacaoNova, CadaSistemaPedeOCertificadoComoSeuLeiaute)
{
    const struct
    {
        const char *sistema, *versao;
        bool requer;
    } casos[] = {
        {"NFEletronica", "1.00", false}, {"NFSeBrasil", "1.00", false}, {"Kalana", "1.00", false},
        {"AEG", "2.02", false},          {"DataSmart", "2.02", false},  {"EL", "1.00", false},
        {"Agili", "1.00", false},        {"Aspec", "1.00", false},      {"AssessorPublico", "1.00", false},
        {"Bauhaus", "1.00", false},      {"Conam", "1.00", false},      {"CTA", "2.00", false},
        {"CTAConsult", "1.00", false},   {"eGoverneISS", "1.00", false}, {"eISS", "1.00", false},
        {"Governa", "1.00", false},      {"Giap", "1.00", false},       {"ISSCambe", "1.00", false},
        {"ISSLencois", "1.00", false},   {"ISSMap", "1.00", false},     {"SigISSWeb", "1.00", false},
        {"Simple", "1.00", false},       {"Smart4", "1.00", false},     {"XTRTecnologia", "1.00", false},
        {"ISSSaoPaulo", "1.00", true},   {"ISSBarueri", "1.00", true},  {"Ginfes", "1.00", true},
        {"Fiorilli", "2.00", true},      {"PadraoNacional", "1.00", true}, {"WebFisco", "1.00", true},
        {"ISSDSF", "1.00", true},        {"Prescon", "1.00", true},
    };
    // One city of each system, chosen as the shop chooses its city.
    QString cidades;
    // Row i becomes city 9900100 + i, the same sum used below to choose it: the first row gives
    // section [9900100] with Provedor=NFEletronica and Versao=1.00. The first arg() fills %1, the
    // second fills both %2 and the %3.
    for (int i = 0; i < int(std::size(casos)); ++i)
        cidades += u"[%1]\nNome=Cidade %2\nUF=SP\nProvedor=%2\nVersao=%3\n\n"_s.arg(9900100 + i).arg(
            QString::fromLatin1(casos[i].sistema), QString::fromLatin1(casos[i].versao));
    dfe::TDFeSSL ssl;
    nfse::TVIVoNFSeX nfse{ssl};
    // The table has to be in the settings before a code is chosen, since the made-up codes exist
    // only there.
    nfse.Configuracoes().setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(cidades));
    nfse::TGeralConfNFSe &g = nfse.Configuracoes().Geral();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const auto &k = casos[i];
        SCOPED_TRACE(k.sistema);
        ASSERT_NO_THROW(g.setCodigoMunicipio(9900100 + i));
        // Many systems share the same answer, so a code that led to the wrong provider could still
        // pass the checks below; this one catches it.
        ASSERT_EQ(g.Provedor, nfse::StrToProvedor(QString::fromLatin1(k.sistema)));
        ASSERT_NE(nfse.Provider(), nullptr);
        // The table lists the systems without a certificate first and the others after them. On a
        // shared component, the change at ISSSaoPaulo also shows that the answer of the previous
        // city does not linger.
        EXPECT_EQ(nfse.Provider()->ConfigGeral().Autenticacao.RequerCertificado, k.requer);
        EXPECT_EQ(g.Autenticacao.RequerCertificado, k.requer) << "the settings carry the provider's";
    }
}

} // namespace
} // namespace vx::test
