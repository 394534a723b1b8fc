#pragma once

#include "core/util/QtForward.h"
#include "registers/service/ClientesInativos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Clientes Ativos e Inativos": the customers who bought, or did not, in a
// period, with their purchases, orders and last order; marks that narrow
// the list, the list and its labels printed, and one customer's purchases
// by month and by salesperson.
class Tf_ConsClientInat final : public QDialog
{
    Q_OBJECT
public:
    Tf_ConsClientInat(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_ConsClientInat() override;

    void BitBtn1Click();
    void SpeedButton1Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void PageControl1Change();
    void BitBtn2Click();
    void BitBtn8Click();
    void Cancelar();

    ModeloPaginado &modelo() { return *qview; }
    bool marcado(int linha) const;

    QLineEdit *ini = nullptr, *fin = nullptr;
    QRadioButton *rbAtivos = nullptr, *rbInativos = nullptr;
    QRadioButton *rbCliente = nullptr, *rbTotal = nullptr, *rbQtde = nullptr, *rbAtualizado = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableWidget *grdMensal = nullptr, *grdVendedor = nullptr;
    QLabel *lbClientes = nullptr, *lbAvaliacaoIni = nullptr, *lbAvaliacaoFim = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *btCancelar = nullptr, *BitBtn5 = nullptr, *SpeedButton1 = nullptr,
                *BitBtn6 = nullptr, *BitBtn4 = nullptr, *BitBtn7 = nullptr, *BitBtn2 = nullptr, *BitBtn8 = nullptr,
                *BitBtn3 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void consultar(bool comMarcas, bool soMarcados);
    void filtrar(bool soMarcados, const QString &pergunta);
    ChaveDoCliente chave(int linha) const;
    QList<QVariantMap> linhas() const;
    void imprimir(bool etiquetas);

    shell::IContextoDoMenu &m_contexto;
    ModeloPaginado *qview = nullptr;
    FiltroDosClientes m_filtro;
    QSet<ChaveDoCliente> m_marcados;
};

} // namespace vx::registers
