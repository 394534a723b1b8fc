#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"

#include <type_traits>

namespace vx::nfse::linhas {

// Row builders over one accessor of the note's field, for the city
// systems' field tables: the same accessor writes from a const note and
// stores what the reader found.
template <typename T>
using Acesso = T &(*)(TNFSe &);

inline TNFSe &Mut(const TNFSe &n) { return const_cast<TNFSe &>(n); }

// A text, decimal or whole number; a number that does not read is 0.
template <typename T>
CampoDoLeiaute Campo(const QString &el, vx::dfe::TVIVoTipoCampo tipo, int min, int max, int oc, Acesso<T> a)
{
    return ValorDe(
        el, tipo, min, max, oc, [a](const TNFSe &n, int) { return QVariant::fromValue(a(Mut(n))); },
        [a](TNFSe &n, int, const QVariant &v) {
            if constexpr (std::is_same_v<T, Decimal>)
                a(n) = DecimalLido(v);
            else if constexpr (std::is_same_v<T, int>)
                a(n) = v.toString().trimmed().toInt();
            else
                a(n) = v.toString();
        });
}

// A code of the document model's tables; a text outside the table leaves
// the field as it was.
template <typename E>
CampoDoLeiaute Codigo(const QString &el, int min, int max, int oc, QString (*para)(E), E (*de)(bool &, QStringView),
                      Acesso<E> a)
{
    return ValorDe(
        el, vx::dfe::TVIVoTipoCampo::tcStr, min, max, oc,
        [a, para](const TNFSe &n, int) { return QVariant(para(a(Mut(n)))); },
        [a, de](TNFSe &n, int, const QVariant &v) {
            bool ok = false;
            const E e = de(ok, v.toString().trimmed());
            if (ok)
                a(n) = e;
        });
}

inline CampoDoLeiaute Quando(CampoDoLeiaute c, std::function<bool(const TNFSe &, int)> condicao)
{
    c.quando = std::move(condicao);
    return c;
}

inline CampoDoLeiaute Descrito(CampoDoLeiaute c, const QString &descricao)
{
    c.descricao = descricao;
    return c;
}

} // namespace vx::nfse::linhas
