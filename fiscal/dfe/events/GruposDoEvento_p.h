#pragma once

// The item lists of the tax-reform events, declared once for the writer and
// the reader: the element of each item, the names of its stock-control
// fields, and the alert ids of the layout; which detail group holds which
// list. Not part of the public interface.

#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"

namespace vx::dfe::eventos {

template <class Item> struct GrupoDeItens
{
    using Estoque = decltype(Item::gControleEstoque);
    TColecao<Item> TDetEvento::*lista;
    const char16_t *tag;
    const char16_t *idIBS;
    const char16_t *idCBS;
    const char16_t *tagQuantidade;
    const char16_t *idQuantidade;
    int maxQuantidade;
    double Estoque::*quantidade;
    const char16_t *tagUnidade;
    const char16_t *idUnidade;
    QString Estoque::*unidade;
};

inline constexpr GrupoDeItens<TgConsumoCollectionItem> kConsumo{
    &TDetEvento::gConsumo, u"gConsumo", u"HP25", u"HP26", u"qConsumo", u"HP28", 15,
    &TgControleEstoque::qConsumo, u"uConsumo", u"HP29", &TgControleEstoque::uConsumo};
inline constexpr GrupoDeItens<TgConsumoZFMCollectionItem> kConsumoZFM{
    &TDetEvento::gConsumoZFM, u"gConsumo", u"P25", u"P26", u"qtde", u"P28", 15,
    &TgControleEstoqueZFM::qtde, u"unidade", u"P29", &TgControleEstoqueZFM::unidade};
inline constexpr GrupoDeItens<TgPerecimentoCollectionItem> kPerecimento{
    &TDetEvento::gPerecimento, u"gPerecimento", u"HP25", u"HP26", u"qPerecimento", u"HP28", 15,
    &TgControleEstoquePerecimento::qPerecimento, u"uPerecimento", u"HP29",
    &TgControleEstoquePerecimento::uPerecimento};
inline constexpr GrupoDeItens<TgPerecimentoFornCollectionItem> kPerecimentoForn{
    &TDetEvento::gPerecimentoForn, u"gPerecimento", u"P25", u"P26", u"qPerecimento", u"P28", 15,
    &TgControleEstoquePerecimentoForn::qPerecimento, u"uPerecimento", u"P29",
    &TgControleEstoquePerecimentoForn::uPerecimento};
inline constexpr GrupoDeItens<TgItemNaoFornecidoCollectionItem> kItemNaoFornecido{
    &TDetEvento::gItemNaoFornecido, u"gItemNaoFornecido", u"P24", u"P25", u"qNaoFornecida", u"P28", 14,
    &TgControleEstoqueItemNaoFornecido::qNaoFornecida, u"uNaoFornecida", u"P29",
    &TgControleEstoqueItemNaoFornecido::uNaoFornecida};
inline constexpr GrupoDeItens<TgImobilizacaoCollectionItem> kImobilizacao{
    &TDetEvento::gImobilizacao, u"gImobilizacao", u"HP25", u"HP26", u"qImobilizado", u"HP28", 15,
    &TgControleEstoqueImobilizacao::qImobilizado, u"uImobilizado", u"HP29",
    &TgControleEstoqueImobilizacao::uImobilizado};
inline constexpr GrupoDeItens<TgConsumoCombCollectionItem> kConsumoComb{
    &TDetEvento::gConsumoComb, u"gConsumoComb", u"HP25", u"HP26", u"qComb", u"HP28", 15,
    &TgControleEstoqueComb::qComb, u"uComb", u"HP29", &TgControleEstoqueComb::uComb};

// Calls `f` with the item list of a detail group, if it is one.
template <class F> void ComGrupoDeItens(GrupoDoEvento grupo, F &&f)
{
    using G = GrupoDoEvento;
    switch (grupo) {
    case G::ConsumoZFM: f(kConsumoZFM); break;
    case G::PerecimentoNoFornecedor: f(kPerecimentoForn); break;
    case G::ItemNaoFornecido: f(kItemNaoFornecido); break;
    case G::Consumo: f(kConsumo); break;
    case G::PerecimentoNoAdquirente: f(kPerecimento); break;
    case G::Imobilizacao: f(kImobilizacao); break;
    case G::ConsumoDeCombustivel: f(kConsumoComb); break;
    default: break;
    }
}

// The groups whose acceptance is read and written through indAceitacao.
inline bool TemIndAceitacao(GrupoDoEvento grupo)
{
    return grupo == GrupoDoEvento::AceiteDeDebito || grupo == GrupoDoEvento::ManifestoDeTransferencia;
}

// Lists of one event beyond this size draw an alert (all items are written).
inline constexpr int kMaxEventos = 20;
inline constexpr int kMaxItens = 990;
inline constexpr int kMaxDetPag = 100;

} // namespace vx::dfe::eventos
