#pragma once

#include "core/shell/ImportacaoDeNFe.h"
#include "core/util/QtForward.h"
#include "stock/forms/TF_PedsComp.h"
#include "stock/purchasing/NotaDeEntrada.h"
#include "stock/purchasing/RecebimentoDeNota.h"

#include <QWidget>

#include <utility>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class ModeloDosItens;
class TF_NotasFiscaisEntrada;
struct TituloJaLancado;

// "Recebimento de Materiais": a supplier's invoice entered as an entry note
// (header, item lines with costs and prices, instalments, earlier entries).
// The note is one rules object (NotaDeEntrada); the fields and grids only
// show and edit it, and "Concluir" records it in one transaction.
class TF_RecMat : public QWidget, public shell::IRecebimentoDaNFe, public IDestinoDoPedidoDeCompra
{
public:
    explicit TF_RecMat(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_RecMat() override;

    const NotaDeEntrada &Nota() const { return m_nota; }

    // Empties the screen for a new note.
    void PrepararNovaNota();
    // Shows a stored note so that it can be checked and concluded.
    void CarregarTela(int nrreq, int cdemp);
    // A note just recorded from a supplier's XML, on an empty screen, as
    // the import leaves it ("importandoxml").
    void AbrirNotaImportada(int nrreq, int cdemp) override;
    // "Limpar".
    void SpeedButton10Click();
    // "Pedidos de Compra": the list of orders in goods-receipt mode; the
    // chosen order comes in as if its number were typed in "Pedido Compra".
    void PedidosDeCompra();
    void ReceberPedidoDeCompra(int nrreq, int cdemp) override;
    // "Concluir".
    void BitBtn1Click();
    // "OK" of "Duplicata": the instalment plan and the payables of its days.
    void BitBtn4Click();
    void mostrarParcelas();
    // "-" of "Financeiro": the current row of "NOVO PARCELAMENTO" taken off.
    void SpeedButton5Click();
    // "+": adds a product chosen in the lookup.
    void AdicionarProduto();
    // "F7": the current column's value on every line.
    void Button1Click();
    // The bar-code entry.
    void Button2Click(const QString &codigo);
    // The entries list.
    void ExecutarLista();
    // "Importar XML": the import screen in a page of its own; the note it
    // records comes back here to be concluded.
    void btnImportXMLClick();
    bool ImportandoXml() const { return m_importandoxml; }

    // Header exits.
    // "Pedido Compra"; false when the order is refused (the field emptied
    // and focused for another number).
    // Leaving "Pedido Compra": the order read in `empresa` (0: the screen's
    // register company).
    bool DBEdit8Exit(int empresa = 0);
    void DBEdit4Exit();  // "Fornecedor"
    void DBEdit5Exit();  // "Transportadora"
    // "C.F.O.P"; false when the code is not an entry operation (the focus
    // back in the field).
    bool DBEdit7Exit();
    void DBEdit3Exit();  // "Faturar Para"
    void DBEdit2Exit();  // "Déposito Entregue"
    void DBEdit9Exit();  // the totals routine
    void DBEdit29Exit(); // "Mínimo%"
    void DBEdit27Exit(); // "ICMS Notificação%"
    void DBEdit33Exit(); // "Frete%"

    // Posting a line edited in the grid.
    void LancarLinha(int linha, bool modoPreco);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Campo;
    void montarTela();
    void declararTeclas();
    QWidget *paginaCabecalho();
    QWidget *paginaCorpo();
    QWidget *paginaFinanceiro();
    QWidget *paginaEntradas();
    QLineEdit *campo(const QString &nome) const;
    // The field with its "F2" button and, for the supplier and the carrier,
    // the button of the supplier register.
    QHBoxLayout *comBotoes(QLineEdit *e, QWidget *dono);
    void lerCabecalho();
    void mostrarCabecalho();
    void conferirPreRecebimento(const std::optional<NotaEncontrada> &achada);
    bool aoSairDoCampo(const QString &nome);
    void proximoCampo(const QString &nome);
    void mudarPagina(int delta);
    void PageControl1Change(int pagina);
    void recalcularLinhas();
    void selecionarPrimeiraLinha();
    void verificarLista(int linha);
    void mostrarContagem();
    void consultar(const QString &nome, bool pelaTecla = false);
    OpcoesDoCalculo opcoesDoCalculo() const;
    OpcoesDaConclusao opcoesDaConclusao() const;
    AmbienteDoRecebimento ambiente() const;
    void mostrarEntradas();
    void carregarEntradaSelecionada();
    void excluirEntrada();
    // Another area's screen through the registry, modal; `tag` its mode.
    void abrirTela(const QString &classe, const QString &titulo, int tag = -1);
    void aplicarDireitos();
    void CarregaEmpresaFaturamento(const QString &codigo);
    // A transfer or non-moving CFOP: another store's invoice taken over.
    void receberTransferencia();
    // "VENCIMENTOS DO DIA": payables already recorded, editable by their key.
    void mostrarTitulos(const QList<TituloJaLancado> &titulos);

    shell::IContextoDoMenu &m_contexto;
    NotaDeEntrada m_nota;
    ModeloDosItens *m_itens = nullptr;
    QList<EntradaListada> m_entradas;
    FornecedorDaNota m_fornecedor;
    bool m_paginaMudou = false;
    bool m_carregando = false;
    bool m_importandoxml = false;
    bool m_transferida = false;
    int m_transfAutocod = 0, m_transfEmpresa = 0;
    // Made at the first transfer CFOP and shown again afterwards, with the
    // list of its last search.
    TF_NotasFiscaisEntrada *m_notasDeOutraLoja = nullptr;
    Currency m_pFreAtual;
    Currency m_vendaAntes;
    std::pair<QString, QString> m_ultimaSaida;
    Currency m_tribFed, m_pisCofins;
    QList<std::pair<QPushButton *, QLineEdit *>> m_botoesF2;

public:
    QTabWidget *PageControl1 = nullptr;
    QPushButton *SpeedButton10 = nullptr; // "Limpar"
    QPushButton *btPedidosDeCompra = nullptr; // "Pedidos de Compra"
    QPushButton *BitBtn1 = nullptr;       // "Concluir"
    QPushButton *BitBtn2 = nullptr;       // "Fechar"
    QPushButton *btImportarXml = nullptr;
    QPushButton *SpeedButton12 = nullptr; // beside "C.F.O.P": the CFOP register
    QComboBox *cbempcad = nullptr;
    QCheckBox *ChkDataSld = nullptr, *chkNaoConsiderarDescontos = nullptr, *chkPriorizaDesc = nullptr;
    QCheckBox *chkPreRecebimento = nullptr;
    QRadioButton *rbCIF = nullptr, *rbFOB = nullptr;
    QLabel *stfor = nullptr, *stIcms = nullptr, *st_cfop = nullptr, *stempfat = nullptr, *stempent = nullptr,
           *sttrs = nullptr;
    // Items page.
    QTableView *DBGrid1 = nullptr; // lower, editable
    QTableView *DBGrid2 = nullptr; // upper, read-only
    QPushButton *btMenos = nullptr, *btMais = nullptr, *btSaldo = nullptr, *btCadPro = nullptr, *btF7 = nullptr,
                *btBarras = nullptr;
    QCheckBox *custo = nullptr, *venda = nullptr, *margem = nullptr, *precoatac = nullptr, *margematac = nullptr,
              *chkMatUsoEConsumo = nullptr;
    QRadioButton *rbtcusto = nullptr, *rbtminimo = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr;
    QLabel *lbitens = nullptr, *lbMedias = nullptr;
    // Financeiro.
    QLineEdit *edTotalDaNota = nullptr, *pvenc = nullptr, *edConta = nullptr;
    QSpinBox *parcelas = nullptr, *intervalo = nullptr;
    QComboBox *cbpor = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *SpeedButton5 = nullptr;  // "-": an instalment of the new plan taken off
    QPushButton *SpeedButton14 = nullptr; // "F2" beside "Conta" (btF2edConta): the chart of accounts lookup
    QTableWidget *gridPagar = nullptr, *gridJatit = nullptr;
    QCheckBox *Ckpag = nullptr;
    // Entradas.
    QLineEdit *edForEnt = nullptr, *edDe = nullptr, *edAte = nullptr, *edNF = nullptr, *edConhecimento = nullptr;
    QComboBox *cbST = nullptr;
    QRadioButton *rbOrdemEmissao = nullptr, *rbOrdemCliente = nullptr, *rbOrdemNota = nullptr;
    QPushButton *btListar = nullptr, *btItens = nullptr, *btExcluir = nullptr;
    QTableWidget *DBGrid3 = nullptr;
};

} // namespace vx::stock
