#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QWidget;

namespace vx::shell {

// What a screen asks of the generic lookup dialog (F2): the table, the
// columns shown and their titles, an optional condition with its bound
// values, and the column whose value comes back.
struct PedidoDeConsulta
{
    QString tabela;
    QStringList campos;
    QStringList titulos;
    QString filtro;          // SQL condition written by the program, "?" for each value
    QVariantList valores;    // bound to the filter's "?"
    QString retorno;         // the column returned
    QString termo;           // first search text, when not empty
};

// The generic lookup and the text print dialog of the shell. The shell's
// dialogs implement it and put themselves in place once; screens of every
// area reach them here, so they need nothing of the shell's widgets.
class IConsultaEImpressao
{
public:
    virtual ~IConsultaEImpressao() = default;
    // The return column's text of the chosen row; empty when cancelled.
    virtual QString Consultar(const PedidoDeConsulta &pedido, QWidget *dono) = 0;
    // The printer choice for text lines (receipt-printer tags kept), then the print.
    virtual void ImprimirLinhas(const QString &titulo, const QStringList &linhas, QWidget *dono) = 0;
};

// The one in place, or null while the shell has none (the caller then says
// that the dialog is not available). Not owned.
IConsultaEImpressao *ConsultaEImpressao();
// Puts `servico` in place and returns the one it replaces.
IConsultaEImpressao *DefinirConsultaEImpressao(IConsultaEImpressao *servico);

} // namespace vx::shell
