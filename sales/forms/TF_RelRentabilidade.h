#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/FiltrosDeRentabilidade.h"

#include <QDialog>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Relatorios de Rentabilidade": never shown itself; each execute reads the
// billing view and previews one report. A failing query raises vx::Error
// and previews nothing.
class TF_RelRentabilidade : public QWidget, public relatorios::IRelRentabilidade
{
public:
    explicit TF_RelRentabilidade(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void execute(const relatorios::TFiltroCliente &filtro) override;
    void execute(const relatorios::TFiltroVendedor &filtro, const relatorios::CabecalhoDoVendedor &cabecalho) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

// "Configurações do relatório": the order and the optional columns of the
// customer report. "Confirmar" and Esc write them into the filter;
// "Cancelar" leaves it as it was.
class TF_ConfigRelatorio : public QDialog, public relatorios::IConfigRelatorio
{
public:
    explicit TF_ConfigRelatorio(QWidget *parent = nullptr);

    relatorios::TFiltroCliente &execute(relatorios::TFiltroCliente &filtro) override;
    void OcultarTrocas() override;

    QRadioButton *rbTotalVenda = nullptr, *rbMarkup = nullptr, *rbPerctroca = nullptr, *rbQtdPedidos = nullptr,
                 *rbQtdItens = nullptr, *rdCresc = nullptr, *rbDecresc = nullptr;
    QCheckBox *chkCusto = nullptr, *chkTotalVen = nullptr, *chkMarkup = nullptr, *chkTotalTroca = nullptr,
              *chkPercTroca = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Gravar();
    relatorios::TFiltroCliente *m_filtro = nullptr;
};

} // namespace vx::sales
