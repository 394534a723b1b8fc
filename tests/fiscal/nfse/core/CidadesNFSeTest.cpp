/*
 * Checks the table that maps a city code to an NFS-e system and version, and the selection that
 * turns such a row into a provider. The table text goes through `TabelaDeCidadesNFSe::DoTexto`
 * into the settings by `setCidades`, and `setCodigoMunicipio` then looks the city up, stores its
 * data and reports the outcome through `AoSelecionarProvedor`. The table and `LayoutNFSe` have to
 * be in place before the code is set, because the selection reads both at that moment. The
 * built-in table is compared with a separately read IBGE list, while the selection cases run on
 * the small table `kTabela`. The last tests cover the extra file, the INI form with its sealed
 * credentials and the event folder.
 */
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <optional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The IBGE list the table is built from, read here on its own: code → UF.
QHash<QString, QString> municipiosDoIbge()
{
    // EXPECT is used because gtest's ASSERT macros need a function returning void. If the file
    // can't be opened, `atEnd()` is true at once, the map stays empty and the caller's size check
    // stops the test.
    QFile f(QStringLiteral(VX_SHARED_DATA "/ibge/municipios.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    // The first two digits of a city code are its state, so 3550308 gives 35 and SP. A prefix
    // missing here gives an empty UF, which then differs from the table's.
    static const QHash<QString, QString> ufs = {
        {u"11"_s, u"RO"_s}, {u"12"_s, u"AC"_s}, {u"13"_s, u"AM"_s}, {u"14"_s, u"RR"_s}, {u"15"_s, u"PA"_s},
        {u"16"_s, u"AP"_s}, {u"17"_s, u"TO"_s}, {u"21"_s, u"MA"_s}, {u"22"_s, u"PI"_s}, {u"23"_s, u"CE"_s},
        {u"24"_s, u"RN"_s}, {u"25"_s, u"PB"_s}, {u"26"_s, u"PE"_s}, {u"27"_s, u"AL"_s}, {u"28"_s, u"SE"_s},
        {u"29"_s, u"BA"_s}, {u"31"_s, u"MG"_s}, {u"32"_s, u"ES"_s}, {u"33"_s, u"RJ"_s}, {u"35"_s, u"SP"_s},
        {u"41"_s, u"PR"_s}, {u"42"_s, u"SC"_s}, {u"43"_s, u"RS"_s}, {u"50"_s, u"MS"_s}, {u"51"_s, u"MT"_s},
        {u"52"_s, u"GO"_s}, {u"53"_s, u"DF"_s}};
    QHash<QString, QString> r;
    // Drops the header row. A list without one would lose its first city here and the count would
    // come out one short.
    f.readLine();
    while (!f.atEnd()) {
        // The code is the text before the first comma. A code listed twice ends up as one key, so
        // the size check also catches duplicates.
        const QString codigo = QString::fromUtf8(f.readLine()).section(u',', 0, 0);
        r.insert(codigo, ufs.value(codigo.left(2)));
    }
    return r;
}

// A table of a few cities for the selection cases.
const char *const kTabela = R"([Betha]
Versao=
ProRecepcionar=https://betha.example/ws

[SistemaComVersao]
Versao=2.02

[9900001]
Nome=Cidade Sem Sistema
UF=SP
Provedor=

[9900002]
Nome=Cidade Betha
UF=SC
Provedor=Betha
Versao=2.02

[9900003]
Nome=Cidade Sem Versao
UF=SC
Provedor=Tinus

[9900004]
Nome=Versao Estranha
UF=SC
Provedor=Betha
Versao=2.05

[9900005]
Nome=Betha Propria
UF=SC
Provedor=Betha
Params=APIPropria:|Assinar:AssRpsGerarNfse

[9900006]
Nome=Actcon Padrao
UF=SC
Provedor=Actcon

[9900007]
Nome=Sistema Desconhecido
UF=SC
Provedor=NaoExiste

[9900008]
Nome=Abaco Propria
UF=AM
Provedor=Abaco
Versao=1.01
Params=APIPropria:
)";

// One code to select and what must follow. With a non-empty `erro`, the fields `provedor`,
// `versao` and `classe` are not compared.
struct Caso
{
    int codigo;
    // Layout set before the code. A national layout picks the national provider whatever system
    // the row names.
    TLayoutNFSe layout;
    const char *erro; // empty: selected
    TnfseProvedor provedor;
    TVersaoNFSe versao;
    const char *classe;
    // System name as the city's row has it. It is kept when the national layout takes over
    // (9900002 still says Betha) and when the name is unknown (NaoExiste).
    const char *origem;
};

} // namespace

