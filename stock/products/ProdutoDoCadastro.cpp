/*
 * Describes the editable columns of a product, holds one product's values by column name, and
 * loads them from the database. CamposDoProduto drives both the SELECT that CarregarProduto builds
 * and the loop that reads its result by position, so the two stay in step. For the head office the
 * values come from T_ITENS alone; for other cities the row of the city in T_CUSTOCID comes first,
 * mostly falling back to T_ITENS. Money values are rounded to four decimals on loading and again
 * when read through dinheiro.
 */
#include "stock/products/ProdutoDoCadastro.h"

#include "core/db/Session.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

using T = TipoDoCampo;

} // namespace

// Each entry gives the column, how it is read and, when the last value is true, that it belongs to
// the city. A column so marked must exist in both T_ITENS and T_CUSTOCID, because either table may
// be asked for it. The list is built once and never changes, so pointers to its entries remain
// valid.
const QList<CampoDoProduto> &CamposDoProduto()
{
    static const QList<CampoDoProduto> campos = {
        {"SUBGRU", T::Inteiro},        {"EMPIT", T::Inteiro},          {"OBSITEM", T::Texto},
        {"PEDCOMPLSN", T::Texto},      {"OLDCOD", T::Inteiro},         {"RESTICMS", T::Valor},
        {"CODNCM", T::Texto},          {"MARGEM", T::Valor, true},     {"DIASENT", T::Inteiro},
        {"DEFAT", T::Texto},           {"CLASFIS", T::Texto},          {"DEITEM", T::Texto},
        {"UNDVEN", T::Texto},          {"MRCITEM", T::Texto},          {"QTEMBITEM", T::Valor},
        {"CDGRUIT", T::Inteiro},       {"PESOBR", T::Valor},           {"MEDCMP", T::Texto},
        {"EMINITEM", T::Valor},        {"PERCIPI", T::Valor, true},    {"REDBASE_C", T::Texto},
        {"VALCMP", T::Valor, true},    {"PRECOMIN", T::Valor, true},   {"LIBERADOCOMSENHA", T::Texto},
        {"COD_DO_FAB", T::Texto},      {"PRECO", T::Valor, true},      {"PERCOM", T::Valor},
        {"BARCODEIT", T::Texto},       {"LOCFOTITEM", T::Texto},       {"NEGATIVO", T::Texto},
        {"ATIVOSN", T::Texto},         {"CODCST", T::Texto, true},     {"ACEITADESC", T::Texto},
        {"CUSTO", T::Valor, true},     {"CDFOR", T::Inteiro},          {"ATIVOPROD", T::Texto},
        {"FAMILIAIT", T::Inteiro},     {"PRECOATAC", T::Valor, true},  {"MARGEMATAC", T::Valor, true},
        {"EMPFOR", T::Inteiro},        {"QTDEPALLET", T::Valor},       {"MATPRIMA", T::Texto},
        {"ITPRODSN", T::Texto},        {"FIXAFORM", T::Texto},         {"RECPRCFORM", T::Texto},
        {"EMAXITEM", T::Valor},        {"DIFESTMAX", T::Texto},        {"PCOMPRCMIN", T::Valor},
        {"SERVICOSN", T::Texto},       {"ICMSENT_P", T::Valor, true},  {"PISCOF_P", T::Valor, true},
        {"NOTIFICA_P", T::Valor, true}, {"SUBTRIB_P", T::Valor, true}, {"CEST", T::Texto},
        {"CNAE", T::Texto},            {"ADITFORM", T::Texto},         {"VENDMULTEMB", T::Texto},
        {"CDFPGIT", T::Inteiro},       {"NAOBAIXARMP", T::Texto},      {"NAOVEMBALANCA", T::Texto},
        {"POSVENDATIPO", T::Texto},    {"POSVENDADIAS", T::Inteiro},   {"VALCMPMAX", T::Valor, true},
        {"ABRELOTE", T::Texto},        {"ABRIRCOMP", T::Texto},        {"GRUPOCOMP", T::Inteiro},
        {"MAXCOMP", T::Inteiro},
        // Read for the city rows a save creates; the register does not edit them.
        {"ULTCMP", T::Momento, true},  {"SALDOULTENT", T::Valor, true}, {"PRVCHEG", T::Momento, true},
        {"QTDEPRVCHE", T::Valor, true}, {"CUSTLQ", T::Valor, true},     {"CUSTLQFR", T::Valor, true},
    };
    return campos;
}

