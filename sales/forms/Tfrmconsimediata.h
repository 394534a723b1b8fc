#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/ConsultaDeEntregaImediata.h"

#include <QWidget>

#include <array>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Consulta Entrega Imediata" (the tab "Consulta"): the immediate deliveries
// per order line, customer and product, and their list, from which a
// delivery is cancelled or its receipt printed again.
class Tfrmconsimediata final : public QWidget
{
    Q_OBJECT
public:
    enum Aba { Pedidos, Clientes, Produtos, Lista };

    explicit Tfrmconsimediata(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Consultar();          // "&OK": the active tab
    void btnCancelarClick();   // "Cancelar"
    void btnImprimirClick();   // "Imprimir 2a. via"
    void Planilha();           // "Planilha"

    QLineEdit *ini, *fin, *cbemp, *EdCod, *EdProd, *edCli, *edNomeCli, *ped, *EdConf;
    QComboBox *cbTipo, *cbStatus;
    QCheckBox *ckExterna;
    QTabWidget *abas;
    std::array<QTableWidget *, 4> grades{};
    QTableWidget *gradeItens;
    QLabel *lbRegistros, *lbTotal, *lbQuantidade;
    QPushButton *btOk, *btPlanilha, *btCancelar, *btImprimir, *btFechar;
    QPushButton *btEmpresa, *btCodigo, *btCliente; // the F2 buttons beside their boxes

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    const relatorios::ConsultaDaAba &Resultado(int aba) const { return m_resultados[aba]; }

private:
    relatorios::FiltroDaEntregaImediata filtro() const;
    int entregaAtual() const;
    void mostrarItens();
    bool autorizar(const QString &titulo, const QString &rotina);

    shell::IContextoDoMenu &m_contexto;
    std::array<relatorios::ConsultaDaAba, 4> m_resultados;
};

} // namespace vx::sales
