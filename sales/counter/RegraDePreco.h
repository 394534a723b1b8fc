#pragma once

#include "core/util/Currency.h"

#include <QSize>

#include <optional>

namespace vx::sales {

// What the unit-price rule of the counter looks at: the product's prices,
// the company, the customer, the quantity about to be sold and the
// wholesale command of the screen.
struct DadosDoPreco
{
    Currency preco;          // retail price
    Currency precoatac;      // wholesale price
    Currency Precopromo;     // promotional price, 0 when none
    Currency qtembitem;      // quantity per package
    bool empresaAtacadista = false; // company's ATACADISTA "S"
    bool clienteAtacado = false;    // customer's CLIATAC "S"
    Currency quantidade;            // the pending multiplier
    bool comandoAtacadoVisivel = false; // "PREÇO DE ATACADO" shown
    bool PrecoAtacado = false;          // wholesale chosen for the sale
};

// The unit price of the item being sold, unrounded. A promotion wins only
// when it is positive and strictly below the price it competes with.
Currency EncontraPrecoPDV(const DadosDoPreco &dados);

// The counter laid out for a design width and scaled to the screen: the
// percentage every control is scaled by and the form's new size.
struct EscalaDaTela
{
    int larguraDeProjeto = 0;
    int percentual = 100;
    QSize tamanho;
};

// The width variant that applies to a screen (1024 wide, 1280 × 800, 1440
// wide), or none. With x = (S − W) / W the percentage is 100·x + 100 and the
// form's sides are multiplied by 1 + x, each rounded to the nearest integer
// with halves to the even neighbour, in exact integer arithmetic.
std::optional<EscalaDaTela> EscalaPorLargura(QSize tela, QSize formulario);

// n / d rounded to the nearest integer, halves to the even one (d > 0).
qint64 DivideArredondandoParaPar(qint64 n, qint64 d);

} // namespace vx::sales
