#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/BaixaEmLote.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

class Tf_IncCheq;

// "Confirmar Baixa em Lote": settles every marked title of the batch list
// in full. Every question (the cheques, the receipt, each cash-book row) is
// answered before anything is written; then the cheques, settlements, cash
// book and receipt go in one transaction, and the receipt prints after it.
class Tf_FinalBxLote final : public QDialog
{
    Q_OBJECT
public:
    Tf_FinalBxLote(shell::IContextoDoMenu &contexto, QList<TituloDaBaixa> marcados, QWidget *parent = nullptr);

    // Set by the caller: the batch screen's customer box, its company and carrier.
    bool imprecibo = false;
    QString codcli;
    int empcli = 0;
    QString portadorDaSelecao;

    QLabel *StaticText1, *StaticText2;
    QLineEdit *baixa;
    QComboBox *tipo, *cbpor, *cbcta;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn8;

    // The cheque entry of a payment by cheque; tests replace how it is run.
    std::function<int(Tf_IncCheq &)> executarCheques;

    const BaixaGravada &gravada() const { return m_gravada; }
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<TituloDaBaixa> m_marcados;
    BaixaGravada m_gravada;
};

} // namespace vx::finance::forms
