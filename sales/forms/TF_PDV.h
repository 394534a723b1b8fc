#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/CreditoDaTroca.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/ImagemDoProduto.h"
#include "sales/counter/PagamentoDoPdv.h"
#include "sales/counter/VendaDoPdv.h"
#include "sales/cash/RegistroDeCaixa.h"
#include "sales/forms/TF_CancItemOuCupom.h"

#include <QDialog>
#include <QHash>

#include <memory>
#include <optional>

namespace vx {
class TT_VENDAS;
}

namespace vx::nfe {
class PainelDaContingencia;
class TVIVoNFe;
class TVIVoNFeDANFCEFR;
}

namespace vx {
class TT_VENDAS;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class BalcaoDoPdv;
struct ComandoDoPdv;
class ConsultasDoPdv;
class TCustomListBox;

// The sales counter: full screen, driven by the keyboard. The sale in
// progress and its rules live in plain objects (VendaDoPdv, BalcaoDoPdv,
// PagamentoDoPdv); the labels only show them.
class TF_PDV : public QDialog, public DialogosDoPagamento
{
    Q_OBJECT
public:
    TF_PDV(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_PDV() override;

    // False when the counter cannot open (no "cfl.sys", no register): the
    // reason was shown and the dialog closes as soon as it is shown.
    bool pronto() const { return m_pronto; }
    VendaDoPdv &venda() { return m_venda; }
    const PagamentoDoPdv &pagamento() const { return *m_pagamento; }
    QAction *comando(const QString &nome) const { return m_comandos.value(nome); }

    void FormShow();
    void limpaControles();
    void ProcessarPesquisa();
    void FINALIZAR1Click();
    void EdtPagarEnter();
    void SairDoPagamento();
    // The document chosen before the save, issued for the sale now saved.
    void EmitirDocumentoFiscal(qint64 nrven, TF_CancItemOuCupom &escolha, TF_CancItemOuCupom::Documento documento);
    // The sale as the fiscal-document chooser reads it before the save.
    TT_VENDAS VendaAEscolher() const;
    // Out of payment entry, the payments dropped, back to the items.
    void VoltarAosItens();
    // The loose receipt after a sale (the company prints one at the register).
    void imprimir_recibo(qint64 nrven);
    // The ticket of a sale saved in ticket mode, without a print dialog.
    void ImprimirFicha(qint64 nrven, qint64 ficha);
    // The order slip in 40 columns through the print dialog ("imprimir o Pedido?").
    void ImprimirPedido(qint64 nrven);
    // The separation and requisitions for the expedition printers, when the
    // company has one: a sale recorded now, or an order whose payment
    // condition asks for it.
    void ImprimirExpedicao(qint64 nrven, bool gravadaAgora);
    // The separation lists of a sale without a fiscal document, each on the
    // separation printer of its product group.
    void ImprimirSeparacao(qint64 nrven);
    // The sale's titles tied to the fiscal document issued for it.
    void VincularTitulosDaVenda(qint64 nrven);
    void DE1Click();
    void btnCancelarItemClick();
    // Leaving the item-cancel box: the line typed is shown before it is cancelled.
    bool edtItemCancelarExit();
    bool LocalizarItemParaCancelar(int indice);
    void FecharCancelamentoDeItem();
    // A right click on either mark beside it shows or hides the customer
    // and salesperson panel.
    void Shape1ContextPopup();
    // The second status panel: "Caixa Livre" with no line, "Documento em
    // Emissão" with lines; only for a user who sells wholesale orders.
    void ITEM1Click();
    // The payments of the exchange sale on the screen become the customer's
    // credit with its document; the exchange panel closes and the counter
    // starts a new sale.
    void gerarCredito();
    // Asks first ("Não" by default); the counter then starts a new sale.
    void LIMPARTELA1Click();
    // Enter: a new sale on the screen (an exchange pre-sale stays), and the
    // interrupted sale's file is gone.
    void Edit1KeyPress(QChar tecla);
    // The product sold last, with its group, counted in the running
    // commission sums.
    void CalcularComissao();
    const ComissoesDoPdv &comissoes() const { return m_comissoes; }
    // The cheque entry for this sale's order: a cheque of type "V" of the
    // customer for `valor`, its balance the amount paid at the counter.
    void CadCheque(const QString &pedido, const QString &empresaDoPedido, const QString &diferenca,
                   const QString &valor, const QString &conta, const QString &cliente, const QString &empresaDoCliente);
    // A text printout straight to the company's counter printer; true when
    // it got it.
    bool EnviarImpressaoPedido(const QStringList &texto);
    // The 80-column order printout ("I") of order `pedido` on the counter
    // printer; the order counts as printed only when it was.
    bool ImprimirPedidos(const QString &Tipo, const QString &pedido);
    // Ctrl+U: the interrupted sale's file back on the screen, once asked.
    void RECUPERARLTIMAVENDA1Click();
    void CAN1Click();
    void CPFNANOTA1Click();
    void AXADEENTREGA1Click();
    void VENDASEMCUPOM1Click();
    void CLIENTE1Click();
    void DES1Click();
    void LerPeso1Click();
    void PREODEATACADO1Click();
    // F2, "PEDIDO": an order of the sales desk chosen in the order lookup
    // is imported; an exchange pre-sale goes to the exchange panel.
    void PEDIDO1Click();
    // The customer's open orders grouped into one sale.
    void AgruparPedidosemAberto1Click();
    void importarpedido(qint64 autocod);
    // F8: a quote chosen in the quote picker becomes the sale.
    void IMPORTARDOORAMENTO1Click();
    // Ctrl+N: the invoice screen for the sale, never for the anonymous consumer.
    void NotaFiscalEletrnica1Click();
    // Ctrl+F: the operator closing of the counter's register; the counter
    // closes when the register did.
    void FECHAMENTO1Click();
    // Ctrl+E: the movements of the counter's register since it opened.
    void CONFERNCIA1Click();
    // Ctrl+B: a receivable title chosen in TF_BaixarTit is paid here.
    void BOLETO1Click();
    void AbrirPagamentoDeTitulo();
    // The company's and the configuration's fiscal settings into the
    // counter's fiscal component and DANFC-e report, and the terminal's
    // DANFC-e fields into the main form's.
    void LerConfiguracao();
    const nfe::TVIVoNFe &VIVoNFe1() const { return *m_nfe; }
    const nfe::TVIVoNFeDANFCEFR &VIVoNFeDANFCEFR1() const { return *m_danfce; }
    // The customer of the sale, with its credit.
    void DefinirCliente(int cdcli);
    // The counter is laid out for a screen 600 pixels high: scaled by the
    // screen's height, then for a screen 1024 wide, 1280 × 800 or 1440 wide
    // by the width it was laid out for there (1360, 1420, 1600). The fonts
    // and the placed controls take the scale; the window takes the screen's
    // size and keeps its full-screen state.
    void AjustarATela(QSize monitor);
    void AplicaDireitosNoMenuDoPDV();
    bool DireitoDoComando(const ComandoDoPdv &c) const;
    bool modoFiscal() const;
    // What the sale's NFC-e needs is in the registers; otherwise the
    // cashier is told what is missing.
    bool documentoFiscalPronto();
    // An exchange pre-sale loaded by the order import: its panel replaces
    // the counter until "Efetivar" or "Cancelar".
    void ExibirTroca(const TT_VENDAS &pedido);
    void BitBtn3Click();
    void BitBtn4Click();
    void ConsultaroStatusdoServico1Click();
    // Saves the memo's lines as "temp.xml" in the Vendrix home and shows
    // that file, read-only, in the view.
    void LoadXML(QPlainTextEdit *memo, QTextBrowser *navegador);

    QFrame *Panel3 = nullptr, *pnFluxoStatus = nullptr, *Panel6 = nullptr, *Panel9 = nullptr, *Panel12 = nullptr,
           *Shape1 = nullptr, *Shape2 = nullptr;
    nfe::PainelDaContingencia *pnlContingencia = nullptr;
    QLineEdit *edtPesquisar = nullptr, *EdtPagar = nullptr, *edtItemCancelar = nullptr;
    QLabel *Label43 = nullptr, *Label40 = nullptr, *lbsubtotal = nullptr, *lbdesconto = nullptr,
           *lbTaxaEntrega = nullptr, *lbTotalPagar = nullptr, *lbtotitens = nullptr, *lbultimoItem = nullptr,
           *Label4 = nullptr, *lbNomeCli = nullptr, *lbCodcli = nullptr, *lbcpfcnpj = nullptr, *lbdoc = nullptr,
           *lbVendedor = nullptr, *NrCaixa = nullptr, *lbfantasia = nullptr, *pnlValorDoTroco = nullptr,
           *lblPedido = nullptr, *lbproduto = nullptr, *Image2 = nullptr, *lbDataeHora = nullptr;
    QStackedWidget *vistas = nullptr;
    QWidget *pnlCaixaLivre = nullptr, *pnlItens = nullptr, *pnlPagamentos = nullptr;
    QComboBox *cmbModalidade = nullptr;
    TCustomListBox *scbItens = nullptr, *scbPagamentos = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QWidget *pnlCaixa = nullptr, *pnlTroca = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    QPushButton *btnCancelarItem = nullptr;
    QToolButton *SpeedButton1 = nullptr; // closes the counter
    QLabel *Image1 = nullptr;  // the counter's logo (the theme's LogoCaixa)
    QStatusBar *StatusBar1 = nullptr;
    // The text of status panel `indice` (0: support contact, 4: NF-e version and environment).
    QString painelDeStatus(int indice) const;
    QLabel *lblNrVenda = nullptr;
    // Set by the CPF prompt when it was left with Esc.
    bool TeclouEsc = false;
    // The printer mode and the printer of "cfl.sys" (lines 1 and 2).
    QString ModoImpressora, impressora;
    // The number of the exchanged order of an exchange pre-sale.
    QString PedidoOriginalDaTroca;
    // A CA file the authority's certificate is checked against, besides the
    // system's (the status query).
    QString arquivoCA;
    // The ticket's printer; empty: the default one; a name ending in ".pdf":
    // that file instead.
    QString destinoDaFicha;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    // The payment entry's questions: the supervisor, the instalments, the PIX window.
    bool LiberarTipoDePagamento(const TipoDePagamento &tipo) override;
    std::optional<int> QuantidadeDeParcelas(const TipoDePagamento &tipo, Currency valor) override;
    Currency ReceberPix(const TipoDePagamento &tipo, Currency valor) override;

private:

    void montarTela();
    void montarMenu();
    void montarTroca();
    void executar(const QString &nome);
    void atualizarTotais();
    void mostrarVista(QWidget *vista);
    // The supervisor release of a mode, through the shared release dialog.
    bool liberar(int modo, const QString &caption);
    // A screen of another area, through the registry.
    // "Comandas em aberto", opened by Enter on an empty search.
    void abrirComandas();
    void abrirTela(const QString &classe, const QString &caption);
    void finalizarVenda(bool efetivar);
    // The counter's register as recorded; none after saying why.
    std::optional<CaixaRegistrado> caixaDoPdv();
    void restaurarVenda();
    TipoDePagamento tipoEscolhido() const;
    ContextoDaGravacao contextoDaGravacao(bool efetivar);
    void avisar(const QString &mensagem, bool piscar);
    void ExibirImagemProduto(const QString &locfotitem);
    void ExibirImagemPadrao();

    shell::IContextoDoMenu &m_contexto;
    VendaDoPdv m_venda;
    std::unique_ptr<ConsultasDoPdv> m_consultas;
    std::unique_ptr<BalcaoDoPdv> m_balcao;
    std::unique_ptr<PagamentoDoPdv> m_pagamento;
    ArquivoDeItens m_arquivo;
    // The id of the sale on the screen, kept from its first press of
    // finishing until it is written or abandoned: a press after a failure
    // whose outcome the terminal never heard sends the same sale again,
    // and the database then answers it was written instead of writing it twice.
    QString m_idDaVenda;
    QHash<QString, QAction *> m_comandos;
    CarregadorDeImagem m_imagens;
    QList<TipoDePagamento> m_tipos;
    int m_caixa = 0;
    int m_cliente = 0, m_empcli = 0;
    // The delivery address of the customer found by phone (T_ENDENT).
    EnderecoDeEntrega m_enderecoDeEntrega;
    QString m_nomeDoCliente;
    bool m_consumidorPadrao = true;
    // The cashier gave this sale's CPF or CNPJ (F5, or F1's prompt): kept
    // until the sale ends or the customer changes, and not asked again.
    bool m_documentoInformado = false;
    Currency m_saldo;
    bool m_pronto = false;
    // Shown and not hidden since by the program: a window restored from
    // the task bar is shown again, and keeps the sale in progress.
    bool m_naTela = false;
    bool m_emPagamento = false;
    // The item-cancel box is being left: a message shown then takes the
    // focus from it again without a second lookup.
    bool m_localizandoItem = false;
    // The payment condition a counter sale takes: the lowest condition whose
    // description holds "A Vista", read when the counter is shown.
    int m_condicaoAVista = 0;
    EfetivacaoDaTroca::Dados m_troca;
    ComissoesDoPdv m_comissoes;
    // The status query running on a worker; set until its answer is shown.
    std::shared_ptr<nfe::TVIVoNFe> m_consultaDeStatus;
    std::unique_ptr<nfe::TVIVoNFe> m_nfe;
    std::unique_ptr<nfe::TVIVoNFeDANFCEFR> m_danfce;
};

} // namespace vx::sales
