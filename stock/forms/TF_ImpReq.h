#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/Transferencias.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Selecione a Requisição": the open requisitions a requesting store has
// addressed to the local store; the chosen one is handed back in NrReq,
// EmpReq and EmpLocal.
class TF_ImpReq : public QDialog
{
public:
    TF_ImpReq(shell::IContextoDoMenu &contexto, qint64 empresaLocal, qint64 empresaQuePediu,
              QWidget *parent = nullptr);

    bool temRequisicoes() const { return !m_requisicoes.isEmpty(); }
    qint64 NrReq = 0, EmpReq = 0, EmpLocal = 0;

    QTableWidget *gradeRequisicoes = nullptr, *gradeItens = nullptr;
    QLabel *lbitens = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarItens(int linha);
    void escolher();

    shell::IContextoDoMenu &m_contexto;
    qint64 m_empresaLocal;
    qint64 m_empresaQuePediu;
    QList<RequisicaoAberta> m_requisicoes;
    QList<LinhaDaRequisicao> m_itens;
};

} // namespace vx::stock
