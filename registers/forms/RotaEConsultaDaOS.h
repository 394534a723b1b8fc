#pragma once

#include "core/util/QtForward.h"
#include "registers/service/RetencoesDoServico.h"
#include "registers/service/RotaTecnica.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Montagem da Rota Técnica": the day's visits of one technician.
class TF_RotaTecnica final : public QDialog
{
    Q_OBJECT
public:
    TF_RotaTecnica(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_RotaTecnica() override;
    // A row posted by the caller (the agenda) or typed: completed from its order.
    void AdicionarLinha(VisitaDaRota linha);
    const QList<VisitaDaRota> &Linhas() const { return m_linhas; }
    void MontarRotaClick();
    // The last route built here; 0 before any.
    int UltimaRota() const { return m_rota; }

    QTableWidget *gdVisitas = nullptr;
    QLabel *lbEndereco = nullptr;
    QLabel *lbBairro = nullptr;
    QLabel *lbComplemento = nullptr;
    QLabel *lbPontoRef = nullptr;
    QComboBox *cbTecnico = nullptr;
    QPushButton *btTecnico = nullptr;
    QPushButton *btMontarRota = nullptr;
    QPushButton *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Listar();
    void MostrarEndereco();
    void EditarCelula(int linha, int coluna);
    void PreencherTecnicos();
    shell::IContextoDoMenu &m_contexto;
    QList<VisitaDaRota> m_linhas;
    QList<MotivoDaVisita> m_motivos;
    bool m_preenchendo = false;
    int m_rota = 0;
};

// "Consulta Ordem de Serviços": sales orders with service products, their
// withheld taxes, the service-invoice mirror and the disposal certificate.
class TF_ConsOrdemServ final : public QDialog
{
    Q_OBJECT
public:
    TF_ConsOrdemServ(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ConsOrdemServ() override;
    void ConsultarClick();
    void EspelhoClick();
    void CertificadoClick();
    void SairDoCliente();

    QComboBox *cbEmpresa = nullptr;
    QLineEdit *edOrdem = nullptr;
    QLineEdit *edCliente = nullptr;
    QPushButton *btCliente = nullptr;
    QLabel *lbCliente = nullptr;
    QLineEdit *edServico = nullptr;
    QLineEdit *edInicio = nullptr;
    QLineEdit *edFim = nullptr;
    QComboBox *cbEmpresaCadastro = nullptr;
    QTableWidget *gdOrdens = nullptr;
    QPushButton *btConsultar = nullptr;
    QPushButton *btEspelho = nullptr;
    QPushButton *btCertificado = nullptr;
    QLabel *lbTotal = nullptr;
    QLabel *lbIss = nullptr;
    QLabel *lbIrrf = nullptr;
    QLabel *lbCsll = nullptr;
    QLabel *lbPis = nullptr;
    QLabel *lbCofins = nullptr;
    QLabel *lbLiquido = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    const OrdemComServico *OrdemAtual() const;
    shell::IContextoDoMenu &m_contexto;
    QList<OrdemComServico> m_ordens;
    bool m_aberta = false;
};

} // namespace vx::registers
