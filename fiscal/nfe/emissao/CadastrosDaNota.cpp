/*
 * Answers the register lookups of the invoice. The cached ones normalise the code or build a key,
 * look in their hash, and on a miss query the consultation connection and store the result. They
 * return references into the hashes, so a record needed after further lookups or after a cache is
 * emptied should be copied. The Esquecer methods drop entries so that the next lookup reads the
 * database again; the const methods query on every call.
 */
#include "fiscal/nfe/emissao/CadastrosDaNota.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

// The last row of `tabela` whose `coluna` equals `valor`, or an empty record.
template<typename T>
T ultimoPor(Session &s, const QString &coluna, const QVariant &valor, const QString &ordem = {})
{
    // The column name becomes part of the SQL text, so it must be a fixed name from the code; only
    // the value is bound. The order decides which duplicate wins, as the last row is taken.
    orm::TSimpleDAO<T> dao(orm::TSimpleQuery::New(s));
    orm::TEntityList<T> lista;
    auto sql = dao.SQL().Where(coluna + u" = :v"_s).Param(u"v"_s, valor);
    if (!ordem.isEmpty())
        sql.OrderBy(ordem);
    dao.Find(lista);
    return lista.empty() ? T() : *lista.back();
}

} // namespace

// Unlike the other cached lookups, this one keeps only codes that were found. A blank code is
// answered without a query.
const TT_CFOP &CadastrosDaNota::BuscarCFOP(const QString &codigo)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const TT_CFOP vazio;
    const QString c = NormalizarCodigo(codigo);
    if (c.isEmpty())
        return vazio;
    auto it = m_cfop.find(c);
    if (it == m_cfop.end()) {
        TT_CFOP lido = ultimoPor<TT_CFOP>(m_consulta, u"CDCFOP"_s, c, u"AUTOCOD"_s);
        // A miss is not kept: the CFOP may be registered in another window
        // while this one stays open, and the next typing must find it.
        if (lido.AUTOCOD() <= 0)
            return vazio;
        it = m_cfop.insert(c, lido);
    }
    return *it;
}

const TT_CST &CadastrosDaNota::BuscarCST(const QString &codigo)
{
    static const TT_CST vazio;
    const QString c = NormalizarCodigo(codigo);
    if (c.isEmpty())
        return vazio;
    auto it = m_cst.find(c);
    // An unknown code is stored as an empty record, so it is queried only once until the cache is
    // emptied.
    if (it == m_cst.end())
        it = m_cst.insert(c, ultimoPor<TT_CST>(m_consulta, u"CODCST"_s, c, u"AUTOCST"_s));
    return *it;
}

const TT_CLASFIS &CadastrosDaNota::BuscarClasfis(const QString &codigo)
{
    static const TT_CLASFIS vazio;
    const QString c = NormalizarCodigo(codigo);
    if (c.isEmpty())
        return vazio;
    auto it = m_clasfis.find(c);
    if (it == m_clasfis.end())
        it = m_clasfis.insert(c, ultimoPor<TT_CLASFIS>(m_consulta, u"CODCLA"_s, c, u"AUTOCOD"_s));
    return *it;
}

const TT_ITENS &CadastrosDaNota::BuscarItem(int cditem)
{
    auto it = m_itens.find(cditem);
    if (it == m_itens.end())
        it = m_itens.insert(cditem, *orm::TSimpleDAO<TT_ITENS>(orm::TSimpleQuery::New(m_consulta)).Find(cditem));
    return *it;
}

// Null means only that a number was not positive. A missing item comes back as a pointer to an
// empty record, so callers must look at its contents as well.
const TT_ITENS *CadastrosDaNota::BuscarItemDaEmpresa(int cditem, int cdemp)
{
    if (cditem <= 0 || cdemp <= 0)
        return nullptr;
    const QString chave = ChaveDoItem(cditem, cdemp);
    auto it = m_itensPorEmpresa.find(chave);
    if (it == m_itensPorEmpresa.end()) {
        orm::TSimpleDAO<TT_ITENS> dao(orm::TSimpleQuery::New(m_consulta));
        orm::TEntityList<TT_ITENS> lista;
        dao.SQL().Where(u"CDITEM = :i AND CDEMP = :e"_s).Param(u"i"_s, cditem).Param(u"e"_s, cdemp);
        dao.Find(lista);
        it = m_itensPorEmpresa.insert(chave, lista.empty() ? TT_ITENS() : *lista.front());
    }
    return &*it;
}

const TT_CST &CadastrosDaNota::BuscarCSTPadrao()
{
    // The optional tells "not read yet" from "read and found nothing", so an empty result is not
    // queried again.
    if (!m_cstPadrao) {
        orm::TSimpleDAO<TT_CST> dao(orm::TSimpleQuery::New(m_consulta));
        orm::TEntityList<TT_CST> lista;
        // Sorting by code puts '060' after '040', so the last row is a '060' whenever one exists,
        // and among equal codes the one with the highest AUTOCST.
        dao.SQL().Where(u"CODCST IN ('040', '060')"_s).OrderBy(u"CODCST, AUTOCST"_s);
        dao.Find(lista);
        m_cstPadrao = lista.empty() ? TT_CST() : *lista.back();
    }
    return *m_cstPadrao;
}

