#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/commissions/ComissoesDosVendedores.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "::: Pagamento Comissão": date, text and value of a payment entry.
class TF_PgComis final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PgComis(QWidget *parent = nullptr);
    void BitBtn1Click(); // "Confirma"

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3; // "Data", "Histórico", "Valor"
    QPushButton *BitBtn1, *BitBtn2;
    QDate data;
    QString historico;
    Currency valor;
};

// "Comissão de Vendedores": a salesperson's entries and balances over a
// period, with payments, the statement, the day details and the rebuild.
class TF_ComissaoVen final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ComissaoVen(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_ComissaoVen() override;

    void BitBtn5Click(); // "Consultar"
    void BitBtn1Click(); // "Pagamento"
    void BitBtn2Click(); // "Extrato"
    void BitBtn3Click(); // "Detalhes"
    void BitBtn4Click(); // "Excluir"
    void BitBtn7Click(); // "Processar"
    void ExcelClick();     // "Excel" of "Consolidado"
    void ImprimirClick();  // "Imprimir" of "Consolidado"

    // What "Pagamento" asks; a test answers it.
    std::function<bool(TF_PgComis &)> perguntarPagamento;

    QComboBox *cbven;
    QLineEdit *ini, *fin, *senha, *MaskEdit1;
    QTableWidget *grade;
    QLabel *lant, *ldeb, *lcre, *lper, *lsaldo, *lbtotal;
    QPushButton *BitBtn5, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn7, *BitBtn6;
    // The pages "Comissão" and "Consolidado"; the second lists what the
    // salesperson's sales brought in, with its payment type and form boxes.
    QTabWidget *paginas;
    QComboBox *cbtpg, *cbfpg;
    QTableWidget *gradeConsolidado;
    QPushButton *btExcel, *btImprimir;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    comissoes::ComissoesDosVendedores regras() const;
    qint64 vendedor() const;
    bool acessoCompleto() const;
    void linhaAtual();
    void mostrar(const comissoes::ExtratoDeComissao &e);
    void consultarConsolidado();
    // The payment types and forms of the period; `calado`: a failure fills nothing and says nothing.
    void preencherTipos(bool calado = false);

    shell::IContextoDoMenu &m_contexto;
    comissoes::ExtratoDeComissao m_extrato;
    comissoes::FiltroDaComissao m_filtro;
    QList<comissoes::LinhaConsolidada> m_consolidado;
};

} // namespace vx::sales
