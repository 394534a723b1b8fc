#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/orders/consultation/ClausulaDaConsulta.h"
#include "sales/orders/consultation/ConsultaDePedidos.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

class ModeloDaConsultaDePedidos;

// "Consulta Geral de Pedidos", in the main form's tab "Consulta de Vendas":
// the filter bar, the options that run the consultation again, the grid of
// orders read a page at a time on a worker, the figures of the whole
// consulted set from one aggregate, and the selected order's details.
class Tf_ConsFaturamento final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TamanhoDaPagina = 200;

    Tf_ConsFaturamento(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_ConsFaturamento() override;

    void BitBtn1Click(); // "Consultar"
    void BitBtn7Click(); // "&Fechar"
    void CarregarDetalhesDoPedido();
    void BitBtn6Click(); // "&Relatório"
    void BitBtn2Click(); // "&Excel": every row of the consultation, read to the end first
    // The quick filters of the grid's menu that consult again.
    enum class FiltroRapido { DeHoje, DoMotorista, DoCliente, DoVendedor, DaCondPagto, DoTipoPagto, DoRomaneio, SemRomaneio };
    void AplicarFiltroRapido(FiltroRapido filtro);

    // The actions on the selected order: the grid's keys (Enter authorises
    // a sale waiting for it, F1 address, F4 reason of the cancellation, F5
    // items, F6 referrer, F8 long note) and the buttons below it.
    bool TeclaNaGrade(int tecla);
    void AutorizarVenda();
    void AlterarIndicador();     // F6
    void DefinirEntregador();    // "Definir Entregador"
    void AgendarPosVenda();      // "Agendar Pós-Venda"
    void MostrarItens();         // F5
    void EmitirBoleto();         // "&Boleto"
    void btnRomaneioClick();     // "Imprimir Romaneio Simples"
    void StLucroRealClick();     // the real profit of the consulted orders, for administrators
    void SpeedButton2Click();    // the attendance chart
    void BitBtn9Click();         // "REF (F3)"
    void BitBtn4Click();         // "2ª &Via": the order printed again in the terminal's mode
    void BitBtn8Click();         // "Imprimir Separação"
    // The grid menu's "Gerar Nota Fiscal": the order's payload to the
    // invoice issuing on a worker; a refusal is shown, an invoice refreshes
    // the list on the same order.
    void GerarNotaFiscalDoPedidoClick();

    consulta::FiltroDaConsulta filtro() const;
    consulta::UsuarioDaConsulta usuario() const;
    ModeloDaConsultaDePedidos &modelo() const { return *m_modelo; }
    // True once the last consultation's first page and figures arrived.
    bool CarregamentoFinalizado() const { return m_paginaLida && m_totaisLidos; }

    QComboBox *cbemp = nullptr;
    QLineEdit *ini = nullptr;
    QLineEdit *fin = nullptr;
    QComboBox *tipoData = nullptr;
    QLineEdit *ped = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QComboBox *st = nullptr;
    QComboBox *cbindic = nullptr;
    QLineEdit *ordcomp = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "F2": the customer lookup
    QLabel *lb_cli = nullptr;
    QComboBox *cbempcad = nullptr;
    QLabel *Label21 = nullptr; // "Obra", "Dest." in recyclables mode
    QLineEdit *cdobra = nullptr;
    QComboBox *cond = nullptr;
    QComboBox *cbcidade = nullptr;
    QComboBox *cbent = nullptr;
    QLineEdit *item = nullptr;
    QComboBox *cbven = nullptr;
    QComboBox *tipo = nullptr;
    QComboBox *cbatend = nullptr;
    QLineEdit *edtMotorista = nullptr;
    QPushButton *SpeedButton4 = nullptr; // "F2": the driver lookup
    QPushButton *BitBtn1 = nullptr;
    QRadioButton *ordemPedido = nullptr, *ordemCliente = nullptr, *ordemVendedor = nullptr; // RadioGroup1
    QRadioButton *tipoAmbas = nullptr, *tipoVendas = nullptr, *tipoTrocas = nullptr;        // rdgTipo
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QCheckBox *Ncomissionados = nullptr;
    QCheckBox *cbcupon = nullptr;
    QCheckBox *cbnfs = nullptr;
    QCheckBox *cbentregue = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QCheckBox *chkPorNomeDaComanda = nullptr;
    QCheckBox *chkSomarVendedorLoja = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLabel *nrpeds = nullptr;
    QLabel *StaticText2 = nullptr; // "Em aberto"
    QLabel *StaticText3 = nullptr; // "Efetivados"
    QLabel *StaticText4 = nullptr; // "Cancelados"
    QLabel *StaticText6 = nullptr; // "Desc. Agrup."
    QLabel *StaticText1 = nullptr; // "Total"
    QLabel *Label19 = nullptr;     // "LR"
    QLabel *StLucroReal = nullptr;
    QLabel *StTckMed = nullptr;
    QLabel *stSubTotal = nullptr, *stTotalDesc = nullptr, *stTotalDrc = nullptr;
    QLabel *LbRuim = nullptr, *LbRegular = nullptr, *LbBom = nullptr, *LBMuitoBom = nullptr, *LbExcelente = nullptr,
           *LbNaoOp = nullptr;
    QLabel *Label23 = nullptr, *StaticText8 = nullptr, *drc = nullptr, *TotalDRC = nullptr;
    QLabel *lbobs = nullptr, *Label15 = nullptr, *lbend = nullptr, *lbref = nullptr;
    QLabel *StaticText7 = nullptr; // "Itens Pendentes"
    QPushButton *SpeedButton3 = nullptr; // "Pagamentos"
    QPushButton *BitBtn3 = nullptr;      // "F5 - Itens"
    QPushButton *BitBtn10 = nullptr;     // "F6": the referrer
    QPushButton *BitBtn12 = nullptr;     // "Agendar Pós-Venda"
    QPushButton *BitBtn5 = nullptr;      // "&Boleto"
    QPushButton *btnRomaneio = nullptr;  // "Imprimir Romaneio Simples"
    QPushButton *SpeedButton2 = nullptr; // the attendance chart
    QPushButton *BitBtn9 = nullptr;      // "REF (F3)": the order's references
    QPushButton *BitBtn4 = nullptr;      // "2ª &Via"
    QPushButton *BitBtn8 = nullptr;      // "Imprimir Separação"
    QPushButton *SpeedButton10 = nullptr; // the customer's equipment
    QPushButton *btnMotorista = nullptr;
    QPushButton *BitBtn11 = nullptr;
    QPushButton *btngerar = nullptr;
    QPushButton *BitBtn7 = nullptr;
    QPushButton *BitBtn6 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QCheckBox *chkRes = nullptr;
    QCheckBox *chkImpOs = nullptr; // the graphic second copy as a service order
    QTableView *DBGrid1 = nullptr;
    QMenu *pm = nullptr;
    QAction *miGerarNotaFiscalPedido = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The consultation with the quick filters of the loaded set kept.
    void consultar();
    // The progress window of the consultation under way.
    void mostrarProgresso(const QString &mensagem);
    void ocultarProgresso();
    void mostrarTotais(const consulta::TotaisDaConsulta &t);
    // The first row whose customer starts with the letter, reading on
    // through the pages not read yet when none of those read has one.
    void irParaALetra(const QString &letra);
    // The row of the order to select again after a consultation, reading
    // on through the pages not read yet while none of those read is it; -1
    // while it is not found, and for good when the list holds no such order.
    int linhaReselecionada();
    void zerarFiguras();
    void linhaMudou();
    void preencherEmpresas();
    void preencherCodigos(QComboBox *caixa, const QList<ItemDaLista> &itens);
    void preencherVendedores();
    void preencherCondicoes();
    void preencherCidades();
    void preencherTiposDePagamento();
    void preencherIndicadores();
    void sairDoCliente();
    // The F2 lookups of the filter bar: customers into "Cliente", active
    // drivers into "Motoboy", works sites into "Obra".
    void ConsultarCliente();
    void ConsultarMotorista();
    void ConsultarObra();
    // A click on the hidden strip's "DRC": the amount or its share of the
    // sub-total.
    void AlternarTotalDrc();
    void btngerarClick();
    int linhaAtual() const;
    // The selected row's order; false (nothing selected) otherwise.
    bool pedidoAtual(qint64 &nrven, qint64 &cdemp) const;
    // A screen of another area by its registered name, modal; `preparar`
    // fills it before it is shown.
    void abrirPeloNome(const QString &classe, const QString &caption,
                       const std::function<void(QDialog &)> &preparar = {});
    // "&Relatório" without "Res.": the list report of every consulted row.
    void imprimirLista();

    shell::IContextoDoMenu &m_contexto;
    ModeloDaConsultaDePedidos *m_modelo = nullptr;
    consulta::TotaisDaConsulta m_totais; // the last consultation's figures
    Currency m_drcDoPainel; // the hidden strip's "DRC" amount
    // The quick filters on the loaded set, cleared by "Consultar".
    std::optional<qint64> m_romaneio, m_caixa;
    bool m_semRomaneio = false;
    QString motoboy;           // the driver the last simple load printout used
    qint64 m_reselecionar = 0; // autocod of the row to select when the next first page arrives
    bool m_emitindo = false, m_relatorioAoCompletar = false;
    bool m_mostrandoProgresso = false;
    QString m_letraPendente; // a letter typed in the grid whose customer is on a page not read yet
    bool m_paginaLida = false, m_totaisLidos = false, m_exportarAoCompletar = false, m_limpandoPeloPedido = false;
};

} // namespace vx::sales
