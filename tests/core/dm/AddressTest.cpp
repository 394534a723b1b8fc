#include "core/db/Conexao.h"
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CEP.h"
#include "core/net/NetSettings.h"
#include "core/net/TDMRestClient.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

class ConsultaCepFalsa : public IConsultaCep
{
public:
    TEnderecoDoCep Consultar(const QString &cep) override
    {
        pedidos << cep;
        if (!falha.isEmpty())
            throw Error(falha);
        TEnderecoDoCep e = resposta;
        e.cep = cep;
        return e;
    }
    QStringList pedidos;
    TEnderecoDoCep resposta;
    QString falha;
};

class AddressTest : public test::ArquivoNoBancoTest
{
protected:
    void apontado() override
    {
        test::CriarTabelas(db(), {&TT_UF::definition(), &TT_CID::definition(), &TT_BAI::definition(), &TT_CEP::definition()});
        auto fake = std::make_unique<ConsultaCepFalsa>();
        cep = fake.get();
        cep->resposta = {QString(), QStringLiteral("SQS 308 Bloco A"), QString(), QStringLiteral("Asa Sul"),
                         QStringLiteral("Brasília"), QStringLiteral("DF"), 5300108};
        dm.DefinirConsultaCep(std::move(fake));
        dm.AutorizarConexaoPorLogin();
        dm.Conexao();
    }
    void TearDown() override
    {
        TSistemaControl::Terminar();
        ArquivoNoBancoTest::TearDown();
    }
    int contar(const char *tabela) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }

    test::DialogSink caixas;
    ConsultaCepFalsa *cep = nullptr;
    TDM dm{TDM::Migracao::Nenhuma};
};

TEST_P(AddressTest, LookupRegistersStateCityAndDistrictOnce)
{
    dm.BuscaCep(QStringLiteral("70.355-010"));
    dm.BuscaCep(QStringLiteral("70355010"));
    EXPECT_EQ(cep->pedidos, (QStringList{QStringLiteral("70355010"), QStringLiteral("70355010")}));
    EXPECT_TRUE(caixas.shown().isEmpty());
    EXPECT_EQ(contar("t_uf"), 1);
    EXPECT_EQ(contar("t_cid"), 1);
    EXPECT_EQ(contar("t_bai"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT deuf FROM t_uf")).toString(), QStringLiteral("DISTITO FEDERAL"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ibge FROM t_cid")).toInt(), 5300108);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT cep FROM t_bai")).toString(), QStringLiteral("70355000"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT c.cduf FROM t_cid c JOIN t_uf u ON u.cduf = c.cduf")).toInt(),
              db().scalar(QStringLiteral("SELECT cduf FROM t_uf")).toInt());
    EXPECT_EQ(dm.UltimoCep().logradouro, QStringLiteral("SQS 308 Bloco A"));
    EXPECT_EQ(dm.Enderecos().BuscaCodigoIbge(QStringLiteral("Brasília"), QStringLiteral("DF")), 5300108);
    EXPECT_EQ(dm.Enderecos().BuscaCodigoIbge(QStringLiteral("Goiânia"), QStringLiteral("GO")), 0);
}

TEST_P(AddressTest, WholeCityCodeRegistersNoDistrictAndFailuresAreShown)
{
    cep->resposta.bairro.clear();
    dm.BuscaCep(QStringLiteral("70000000"));
    EXPECT_EQ(contar("t_cid"), 1);
    EXPECT_EQ(contar("t_bai"), 0);

    caixas.setDefaultAnswer(QStringLiteral("OK"));
    cep->falha = QStringLiteral("CEP não encontrado: 99999999");
    dm.BuscaCep(QStringLiteral("99999-999"));
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("CEP não encontrado: 99999999")});
}

