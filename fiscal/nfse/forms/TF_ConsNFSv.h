#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfse/forms/ConsultaDeNotasDeServico.h"

#include <QWidget>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}
namespace vx::dfe {
class TDFeSSL;
}
namespace vx::nfse {
class TVIVoNFSeX;
}

namespace vx::nfe {

class ModeloDasNotasDeServico;

// "Consulta de Notas de Serviços": the service invoices of a company,
// period, number, status, customer or service, with the totals of the
// active and cancelled ones and of the ISS, and their printed list. The
// invoice chosen in the list is cancelled at the city, with its reason.
class TF_ConsNFSv : public QWidget
{
    Q_OBJECT

public:
    explicit TF_ConsNFSv(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ConsNFSv() override;

    void btnConsultarClick();
    void btnImprimirClick();
    void btnFecharClick();
    // "Cancelar": the chosen invoice cancelled at the city (an invoice the
    // city never got, here alone), for a user with the right to cancel
    // fiscal documents, after the question; then the list again.
    void btnCancelarClick();
    const QList<LinhaDaNotaDeServico> &Linhas() const;
    // The component the cancellation goes through (tests point it at a stand-in).
    nfse::TVIVoNFSeX &Componente() { return *m_nfse; }
    dfe::TDFeSSL &SSL() { return *m_ssl; }

private:
    void montar();
    FiltroDasNotasDeServico filtro() const;
    void CalcularTotais();

    shell::IContextoDoMenu &m_contexto;
    ModeloDasNotasDeServico *m_modelo = nullptr;
    std::unique_ptr<dfe::TDFeSSL> m_ssl;
    std::unique_ptr<nfse::TVIVoNFSeX> m_nfse;

public:
    QComboBox *cbemp = nullptr, *cbST = nullptr;
    QLineEdit *ini = nullptr, *fin = nullptr, *edtNota = nullptr, *edtCDCLI = nullptr, *edtCodServico = nullptr;
    QPushButton *btnConsultar = nullptr, *btnImprimir = nullptr, *btnFechar = nullptr, *btnCancelar = nullptr;
    QComboBox *cbCodCancelamento = nullptr;
    QLineEdit *edtMotivo = nullptr;
    QTableView *grade = nullptr;
    QLabel *lblTotal = nullptr, *lblAtivas = nullptr, *lblCanceladas = nullptr, *lblIss = nullptr;
};

} // namespace vx::nfe
