#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include "core/entities/TT_EMP.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "tests/support/PrinterStandIn.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace vx::test {

class RelogioDoPedido final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 25), QTime(10, 30)); }
};

// Company 1 ("LOJA CENTRO") sells order N to customer 55 by salesperson 3
// over the 30/60/90-day form 7, written by the whole-sale writer: a hammer,
// a composite kit made of two raw materials, cement handed over at once, paint
// supplied by location 2 and a saw by location 5; a delivery address, three
// instalments, payments in cash and card with change and a print before.
// Company 9 has an address and a payment under the same number.
class PedidoDeTeste : public BancoAtualizadoTest
{
protected:
    void semear() override;

    // The logged session of company 1 in the given mode.
    sales::impressos::AmbienteDeImpressao ambiente(const QString &modo) const;

    qint64 m_pedido = 0;
    RelogioDoPedido m_relogio;
};

// A receipt-printer stand-in named as the terminal's printer in its
// settings file (in the test's home), and the devices' printer routine of
// company 1 that reads it.
struct CupomNoStandIn
{
    CupomNoStandIn();

    PrinterStandIn impressora;
    const QString porta;
    const std::shared_ptr<TT_EMP> empresa;
    devices::TImpressaoDoDM cupom;
};

// The golden folders of tests/sales/orders/printouts/data/<pasta>: each case's
// bytes must equal its "esperado.txt" (written there when
// VENDRIX_GOLDEN_REWRITE=1 is set, for a new case).
void CompararComOuro(const QString &pasta, const QByteArray &obtido);


// The terminal's print mode as the first line of "cfl.sys" in the test's
// home; false when the file cannot be written.
bool GravarModoDoTerminal(const QString &modo);

// The separation and requisition papers among a printer stand-in's jobs, in
// the order they came: the printer routine's own jobs (its cut, its
// release) left out.
QList<QByteArray> PapeisNoStandIn(const PrinterStandIn &impressora);

// Lines as the printers get them: CR LF after each, in windows-1252.
QByteArray bytesDasLinhas(const QStringList &linhas);

} // namespace vx::test
