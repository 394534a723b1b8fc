#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx::sales {

// Who runs a register: the logged company, the logged user's code and the
// company in which that user may run one (T_USERS.EMPCX).
struct OperadorDoCaixa
{
    int cdemp = 0;
    QString cdusu;
    int empcx = 0;
};

// One row of t_cxabe as the check and the closings need it.
struct CaixaRegistrado
{
    int codabe = 0;
    QDate databe;
};

// The register record: one row of t_cxabe per operator working period in
// one company, open while DATFEC is null. A unique key on the open rows
// (company, user, opening day) keeps two terminals that open at the same
// moment from making two registers.
class RegistroDeCaixa
{
public:
    RegistroDeCaixa(Session &session, const Clock &clock);

    // The operator's registers left open on an earlier day, in register order.
    QList<CaixaRegistrado> CaixasAntigos(const OperadorDoCaixa &operador);
    // The operator's open register of any day (the oldest when several).
    std::optional<CaixaRegistrado> CaixaAberto(const OperadorDoCaixa &operador);
    // The register `codabe` of company `cdemp`, open or closed; none when
    // there is no such row.
    std::optional<CaixaRegistrado> PorCodigo(int cdemp, int codabe);

    struct Abertura
    {
        int codabe = 0;
        bool novo = false; // false: another terminal had opened it a moment before
    };
    // Opens the operator's register with the starting balance, dated today;
    // `computador` is cut to 20 characters. When the register of today is
    // already open (another terminal won the race) that one is returned.
    Abertura AbrirCaixa(const OperadorDoCaixa &operador, Currency saldoInicial, const QString &computador);

private:
    Session &m_session;
    const Clock &m_clock;
};

// What the open-register check asks of its screen.
class IPassosDaVerificacao
{
public:
    virtual ~IPassosDaVerificacao() = default;
    // "Seu caixa está aberto desde o dia …, deseja encerrar este caixa?": true for "Sim".
    virtual bool PerguntarSeEncerra(const QString &pergunta) = 0;
    // The operator closing of that register; true when it closed (fechou).
    virtual bool EncerrarCaixa(const CaixaRegistrado &caixa) = 0;
    virtual void Avisar(const QString &mensagem) = 0;
    // The opening screen; true when it opened a register (abriu).
    virtual bool AbrirCaixa() = 0;
};

struct ResultadoDaVerificacao
{
    bool prosseguir = false;
    int codabe = 0; // the register the caller works with, when it proceeds
};

// The check the counter button and the rentals screen run before they
// start: old registers offered for closing one by one, the register
// company of the user, then the open register or the opening screen.
ResultadoDaVerificacao VerificarCaixaAberto(RegistroDeCaixa &registro, const OperadorDoCaixa &operador,
                                            IPassosDaVerificacao &passos);

QString PerguntaDeCaixaAntigo(const QDate &databe);
QString MensagemUsuarioNaoAutorizado();

// The starting balance typed: "1.234,56" (thousands dots, decimal comma);
// blank is 0. Throws vx::Error with a Portuguese message when it is not a
// number.
Currency LerSaldoDigitado(const QString &texto);
// The field's text after leaving it: blank or negative gives "0,00",
// anything else stays as typed. Throws like LerSaldoDigitado.
QString TextoDoSaldoAoSair(const QString &texto);

// The user's bank code: the part of PORTADOR before its first "-", every
// "-" removed ("3-CAIXA LOJA" gives 3); the default portfolio when
// PORTADOR is empty; empty when it has no "-".
QString CodigoDoPortador(const QString &portador, int carteiraPadrao);

} // namespace vx::sales
