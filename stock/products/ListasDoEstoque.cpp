/*
 * Runs the small read-only queries that fill the lists, labels and checks of the stock screens.
 * Code and description lists go through LerCodigosEDescricoes, which keeps descriptions as the
 * query returns them, so any trimming there is done in the SQL. The single-value, single-row and
 * count readings go through the private helpers at the end. Those helpers read only the first row,
 * so where several rows can match, the ORDER BY of the query decides the answer.
 */
#include "stock/products/ListasDoEstoque.h"

#include "core/db/Session.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::stock {

ListasDoEstoque::ListasDoEstoque(Session &session) : m_session(session) {}

QList<qint64> ListasDoEstoque::CodigosDasEmpresas()
{
    QList<qint64> codigos;
    QSqlQuery q = m_session.exec(u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        codigos << q.value(0).toLongLong();
    return codigos;
}

QList<CodigoEDescricao> ListasDoEstoque::EmpresasComNome()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDEMP, DEEMP FROM T_EMP ORDER BY CDEMP"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::EmpresasComApelido()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"_s);
}

int ListasDoEstoque::QuantidadeDeEmpresas()
{
    return contagem(u"SELECT COUNT(*) FROM T_EMP"_s);
}

QList<qint64> ListasDoEstoque::CodigosDasEmpresasComNome()
{
    QList<qint64> codigos;
    QSqlQuery q = m_session.exec(u"SELECT CDEMP FROM T_EMP WHERE TRIM(COALESCE(DEEMP, '')) <> '' ORDER BY CDEMP"_s);
    while (q.next())
        codigos << q.value(0).toLongLong();
    return codigos;
}

// The join drops a permission whose company is not in T_EMP. CodigosDasEmpresasDoUsuario reads
// T_USERE alone and would still return that code, so the two lists can differ.
QList<CodigoEDescricao> ListasDoEstoque::EmpresasDoUsuario(const QString &cdusu)
{
    return LerCodigosEDescricoes(m_session, u"SELECT U.CODEMP, E.APELIDO FROM T_USERE U JOIN T_EMP E ON E.CDEMP = U.CODEMP WHERE "
                              "U.CODUSU = ? ORDER BY U.CODEMP"_s,
                              {cdusu});
}

QList<qint64> ListasDoEstoque::CodigosDasEmpresasDoUsuario(const QString &cdusu)
{
    QList<qint64> codigos;
    QSqlQuery q = m_session.exec(u"SELECT CODEMP FROM T_USERE WHERE CODUSU = ? ORDER BY CODEMP"_s, {cdusu});
    while (q.next())
        codigos << q.value(0).toLongLong();
    return codigos;
}

// The fields are known only by their position in the list, so the column order here is part of the
// contract with the callers.
std::optional<QStringList> ListasDoEstoque::EnderecoDaEmpresa(qint64 cdemp)
{
    return linhaAparada(u"SELECT DEEMP, ENDEMP, BAIEMP, CIDEMP, ESTEMP, CEPEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

// Built on the list with short names, so that both keep the same filter and order.
QList<qint64> ListasDoEstoque::CodigosDasOutrasEmpresas(qint64 cdemp)
{
    QList<qint64> codigos;
    for (const CodigoEDescricao &e : OutrasEmpresasPorCodigo(cdemp))
        codigos << e.codigo;
    return codigos;
}

QList<CodigoEDescricao> ListasDoEstoque::OutrasEmpresasPorCodigo(qint64 cdemp)
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDEMP, APELIDO FROM T_EMP WHERE CDEMP <> ? ORDER BY CDEMP"_s, {cdemp});
}

// The code breaks ties, which keeps companies with equal short names in a stable order.
QList<CodigoEDescricao> ListasDoEstoque::OutrasEmpresasPorApelido(qint64 cdemp)
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDEMP, APELIDO FROM T_EMP WHERE CDEMP <> ? ORDER BY APELIDO, CDEMP"_s, {cdemp});
}

