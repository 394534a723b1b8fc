/*
 * Checks the rules that the component's settings enforce when they are written, and the helpers
 * that build on them: folders, file names, schema lookup, time zone offsets and contingency keys.
 * Most tests create a Componente with a home of its own, call a setter and read the value back,
 * since invalid input is usually replaced or ignored rather than reported. Nothing is sent to an
 * authority here.
 */
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "tests/support/TestEnv.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace vx::nfe;
using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {

// The order of the members matters: the temporary home must exist before the component is
// constructed and outlive it, and c can only be bound once nfe exists.
struct Componente
{
    vx::test::ScopedHome home;
    TVIVoNFe nfe;
    TConfiguracoesNFe &c = nfe.Configuracoes();
};

} // namespace

TEST(ConfiguracoesDFe, UFAceitaApenasSiglaEmMaiusculas)
{
    Componente k;
    TWebServicesConf &ws = k.c.WebServices();
    EXPECT_EQ(ws.UF(), u"SP"_s);
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.setUF(u"sp"_s);
    EXPECT_EQ(ws.UF(), u"SP"_s);
    // An unknown abbreviation is ignored without an error: the previous state, SP with code 35,
    // stays in force.
    ws.setUF(u"XX"_s);
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.setUF(u"RS"_s);
    EXPECT_EQ(ws.UF(), u"RS"_s);
    EXPECT_EQ(ws.UFCodigo(), 43);
    ws.Ambiente = TVIVoTipoAmbiente::taProducao;
    EXPECT_EQ(ws.AmbienteCodigo(), 1);
}

TEST(ConfiguracoesDFe, TentativasEIntervaloTemMinimos)
{
    // Zero or negative attempts become 5 and an interval below 1000 becomes 1000, so 999 is raised
    // by one; larger values are kept.
    struct Caso
    {
        const char *nome;
        int tentativas;
        int esperadas;
        qint64 intervalo;
        quint32 esperado;
    };
    const Caso casos[] = {
        {"zero tentativas vira 5", 0, 5, 200, 1000},
        {"tentativas negativas viram 5", -3, 5, 999, 1000},
        {"valores acima do mínimo ficam", 7, 7, 2500, 2500},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Componente k;
        k.c.WebServices().setTentativas(c.tentativas);
        k.c.WebServices().setIntervaloTentativas(c.intervalo);
        EXPECT_EQ(k.c.WebServices().Tentativas(), c.esperadas);
        EXPECT_EQ(k.c.WebServices().IntervaloTentativas(), c.esperado);
    }
}

TEST(ConfiguracoesDFe, SepararPorDiaLigaOMesEDesligarOMesDesligaODia)
{
    Componente k;
    TArquivosConf &a = k.c.Arquivos();
    // The day level needs the month level. Switching the day on switches the month on, and
    // switching the month off takes the day with it, so a day without its month cannot be set.
    a.setSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.setSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
}

TEST(ConfiguracoesDFe, FormatoDeAlertaSemMarcadorVoltaAoPadrao)
{
    Componente k;
    // A format without a marker would drop the alert's text, so the default comes back. %MSG%
    // alone is enough to be accepted.
    k.c.Geral().setFormatoAlerta(u"sem marcador"_s);
    EXPECT_EQ(k.c.Geral().FormatoAlerta(), u"TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."_s);
    k.c.Geral().setFormatoAlerta(u"%MSG%"_s);
    EXPECT_EQ(k.c.Geral().FormatoAlerta(), u"%MSG%"_s);
}

TEST(ConfiguracoesDFe, BibliotecasSSLRecalculamOConjunto)
{
    Componente k;
    TGeralConf &g = k.c.Geral();
    // One named set assigns all three parts: cryptography, HTTP and XML signature.
    g.setSSLLib(TSSLLib::libWinCrypt);
    EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    // With only one part changed, the combination has no name and is reported as libCustom. Once
    // HTTP is OpenSSL as well, the three parts, with LibXml2 still signing, are exactly the
    // libOpenSSL set, and the name follows.
    g.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
    g.setSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libOpenSSL);
}

TEST(ConfiguracoesDFe, NumeroDeSerieSemEspacosEmMaiusculas)
{
    Componente k;
    // Blanks inside the number are removed too, not just those at the ends, so a serial pasted in
    // groups still matches.
    k.c.Certificados().setNumeroSerie(u" 1a 2b "_s);
    EXPECT_EQ(k.c.Certificados().NumeroSerie(), u"1A2B"_s);
    EXPECT_TRUE(k.c.Certificados().Configurado());
}

