#pragma once

#include "finance/payables/TitulosAPagar.h"
#include "finance/receivables/BaixaDeReceber.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/LivroCaixa.h"

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// The accounts interest, fine and costs paid go to (t_config); 0 = none.
struct ContasDaBaixaAPagar
{
    int juros = 0;  // CTAJUROSPAG
    int multa = 0;  // CTAMULTASPAG
    int custas = 0; // CTACUSTASPAG
};
ContasDaBaixaAPagar LerContasDaBaixaAPagar(Session &session);

// One payment of a payable title as the user confirmed it.
struct PedidoDeBaixaAPagar
{
    TituloAPagar titulo;      // as read; jurdia as typed
    QDate dataDaBaixa;
    EncargosAPagar encargos;  // the boxes' charges and the total due they give
    Currency pago;
    int codred = 0;           // the account box
    int cdtpg = 0;
    QString codpor;           // carrier code (t_bco.cdban)
    QString obs;              // remark, upper case, at most 40
    bool lancarNoCaixa = true;
};

// "QUITADO" when the amount paid is the amount due at cents.
bool QuitaOTitulo(Currency pago, Currency total);

// The cash-book debits ("P") of a payment: the principal, then the interest,
// the fine and the costs on their configured accounts. A part goes apart
// only when its account is set and it is above 0, and never more than
// what is left of the amount paid, so the entries add up to the amount
// paid; an unconfigured part stays in the principal, and so do interest and
// fine when the title is not late (the amount due does not count them).
QList<LancamentoNoCaixa> LancamentosDaBaixaAPagar(const PedidoDeBaixaAPagar &pedido, const ContasDaBaixaAPagar &contas,
                                                  const AutorDaBaixa &autor);

// Before the confirmation: a date after today, an amount 0 or above the
// amount due, no type or no carrier.
void ValidarBaixaAPagar(const PedidoDeBaixaAPagar &pedido, const QDate &hoje);
// After it: the account, and with NEGABXTITUTRAEMP "S" a title of another
// company.
void ValidarTituloDaBaixaAPagar(Session &session, const PedidoDeBaixaAPagar &pedido, const AutorDaBaixa &autor);

struct BaixaAPagarFeita
{
    qint64 pagamento = 0; // t_pagb.autocod
    QString statit;
    QList<qint64> lancamentos;
};

// The payment row, the title (PCTit raised by the amount; refused when
// another terminal paid or changed it since it was read) and the entries,
// in one transaction. A failure leaves nothing.
BaixaAPagarFeita GravarBaixaAPagar(Session &session, const PedidoDeBaixaAPagar &pedido, const AutorDaBaixa &autor,
                                   const QDateTime &agora);

// What the supplier receipt prints of the supplier.
struct FornecedorDoRecibo
{
    QString cidade;    // "CITY/ST"
    QString endereco;  // "END.: street - district"
    QString cep;       // "CEP.: …"
    QString documento; // "CPF: …     RG: …" or "CNPJ: …     INSC.EST.: …"
};
FornecedorDoRecibo DadosDoFornecedorNoRecibo(const TituloAPagar &titulo);

// The batch settlement of payables.
struct FiltroDoLoteAPagar
{
    std::optional<int> cdemp;
    std::optional<int> cdfor;
    int empcad = 0;
    std::optional<QDate> ini, fin;
};
struct TituloDoLote
{
    int autocod = 0;
    int cdemp = 0;
    int codred = 0;
    int empfor = 0;
    QString defor, cdtit, seqtit;
    // The carrier the title was entered on, as typed ("999", "CARTEIRA" or
    // "999 - CARTEIRA").
    QString cdpor;
    QDate ventit;
    Currency valtit, pctit;
    bool marcado = false;
    // What is still open on it.
    Currency aberto() const { return valtit - pctit; }
};
// The open titles, by due date, supplier name and value.
QList<TituloDoLote> TitulosDoLoteAPagar(Session &session, const FiltroDoLoteAPagar &filtro);

// The position in a carrier list (codes as item data, names as texts) of
// the carrier a payable was entered on, typed as its code, its name or
// "code - name"; -1 when the list does not hold it.
int PortadorDigitado(const QString &cdpor, const QList<ItemDaLista> &bancos);
// The position in a carrier list of the carrier every marked title was
// entered on; -1 when they name
// different carriers or one the list does not hold.
int PortadorDosMarcados(const QList<TituloDoLote> &marcados, const QList<ItemDaLista> &bancos);

// With NEGABXTITUTRAEMP "S" any listed title of another company (marked or
// not) stops the batch.
void ValidarLoteDaEmpresa(Session &session, const QList<TituloDoLote> &lista, int empresaLogada);

struct BaixaEmLoteAPagar
{
    QList<TituloDoLote> marcados;
    QDate dataDaBaixa;
    int cdtpg = 0;
    QString codpor;
    QString obs;
    bool lancarNoCaixa = true;
};

// "P-" + title + "/" + instalment, cut to 15.
QString DocumentoDoLote(const QString &cdtit, const QString &seqtit);

// What a batch needs before it is confirmed: a valid date (today, earlier or
// later), a payment type and a bearer. vx::Error naming the first missing.
void ValidarBaixaEmLoteAPagar(const BaixaEmLoteAPagar &pedido);
// Every marked title paid its open balance, set paid, and its debit, all in
// one transaction; a title paid or changed elsewhere since it was listed
// stops the whole batch. An invalid date, no type or no carrier are
// refused; a date after today is taken as typed. The payments are stamped
// with the database's time. Returns the payment keys.
QList<qint64> GravarBaixaEmLoteAPagar(Session &session, const BaixaEmLoteAPagar &pedido, const AutorDaBaixa &autor);

} // namespace vx::finance
