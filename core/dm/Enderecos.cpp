/*
 * Looks up postal codes and keeps the state, city and district tables filled with what comes back
 * or what a form supplies. An address is written from the top down, because a city row takes its
 * state's code and a district row needs its city's key. A lookup service is passed in through an
 * interface, and the platform's implementation is made by a factory here. Most writes first check
 * for an existing row, so repeating a call with the same address does not pile up copies. The Get
 * methods read entities back through the ORM.
 */
#include "core/dm/Enderecos.h"

#include "core/db/Session.h"
#include "core/net/TDMRestClient.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"

#include <QJsonObject>

namespace vx {

namespace {

// One state with the two spellings of its name. The spelling that reaches t_uf is that of
// whichever routine inserts the state first, since later calls leave an existing row alone.
struct Estado
{
    const char *uf;
    // Written by the two routines that register a looked-up address.
    const char *busca;
    // Written by PutCidade; for MT it is "MATOGROSSO" where the other column has "MATO GROSSO".
    const char *cadastro;
};

// One table, two columns: the two routines of the original differ in three names.
constexpr Estado Estados[] = {
    {"AC", "ACRE", "ACRE"},
    {"AL", "ALAGOAS", "ALAGOAS"},
    {"AM", "AMAZONAS", "AMAZONAS"},
    {"AP", "AMAPA", "AMAPA"},
    {"BA", "BAHIA", "BAHIA"},
    {"CE", "CEARA", "CEARA"},
    {"DF", "DISTITO FEDERAL", "DISTRITO FEDERAL"},
    {"ES", "ESPIRITO SANTO", "ESPIRITO SANTO"},
    {"GO", "GOIAS", "GOIAS"},
    {"MA", "MARANHAO", "MARANHAO"},
    {"MG", "MINAS GERAIS", "MINAS GERAIS"},
    {"MS", "MATO GROSSO DO SUL", "MATOGROSSO DO SUL"},
    {"MT", "MATO GROSSO", "MATOGROSSO"},
    {"PA", "PARA", "PARA"},
    {"PB", "PARAIBA", "PARAIBA"},
    {"PE", "PERNAMBUCO", "PERNAMBUCO"},
    {"PI", "PIAUI", "PIAUI"},
    {"PR", "PARANA", "PARANA"},
    {"RJ", "RIO DE JANEIRO", "RIO DE JANEIRO"},
    {"RN", "RIO GRANDE DO NORTE", "RIO GRANDE DO NORTE"},
    {"RO", "RONDONIA", "RONDONIA"},
    {"RR", "RORAIMA", "RORAIMA"},
    {"RS", "RIO GRANDE DO SUL", "RIO GRANDE DO SUL"},
    {"SC", "SANTA CATARINA", "SANTA CATARINA"},
    {"SE", "SERGIPE", "SERGIPE"},
    {"SP", "SAO PAULO", "SAO PAULO"},
    {"TO", "TOCANTINS", "TOCANTINS"},
};

// Ignores case and outer blanks, so " sp " finds SP. The pointer leads into the constant table and
// must not be freed; an unknown code gives null, which callers have to test.
const Estado *estado(const QString &uf)
{
    const QString u = uf.trimmed().toUpper();
    for (const Estado &e : Estados)
        if (u == QLatin1String(e.uf))
            return &e;
    return nullptr;
}

// A text parameter as the literal helper wrote it: trimmed, blank as NULL.
QVariant texto(const QString &value)
{
    const QString t = value.trimmed();
    // The null still carries the string type, so the parameter is bound as a NULL text rather than
    // as an untyped value.
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Reduces a postal code to its five-digit area: "01310100" becomes "01310000". The hyphenated
// "01310-100" gives the same, as the first five characters are equal.
QString cepDoBairro(const QString &cep)
{
    return cep.left(5) + QStringLiteral("000");
}

// Finds the matching rows, then loads each again by its key and keeps the last one loaded. With no
// match it returns a blank entity instead of null, so callers can read fields at once but must
// check the key to know whether something was found. The keys of `params` have to equal the
// placeholder names in `where`, and T needs an auto-increment column.
template<typename T>
std::unique_ptr<T> ultimoQueCombina(Session &conexao, const QString &where, const QVariantMap &params)
{
    auto dao = orm::TSimpleDAO<T>::New(orm::TSimpleQuery::New(conexao));
    auto sql = dao->SQL().Where(where);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        sql.Param(it.key(), it.value());
    orm::TEntityList<T> lista;
    sql.End().Find(lista);
    std::unique_ptr<T> ultimo;
    const orm::ColumnDef *chave = T::definition().autoIncColumn();
    for (const auto &linha : lista)
        ultimo = dao->Find(linha->field(QString::fromLatin1(chave->property)).toInt());
    // The move is required: without it the conditional would have to copy a unique_ptr, which does
    // not compile.
    return ultimo ? std::move(ultimo) : std::make_unique<T>();
}

// Adapts the REST client to the lookup interface. Each call uses its own client, so no address is
// left over from an earlier lookup.
class TConsultaCepDaPlataforma final : public IConsultaCep
{
public:
    TEnderecoDoCep Consultar(const QString &cep) override
    {
        TDMRestClient cliente;
        const QJsonObject o = cliente.BuscaCEP(cep);
        // Going through QVariant accepts the flag both as a JSON true and as the text "true";
        // QJsonValue's own toBool would read the text as false. A reply without a state is also
        // treated as not found.
        if (o.value(QLatin1String("erro")).toVariant().toBool() || cliente.cep.uf.trimmed().isEmpty())
            throw CepNaoEncontrado(QStringLiteral("CEP não encontrado: %1").arg(cep));
        TEnderecoDoCep e;
        e.cep = cep;
        e.logradouro = cliente.cep.endereco;
        e.complemento = cliente.cep.complemento;
        e.bairro = cliente.cep.bairro;
        e.cidade = cliente.cep.cidade;
        e.uf = cliente.cep.uf;
        // A code that is not a number becomes 0.
        e.ibge = cliente.cep.ibge.toInt();
        return e;
    }
};

} // namespace

// The caller owns the returned service.
std::unique_ptr<IConsultaCep> NovaConsultaCepDaPlataforma()
{
    return std::make_unique<TConsultaCepDaPlataforma>();
}

// An unknown state gives an empty text, which texto() then stores as NULL.
QString TEnderecos::NomeDoEstadoDaBusca(const QString &uf)
{
    const Estado *e = estado(uf);
    return e ? QString::fromLatin1(e->busca) : QString();
}

QString TEnderecos::NomeDoEstadoDoCadastro(const QString &uf)
{
    const Estado *e = estado(uf);
    return e ? QString::fromLatin1(e->cadastro) : QString();
}

// Strips the typed code to its digits, asks the service and adds whichever of state, city and
// district is not there yet; rows already present are not changed. The lookup comes before any
// write, so a code that is not found leaves the tables as they were. The address is returned as
// the service gave it, without the trimming used for the tables.
TEnderecoDoCep TEnderecos::RegistrarEnderecoDoCep(IConsultaCep &servico, const QString &cepDigitado)
{
    const QString cep = TextFold::digitsOnly(cepDigitado);
    TEnderecoDoCep e = servico.Consultar(cep);
    const QString uf = e.uf.trimmed(), cidade = e.cidade.trimmed(), bairro = e.bairro.trimmed();

    m_conexao.command(QStringLiteral("INSERT INTO t_uf (uf, deuf) SELECT ?, ? WHERE NOT EXISTS "
                                     "(SELECT 1 FROM t_uf WHERE TRIM(uf) = ?)"),
                      {texto(uf), texto(NomeDoEstadoDaBusca(uf)), uf});
    if (!cidade.isEmpty())
        m_conexao.command(QStringLiteral("INSERT INTO t_cid (decid, uf, ibge, cduf) "
                                         "SELECT ?, ?, CAST(? AS INTEGER), (SELECT MIN(cduf) FROM t_uf WHERE uf = ?) WHERE NOT EXISTS "
                                         "(SELECT 1 FROM t_cid WHERE TRIM(decid) = ? AND TRIM(uf) = ?)"),
                          {cidade, texto(uf), e.ibge, uf, cidade, uf});
    if (!bairro.isEmpty())
        m_conexao.command(QStringLiteral("INSERT INTO t_bai (codcid, debai, cep) "
                                         "SELECT c.autocod, ?, ? FROM (SELECT MIN(autocod) AS autocod FROM t_cid "
                                         "WHERE TRIM(decid) = ? AND TRIM(uf) = ?) c WHERE c.autocod IS NOT NULL "
                                         "AND NOT EXISTS (SELECT 1 FROM t_bai b WHERE TRIM(b.debai) = ? "
                                         "AND b.codcid = c.autocod)"),
                          {bairro, cepDoBairro(cep), cidade, uf, bairro});
    return e;
}

// Unlike RegistrarEnderecoDoCep, this one compares and stores in upper case, updates rows that
// exist and saves the district with the postal code of the field instead of the area code ending
// in 000. The writes take effect together at the commit.
void TEnderecos::RegistrarEnderecoComOCepDoCampo(const TEnderecoDoCep &e, const QString &cepDoCampo)
{
    const QString uf = e.uf.trimmed().toUpper(), cidade = e.cidade.trimmed().toUpper(),
                  bairro = e.bairro.trimmed().toUpper();
    Transaction tx(m_conexao);
    m_conexao.command(QStringLiteral("INSERT INTO t_uf (uf, deuf) SELECT ?, ? WHERE NOT EXISTS "
                                     "(SELECT 1 FROM t_uf WHERE TRIM(uf) = ?)"),
                      {texto(uf), texto(NomeDoEstadoDaBusca(uf)), uf});
    if (!cidade.isEmpty()) {
        // Of several rows of the same city the last one is the one kept.
        QVariant codcid = m_conexao.scalar(QStringLiteral("SELECT MAX(autocod) FROM t_cid WHERE UPPER(TRIM(decid)) = ? "
                                                          "AND UPPER(TRIM(uf)) = ?"),
                                           {cidade, uf});
        // A new city returns its key from the insert itself, so the district below can use
        // `codcid` in either case. An existing city gets just its ibge replaced; name and state
        // stay.
        if (codcid.isNull())
            codcid = m_conexao.scalar(QStringLiteral("INSERT INTO t_cid (decid, uf, ibge, cduf) VALUES (?, ?, ?, "
                                                     "(SELECT MIN(cduf) FROM t_uf WHERE uf = ?)) RETURNING autocod"),
                                      {cidade, texto(uf), e.ibge, uf});
        else
            m_conexao.command(QStringLiteral("UPDATE t_cid SET ibge = ? WHERE autocod = ?"), {e.ibge, codcid});
        // Nested under the city because a district is identified by name within `codcid`.
        if (!bairro.isEmpty()) {
            const QVariant codbai = m_conexao.scalar(
                QStringLiteral("SELECT MAX(autocod) FROM t_bai WHERE UPPER(TRIM(debai)) = ? AND codcid = ?"),
                {bairro, codcid});
            if (codbai.isNull())
                m_conexao.command(QStringLiteral("INSERT INTO t_bai (codcid, debai, cep) VALUES (?, ?, ?)"),
                                  {codcid, bairro, texto(cepDoCampo)});
            else
                m_conexao.command(QStringLiteral("UPDATE t_bai SET cep = ? WHERE autocod = ?"),
                                  {texto(cepDoCampo), codbai});
        }
    }
    tx.commit();
}

// The texts are compared exactly as passed, without trimming. 0 stands both for a city that was
// not found and for one with no code; among equal cities the lowest key comes first.
int TEnderecos::BuscaCodigoIbge(const QString &Cidade, const QString &uf)
{
    const QVariant v = m_conexao.scalar(
        QStringLiteral("SELECT ibge FROM t_cid WHERE decid = ? AND uf = ? ORDER BY autocod"), {Cidade, uf});
    return v.isNull() ? 0 : v.toInt();
}

std::unique_ptr<TT_UF> TEnderecos::GetEstado(const QString &uf)
{
    return ultimoQueCombina<TT_UF>(m_conexao, QStringLiteral("UF = :UF"), {{QStringLiteral("UF"), uf.trimmed()}});
}

std::unique_ptr<TT_CID> TEnderecos::GetCidade(const QString &nome, const QString &estado)
{
    return ultimoQueCombina<TT_CID>(m_conexao, QStringLiteral("DECID = :DECID AND UF = :UF"),
                                    {{QStringLiteral("DECID"), nome.trimmed()}, {QStringLiteral("UF"), estado.trimmed()}});
}

// Needs the city's key, since the same district name can exist in several cities.
std::unique_ptr<TT_BAI> TEnderecos::GetBairro(const QString &nome, int codigoDaCidade)
{
    return ultimoQueCombina<TT_BAI>(m_conexao, QStringLiteral("CODCID = :CODCID AND DEBAI = :DEBAI"),
                                    {{QStringLiteral("CODCID"), codigoDaCidade}, {QStringLiteral("DEBAI"), nome.trimmed()}});
}

// Makes sure the state exists, updates the matching city rows, inserts the city if there is none
// and returns its key as text, or an empty text if no key is found. The highest key is returned
// when the city has several rows.
QString TEnderecos::PutCidade(const QString &Cidade, const QString &Estado, int CodigoDoMunicipio)
{
    Transaction tx(m_conexao);
    m_conexao.command(QStringLiteral("INSERT INTO t_uf (uf, deuf) SELECT ?, ? WHERE NOT EXISTS "
                                     "(SELECT 1 FROM t_uf WHERE uf = ?)"),
                      {texto(Estado), texto(NomeDoEstadoDoCadastro(Estado)), Estado.trimmed()});
    // Read after the insert above, so that a state added a moment ago is found too.
    const QVariant cduf = m_conexao.scalar(QStringLiteral("SELECT cduf FROM t_uf WHERE uf = ? ORDER BY cduf"),
                                           {Estado.trimmed()});
    m_conexao.command(QStringLiteral("UPDATE t_cid SET ibge = ?, cduf = ? WHERE decid = ? AND uf = ?"),
                      {CodigoDoMunicipio, cduf, Cidade.trimmed(), Estado.trimmed()});
    m_conexao.command(QStringLiteral("INSERT INTO t_cid (decid, uf, ibge, cduf) SELECT ?, ?, CAST(? AS INTEGER), CAST(? AS INTEGER) WHERE NOT EXISTS "
                                     "(SELECT 1 FROM t_cid WHERE TRIM(decid) = ? AND TRIM(uf) = ?)"),
                      {texto(Cidade), texto(Estado), CodigoDoMunicipio, cduf, Cidade.trimmed(), Estado.trimmed()});
    const QVariant key = m_conexao.scalar(
        QStringLiteral("SELECT MAX(autocod) FROM t_cid WHERE TRIM(uf) = ? AND TRIM(decid) = ?"),
        {Estado.trimmed(), Cidade.trimmed()});
    tx.commit();
    return key.isNull() ? QString() : QString::number(key.toLongLong());
}

// `Cidade` is the city's key in text form, such as PutCidade returns, not its name; text that is
// not a number becomes 0. The district is stored with the area code, so "01310100" is saved as
// "01310000".
QString TEnderecos::PutBairro(const QString &Cidade, const QString &Bairro, const QString &cep)
{
    const QString codigo = cepDoBairro(cep);
    Transaction tx(m_conexao);
    const QVariant cidade = Cidade.trimmed().toLongLong();
    const int changed = m_conexao.command(QStringLiteral("UPDATE t_bai SET cep = ? WHERE codcid = ? AND debai = ?"),
                                          {codigo, cidade, Bairro.trimmed()});
    // The number of updated rows decides: zero means the district is new for this city and has to
    // be inserted.
    if (changed == 0)
        m_conexao.command(QStringLiteral("INSERT INTO t_bai (codcid, debai, cep) VALUES (?, ?, ?)"),
                          {cidade, texto(Bairro), codigo});
    const QVariant key = m_conexao.scalar(QStringLiteral("SELECT MAX(autocod) FROM t_bai WHERE codcid = ? AND debai = ?"),
                                          {cidade, Bairro.trimmed()});
    tx.commit();
    return key.isNull() ? QString() : QString::number(key.toLongLong());
}

// Uses the session passed in, not the object's own. The first address stored for a code stays: a
// second call with the same code changes nothing. The code is trimmed but not reduced to digits,
// so "01310-100" and "01310100" count as different codes.
void TEnderecos::InsereNovoCEP(Session &conexao, const QString &cep, const QString &Endereco, const QString &complemento,
                               const QString &uf, const QString &Estado, const QString &Cidade, const QString &Bairro)
{
    conexao.command(QStringLiteral("INSERT INTO t_cep (cep, endereco, bairro, cidade, estado, uf, complemento) "
                                   "SELECT ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM t_cep WHERE cep = ?)"),
                    {texto(cep), texto(Endereco), texto(Bairro), texto(Cidade), texto(Estado), texto(uf),
                     texto(complemento), cep.trimmed()});
}

} // namespace vx
