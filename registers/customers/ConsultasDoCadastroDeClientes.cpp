/*
 * Reads customers and the tables around them (cities, districts, states, salespeople, price
 * tables, banks) for screens that need a list, a name or a key. Most methods only choose the SQL
 * and hand it to a shared reader: one for code and description rows, one for text lists, one for a
 * single name. Lookups that may find nothing return an empty optional, so a missing row is not
 * confused with a zero or an empty text. Customer codes can repeat across companies, which is why
 * several queries filter or order by company.
 */
#include "registers/customers/ConsultasDoCadastroDeClientes.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "registers/customers/LeituraDeTextos.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::registers {

QList<CodigoEDescricao> ConsultasDoCadastroDeClientes::lista(const QString &sql, const QVariantList &valores)
{
    return LerCodigosEDescricoes(m_session, sql, valores, DescricaoLida::Aparada);
}

QStringList ConsultasDoCadastroDeClientes::textos(const QString &sql, const QVariantList &valores)
{
    return LerTextos(m_session, sql, valores);
}

QList<int> ConsultasDoCadastroDeClientes::CodigosDasEmpresas()
{
    QList<int> codigos;
    QSqlQuery q = m_session.exec(u"SELECT cdemp FROM t_emp ORDER BY cdemp"_s);
    while (q.next())
        codigos.append(q.value(0).toInt());
    return codigos;
}

QList<CodigoEDescricao> ConsultasDoCadastroDeClientes::Zonas()
{
    return lista(u"SELECT codzona, desczona FROM t_zona ORDER BY desczona"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeClientes::MotivosDeChamado()
{
    return lista(u"SELECT autocod, descricao FROM t_motcham ORDER BY autocod"_s);
}

// The dialect builds the concatenation, as its syntax differs between databases. `ORDER BY 2`
// sorts by the joined text, so cities of the same name follow each other by state.
QList<CodigoEDescricao> ConsultasDoCadastroDeClientes::CidadesComUf()
{
    const QString texto = m_session.dialect().concat({u"decid"_s, u"' - '"_s, u"uf"_s});
    return lista(u"SELECT autocod, %1 FROM t_cid ORDER BY 2"_s.arg(texto));
}

QList<CodigoEDescricao> ConsultasDoCadastroDeClientes::CidadeComUf(int autocod)
{
    const QString texto = m_session.dialect().concat({u"decid"_s, u"' - '"_s, u"uf"_s});
    return lista(u"SELECT autocod, %1 FROM t_cid WHERE autocod = ?"_s.arg(texto), {autocod});
}

// COALESCE makes a NULL state count as blank, so both are left out. DISTINCT works on the trimmed
// name: a city name found in two states appears once.
QStringList ConsultasDoCadastroDeClientes::NomesDeCidadesComEstado()
{
    return textos(u"SELECT DISTINCT TRIM(decid) FROM t_cid WHERE TRIM(COALESCE(uf, '')) <> '' ORDER BY 1"_s);
}

QStringList ConsultasDoCadastroDeClientes::NomesDeBairros()
{
    return textos(u"SELECT DISTINCT TRIM(debai) FROM t_bai WHERE TRIM(COALESCE(debai, '')) <> '' ORDER BY 1"_s);
}

// The filter looks at the state's name while the list returns its abbreviation: a state registered
// without a name is not offered.
QStringList ConsultasDoCadastroDeClientes::SiglasDeEstadosComNome()
{
    return textos(u"SELECT TRIM(uf) FROM t_uf WHERE TRIM(COALESCE(deuf, '')) <> '' ORDER BY 1"_s);
}

namespace {

// A customer's phone, its dashes left out, holding the digits.
const QString FoneComOsDigitos = u" FROM t_cli WHERE REPLACE(fonecli, '-', '') LIKE ? ESCAPE '\\' "_s;

// Escaping makes a typed "%" or "_" match itself; it relies on the `ESCAPE '\'` of the condition
// above. Empty `digitos` leaves only the wildcards, which match every phone that is not NULL.
QVariant DigitosEmQualquerParte(const QString &digitos)
{
    return u"%"_s + EscaparLike(digitos) + u"%"_s;
}

} // namespace

QList<ClienteDoFone> ConsultasDoCadastroDeClientes::ClientesPeloFone(const QString &digitos, int limite)
{
    QList<ClienteDoFone> achados;
    // Only dashes are removed from the stored phone: "9999-8888" is found by "99998", but a
    // parenthesis or blank inside it still separates the digits.
    QSqlQuery q = m_session.exec(u"SELECT cdcli, cdemp"_s + FoneComOsDigitos + u"ORDER BY cdcli"_s,
                                 {DigitosEmQualquerParte(digitos)});
    // The limit is applied while reading, not in the SQL. It is tested before `next`, so a limit
    // of 0 gives an empty list.
    while (achados.size() < limite && q.next())
        achados.append({q.value(0).toInt(), q.value(1).toInt()});
    return achados;
}

QStringList ConsultasDoCadastroDeClientes::FonesComOsDigitos(const QString &digitos)
{
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT fonecli"_s + FoneComOsDigitos + u"ORDER BY fonecli"_s,
                                 {DigitosEmQualquerParte(digitos)});
    QStringList fones;
    while (q.next())
        fones << q.value(0).toString();
    return fones;
}

bool ConsultasDoCadastroDeClientes::ClienteNaEmpresa(int cdcli, int cdemp)
{
    return m_session.scalar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s, {cdcli, cdemp}).toInt() == 1;
}