std::optional<QStringList> ListasDoEstoque::DocumentosDaEmpresa(qint64 cdemp)
{
    return linha(u"SELECT DEEMP, CNPJEMP, IEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

// A null flag counts as active. It needs its own test, because comparing null with 'N' is never
// true in SQL and would drop the bank.
QList<CodigoEDescricao> ListasDoEstoque::BancosAtivos()
{
    return LerCodigosEDescricoes(m_session, u"SELECT cdban, deban FROM T_BCO WHERE ativo IS NULL OR ativo <> 'N' ORDER BY deban"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::FormasDePagamento()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDFPG, DEFPG FROM T_FPGTO ORDER BY DEFPG, CDFPG"_s);
}

// The filter also drops null names, since a comparison with null is not true. ORDER BY 2, 1 sorts
// by the trimmed name and then by code, so leading blanks do not push a name to the top. The
// payment lists below follow the same pattern.
QList<CodigoEDescricao> ListasDoEstoque::VendedoresComNome()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDVEN, TRIM(DEVEN) FROM T_VENDE WHERE TRIM(DEVEN) <> '' ORDER BY 2, 1"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::FormasDePagamentoComDescricao()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDFPG, TRIM(DEFPG) FROM T_FPGTO WHERE TRIM(DEFPG) <> '' ORDER BY 2, 1"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::TiposDePagamentoComDescricao()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDTPG, TRIM(DETPG) FROM T_TPGTO WHERE TRIM(DETPG) <> '' ORDER BY 2, 1"_s);
}

std::optional<QString> ListasDoEstoque::NomeDoCliente(qint64 cdcli, qint64 cdemp)
{
    return texto(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, cdemp});
}

// Only an explicit 'S' counts as active, so a user with a null flag is left out, unlike a bank in
// BancosAtivos.
QStringList ListasDoEstoque::UsuariosAtivos()
{
    // The loop takes references, so the trimming changes the list itself. The order remains that
    // of the stored logins.
    QStringList usuarios = textos(u"SELECT CDUSU FROM T_USERS WHERE ATIVO = 'S' ORDER BY CDUSU"_s);
    for (QString &u : usuarios)
        u = u.trimmed();
    return usuarios;
}

bool ListasDoEstoque::ExisteProduto(qint64 cditem)
{
    QSqlQuery q = m_session.exec(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ?"_s, {cditem});
    return q.next() && q.value(0).toInt() > 0;
}

bool ListasDoEstoque::ExisteCliente(qint64 cdcli)
{
    QSqlQuery q = m_session.exec(u"SELECT COUNT(*) FROM T_CLI WHERE CDCLI = ?"_s, {cdcli});
    return q.next() && q.value(0).toInt() > 0;
}

// Needs both codes, as products are kept per company. A stored " Parafuso " comes back as
// "PARAFUSO".
std::optional<ProdutoComCusto> ListasDoEstoque::ProdutoDaEmpresa(qint64 cditem, qint64 cdemp)
{
    QSqlQuery q =
        m_session.exec(u"SELECT CDITEM, DEITEM, CUSTO FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s, {cditem, cdemp});
    if (!q.next())
        return std::nullopt;
    return ProdutoComCusto{q.value(0).toLongLong(), q.value(1).toString().trimmed().toUpper(),
                           Currency::fromVariant(q.value(2))};
}

// The trim is only in the filter; the description comes back, and is sorted, as stored.
// GruposAparados trims what it returns as well.
QList<CodigoEDescricao> ListasDoEstoque::GruposComDescricao()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDGRU, DEGRU FROM T_GRITENS WHERE TRIM(DEGRU) <> '' ORDER BY DEGRU"_s);
}

// The join uses the company stored on the line (EMPITEM), and a line whose product is not
// registered there is left out. Description, unit and price are read from the product register, so
// they follow later changes to the product; only the quantity and the codes come from the
// transfer.
QList<ItemDaTransferencia> ListasDoEstoque::ItensDaTransferencia(qint64 cdtransf)
{
    QList<ItemDaTransferencia> itens;
    QSqlQuery q = m_session.exec(
        u"SELECT i.CDITEM, it.DEITEM, it.UNDVEN, i.QTDITEM, it.PRECO, i.CDITEMTRANSF FROM T_ITTRANSF i JOIN T_ITENS it ON "
        "it.CDITEM = i.CDITEM AND it.CDEMP = i.EMPITEM WHERE i.CDTRANSF = ? ORDER BY i.CDITEMTRANSF"_s,
        {cdtransf});
    while (q.next())
        itens << ItemDaTransferencia{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                     Currency::fromVariant(q.value(3)), Currency::fromVariant(q.value(4)),
                                     q.value(5).toLongLong()};
    return itens;
}

QList<CodigoEDescricao> ListasDoEstoque::GruposAparados()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDGRU, TRIM(DEGRU) FROM T_GRITENS WHERE TRIM(DEGRU) <> '' ORDER BY 2, 1"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::GruposPorCodigo()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDGRU, TRIM(DEGRU) FROM T_GRITENS WHERE TRIM(DEGRU) <> '' ORDER BY CDGRU"_s);
}