// Walks through the sections of the built-in table once, checking city rows against the IBGE list
// and system names against the provider registry.
TEST(CidadesNFSe, EveryRowOfTheBuiltInTableIsKnown)
{
    const QHash<QString, QString> ibge = municipiosDoIbge();
    // Stops here if the list is incomplete, since the lookups below would then report cities that
    // are in order.
    ASSERT_EQ(ibge.size(), 5571);
    const TabelaDeCidadesNFSe t = TabelaDeCidadesNFSe::DoTexto(TabelaDeCidadesNFSe::TextoEmbutido());
    const RegistroDeProvedores &registro = RegistroDeProvedores::Padrao();
    // Seven digits mark a city section, as in 3550308; a section with another name, such as Betha,
    // holds settings of a whole system.
    const QRegularExpression codigo(u"^\\d{7}$"_s);
    int cidades = 0, comSistema = 0;
    for (const QString &secao : t.Ini().sections()) {
        // Keys starting with Pro or Hom hold service addresses and must use https. `Provedor`
        // shares the prefix but holds a system name, so it is left out.
        for (const QString &chave : t.Ini().keys(secao))
            if (chave.startsWith(u"Pro"_s) || chave.startsWith(u"Hom"_s))
                if (chave != u"Provedor"_s)
                    EXPECT_TRUE(t.Valor(secao, chave).startsWith(u"https://"_s)) << secao.toStdString() << " " << chave.toStdString();
        if (!codigo.match(secao).hasMatch()) {
            EXPECT_TRUE(registro.Conhece(StrToProvedor(secao))) << "seção de sistema " << secao.toStdString();
            continue;
        }
        ++cidades;
        // ASSERT, because a code missing from the list has no UF to compare with.
        ASSERT_TRUE(ibge.contains(secao)) << secao.toStdString();
        EXPECT_EQ(t.Valor(secao, u"UF"_s), ibge.value(secao)) << secao.toStdString();
        EXPECT_FALSE(t.Valor(secao, u"Nome"_s).isEmpty()) << secao.toStdString();
        // A city may have no system. It still counts as a city and has its name and UF checked,
        // but there is no provider to look up.
        const QString sistema = t.Valor(secao, u"Provedor"_s);
        if (sistema.isEmpty())
            continue;
        ++comSistema;
        const TnfseProvedor p = StrToProvedor(sistema);
        EXPECT_TRUE(registro.Conhece(p)) << secao.toStdString() << " " << sistema.toStdString();
        // A row without `Versao` counts as 1.00, the same fallback the selection uses: Tinus
        // without a version gives `ve100` in the cases below.
        const QString versao = t.Valor(secao, u"Versao"_s, u"1.00"_s);
        bool ok = false;
        const TVersaoNFSe v = StrToVersaoNFSe(ok, versao);
        EXPECT_TRUE(ok) << secao.toStdString() << " " << versao.toStdString();
        // A row with a system is one a member serves (at its version).
        EXPECT_NE(registro.Procurar(p, v, false), nullptr) << secao.toStdString() << " " << sistema.toStdString()
                                                            << " " << versao.toStdString();
    }
    // Each code was found in the list, so equal totals also show that no city is missing. Giving a
    // city a system, or taking one away, changes the second total, which has to be updated with
    // the table.
    EXPECT_EQ(cidades, 5571);
    EXPECT_EQ(comSistema, 789);
    // The systems written for one city are that city's.
    EXPECT_EQ(t.Valor(u"4103701"_s, u"Provedor"_s), u"ISSCambe"_s);
    EXPECT_EQ(t.Valor(u"3526803"_s, u"Provedor"_s), u"ISSLencois"_s);
    // Rows the system documentation names.
    EXPECT_EQ(t.Valor(u"3550308"_s, u"Provedor"_s), u"ISSSaoPaulo"_s);
    EXPECT_EQ(t.Valor(u"1302603"_s, u"Versao"_s), u"1.01"_s);
    EXPECT_EQ(t.Valor(u"5300108"_s, u"Provedor"_s), u"ISSNet"_s);
    EXPECT_EQ(t.Valor(u"5300108"_s, u"Versao"_s), u"2.04"_s);
    EXPECT_EQ(t.Valor(u"1100015"_s, u"Nome"_s), u"Alta Floresta D Oeste"_s);
    // A city without a system has an empty `Provedor`. The test of the extra file gives this same
    // city one.
    EXPECT_EQ(t.Valor(u"1100015"_s, u"Provedor"_s), QString());
}

