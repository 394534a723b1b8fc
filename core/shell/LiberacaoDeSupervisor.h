#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx {
class ControleDeTentativas;
class Session;
}

namespace vx::shell {

// The answer of one credential check.
struct TVariosRetornos
{
    Currency DescMax;  // the authoriser's own maximum discount in percent; 0 when nobody matched
    bool Adm = false;
    QString Cdusu;     // as stored; empty when nobody matched
    QString Codrot;    // lower-cased routine of the matching rights row; empty when none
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
    // (compared in lower case). Throws vx::Error while the code must wait.
    TVariosRetornos AnalizaSePodeVenderAbaixoDoPrecoMinimo(const QString &Usuario, const QString &Senha,
                                                           const QString &Rotina);
    TVariosRetornos PodecancelarEntrega(const QString &Usuario, const QString &Senha, const QString &Rotina)
    {
        return AnalizaSePodeVenderAbaixoDoPrecoMinimo(Usuario, Senha, Rotina);
    }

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
    Decisao Conferir(int modo, const QString &usuario, const QString &senha, const QString &rotinaDoChamador = {},
                     const QString &usuarioLogado = {}, const QString &senhaDoLogado = {});

private:
    Session &m_session;
    ControleDeTentativas *m_tentativas;
};

// The release of a register entry ("Autorização do Lançamento"), mode 12.
inline constexpr int ModoLancamentoDeCaixa = 12;

} // namespace vx::shell
