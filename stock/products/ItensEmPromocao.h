#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// The filters of "Itens Em Promocao"; a blank box or date sets no condition.
struct FiltroDosItensEmPromocao
{
    QDate inicio, fim; // from 00:00:00 to 23:59:59
    QString descricao, fornecedor, marca, grupo, subgrupo;
    QString status; // of the promotion header; blank: any
    bool abaixoDaPromocao = false; // "Preço < Promoção"
};

struct ItemEmPromocao
{
    int cditem = 0, empitem = 0;
    QString deitem, mrcitem, undven, degru, desub;
    Currency custo, preco, precomin, precoatac, promocional, meta, qtdeVendida;
    std::optional<Currency> precoMed; // none without net sales
};

enum class DetalheDaPromocao : std::uint8_t { Clientes, Pedidos, Vendedores, Promocao };

// A drill-down as the detail window shows it.
struct TabelaDeDetalhe
{
    QStringList colunas;
    QList<QVariantList> linhas;
    QString total; // the figure after "Total "
};

// How the promoted items sold (over v_fatgeral) and the change of the
// promotions' validity.
class ItensEmPromocao
{
public:
    explicit ItensEmPromocao(Session &session);

    // One row per promoted item: its target summed over its promotion rows
    // and its net sales of the period summed once (sales and promotion
    // rows are grouped apart, so neither multiplies the other).
    QList<ItemEmPromocao> Consultar(const FiltroDosItensEmPromocao &filtro);
    TabelaDeDetalhe Detalhar(DetalheDaPromocao qual, int cditem, int empitem, const FiltroDosItensEmPromocao &filtro);
    // Every promotion header holding one of the items gets the new
    // validity, in one transaction. Returns the headers changed.
    int NovaValidade(const QList<int> &cditens, const QDate &validade);

private:
    Session &m_session;
};

} // namespace vx::stock