QList<CodigoEDescricao> ListasDoEstoque::Subdepositos()
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDSBDEP, DESBDEP FROM T_SUBDEP ORDER BY DESBDEP, CDSBDEP"_s);
}

bool ListasDoEstoque::HaFormulas()
{
    return contagem(u"SELECT COUNT(*) FROM T_FORMULAS"_s) > 0;
}

// A missing order and an order with a null freight kind both end up as blank text, so a caller
// cannot tell them apart.
QString ListasDoEstoque::FreteDoPedidoDeCompra(qint64 nrreq, qint64 cdemp)
{
    return texto(u"SELECT TPFRE FROM T_PEDCMP WHERE NRREQ = ? AND CDEMP = ?"_s, {nrreq, cdemp})
        .value_or(QString())
        .trimmed();
}

QList<CodigoEDescricao> ListasDoEstoque::SubgruposDoGrupo(qint64 cdgru)
{
    return LerCodigosEDescricoes(m_session, u"SELECT CDSUB, DESUB FROM T_SUBGR WHERE CDGRU = ? ORDER BY DESUB"_s, {cdgru});
}

QStringList ListasDoEstoque::Fabricantes()
{
    return textos(u"SELECT DISTINCT MRCITEM FROM T_ITENS WHERE TRIM(MRCITEM) <> '' ORDER BY MRCITEM"_s);
}

// DISTINCT works on the trimmed text, and ordering by position sorts on that same selected value.
QStringList ListasDoEstoque::FabricantesAparados()
{
    return textos(u"SELECT DISTINCT TRIM(MRCITEM) FROM T_ITENS WHERE TRIM(MRCITEM) <> '' ORDER BY 1"_s);
}

// The code may exist in several companies; the description comes from the one with the lowest
// code.
std::optional<QString> ListasDoEstoque::DescricaoDoProduto(qint64 cditem)
{
    return texto(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = ? ORDER BY CDEMP"_s, {cditem});
}

// When several companies register the code, the first name in alphabetical order wins.
// FichaDoFornecedor takes the lowest company instead, so the two may answer from different rows.
std::optional<QString> ListasDoEstoque::NomeDoFornecedor(qint64 cdfor)
{
    return texto(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = ? AND TRIM(DEFOR) <> '' ORDER BY DEFOR"_s, {cdfor});
}

std::optional<QStringList> ListasDoEstoque::FichaDoFornecedor(qint64 cdfor)
{
    return linhaAparada(u"SELECT DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ENDFOR, BAIFOR, CEPFOR, CIDFOR, ESTFOR, DDDFOR FROM "
                        "T_FOR WHERE CDFOR = ? ORDER BY CDEMP"_s,
                        {cdfor});
}

std::optional<QString> ListasDoEstoque::NomeDaEmpresa(qint64 cdemp)
{
    return texto(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

std::optional<QString> ListasDoEstoque::ApelidoDaEmpresa(qint64 cdemp)
{
    return texto(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

// Flattens a missing company and a null flag into blank text, where NomeDaEmpresa keeps the
// missing company apart as none.
QString ListasDoEstoque::AtacadistaDaEmpresa(qint64 cdemp)
{
    return texto(u"SELECT ATACADISTA FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).value_or(QString()).trimmed();
}

// Takes no values to bind, so it suits only statements with no placeholders.
QStringList ListasDoEstoque::textos(const QString &sql)
{
    QStringList linhas;
    QSqlQuery q = m_session.exec(sql);
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

// None means that no row matched. A row holding null gives an empty text instead, so callers can
// still tell a missing record from a blank field.
std::optional<QString> ListasDoEstoque::texto(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = m_session.exec(sql, valores);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// The list has one entry per selected column, with nulls as empty text, so positions never shift:
// DocumentosDaEmpresa gets three entries whenever the company exists.
std::optional<QStringList> ListasDoEstoque::linha(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = m_session.exec(sql, valores);
    if (!q.next())
        return std::nullopt;
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i)
        campos << q.value(i).toString();
    return campos;
}

// Trims the fields in place when there is a row, and passes none through untouched.
std::optional<QStringList> ListasDoEstoque::linhaAparada(const QString &sql, const QVariantList &valores)
{
    std::optional<QStringList> campos = linha(sql, valores);
    if (campos)
        for (QString &campo : *campos)
            campo = campo.trimmed();
    return campos;
}

// Meant for COUNT queries; a result without rows counts as 0.
int ListasDoEstoque::contagem(const QString &sql)
{
    QSqlQuery q = m_session.exec(sql);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace vx::stock
