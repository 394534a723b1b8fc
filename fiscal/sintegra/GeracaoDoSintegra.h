#pragma once

#include "core/util/VendrixForward.h"

#include <QDate>
#include <QString>

#include <functional>

namespace vx::sintegra {

// How a line of the run's log is shown: errors in red, each step that
// succeeded in green, the run's start and end in blue.
enum class CorDoLog { Erro, Sucesso, Andamento };

struct LinhaDoLog
{
    QString texto;
    CorDoLog cor = CorDoLog::Andamento;
};

// Where the run writes its log; called on the thread that runs it.
class IDestinoDoLog
{
public:
    virtual ~IDestinoDoLog();
    virtual void limpar() = 0;
    virtual void adicionar(const LinhaDoLog &linha) = 0;
};

// One file: the company, the period (the first and the last day of one
// month) and where the file goes.
struct PedidoDoSintegra
{
    int empresa = 0;
    QDate inicio;
    QDate fim;
    QString arquivo;
};

// The request of a whole month (its first and last day) of a year, with the
// file "SINTEGRA" + the month's two digits + ".txt" in `pasta`.
PedidoDoSintegra PedidoDoMes(int empresa, int ano, int mes, const QString &pasta);

struct ResultadoDoSintegra
{
    bool gravado = false;
    int total50 = 0;
    int total54 = 0;
    int total75 = 0;
    int erros = 0; // every error counted, all groups together
};

// Writes the SINTEGRA file of a company and month: records 10 and 11 from
// the company, 50 and 54 from the outgoing invoices and the purchase
// receipts, 75 for each product that moved and the totals of 90. Each check
// that fails is logged with the row it concerns; a run with any error writes
// no file and leaves the previous file of that name as it was, since the new
// one goes to a temporary name and replaces it only once it is whole.
class GeracaoDoSintegra
{
public:
    GeracaoDoSintegra(Session &sessao, const Clock &relogio, IDestinoDoLog &log);

    // Steps done of the run's total (the records 10 and 11, the six groups
    // and the file), on the thread that runs it.
    std::function<void(int feitos, int total)> andamento;

    ResultadoDoSintegra gerar(const PedidoDoSintegra &pedido);

private:
    Session &m_sessao;
    const Clock &m_relogio;
    IDestinoDoLog &m_log;
};

} // namespace vx::sintegra
