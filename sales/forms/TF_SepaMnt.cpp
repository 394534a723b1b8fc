/*
 * Asks for what a sale or a quote needs before it is recorded, and leaves the answer in Dados()
 * and in the flags confirmou, proposta, Email and OrdemDeServico for the caller to read once the
 * dialog closes. PrepararDoMenu gives it the menu's context and DefinirRegras the delivery rules;
 * Preencher then loads the order and relies on both, so it comes after them. While the user works,
 * a change of delivery kind or date drops the authorisations already given, and leaving those
 * fields or confirming asks for them again. The closing buttons set the flags, after checks that
 * differ from one button to the next. Some customer and postal code data is handed to the database
 * from here, before the dialog closes.
 */
#include "sales/forms/TF_SepaMnt.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/forms/RepresentacaoDaConfirmacao.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/cash/ListasDasVendas.h"

#include "sales/orders/conclusion/ConfirmacaoDaVenda.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "registers/forms/Controles.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/Senhas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace vx::sales {

using namespace Qt::StringLiterals;

// Builds and wires the widgets without reading any data, so the dialog can exist before the menu's
// context is known. An empty conferirSenha is allowed: senhaAceita then accepts nobody but a
// seller already confirmed.
TF_SepaMnt::TF_SepaMnt(ConferirSenha conferirSenha, QWidget *parent)
    : QDialog(parent), m_conferir(std::move(conferirSenha))
{
    setWindowTitle(u"Confirmar Venda"_s);
    setObjectName(u"F_SepaMnt"_s);
    deven = new QLabel(u"..."_s, this);
    DbSep = new QComboBox(this);
    DbSep->setObjectName(u"DbSep"_s);
    DbSep->addItems(pedidos::TiposDeEntrega());
    const auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    ed_end = edit("ed_end");
    ed_comp = edit("ed_comp");
    ed_bairro = edit("ed_bairro");
    ed_cep = edit("ed_cep");
    ed_cidade = edit("ed_cidade");
    ed_uf = edit("ed_uf");
    ed_ref = edit("ed_ref");
    // The order keeps its delivery address in these widths: each field
    // takes no more, so the address recorded is the one the dialog shows.
    using L = pedidos::LargurasDoEnderecoDeEntrega;
    // The limit also cuts text set by the program, so a longer address loaded by Preencher appears
    // already shortened.
    for (const auto &[campo, largura] : {std::pair{ed_end, L::ENDE}, std::pair{ed_comp, L::COMPLEM},
                                         std::pair{ed_bairro, L::BAIR}, std::pair{ed_cep, L::CEP},
                                         std::pair{ed_cidade, L::CIDA}, std::pair{ed_uf, L::UF},
                                         std::pair{ed_ref, L::PREF}})
        campo->setMaxLength(largura);
    contato = edit("contato");
    EdtNome = edit("EdtNome");
    DBEditOBS = edit("DBEditOBS");
    // The order keeps its note in 200 characters: the field takes no more,
    // so the order is recorded with the note the dialog shows.
    DBEditOBS->setMaxLength(200);
    // What the order and the delivery address keep of these is typed in
    // capitals.
    for (QLineEdit *campo : {ed_end, ed_comp, ed_bairro, ed_cep, ed_cidade, ed_uf, ed_ref, contato, EdtNome, DBEditOBS})
        finance::forms::MaiusculasAoDigitar(campo);
    DBEdit1 = edit("DBEdit1");
    senha = edit("senha");
    senha->setEchoMode(QLineEdit::Password);
    Edit1 = edit("Edit1");
    CBIndic = new QComboBox(this);
    CBIndic->setObjectName(u"CBIndic"_s);
    // A blank entry until PrepararDoMenu replaces the list with the one from the database.
    CBIndic->addItem(QString());
    przEnt = new QDateEdit(this);
    przEnt->setObjectName(u"przEnt"_s);
    przEnt->setCalendarPopup(true);
    przEnt->setDisplayFormat(u"dd/MM/yyyy"_s);
    RichEdit1 = new QPlainTextEdit(this);
    BitBtn1 = new QPushButton(u"Pedido"_s, this);
    BtnOrcamento = new QPushButton(u"Orçamento"_s, this);
    BtnEmail = new QPushButton(u"Email"_s, this);
    BtnVoltar = new QPushButton(u"Voltar"_s, this);
    BtnServico = new QPushButton(u"Serviço"_s, this);
    BtnServico->setObjectName(u"BitBtn4"_s);
    BtnServico->hide();
    btnConsultarCNPJ = new QPushButton(u"Consultar CEP"_s, this);
    btnConsultarCNPJ->setObjectName(u"btnConsultarCNPJ"_s);
    btnConsultarCNPJ->setFocusPolicy(Qt::NoFocus);
    btVendedor = new QPushButton(u"F2"_s, this);
    btVendedor->setObjectName(u"btVendedor"_s);
    // As the button takes no focus, a click on it does not end the editing of DBEdit1.
    // VendedorExit therefore does not look up a half-typed code before the list of sellers opens.
    btVendedor->setFocusPolicy(Qt::NoFocus);
    destino = new QComboBox(this);
    destino->setObjectName(u"destino"_s);
    destino->setEditable(true);
    matricial = new QCheckBox(u"Orçamento na Matricial"_s, this);
    matricial->setObjectName(u"matricial"_s);
    btnProgramacao = new QPushButton(u"Programação de entrega"_s, this);
    btnProgramacao->setObjectName(u"btnProgramacao"_s);
    btnProgramacao->setAutoDefault(false);
    btnProgramacao->setEnabled(false); // until the program's context is known
    Representacao = new PaginaDaRepresentacao(this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BtnOrcamento->setObjectName(u"BitBtn2"_s);
    BtnVoltar->setObjectName(u"BitBtn3"_s);
    BtnEmail->setObjectName(u"BitBtn5"_s);
    // Auto-default buttons of a dialog answer to Enter. Here Enter walks the fields, so no button
    // may take it while another widget has the focus.
    BtnEmail->setAutoDefault(false);
    BitBtn1->setAutoDefault(false);
    BtnOrcamento->setAutoDefault(false);
    BtnVoltar->setAutoDefault(false);
    BtnServico->setAutoDefault(false);
    btnConsultarCNPJ->setAutoDefault(false);
    btVendedor->setAutoDefault(false);

    CheckBox1 = new QCheckBox(u"Salvar email em disco"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    matricial->setChecked(true);
    GroupBoxLogo = new QGroupBox(u"Logo da Empresa"_s, this);
    GroupBoxLogo->setObjectName(u"GroupBoxLogo"_s);
    CBEMP = new QComboBox(GroupBoxLogo);
    CBEMP->setObjectName(u"CBEMP"_s);
    (new QVBoxLayout(GroupBoxLogo))->addWidget(CBEMP);
    // Agrees with the dot-matrix box checked above: the logo is chosen for the other printouts.
    // Checking a box from the program does not emit clicked, so code that changes matricial has to
    // call MatricialClick itself where the logo group must follow.
    GroupBoxLogo->hide();
    lbPrazo = new QLabel(u"Prazo de Entrega"_s, this);

    // The pages on the left: the sale, the delivery address, the
    // representative's data and the long observation.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setTabPosition(QTabWidget::West);
    auto *venda = new QWidget(PageControl1);
    auto *form = new QFormLayout(venda);
    form->addRow(u"Separação"_s, DbSep);
    {
        auto *prazo = new QHBoxLayout;
        prazo->addWidget(przEnt);
        prazo->addWidget(btnProgramacao);
        form->addRow(lbPrazo, prazo);
    }
    form->addRow(u"Observações"_s, DBEditOBS);
    form->addRow(u"Comprador"_s, contato);
    form->addRow(u"Nome para exibição no Caixa:"_s, EdtNome);
    form->addRow(u"Indicado Por"_s, CBIndic);
    {
        auto *vendedor = new QHBoxLayout;
        vendedor->addWidget(DBEdit1);
        vendedor->addWidget(btVendedor);
        form->addRow(u"Consultor:"_s, vendedor);
    }
    form->addRow(QString(), deven);
    form->addRow(u"Senha"_s, senha);
    form->addRow(u"E-mail"_s, Edit1);
    form->addRow(u"Orçamento para"_s, destino);
    form->addRow(QString(), matricial);
    form->addRow(QString(), CheckBox1);
    form->addRow(GroupBoxLogo);
    PageControl1->addTab(venda, u"Confirma Venda"_s);
    auto *entrega = new QWidget(PageControl1);
    auto *endereco = new QFormLayout(entrega);
    endereco->addRow(u"Endereço"_s, ed_end);
    endereco->addRow(u"Complemento"_s, ed_comp);
    endereco->addRow(u"Bairro"_s, ed_bairro);
    {
        auto *cep = new QHBoxLayout;
        cep->addWidget(ed_cep);
        cep->addWidget(btnConsultarCNPJ);
        endereco->addRow(u"CEP"_s, cep);
    }
    endereco->addRow(u"Cidade"_s, ed_cidade);
    endereco->addRow(u"UF"_s, ed_uf);
    endereco->addRow(u"Ponto de Referência"_s, ed_ref);
    PageControl1->addTab(entrega, u"Endereço Entrega"_s);
    Representacao->setParent(PageControl1);
    PageControl1->addTab(Representacao, u"Representação"_s);
    auto *observacoes = new QWidget(PageControl1);
    auto *obs = new QVBoxLayout(observacoes);
    obs->addWidget(new QLabel(u"Observação apenas no modelo matricial"_s, observacoes));
    obs->addWidget(RichEdit1);
    obs->addWidget(new QLabel(u"*** NO FINAL DA LINHA PRESSIONE O ENTER ***"_s, observacoes));
    PageControl1->addTab(observacoes, u"Observações"_s);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BtnOrcamento);
    botoes->addWidget(BtnEmail);
    botoes->addWidget(BtnServico);
    botoes->addWidget(BtnVoltar);
    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QLabel(u"CONFIRMAR VENDA OU ORÇAMENTO"_s, this);
    cabecalho->setAlignment(Qt::AlignCenter);
    layout->addWidget(cabecalho);
    layout->addWidget(PageControl1);
    layout->addLayout(botoes);

    // The fields in the order of their pages.
    {
        QWidget *ordem[] = {DbSep,   przEnt,  DBEditOBS, contato,   EdtNome, CBIndic,  DBEdit1, senha,
                            Edit1,   destino, matricial, CheckBox1, CBEMP, ed_end,  ed_comp,  ed_bairro, ed_cep,
                            ed_cidade, ed_uf, ed_ref,    RichEdit1};
        for (std::size_t i = 1; i < std::size(ordem); ++i)
            setTabOrder(ordem[i - 1], ordem[i]);
    }
    // Enter walks the fields; the address's reference point and the name
    // for the cash register lead on to what the delivery kind needs, the
    // company of the logo to "Orçamento", the works site back to the
    // password.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DbSep, przEnt, DBEditOBS, DBEdit1, senha, contato, ed_end, ed_comp, ed_bairro, ed_cep, ed_cidade,
                      ed_uf, Edit1, CBIndic, CheckBox1, matricial, destino, BitBtn1})
        .enterFaz(CBEMP,
                  [this] {
                      BtnOrcamento->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(EdtNome,
                  [this] {
                      EdtNomeEnter();
                      return false;
                  })
        .enterFaz(ed_ref,
                  [this] {
                      ed_refEnter();
                      return false;
                  })
        .enterFaz(Representacao->EdtObra, [this] {
            // The password sits on the first page, which has to be in front before the field can
            // take the focus.
            PageControl1->setCurrentIndex(0);
            senha->setFocus(Qt::TabFocusReason);
            return false;
        });
    // These three are watched for F2. The three fields added at the end of the constructor are
    // watched too, DbSep and przEnt also for losing the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEditOBS, senha, contato})
        w->installEventFilter(this);
    connect(matricial, &QCheckBox::clicked, this, &TF_SepaMnt::MatricialClick);
    connect(Representacao->CheckBox2, &QCheckBox::clicked, this, &TF_SepaMnt::MatricialClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_SepaMnt::BitBtn1Click);
    connect(BtnOrcamento, &QPushButton::clicked, this, &TF_SepaMnt::BtnOrcamentoClick);
    connect(BtnEmail, &QPushButton::clicked, this, &TF_SepaMnt::BtnEmailClick);
    connect(BtnVoltar, &QPushButton::clicked, this, &TF_SepaMnt::BtnVoltarClick);
    connect(btnProgramacao, &QPushButton::clicked, this, &TF_SepaMnt::ProgramacaoClick);
    connect(BtnServico, &QPushButton::clicked, this, &TF_SepaMnt::BtnServicoClick);
    connect(btnConsultarCNPJ, &QPushButton::clicked, this, &TF_SepaMnt::ConsultarCep);
    connect(btVendedor, &QPushButton::clicked, this, &TF_SepaMnt::ConsultarVendedor);
    connect(DBEdit1, &QLineEdit::editingFinished, this, &TF_SepaMnt::VendedorExit);
    connect(destino->lineEdit(), &QLineEdit::editingFinished, this, &TF_SepaMnt::destinoExit);
    connect(contato, &QLineEdit::editingFinished, this, &TF_SepaMnt::contatoExit);
    // A seller typed anew must be confirmed by the password again.
    connect(DBEdit1, &QLineEdit::textEdited, this, [this] { m_dados.vendedorConfirmado = false; });
    // The authorisations belonged to the former kind. They are dropped before DbSepChange runs,
    // since autorizarPrazo would otherwise return at once on the old one. A change made by the
    // program arrives here too, which is why Preencher and receberCampo block the signal.
    connect(DbSep, &QComboBox::currentIndexChanged, this, [this] {
        m_prazoAutorizado = m_tipoAutorizado = m_entregaAutorizada = false;
        DbSepChange();
    });
    // An authorised term holds for one date, so a new date has to be authorised again.
    connect(przEnt, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_prazoAutorizado = false;
        if (!regrasAtivas())
            return;
        const QDate util = pedidos::ForaDoFimDeSemana(d);
        // setDate emits dateChanged again and this handler runs once more for the moved day. It
        // ends when ForaDoFimDeSemana gives back the date it was given.
        if (util != d)
            przEnt->setDate(util);
    });
    DbSep->installEventFilter(this);
    przEnt->installEventFilter(this);
    DBEdit1->installEventFilter(this);
}