// Ignores case and returns null for a column outside the table. The pointer belongs to the static
// list, so the caller must not delete it.
const CampoDoProduto *CampoDoProdutoPorNome(const QString &coluna)
{
    for (const CampoDoProduto &c : CamposDoProduto())
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A column never set gives an invalid QVariant, which texto turns into empty text and inteiro into
// 0. Use contem to tell an unset column from a blank or zero one.
QVariant RegistroDoProduto::valor(const QString &coluna) const
{
    return m_valores.value(coluna.toUpper());
}

// The upper-cased name is the key, so "preco" and "PRECO" are one entry and the later value
// replaces the earlier.
void RegistroDoProduto::definir(const QString &coluna, const QVariant &valor)
{
    m_valores.insert(coluna.toUpper(), valor);
}

bool RegistroDoProduto::contem(const QString &coluna) const
{
    return m_valores.contains(coluna.toUpper());
}

QString RegistroDoProduto::texto(const QString &coluna) const
{
    return valor(coluna).toString();
}

int RegistroDoProduto::inteiro(const QString &coluna) const
{
    return valor(coluna).toInt();
}

// Halves move away from zero at the fourth decimal: 1.23455 becomes 1.2346, and -1.23455 becomes
// -1.2346.
Currency RegistroDoProduto::dinheiro(const QString &coluna) const
{
    return Currency::fromVariant(valor(coluna)).roundedHalfAwayFromZero(4);
}

// Only these columns are set; the others remain absent from the map until the caller defines them.
RegistroDoProduto RegistroDoProduto::Novo()
{
    RegistroDoProduto r;
    r.definir(u"ACEITADESC"_s, u"N"_s);
    r.definir(u"NEGATIVO"_s, u"N"_s);
    r.definir(u"ATIVOSN"_s, u"S"_s);
    r.definir(u"REDBASE_C"_s, u"N"_s);
    r.definir(u"ATIVOPROD"_s, u"S"_s);
    r.definir(u"FIXAFORM"_s, u"S"_s);
    r.definir(u"PCOMPRCMIN"_s, Currency().toVariant());
    return r;
}

// The company stores its city by name, so the state is matched too: cities in different states can
// share a name. If the city is registered twice, the lowest AUTOCOD comes first.
int CidadeDaEmpresa(Session &session, int cdemp)
{
    return session
        .scalar(u"SELECT C.IBGE FROM T_CID C JOIN T_EMP E ON C.DECID = E.CIDEMP AND C.UF = E.ESTEMP "
                "WHERE E.CDEMP = ? ORDER BY C.AUTOCOD"_s,
                {cdemp})
        .toInt();
}

// Builds one SELECT for the product, reads its single row and returns none when no company has the
// code.
std::optional<RegistroDoProduto> CarregarProduto(Session &session, int cditem, int empresaCadastro,
                                                 const CidadesDoCadastro &cidades)
{
    const bool matriz = cidades.cidadeDaMatriz();
    QStringList colunas;
    for (const CampoDoProduto &c : CamposDoProduto()) {
        const QString n = QLatin1String(c.coluna);
        // For a city, its own value wins and the product's fills in only when the city's is null:
        // a null city CUSTO over 10.00 gives 10.00, while a city value of 0 stays 0. The special
        // columns must be tested before the general fallback, or they would take it.
        if (matriz && n == u"VALCMPMAX")
            colunas << u"COALESCE(i.VALCMPMAX, i.VALCMP)"_s; // none recorded: the purchase value
        else if (matriz || !c.daCidade)
            colunas << u"i."_s + n;
        else if (n == u"SUBTRIB_P")
            colunas << u"c.SUBTRIB_P"_s; // the city's own, no fallback
        else if (n == u"VALCMPMAX")
            colunas << u"COALESCE(c.VALCMPMAX, c.VALCMP)"_s;
        else
            colunas << u"COALESCE(c.%1, i.%1)"_s.arg(n);
    }
    // Eight fixed columns follow the table's fields and are read back below in this same order, so
    // a new one needs its reading at the matching place. The two credits come from the purchase
    // row with the highest REGISTRO.
    colunas << u"i.CDITEM"_s << u"i.CDEMP"_s
            << (matriz ? u"i.DATAULTENT"_s : u"COALESCE(c.DATAULTENT, i.DATAULTENT)"_s)
            << (matriz ? u"i.DTALTERACAO"_s : u"COALESCE(c.DtAlteracao, i.DTALTERACAO)"_s)
            << u"(SELECT COALESCE(SUM(s.SALDO), 0) FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM AND s.EMPITEM = i.CDEMP)"_s
            << u"(SELECT p.CREDICMS FROM T_ITPDC p WHERE p.CDITEM = i.CDITEM AND p.EMPITEM = i.CDEMP "
               "ORDER BY p.REGISTRO DESC LIMIT 1)"_s
            << u"(SELECT p.CREDFRETE FROM T_ITPDC p WHERE p.CDITEM = i.CDITEM AND p.EMPITEM = i.CDEMP "
               "ORDER BY p.REGISTRO DESC LIMIT 1)"_s
            << (matriz ? u"0"_s : u"c.AUTOCOD"_s);
    // The city code is tested in the join, not in the WHERE, so a product without a row for this
    // city is still loaded.
    const QString de = matriz ? u"T_ITENS i"_s
                              : u"T_ITENS i LEFT JOIN T_CUSTOCID c ON c.CDITEM = i.CDITEM AND c.EMPITEM = i.CDEMP "
                                "AND c.CODIBGE = ?"_s;
    // The placeholder for the city stands in the FROM, so its value goes before the product and
    // company codes. The head office query has no such placeholder.
    QVariantList v;
    if (!matriz)
        v << cidades.ibgeEmpLog;
    // The owning company chosen in "Cadastro" first; else that code in any company.
    QSqlQuery q = session.exec(u"SELECT %1 FROM %2 WHERE i.CDITEM = ? ORDER BY CASE WHEN i.CDEMP = ? THEN 0 ELSE 1 END, "
                               "i.CDEMP LIMIT 1"_s.arg(colunas.join(u", "_s), de),
                               v << cditem << empresaCadastro);
    if (!q.next())
        return std::nullopt;
    RegistroDoProduto r;
    int i = 0;
    // Walks the same list that built the SELECT, with i as the running column position. Null text
    // becomes empty and a null integer becomes 0, so the loaded record no longer shows which
    // columns were null.
    for (const CampoDoProduto &c : CamposDoProduto()) {
        const QVariant x = q.value(i++);
        switch (c.tipo) {
        case T::Texto: r.definir(QLatin1String(c.coluna), x.isNull() ? QString() : x.toString()); break;
        case T::Inteiro: r.definir(QLatin1String(c.coluna), x.toInt()); break;
        case T::Valor:
            r.definir(QLatin1String(c.coluna), Currency::fromVariant(x).roundedHalfAwayFromZero(4).toVariant());
            break;
        case T::Momento: r.definir(QLatin1String(c.coluna), x.toDateTime()); break;
        }
    }
    r.cditem = q.value(i++).toInt();
    r.empitem = q.value(i++).toInt();
    r.dataultent = q.value(i++).toDateTime();
    r.dtalteracao = q.value(i++).toDateTime();
    r.sldatual = Currency::fromVariant(q.value(i++)).roundedHalfAwayFromZero(4);
    r.credicms = Currency::fromVariant(q.value(i++)).roundedHalfAwayFromZero(4);
    r.credfrete = Currency::fromVariant(q.value(i++)).roundedHalfAwayFromZero(4);
    // AUTOCOD is null when the join found no city row, which is how a product without one is
    // recognised.
    r.temLinhaDaCidade = !q.value(i).isNull() && q.value(i).toInt() != 0;
    if (matriz)
        r.temLinhaDaCidade = false;
    return r;
}

} // namespace vx::stock