// Runs each case on fresh settings that already have a provider, so that both the new choice and
// the removal of the old one can be seen.
TEST(CidadesNFSe, LerParamsMunicipioSelectsFromTheTable)
{
    // The failing cases are a row without a system, a code without a section, a version that can't
    // be read, a system with no provider for its version and an unknown system. The last gives the
    // same message as a missing code. The national layouts succeed even for 9900001, whose row
    // names no system.
    const Caso casos[] = {
        {9900001, TLayoutNFSe::lnfsProvedor,
         "CodIBGE/Município: [9900001/Cidade Sem Sistema] não está associado a nenhum Provedor.",
         TnfseProvedor::proNenhum, TVersaoNFSe::ve100, "", ""},
        {9900001, TLayoutNFSe::lnfsPadraoNacionalv101, "", TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve101,
         "TVIVoNFSeProviderPadraoNacional", ""},
        {9900001, TLayoutNFSe::lnfsPadraoNacionalv1, "", TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve100,
         "TVIVoNFSeProviderPadraoNacional", ""},
        {1234567, TLayoutNFSe::lnfsProvedor, "Código do Município [1234567] não Encontrado.",
         TnfseProvedor::proNenhum, TVersaoNFSe::ve100, "", ""},
        // The system's own (empty) Versao gives way to the city's.
        {9900002, TLayoutNFSe::lnfsProvedor, "", TnfseProvedor::proBetha, TVersaoNFSe::ve202,
         "TVIVoNFSeProviderBetha202", "Betha"},
        {9900002, TLayoutNFSe::lnfsPadraoNacionalv1, "", TnfseProvedor::proPadraoNacional, TVersaoNFSe::ve100,
         "TVIVoNFSeProviderPadraoNacional", "Betha"},
        {9900003, TLayoutNFSe::lnfsProvedor, "", TnfseProvedor::proTinus, TVersaoNFSe::ve100,
         "TVIVoNFSeProviderTinus", "Tinus"},
        {9900004, TLayoutNFSe::lnfsProvedor,
         "A versão [2.05] do município [9900004] não é uma versão de leiaute conhecida.", TnfseProvedor::proBetha,
         TVersaoNFSe::ve100, "", "Betha"},
        {9900005, TLayoutNFSe::lnfsProvedor, "", TnfseProvedor::proBetha, TVersaoNFSe::ve100,
         "TVIVoNFSeProviderBethaAPIPropria", "Betha"},
        {9900006, TLayoutNFSe::lnfsProvedor,
         "O sistema Actcon da prefeitura de Actcon Padrao não tem provedor para a versão 1.00.",
         TnfseProvedor::proActcon, TVersaoNFSe::ve100, "", "Actcon"},
        {9900007, TLayoutNFSe::lnfsProvedor, "Código do Município [9900007] não Encontrado.",
         TnfseProvedor::proNenhum, TVersaoNFSe::ve100, "", "NaoExiste"},
        // Abaco has no own interface: APIPropria still goes by version.
        {9900008, TLayoutNFSe::lnfsProvedor, "", TnfseProvedor::proAbaco, TVersaoNFSe::ve101,
         "TVIVoNFSeProviderAbaco101", "Abaco"},
    };
    for (const Caso &c : casos) {
        // The code alone doesn't single out a case: 9900001 appears three times and 9900002 twice,
        // differing in layout.
        SCOPED_TRACE(c.codigo);
        TConfiguracoesNFSe cfg;
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(QString::fromUtf8(kTabela)));
        // A city selected before: a failure must not leave its provider.
        cfg.Geral().setCodigoMunicipio(9900003);
        // Without a provider to begin with, the null `Linha()` expected after a failure would
        // prove nothing.
        ASSERT_NE(cfg.Geral().Linha(), nullptr);
        std::vector<QString> avisos;
        // Attached after the first selection, so that the notice for 9900003 isn't recorded. A
        // null row means the provider was dropped and is noted as "-".
        cfg.Geral().AoSelecionarProvedor = [&](const LinhaDoProvedor *l) { avisos.push_back(l ? l->Classe : u"-"_s); };
        cfg.Geral().LayoutNFSe = c.layout;
        QString erro;
        try {
            // The setter reports a failed selection by throwing; `erro` stays empty when it
            // succeeds.
            cfg.Geral().setCodigoMunicipio(c.codigo);
        } catch (const EVIVoNFSeException &e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        // The code is stored even when the selection fails, so a stored code doesn't mean there is
        // a provider.
        EXPECT_EQ(cfg.Geral().CodigoMunicipio(), c.codigo);
        EXPECT_EQ(cfg.Geral().xProvedorOrigem(), QString::fromUtf8(c.origem));
        if (*c.erro) {
            EXPECT_EQ(cfg.Geral().Linha(), nullptr);
            // A failure gives exactly one notice, the null one for the provider that was dropped.
            EXPECT_EQ(avisos, std::vector<QString>{u"-"_s});
            continue;
        }
        ASSERT_NE(cfg.Geral().Linha(), nullptr);
        EXPECT_EQ(cfg.Geral().Linha()->Classe, QString::fromUtf8(c.classe));
        EXPECT_EQ(cfg.Geral().Provedor, c.provedor);
        EXPECT_EQ(cfg.Geral().Versao, c.versao);
        // A success gives two notices in this order: null for the old provider, then the new row.
        // For 9900002 they are "-" and TVIVoNFSeProviderBetha202.
        EXPECT_EQ(avisos, (std::vector<QString>{u"-"_s, QString::fromUtf8(c.classe)}));
    }
}

