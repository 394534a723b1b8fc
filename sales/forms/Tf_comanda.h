#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/comandas/EntradaDaComanda.h"
#include "sales/cash/comandas/FechamentoDaComanda.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "sales/cash/comandas/PagamentoDaComanda.h"
#include "sales/cash/comandas/TDMComanda.h"

#include <QDialog>
#include <QSize>
#include <QFutureWatcher>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace vx {
class Session;
class TT_VENDAS;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Comandas em aberto": the open tabs of the company (page 0), one tab with
// its items, totals and payment panel (page 1) and the item entry (page 2).
// The rules live in sales/cash/comandas; the screen turns keys into calls.
class Tf_comanda final : public QDialog, public DialogosDoPagamento
{
    Q_OBJECT
public:
    explicit Tf_comanda(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_comanda() override;

    // Order mode (true) issues the fiscal document at the closing; tab mode prints the order.
    bool Pedido = false;

    // The counter's way in: its open register (CODABE; 0 when it has none,
    // and the user's open register is looked up) and the mode set
    // beforehand. Shown modally; an error that escapes the window is
    // swallowed here.
    int execute(int caixa);
    // Every modal showing leaves its trace in the application log.
    int exec() override;
    // The customer of a new tab: the telephone lookup when the program has
    // it, the walk-in consumer otherwise.
    std::function<int(int atual)> EscolherCliente;
    // The note of a completed row (Tf_obsitem) and the complements of a
    // product that opens them; none when empty.
    std::function<QString()> PedirObservacao;
    std::function<QList<ComplementoDaEntrada>(const LinhaDaEntrada &)> EscolherComplementos;
    // The station's receipt printer of the slips and dispatches.
    std::shared_ptr<IImpressoraDaEstacao> Impressora;

    // Page 0
    QLineEdit *edtPesqCom;
    QPushButton *SpeedButton1, *btnComanda, *SpeedButton4;
    QTableWidget *DBGrid2;
    QLabel *LbTotCom, *abertura, *motorista, *bairro, *saida, *obs, *pnRecebido, *pnPendente;
    QWidget *pnValores;  // "Recebido: R$" and "Pendente: R$", shown while the list has tabs
    // Page 1
    QLabel *lbcli, *lbNrComan, *lbtotal, *lbTxEntrega, *lbTotalFinal, *lbtroco, *lbitcom;
    // "Troco:" and the change, shown where the company controls the dispatch.
    QWidget *Panel30;
    QLabel *DBText1;  // the note of the selected item
    QLabel *DBText3;  // the attendant of the selected item
    QTableWidget *DBGrid3;
    QPushButton *btnFechar, *btnImprimir, *btnVoltar, *BitBtn1, *btnexcluir;
    // "COMANDA" (the mode, Ctrl+S) and "CPF NA NOTA".
    QMenu *PopupMenu1;
    QWidget *pnlPagto;
    // The item grid's panel: the grid's columns are fitted to it when the
    // payment panel opens at its right.
    QWidget *pnlItens;
    QLabel *lbRecebido, *pnlValorDoTroco;
    QLabel *Image1;  // the theme's tab-screen picture
    QComboBox *cmbModalidade;
    QLineEdit *edtValor;
    QTableWidget *scbPgComanda;
    // Page 2
    QLineEdit *edtpesq, *DBEdit1, *DBEdit2;
    QComboBox *CBAtende;
    QTableWidget *DBGrid1;
    QLabel *lbitens;
    QLabel *lbTotIt;  // quantity × price of the row being typed
    QLabel *DBText2;  // the note of the entered row in hand
    QPushButton *btnConfirmar;
    // All pages: company, date, user, terminal and version.
    QStatusBar *stb_menu;

    int pagina() const;
    const EntradaDaComanda &entrada() const { return m_entrada; }
    const std::optional<Comanda> &comandaAtual() const { return m_comanda; }

    void SpeedButton1Click();
    void btnComandaClick();
    void btnVoltarClick();
    void btnFecharClick();
    void btnImprimirClick();
    void btnConfirmarClick();
    void btnexcluirClick();
    void BitBtn1Click();
    void Comanta1Click();
    // Paints the mode's colour (secondary: order mode, primary: tab mode)
    // and sets the mode; the screen applies the caller's mode when shown.
    void AplicaCoresDoModo(bool pedido);
    // The CPF on the invoice of the sale the tab becomes.
    void CPFNANOTA1Click();
    // The appointment agenda, with the refresh timer held while it is open.
    void SpeedButton4Click();
    bool atualizacaoLigada() const;
    // The layout by the size of the screen: scaled by its height / 600, the
    // height the screen was drawn for, then by at most one of the variants
    // for 1280 × 800, 1024 × 768 and any screen 1440 wide. Called when the
    // form is created with the screen it opens on.
    void AjustaFormATela(QSize tela);
    // The item grid's columns in proportion to their widths over a screen
    // `larguraDaTela` wide less two vertical scroll bars, the last one a
    // scroll bar narrower. Done when an opened tab's page is entered.
    void AjustaColunasDosItens(int larguraDaTela);
    // The one-second refresh timer: every fifth tick an idle list is read
    // again off the user-interface thread.
    void Timer1Timer();

    // DialogosDoPagamento
    bool LiberarTipoDePagamento(const TipoDePagamento &tipo) override;
    std::optional<int> QuantidadeDeParcelas(const TipoDePagamento &tipo, Currency valor) override;
    Currency ReceberPix(const TipoDePagamento &tipo, Currency valor) override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void mostrarPagina(int p);
    void carregarItensDaComanda();
    void selecionarNaLista();
    void pesquisarProduto();
    void tomarProduto();
    void completarLinha();
    void atualizarEntrada();
    // The entry grid in search mode (light blue, the search results) or
    // showing the entered rows (white).
    void modoDePesquisa(bool pesquisa);
    void totalDaLinhaPendente();
    void entrarValor();
    void escNoPagamento(bool comTitulos);
    void finalizar();
    // The closing's steps after its commit, in their order.
    void depoisDoFechamento(qint64 nrven);
    void ImprimirRecibo(const TT_VENDAS &venda);
    ContextoDoFechamento contextoDoFechamento() const;
    Session &sessao();
    bool listaOciosa() const;
    void mostrarLista(const QList<ComandaDaLista> &lista);
    void atualizacaoConcluida();

    shell::IContextoDoMenu &m_contexto;
    QStackedWidget *m_paginas;
    QTimer *m_timer;
    int m_intervalo = 0;
    std::unique_ptr<TDMComanda> m_dm;
    std::optional<Comanda> m_comanda;       // the tab on page 1 (none for a new tab before its launch)
    QString m_nrComanda;
    int m_codcli = 0, m_empcli = 0;
    QString m_nomecli;
    QList<Comanda> m_lista;
    EntradaDaComanda m_entrada;
    QList<ProdutoPesquisado> m_pesquisa;
    std::optional<LinhaDaEntrada> m_pendente;
    QString m_pesqAnt;
    QList<TipoDePagamento> m_tipos;
    std::unique_ptr<PagamentoDaComanda> m_pagamento;
    QString m_idDaVenda;
    QList<QWidget *> m_coresDoModo;  // the captions that take the mode's colour
    QString m_cpf;  // typed through "CPF NA NOTA", digits; empty when none
    int m_caixa = 0;
    int m_caixaDoChamador = 0;  // the register execute was given
    struct AtualizacaoDaLista
    {
        QList<ComandaDaLista> lista;
        QString erro;
    };
    // Declared last: the pool's thread ends (waiting for a running refresh)
    // before the members the refresh's result reaches go.
    QFutureWatcher<AtualizacaoDaLista> m_atualizacao;
    QThreadPool m_poolDaAtualizacao;
};

} // namespace vx::sales
