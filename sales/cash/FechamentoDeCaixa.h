#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx::sales {

// What a closing takes from the login and the configuration row.
struct DadosDoFechamento
{
    int cdemp = 0;
    QString cdusu;           // the logged user's code (the status bar's, for the plain closing)
    int coddin = 0;          // T_CONFIG.CODDIN, the payment type of cash
    bool intdirlivcx = false; // T_CONFIG.INTDIRLIVCX = "S": post to the cash book at once
    QString cdban;           // the user's bank code (CodigoDoPortador)
};

// One summary entry of a closing: the takings of one payment type.
struct TotalDoTipo
{
    int cdtpg = 0;
    QString detpg;
    int codred = 0;
    QString debcre;
    Currency valor;
};

// The two closings of a register. Each runs in one transaction: a failure
// at any statement leaves the register open and every row as it was.
// Before the totals the payments of cancelled sales are zeroed, so the
// per-type entries and the register's balances tell the same story, and a
// sum over no payments is 0.
class FechamentoDeCaixa
{
public:
    FechamentoDeCaixa(Session &session, const Clock &clock, ControleDeTentativas *tentativas = nullptr);

    // The operator closing ("Encerrar o Caixa"): the typed user and
    // password, checked against the stored salted hash (active users only).
    bool ConferirUsuario(const QString &usuario, const QString &senha);
    // A register of the user in the company whose DATFEC is null or earlier than DATABE.
    bool ExisteCaixaAberto(int cdemp, const QString &cdusu);
    // Stamps the closing, writes one entry per payment type (with ST and
    // CDBAN), posts the cash total and the entries not yet posted to the
    // cash book when the company works that way, and stores SALFCX1/SALFCX2.
    // Returns the entries written, one per payment type.
    QList<TotalDoTipo> FecharCaixaDoOperador(const DadosDoFechamento &dados, int codabe);
    QList<TotalDoTipo> TotaisDoOperador(int cdemp, int codabe);

    // The plain closing ("Encerrar Caixa") of the open register of the
    // status-bar user.
    struct CaixaAberto
    {
        int codabe = 0;
        QDate databe;
        QString senha;   // the stored hash of the register user's password
        QString usuario;
    };
    std::optional<CaixaAberto> LerCaixaAberto(int cdemp, const QString &usuarioDoPainel);
    bool ConferirSenhaDoCaixa(const CaixaAberto &caixa, const QString &digitada);
    // Returns the entries written, one per payment type.
    QList<TotalDoTipo> EncerrarCaixa(const DadosDoFechamento &dados, int codabe);
    QList<TotalDoTipo> TotaisDoCaixa(int cdemp, int codabe);

    // The amount the register was opened with (T_CXABE.SALABE); 0 when none was typed.
    Currency SaldoInicial(int cdemp, int codabe);

    // What the cashier reads once the register is closed: its number, the
    // opening balance, one line per payment type with its takings, what was
    // taken and what the register holds (the opening balance plus the takings).
    static QString Resumo(int codabe, Currency saldoInicial, const QList<TotalDoTipo> &totais);

    // "VENDAS EM " + type + " CAIXA " + user.
    static QString Historico(const QString &detpg, const QString &cdusu);
    // "ddmmyy" + the payment-type code.
    static QString NumeroDoDocumento(const QDate &dia, int cdtpg);

private:
    void inserirEntrada(const DadosDoFechamento &dados, int codabe, const TotalDoTipo &t, bool comSituacao, bool lancado);
    // Tells the attempt brake how a password check of `chave` ended.
    bool registrar(const QString &chave, bool ok);
    void zerarPagamentosCancelados(int cdemp, int codabe);
    void gravarSaldos(int cdemp, int codabe, bool carimbarAlteracao);

    Session &m_session;
    const Clock &m_clock;
    ControleDeTentativas *m_tentativas;
};

} // namespace vx::sales
