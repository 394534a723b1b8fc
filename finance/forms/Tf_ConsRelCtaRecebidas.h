#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/receivables/ContasRecebidas.h"
#include "finance/receivables/RelatoriosDeRecebidas.h"

#include <functional>

namespace vx::finance::forms {

// ".:: Contas Recebidas": the settlements of receivable titles of a period
// under the filters, their total, count and interest still to receive, the
// amounts by payment type, the reversal of a settlement and, with "Contas
// Recebidas - Alterar Observação", the correction of its remark; four
// printouts and the export of either list.
class Tf_ConsRelCtaRecebidas final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit Tf_ConsRelCtaRecebidas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbemp, *cbusu, *cbempcad, *cbven, *cond, *tipo, *portador;
    QLineEdit *Edit1, *obs, *tit, *nota, *ini, *fin, *Edit2;
    QCheckBox *CheckBox4, *CheckBox1, *CheckBox3, *chkAgruparDtBaixa, *CheckBox2, *cktotalizador;
    QRadioButton *ordemNota, *ordemCliente;
    QLabel *StaticText1, *StaticText2, *JurRebr, *lbobs;
    QTabWidget *PageControl1;
    QTableWidget *DBGrid1, *GDTpg;
    QPushButton *BitBtn2, *BitBtn1, *Button1, *BitBtn3, *BitBtn4, *SpeedButton1;
    QMenu *PopupMenu1;

    void AtivarCons();
    void BitBtn1Click(); // Imprimir
    void Button1Click(); // Excel
    void BitBtn3Click(); // Estornar
    void Ttulo1Click();
    void Nota1Click();
    void Fornecedor1Click();
    void DeHoje1Click();

    const QList<BaixaRecebida> &baixas() const { return m_lista; }
    const QList<RecebidoPorTipo> &tipos() const { return m_tipos; }

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    FiltroDeRecebidas filtro() const;
    void mostrarLista();
    void mostrarTipos();
    void linhaAtual();
    void gravarCelula(int linha, int coluna);
    void limparParaAtalho();
    // A shortcut of the grid's menu: the filters cleared, the current row's value put in, the query run.
    void pelaLinha(const std::function<void(const BaixaRecebida &)> &preencher);
    void encherVendedores();
    CabecalhoDeRecebidas cabecalho() const;
    bool podeAlterarObs() const;

    QList<BaixaRecebida> m_lista;
    QList<RecebidoPorTipo> m_tipos;
    bool m_enchendo = false;
};

} // namespace vx::finance::forms
