#pragma once

#include "core/util/QtForward.h"
#include "sales/optical/ConsultaDosPedidos.h"

#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Consultar" of the optical order screen: the recorded orders and quotes
// by company, period, customer (or covenant), seller, payment type, number
// and bank, with their items and totals; from the selected order its
// reprint, boletos, payments, delivery status, contact log, release of the
// payment term and cancellation, the listing and the spreadsheet.
class ConsultaDosPedidosOticos final : public QWidget
{
    Q_OBJECT
public:
    ConsultaDosPedidosOticos(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // The tab was chosen: the logged company and today in both dates.
    void Iniciar();
    // "Consultar" (and every choice, and leaving the order number).
    void SpeedButton12Click();
    // The filter as the fields stand; raises vx::Error for a bad date or code.
    otica::FiltroDosPedidos Filtro();
    const QList<otica::PedidoConsultado> &Pedidos() const { return m_pedidos; }
    const otica::TotaisDaConsulta &Totais() const { return m_totais; }
    const otica::PedidoConsultado *PedidoAtual() const;

    void Reimpressao();
    void Boletos();
    void Listagem();
    void CancelarPedido();
    void InfoEntrega();
    void Recebidos();
    void ContatosDoCliente();

    // "Fechar" closes the screen.
    std::function<void()> fechar;

    QComboBox *cbemp = nullptr;
    QLineEdit *EdIni = nullptr, *EdFin = nullptr, *edCli = nullptr, *EdPed = nullptr, *EdBco = nullptr, *edVen = nullptr,
              *edPg = nullptr;
    QCheckBox *ChkConv = nullptr;
    QRadioButton *rbPedidos = nullptr, *rbOrcamentos = nullptr, *rbTodos = nullptr;
    QRadioButton *rbTotal = nullptr, *rbAberto = nullptr, *rbEfetivados = nullptr, *rbCancelados = nullptr;
    QRadioButton *rbNumero = nullptr, *rbEmissao = nullptr, *rbCliente = nullptr;
    QRadioButton *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr;
    QTableWidget *DBGrid4 = nullptr, *DBGrid3 = nullptr;
    QLabel *nrpeds = nullptr, *StaticText1 = nullptr, *StaticText2 = nullptr, *StaticText3 = nullptr,
           *StaticText4 = nullptr;
    QPushButton *SpeedButton12 = nullptr, *SpeedButton4 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr,
                *SpeedButton13 = nullptr, *SpeedButton3 = nullptr;
    QPushButton *xBitBtn4 = nullptr, *xBitBtn5 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr, *BitBtn7 = nullptr,
                *BitBtn8 = nullptr, *BitBtn9 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montar();
    void mostrar();
    void linhaAtual();
    void pesquisar(QLineEdit *campo);

    shell::IContextoDoMenu &m_contexto;
    QList<otica::PedidoConsultado> m_pedidos;
    otica::TotaisDaConsulta m_totais;
};

} // namespace vx::sales
