#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/AcoesNosTitulos.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/RecibosDaConsulta.h"
#include "finance/receivables/ResumosDeReceber.h"

#include <QDialog>
#include <QFuture>
#include <QVariantMap>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Contas a Receber": finds receivable titles by the filter panel, shows
// what each owes at the server's date (a page at a time, the totals of the
// whole query under the list), the summary tabs with their charts, acts on
// the titles, prints the tab's report, runs the receipts and mails them.
// With Tag 5 (property "Tag") it opens with "Quitados" checked and the
// title number of property "titulo" in "Título".
class Tf_ConsRelCtaRec final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsRelCtaRec(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_ConsRelCtaRec() override;

    // Rows fetched per page of the title list.
    static constexpr int TamanhoDaPagina = 200;

    QComboBox *cbemp, *cbempcad, *cbven, *cbconta, *cdtpg, *cbban, *_ord;
    QLineEdit *editobs, *ini, *fin, *vlini, *vlfin, *nosso, *tit, *nota, *edtPedido, *Edit1;
    QCheckBox *CheckBox1, *CheckBox6, *fat, *ped, *quitados, *cancelados, *cbentregue, *chkNaoEnviados, *CheckBox4,
        *detalhe, *chkAgrupaVencimento, *chkImprimerecibo, *chkMostrarQuitados,
        *CheckBox5;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *BitBtn1, *BitBtn5, *BitBtn6, *BitBtn7, *btncancelar, *BitBtn4, *BitBtn9, *Boletos, *ItsNFS,
        *SpeedButton2, *SpeedButton3, *SpeedButton4, *azs, *BitBtn10, *Fechar;
    QTabWidget *PageControl1;
    QTableWidget *DBGrid1, *gridTC, *gridVen, *gridMes, *gridDia, *gridCli, *gridPor;
    // The value boxes under the list and those of the other tabs.
    QLabel *lbNormal, *lbPorConta, *lbCalculado, *lbTitulos, *lbCancelados, *lbRecebido;
    QLabel *lbdatabase, *lbdata, *lbmctit, *lbCancelamento, *lbReajuste;
    QLabel *lbTCReceber, *lbTCRecebido, *lbTCCheques, *lbResumoTitulos, *lbResumoNormal, *lbResumoClientes;
    QLabel *lblResumoTitulos = nullptr, *lblResumoClientes = nullptr;
    QProgressBar *progresso;

Q_SIGNALS:
    // A receipt run ended (its message shown); its mails went on a worker.
    void reciboEmLoteConcluido();

public:

    // The answers the screen asks for (input boxes); tests replace it.
    Pergunta perguntar;

    const QList<LinhaDaConsulta> &linhas() const { return m_linhas; }
    // The marked titles (AUTOCOD) in the order the user marked them.
    QList<int> marcasNaOrdem() const;
    const TotaisDaConsulta &totais() const { return m_totais; }
    // Rows loaded so far and rows the query holds.
    bool haMaisLinhas() const { return m_paginas.haMais(); }

    void BitBtn1Click();   // Consultar
    void BitBtn5Click();   // Baixar
    void BitBtn6Click();   // Prorrogar
    void BitBtn7Click();   // Alterar
    void btncancelarClick();
    void BitBtn4Click();   // Imprimir
    void BitBtn9Click();   // Excel
    void SpeedButton4Click(); // "-": the current row out of the list
    void DeslocarMes(int meses);
    void CarregarMaisLinhas();
    void Reajustar();      // F3
    void NovoValor();      // F4
    void TrocarPortador(); // F8
    void MostrarCancelamento(); // Space
    void Grafico();        // the chart of the "Vendedor" or "Mensal" tab
    void ItsNFSClick();
    // The grid's pop-up: "Pelo Título", "Pelo Cliente", and by the rights
    // "Cadastro de Clientes" and "Incluir Título a Receber".
    QMenu *MenuDaGrade();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void declararTeclas();
    FiltroDaConsulta filtro() const;
    void consultarAba();
    void esvaziarAba();
    void fecharLista();
    void consultarTitulos();
    void consultarTitulosECheques();
    void consultarResumo(TipoDeResumo tipo);
    void mostrarLinhas(int desde);
    void mostrarTotais();
    void linhaAtual();
    void editarCelula(int linha, int coluna);
    void habilitarPelosDireitos();
    int linhaCorrente() const;
    QList<TituloSelecionado> selecionados() const;
    AcoesNosTitulos acoes();
    // F3 and F4: the question, then the batch action with the typed amount.
    void reajuste(const QString &titulo, const QString &rotulo, const QString &caixa,
                  ResultadoDoLote (AcoesNosTitulos::*acao)(const QList<TituloSelecionado> &, Currency));
    // A screen of the registry, its properties set, shown modally; false
    // (and the user told) when the program has no such screen.
    bool abrirTela(const QString &classe, const QString &caption, const QVariantMap &propriedades = {},
                   const QString &titulo = {});
    void depoisDoLote(const ResultadoDoLote &r, const QString &mensagem);
    QString rotuloDaEmpresa();
    QString periodo(const QString &separador) const;
    void relatorioDetalhado();
    void reciboEmLote();
    void ImprimirRecibo(const LinhaDaConsulta &l);
    // The company's sending account for the receipts; none when it has no
    // server or login.
    struct ContaDosRecibos
    {
        RemetenteDoRecibo remetente;
        TEmail conta;
        QString apelido, deemp, ca;
    };
    std::optional<ContaDosRecibos> ContaDeEnvioDosRecibos();
    QTableWidget *gradeDaAba() const;

    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDaConsulta> m_linhas;
    QList<int> m_ordemDasMarcas; // AUTOCOD, first marked first
    TotaisDaConsulta m_totais, m_totaisDaConsulta, m_removidas;
    QList<LinhaDaConsulta> m_tiradas; // rows taken out of the list with "-"
    TitulosECheques m_tc;
    TabelaDeResumo m_resumo;
    FiltroDaConsulta m_filtro;
    // The filter the title list was read with: its later pages are read with
    // it, whatever another tab or box has queried since.
    FiltroDaConsulta m_filtroDaLista;
    QDate m_base;
    bool m_imprimindo = false;
    bool m_preenchendo = false;
    bool m_consultandoCliente = false;
    QString m_ultimoArquivoDeRecibo;
    // The receipt run's mails, sent on a worker; the screen waits for them
    // before it goes.
    QFuture<QStringList> m_envioDosRecibos;
    PaginasDaLista<LinhaDaConsulta> m_paginas;
};

} // namespace vx::finance::forms