void CadastrosDaNota::EsquecerItemESituacoes(int cditem)
{
    m_itens.remove(cditem);
    // The separator is part of the suffix: for item 12, "|12" matches "1|12" but not "1|112". This
    // removes the item for every company.
    const QString sufixo = u'|' + QString::number(cditem);
    // erase returns the following entry, so the iterator moves on by itself after a removal and is
    // advanced only when the entry stays.
    for (auto it = m_itensPorEmpresa.begin(); it != m_itensPorEmpresa.end();)
        it = it.key().endsWith(sufixo) ? m_itensPorEmpresa.erase(it) : std::next(it);
    m_cst.clear();
    m_clasfis.clear();
    m_cstPadrao.reset();
}

void CadastrosDaNota::EsquecerTudo()
{
    m_cfop.clear();
    m_cst.clear();
    m_clasfis.clear();
    m_itens.clear();
    m_itensPorEmpresa.clear();
    m_cstPadrao.reset();
}

// The entry by item number is always replaced. The one by company is replaced only if it was
// already read; otherwise its first lookup goes to the database.
void CadastrosDaNota::AtualizarItemEmCache(const TT_ITENS &item)
{
    m_itens.insert(item.CDITEM(), item);
    const QString chave = ChaveDoItem(item.CDITEM(), item.CDEMP());
    if (m_itensPorEmpresa.contains(chave))
        m_itensPorEmpresa.insert(chave, item);
}

TT_UF CadastrosDaNota::BuscarUF(const QString &uf) const
{
    return ultimoPor<TT_UF>(m_consulta, u"UF"_s, uf.trimmed().toUpper(), u"CDUF"_s);
}

// Name and state must both match, since towns in different states can share a name; of several
// matches the highest AUTOCOD is returned.
TT_CID CadastrosDaNota::BuscarCidade(const QString &nome, const QString &uf) const
{
    orm::TSimpleDAO<TT_CID> dao(orm::TSimpleQuery::New(m_consulta));
    orm::TEntityList<TT_CID> lista;
    dao.SQL().Where(u"DECID = :c AND UF = :u"_s).Param(u"c"_s, nome.trimmed()).Param(u"u"_s, uf.trimmed()).OrderBy(
        u"AUTOCOD"_s);
    dao.Find(lista);
    return lista.empty() ? TT_CID() : *lista.back();
}

TT_CLI CadastrosDaNota::BuscarCliente(int cdcli) const
{
    return *orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_consulta)).Find(cdcli);
}

TT_FOR CadastrosDaNota::BuscarTransportadora(int cdfor) const
{
    if (cdfor <= 0)
        return {};
    return *orm::TSimpleDAO<TT_FOR>(orm::TSimpleQuery::New(m_consulta)).Find(cdfor);
}

bool CadastrosDaNota::ExisteOrdemDeFabricacao(const QString &numof) const
{
    return m_consulta.scalar(u"SELECT COUNT(*) FROM T_OFS WHERE NUMOF = ?"_s, {numof}).toInt() > 0;
}

QStringList CadastrosDaNota::FormasDePagamento() const
{
    QStringList out;
    auto q = m_consulta.exec(u"SELECT DEFPG FROM T_FPGTO ORDER BY CDFPG"_s);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// Trims the stored text just as FormasDePagamento does, so a description taken from that list
// finds its code. The comparison is case-sensitive, and the loop runs to the end so that the
// highest code wins among equal descriptions.
std::optional<int> CadastrosDaNota::FormaDePagamentoPelaDescricao(const QString &descricao) const
{
    std::optional<int> achada;
    const QString procurada = descricao.trimmed();
    auto q = m_consulta.exec(u"SELECT CDFPG, DEFPG FROM T_FPGTO ORDER BY CDFPG"_s);
    while (q.next())
        if (q.value(1).toString().trimmed() == procurada)
            achada = q.value(0).toInt();
    return achada;
}

QList<int> CadastrosDaNota::Empresas() const
{
    QList<int> out;
    auto q = m_consulta.exec(u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

TT_BCO CadastrosDaNota::BuscarBancoPeloNumero(int codigo) const
{
    // CDBAN is text ("001", "237"): compared as a number, as the register keeps it.
    orm::TSimpleDAO<TT_BCO> dao(orm::TSimpleQuery::New(m_consulta));
    orm::TEntityList<TT_BCO> lista;
    dao.SQL().OrderBy(u"COD"_s);
    dao.Find(lista);
    TT_BCO achado;
    for (const auto &b : lista) {
        // A text that is not a number converts to 0; without this flag it would match a search for
        // bank 0. "001" converts to 1 and matches 1.
        bool ok = false;
        if (b->CDBAN().trimmed().toInt(&ok) == codigo && ok)
            achado = *b;
    }
    return achado;
}

std::optional<int> CadastrosDaNota::FormaDePagamentoAVista() const
{
    // MIN returns one row even when nothing matches, with a null value, so the null test is what
    // detects that no condition was found. The dialect supplies the case-insensitive comparison.
    const QVariant v = m_consulta.scalar(
        u"SELECT MIN(CDFPG) FROM T_FPGTO WHERE "_s + m_consulta.dialect().ciLike(u"DEFPG"_s, u"?"_s),
        {u"%A Vista%"_s});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

} // namespace vx::nfe