TEST(ConfiguracoesDFe, SenhaESenhaDoProxyFicamCifradas)
{
    Componente k;
    // A named variable is needed because setSenha empties the array it is given.
    QByteArray senha = "segredo-123";
    k.c.Certificados().setSenha(senha);
    EXPECT_TRUE(senha.isEmpty()) << "the plain password given is wiped";
    EXPECT_TRUE(k.c.Certificados().TemSenha());
    k.c.WebServices().setProxyPass(u"proxy-456"_s);
    EXPECT_TRUE(k.c.WebServices().TemProxyPass());
}

TEST(ConfiguracoesDFe, PastasComBarraFinalEDentroDaCasa)
{
    Componente k;
    // Surrounding blanks are cut and a final slash is added, so callers can append a file name
    // directly. An empty path goes back to Docs inside the home.
    k.c.Arquivos().setPathSalvar(u"  /tmp/vx-docs  "_s);
    EXPECT_EQ(k.c.Arquivos().PathSalvar(), u"/tmp/vx-docs/"_s);
    k.c.Arquivos().setPathSalvar({});
    EXPECT_EQ(k.c.Arquivos().PathSalvar(), k.home.path() + u"/Docs/"_s);
    EXPECT_EQ(k.c.Arquivos().IniServicos(), k.home.path() + u"/VIVoNFeServicos.ini"_s);
    EXPECT_TRUE(QFileInfo::exists(k.c.Arquivos().PathSchemas() + u"nfe_v4.00.xsd"_s))
        << "the shipped schemas are the default folder: " << k.c.Arquivos().PathSchemas().toStdString();
}