// Code 0 is accepted without an exception and replaces the stored code, but the row, city name and
// UF of the previous selection remain.
TEST(CidadesNFSe, ZeroSelectsNothingAndKeepsTheProvider)
{
    TConfiguracoesNFSe cfg;
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(QString::fromUtf8(kTabela)));
    cfg.Geral().setCodigoMunicipio(9900002);
    cfg.Geral().setCodigoMunicipio(0);
    EXPECT_EQ(cfg.Geral().CodigoMunicipio(), 0);
    ASSERT_NE(cfg.Geral().Linha(), nullptr);
    EXPECT_EQ(cfg.Geral().Linha()->Classe, u"TVIVoNFSeProviderBetha202"_s);
    EXPECT_EQ(cfg.Geral().xMunicipio(), u"Cidade Betha"_s);
    EXPECT_EQ(cfg.Geral().xUF(), u"SC"_s);
    EXPECT_EQ(cfg.Geral().Layout(), TLayout::loABRASF);
    EXPECT_FALSE(cfg.Geral().APIPropria());
}

// Where a system section and a city row can both supply a key, the value in the system section
// decides.
TEST(CidadesNFSe, TheSystemSectionWinsOverTheCity)
{
    const QString texto = QString::fromUtf8(kTabela) +
                          u"\n[9900009]\nNome=X\nUF=SC\nProvedor=SistemaComVersao\nVersao=1.00\n"_s;
    // SistemaComVersao is no system; the Betha section's Params win instead.
    TConfiguracoesNFSe cfg;
    // `kTabela` already has a Betha section, so `Params` under the repeated heading has to be
    // found as well.
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(texto + u"\n[Betha]\nParams=APIPropria:\n"_s));
    cfg.Geral().setCodigoMunicipio(9900002);
    EXPECT_TRUE(cfg.Geral().APIPropria());
    // The own interface goes before the version: the row says 2.02, which alone would give
    // TVIVoNFSeProviderBetha202.
    EXPECT_EQ(cfg.Geral().Linha()->Classe, u"TVIVoNFSeProviderBethaAPIPropria"_s);
    EXPECT_EQ(cfg.Geral().Layout(), TLayout::loProprio);
    // A system's Versao wins over the city's.
    TConfiguracoesNFSe cfg2;
    // Row 9900003 has no version and by itself gives `ve100`; with 2.03 in the system section it
    // becomes `ve203` and another class.
    cfg2.setCidades(TabelaDeCidadesNFSe::DoTexto(texto + u"\n[Tinus]\nVersao=2.03\n"_s));
    cfg2.Geral().setCodigoMunicipio(9900003);
    EXPECT_EQ(cfg2.Geral().Versao, TVersaoNFSe::ve203);
    EXPECT_EQ(cfg2.Geral().Linha()->Classe, u"TVIVoNFSeProviderTinus203"_s);
}

