#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ItensDaNotaDeTransferencia.h"

#include <QDialog>

namespace vx::nfe {
class RegrasDaNota;
}
namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Itens para Transferência": the goods another store sold out of the
// logged store's stock in a period, or the items of one transfer, handed to
// the outgoing invoice being prepared (its rules, which the invoice screen
// that opens this dialog exposes) at their purchase value.
class TF_NfsTransf : public QDialog
{
public:
    explicit TF_NfsTransf(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The invoice the rows go to; by default the invoice screen that opened it.
    void setNota(nfe::RegrasDaNota *nota) { m_nota = nota; }
    const QList<ItemParaNotaDeTransferencia> &Resultado() const { return m_resultado; }

    void Consulta();
    void Importar();

    QComboBox *cbdest = nullptr;
    QLineEdit *dtIni = nullptr, *dtFin = nullptr, *edtTransferencia = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *btConsulta = nullptr, *btImportar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    nfe::RegrasDaNota *m_nota = nullptr;
    QList<ItemParaNotaDeTransferencia> m_resultado;
    bool m_aberta = false;
};

} // namespace vx::stock
