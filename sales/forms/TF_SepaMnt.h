#pragma once

#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"
#include "sales/orders/recording/ConclusaoDoPedido.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
struct PedidoDeLiberacao;
}

namespace vx::sales {

class PaginaDaRepresentacao;

// "Confirmar Venda": the order's delivery kind and address, observations,
// delivery date and seller, ending in "Pedido" (record the order),
// "Orçamento" or F5 (record a quote), "Email" (record a quote and e-mail
// its proposal), "Serviço" (a service company's service order) or
// "Voltar". "Pedido" asks for a
// seller whose password the check accepts, unless the seller came
// confirmed (the user's bound seller or the customer's exclusive one): no
// stored password is ever copied into the field. Shown for an order of the
// program (`PrepararDoMenu`), leaving the seller's code looks him up, the
// postal code button fills the address, and the customer's e-mail and
// buyer may be updated in his register.
class TF_SepaMnt final : public QDialog
{
    Q_OBJECT
public:
    // `conferirSenha(cdven, senha)`: true when the password is the seller's.
    using ConferirSenha = std::function<bool(int, const QString &)>;
    explicit TF_SepaMnt(ConferirSenha conferirSenha, QWidget *parent = nullptr);
    ~TF_SepaMnt() override;
    // The check against the seller's salted hash in T_VENDE, with the
    // program's attempt brake when one is given; a seller marked inactive
    // never passes. Raises vx::Error while the seller must wait.
    static ConferirSenha SenhaDoVendedor(Session &session, ControleDeTentativas *tentativas = nullptr);

    // What the delivery kind and date answer to: the shortest term, the
    // consumer customer and the settings that ask for authorisations. With
    // no day set the dialog applies no date rule.
    struct RegrasDaEntrega
    {
        QDate hoje;
        int prazoMinimo = 0;            // PRZMINENT, days
        bool consumidor = false;        // the order's customer is the consumer (CODCONS)
        bool negarEntregaAoConsumidor = false; // NEGARENTREGARPARACLIENTEPADRAO
        bool senhaParaBuscar = false;   // SNHVEMBUSC
        bool pedirTaxaDeEntrega = false; // PEDIRTXDEENTREGA: "FORA OU PORTO" asks its delivery fee
        QString nomeDoCliente;
    };
    // The supervisor's authorisation: true when granted.
    using Autorizar = std::function<bool(const shell::PedidoDeLiberacao &)>;
    void DefinirRegras(const RegrasDaEntrega &regras, Autorizar autorizar);

    // The showing for an order of the program: the representative's page
    // for the order's customer and the mode, and the day's forecast of
    // "Programação de entrega".
    void PrepararDoMenu(shell::IContextoDoMenu &contexto, int cliente, bool representante);
    // The order screen's stock check "Serviço" runs: true when it passed.
    void DefinirConferenciaDoSaldo(std::function<bool()> conferir) { m_conferirSaldo = std::move(conferir); }

    void Preencher(const pedidos::DadosDaConfirmacao &dados);
    pedidos::DadosDaConfirmacao Dados() const;

    void BitBtn1Click();       // "Pedido"
    void BtnOrcamentoClick();  // "Orçamento"
    void BtnVoltarClick();     // "Voltar"
    void DbSepChange();        // the delivery kind was changed
    bool DbSepExit();          // the delivery kind was left; false when refused
    bool przEntExit();         // the date was left; false when refused
    void BtnEmailClick();      // "Email"
    void ProgramacaoClick();   // "Programação de entrega": the orders to deliver on the chosen day
    void BtnServicoClick();    // "Serviço"
    void VendedorExit();       // the seller's code was left: his name, extension and e-mail
    void ConsultarVendedor();  // F2 in the seller's code: the active sellers
    void ConsultarCep();       // the postal code button: the address of the code
    void destinoExit();        // the quote's destination was left: the customer's e-mail
    void contatoExit();        // the buyer was left: the customer's buyer
    // "Orçamento na Matricial" or "Considerar data de entrega" clicked: the
    // logo group hidden while the quote goes to the dot-matrix printer, else
    // shown with the current company chosen.
    void MatricialClick();
    // The company chosen in "Logo da Empresa"; 0 when none is.
    int EmpresaDoLogo() const;

