#pragma once

#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/QtForward.h"
#include "stock/inventory/BuscaDeMateriaPrima.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "stock/products/GravacaoDoProduto.h"
#include "stock/products/ProdutoDoCadastro.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

namespace vx {
class GuardaDeAlteracoes;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de Produtos": creates, loads, edits and deletes the products of
// t_itens with their prices (the city's outside the head office's city),
// their image and, for a composite product, the raw-material formula. The
// rules live in stock/products; the screen turns keys and exits into calls.
// The caller may set the "coditem" property before showing it: the product
// of that code is loaded when the screen shows.
class Tf_CadPro : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int coditem READ coditemAtual WRITE definirCoditem)

public:
    explicit Tf_CadPro(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_CadPro() override;

    int coditemAtual() const { return coditem; }
    void definirCoditem(int codigo) { coditem = codigo; }

    // Read by the item-customer integration while the register is open.
    int qviewcditem() const { return m_registro.cditem; }
    int qviewcdemp() const { return m_registro.empitem; }

    void FormShow();
    void DBEdit43Exit();  // the code: loads the product
    void DBEdit4Exit();   // supplier
    void DBEdit6Exit();   // "Mostrar na Empresa"
    void DBEdit44Exit();  // description
    void DBEdit8Exit();   // "ID NF"
    void DBEdit22Exit();  // "Receber"
    void dbedit62Exit();  // cost
    void DBEdit3Exit();   // markup
    void DBEdit60Exit();  // retail price
    void DBEdit12Exit();  // wholesale price
    void DBEdit13Exit();  // wholesale markup
    void ComposicaoClick();
    void BitBtn1Click();  // "Novo"
    void BitBtn2Click();  // "Salvar"
    void BitBtn3Click();  // "Excluir"
    void BtnImpClick();   // "Importar Preços da Formulação"
    void DBEdit16Exit();  // a raw material by code
    void DBEdit18Exit();  // its unit
    void DBEdit19Exit();  // its quantity
    // Enter or Down arrow in the description box: the raw materials whose
    // text matches, listed in the grid's search mode.
    void BuscarPelaDescricao();
    // Enter on a candidate of the search: it becomes a formula row.
    void EscolherCandidato();
    bool EmBusca() const { return m_emBusca; }
    void SpeedButtonCodigoClick(); // F2 on the code
    // F2 or the button beside a field with a lookup (code, supplier,
    // "Mostrar na Empresa", NCM, "Receber"): the chosen value goes into the
    // field, which gets the focus and shows what it names; nothing chosen
    // leaves the field as it was.
    void ConsultarNoCampo(QLineEdit *campo);
    // The button beside a field with a lookup.
    QToolButton *botaoDaConsulta(QLineEdit *campo) const { return m_botoesDeConsulta.value(campo); }

    // Every data control of the record by its column.
    QWidget *campo(const QString &coluna) const;

    int coditem = 0;
    int empitem = 0;
    int cditem = 0; // written by the last save
    QString empfor;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr;
    QLineEdit *DBEdit43 = nullptr; // Código
    QLineEdit *DBEdit4 = nullptr;  // Fornecedor
    QLabel *lbFornecedor = nullptr;
    QLineEdit *DBEdit6 = nullptr;  // Mostrar na Empresa
    QLabel *lbEmpresa = nullptr;
    QLineEdit *DBEdit44 = nullptr; // Descrição
    QPlainTextEdit *DBMemo1 = nullptr; // Desc Faturamento
    QComboBox *DBLookupComboBox1 = nullptr; // unit
    QComboBox *DBLookupComboBox2 = nullptr; // group
    QComboBox *DBLookupComboBox4 = nullptr; // sub-group
    QComboBox *DBLookupComboBox5 = nullptr; // family
    QComboBox *cbSituacaoTrib = nullptr;
    QComboBox *cbempcad = nullptr;
    QCheckBox *chkComplemento = nullptr;
    QComboBox *cbGroupComp = nullptr;
    QSpinBox *nbMaxComp = nullptr;
    QLineEdit *DBEdit73 = nullptr; // image file
    QPushButton *btnProcurarImagem = nullptr, *btnVisualizarImagem = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *DBEdit8 = nullptr;  // ID NF
    QLineEdit *DBEdit26 = nullptr; // IPI+
    QLineEdit *DBEdit15 = nullptr; // Ncm

    QCheckBox *DBCheckBox9 = nullptr, *DBCheckBox4 = nullptr, *DBCheckBox10 = nullptr, *DBCheckBox3 = nullptr;
    QCheckBox *dbChkPedComp = nullptr, *dbchkMatPrim = nullptr;
    QGroupBox *gbPrecos = nullptr;
    QLineEdit *DBEdit1 = nullptr, *dbedit62 = nullptr, *DBEdit60 = nullptr, *DBEdit61 = nullptr, *DBEdit12 = nullptr;
    QLineEdit *DBEdit3 = nullptr, *DBEdit13 = nullptr;
    QLabel *lbPrecoAtacado = nullptr, *lbMarkupAtacado = nullptr;
    QWidget *pnValCmpMax = nullptr;
    QLabel *lbLucroReal = nullptr, *DBText1 = nullptr;
    QLineEdit *DBEdit22 = nullptr; // Receber
    QLabel *lbFormaPgto = nullptr;
    // What the NFC-e could not carry of the product as it is on screen.
    QLabel *lbAvisoNFCe = nullptr;
    QGroupBox *gbAtualizarNoCliente = nullptr;
    QComboBox *cbcontrole = nullptr;
    QLineEdit *edtDias = nullptr;
    QPushButton *BtnImp = nullptr;

    QLineEdit *DBEdit16 = nullptr; // raw-material code
    QLineEdit *DBEDIT17 = nullptr; // the description searched for
    QLineEdit *DBEdit18 = nullptr; // its unit
    QLineEdit *DBEdit19 = nullptr; // its quantity
    QComboBox *ComboBox1 = nullptr; // "Empresa Cad:" of the raw materials
    QLabel *lbPainelUnidade = nullptr, *lbPainelQuantidade = nullptr; // "UND", "Qtde" or "Valor"
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lbtotalcompra = nullptr, *lbtotalcusto = nullptr, *lbtotalPreco = nullptr, *lbtotalmin = nullptr,
           *lbtotalatac = nullptr;

    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn5 = nullptr;
    QLabel *lbSituacao = nullptr; // "Produto 12 gravado às 10:30:00." after a save
    QPushButton *btnIntegracao = nullptr; // "Clientes": the item-customer integration of the loaded product
    QPushButton *btnFornecedores = nullptr; // "Fornecedores": the suppliers' codes of the loaded product

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void reject() override;

    void atualizarAvisoDaNFCe();

private:
    GuardaDeAlteracoes *m_alteracoes = nullptr;
    struct MateriaPrima : MateriaPrimaDaFormula
    {
        MateriaPrima() = default;
        explicit MateriaPrima(const MateriaPrimaDaFormula &gravada) : MateriaPrimaDaFormula(gravada) {}
        // As the row was entered: its list and promotional prices, whether
        // stock may go negative and what is available.
        Currency lista, promocional, disponivel;
        QString negativo = QStringLiteral("S");
    };

    QLineEdit *edit(QWidget *dono, const char *nome, const char *coluna, bool numerico = false);
    // The field and its lookup's button side by side; the lookup is kept for
    // F2 and the button.
    QWidget *comConsulta(QLineEdit *campo, shell::PedidoDeConsulta pedido);
    // What leaving the field does (none for fields without an exit).
    using Saida = void (Tf_CadPro::*)();
    Saida saidaDo(QLineEdit *campo) const;
    QCheckBox *marca(QWidget *dono, const char *nome, const QString &texto, const char *coluna);
    void declararTeclas();
    void montarPaginaInicial();
    void montarPaginaFinal();
    void montarFormulacao();
    void preencherListas();
    // The names of a sub-group and of a family by their codes.
    std::function<std::optional<QString>(int)> nomeDoSubgrupo();
    std::function<std::optional<QString>(int)> nomeDaFamilia();
    void mostrarGrupoDoComplemento(int grupo);
    void mostrarRegistro();
    void lerControles();
    void aplicarDireitos(bool carregado);
    void mostrarImagem();
    void mostrarFormulacao(bool sim);
    void carregarFormula();
    void mostrarFormula();
    void mostrarCandidatos();
    void sairDaBusca();
    // Appends the new rows (one per store when the requisition between
    // stores is on), with the price rights applied; false when refused.
    bool acrescentarMateriaPrima(MateriaPrima m, bool pedeSenha);
    void calcularLucroReal();
    CidadesDoCadastro cidades();
    int empresaDoCadastro() const;
    bool podeExibirPaginaFinal();
    bool podeAlterarPrecos();
    bool produtoNovo() const;
    // Why the final page is being shown: by the rights alone, to type the
    // prices a save refused, or because "ID NF" was left.
    enum class AberturaDaPaginaFinal { PelosDireitos, ParaOsPrecos, PelaGuia };
    void aplicarDireitosDaPaginaFinal(AberturaDaPaginaFinal abertura);
    Currency valorDe(QLineEdit *e) const;
    void definirValor(QLineEdit *e, Currency valor);
    // A markup, or an empty field where there is none (no cost).
    void definirMarkup(QLineEdit *e, std::optional<Currency> markup);

    shell::IContextoDoMenu &m_ctx;
    RegistroDoProduto m_registro;
    PrecosCarregados m_antigos;
    QList<MateriaPrima> m_formula;
    QList<CandidatoAMateriaPrima> m_candidatos;
    bool m_emBusca = false;
    QString m_ultimaBusca;
    QHash<QString, QLineEdit *> m_edits;      // by column
    QHash<QString, QCheckBox *> m_marcas;     // by column
    QHash<QLineEdit *, bool> m_numericos;
    QHash<QLineEdit *, shell::PedidoDeConsulta> m_consultas;
    QHash<QLineEdit *, QToolButton *> m_botoesDeConsulta;
    bool m_paginaPelaGuia = false; // the final page was opened by leaving "ID NF"
    bool m_precosDoCarregado = false; // the prices shown are those of a loaded product
    bool m_atacadoDigitado = false; // the wholesale price was left: its markup exit does nothing once
    bool m_mostrado = false;
};

} // namespace vx::stock
