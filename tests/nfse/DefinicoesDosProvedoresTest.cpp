/*
 * Checks how a provider's definition file is found and how that lookup reaches a component. A row
 * gives an ordered list of file names, the first one present in the folder is read, and an
 * exception comes when none is there. The last case installs the lookup for all components, then
 * shows that a component's own function takes precedence.
 */
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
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

// ASSERT_TRUE returns from this helper only, so after a failed open the calling test carries on
// and fails at its own checks.
void escrever(const QString &caminho, const QString &texto)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// Fills just the three fields the file names come from: own class, base class and family.
LinhaDoProvedor linha(const QString &classe, const QString &base, nfse::TFamiliaDoLeiaute familia)
{
    LinhaDoProvedor l;
    l.Classe = classe;
    l.ClasseBase = base;
    l.Familia = familia;
    return l;
}

TEST(DefinicoesDosProvedores, ArquivoDaClasseDaBaseOuDaFamilia)
{
    const struct
    {
        const char *nome;
        QStringList arquivos; // present in the folder
        // Each file stores its own name under Origem, so the value read back tells which file was
        // opened.
        const char *lido;     // the [Geral] Origem of the file read
    } casos[] = {
        {"own class first", {u"TVIVoNFSeProviderContass.ini"_s, u"TVIVoNFSeProviderDBSeller.ini"_s, u"abrasf1.ini"_s}, "TVIVoNFSeProviderContass.ini"},
        {"the base class's layout", {u"TVIVoNFSeProviderDBSeller.ini"_s, u"abrasf1.ini"_s}, "TVIVoNFSeProviderDBSeller.ini"},
        {"the family's", {u"abrasf1.ini"_s, u"abrasf2.ini"_s}, "abrasf1.ini"},
    };
    // The same row for all cases; what changes is which files exist. With the first name missing,
    // the base class's file is read, and then the family's.
    const LinhaDoProvedor l = linha(u"TVIVoNFSeProviderContass"_s, u"TVIVoNFSeProviderDBSeller"_s,
                                    nfse::TFamiliaDoLeiaute::faABRASF1);
    EXPECT_EQ(Definicoes::Arquivos(l), (QStringList{u"TVIVoNFSeProviderContass.ini"_s,
                                                    u"TVIVoNFSeProviderDBSeller.ini"_s, u"abrasf1.ini"_s}));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        for (const QString &a : caso.arquivos)
            escrever(pasta.filePath(a), u"[Geral]\nOrigem=%1\n"_s.arg(a));
        EXPECT_EQ(Definicoes::Ler(l, pasta.path()).value(u"Geral"_s, u"Origem"_s), QString::fromLatin1(caso.lido));
    }
}

TEST(DefinicoesDosProvedores, SemArquivoDizOQueProcurouEOnde)
{
    QTemporaryDir pasta;
    // The folder isn't empty, but its file belongs to another family, so it must not be taken as a
    // substitute.
    escrever(pasta.filePath(u"abrasf2.ini"_s), u"[Geral]\n"_s);
    try {
        Definicoes::Ler(linha(u"TVIVoNFSeProviderBHISS"_s, {}, nfse::TFamiliaDoLeiaute::faABRASF1), pasta.path());
        FAIL() << "no file of the row";
    } catch (const std::exception &e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains(u"Não há definição do provedor TVIVoNFSeProviderBHISS"_s)) << m.toStdString();
        // The row has no base class, so two names are listed and no empty one between them.
        EXPECT_TRUE(m.contains(u"TVIVoNFSeProviderBHISS.ini, abrasf1.ini"_s)) << m.toStdString();
        EXPECT_TRUE(m.contains(QDir::toNativeSeparators(pasta.path()))) << m.toStdString();
    }
}

// The program's start installs the home's folder as where every component
// takes its provider's definition; one given to the component still wins.
TEST(DefinicoesDosProvedores, InstaladasNoInicioServemAoComponente)
{
    ScopedHome home;
    escrever(Definicoes::Pasta() + u"/MembroDeTesteNFSe.ini"_s,
             MembroDeTesteNFSe::DefinicaoPadrao() + u"\n[Geral]\nRequerLogin=1\n"_s);
    Definicoes::Instalar();
    // The origin is shared by all components of the process. The destructor clears it even if the
    // test returns early, and runs before home is destroyed, so later tests don't look into this
    // folder.
    struct Desinstalar
    {
        ~Desinstalar() { nfse::TVIVoNFSeX::DefinirOrigemDasDefinicoes({}); }
    } desinstalar;
    dfe::TDFeSSL ssl;
    nfse::TVIVoNFSeX nfse{ssl};
    MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, u"https://127.0.0.1:9/nfse"_s);
    nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    EXPECT_TRUE(nfse.Configuracoes().Geral().Autenticacao.RequerLogin) << "read from the installed file";

    dfe::TDFeSSL ssl2;
    nfse::TVIVoNFSeX proprio{ssl2};
    // The installed file, which asks for a login, is still in place; this function returns the
    // default definition without that line, so the flag stays false only if the function wins.
    proprio.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
        return IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
    };
    MembroDeTesteNFSe::PrepararNaCidadeDeTeste(proprio.Configuracoes(), ssl2, u"https://127.0.0.1:9/nfse"_s);
    proprio.Configuracoes().Geral().setCodigoMunicipio(9990001);
    EXPECT_FALSE(proprio.Configuracoes().Geral().Autenticacao.RequerLogin);
}

} // namespace
} // namespace vx::test
