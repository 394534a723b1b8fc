#pragma once

#include "finance/payables/ConfiguracoesDePagamento.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// The maximum discount a type may allow: lowered to the configuration's
// discount limit when that limit is above zero.
Currency LimitarDescontoMaximo(Currency descMax, Currency limiteDaConfiguracao);

// The payment-type register (t_tpgto).
namespace CadastroDeTiposDePagamento {

// Saves the type: its code when it exists (the row is updated), else a new
// row whose code the database gives (returned). `agora` stamps DTALTTPG;
// the supplier's company is taken from t_for. Refused, writing nothing:
// an empty description ("Informar a Descrição"), a card customer that is not
// registered ("Cliente não cadastrado no banco de dados").
int Salvar(Session &session, const TipoDePagamento &tipo, const QDateTime &agora);

// The card customer typed (digits) is refused unless registered, with
// "Cliente não cadastrado no banco de dados"; an empty one passes.
void ConferirClienteDoCartao(Session &session, const QString &cdclicart);

// Removes a type that nothing refers to; a type still held by any register
// or movement (sales, settlements, cash book, register payments) is refused
// with "Erro!, Existe movimento para este tipo de pagamento!".
void Excluir(Session &session, int cdtpg);

} // namespace CadastroDeTiposDePagamento

// The payment-condition register (t_fpgto with its plan t_fpgto2).
namespace CadastroDeCondicoesDePagamento {

// Saves the header and the plan in one transaction (the plan replaces the
// stored one, in the order given) and returns the code (the database's for
// a new condition). Refused, writing nothing: an empty description, an
// empty account ("Conta crédito deve ser informada!"), a description
// another condition has ("Descrição já cadastrada!"), a plan whose shares
// do not add up to 100,00 to the cent ("A soma dos percentuais das parcelas deve ser
// 100%!") or with an instalment of negative days. Each instalment's
// surcharge is written as given. A dispatch mark other than "N", "P" or "C"
// leaves a saved condition's stored one as it is; a new condition takes "C".
//
// The marks the user left as the register showed them: a saved condition
// keeps each such column as stored (a never-set or lower-case mark), since
// the sales, order, optical and exchange screens read those differently and
// a save of another change must not alter what any of them does.
struct MarcasMantidas
{
    bool restrv = false;
    bool dispBloq = false;
    bool dispven = false;
};
int Salvar(Session &session, const CondicaoDePagamento &condicao, const QDateTime &agora,
           const MarcasMantidas &mantidas = {});

// Refused while sales use the condition ("Não Posso excluir esta Condição
// de Pagamento, existem - n  Vendas para ela!!!"): asked before the user is.
void ConferirSemVendas(Session &session, int cdfpg);

// Removes the condition and its plan in one transaction. Refused while
// sales use it (as above) or anything else refers to it.
void Excluir(Session &session, int cdfpg);

// The condition as the register shows it: its marks read as the order and
// sales screens act on them, so that a save of another change leaves what
// they do as it was. A mark is yes only as the capital "S"; a stock mark
// never set is yes (an order takes such a condition's goods out of stock);
// the dispatch mark is kept as stored (only "P" prints at the order), a
// never-set one is "N". Nothing when no condition has the code.
std::optional<CondicaoDePagamento> Carregar(Session &session, int cdfpg);

} // namespace CadastroDeCondicoesDePagamento

// The standard history texts (t_histpad).
namespace CadastroDeHistoricos {

// The text stored upper case: a new one (autocod 0 or unknown) gets the
// database's number, returned. An empty text is refused.
int Salvar(Session &session, int autocod, const QString &historico);
QString Texto(Session &session, int autocod);
// The text of a stored number, empty when the row holds none; nothing when
// no row has the number.
std::optional<QString> Historico(Session &session, int autocod);

} // namespace CadastroDeHistoricos

} // namespace vx::finance
