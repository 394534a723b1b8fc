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

// A text of the note through `campo`, which gives the text's place from
// the note, or from the note and the item's position in a list.
template <typename F> CampoDoLeiaute Texto(const QString &el, int min, int max, int oc, F campo)
{
    auto lugar = [campo](TNFSe &n, int i) -> QString & {
        if constexpr (std::is_invocable_v<F, TNFSe &, int>)
            return campo(n, i);
        else
            return campo(n);
    };
    return ValorDe(
        el, vx::dfe::TVIVoTipoCampo::tcStr, min, max, oc, [lugar](const TNFSe &n, int i) { return QVariant(lugar(Mut(n), i)); },
        [lugar](TNFSe &n, int i, const QVariant &v) { lugar(n, i) = v.toString(); });
}

// One of the note's values, always written, with its decimals.
inline CampoDoLeiaute DosValores(const QString &el, vx::dfe::TVIVoTipoCampo tipo, int max, Decimal TValores::*campo)
{
    return ValorDe(
        el, tipo, 1, max, 1, [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
}

// A value the layout fixes: always written, never read back.
inline CampoDoLeiaute Fixo(const QString &el, vx::dfe::TVIVoTipoCampo tipo, int max, QVariant valor)
{
    return ValorDe(
        el, tipo, 1, max, 1, [valor](const TNFSe &, int) { return valor; }, [](TNFSe &, int, const QVariant &) {});
}

// The note's service items as the list `el`, an element an item: the
// writer writes every item, the reader adds one for each element it finds.
// `campos` are the item's own fields (DoItem).
inline CampoDoLeiaute ItensDoServico(const QString &el, TabelaDeCampos campos)
{
    return Lista(
        el, [](const TNFSe &n) { return n.Servico.ItemServico.Count(); },
        [](TNFSe &n) {
            n.Servico.ItemServico.New();
            return n.Servico.ItemServico.Count() - 1;
        },
        std::move(campos));
}

// A text or a decimal of the service item at the list's position, always
// written.
template <typename T>
CampoDoLeiaute DoItem(const QString &el, vx::dfe::TVIVoTipoCampo tipo, int max, T TItemServicoCollectionItem::*campo)
{
    return ValorDe(
        el, tipo, 1, max, 1,
        [campo](const TNFSe &n, int i) { return QVariant::fromValue(Mut(n).Servico.ItemServico.Items(i).*campo); },
        [campo](TNFSe &n, int i, const QVariant &v) {
            if constexpr (std::is_same_v<T, Decimal>)
                n.Servico.ItemServico.Items(i).*campo = DecimalLido(v);
            else
                n.Servico.ItemServico.Items(i).*campo = v.toString();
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
