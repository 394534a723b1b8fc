#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A product as a search lists it.
struct ProdutoEncontrado
{
    int cditem = 0;
    int cdemp = 0;
    QString deitem, undven, mrcitem, cod_do_fab, barcodeit, ativosn;
    Currency preco;
};

struct PedidoDeBusca
{
    enum class Modo : std::uint8_t { ComecaCom, Contem };
    QString texto;
    Modo modo = Modo::ComecaCom;
    int quantidade = 50;
    // The page after this row (its description and code): keyset paging,
    // so the hundredth page costs what the first does.
    std::optional<QPair<QString, int>> depoisDe;
    bool apenasAtivos = false;
};

// The product search of every product screen: the typed text is folded as
// the descriptions are stored (RemoveAcentos) and compared without regard to
// case on description, maker, supplier's invoice code and barcode; "begins
// with" and "contains" go through the trigram index; under three characters
// only "begins with" is searched. Pages come in description order.
class BuscaDeProdutos
{
public:
    explicit BuscaDeProdutos(Session &session);

    static constexpr int MinimoParaConter = 3;

    QList<ProdutoEncontrado> Pagina(const PedidoDeBusca &pedido);
    // The product of a code in any company, its owning company preferred
    // when given.
    std::optional<ProdutoEncontrado> PorCodigo(int cditem, int empresaPreferida = 0);

private:
    Session &m_session;
};

} // namespace vx::stock
