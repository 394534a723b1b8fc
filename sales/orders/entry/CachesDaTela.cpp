/*
 * Answers reference rows from maps owned by the screen's object and goes to the database on a
 * miss. Text codes are normalized first, so different typings of one code share an entry; numeric
 * codes share the porCodigo path. Nothing here removes or replaces a stored row, so the references
 * and pointers handed out stay valid as long as the object lives.
 */
#include "sales/orders/entry/CachesDaTela.h"

#include "core/orm/SimpleDAO.h"

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

namespace {

// The rows of one column's value, by the key column; the last one read wins.
template<typename T>
std::unique_ptr<T> ultimoDe(Session &s, const QString &coluna, const QVariant &valor, const QString &chave)
{
    auto dao = orm::TSimpleDAO<T>::New(orm::TSimpleQuery::New(s));
    // Ascending order puts the highest key at the back of the list, and that is the row taken when
    // several share the value.
    dao->SQL().Where(coluna + u" = :valor"_s).Param(u"valor"_s, valor).OrderBy(chave);
    orm::TEntityList<T> lidos;
    dao->Find(lidos);
    if (lidos.empty())
        return nullptr;
    return std::move(lidos.back());
}

template<typename T>
const T *porCodigo(Session &s, std::map<int, std::unique_ptr<T>> &cache, int codigo, const QString &coluna)
{
    if (const auto achado = cache.find(codigo); achado != cache.end())
        return achado->second.get();
    std::unique_ptr<T> lido = ultimoDe<T>(s, coluna, codigo, coluna);
    if (!lido)
        return nullptr;
    // The map may grow later without moving the row, because the row lives behind its own
    // unique_ptr.
    return cache.emplace(codigo, std::move(lido)).first->second.get();
}

} // namespace

QString CachesDaTela::NormalizarChave(const QString &codigo)
{
    return codigo.trimmed().toUpper();
}

const TT_CST &CachesDaTela::ObterCSTEmCache(Session &s, const QString &codigo)
{
    QString chave = NormalizarChave(codigo);
    if (chave.isEmpty())
        chave = u"000"_s;
    if (const auto achado = m_cst.find(chave); achado != m_cst.end())
        return *achado->second;
    std::unique_ptr<TT_CST> lido = ultimoDe<TT_CST>(s, u"CODCST"_s, chave, u"AUTOCST"_s);
    if (!lido || lido->AUTOCST() < 1) {
        // The retry happens at most once, as the second call arrives with "000" and can't enter
        // this branch. A row whose AUTOCST is below 1 counts as not found.
        if (chave != u"000")
            return ObterCSTEmCache(s, u"000"_s);
        lido = std::make_unique<TT_CST>();
    }
    return *(m_cst[chave] = std::move(lido));
}

const TT_CLASFIS &CachesDaTela::ObterClasFisEmCache(Session &s, const QString &codigo)
{
    const QString chave = NormalizarChave(codigo);
    if (chave.isEmpty())
        return m_clasfisVazia;
    if (const auto achado = m_clasfis.find(chave); achado != m_clasfis.end())
        return *achado->second;
    std::unique_ptr<TT_CLASFIS> lido = ultimoDe<TT_CLASFIS>(s, u"CODCLA"_s, chave, u"AUTOCOD"_s);
    // Keeping the empty record spares a second read for a code that has no row.
    if (!lido)
        lido = std::make_unique<TT_CLASFIS>();
    return *(m_clasfis[chave] = std::move(lido));
}

const TT_GRITENS *CachesDaTela::ObterGrupoEmCache(Session &s, int codigo)
{
    return porCodigo(s, m_grupos, codigo, u"CDGRU"_s);
}

const TT_VENDE *CachesDaTela::ObterVendedorEmCache(Session &s, int codigo)
{
    return porCodigo(s, m_vendedores, codigo, u"CDVEN"_s);
}

} // namespace vx::sales::pedidos