// The CASE sorts the row of `cdemp` first and the others by company. For a customer held by
// companies 1 and 3, asking for 3 gives 3 and asking for 2 gives 1.
std::optional<ClienteDoAgendamento> ConsultasDoCadastroDeClientes::ClientePreferindoEmpresa(int cdcli, int cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT decli, fonecli, cdemp FROM t_cli WHERE cdcli = ? "
                                 "ORDER BY CASE WHEN cdemp = ? THEN 0 ELSE 1 END, cdemp"_s,
                                 {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    return ClienteDoAgendamento{q.value(2).toInt(), q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

std::optional<QStringList> ConsultasDoCadastroDeClientes::DadosParaUnificar(int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT DECLI, CNPJ_CPFCLI, INSC_RGCLI, ENDCLI, BAICLI, CEPCLI, CIDCLI, ESTCLI, DDDCLI "
                                 "FROM T_CLI WHERE CDCLI = ?"_s,
                                 {cdcli});
    if (!q.next())
        return std::nullopt;
    QStringList campos;
    // The result is read by position, so the 9, the SELECT's columns and the order promised to the
    // callers must change together. A NULL column becomes an empty text and keeps its place.
    for (int i = 0; i < 9; ++i)
        campos.append(q.value(i).toString().trimmed());
    return campos;
}

// `padrao` is used as a pattern as it stands: the caller supplies the wildcards and escapes
// literal ones with a backslash. A code held by several companies comes once for each.
QList<int> ConsultasDoCadastroDeClientes::CodigosPeloNome(const QString &padrao)
{
    QList<int> codigos;
    QSqlQuery q = m_session.exec(u"SELECT cdcli FROM t_cli WHERE decli LIKE ? ESCAPE '\\' ORDER BY cdcli"_s, {padrao});
    while (q.next())
        codigos.append(q.value(0).toInt());
    return codigos;
}

// A given company is a strict filter: if it does not hold the code the result is empty, with no
// fallback to another company as in ClientePreferindoEmpresa.
std::optional<ClienteDaRede> ConsultasDoCadastroDeClientes::ClienteDaRedeSocial(int cdcli, std::optional<int> cdemp)
{
    QSqlQuery q = cdemp ? m_session.exec(u"SELECT cdcli, cdemp, decli, emailcli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s,
                                         {cdcli, *cdemp})
                        : m_session.exec(u"SELECT cdcli, cdemp, decli, emailcli FROM t_cli WHERE cdcli = ? ORDER BY cdemp"_s,
                                         {cdcli});
    if (!q.next())
        return std::nullopt;
    return ClienteDaRede{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                         q.value(3).toString().trimmed()};
}

TT_CLI ConsultasDoCadastroDeClientes::EnderecoEFonesDoCliente(int cdcli)
{
    // These names pair with the SELECT's columns by position; a column added or moved in one list
    // must be added or moved in the other, or values land in the wrong fields.
    static constexpr const char *nomes[] = {"CDCLI",  "CDEMP",  "DECLI",  "ENDCLI", "NUMCLI",  "COMPCLI",
                                            "CEPCLI", "PREFCLI", "BAICLI", "CIDCLI", "ESTCLI",  "DDDCLI",
                                            "FONECLI", "FAXCLI", "CELCLI", "FONERESPCLI"};
    TT_CLI c;
    QSqlQuery q = m_session.exec(
        u"SELECT CDCLI, CDEMP, DECLI, ENDCLI, NUMCLI, COMPCLI, CEPCLI, PREFCLI, BAICLI, CIDCLI, ESTCLI, DDDCLI, "
        "FONECLI, FAXCLI, CELCLI, FONERESPCLI FROM T_CLI WHERE CDCLI = ? ORDER BY CDEMP"_s,
        {cdcli});
    if (q.next())
        for (int i = 0; i < int(std::size(nomes)); ++i)
            c.setField(QString::fromLatin1(nomes[i]), q.value(i));
    return c;
}

std::optional<QHash<QString, QVariant>> ConsultasDoCadastroDeClientes::TodosOsDadosDoCliente(int cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT * FROM t_cli WHERE cdcli = ?"_s, {cdcli});
    if (!q.next())
        return std::nullopt;
    QHash<QString, QVariant> dados;
    const QSqlRecord r = q.record();
    // Keys are put in capitals so that a lookup does not depend on the case in which the driver
    // reports column names. Values are kept as read, neither trimmed nor converted, so a NULL
    // stays a null variant.
    for (int i = 0; i < r.count(); ++i)
        dados.insert(r.fieldName(i).toUpper(), q.value(i));
    return dados;
}

// MIN over no rows still returns one row, holding NULL. Without this test toInt would turn "not
// found" into code 0.
static std::optional<int> inteiro(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

// Blanks around the name are ignored on both sides, but the document is compared as given, so its
// punctuation must match the stored one.
std::optional<int> ConsultasDoCadastroDeClientes::ClienteComNomeEDocumento(const QString &nome, const QString &documento)
{
    return inteiro(m_session.scalar(u"SELECT MIN(cdcli) FROM t_cli WHERE TRIM(decli) = ? AND cnpj_cpfcli = ?"_s,
                                    {nome.trimmed(), documento}));
}

// The name is compared as passed, without trimming or changing case; CidadeNoEstado is the
// tolerant lookup, and it also needs the state.
std::optional<int> ConsultasDoCadastroDeClientes::CodigoDaCidade(const QString &decid)
{
    return inteiro(m_session.scalar(u"SELECT MIN(autocod) FROM t_cid WHERE decid = ?"_s, {decid}));
}

std::optional<int> ConsultasDoCadastroDeClientes::CodigoDoBairro(int codcid, const QString &debai)
{
    return inteiro(m_session.scalar(u"SELECT MIN(autocod) FROM t_bai WHERE codcid = ? AND debai = ?"_s, {codcid, debai}));
}

// No row and a NULL name both give an empty optional, while a blank name gives an empty text. Only
// the first row is read, so the SQL must select the name first and take one placeholder.
std::optional<QString> ConsultasDoCadastroDeClientes::nomeDe(const QString &sql, const QVariant &codigo)
{
    QSqlQuery q = m_session.exec(sql, {codigo});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

// The code is converted before any query: " 007 " looks for 7, while an empty text, "12a" or a
// number too large for int returns at once with no name.
std::optional<QString> ConsultasDoCadastroDeClientes::nomeDeNumero(const QString &sql, const QString &codigo)
{
    bool numero = false;
    const int valor = codigo.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    return nomeDe(sql, valor);
}

std::optional<QString> ConsultasDoCadastroDeClientes::NomeDoVendedor(const QString &cdven)
{
    return nomeDeNumero(u"SELECT deven FROM t_vende WHERE cdven = ?"_s, cdven);
}

std::optional<QString> ConsultasDoCadastroDeClientes::NomeDaTabelaDePreco(const QString &codtab)
{
    return nomeDeNumero(u"SELECT detab FROM t_tabpreco WHERE codtab = ?"_s, codtab);
}

std::optional<QString> ConsultasDoCadastroDeClientes::NomeDoBancoPeloNumero(const QString &cdban)
{
    // Bound as text, not through nomeDeNumero, since converting to a number would lose the leading
    // zeros that tell "001" from "1".
    return nomeDe(u"SELECT deban FROM t_bco WHERE cdban = ?"_s, cdban.trimmed());
}

std::optional<QString> ConsultasDoCadastroDeClientes::NomeDoBloqueio(const QString &cdbloq)
{
    return nomeDeNumero(u"SELECT debloq FROM t_bloq WHERE cdbloq = ?"_s, cdbloq);
}

std::optional<QString> ConsultasDoCadastroDeClientes::NomeDaFormaDePagamento(int cdfpg)
{
    return nomeDe(u"SELECT defpg FROM t_fpgto WHERE cdfpg = ?"_s, cdfpg);
}

// Capitals and trimming come before DISTINCT, so "pr" and "PR " are listed as one state.
QStringList ConsultasDoCadastroDeClientes::SiglasDosEstados()
{
    return textos(u"SELECT DISTINCT UPPER(TRIM(uf)) FROM t_uf ORDER BY 1"_s);
}

QStringList ConsultasDoCadastroDeClientes::CidadesDoEstado(const QString &uf)
{
    return textos(u"SELECT DISTINCT TRIM(decid) FROM t_cid WHERE UPPER(TRIM(uf)) = UPPER(?) ORDER BY 1"_s,
                  {uf.trimmed()});
}

QStringList ConsultasDoCadastroDeClientes::BairrosDaCidade(int codcid)
{
    return textos(u"SELECT DISTINCT TRIM(debai) FROM t_bai WHERE codcid = ? ORDER BY 1"_s, {codcid});
}

// The join gathers the districts of all cities with the name; a district name shared by two of
// them appears once.
QStringList ConsultasDoCadastroDeClientes::BairrosDaCidadePeloNome(const QString &decid)
{
    return textos(u"SELECT DISTINCT TRIM(b.debai) FROM t_bai b JOIN t_cid c ON c.autocod = b.codcid "
                  "WHERE UPPER(TRIM(c.decid)) = UPPER(?) ORDER BY 1"_s,
                  {decid.trimmed()});
}

bool ConsultasDoCadastroDeClientes::EstadoCadastrado(const QString &uf)
{
    // Only the presence of a row matters: without one the scalar is an invalid variant, and the
    // selected 1 is never read.
    return m_session.scalar(u"SELECT 1 FROM t_uf WHERE UPPER(TRIM(uf)) = UPPER(?)"_s, {uf.trimmed()}).isValid();
}

// The lowest code whose name, trimmed, equals the one given in any case, accented letters included.
static std::optional<int> primeiroDoNome(QSqlQuery q, const QString &nome)
{
    const QString procurado = nome.trimmed().toUpper();
    // The first match wins, so "lowest" holds only because both callers order by key. They must
    // also select the key first and the name second.
    while (q.next())
        if (q.value(1).toString().trimmed().toUpper() == procurado)
            return q.value(0).toInt();
    return std::nullopt;
}

// The state narrows the rows in SQL and the name is then matched among them, so a city of the same
// name in another state is not returned.
std::optional<int> ConsultasDoCadastroDeClientes::CidadeNoEstado(const QString &decid, const QString &uf)
{
    // The name is compared here, not in SQL: SQLite's UPPER folds only ASCII, so "Maringá" typed "MARINGÁ" would miss.
    return primeiroDoNome(m_session.exec(
                              u"SELECT autocod, decid FROM t_cid WHERE UPPER(TRIM(uf)) = UPPER(?) ORDER BY autocod"_s,
                              {uf.trimmed()}),
                          decid);
}

// The same comparison as for cities, limited to one city's districts: " centro " finds "CENTRO",
// and if two rows carry that name the lower key is returned.
std::optional<int> ConsultasDoCadastroDeClientes::BairroNaCidade(int codcid, const QString &debai)
{
    return primeiroDoNome(
        m_session.exec(u"SELECT autocod, debai FROM t_bai WHERE codcid = ? ORDER BY autocod"_s, {codcid}), debai);
}

} // namespace vx::registers
