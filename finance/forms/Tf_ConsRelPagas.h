#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/ContasPagas.h"
#include "finance/payables/RelatoriosDePagar.h"

namespace vx::finance::forms {

// "Consulta de Contas Pagas": the payments of payable titles of a period
// under the filters, their count and total, the paid amounts by account,
// the reversal of a payment and, with "Contas Pagas -  Extornar", the
// change of its account, type or carrier by Enter; corrections of the
// invoice number, observations and arrival date are stored as typed.
class Tf_ConsRelPagas final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit Tf_ConsRelPagas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbemp, *cbempcad, *cbcta, *cbpg, *cbban, *cbusu;
    QLabel *lbEmp1, *qtde, *total;
    QLineEdit *Edit1, *obs, *ini, *fin, *tit, *nf;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3; // Baixa, Movimento, Vencimento
    QList<QRadioButton *> _ord;                               // Baixa, Vencto, Fornecedor
    QCheckBox *CheckBox1;
    QTabWidget *PageControl1;
    QTableWidget *DBGrid1, *DBGrid2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn5, *Button1, *SpeedButton1;

    void PageControl1Change();
    void BitBtn1Click(); // Imprimir
    void BitBtn5Click(); // Estornar
    void alterarPorEnter(int coluna);

    const QList<PagamentoListado> &pagamentos() const { return m_lista; }

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    FiltroDePagas filtro() const;
    void mostrarLista();
    void mostrarLinha(int linha);
    void gravarCelula(int linha, int coluna);
    void linhaAtual();
    CabecalhoDePagar cabecalho() const;
    bool podeEstornar() const;

    QList<PagamentoListado> m_lista;
    QList<ContaDoResumo> m_contas;
    FiltroDePagas m_filtro;
    bool m_enchendo = false;
};

} // namespace vx::finance::forms
