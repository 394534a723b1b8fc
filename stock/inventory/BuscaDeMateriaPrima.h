#pragma once

// The raw materials a product's formula takes: found by the text typed in
// the formula tab's description box, each with its prices, its available
// balance and the colour the list gives it; and the price and quantity
// rules a formula row passes before it is kept.

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// What the typed text looks in: two leading blanks the manufacturer; one
// the description, the supplier's invoice code or the observation; none the
// description or the barcode. The pattern is "%" + trimmed text + "%", the
// leading "%" only when the text began with a blank.
struct TextoDaBuscaDeMateriaPrima
{
    enum class Onde { Fabricante, DescricaoCodigoOuObservacao, DescricaoOuBarras };
    Onde onde = Onde::DescricaoOuBarras;
    QString padrao;
};
TextoDaBuscaDeMateriaPrima InterpretarTextoDaBusca(const QString &digitado);

struct CondicoesDaBuscaDeMateriaPrima
{
    int empresaLogada = 0;
    // The logged company's city when it is not the head office's: the
    // prices come from that city's rows, and every product with one is offered.
    std::optional<int> cidadeDaFilial;
    int cidadeDasPromocoes = 0; // the city whose promotions count
    bool todosOsSaldos = false; // "Ver todos os saldos do Estoque na Tela de Vendas"
    bool representante = false; // representative mode: every candidate accepts negative stock
};

struct CandidatoAMateriaPrima
{
    int cditem = 0, empitem = 0;
    QString deitem, undven, mrcitem, negativo;
    bool pedeSenha = false;
    Currency preco, precoMinimo, atacado, custo, compra, promocional;
    Currency disponivel, saldoLocal, estoqueMinimo;
};

// The candidates in description order; an empty text finds nothing.
QList<CandidatoAMateriaPrima> BuscarMateriasPrimas(Session &session, const QString &digitado,
                                                   const CondicoesDaBuscaDeMateriaPrima &condicoes,
                                                   const QDateTime &agora);

// Red: nothing available; green: something, but below the minimum stock.
enum class CorDoCandidato { Normal, Vermelho, Verde };
CorDoCandidato CorDoCandidatoAMateriaPrima(const CandidatoAMateriaPrima &c);

// The user's price rights a formula row meets before it is kept.
struct DireitosDePrecoDaFormula
{
    bool somentePraCima = false; // "Pedido de Vendas - Alterar Preços pra Cima"
    bool abaixoDoMinimo = false; // "Pedido Vendas - Abaixo prço mínimo"
    bool administrador = false;
};
struct PrecosDaLinha
{
    Currency preco, lista, minimo, atacado, promocional;
};
// The price the row keeps: raised to the list price for "pra Cima" (not an
// administrator), and, without the right to sell below the minimum, to the
// minimum (or a lower promotional price) and to the wholesale floor.
Currency PrecoPermitidoNaFormula(const PrecosDaLinha &p, const DireitosDePrecoDaFormula &d);

} // namespace vx::stock
