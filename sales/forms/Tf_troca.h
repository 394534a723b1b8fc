#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/exchange/ListaDaTroca.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class Tf_troca;

// "Dados do Cliente": customer, payment, delivery kind, observation and the
// seller with his password; "&Confirmar" records the exchange.
class Tf_FinalizaTroca final : public QDialog
{
    Q_OBJECT
public:
    Tf_FinalizaTroca(shell::IContextoDoMenu &contexto, Tf_troca &troca, QWidget *parent = nullptr);
    ~Tf_FinalizaTroca() override;

    void BitBtn1Click(); // "&Confirmar"
    // carregatpagamento: the payment types the chosen condition allows.
    void CarregarTipos();

    QLineEdit *edcli, *obs, *cdven, *edsenha;
    QLabel *stven, *lbcont;
    QComboBox *cbcond, *cbtipo;
    QRadioButton *rbEntregar, *rbImediata, *rbVemBuscar;
    QPushButton *BitBtn1, *BitBtn3;
    QPushButton *SpeedButton1, *SpeedButton2; // "F2": customer and seller lookups
    QComboBox *cbempcad;                      // "Empresa Cad:", every company
    qint64 pedido = 0;  // the exchange recorded

    void edcliExit(); // the customer read, the caption his name
    void cdvenExit(); // the seller's name, or "Código Inválido!"
    void ConsultarCliente();
    void ConsultarVendedor();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    Tf_troca &m_troca;
};

// "Troca de Produtos": the goods brought back and taken instead, checked
// against the source order and the stock, with both sides' totals.
class Tf_troca final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_troca(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_troca() override;

    void numdocExit();
    void EdtCodigoExit();
    bool BitBtn1Click();      // "+"; false when the row is refused
    void BitBtn3Click();      // "-"
    void SpeedButton2Click(); // "Devolver todos"
    void BitBtn4Click();      // "&Concluir"
    void CalculaTotais();

    trocas::ListaDaTroca &lista() { return *m_lista; }
    Currency descontoEntrada() const;
    Currency descontoSaida() const;
    QString numeroDoPedido() const;

    // What "&Concluir" shows; a test drives it.
    std::function<int(Tf_FinalizaTroca &)> finalizar;

    QLineEdit *numdoc, *cdemp, *EdtCodigo, *edtQuantidade, *edtPreco;
    QLineEdit *edtotEnt, *desc_e, *edtotsai, *desc_s, *edTotDif;
    QComboBox *tipo;
    QTableWidget *DBGrid1, *DBGrid2;
    QPushButton *SpeedButton2, *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;
    QPushButton *SpeedButton1; // "F2" beside the code: the product lookup
    QLabel *lbcusto;         // "Custo:", 0,00 again when the company changes
    QLabel *lbEmp = nullptr; // "EMP:", which adds the row when clicked

    // The list's keys: Enter loads the row back, "D" its observation,
    // Delete removes it, F2 looks a product up, F4 goes to the totals.
    void CarregarLinha();
    void SelecionaItemDoPedido();
    void ObservarLinha();
    void PesquisarProduto();
    // The row's observation as the dialog returns it; a test answers it.
    std::function<std::optional<QString>(const QString &atual)> observacao;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarLista();
    void limparEntrada();
    void cdempEnter(bool listaAberta = false);
    void pintarCaixas(QLineEdit *entrada);
    void cdempExit();
    void edtQuantidadeExit();
    void celulaAlterada(int linha, int coluna);
    bool m_preenchendo = false;
    QStringListModel *m_depositos = nullptr; // the warehouses offered in `cdemp`

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<trocas::ListaDaTroca> m_lista;
};

} // namespace vx::sales
