#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/PedidoGravado.h"

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::impressos {

// A recorded quote with what its printouts show: the header, its own
// company (whatever company the caller names), customer, salesperson,
// payment form and type, and its lines in the order they were written.
struct OrcamentoGravado
{
    Registro orcamento, empresa, cliente, vendedor, forma, tipo;
    QList<Registro> itens;
};

// vx::Error "O orçamento N não foi encontrado." when there is none.
OrcamentoGravado LerOrcamento(Session &s, qint64 cdorc);

QStringList LinhasDoOrcamento40(const OrcamentoGravado &o, const AmbienteDeImpressao &a);
QStringList LinhasDoOrcamento80(const OrcamentoGravado &o, const AmbienteDeImpressao &a);

// TForm_Vendas.impOrc40Cols / impOrc80Cols: the quote through the print
// dialog; `emporc` is not used, the quote's own company is printed.
void impOrc40Cols(Session &s, const AmbienteDeImpressao &a, qint64 Orcamento, int emporc, const Destinos &d);
void impOrc80Cols(Session &s, const AmbienteDeImpressao &a, qint64 Orcamento, int emporc, const Destinos &d);

} // namespace vx::sales::impressos