TEST_P(AddressTest, CityRegistrationNamesStatesItsOwnWay)
{
    TEnderecos e = dm.Enderecos();
    db().command(QStringLiteral("INSERT INTO t_uf (uf, deuf) VALUES ('SP', 'SAO PAULO'), ('RJ', 'RIO DE JANEIRO')"));
    const QString key = e.PutCidade(QStringLiteral("Brasília"), QStringLiteral("DF"), 5300108);
    EXPECT_EQ(contar("t_uf"), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT deuf FROM t_uf WHERE uf = 'DF'")).toString(), QStringLiteral("DISTRITO FEDERAL"));
    EXPECT_EQ(key, db().scalar(QStringLiteral("SELECT autocod FROM t_cid")).toString());
    // Again with a new code: the row is updated, not doubled.
    EXPECT_EQ(e.PutCidade(QStringLiteral("Brasília"), QStringLiteral("DF"), 5300109), key);
    EXPECT_EQ(contar("t_cid"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ibge FROM t_cid")).toInt(), 5300109);
    e.PutCidade(QStringLiteral("Cuiabá"), QStringLiteral("MT"), 5103403);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT deuf FROM t_uf WHERE uf = 'MT'")).toString(), QStringLiteral("MATOGROSSO"));
    EXPECT_EQ(TEnderecos::NomeDoEstadoDaBusca(QStringLiteral("ms")), QStringLiteral("MATO GROSSO DO SUL"));
    EXPECT_TRUE(TEnderecos::NomeDoEstadoDoCadastro(QStringLiteral("XX")).isEmpty());

    const QString bairro = e.PutBairro(key, QStringLiteral("Asa Norte"), QStringLiteral("70750-512"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT cep FROM t_bai")).toString(), QStringLiteral("70750000"));
    EXPECT_EQ(e.PutBairro(key, QStringLiteral("Asa Norte"), QStringLiteral("70760000")), bairro);
    EXPECT_EQ(contar("t_bai"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT cep FROM t_bai")).toString(), QStringLiteral("70760000"));
}

TEST_P(AddressTest, GettersReturnTheLastMatchOrAnEmptyObject)
{
    TEnderecos e = dm.Enderecos();
    const int cid = e.PutCidade(QStringLiteral("Campinas"), QStringLiteral("SP"), 3509502).toInt();
    EXPECT_EQ(e.GetCidade(QStringLiteral("  Campinas "), QStringLiteral("SP"))->AUTOCOD(), cid);
    EXPECT_EQ(e.GetCidade(QStringLiteral("Campinas'; DROP TABLE t_cid; --"), QStringLiteral("SP"))->AUTOCOD(), 0);
    EXPECT_EQ(e.GetEstado(QStringLiteral("SP"))->DEUF(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(e.GetEstado(QStringLiteral("ZZ"))->CDUF(), 0);
    const int bai = e.PutBairro(QString::number(cid), QStringLiteral("Cambuí"), QStringLiteral("13025000")).toInt();
    EXPECT_EQ(e.GetBairro(QStringLiteral("Cambuí"), cid)->AUTOCOD(), bai);
    EXPECT_EQ(e.GetBairro(QStringLiteral("Cambuí"), cid + 1)->AUTOCOD(), 0);
}

TEST_P(AddressTest, NewPostalCodeGoesToTheEntityLayerOnce)
{
    for (int i = 0; i < 2; ++i)
        dm.InsereNovoCEP(QStringLiteral("01310100"), QStringLiteral("Avenida Paulista"), QString(), QStringLiteral("SP"),
                         QStringLiteral("SP"), QStringLiteral("São Paulo"), QStringLiteral("Bela Vista"));
    EXPECT_EQ(contar("t_cep"), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT complemento FROM t_cep")).isNull());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT bairro FROM t_cep")).toString(), QStringLiteral("Bela Vista"));
}

TEST_P(AddressTest, PlatformLookupOverVerifiedTlsFromTheStandIn)
{
    test::StandInServer server;
    server.route("GET", "/ws/70355010/json/",
                 test::StandInResponse::json(200, R"({"cep":"70355-010","logradouro":"SQS 308 Bloco A","complemento":"",
                   "bairro":"Asa Sul","localidade":"Brasília","uf":"DF","ibge":"5300108"})"));
    server.route("GET", "/ws/99999999/json/", test::StandInResponse::json(200, R"({"erro": true})"));
    qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
    const NetSettings::Declaration &d = NetSettings::declaration(NetSettings::ServicoDeCep);
    qputenv(d.environment, server.url(QStringLiteral("/ws/")).toUtf8());
    dm.DefinirConsultaCep(NovaConsultaCepDaPlataforma());
    dm.BuscaCep(QStringLiteral("70355-010"));
    EXPECT_EQ(dm.UltimoCep().cidade, QStringLiteral("Brasília"));
    caixas.setDefaultAnswer(QStringLiteral("OK"));
    dm.BuscaCep(QStringLiteral("99999-999"));
    qunsetenv(d.environment);
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_TRUE(dm.UltimoCep().cidade.isEmpty()) << "a failed lookup leaves no address of the code before";
    EXPECT_EQ(contar("t_bai"), 1);
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("CEP não encontrado: 99999999")});
}

VX_DB_TEST_SUITE(AddressTest);

} // namespace
