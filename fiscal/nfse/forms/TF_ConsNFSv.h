#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfse/forms/ConsultaDeNotasDeServico.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class ModeloDasNotasDeServico;

// "Consulta de Notas de Serviços": the service invoices of a company,
// period, number, status, customer or service, with the totals of the
// active and cancelled ones and of the ISS, and their printed list.
class TF_ConsNFSv : public QWidget
{
    Q_OBJECT

public:
    explicit TF_ConsNFSv(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsNFSv() override;

    void btnConsultarClick();
    void btnImprimirClick();
    void btnFecharClick();
    const QList<LinhaDaNotaDeServico> &Linhas() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montar();
    FiltroDasNotasDeServico filtro() const;
    void CalcularTotais();

    shell::IContextoDoMenu &m_contexto;
    ModeloDasNotasDeServico *m_modelo = nullptr;

public:
    QComboBox *cbemp = nullptr, *cbST = nullptr;
    QLineEdit *ini = nullptr, *fin = nullptr, *edtNota = nullptr, *edtCDCLI = nullptr, *edtCodServico = nullptr;
    QPushButton *btnConsultar = nullptr, *btnImprimir = nullptr, *btnFechar = nullptr;
    QTableView *grade = nullptr;
    QLabel *lblTotal = nullptr, *lblAtivas = nullptr, *lblCanceladas = nullptr, *lblIss = nullptr;
};

} // namespace vx::nfe