TEST(ConfiguracoesDFe, GetPathMontaOsNiveis)
{
    Componente k;
    TArquivosConf &a = k.c.Arquivos();
    a.SepararPorCNPJ = true;
    a.setSepararPorMes(true);
    const QString base = k.home.path() + u"/X"_s;
    // The CNPJ is reduced to its digits, and without a year level the month folder carries the
    // year: 202403. GetPath also creates the folder, as the next check shows.
    const QString p = a.GetPath(base, {}, u"11.222.333/0001-81"_s, {}, QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    EXPECT_EQ(p, base + u"/11222333000181/202403"_s);
    EXPECT_TRUE(QDir(p).exists());
    // The order is kept from the first call on.
    a.SepararPorCNPJ = false;
    a.SepararPorAno = true;
    // The CNPJ level stays in the path although it was just switched off. The year, switched on
    // now, does take effect: 202403 is split into 2024 and 03.
    const QString q = a.GetPath(base, {}, u"11222333000181"_s, {}, QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    EXPECT_EQ(q, base + u"/11222333000181/2024/03"_s);
}

TEST(ConfiguracoesDFe, LiteralNaoSeRepete)
{
    Componente k;
    TArquivosConfNFe &a = k.c.Arquivos();
    // The model level and the literal would both add "NFCe" for model 65; the name must appear
    // once, not as NFCe/NFCe.
    a.SepararPorModelo = true;
    a.AdicionarLiteral = true;
    a.PathNFe = k.home.path() + u"/base"_s;
    EXPECT_EQ(a.GetPathNFe({}, {}, {}, 65), k.home.path() + u"/base/NFCe"_s);
    // Model 59 gives no name: the model level is the component's, and no literal.
    EXPECT_EQ(a.GetPathNFe({}, {}, {}, 59), k.home.path() + u"/base/NFe"_s);
}

TEST(ConfiguracoesNFe, ModeloIdCSCECSC)
{
    Componente k;
    TGeralConfNFe &g = k.c.Geral();
    g.setModeloDF(TpcnModeloDF::moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    EXPECT_EQ(k.nfe.GetNomeModeloDFe(), u"NFCe"_s);
    g.setModeloDF(TpcnModeloDF::moNFe);
    EXPECT_EQ(g.ModeloDFCodigo(), 55);
    // The identifier is padded to six digits, so 1 becomes 000001, and text that is not a number
    // becomes 000000.
    g.setIdCSC(u"1"_s);
    EXPECT_EQ(g.IdCSC(), u"000001"_s);
    g.setIdCSC(u"abc"_s);
    EXPECT_EQ(g.IdCSC(), u"000000"_s);
    g.setCSC(u"  ABCD1234  "_s);
    EXPECT_EQ(g.CSC(), u"ABCD1234"_s);
}

TEST(FusoHorario, ModosDeDeteccao)
{
    TTimeZoneConf c;
    c.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    const QDateTime hoje(QDate(2024, 7, 1), QTime(12, 0));
    // In this mode the offset depends on both the state and the date.
    EXPECT_EQ(FusoHorario::OffsetUF(c, u"SP"_s, hoje), u"-03:00"_s);
    EXPECT_EQ(FusoHorario::OffsetUF(c, u"AM"_s, hoje), u"-04:00"_s);
    EXPECT_EQ(FusoHorario::OffsetUF(c, u"AC"_s, hoje), u"-05:00"_s);
    // The tz data knows the summer time São Paulo kept until 2019.
    EXPECT_EQ(FusoHorario::OffsetUF(c, u"SP"_s, QDateTime(QDate(2018, 12, 10), QTime(12, 0))), u"-02:00"_s);
    c.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    // In manual mode the state plays no part: SP gets -04:00. Text that is not an offset is
    // refused and the earlier value stays.
    c.setTimeZoneStr(u"-04:00"_s);
    EXPECT_EQ(FusoHorario::OffsetUF(c, u"SP"_s, hoje), u"-04:00"_s);
    c.setTimeZoneStr(u"quatro"_s);
    EXPECT_EQ(c.TimeZoneStr(), u"-04:00"_s);
    c.ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    // The expected value is computed from the local zone at the same date, so the test holds on a
    // machine in any zone.
    EXPECT_EQ(FusoHorario::OffsetUF(c, u"SP"_s, hoje),
              FusoHorario::FormatarOffset(QDateTime(hoje.date(), hoje.time(), Qt::LocalTime).offsetFromUtc()));
}

TEST(ComponenteNFe, RegrasDeStatusEChaveDeContingencia)
{
    // 135 is the status of a registered event, so it counts as cancelled and not as confirmed,
    // while 150 is an authorisation given late.
    EXPECT_TRUE(TVIVoNFe::CstatCancelada(135));
    EXPECT_FALSE(TVIVoNFe::CstatConfirmada(135));
    EXPECT_TRUE(TVIVoNFe::CstatConfirmada(150));
    // The answer depends on version, model and state together: 3.10 for an NFC-e is false in state
    // 13 and true in 35, 3.00 is false in 35, and 4.00 is true in 13.
    EXPECT_FALSE(TVIVoNFe::EhAutorizacao(TpcnVersaoDF::ve310, TpcnModeloDF::moNFCe, 13));
    EXPECT_TRUE(TVIVoNFe::EhAutorizacao(TpcnVersaoDF::ve310, TpcnModeloDF::moNFCe, 35));
    EXPECT_FALSE(TVIVoNFe::EhAutorizacao(TpcnVersaoDF::ve300, TpcnModeloDF::moNFe, 35));
    EXPECT_TRUE(TVIVoNFe::EhAutorizacao(TpcnVersaoDF::ve400, TpcnModeloDF::moNFCe, 13));

    TNFe n;
    n.Ide.tpNF = TTipoNFe::tnSaida;
    n.Ide.tpEmis = TVIVoTipoEmissao::teFSDA;
    n.Ide.dEmi = QDateTime(QDate(2024, 5, 7), QTime(9, 0));
    n.Dest.EnderDest.UF = u"EX"_s;
    n.Total.ICMSTot.vNF = *vx::Currency::parseInvariant(u"1234.565"_s);
    n.Total.ICMSTot.vICMS = *vx::Currency::parseInvariant(u"10"_s);
    const QString k = TVIVoNFe::GerarChaveContingencia(n);
    // The 36 digits are the state (99 for EX), the emission form (5), 14 for the recipient's CNPJ,
    // 14 for the value in cents, one each for ICMS and ICMS-ST, two for the day and one check
    // digit. No recipient number is set, hence the 14 zeros. ICMS of 10 gives 1 for present and
    // the missing ST gives 2 for absent, which makes "12"; 7 May gives "07".
    ASSERT_EQ(k.size(), 36);
    EXPECT_TRUE(k.startsWith(u"995"_s + QString(14, u'0'))) << k.toStdString();
    // 1234.565 in cents, the exact half to the even neighbour: 123456.
    EXPECT_EQ(k.mid(17, 14), u"00000000123456"_s);
    EXPECT_EQ(k.mid(31, 2), u"12"_s);
    EXPECT_EQ(k.mid(33, 2), u"07"_s);
}

TEST(ComponenteNFe, GravarEscolheAPastaEAcrescentaADeclaracao)
{
    Componente k;
    k.c.Arquivos().setPathSalvar(k.home.path() + u"/salvar"_s);
    auto ler = [](const QString &f) {
        QFile x(f);
        x.open(QIODevice::ReadOnly);
        return QString::fromUtf8(x.readAll());
    };
    // A bare name goes to PathSalvar, and content without a declaration gets the UTF-8 one.
    ASSERT_TRUE(k.nfe.Gravar(u"a.xml"_s, u"<a/>"_s));
    EXPECT_EQ(ler(k.home.path() + u"/salvar/a.xml"_s), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"_s);
    // A path inside the name wins over the folder argument, and a declaration already there is not
    // written twice.
    ASSERT_TRUE(k.nfe.Gravar(k.home.path() + u"/outra/b.xml"_s, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>"_s,
                             u"/ignorada"_s, true));
    EXPECT_EQ(ler(k.home.path() + u"/outra/b.xml"_s), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>"_s);
    // The declaration is replaced because the file is written as UTF-8; keeping ISO-8859-1 would
    // make readers misread the ç.
    ASSERT_TRUE(k.nfe.Gravar(u"c.xml"_s, u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c>ç</c>"_s));
    EXPECT_EQ(ler(k.home.path() + u"/salvar/c.xml"_s), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><c>ç</c>"_s);
    try {
        k.nfe.Gravar(k.home.path() + u"/pasta/"_s, u"<a/>"_s);
        FAIL() << "a name without file part is refused";
    } catch (const EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), u"Nome de arquivo não informado"_s);
    }
}

TEST(ComponenteNFe, ErroTratadoPeloLogNaoELevantado)
{
    Componente k;
    QStringList linhas;
    k.nfe.OnGerarLog = [&](const QString &l, bool &tratado) {
        linhas << l;
        // Setting tratado to true marks the error as handled and keeps it from being raised.
        // Without a handler the same call throws.
        tratado = l.startsWith(u"ERRO: "_s);
    };
    EXPECT_NO_THROW(k.nfe.GerarException(u"falhou"_s));
    EXPECT_EQ(linhas, QStringList{u"ERRO: falhou"_s});
    k.nfe.OnGerarLog = nullptr;
    EXPECT_THROW(k.nfe.GerarException(u"falhou"_s), EVIVoDFeException);
}

TEST(ComponenteNFe, NomesDosArquivosDeSchema)
{
    Componente k;
    k.c.Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
    const QString pasta = k.c.Arquivos().PathSchemas();
    EXPECT_EQ(k.nfe.GerarNomeArqSchema(TLayOut::LayNfeStatusServico, 4.00), pasta + u"consStatServ_v4.00.xsd"_s);
    EXPECT_EQ(k.nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00), pasta + u"nfe_v4.00.xsd"_s);
    // Version 0 stands for no version found, so there is no schema name to build.
    EXPECT_TRUE(k.nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 0).isEmpty());
    k.c.Geral().setModeloDF(TpcnModeloDF::moNFCe);
    // For an NFC-e the EPEC schema has the model in its name, so the configured model decides the
    // file.
    EXPECT_EQ(k.nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1.00), pasta + u"e110140NFCe_v1.00.xsd"_s);
    EXPECT_EQ(k.nfe.NomeServicoToNomeSchema(u"URL-QRCode"_s), QString());
}

TEST(ComponenteNFe, SchemasPorVersao)
{
    Componente k;
    const QString pasta = k.home.path() + u"/schemas"_s;
    QDir().mkpath(pasta);
    for (const char *f : {"consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd", "consCad_v4.00.xsd"}) {
        QFile x(pasta + u'/' + QString::fromLatin1(f));
        // Opening for writing creates an empty file, which is enough because the lookup goes by
        // file name.
        x.open(QIODevice::WriteOnly);
    }
    k.c.Arquivos().setPathSchemas(pasta);
    // The version is passed by reference: the lookup writes back the version of the file it chose.
    double v = 4.00;
    EXPECT_EQ(k.nfe.LocalizarArquivoSchema(u"consStatServ"_s, v), pasta + u"/consStatServ_v4.00.xsd"_s);
    // There is no 3.50, so the nearest lower version is taken: 3.10, not 4.00.
    v = 3.50;
    EXPECT_EQ(k.nfe.LocalizarArquivoSchema(u"consStatServ"_s, v), pasta + u"/consStatServ_v3.10.xsd"_s);
    EXPECT_DOUBLE_EQ(v, 3.10);
    // Only a 4.00 file exists for consCad, and a newer schema is not used for an older version, so
    // the result is empty and the version becomes 0.
    v = 3.10;
    EXPECT_TRUE(k.nfe.LocalizarArquivoSchema(u"consCad"_s, v).isEmpty());
    EXPECT_DOUBLE_EQ(v, 0);
    // A folder without any schema is treated as an error and raised, unlike a single missing
    // schema.
    k.c.Arquivos().setPathSchemas(k.home.path() + u"/vazia"_s);
    QDir().mkpath(k.home.path() + u"/vazia"_s);
    v = 4.00;
    EXPECT_THROW(k.nfe.LocalizarArquivoSchema(u"consStatServ"_s, v), EVIVoDFeException);
}
