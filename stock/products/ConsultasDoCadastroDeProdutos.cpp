/*
 * Answers the product screens' lookups with SELECTs over the one session it is given. Most are a
 * fixed statement whose rows go straight into code and description pairs, through
 * LerCodigosEDescricoes for numeric codes and textosEDescricoes for text ones. The two raw
 * material readings assemble their statement from pieces according to the logged company's city,
 * so their bound values must follow the order of the placeholders in the assembled text. Nothing
 * is cached: each call queries again.
 */
#include "stock/products/ConsultasDoCadastroDeProdutos.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

// The session is kept by reference and must outlive this object.
ConsultasDoCadastroDeProdutos::ConsultasDoCadastroDeProdutos(Session &session) : m_session(session) {}

QStringList ConsultasDoCadastroDeProdutos::ApelidosDasEmpresasDoUsuario(const QString &cdusu)
{
    QStringList apelidos;
    // EXISTS lists a company once even if the user has several rows for it in T_USERE; a plain
    // join would repeat it.
    QSqlQuery q = m_session.exec(
        u"SELECT e.APELIDO FROM T_EMP e WHERE TRIM(COALESCE(e.DEEMP, '')) <> '' AND EXISTS (SELECT 1 FROM T_USERE u "
        "WHERE u.CODUSU = ? AND u.CODEMP = e.CDEMP) ORDER BY e.CDEMP"_s,
        {cdusu});
    while (q.next())
        apelidos << q.value(0).toString().trimmed();
    return apelidos;
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::GruposPorDescricao()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDGRU, DEGRU FROM T_GRITENS ORDER BY DEGRU"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::GruposPorCodigo()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDGRU, DEGRU FROM T_GRITENS ORDER BY CDGRU"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::SubgruposPorCodigo(std::optional<qint64> cdgru)
{
    // No group given means no condition at all; a group of 0 is still a value and is searched as
    // such.
    if (cdgru)
        return LerCodigosEDescricoes(m_session, u"SELECT CDSUB, DESUB FROM T_SUBGR WHERE CDGRU = ? ORDER BY CDSUB"_s, {*cdgru});
    return LerCodigosEDescricoes(m_session, u"SELECT CDSUB, DESUB FROM T_SUBGR ORDER BY CDSUB"_s);
}

QList<qint64> ConsultasDoCadastroDeProdutos::FornecedoresDosProdutos()
{
    QList<qint64> codigos;
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT CDFOR FROM T_ITENS WHERE CDFOR IS NOT NULL ORDER BY CDFOR"_s);
    while (q.next())
        codigos << q.value(0).toLongLong();
    return codigos;
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::TabelasDePreco()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CODTAB, DETAB FROM T_TABPRECO ORDER BY CODTAB"_s);
}

std::optional<TaxaDaTabelaDePreco> ConsultasDoCadastroDeProdutos::TaxaDaTabela(qint64 codtab)
{
    QSqlQuery q = m_session.exec(u"SELECT TXTAB, TPTAXA FROM T_TABPRECO WHERE CODTAB = ?"_s, {codtab});
    if (!q.next())
        return std::nullopt;
    // The type is trimmed so that an "A" stored with padding still compares equal to "A".
    return TaxaDaTabelaDePreco{Currency::fromVariant(q.value(0)), q.value(1).toString().trimmed()};
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::FornecedoresPorNome()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDFOR, DEFOR FROM T_FOR ORDER BY DEFOR"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::EmpresasPorNomeFantasia()
{
    // A trade name that is NULL, empty or blanks gives way to DEEMP, so the box does not show an
    // empty entry for a company that has a name.
    return LerCodigosEDescricoes(m_session, u"SELECT CDEMP, CASE WHEN TRIM(COALESCE(FANTEMP, '')) = '' THEN DEEMP ELSE FANTEMP END "
                              "FROM T_EMP ORDER BY CDEMP"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::SubgruposComDescricao(qint64 cdgru)
{
    // A NULL description is dropped as well, since comparing NULL with '' is not true.
    return LerCodigosEDescricoes(m_session, 
        u"SELECT CDSUB, DESUB FROM T_SUBGR WHERE CDGRU = ? AND TRIM(DESUB) <> '' ORDER BY DESUB"_s, {cdgru});
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::FamiliasComDescricao(qint64 cdsub)
{
    return LerCodigosEDescricoes(m_session, 
        u"SELECT CDFAMIT, DEFAMIT FROM T_FAMILIAIT WHERE CDSBGRUIT = ? AND TRIM(DEFAMIT) <> '' ORDER BY DEFAMIT"_s,
        {cdsub});
}

std::optional<DocumentosDaEmpresa> ConsultasDoCadastroDeProdutos::DocumentosDe(qint64 cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT CNPJEMP, IEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return DocumentosDaEmpresa{q.value(0).toString(), q.value(1).toString()};
}

std::optional<QString> ConsultasDoCadastroDeProdutos::NomeDoCodigo(const QString &tabela, const QString &nome,
                                                                  const QString &chave, qint64 codigo,
                                                                  std::optional<qint64> empresa)
{
    // Table and column names cannot be bound as values, so they are checked before they enter the
    // text: "DEFOR" passes, while "F.DEFOR" or a name with a blank throws. The code and the
    // company are still bound.
    static const QRegularExpression nomeSql(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    for (const QString &n : {tabela, nome, chave})
        if (!nomeSql.match(n).hasMatch())
            throw Error(u"O campo de código não pode consultar '%1'."_s.arg(n));
    QString sql = u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(nome, tabela, chave);
    QVariantList valores{codigo};
    if (empresa) {
        sql += u" AND CDEMP = ?"_s;
        valores << *empresa;
    }
    QSqlQuery q = m_session.exec(sql, valores);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QList<TextoEDescricao> ConsultasDoCadastroDeProdutos::UnidadesDeMedida()
{
    return textosEDescricoes(u"SELECT CDUNDMED, DEUNDMED FROM T_UNDMED ORDER BY DEUNDMED"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::FamiliasDoSubgrupo(qint64 cdsub)
{
    // Unlike FamiliasComDescricao, this keeps families with a blank description.
    return LerCodigosEDescricoes(m_session, u"SELECT CDFAMIT, DEFAMIT FROM T_FAMILIAIT WHERE CDSBGRUIT = ? ORDER BY DEFAMIT"_s, {cdsub});
}

QList<TextoEDescricao> ConsultasDoCadastroDeProdutos::SituacoesTributarias()
{
    return textosEDescricoes(
        u"SELECT CODCST, DECST FROM T_CST WHERE TRIM(COALESCE(CODCST, '')) <> '' ORDER BY CODCST"_s);
}

QList<CodigoEDescricao> ConsultasDoCadastroDeProdutos::GruposAtivos()
{
    // A group whose ATIVO is NULL is left out, because it must equal 'S'.
    return LerCodigosEDescricoes(m_session, u"SELECT CDGRU, DEGRU FROM T_GRITENS WHERE ATIVO = 'S' ORDER BY DEGRU"_s);
}

int ConsultasDoCadastroDeProdutos::ProdutosComDescricao(const QString &descricao)
{
    // The stored side is trimmed and the given text is not, so the caller passes a description
    // without outer blanks.
    return m_session.scalar(u"SELECT COUNT(*) FROM T_ITENS WHERE TRIM(DEITEM) = ?"_s, {descricao}).toInt();
}

Currency ConsultasDoCadastroDeProdutos::AliquotaDoIcms(const QString &codcst)
{
    // Several rows may share a CODCST; the order puts the one with the lowest AUTOCST first, which
    // keeps the answer the same from call to call.
    return Currency::fromVariant(
        m_session.scalar(u"SELECT ICMS_L FROM T_CST WHERE CODCST = ? ORDER BY AUTOCST"_s, {codcst}));
}

std::optional<FornecedorDoProduto> ConsultasDoCadastroDeProdutos::FornecedorDaEmpresa(qint64 cdfor, qint64 cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT DEFOR, FANT, CDEMP FROM T_FOR WHERE CDFOR = ? AND CDEMP = ? ORDER BY CDFOR"_s,
                                 {cdfor, cdemp});
    if (!q.next())
        return std::nullopt;
    return FornecedorDoProduto{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toLongLong()};
}

bool ConsultasDoCadastroDeProdutos::ExibeGuias(const QString &cdusu)
{
    return m_session.scalar(u"SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = ? AND CODROT LIKE 'ExibirGuia%'"_s, {cdusu})
               .toInt()
           > 0;
}

QString ConsultasDoCadastroDeProdutos::DescricaoDaFormaDePagamento(qint64 cdfpg)
{
    return m_session.scalar(u"SELECT DEFPG FROM T_FPGTO WHERE CDFPG = ?"_s, {cdfpg}).toString().trimmed();
}

namespace {

Currency emQuatroCasas(const QVariant &v)
{
    return Currency::fromVariant(v).roundedHalfAwayFromZero(4);
}

} // namespace

// The join with T_ITENS is an inner one, so a formula line appears when its raw material is still
// registered under the same code and company. The city prices come by a left join instead, which
// keeps the line when the city has no row.
QList<MateriaPrimaDaFormula> ConsultasDoCadastroDeProdutos::FormulaDoProduto(qint64 cditem, qint64 empitem,
                                                                          const CidadesDoCadastro &cidades)
{
    // Outside the head office's city each price is the city's, as for a raw
    // material typed in; one the city has not is the product's own.
    const bool matriz = cidades.cidadeDaMatriz();
    QStringList precos;
    // Each price falls back on its own: a city row with PRECO filled and CUSTO NULL gives the
    // city's price and the product's cost. A city price of 0 is a value and is kept.
    for (const char *c : {"VALCMP", "CUSTO", "PRECO", "PRECOMIN", "PRECOATAC"})
        precos << (matriz ? u"i.%1"_s : u"COALESCE(x.%1, i.%1)"_s).arg(QLatin1String(c));
    // The city's placeholder stands in the join, ahead of the WHERE, so its value is bound first.
    QVariantList v;
    if (!matriz)
        v << cidades.ibgeEmpLog;
    v << cditem << empitem;
    QSqlQuery q = m_session.exec(
        u"SELECT f.MATPRIMA, f.EMPITEMMP, f.CDEMP, f.QTDEMP, f.UNDMP, i.DEITEM, %1 FROM T_FORMULAS f JOIN T_ITENS i "
        "ON i.CDITEM = f.MATPRIMA AND i.CDEMP = f.EMPITEMMP%2 WHERE f.CDITEM = ? AND f.EMPITEM = ? ORDER BY f.AUTOCOD"_s
            .arg(precos.join(u", "_s),
                 matriz ? QString()
                        : u" LEFT JOIN T_CUSTOCID x ON x.CDITEM = i.CDITEM AND x.EMPITEM = i.CDEMP AND x.CODIBGE = ?"_s),
        v);
    QList<MateriaPrimaDaFormula> formula;
    while (q.next())
        formula << MateriaPrimaDaFormula{{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                                          emQuatroCasas(q.value(3)), q.value(4).toString()},
                                         q.value(5).toString().trimmed(),
                                         emQuatroCasas(q.value(6)),
                                         emQuatroCasas(q.value(7)),
                                         emQuatroCasas(q.value(8)),
                                         emQuatroCasas(q.value(9)),
                                         emQuatroCasas(q.value(10))};
    return formula;
}

std::optional<MateriaPrimaPeloCodigo>
ConsultasDoCadastroDeProdutos::MateriaPrimaDigitada(const QString &codigo, int empresa, const QDateTime &agora,
                                                    const CidadesDoCadastro &cidades)
{
    // This piece carries its own FROM clause, so it must be the last thing in the select list.
    // Outside the head office's city the inner join drops a product without a city row, where
    // FormulaDoProduto would fall back to the product's prices.
    const QString precos = cidades.cidadeDaMatriz()
                               ? u"i.VALCMP, i.CUSTO, i.PRECO, i.PRECOMIN, i.PRECOATAC FROM T_ITENS i"_s
                               : u"x.VALCMP, x.CUSTO, x.PRECO, x.PRECOMIN, x.PRECOATAC FROM T_ITENS i JOIN T_CUSTOCID x "
                                 "ON x.CDITEM = i.CDITEM AND x.EMPITEM = i.CDEMP AND x.CODIBGE = ?"_s;
    // MAX over no promotion is NULL, which COALESCE turns into 0. DTVAL is compared with the
    // moment passed in, so a promotion ending exactly then still counts.
    const QString promocao = u"COALESCE((SELECT MAX(ip.PRECOPROMO) FROM T_ITPROMO ip JOIN T_PROMO pr ON pr.AUTOCOD = "
                             "ip.CDPROMO AND pr.CDEMP = ip.EMPROMO WHERE ip.CDITEM = i.CDITEM AND ip.EMPITEM = i.CDEMP "
                             "AND pr.ST = 'A' AND pr.DTVAL >= ? AND pr.CODIBGE = ?), 0)"_s;
    // The promotion subquery comes first in the assembled statement, ahead of the city join, so
    // its moment and city are bound first. The join's city follows, then the code, then the
    // company.
    QVariantList v{agora, cidades.ibgeEmpLog};
    if (!cidades.cidadeDaMatriz())
        v << cidades.ibgeEmpLog;
    QString onde;
    // Length decides how the code is read: "1234567" is matched as text against the barcode and
    // maker's code, while "000123" becomes the number 123 and is matched against CDITEM.
    if (codigo.size() > 6) {
        onde = u"(i.BARCODEIT = ? OR i.COD_DO_FAB = ?)"_s;
        v << codigo << codigo;
    } else {
        bool ok = false;
        const int n = codigo.toInt(&ok);
        onde = u"i.CDITEM = ? AND i.ATIVOSN = 'S'"_s;
        // Empty or non-numeric text is searched as -1, because the failed conversion gives 0 and
        // would otherwise be searched as product 0.
        v << (ok ? n : -1);
    }
    v << empresa;
    // The three pieces go in through a single arg call, numbered by argument and not by place: %3,
    // the promotion, is selected before %1, the prices.
    QSqlQuery q = m_session.exec(u"SELECT i.CDITEM, i.CDEMP, i.DEITEM, i.UNDVEN, i.LIBERADOCOMSENHA, %3, %1 WHERE %2 AND "
                                 "i.MATPRIMA = 'S' AND i.CDEMP = ? ORDER BY i.CDITEM"_s.arg(precos, onde, promocao),
                                 v);
    if (!q.next())
        return std::nullopt;
    // The promotional price is read from column 5 but closes the struct, so the last initializer
    // steps back to it after columns 6 to 10.
    return MateriaPrimaPeloCodigo{q.value(0).toInt(),
                                  q.value(1).toInt(),
                                  q.value(2).toString(),
                                  q.value(3).toString(),
                                  q.value(4).toString() == u"S",
                                  emQuatroCasas(q.value(6)),
                                  emQuatroCasas(q.value(7)),
                                  emQuatroCasas(q.value(8)),
                                  emQuatroCasas(q.value(9)),
                                  emQuatroCasas(q.value(10)),
                                  emQuatroCasas(q.value(5)).roundedHalfAwayFromZero(2)};
}

// Reads the first two columns of each row as text, in the order the statement gives. It binds no
// values, so pass it constant SQL, never text with user input in it.
QList<TextoEDescricao> ConsultasDoCadastroDeProdutos::textosEDescricoes(const QString &sql)
{
    QList<TextoEDescricao> linhas;
    QSqlQuery q = m_session.exec(sql);
    while (q.next())
        linhas << TextoEDescricao{q.value(0).toString(), q.value(1).toString()};
    return linhas;
}


} // namespace vx::stock
