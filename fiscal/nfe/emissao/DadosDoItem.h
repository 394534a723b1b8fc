#pragma once

#include "core/entities/TT_DI.h"
#include "fiscal/nfe/emissao/ItemDaNota.h"

#include <QStringList>

#include <vector>

namespace vx::nfe {

// The import declarations of the invoice (one row per item and declaration)
// and the choices of the vehicle group, as the item dialogs edit them.
class DeclaracoesDaNota
{
public:
    std::vector<TT_DI> linhas;

    // A declaration typed for the current item: its row is changed when
    // the item already has it, else every item of the invoice gets a row
    // with its own sequence number, code and quantity, so that each item
    // finds its declaration. Nothing for a declaration without a number.
    void AplicarDeclaracao(TT_DI &di, const std::vector<ItemDaNota> &itens, int linhaAtual);
    // The rows of one item.
    std::vector<const TT_DI *> DoItem(const ItemDaNota &it) const;

    static const QStringList &ViasDeTransporte();
    static const QStringList &FormasDeImportacao();
};

// The vehicle dialog's lists, in order; a stored code is the choice's first
// two characters (or its position, for the vehicle type).
namespace ListasDoVeiculo {
const QStringList &TipoDeOperacao();
const QStringList &Combustivel();
const QStringList &Especie();
const QStringList &Condicoes();
const QStringList &TipoDeVeiculo();
const QStringList &CondicaoVIN();
const QStringList &Cor();
const QStringList &Restricao();
// The code of a coded choice; a blank choice is refused with a message
// naming the field.
int Codigo(const QString &escolha, const QString &campo);
// The choice of a list whose first two characters are the stored code;
// -1 when none.
int IndiceDoCodigo(const QStringList &lista, int codigo);
} // namespace ListasDoVeiculo

} // namespace vx::nfe
