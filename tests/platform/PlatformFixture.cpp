#include "tests/platform/PlatformFixture.h"

#include "core/migration/EsquemaBase.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/util/SecretBox.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/mqtt/LogDaPlataforma.h"
#include "platform/rest/LinhasParaJson.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace vx::test {

// Qt's JSON objects sort their keys, so the text goes through Python, whose dictionaries keep the
// order read: {"b":1,"a":2} gives b, a. If Python does not start or the path does not exist,
// nothing is printed and the list is empty.
QStringList membrosEmOrdem(const QByteArray &json, const QString &caminho)
{
    QTemporaryFile f;
    if (!f.open())
        return {};
    f.write(json);
    // Python opens the file by name, so the bytes must leave Qt's write buffer first.
    f.flush();
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys; d=json.load(open(sys.argv[1])); print(','.join(d%1.keys()))").arg(caminho),
             f.fileName()});
    p.waitForFinished(30000);
    // Trimming drops the newline that print adds, and SkipEmptyParts turns empty output into an
    // empty list instead of one blank name.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u',', Qt::SkipEmptyParts);
}

namespace {
const char *const Tabelas[] = {"T_EMP",     "T_CONFIG", "T_ITENS", "T_SALDOIT", "T_FORMULAS", "T_ITPROMO",
                               "T_ItensCombo", "T_USERS", "T_USERE", "T_VENDE",   "T_CST",      "T_TPGTO",
                               "T_FPGTO",   "T_GRITENS", "T_ALTPRCIT", "T_CLI"};
}

void PlatformTest::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is checked
    // here before the database is touched.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_caAnterior = qgetenv("VENDRIX_EXTRA_CA");
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    // No default broker: a company's own credentials would otherwise send the
    // status messages to the platform's public host.
    qputenv("VENDRIX_PLATAFORMA_BROKER_PADRAO", "");
    QStringList nomes;
    for (const char *t : Tabelas) {
        db().command(EsquemaBase::Tabela(QString::fromLatin1(t))->criar(dialect()));
        nomes << QString::fromLatin1(t).toLower();
    }
    const QString aninhamento = Aninhamento::criarTabela(dialect());
    if (!aninhamento.isEmpty())
        db().command(aninhamento);
    // Creates just the triggers whose table is among those made above; both names are compared in
    // lower case.
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        if (nomes.contains(g.tabela.toLower()))
            for (const QString &sql : CriarGatilhoDeCarimbo(g, dialect()))
                db().command(sql);
    m_plataforma = std::make_unique<PlatformStandIn>();
    db().command(u"INSERT INTO T_CONFIG (SERVREST, ZEVOMQTTUSER) VALUES (?, '')"_s, {m_plataforma->url()});
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, FANTEMP, CNPJEMP, EMAILEMP) VALUES "
                 "(1, 'Padaria São João Ltda', '', 'Padaria', '11222333000181', 'loja@padaria.com.br')"_s);
    // The company code was given explicitly, so the identity is aligned after the insert.
    AlinharIdentidade(db(), u"T_EMP"_s, u"CDEMP"_s);
}

void PlatformTest::TearDown()
{
    m_plataforma.reset();
    platform::PlataformaSettings::declaration(platform::PlataformaSettings::SenhaDoBroker).remove();
    // qgetenv gives an empty array for an unset variable, so an empty saved value is put back by
    // unsetting it.
    if (m_caAnterior.isEmpty())
        qunsetenv("VENDRIX_EXTRA_CA");
    else
        qputenv("VENDRIX_EXTRA_CA", m_caAnterior);
    QDir(platform::LogDaPlataforma::pasta()).removeRecursively();
    DbTest::TearDown();
}

void PlatformTest::ativarEmpresa(const QDateTime &ativacao)
{
    const auto &o = m_plataforma->opcoes();
    db().command(u"UPDATE T_EMP SET ZEVOCLIENTID = ?, ZEVOCLIENTSECRET = ?, ZEVOTENANT = ?, ZEVOAUTORIZADO = 'S', "
                 "ZEVOULTATIVACAO = ? WHERE CDEMP = 1"_s,
                 {o.clientId, SecretBox::encrypt(o.clientSecret), o.tenant,
                  platform::ParametroDeData(ativacao, dialect())});
}

void PlatformTest::usarBroker(const MqttBrokerStandIn &broker)
{
    db().command(u"UPDATE T_CONFIG SET ZEVOMQTTHOST = 'localhost', ZEVOMQTTPORT = ?, ZEVOMQTTUSER = 'loja'"_s,
                 {broker.porta()});
    platform::PlataformaSettings::declaration(platform::PlataformaSettings::SenhaDoBroker)
        .save(u"senha-do-broker"_s);
}

void PlatformTest::inserirItem(int cditem, const QString &ativo, int cdemp)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN, PRECO) VALUES (?, ?, ?, ?, 10)"_s,
                 {cditem, cdemp, u"Produto %1"_s.arg(cditem), ativo});
}

// Balance and item share one number: inserirSaldos(3, 10) writes balances 10, 11 and 12 for items
// 10, 11 and 12, each with 5 in stock. The identity is aligned after the commit.
void PlatformTest::inserirSaldos(int quantos, int primeiro)
{
    Transaction tx(db());
    for (int i = 0; i < quantos; ++i)
        db().command(u"INSERT INTO T_SALDOIT (CDSALDOIT, CDEMP, CDITEM, EMPITEM, SALDO) VALUES (?, 1, ?, 1, 5)"_s,
                     {primeiro + i, primeiro + i});
    tx.commit();
    AlinharIdentidade(db(), u"T_SALDOIT"_s, u"CDSALDOIT"_s);
}

QVariant PlatformTest::empresa(const QString &coluna)
{
    // A placeholder can bind a value but not a column name, so the name is put into the SQL text.
    return db().scalar(u"SELECT %1 FROM T_EMP WHERE CDEMP = 1"_s.arg(coluna));
}

QDateTime PlatformTest::dataDaEmpresa(const QString &coluna)
{
    return platform::LerDataHora(empresa(coluna));
}

QStringList PlatformTest::arquivosDoLog(const QString &filtro) const
{
    QDir d(platform::LogDaPlataforma::pasta());
    QStringList r;
    for (const QString &f : d.entryList({filtro}, QDir::Files))
        r << d.filePath(f);
    return r;
}

} // namespace vx::test