    bool confirmou = false;
    bool proposta = false;
    bool Email = false;        // the quote's proposal goes by e-mail
    bool OrdemDeServico = false; // confirmed with "Serviço"
    QString foneven, tipocomissao; // the confirming seller's extension and commission kind

    QLabel *deven;
    QComboBox *DbSep;
    QLineEdit *ed_end, *ed_comp, *ed_bairro, *ed_cep, *ed_cidade, *ed_uf, *ed_ref, *contato, *EdtNome, *DBEditOBS;
    QLineEdit *DBEdit1, *senha;
    QLineEdit *Edit1;          // the seller's e-mail
    QComboBox *CBIndic;        // "Indicado Por"
    QDateEdit *przEnt;
    QPlainTextEdit *RichEdit1;
    QComboBox *destino;        // the quote's destination: "Impressora padrão" or an e-mail address
    QCheckBox *matricial;      // "Orçamento na Matricial"
    QCheckBox *CheckBox1;      // "Salvar email em disco"
    QGroupBox *GroupBoxLogo;   // "Logo da Empresa", hidden while the quote goes to the dot-matrix printer
    QComboBox *CBEMP;          // the company whose logo and letterhead the quote's PDF prints: "000 - apelido"
    QLabel *lbPrazo;           // "Prazo de Entrega", "Data da Coleta" when recyclables are collected
    QTabWidget *PageControl1;  // "Confirma Venda", "Endereço Entrega", "Representação", "Observações"
    QPushButton *BitBtn1, *BtnOrcamento, *BtnEmail, *BtnVoltar, *btnProgramacao;
    QPushButton *BtnServico;   // "Serviço", a service company's only
    QPushButton *btnConsultarCNPJ; // the postal code's address
    QPushButton *btVendedor;   // F2 beside the seller's code
    PaginaDaRepresentacao *Representacao; // works site, carrier, consignee

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The counter's hand-over (AbrirTeladeFechamentoDaVenda) gives each
    // field as a property of the control's name; each goes into its control.
    bool event(QEvent *e) override;

private:
    void receberCampo(const QByteArray &nome, const QVariant &valor);
    // The destination chosen when it is an e-mail address to send to (not
    // the default printer, not the example); empty otherwise.
    QString emailDoDestino() const;
    bool regrasAtivas() const { return m_regras.hoje.isValid(); }
    bool prazoPedeAutorizacao() const;
    bool autorizarPrazo(bool aoSairDaData);
    bool autorizarTipo();
    bool autorizarEntregaAoConsumidor();
    // The seller of the code typed, looked up again; false (with its
    // message) when he is unknown or inactive.
    bool lerVendedor();
    // The seller's code typed; 0 (told) when there is none.
    int codigoDoVendedor();
    // Whether the seller came confirmed or his password is the one typed;
    // otherwise told, with the focus on the password.
    bool senhaAceita(int cdven);
    bool doMenu() const { return m_contexto != nullptr; }
    bool perguntarEAtualizar(const QString &pergunta, const std::function<void(Session &)> &atualizar);
    void perguntarTaxaDeEntrega(); // leaving "FORA OU PORTO" where the fee is asked
    void EdtNomeEnter();
    void ed_refEnter();
    void focarFinal();             // "Pedido", or "Orçamento" when "Pedido" is disabled
    void selecionarEmpresaAtual(); // the logged company's entry of "Logo da Empresa"

    RegrasDaEntrega m_regras;
    Autorizar m_autorizar;
    // What a supervisor already authorised for the current kind and date.
    bool m_prazoAutorizado = false, m_tipoAutorizado = false, m_entregaAutorizada = false;
    ConferirSenha m_conferir;
    shell::IContextoDoMenu *m_contexto = nullptr;
    pedidos::DadosDaConfirmacao m_dados;
    int m_cliente = 0;
    int m_empresaAtual = 0;    // the logged company, the logo group's default
    bool m_representante = false;
    bool m_coleta = false;     // recyclables are collected: the collection date may be any day
    std::optional<Currency> m_taxaDeEntrega;
    std::function<bool()> m_conferirSaldo;
    QString m_emailAtualizado, m_compradorAtualizado; // what the register got last
};

} // namespace vx::sales
