#pragma once

// The values the order slips work out before their first line: the name
// printed, the customer's phones, the address parts taken from the delivery
// address or the customer's register, and the price rules of the items.

#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QStringList>

#include <initializer_list>

namespace vx::sales::impressos {

struct DadosDoPedido
{
    DadosDoPedido(const PedidoGravado &p, const AmbienteDeImpressao &a);

    bool consumidor = false;
    QString nome;
    QString telefone, celular; // digits as stored; formatted by the layouts
    QString rua, bairro, complemento, cidade, estado, cep, referencia;
    bool materiaPrimaComPreco = false; // the order company's IMPMPNOPV and VERPRCMP
    bool cautela = false;

    // The price the 40-column slip shows for an item row.
    Currency precoMostrado(const Registro &item) const;
};

// The first of the values that is not blank, trimmed; empty when all are.
QString primeiro(std::initializer_list<QString> valores);

// The instalments of the order's payment form under their heading, for the
// 80-column texts: the share of each, the last one the rest so that they add
// up to the total; nothing at all without instalments.
QStringList LinhasDosTitulos(const PedidoGravado &p);

} // namespace vx::sales::impressos
