#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QString>

namespace vx::shell {

// The answer of one credential check.
struct TVariosRetornos
{
    Currency DescMax;  // the authoriser's own maximum discount in percent; 0 when nobody matched
    bool Adm = false;
    QString Cdusu;     // as stored; empty when nobody matched
    QString Codrot;    // lower-cased routine of the matching rights row; empty when none
};

// What a mode reports in `descmax`.
enum class DescontoDoModo {
    Nenhum,          // stays 0
    DoAdministrador, // 100 for an administrator, 0 for a right holder
    DoAutorizador,   // 100 for an administrator, his own t_users.descmax for a right holder
};

// What a pass tells the sales-order screen when it opened the release.
enum class AvisoAoPedido {
    Nenhum,
    Autorizador,               // UsuAutDesc := the authoriser
    RequisitanteAdministrador, // GerRequisitou := the authoriser, only when he is an administrator
};

// One of the fifteen release modes (the dialog's Tag).
struct ModoDaLiberacao
{
    int modo;
    const char *rotina;  // the right checked; null: the logged user's own password; "": the caller's
    DescontoDoModo desconto;
    bool fechaNaFalha;   // a refusal closes the dialog (else it stays for another try)
    // Mode 2: the right passes only with a discount above 0 to give, and a
    // right holder without one is refused and the dialog closes.
    bool direitoExigeDesconto;
    AvisoAoPedido aviso;
    bool cancelarRecusaItem; // "Cancela" tells the sales-order screen that its item was refused
};

// The sales-order screen's side of a release it opened ("NovoVendas").
class ITelaDoPedidoDeVendas
{
public:
    virtual ~ITelaDoPedidoDeVendas();
    // UsuAutDesc: who authorised the discount.
    virtual void RegistrarAutorizadorDoDesconto(const QString &usuario) = 0;
    // GerRequisitou: who authorised a sale without local stock.
    virtual void RegistrarRequisitante(const QString &usuario) = 0;
    // The item was refused: cancelado := true, a new empty item line, the
    // item-code box cleared.
    virtual void RecusarItem() = 0;
    // cditem_iv and empitem of the order's current item line.
    virtual int ItemAtual() const = 0;
    virtual int EmpresaDoItemAtual() const = 0;
};

// The caller's name that makes the release talk to the sales-order screen.
inline const QString ChamadoPeloPedidoDeVendas = QStringLiteral("NovoVendas");

// What a caller sets before it shows the release dialog.
struct PedidoDeLiberacao
{
    int modo = 0;                 // Tag, 0 to 14
    QString rotina;               // mode 13: the right checked
    QString ChamadoPelo;          // "NovoVendas" with `telaDoPedido` set
    ITelaDoPedidoDeVendas *telaDoPedido = nullptr;
    QString titulo;               // Lbcaption; empty: "Libera desconto"
    QString grupoInformado;       // GroupBox1's caption; empty: "Desconto Permitido"
    QString textoInformado;       // Label3; empty: "0,00"
    QString textoConcedido;       // Label4 (mode 0); empty: "0,00"
    bool esconderInformado = false; // hides GroupBox1
    int larguraDosCampos = 0;     // Edit1 and Edit2 widened to this (0: as designed)
    bool verSaldos = false;       // shows "Ver Saldos" for `cditem` of `empitem`
    int cditem = 0;
    int empitem = 0;
};

// The dialog's fields after the modal call.
struct RespostaDaLiberacao
{
    bool ok = false;
    double descmax = 0;
    QString autorizador; // the code typed by whoever passed (trimmed Edit1); empty on a refusal
};

// The supervisor release that screens of many areas share: a user code and
// password typed by someone who holds a right. The password is checked
// against the stored salted hash (never compared in SQL), only active users
// count, the code is a bound parameter compared ignoring case, and repeated
// failures for one code wait through the program's attempt brake.
class TDMLiberaDesconto
{
public:
    explicit TDMLiberaDesconto(Session &session, ControleDeTentativas *tentativas = nullptr);

    // The user with that code and password, and his rights row of `Rotina`
    // (compared in lower case; an empty routine matches no row). Throws
    // vx::Error while the code must wait.
    TVariosRetornos AnalizaSePodeVenderAbaixoDoPrecoMinimo(const QString &Usuario, const QString &Senha,
                                                           const QString &Rotina);
    TVariosRetornos PodecancelarEntrega(const QString &Usuario, const QString &Senha, const QString &Rotina)
    {
        return AnalizaSePodeVenderAbaixoDoPrecoMinimo(Usuario, Senha, Rotina);
    }

    // The mode's row; null outside 0 to 14.
    static const ModoDaLiberacao *Modo(int modo);
    // The routine code each mode (0 to 14) checks; mode 1 checks none and
    // mode 13 the caller's.
    static QString RotinaDoModo(int modo, const QString &rotinaDoChamador = {});

    // What the dialog does after "Confirma" in a mode.
    struct Decisao
    {
        bool ok = false;
        double descmax = 0;    // filled in the modes that report it
        bool fechar = false;   // the dialog closes (a pass, or a failure in a closing mode)
        TVariosRetornos retorno;
    };
    // Mode 1 compares with the logged user: `usuarioLogado` and the hash
    // of his password `senhaDoLogado`; the other modes ask the database.
    // Throws vx::Error while the typed code must wait, and on a database
    // error.
    Decisao Conferir(int modo, const QString &usuario, const QString &senha, const QString &rotinaDoChamador = {},
                     const QString &usuarioLogado = {}, const QString &senhaDoLogado = {});

private:
    Session &m_session;
    ControleDeTentativas *m_tentativas;
};

// The release of a register entry ("Autorização do Lançamento"), mode 12.
inline constexpr int ModoLancamentoDeCaixa = 12;
// The counter's discount ("Liberar Desconto no PDV").
inline constexpr int ModoDescontoNoPDV = 6;

} // namespace vx::shell
