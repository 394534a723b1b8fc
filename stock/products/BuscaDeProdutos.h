#pragma once

#include "core/migration/BuscaPorTrigramas.h"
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
//
// A page is read in two steps that give the same rows as one plain search:
// first the products that follow in description order are read by the
// description index (`LeiturasDaBusca::janela` of them) and the text is
// tested on those; a full page found there is the true page, since every
// other match sorts after them. A common text ends there. Only when the page
// is not filled is the trigram index asked for the matching products, which
// are then sorted: a rare text ends there. On SQLite the trigram table hands
// its matches over in description order for most of the catalogue
// (TrigramasDosProdutos), so a common text sorting late stops after a page
// of them too. On PostgreSQL both steps read the
// narrow search table (TabelaDaBuscaDeProdutos) for a text without wildcards
// of its own: one lowered column instead of four ILIKEs, and narrow rows
// instead of the products' own.
struct LeiturasDaBusca
{
    // Products read in description order before the trigram index is asked
    // (0: the index at once).
    int janela = 10000;
};

class BuscaDeProdutos
{
public:
    static constexpr int MinimoParaConter = MinimoDaFraseDeTrigramas;

    explicit BuscaDeProdutos(Session &session, LeiturasDaBusca leituras = {});

    QList<ProdutoEncontrado> Pagina(const PedidoDeBusca &pedido);
    // The product of a code in any company, its owning company preferred
    // when given.
    std::optional<ProdutoEncontrado> PorCodigo(int cditem, int empresaPreferida = 0);

private:
    Session &m_session;
    LeiturasDaBusca m_leituras;
};

} // namespace vx::stock