TEST(CidadesNFSe, TheOverrideFileAddsRowsAndReplacesKeys)
{
    vx::test::ScopedHome home;
    // Written before the settings are built. They get no `setCidades` here, so they work on the
    // default table, to which this file adds.
    vx::test::writeFile(TabelaDeCidadesNFSe::ArquivoDeAcrescimos(),
                        u"[1100015]\nProvedor=Fiorilli\nVersao=2.01\n\n[9999999]\nNome=Nova\nUF=SP\nProvedor=Betha\n"_s
                            .toUtf8());
    TConfiguracoesNFSe cfg;
    cfg.Geral().setCodigoMunicipio(1100015);
    EXPECT_EQ(cfg.Geral().Provedor, TnfseProvedor::proFiorilli);
    // The extra file gives no `Nome` for this city, so the built-in name showing up proves that
    // rows are merged key by key and not replaced whole.
    EXPECT_EQ(cfg.Geral().xMunicipio(), u"Alta Floresta D Oeste"_s);
    cfg.Geral().setCodigoMunicipio(9999999);
    // A city found in the extra file alone is selected like the others; without `Versao` it gets
    // 1.00 and the plain Betha class.
    EXPECT_EQ(cfg.Geral().Linha()->Classe, u"TVIVoNFSeProviderBetha"_s);
    // The built-in rows stay.
    cfg.Geral().setCodigoMunicipio(5300108);
    EXPECT_EQ(cfg.Geral().Linha()->Classe, u"TVIVoNFSeProviderISSNet204"_s);
}

