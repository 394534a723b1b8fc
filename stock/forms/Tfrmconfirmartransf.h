#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ConsultaDeTransferencias.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Consultar Transferência": the transfers between stores by period, origin,
// destination, status and item, with their items, the value sent and the
// value still in transit, the "2ª - Via" and the spreadsheet export.
class Tfrmconfirmartransf : public QDialog
{
public:
    explicit Tfrmconfirmartransf(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const QList<TransferenciaConsultada> &Lista() const { return m_lista; }

    void Consultar();
    void SegundaVia();
    void ItensExcel(); // "Itens - Excel"
    void Excel();      // the listed transfers to the export dialog
    void Itens();      // "&Itens": the current transfer's lines

    QLineEdit *dtIni = nullptr, *dtFin = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *edtCDItem = nullptr;
    QComboBox *cbStatus = nullptr;
    QLabel *lblOrigem = nullptr, *lblDestino = nullptr, *lblTotal = nullptr, *lblTransito = nullptr;
    QTableWidget *grade = nullptr, *gradeItens = nullptr;
    QPlainTextEdit *obs = nullptr;
    QPushButton *btConsultar = nullptr, *btSegundaVia = nullptr, *btExcel = nullptr, *btFechar = nullptr,
                *btItensExcel = nullptr, *btItens = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString textoDaEmpresa(qint64 cdemp);
    QString apelido(qint64 cdemp); // empty when there is no such company
    FiltroDeTransferencias filtro(); // throws on a bad date or code
    void sairDaOrigem();
    void sairDoDestino();
    void mostrarAtual(int linha);

    shell::IContextoDoMenu &m_contexto;
    QList<TransferenciaConsultada> m_lista;
    bool m_aberta = false;
};

} // namespace vx::stock
