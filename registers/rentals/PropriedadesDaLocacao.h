#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
class TT_LOCACAO;
}

namespace vx::registers::rentals {

// The three kinds of rental property: the code their registers store, the
// text rental contracts carry, the table that holds them.
enum class TipoDePropriedade { Equipamento = 1, Automovel = 2, Imovel = 3 };

QString TextoDoTipo(TipoDePropriedade tipo);  // "EQUIPAMENTO", "AUTOMÓVEL", "IMÓVEL"
QString TabelaDoTipo(TipoDePropriedade tipo); // "T_EQUIPAMENTO", "T_AUTOMOVEL", "T_IMOVEL"
std::optional<TipoDePropriedade> TipoPeloTexto(const QString &texto);
std::optional<TipoDePropriedade> TipoPeloCodigo(int codigo);

// The properties of a kind that no live contract names: a cancelled contract
// leaves its property free.
int QtdeLivres(Session &session, TipoDePropriedade tipo);

// The check-list items of a vehicle type, in the database's order.
QStringList CheckListDoVeiculo(Session &session, const QString &tipoDoVeiculo);

// Saves a new contract with the ticked check-list items as one unit: the
// number comes back from the insert itself, so contracts saved at the same
// time on other terminals are never taken for this one. Sets the contract's
// AUTOCOD and returns it; a failure leaves nothing written and raises.
qint64 GravarLocacao(Session &session, TT_LOCACAO &contrato, const QStringList &marcados);

} // namespace vx::registers::rentals
