#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/QtForward.h"
#include "stock/inventory/ConsultaDoEstoque.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::ui {
class PainelDoRelatorio;
}

namespace vx::stock {

class CamposDeCodigo;

// "Movimentação de Estoque": the back office's read-only window on stock in
// seven tabs (current position, one product's movements, entries by
// invoice, sales output, entries and exits, transfers, the daily position).
// Every list is read a page at a time on a worker with its own connection
// and its totals come from one aggregate, so no list freezes the screen;
// prints and exports read the whole list first. F9 in the movements grid
// recomputes the running balances after the chosen movement.
class Tf_ConsMovEst : public QDialog
{
public:
    explicit Tf_ConsMovEst(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_ConsMovEst() override;

    // The rights that gate tabs and buttons.
    static const QString DireitoPosicaoAtual, DireitoEntradaPorNota, DireitoSaidaPorVenda;

    enum Aba { PosicaoAtual, Detalhada, EntradasPorNota, SaidasPorVenda, EntradasESaidas, Transferencias, PosicaoDiaria };

    QTabWidget *PageControl1 = nullptr;
    // Register-company combos of tabs 1, 0, 2 and 3.
    QComboBox *cbempcad = nullptr, *cbempcad1 = nullptr, *cbempcad2 = nullptr, *cbempcad3 = nullptr;

    // "Movimentação Detalhada".
    QLineEdit *edtcditem = nullptr, *emp = nullptr, *ini = nullptr, *fin = nullptr, *edobsit = nullptr;
    QComboBox *opc = nullptr;
    QLabel *lbprod = nullptr, *lbemp2 = nullptr, *SLDANT = nullptr, *ent = nullptr, *sai = nullptr, *sal = nullptr,
           *lbobs = nullptr, *lbobsit = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloPaginado *qview = nullptr;
    QPushButton *BitBtn4 = nullptr, *BitBtn1 = nullptr;

    // "Posição Atual".
    QLineEdit *emp2 = nullptr, *forn = nullptr, *fab = nullptr;
    QComboBox *cbgru = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *lbemp = nullptr, *lbfor = nullptr, *lbPeso = nullptr, *lbCompra = nullptr, *lbCusto = nullptr,
           *lbVenda = nullptr, *lbItens = nullptr;
    QTableView *DBGrid4 = nullptr;
    ModeloPaginado *qpos = nullptr;
    QPushButton *BitBtn7 = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr;

    // "Entradas por Nota".
    QLineEdit *ini2 = nullptr, *fin2 = nullptr, *nota = nullptr, *cdfor = nullptr, *cbemp2 = nullptr, *Edit10 = nullptr;
    QComboBox *fabEntNota = nullptr, *grupo = nullptr;
    QLabel *lbemp3 = nullptr, *Label37 = nullptr, *StaticText6 = nullptr, *StaticText8 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ModeloPaginado *qent = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn10 = nullptr, *BitBtn11 = nullptr;

    // "Saídas por Venda".
    QLineEdit *ini3 = nullptr, *fin3 = nullptr, *cbemp3 = nullptr, *Edit2 = nullptr, *tpg = nullptr, *cli = nullptr,
              *Edit8 = nullptr, *Edit1 = nullptr, *Edit3 = nullptr, *editfab = nullptr, *Edit11 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox7 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr;
    QLabel *lbemp4 = nullptr, *lbven = nullptr, *StCli = nullptr, *StFor = nullptr, *StaticText1 = nullptr,
           *lblItens = nullptr, *lbltot = nullptr, *lbdev = nullptr, *StaticText10 = nullptr, *StaticText12 = nullptr;
    // The products above, their figures below: two grids on one list.
    QTableView *DBGrid3 = nullptr, *DBGrid8 = nullptr;
    ModeloPaginado *qsai = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn12 = nullptr;

    // "Entradas e Saídas".
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *Edit4 = nullptr, *doc = nullptr, *Edit12 = nullptr,
              *Edit13 = nullptr, *edtCliES = nullptr, *EdtVenES = nullptr;
    QComboBox *combusu = nullptr, *CombTipo = nullptr, *cbst = nullptr;
    QCheckBox *CheckBox8 = nullptr, *chkAgrupPorProd = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QLabel *Label23 = nullptr, *lbTotalEntSaiCompraENT = nullptr, *lbTotalEntSaiCustoENT = nullptr,
           *lbTotalEntSaiVendaENT = nullptr, *lbTotalEntSaiCompraSAI = nullptr, *lbTotalEntSaiCustoSAI = nullptr,
           *lbTotalEntSaiVendaSAI = nullptr;
    QTableView *DBGrid5 = nullptr;
    ModeloPaginado *qentsai = nullptr;
    QPushButton *BitBtn13 = nullptr, *BitBtn15 = nullptr, *BitBtn14 = nullptr;

    // "Transferências".
    QLineEdit *iniTransf = nullptr, *FinTransf = nullptr, *Edit5 = nullptr, *Edit6 = nullptr;
    QComboBox *cbstatus = nullptr, *cbEnviado = nullptr, *cbRecebido = nullptr;
    QLabel *lbempsai = nullptr, *lbempent = nullptr, *lbsaida = nullptr, *lbentrada = nullptr;
    QTableView *DBGrid6 = nullptr;
    ModeloPaginado *qview2 = nullptr;
    QPushButton *BitBtn23 = nullptr, *Itens = nullptr, *btnreimprimir = nullptr, *BitBtn24 = nullptr,
                *BitBtn25 = nullptr;

    // "Posição Diária".
    QLineEdit *Edit7 = nullptr, *MaskEdit3 = nullptr, *MaskEdit4 = nullptr, *cdfor2 = nullptr, *Edit9 = nullptr;
    QComboBox *cbFabPos = nullptr;
    QCheckBox *chkMovimentado = nullptr, *chsaldo = nullptr;
    QLabel *Label32 = nullptr, *LbforPos = nullptr;
    QTableView *DBGrid7 = nullptr;
    ModeloPaginado *QPosDia = nullptr;
    QPushButton *BitBtn17 = nullptr, *Button1 = nullptr, *BitBtn22 = nullptr;

    // The actions behind the buttons.
    void ConsultarDetalhada();
    void RecalcularSaldos();
    void ConsultarPosicao();
    void ConsultarEntradasPorNota();
    void ConsultarSaidas();
    void ConsultarEntradasESaidas();
    void ConsultarTransferencias();
    // The transfers' filter as typed, for the grid and for the items' export.
    consulta::FiltroTransferencias filtroDasTransferencias() const;
    void ConsultarPosicaoDiaria();
    void Imprimir(Aba aba);
    void Exportar(Aba aba);
    void ExportarItensDasTransferencias();
    void SegundaVia();
    void AbrirItensDaTransferencia();

    // The size of a page, lowered by tests.
    static int TamanhoDaPagina;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ModeloPaginado *novaGrade(QTableView *&grade, QList<ColunaDaGrade> colunas, int visiveis = -1);
    void aplicarDireitos();
    void preencherListas();
    void aoTrocarDeAba(int aba);
    void criarPosicaoAtual();
    void criarDetalhada();
    void criarEntradasPorNota();
    void criarSaidas();
    void criarEntradasESaidas();
    void criarTransferencias();
    void criarPosicaoDiaria();
    void botoesDePesquisa();
    void linhaAtualDaTransferencia();
    // The senders' or the receivers' list read again from the transfers.
    void refazerUsuarios(QComboBox *lista);
    // A letter typed in a result grid: the first row whose description
    // starts with it, in the whole list.
    void irParaInicial(QTableView *grade, ModeloPaginado *modelo, QChar letra);
    void carregar(ModeloPaginado *modelo, const std::function<ConsultaPaginada()> &consulta);
    // The buttons a report tab ends with, named as the screen names them:
    // "OK" runs `consultar`, "Imprimir" prints the tab, "Excel" (when the
    // tab has one) exports it, "Fechar" closes the screen.
    struct BotoesDoRelatorio
    {
        const char *ok, *imprimir, *excel, *fechar; // excel null: the tab has none
    };
    void botoesDoRelatorio(ui::PainelDoRelatorio *aba, Aba qual, const BotoesDoRelatorio &nomes,
                           const std::function<void()> &consultar, QPushButton *&ok, QPushButton *&imprimir,
                           QPushButton **excel = nullptr);

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    QStringList m_codigosDosGrupos; // index for index with the group combos
    bool m_aberta = false;
    // The tab last shown: while another is being shown its focus comes back
    // to the control it had, which is no entering of that control.
    int m_abaVista = -1;
    QMetaObject::Connection m_inicialPendente;
    // What a print says of its list (the product, the period, the names of
    // the filters, the kind) is what the fields held when the list was
    // read, not what was typed since: the lines as the print shows them.
    struct CabecalhoDoImpresso
    {
        QString subtitulo;
        QStringList filtros;
        bool inventario = false;
    };
    CabecalhoDoImpresso cabecalhoDosCampos(Aba aba) const;
    std::array<std::optional<CabecalhoDoImpresso>, 7> m_cabecalhos;
};

} // namespace vx::stock