TEST(CidadesNFSe, IniRoundTripSealsTheCredentialsAndSelectsLast)
{
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(QString::fromUtf8(kTabela)));
    // City 9900001 has no system, so it can be selected under a national layout but fails under
    // the city's own. That makes it fit to show in which order the file is applied.
    cfg.Geral().LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
    cfg.Geral().setCodigoMunicipio(9900001);
    cfg.Geral().CNPJPrefeitura = u"11222333000181"_s;
    cfg.Geral().ConsultaAposCancelar = false;
    cfg.Geral().Emitente.CNPJ = u"12345678000195"_s;
    cfg.Geral().Emitente.WSUser = u"usuario"_s;
    cfg.Geral().Emitente.DadosEmitente.Email = u"loja@example.com"_s;
    // Four different texts, so that two credentials swapped while writing or reading show up in
    // the comparison.
    const QString segredos[] = {u"s3nha=forte"_s, u"frase secreta"_s, u"chave-de-acesso"_s, u"chave-autoriz"_s};
    cfg.Geral().Emitente.setWSSenha(segredos[0]);
    cfg.Geral().Emitente.setWSFraseSecr(segredos[1]);
    cfg.Geral().Emitente.setWSChaveAcesso(segredos[2]);
    cfg.Geral().Emitente.setWSChaveAutoriz(segredos[3]);
    cfg.Arquivos().PathNFSe = u"/tmp/notas"_s;
    cfg.Arquivos().NomeLongoNFSe = true;
    vx::IniFile ini;
    cfg.GravarIni(ini);
    const QString texto = ini.toText();
    vx::test::writeArtifact(u"nfse"_s, u"configuracoes-nfse.ini"_s, texto.toUtf8());
    for (const QString &s : segredos) {
        EXPECT_FALSE(texto.contains(s)) << s.toStdString();
        // Base64 is the older stored form and hides nothing, so it must not appear in the file
        // either.
        EXPECT_FALSE(texto.contains(QString::fromLatin1(s.toUtf8().toBase64()))) << s.toStdString();
    }
    EXPECT_TRUE(vx::SecretBox::isEncrypted(ini.value(u"NFSe"_s, u"Emitente.WSSenha"_s)));
    EXPECT_EQ(ini.value(u"NFSe"_s, u"LayoutNFSe"_s), u"2"_s);

    // Read into a tree whose LayoutNFSe still is the city's own: the file's
    // national layout must be the one the selection sees.
    TConfiguracoesNFSe lido;
    lido.setCidades(TabelaDeCidadesNFSe::DoTexto(QString::fromUtf8(kTabela)));
    // Reading also selects the city; no code is set by hand on `lido`.
    lido.LerIni(ini);
    EXPECT_EQ(lido.Geral().LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    ASSERT_NE(lido.Geral().Linha(), nullptr);
    EXPECT_EQ(lido.Geral().Provedor, TnfseProvedor::proPadraoNacional);
    EXPECT_EQ(lido.Geral().Versao, TVersaoNFSe::ve101);
    EXPECT_EQ(lido.Geral().CNPJPrefeitura, u"11222333000181"_s);
    EXPECT_FALSE(lido.Geral().ConsultaAposCancelar);
    EXPECT_EQ(lido.Geral().Emitente.CNPJ, u"12345678000195"_s);
    EXPECT_EQ(lido.Geral().Emitente.WSUser, u"usuario"_s);
    EXPECT_EQ(lido.Geral().Emitente.DadosEmitente.Email, u"loja@example.com"_s);
    EXPECT_EQ(lido.Geral().Emitente.WSSenha(), segredos[0]);
    EXPECT_EQ(lido.Geral().Emitente.WSFraseSecr(), segredos[1]);
    EXPECT_EQ(lido.Geral().Emitente.WSChaveAcesso(), segredos[2]);
    EXPECT_EQ(lido.Geral().Emitente.WSChaveAutoriz(), segredos[3]);
    EXPECT_EQ(lido.Arquivos().PathNFSe, u"/tmp/notas"_s);
    EXPECT_TRUE(lido.Arquivos().NomeLongoNFSe);

    // A file of the old form (Base64 of the plain text) is read and sealed.
    vx::IniFile antigo;
    antigo.setValue(u"NFSe"_s, u"Emitente.WSSenha"_s, QString::fromLatin1(QByteArray("antiga").toBase64()));
    TConfiguracoesNFSe velho;
    velho.LerIni(antigo);
    EXPECT_EQ(velho.Geral().Emitente.WSSenha(), u"antiga"_s);
    // The old value is sealed in memory by the reading itself, without the settings being written
    // again.
    EXPECT_TRUE(vx::SecretBox::isEncrypted(velho.Geral().Emitente.Selado(TEmitenteConfNFSe::Segredo::WSSenha)));
}

// Checks where `GetPathEvento` puts the event folder, with and without a folder for NFS-e and with
// the literal on and off.
TEST(CidadesNFSe, FolderGetters)
{
    const QTemporaryDir dir;
    // The literal is a folder of its own below the general NFS-e folder; a
    // folder of its own gets it only as the file settings add literals.
    struct Caso
    {
        // Empty means `PathNFSe` is left unset and the general folder is the base.
        const char *pathNFSe;
        bool literal;
        const char *esperado; // below the temporary folder
    } casos[] = {{"", false, "/ger/Eventos"},
                 {"", true, "/ger/NFSe/Eventos"},
                 {"/notas", false, "/notas"},
                 {"/notas", true, "/notas/Eventos"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        TConfiguracoesNFSe cfg;
        cfg.Arquivos().AdicionarLiteral = c.literal;
        cfg.Arquivos().PathGer = dir.path() + u"/ger"_s;
        if (*c.pathNFSe)
            cfg.Arquivos().PathNFSe = dir.path() + QString::fromUtf8(c.pathNFSe);
        const QString pasta = cfg.Arquivos().GetPathEvento();
        // Nothing in the test creates the folder, so the getter has to do it.
        EXPECT_TRUE(QDir(pasta).exists()) << pasta.toStdString();
        // Both paths are cleaned first, so a doubled or trailing slash makes no difference.
        EXPECT_EQ(QDir::cleanPath(pasta).toStdString(), QDir::cleanPath(dir.path() + QString::fromUtf8(c.esperado)).toStdString());
    }
}
