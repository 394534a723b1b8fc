#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/expedition/PortariaDeCargas.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Autorização de Entregas": the load typed at the gate, its exit data
// corrected on screen, the chosen printouts in their order and then the
// authorisation.
class TF_AutRom final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_AutRom(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_AutRom() override;

    void Edit1Exit();      // leaving the load number
    void ImpClick();       // "Imprimir"
    void DetalhesClick();  // "Detalhes"
    void bt_pesqClick();   // "F2"
    // The separation papers of one order of the load; by default the order
    // printouts in the terminal's print mode.
    std::function<void(const expedicao::ChaveDoPedido &, int)> requisicoes;

    QLineEdit *Edit1, *edSaida, *edHora, *edPlaca, *edVeiculo, *edKm, *edAjudantes, *edPeso, *edTotal, *edObs;
    QComboBox *cbMotorista;
    QCheckBox *chkRomaneio, *chkRequisicoes, *chkListagem, *chkEtiqueta;
    QPushButton *bt_pesq, *Imp, *Detalhes, *BitBtn2;

private:
    void limpar();

    shell::IContextoDoMenu &m_contexto;
    std::optional<expedicao::RomaneioNaPortaria> m_romaneio;
};

// "Detalhes da Carga": the orders of a load, the goods separated for it per
// order, and the customer's information.
class TF_DetalhesRom final : public QDialog
{
    Q_OBJECT
public:
    TF_DetalhesRom(shell::IContextoDoMenu &contexto, int cdrom, int cdemp, bool comDetalhes, QWidget *dono = nullptr);
    void BitBtn1Click();  // "Itens"
    void DetalhesClick(); // "Detalhes": the current order's customer

    QTableWidget *grade;
    QPushButton *BitBtn1, *Detalhes, *btFechar;

private:
    shell::IContextoDoMenu &m_contexto;
    int m_cdrom, m_cdemp;
    QList<expedicao::PedidoDoRomaneio> m_pedidos;
};

} // namespace vx::sales
