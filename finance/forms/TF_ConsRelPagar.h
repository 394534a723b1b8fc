#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/ConsultaDePagar.h"
#include "finance/payables/RelatoriosDePagar.h"

#include <functional>

namespace vx::finance::forms {

// "Consulta de Contas a Pagar": the payable titles of a period under the
// filters, a page of rows at a time with the totals of the whole query,
// and the summaries by supplier, by due date and by expense account. From
// the list a title is settled, edited, cancelled, deleted (without
// payments, with the right), its entry invoice opened, and its instalment,
// account and invoice corrected in the grid; the supplier's phone, the
// carrier, the charges, the paid amount and the remark are typed over in the
// list and its printout only.
class TF_ConsRelPagar final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit TF_ConsRelPagar(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbemp, *cbempcad, *cbcta;
    QLineEdit *cbfor, *nota, *tit, *obs, *ini, *fin;
    QLabel *rotuloFornecedor, *rotuloDespesa; // a click runs the query
    QLabel *lbfor, *princ, *pago, *saldo, *lbobs, *StaticText3, *StaticText7, *StaticText9, *StaticText11;
    QCheckBox *CheckBox1, *CheckBox2, *CK_Quitados, *stCancel, *cbimpobs;
    QList<QRadioButton *> RadioGroup1; // Emis, Ven, Bco, For, Reg, Título
    QTabWidget *PageControl1;
    QTableWidget *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9, *itnfe,
        *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QMenu *PopupMenu1;

    // The bar-code question ("Capturar"); tests answer it.
    std::function<std::optional<QString>()> capturarCodigo;
    // How the opened screens are shown (modal by default); tests replace it.
    std::function<void(QDialog &)> mostrarTela;

    void PageControl1Change();
    void BitBtn1Click();
    void BitBtn3Click();  // Baixar
    void BitBtn4Click();  // Excluir
    void BitBtn5Click();  // Alterar
    void BitBtn6Click();  // Imprimir
    void BitBtn7Click();  // bar code
    void BitBtn9Click();  // Cancelar
    void itnfeClick();
    void deslocarMes(int meses);
    void cbforExit();
    void titExit();
    void notaExit();
    void removerLinhaDaLista();
    void pelaLinha(int atalho); // 0 Pelo Título, 1 Pela Nota, 2 Fornecedor, 3 De Hoje

    const QList<LinhaDePagar> &linhas() const { return m_linhas; }
    const TotaisDePagar &totais() const { return m_totais; }
    const QList<ContaDoResumo> &contas() const { return m_contas; }
    bool haMaisLinhas() const;
    void CarregarMaisLinhas();

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    FiltroDePagar filtro() const;
    void consultarGeral();
    void mostrarLinhas(int desde);
    void mostrarTotais();
    void linhaAtual();
    void gravarCelula(int linha, int coluna);
    void alterarNaLista(int linha, int coluna);
    void mostrarLinha(int linha);
    void limpar(bool periodo, bool titulo, bool nota, bool fornecedor, bool observacao);
    void irPara(int autocod);
    CabecalhoDePagar cabecalho() const;
    void pesquisarFornecedor();
    // The name of the supplier in "Fornecedor" under "Empresa Cad:" shown
    // beside it (blank when there is none); true when there is one.
    bool nomearFornecedor();
    // "Empresa Cad:" on the register company of a supplier taken from a
    // row, so the query lists that supplier and not another one under the
    // same code in the company chosen before (0 leaves it as it is).
    void escolherEmpresaCad(int empfor);
    int linhaEscolhida() const;
    FiltroDePagar::Ordem ordemMarcada() const;
    // The active page's list emptied, as when its query cannot run.
    void fecharPagina();
    // "Empresa" refilled keeping its choice; "Despesa" refilled on its blank.
    void recarregarEmpresas();
    void recarregarContas();

    QList<LinhaDePagar> m_linhas;
    QList<ResumoDeFornecedor> m_fornecedores;
    QList<ResumoDoDia> m_dias;
    QList<ContaDoResumo> m_contas;
    FiltroDePagar m_filtro;
    // What the title list was read under: its other rows are read under it
    // still, whatever a summary page was queried with since.
    FiltroDePagar m_filtroDaLista;
    // The grouping of the analytic printout: "Ordem" at print time, where
    // "Reg" and "Título" keep the one last printed (the due date at first).
    FiltroDePagar::Ordem m_grupoDoAnalitico = FiltroDePagar::Ordem::Vencimento;
    QDate m_base;
    TotaisDePagar m_totaisDaConsulta, m_removidas, m_totais;
    // What the rows typed over in the list no longer count (never titles).
    TotaisDePagar m_alteradas;
    qint64 m_totalDaConsulta = 0;
    QString m_codcta;
    bool m_enchendo = false;
    PaginasDaLista<LinhaDePagar> m_paginas;
};

} // namespace vx::finance::forms
