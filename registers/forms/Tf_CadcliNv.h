#pragma once

#include <functional>

#include "core/util/QtForward.h"
#include "registers/customers/ListaDeClientes.h"

#include <QSize>
#include <QWidget>

#include <memory>

namespace vx {
class TT_CLI;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class ModeloDaListaDeClientes;

// ".:: Cadastro de Clientes": the customer list in a tab of the main window.
// The grid reads the list a page at a time as it scrolls; the totals come
// from one aggregate over the same filter.
class Tf_CadcliNv final : public QWidget
{
    Q_OBJECT
public:
    // Rows read per page as the grid scrolls.
    static constexpr int TamanhoDaPagina = 200;

    Tf_CadcliNv(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_CadcliNv() override;

    // Scales the list, drawn for a screen 600 pixels high, to a screen of
    // that size (the one it opens on, at creation): by its height, then on
    // a 1280 x 800 screen by the layout drawn 1420 pixels wide, on a
    // 1024 x 768 one by the 1024-pixel layout and on a 1440-wide one by the
    // 1600-pixel layout.
    void AjustaFormATela(QSize tela);
    void BitBtn1Click(); // "Consultar"
    void DBGrid1TitleClick(int coluna);
    void btNovoClick();
    void btAlterarClick();
    void BitBtn2Click(); // "Excluir": inactivation
    void TrocarEmLote(ListaDeClientes::Lote lote);
    void PreencherColuna(); // F7
    void SpeedButton4Click(); // contacts log
    // "Listagem": every customer listed into "Relatorio.pdf" of the Vendrix
    // home, opened with the desktop's viewer.
    void btListagemClick();
    // "Planilha": the grid, over every customer it lists, to a spreadsheet
    // (the main form's grid export; the Calc one where that fails).
    void btPlanilhaClick();
    // F3 anywhere on the form: the phone lookup; the customer chosen is
    // shown alone.
    void ConsultarPorTelefone();
    // How the listing is opened (the desktop's default program unless a test
    // says otherwise).
    std::function<bool(const QString &arquivo)> AbrirArquivo;

    // The filter as the boxes hold it.
    FiltroDeClientes filtro() const;
    ModeloDaListaDeClientes &modelo() const { return *m_modelo; }
    QString colunaDeOrdem() const { return m_ordem; }

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *EdtNome = nullptr;
    QLineEdit *edtcnpj = nullptr;
    QLineEdit *edtVende = nullptr;
    QLineEdit *edtGrupo = nullptr;
    QLineEdit *edtPortador = nullptr;
    QLineEdit *edtCidade = nullptr;
    QComboBox *cbZona = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *ini = nullptr;
    QLineEdit *fin = nullptr;
    QLineEdit *edtResp = nullptr;
    QCheckBox *rbContas = nullptr;
    QRadioButton *rbOpcao1 = nullptr;
    QRadioButton *rbOpcao2 = nullptr;
    QRadioButton *rbOpcao3 = nullptr;
    QRadioButton *rbDTCadastro = nullptr;
    QRadioButton *rbDTAlteracao = nullptr;
    QRadioButton *rbaniversario = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Ativos"
    QCheckBox *CheckBox2 = nullptr; // "Inativos"
    QCheckBox *ChckLimite = nullptr;
    QCheckBox *ChckSemLimite = nullptr;
    QCheckBox *cep = nullptr;
    QCheckBox *PF = nullptr;
    QCheckBox *pj = nullptr;
    QCheckBox *chkAniversario = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *btNovo = nullptr;
    QPushButton *btAlterar = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QGroupBox *gbTrocarEmLote = nullptr; // holds "Vendedor", "Portador" and "Grupo"
    QPushButton *btVendedor = nullptr;
    QPushButton *btPortador = nullptr;
    QPushButton *btGrupo = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *btListagem = nullptr;
    QPushButton *btPlanilha = nullptr;
    QPushButton *btSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lbAtivos = nullptr;
    QLabel *lbInativos = nullptr;
    QLabel *lbClientes = nullptr;
    QLabel *lbLimite = nullptr;
    QLabel *lbLigacoes = nullptr;
    QLabel *lbUltimaLigacao = nullptr;
    QWidget *pnlContratos = nullptr;
    QFrame *pnlExterno = nullptr;
    QCheckBox *chkVerde = nullptr;
    QCheckBox *chkVermelho = nullptr;
    QCheckBox *chkCinza = nullptr;
    QCheckBox *chkPreto = nullptr;
    QCheckBox *chkAzul = nullptr;
    // The lookups beside the salesperson, group, bearer and responsible
    // boxes (F2 in each box does the same).
    QPushButton *btConsultaVende = nullptr;
    QPushButton *btConsultaGrupo = nullptr;
    QPushButton *btConsultaPortador = nullptr;
    QPushButton *btConsultaResp = nullptr;
    // The last-call strip: the phone lookup and the moves along the list.
    QPushButton *btF3 = nullptr;
    QPushButton *btPrimeiro = nullptr;
    QPushButton *btAnterior = nullptr;
    QPushButton *btProximo = nullptr;
    QPushButton *btUltimo = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The list read with `f`, with its totals.
    void carregar(const FiltroDeClientes &f);
    // After a change to the customers listed: the list read again with the
    // filter its rows were read with, not one typed in the panel since
    // (whose period may hold no date yet).
    void recarregarLista();
    void linhaAtualMudou();
    // A row added in the grid at `linha` (Insert, or Down on the last row).
    void adicionarLinha(int linha);
    // The row added in the grid written as it is left; false when refused
    // (the row stays, with the reason told).
    bool gravarLinhaNova();
    std::unique_ptr<ListaDeClientes> novaLista() const;
    // A list over the connection given (the worker's consultation connection).
    std::function<std::unique_ptr<ListaDeClientes>(Session &)> fabricaDeListas() const;
    // Every row the grid lists, read on the worker: the customers of the
    // filter its rows were read with (not a filter typed in the panel
    // since), less those it took out until the next load, or the customer
    // shown alone. vx::Error when the customers cannot be read.
    std::function<QList<QVariantList>(Session &)> leitorDaLista() const;
    void abrirCadastro(int cdcli);
    // The customer as stored now; none when he left the table since the
    // list was read (merged into another, for one).
    std::unique_ptr<TT_CLI> clienteGravado(int cdcli) const;
    void irPara(int cdcli);
    // The current row moved to `linha` (the last one read when it lies past
    // them; -1 for the very last, every page read).
    void irParaLinha(int linha);
    TipoDeData tipoDeData() const;

    shell::IContextoDoMenu &m_contexto;
    ModeloDaListaDeClientes *m_modelo = nullptr;
    // What "Planilha" hands to the export: the grid's columns over every
    // customer listed.
    QTableView *m_planilha = nullptr;
    QString m_tipo;
    QString m_ordem = QStringLiteral("decli");
};

} // namespace vx::registers