// Child widgets are destroyed by the base class, after the members of this one are gone. A slot
// called at that point would work on a dialog already taken apart.
TF_SepaMnt::~TF_SepaMnt()
{
    // A field losing the focus while the dialog goes away asks nothing more.
    for (QObject *campo : std::initializer_list<QObject *>{DBEdit1, contato, destino->lineEdit()})
        campo->disconnect(this);
}

// Comes before Preencher, which looks for the order's entry in the CBIndic list filled here and
// needs m_coleta for the earliest date. The context is kept by address and has to outlive the
// dialog. A list that cannot be read is reported and the rest of the preparation goes on.
void TF_SepaMnt::PrepararDoMenu(shell::IContextoDoMenu &contexto, int cliente, bool representante)
{
    m_contexto = &contexto;
    m_cliente = cliente;
    m_representante = representante;
    // Without the right the quote never goes to the dot-matrix printer.
    if (!contexto.ItemHabilitado(u"PedidodeVendasOramentoMatricial1"_s)) {
        matricial->setChecked(false);
        matricial->setEnabled(false);
    }
    m_coleta = contexto.EmpresaAtual().REVINSREC().trimmed().toUpper() == u"S";
    if (m_coleta) {
        // Recyclables are collected: the date is the collection's, the
        // works site the destination, the order a service order.
        lbPrazo->setText(u"Data da Coleta"_s);
        Representacao->lbObra->setText(u"Dest."_s);
        BitBtn1->setText(u"Ord.Serv."_s);
    }
    btnProgramacao->setEnabled(true);
    // The long note goes to the text printouts as typed: in a text mode its
    // box is as wide as the printout's line.
    QString modo;
    try {
        modo = shell::ImpressaoMatricial::ModoDeImpressao();
    } catch (const Error &) {
        // An unreadable line file: the note keeps the box's own width.
    }
    if (modo == u"MODO TEXTO 80 cols")
        RichEdit1->setFixedWidth(363);
    else if (modo == QLatin1String(shell::ImpressaoMatricial::Modo40Colunas))
        RichEdit1->setFixedWidth(219);
    else {
        // setFixedWidth sets both limits, so both are released here in case an earlier preparation
        // had fixed them.
        RichEdit1->setMinimumWidth(0);
        RichEdit1->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_empresaAtual = contexto.EmpresaAtual().CDEMP();
    try {
        // Emptied before the read: if that fails, no company stays on offer and EmpresaDoLogo
        // gives 0.
        CBEMP->clear();
        for (const ItemDaLista &e : ListasDasVendas(contexto.DM().Conexao()).ApelidosDasEmpresas())
            CBEMP->addItem(TextoComCodigo(e));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    selecionarEmpresaAtual();
    // The box may have been unchecked above without a clicked signal, so the logo group is brought
    // into line here.
    MatricialClick();
    Representacao->Preparar(contexto, cliente, representante);
    // A service company orders services: "Serviço" instead of "Email".
    const bool servico = contexto.EmpresaAtual().TIPOEMP().left(2) == u"04";
    BtnEmail->setVisible(!servico);
    BtnServico->setVisible(servico);
    try {
        // Read before the box is cleared, so a failure leaves the entries it had.
        const QStringList indicadores = pedidos::IndicadoresDaConfirmacao(contexto.DM().Conexao());
        CBIndic->clear();
        CBIndic->addItems(indicadores);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Each time the logo group is shown the current company is proposed again, in place of an earlier
// choice.
void TF_SepaMnt::MatricialClick()
{
    GroupBoxLogo->setVisible(!matricial->isChecked());
    if (!matricial->isChecked())
        selecionarEmpresaAtual();
}

void TF_SepaMnt::selecionarEmpresaAtual()
{
    // Entries are recognised by their first three characters: company 7 is looked up as "007". A
    // code above 999 would give four digits and match nothing. Without a match the selection stays
    // where it was.
    const QString codigo = u"%1"_s.arg(m_empresaAtual, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < CBEMP->count(); ++i)
        if (CBEMP->itemText(i).left(3) == codigo) {
            CBEMP->setCurrentIndex(i);
            break;
        }
}

// The reverse of selecionarEmpresaAtual: an entry starting with "007" gives 7. No selection, or a
// text that does not start with a number, gives 0.
int TF_SepaMnt::EmpresaDoLogo() const
{
    return CBEMP->currentIndex() < 0 ? 0 : CBEMP->currentText().left(3).toInt();
}

// The schedule starts at the date now in the form; nothing is read back from it here.
void TF_SepaMnt::ProgramacaoClick()
{
    if (!m_contexto)
        return;
    TF_PrevEntrega d(*m_contexto, przEnt->date(), this);
    d.exec();
}

// The dates are not touched here: Preencher applies the earliest day and the initial term. With an
// empty autorizar each authorisation that is needed counts as refused.
void TF_SepaMnt::DefinirRegras(const RegrasDaEntrega &regras, Autorizar autorizar)
{
    m_regras = regras;
    m_autorizar = std::move(autorizar);
}

bool TF_SepaMnt::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F2 && (objeto == DBEdit1 || objeto == DbSep || objeto == DBEditOBS || objeto == senha ||
                                    objeto == contato)) {
            ConsultarVendedor();
            // The key is consumed, so the field does not receive it as well.
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        // Leaving the kind for another field asks its delivery fee (not a
        // box of this dialog taking the focus for a moment).
        if (objeto == DbSep) {
            // The rules for the kind are checked first, and the fee is asked when they pass. A
            // refused kind has already taken the focus back.
            if (DbSepExit() && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                perguntarTaxaDeEntrega();
        } else if (objeto == przEnt) {
            przEntExit();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool TF_SepaMnt::prazoPedeAutorizacao() const
{
    return regrasAtivas() && pedidos::PrazoPedeAutorizacao(przEnt->date(), m_regras.hoje, m_regras.prazoMinimo);
}

// Returns whether the date may stand. Once granted, the answer holds until the kind or the date
// changes or another order is loaded, so leaving the field and then confirming asks once. A
// refusal puts the focus back on the date, and the next exit asks again.
bool TF_SepaMnt::autorizarPrazo(bool)
{
    if (m_prazoAutorizado)
        return true;
    shell::PedidoDeLiberacao p;
    p.modo = 8;
    p.titulo = u"Autorização de Entrega com menos de %1 Dias"_s.arg(m_regras.prazoMinimo);
    p.grupoInformado = u"Saldo Autorizado"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    m_prazoAutorizado = m_autorizar && m_autorizar(p);
    if (!m_prazoAutorizado) {
        MensagemOK(u"Prazo de entrega não autorizada!"_s);
        przEnt->setFocus();
    }
    return m_prazoAutorizado;
}

// Works as autorizarPrazo does, with a flag of its own. The title names the chosen kind, so
// whoever authorises sees what is being released.
bool TF_SepaMnt::autorizarTipo()
{
    if (m_tipoAutorizado)
        return true;
    shell::PedidoDeLiberacao p;
    p.modo = 5;
    p.titulo = u"Autorização de Entrega Para "_s + DbSep->currentText();
    p.grupoInformado = u"Senha do Responsável"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    m_tipoAutorizado = m_autorizar && m_autorizar(p);
    if (!m_tipoAutorizado) {
        MensagemOK(u"Tipo de Entrega não autorizada!"_s);
        DbSep->setFocus();
    }
    return m_tipoAutorizado;
}

// The third authorisation, kept apart from the other two because one order may need more than one.
// The title takes the customer's name from the rules, as the form has no field for it.
bool TF_SepaMnt::autorizarEntregaAoConsumidor()
{
    if (m_entregaAutorizada)
        return true;
    shell::PedidoDeLiberacao p;
    p.modo = 8;
    p.titulo = u"Autorização de Entrega para "_s + m_regras.nomeDoCliente.trimmed();
    p.grupoInformado = u"Saldo Autorizado"_s;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    m_entregaAutorizada = m_autorizar && m_autorizar(p);
    if (!m_entregaAutorizada) {
        MensagemOK(u"Entrega não autorizada!"_s);
        DbSep->setFocus();
    }
    return m_entregaAutorizada;
}

// "ENTREGAR" asks about a short term as soon as it is chosen. "FORA OU PORTO" is subject to the
// same term, but is asked when the date is left or the order confirmed, in przEntExit.
void TF_SepaMnt::DbSepChange()
{
    if (DbSep->currentText() == u"ENTREGAR" && prazoPedeAutorizacao())
        autorizarPrazo(false);
}

// Says whether the chosen kind is allowed, asking for authorisation where the rules demand it.
// BitBtn1Click calls it again, because the user may reach the button after a refusal. Kinds
// already authorised pass without a second question.
bool TF_SepaMnt::DbSepExit()
{
    if (!regrasAtivas())
        return true;
    const QString tipo = DbSep->currentText();
    if (tipo == u"ENTREGAR" && m_regras.negarEntregaAoConsumidor && m_regras.consumidor
        && !autorizarEntregaAoConsumidor())
        return false;
    // Tested before the supervisor's password, so that no authorisation can let a consumer
    // through: with both rules on, "VEM BUSCAR" is refused here and autorizarTipo is not reached.
    if (m_regras.consumidor && tipo == u"VEM BUSCAR") {
        MensagemOK(u"Tipo de Separação permitida somente para Clientes Cadastrados!"_s);
        DbSep->setFocus();
        return false;
    }
    if (m_regras.senhaParaBuscar && (tipo == u"VEM BUSCAR" || tipo == u"FORA OU PORTO") && !autorizarTipo())
        return false;
    return true;
}

void TF_SepaMnt::perguntarTaxaDeEntrega()
{
    if (!m_regras.pedirTaxaDeEntrega || DbSep->currentText() != u"FORA OU PORTO")
        return;
    QInputDialog caixa(this);
    caixa.setObjectName(u"TaxaDeEntrega"_s);
    caixa.setWindowTitle(u"Taxa de Entrega"_s);
    caixa.setLabelText(u"Valor"_s);
    // A fee given earlier is offered again, so accepting the box unchanged keeps it. Cancelling or
    // typing an invalid value keeps it too.
    caixa.setTextValue(m_taxaDeEntrega ? m_taxaDeEntrega->toString(2, false) : u"0,00"_s);
    if (caixa.exec() != QDialog::Accepted)
        return;
    QString texto = caixa.textValue();
    // A dot is taken as a thousands separator, so "1.234,50" is parsed as "1234,50".
    texto.remove(u'.').remove(u'-').remove(u'/');
    const std::optional<Currency> valor = Currency::parse(texto.trimmed());
    if (!valor) {
        MensagemOK(u"'%1' não é um valor válido!"_s.arg(caixa.textValue()));
        return;
    }
    m_taxaDeEntrega = *valor;
}

// Chooses the next stop after the last field of the first page. A delivery goes through the
// address first, and ed_refEnter then leads a representative on to the third page. Other kinds
// skip the address.
void TF_SepaMnt::EdtNomeEnter()
{
    const QString tipo = DbSep->currentText();
    if (tipo == u"ENTREGAR" || tipo == u"DELIVERY") {
        PageControl1->setCurrentIndex(1);
        ed_end->setFocus();
    } else if (m_representante) {
        PageControl1->setCurrentIndex(2);
        Representacao->EdtObra->setFocus();
    } else {
        focarFinal();
    }
}

void TF_SepaMnt::ed_refEnter()
{
    if (m_representante) {
        PageControl1->setCurrentIndex(2);
        Representacao->dbedit2->setFocus();
    } else {
        focarFinal();
    }
}

// A disabled button cannot take the focus, so the quote button receives it when an order is not
// allowed.
void TF_SepaMnt::focarFinal()
{
    (BitBtn1->isEnabled() ? BitBtn1 : BtnOrcamento)->setFocus();
}

// True means the date may stand. For kinds other than these two the term is not examined.
bool TF_SepaMnt::przEntExit()
{
    const QString tipo = DbSep->currentText();
    if ((tipo == u"ENTREGAR" || tipo == u"FORA OU PORTO") && prazoPedeAutorizacao())
        return autorizarPrazo(true);
    return true;
}

// Builds the password check the constructor takes. The session and the counter are captured by
// address and have to outlive the returned function. Without a counter the password is compared
// and nothing is counted.
TF_SepaMnt::ConferirSenha TF_SepaMnt::SenhaDoVendedor(Session &s, ControleDeTentativas *tentativas)
{
    return [&s, tentativas](int cdven, const QString &digitada) {
        // Attempts are counted per seller: failures for seller 12 go to "vendedor:12" and do not
        // touch seller 13.
        const QString chave = u"vendedor:%1"_s.arg(cdven);
        const QString quem = u"vendedor %1"_s.arg(cdven);
        const QString onde = u"F_SepaMnt"_s;
        // Comes before the comparison, so the counter has its say before the password is looked
        // at. An Error raised here is shown by senhaAceita and counts as a refusal.
        if (tentativas)
            shell::ExigirAcessoLiberado(*tentativas, chave, quem, onde);
        const bool ok = pedidos::SenhaDoVendedorConfere(s, cdven, digitada);
        if (tentativas) {
            if (ok)
                tentativas->registrarSucesso(chave);
            else
                shell::RegistrarFalhaDeAcesso(*tentativas, chave, quem, onde);
        }
        return ok;
    };
}

// Loads one order and takes back what the previous one left: flags, password and authorisations.
// The whole record is kept in m_dados, from which Dados later returns the values that have no
// field here.
void TF_SepaMnt::Preencher(const pedidos::DadosDaConfirmacao &d)
{
    m_dados = d;
    confirmou = proposta = Email = false;
    destino->clear();
    destino->addItems(d.destinos);
    // With three or more destinations the second is proposed, with one or two the first.
    if (!d.destinos.isEmpty())
        destino->setCurrentIndex(destino->count() > 2 ? 1 : 0);
    {
        const QSignalBlocker semAutorizacoes(DbSep);
        // A kind missing from the list gives -1, which becomes 0, the first entry. The signal is
        // blocked because DbSepChange could ask for an authorisation while the order is still
        // being loaded.
        DbSep->setCurrentIndex(std::max<qsizetype>(0, pedidos::TiposDeEntrega().indexOf(d.tipoDeEntrega)));
    }
    ed_end->setText(d.endereco.ENDE);
    ed_comp->setText(d.endereco.COMPLEM);
    ed_bairro->setText(d.endereco.BAIR);
    ed_cep->setText(d.endereco.CEP);
    ed_cidade->setText(d.endereco.CIDA);
    ed_uf->setText(d.endereco.UF);
    ed_ref->setText(d.endereco.PREF);
    contato->setText(d.contato);
    EdtNome->setText(d.nomeNoCaixa);
    DBEditOBS->setText(d.observacao);
    RichEdit1->setPlainText(d.observacaoLonga);
    DBEdit1->setText(d.vendedor > 0 ? QString::number(d.vendedor) : QString());
    senha->clear();
    deven->setText(d.vendedorConfirmado ? u"Vendedor confirmado"_s : u"..."_s);
    confirmou = proposta = Email = OrdemDeServico = false;
    foneven.clear();
    tipocomissao.clear();
    // The values as loaded are the reference for destinoExit and contatoExit, which offer to
    // update the customer's record when the text differs from them. They are taken after the
    // fields are filled.
    m_emailAtualizado = destino->currentText().trimmed();
    m_compradorAtualizado = contato->text().trimmed();
    // Matched by the code in the entry's text, not by position.
    for (int i = 0; i < CBIndic->count(); ++i)
        if (d.indicador > 0 && pedidos::CodigoDoIndicador(CBIndic->itemText(i)) == d.indicador)
            CBIndic->setCurrentIndex(i);
    m_taxaDeEntrega = d.taxaDeEntrega;
    PageControl1->setCurrentIndex(0);
    DBEditOBS->setFocus();
    // Comes after the clearing above, because it fills the extension, the commission type and the
    // e-mail. The seller's name then replaces the "Vendedor confirmado" text.
    if (doMenu() && d.vendedor > 0)
        lerVendedor();
    if (regrasAtivas()) {
        // Each showing offers the shortest term again; no earlier day can be
        // picked, save for a collection.
        if (m_coleta)
            przEnt->clearMinimumDate();
        else
            przEnt->setMinimumDate(m_regras.hoje);
        przEnt->setDate(pedidos::PrazoInicialDeEntrega(m_regras.hoje, m_regras.prazoMinimo));
    } else if (d.prazoDeEntrega.isValid()) {
        przEnt->setDate(d.prazoDeEntrega.date());
    }
    // Authorisations given for another order do not carry over to this one.
    m_prazoAutorizado = m_tipoAutorizado = m_entregaAutorizada = false;
    BitBtn1->setEnabled(d.pedidoHabilitado);
}

// Starts from the loaded record and overwrites what the dialog can edit. Whatever has no field
// here, such as the address's NOME, comes back as it was loaded.
pedidos::DadosDaConfirmacao TF_SepaMnt::Dados() const
{
    pedidos::DadosDaConfirmacao d = m_dados;
    d.tipoDeEntrega = DbSep->currentText();
    d.endereco = {m_dados.endereco.NOME, ed_end->text(),    ed_comp->text(), ed_bairro->text(),
                  ed_cep->text(),        ed_cidade->text(), ed_uf->text(),   ed_ref->text()};
    d.contato = contato->text();
    d.nomeNoCaixa = EdtNome->text();
    d.observacao = DBEditOBS->text();
    d.observacaoLonga = RichEdit1->toPlainText();
    // A code that is empty or not a number becomes 0.
    d.vendedor = DBEdit1->text().trimmed().toInt();
    d.prazoDeEntrega = QDateTime(przEnt->date(), QTime(0, 0));
    d.representacao = Representacao->Dados();
    d.indicador = pedidos::CodigoDoIndicador(CBIndic->currentText());
    d.taxaDeEntrega = m_taxaDeEntrega;
    // The list that filled the box is replaced by the one chosen address, or by none when the
    // entry is not an e-mail.
    d.destinos.clear();
    if (const QString email = emailDoDestino(); !email.isEmpty())
        d.destinos << email;
    return d;
}

QString TF_SepaMnt::emailDoDestino() const
{
    // The default printer and the example offered to a customer without an
    // address are entries to choose, not addresses to send to or to keep.
    const QString email = destino->currentText().trimmed();
    return pedidos::DestinoEhEmail(email) && email != pedidos::ExemploDeEmail() ? email : QString();
}

// True when an active seller was read and the fields show his data. An unknown or inactive one
// clears the name, which BitBtn1Click and BtnServicoClick test. After a database error the fields
// stay as they were.
bool TF_SepaMnt::lerVendedor()
{
    bool numero = false;
    const int cdven = DBEdit1->text().trimmed().toInt(&numero);
    std::optional<pedidos::VendedorDaConfirmacao> v;
    // Text that is not a number is not looked up; it ends in the same message as an unknown
    // seller.
    try {
        if (numero)
            v = pedidos::LerVendedorDaConfirmacao(m_contexto->DM().Conexao(), cdven);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!v || !v->ativo) {
        deven->clear();
        foneven.clear();
        Edit1->clear();
        MensagemOK(u"Vendedor não encontrado ou cadastro desativado!!!"_s);
        DBEdit1->setFocus();
        return false;
    }
    deven->setText(v->deven);
    foneven = v->ramal;
    tipocomissao = v->tpcomven;
    Edit1->setText(v->email);
    return true;
}

// An empty code is no error while the user moves about: codigoDoVendedor demands it when the order
// is confirmed.
void TF_SepaMnt::VendedorExit()
{
    if (doMenu() && !DBEdit1->text().trimmed().isEmpty())
        lerVendedor();
}

void TF_SepaMnt::ConsultarVendedor()
{
    if (!doMenu())
        return;
    const QString codigo = registers::ConsultarCodigoNaTabela(
        *m_contexto, u"t_vende"_s, {u"deven"_s, u"cdven"_s}, {u"Nome"_s, u"Código"_s}, u"cdven"_s,
        {shell::FiltroDaConsulta{u"ativosn"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s},
         shell::FiltroDaConsulta{u"deven"_s, shell::FiltroDaConsulta::Operador::Diferente, QString()}});
    // Nothing was chosen, so the code already typed and its confirmation stay.
    if (codigo.isEmpty())
        return;
    DBEdit1->setText(codigo);
    // setText does not emit textEdited, so the confirmation is withdrawn here by hand. Otherwise
    // the new seller would pass with the confirmation of the former one.
    m_dados.vendedorConfirmado = false;
    DBEdit1->setFocus();
}

// Returns 0 after its own message, so callers just stop. Zero and negative numbers are refused
// like text.
int TF_SepaMnt::codigoDoVendedor()
{
    bool numero = false;
    const int cdven = DBEdit1->text().trimmed().toInt(&numero);
    if (numero && cdven > 0)
        return cdven;
    MensagemOK(u"Informe o código do vendedor!"_s);
    DBEdit1->setFocus();
    return 0;
}

// A seller already confirmed passes without the password being compared. Any refusal empties the
// field, so the next attempt is typed in full.
bool TF_SepaMnt::senhaAceita(int cdven)
{
    bool aceito = m_dados.vendedorConfirmado;
    try {
        aceito = aceito || (m_conferir && m_conferir(cdven, senha->text()));
    } catch (const Error &e) {
        MensagemDoErro(e);
        senha->clear();
        return false;
    }
    if (!aceito) {
        MensagemOK(u"Vendedor não Cadastrado ou Senha Inválida!"_s);
        senha->clear();
        // The user may be on another page, so the one with the password is brought forward before
        // it takes the focus.
        PageControl1->setCurrentIndex(0);
        senha->setFocus();
    }
    return aceito;
}

// The checks run from the seller's code to the delivery rules and then the password. Each one that
// fails returns with the dialog open and the flags untouched, so confirmou turns true after all of
// them have passed.
void TF_SepaMnt::BitBtn1Click()
{
    if (!BitBtn1->isEnabled())
        return;
    const int cdven = codigoDoVendedor();
    if (cdven <= 0)
        return;
    if (doMenu()) {
        lerVendedor();
        // lerVendedor has already told the user about an unknown or inactive seller; the name it
        // cleared is what stops the order here.
        if (deven->text().trimmed().isEmpty()) {
            MensagemOK(u"Informar o vendedor!"_s);
            return;
        }
    }
    // What a refused authorisation left on screen cannot be confirmed.
    if (!DbSepExit() || !przEntExit())
        return;
    if (!senhaAceita(cdven))
        return;
    if (doMenu()) {
        try {
            // Done before the flags are set: if it fails, the dialog stays open and the order does
            // not count as confirmed.
            pedidos::RegistrarCepDaEntrega(m_contexto->DM().Conexao(), Dados().endereco);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    confirmou = true;
    proposta = false;
    accept();
}

// A quote needs a seller's code, but neither his password nor the delivery authorisations. F5
// comes here as well.
void TF_SepaMnt::BtnOrcamentoClick()
{
    if (doMenu() && !DBEdit1->text().trimmed().isEmpty())
        lerVendedor();
    if (DBEdit1->text().trimmed().isEmpty()) {
        MensagemOK(u"\rInforme o Vendedor!"_s);
        DBEdit1->setFocus();
        return;
    }
    proposta = true;
    confirmou = Email = false;
    accept();
}

// An e-mailed quote is still a quote, so proposta is set along with Email. The caller tells the
// two apart by Email.
void TF_SepaMnt::BtnEmailClick()
{
    matricial->setChecked(false);
    CheckBox1->setChecked(false);
    proposta = Email = true;
    confirmou = false;
    accept();
}

void TF_SepaMnt::BtnServicoClick()
{
    OrdemDeServico = true;
    if (doMenu() && deven->text().trimmed().isEmpty()) {
        MensagemOK(u"Informar o vendedor!"_s);
        return;
    }
    const int cdven = codigoDoVendedor();
    // Evaluated from left to right: without a valid code the seller is not read, and the password
    // is compared after he has been found.
    if (cdven <= 0 || (doMenu() && !lerVendedor()) || !senhaAceita(cdven))
        return;
    // The service order is recorded only when the stock check passes; the
    // dialog closes either way.
    proposta = Email = false;
    // Without a stock check the order counts as covered. When the check fails the dialog is
    // accepted with confirmou and proposta both false, so a caller has to look at the flags and
    // not just at the result of exec.
    confirmou = !m_conferirSaldo || m_conferirSaldo();
    accept();
}

void TF_SepaMnt::ConsultarCep()
{
    if (!doMenu() || ed_cep->text().trimmed().isEmpty())
        return;
    // Stays null when no service can be had, and the search is then made without one.
    IConsultaCep *servico = nullptr;
    try {
        servico = &m_contexto->DM().ConsultaCep();
    } catch (const Error &) {
        // No service configured: the tables answer.
    }
    try {
        const std::optional<pedidos::CepDaEntrega> e =
            pedidos::BuscarCepDaEntrega(m_contexto->DM().Conexao(), servico, ed_cep->text(), m_regras.consumidor);
        // Here the complement and the reference point are emptied too, and the postal code stays.
        // In the other case, further down, those two keep their text, and a code that was not
        // found blanks the street, district, city and state.
        if (e && e->limpar) {
            for (QLineEdit *campo : {ed_end, ed_comp, ed_bairro, ed_cidade, ed_uf, ed_ref})
                campo->clear();
            return;
        }
        ed_end->setText(e ? e->endereco : QString());
        ed_bairro->setText(e ? e->bairro : QString());
        ed_cidade->setText(e ? e->cidade : QString());
        ed_uf->setText(e ? e->uf : QString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// True when the user agreed and the update ran without an Error. Without the menu's context or a
// customer code there is no record to update, so nothing is asked.
bool TF_SepaMnt::perguntarEAtualizar(const QString &pergunta, const std::function<void(Session &)> &atualizar)
{
    if (!doMenu() || m_cliente <= 0 || MensagemSimNao(pergunta) != 1)
        return false;
    try {
        atualizar(m_contexto->DM().Conexao());
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

void TF_SepaMnt::destinoExit()
{
    const QString email = emailDoDestino();
    if (email.isEmpty() || email == m_emailAtualizado)
        return;
    // Noted before the question, so an address the user declined is not asked about again, nor is
    // one whose editing ends twice, by Enter and then by leaving the field.
    m_emailAtualizado = email;
    perguntarEAtualizar(u"Deseja atualizar o e-mail do cliente em seu cadastro?"_s, [&](Session &s) {
        pedidos::AtualizarEmailDoCliente(s, m_cliente, email);
    });
}

// Unlike the e-mail, an emptied buyer also counts as a change and is offered for the record.
void TF_SepaMnt::contatoExit()
{
    const QString comprador = contato->text().trimmed();
    if (comprador == m_compradorAtualizado)
        return;
    m_compradorAtualizado = comprador;
    perguntarEAtualizar(u"Deseja atualizar o Comprador do  cliente em seu cadastro?"_s, [&](Session &s) {
        pedidos::AtualizarCompradorDoCliente(s, m_cliente, comprador);
    });
}

// The flags are cleared so that a caller reading them finds neither an order nor a quote.
void TF_SepaMnt::BtnVoltarClick()
{
    confirmou = proposta = Email = false;
    reject();
}

// Lets a caller fill the form through setProperty, using the names receberCampo knows. A removed
// property arrives here too, with an invalid value that reads as empty text, 0 or false.
bool TF_SepaMnt::event(QEvent *e)
{
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray nome = static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName();
        receberCampo(nome, property(nome.constData()));
    }
    return QDialog::event(e);
}

void TF_SepaMnt::receberCampo(const QByteArray &nome, const QVariant &valor)
{
    // Tag and TelaDaChamada only stay as the properties they are.
    const std::pair<const char *, QLineEdit *> caixas[] = {
        {"DBEdit1", DBEdit1}, {"ed_end", ed_end},       {"ed_comp", ed_comp}, {"ed_bairro", ed_bairro},
        {"ed_cep", ed_cep},   {"ed_cidade", ed_cidade}, {"ed_uf", ed_uf},     {"ed_ref", ed_ref},
        {"contato", contato},
    };
    for (const auto &[campo, caixa] : caixas) {
        if (nome == campo) {
            // setText does not emit textEdited, so a seller set this way keeps his confirmation.
            // DBEdit1 and vendedorConfirmado can thus arrive in either order.
            caixa->setText(valor.toString());
            return;
        }
    }
    if (nome == "destino") {
        // Refilling the list loses the selection, so destinoIndice has to be set after destino.
        destino->clear();
        destino->addItems(valor.toStringList());
    } else if (nome == "destinoIndice") {
        destino->setCurrentIndex(valor.toInt());
    } else if (nome == "DbSep") {
        // Blocked as in Preencher: a kind set from outside asks for no authorisation at this
        // point.
        const QSignalBlocker semAutorizacoes(DbSep);
        DbSep->setCurrentIndex(valor.toInt());
    } else if (nome == "deven") {
        deven->setText(valor.toString());
    } else if (nome == "vendedorConfirmado") {
        m_dados.vendedorConfirmado = valor.toBool();
    } else if (nome == "PageControl1") {
        PageControl1->setCurrentIndex(valor.toInt());
    } else if (nome == "BitBtn1") {
        BitBtn1->setEnabled(valor.toBool());
    } else if (nome == "cliente") {
        m_cliente = valor.toInt();
    } else if (nome == "CBIndic") {
        // Despite the name, the value enables or disables the box, as it does for BitBtn1; it does
        // not choose an entry.
        CBIndic->setEnabled(valor.toBool());
    } else if (nome == "RichEdit1") {
        RichEdit1->setPlainText(valor.toString());
    }
}

// Esc goes through BtnVoltarClick and not straight to QDialog's reject, so the flags are cleared
// before the dialog closes.
void TF_SepaMnt::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        BtnOrcamentoClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        BtnVoltarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
