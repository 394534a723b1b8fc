/*
 * Builds and runs three dialogs: a list of active contracts, a quick form for a person's
 * social-network contacts, and the searchable list of those contacts, which opens the form to add
 * or edit. The constructors lay out the widgets and wire the signals by hand, and the handlers
 * read the boxes, fill a filter or record, and call the register functions on the connection taken
 * from m_contexto. The handlers that query or save catch Error and show it as a message, so the
 * window stays open with what was typed. The two lists share the date box, cell and date parsing
 * helpers at the top. In the contact form, the customer, order and flag members decide which
 * lookups run and which record a save writes.
 */
#include "registers/forms/TF_ListasDeClientes.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"
#include "registers/auxiliary/ListasDosCadastros.h"
#include "registers/auxiliary/RelatoriosDeCadastro.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QLineEdit *caixaDeData(QWidget *dono, const char *nome)
{
    // The dono parent owns the box and deletes it with the dialog. The mask leaves its slashes in
    // text() even when no digit was typed, so an empty box reads "//" and not an empty string;
    // DataDaCaixa relies on this when it tells empty from wrong.
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(u"99/99/9999;_"_s);
    return e;
}

QTableWidgetItem *celula(const QVariant &v)
{
    // The value goes in as a QVariant, not as text, so a number stays a number in the cell and
    // chaveAtual can read it back with toInt(). The caller must hand the item to a table with
    // setItem, which then owns it.
    auto *i = new QTableWidgetItem;
    i->setData(Qt::DisplayRole, v);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace

// Turns a masked date box into a filter bound with three outcomes: an empty box gives nullopt, a
// real date gives that date, and anything else throws Error. For instance "//" gives nullopt,
// "05/03/2024" gives 5 March, and "31/02/2024" throws because that day does not exist. Callers
// must be inside a try block; rotulo is the start of the message and tells the user which of the
// two boxes is wrong.
std::optional<QDate> DataDaCaixa(const QLineEdit *caixa, const QString &rotulo)
{
    const QString t = caixa->text();
    // The slashes are removed from a copy because remove() changes the string in place, and t is
    // still needed with its slashes for the parsing and for the message.
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(rotulo + u"\"%1\" não é uma data válida."_s.arg(t));
    return d;
}

// Active contracts.

TF_ContrAtiv::TF_ContrAtiv(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ContrAtiv"_s);
    setWindowTitle(u"Lista de Contratos Ativos"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *filtro = new QFormLayout;
    raiz->addLayout(filtro);
    edCliente = new QLineEdit(this);
    edCliente->setObjectName(u"edCliente"_s);
    // Nine digits keep the code within the int that CodigoExit converts it to: 999999999 is below
    // 2147483647, while a ten-digit code could go past it.
    edCliente->setMaxLength(9);
    btF2 = new QPushButton(u"F2"_s, this);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a line edit
    // could then press it and open the customer search.
    btF2->setAutoDefault(false);
    lbNome = new QLabel(u"Todos"_s, this);
    lbNome->setObjectName(u"lbNome"_s);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(edCliente);
    cliente->addWidget(btF2);
    cliente->addWidget(lbNome, 1);
    filtro->addRow(u"Cliente:"_s, cliente);
    edInicio = caixaDeData(this, "edInicio");
    edFim = caixaDeData(this, "edFim");
    chkVencimento = new QCheckBox(this);
    chkVencimento->setObjectName(u"chkVencimento"_s);
    chkVencimento->setToolTip(u"Ativação"_s);
    chkNaoLiberados = new QCheckBox(u"Não Liberados"_s, this);
    chkNaoLiberados->setObjectName(u"chkNaoLiberados"_s);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(edInicio);
    periodo->addWidget(new QLabel(u"até"_s, this));
    periodo->addWidget(edFim);
    periodo->addWidget(chkVencimento);
    periodo->addWidget(chkNaoLiberados);
    periodo->addStretch(1);
    filtro->addRow(u"Período:"_s, periodo);
    // The order of these four columns is the order in which OkClick fills the cells by index, so a
    // column moved or added here has to change there too.
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Cliente"_s, u"Data"_s, u"Vencimento"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid1, 1);
    auto *rodape = new QHBoxLayout;
    lbContratos = new QLabel(u"Contratos: 0"_s, this);
    lbContratos->setObjectName(u"lbContratos"_s);
    rodape->addWidget(lbContratos, 1);
    btOk = BotaoDaBarra(this, rodape, "btOk", u"OK"_s);
    btFechar = BotaoDaBarra(this, rodape, "btFechar", u"&Fechar"_s);
    raiz->addLayout(rodape);
    m_teclas->SomenteNumeros(edCliente);
    m_teclas->AoF2(edCliente, [this] { consultar(); });
    m_teclas->Avancar(edInicio);
    m_teclas->Avancar(edFim);
    // Enter goes past the "F2" button, which F2 stands for.
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    // editingFinished comes both on Enter and when the box loses the focus, so CodigoExit may run
    // more than once for the same code; it only refreshes the label, which makes the repetition
    // harmless.
    connect(edCliente, &QLineEdit::editingFinished, this, &TF_ContrAtiv::CodigoExit);
    connect(btF2, &QPushButton::clicked, this, &TF_ContrAtiv::consultar);
    connect(btOk, &QPushButton::clicked, this, &TF_ContrAtiv::OkClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    AplicaEstiloNasGrades(this);
}

TF_ContrAtiv::~TF_ContrAtiv()
{
    DesligarDoFormulario(this);
}

void TF_ContrAtiv::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // When AberturaDaJanela turns the event down, the period is left as the user typed it instead
    // of going back to the default.
    if (!ui::AberturaDaJanela(evento))
        return;
    const QDate hoje = m_contexto.Relogio().today();
    // The default period starts 31 days back and ends today: opened on 15/03/2024, the boxes show
    // 13/02/2024 and 15/03/2024. The date comes from the context's clock, not from
    // QDate::currentDate().
    edInicio->setText(hoje.addDays(-31).toString(u"dd/MM/yyyy"_s));
    edFim->setText(hoje.toString(u"dd/MM/yyyy"_s));
    edInicio->setFocus();
}

void TF_ContrAtiv::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    DimensionarGrid(DBGrid1, this);
}

// Keeps the label beside the code in step with the box. The label is for display only: OkClick
// reads the code from the box itself, so nothing found here is passed on to the search.
void TF_ContrAtiv::CodigoExit()
{
    if (edCliente->text().trimmed().isEmpty()) {
        lbNome->setText(u"Todos"_s);
        return;
    }
    try {
        const qint64 cdcli = edCliente->text().trimmed().toInt();
        lbNome->setText(ListasDosCadastros(m_contexto.DM().Conexao()).NomeDoCliente(cdcli).value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Runs the search and refills the grid. Both the grid and the counter are cleared before the boxes
// are read, so after an invalid date or a failed query the user sees an empty list and not rows of
// an earlier filter.
void TF_ContrAtiv::OkClick()
{
    DBGrid1->setRowCount(0);
    lbContratos->setText(u"Contratos: 0"_s);
    QList<ContratoAtivo> contratos;
    try {
        FiltroDosContratos f;
        // The code goes into the filter as raw text; an empty box is passed on as an empty string.
        // The dates may be nullopt, and the first invalid one stops the reading here, so just one
        // message appears.
        f.cliente = edCliente->text();
        f.inicio = DataDaCaixa(edInicio, u"Data inicial inválida: "_s);
        f.fim = DataDaCaixa(edFim, u"Data final inválida: "_s);
        f.peloVencimento = chkVencimento->isChecked();
        f.naoLiberados = chkNaoLiberados->isChecked();
        contratos = ListarContratosAtivos(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    for (const ContratoAtivo &c : contratos) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, celula(c.cdcli));
        DBGrid1->setItem(r, 1, celula(c.decli));
        // An invalid QDate turns into an empty string, so a contract without one of the dates
        // shows a blank cell.
        DBGrid1->setItem(r, 2, celula(c.ativacao.toString(u"dd/MM/yyyy"_s)));
        DBGrid1->setItem(r, 3, celula(c.vencimento.toString(u"dd/MM/yyyy"_s)));
    }
    lbContratos->setText(u"Contratos: %1"_s.arg(contratos.size()));
}

void TF_ContrAtiv::consultar()
{
    // The column names and the titles are two parallel lists of seven entries matched by position,
    // so they have to grow or shrink together.
    const QString codigo = ConsultarCodigoNaTabela(
        m_contexto, u"t_cli"_s,
        {u"decli"_s, u"cnpj_cpfcli"_s, u"Insc_Rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s},
        {u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s}, u"cdcli"_s);
    if (codigo.isEmpty())
        return;
    edCliente->setText(codigo);
    edCliente->setFocus();
    // setText does not emit editingFinished, so the name has to be looked up by hand here;
    // otherwise the label would keep the former customer until the box lost the focus.
    CodigoExit();
}

// The social-network registration form.

TF_CadRedesSoc::TF_CadRedesSoc(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadRedesSoc"_s);
    setWindowTitle(u"Registro de Redes Sociais"_s);
    // A quick card over the sales order: no border, always in front.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"Cadastro rápido de Clientes"_s, this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    raiz->addWidget(titulo);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    // Creates one text box, gives it its object name and adds it as the next row, so the order of
    // the calls below is the order on screen. A tamanho of 0 sets no maximum length, for the box
    // whose mask already fixes it.
    const auto caixa = [&](const char *nome, const QString &rotulo, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        teclas->Avancar(e);
        campos->addRow(rotulo, e);
        return e;
    };
    edNome = caixa("edNome", u"Nome:"_s, 100);
    EmMaiusculas(edNome);
    edEmail = caixa("edEmail", u"Email:"_s, 100);
    EmMaiusculas(edEmail);
    edInstagram = caixa("edInstagram", u"Instagram"_s, 100);
    edFacebook = caixa("edFacebook", u"Facebook"_s, 100);
    edTwitter = caixa("edTwitter", u"Twitter"_s, 100);
    edWhatsapp = caixa("edWhatsapp", u"WhatsApp"_s, 0);
    // The mask keeps its separators in text() even with no digit typed, when the box reads "() -".
    // That is why the lookup and the save reduce it to digits first; a plain isEmpty() would never
    // see this box as empty.
    edWhatsapp->setInputMask(u"(99) 99999-9999;_"_s);
    chkAutoriza = new QCheckBox(u"Concordo com o uso das redes sociais para fins promocionais"_s, this);
    chkAutoriza->setObjectName(u"chkAutoriza"_s);
    teclas->Avancar(chkAutoriza);
    raiz->addWidget(chkAutoriza);
    edAniversario = new QLineEdit(this);
    edAniversario->setObjectName(u"edAniversario"_s);
    edAniversario->setAlignment(Qt::AlignRight);
    // The mask shows "__/__" when empty and takes only digits.
    edAniversario->setInputMask(u"99/99;_"_s);
    teclas->Avancar(edAniversario);
    const QString apenasNumeros = u"Digite apenas números."_s;
    ui::TeclasDaTela::de(this)
        .somenteDigitos(edAniversario, apenasNumeros, u"/"_s)
        .somenteDigitos(edWhatsapp, apenasNumeros, u" ()-"_s);
    auto *linha = new QFormLayout;
    linha->addRow(u"Aniversário"_s, edAniversario);
    raiz->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"&Salvar"_s);
    btCancelar = BotaoDaBarra(this, botoes, "btCancelar", u"&Cancelar"_s);
    connect(btSalvar, &QPushButton::clicked, this, &TF_CadRedesSoc::SalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edNome, &QLineEdit::editingFinished, this, &TF_CadRedesSoc::NomeExit);
    connect(edEmail, &QLineEdit::editingFinished, this, &TF_CadRedesSoc::EmailExit);
    // The loop calls caixaDaRede at once, so the four boxes must exist by this point. Each lambda
    // holds its own copy of rede, since the loop variable is gone when the signal arrives.
    // WhatsApp is compared by digits alone because SalvarClick stores it that way.
    for (RedeDoContato rede : {RedeDoContato::Instagram, RedeDoContato::Facebook, RedeDoContato::Twitter,
                               RedeDoContato::Whatsapp})
        connect(caixaDaRede(rede), &QLineEdit::editingFinished, this, [this, rede] {
            const QString t = caixaDaRede(rede)->text();
            VerificarRedeSocial(rede, rede == RedeDoContato::Whatsapp ? TextFold::digitsOnly(t) : t);
        });
    m_registro.cdemp = m_contexto.EmpresaAtual().CDEMP();
}

TF_CadRedesSoc::~TF_CadRedesSoc()
{
    DesligarDoFormulario(this);
}

void TF_CadRedesSoc::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    edNome->setFocus();
}

QLineEdit *TF_CadRedesSoc::caixaDaRede(RedeDoContato rede) const
{
    switch (rede) {
    case RedeDoContato::Instagram:
        return edInstagram;
    case RedeDoContato::Facebook:
        return edFacebook;
    case RedeDoContato::Twitter:
        return edTwitter;
    // WhatsApp leaves the switch for the return below it, so the function returns a box on every
    // path.
    case RedeDoContato::Whatsapp:
        break;
    }
    return edWhatsapp;
}

// Opens the form on a stored record and returns the dialog result. m_editando is what makes this
// an edit: NomeExit then stays quiet, so a corrected name does not pull in another contact, and
// SalvarClick starts from this record instead of searching by name.
int TF_CadRedesSoc::execute(const RedeSocial &registro)
{
    m_registro = registro;
    m_editando = true;
    mostrar(registro, true);
    // Only a record linked to a customer gets an e-mail here. Without a link m_cliente stays
    // empty, and the save is then given no customer to update.
    if (registro.cdcli > 0) {
        if (auto cliente = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).ClienteDaRedeSocial(registro.cdcli)) {
            m_cliente = cliente;
            edEmail->setText(m_cliente->emailcli);
        }
    }
    return exec();
}

// Opens the form for a sales order and returns the form's own copy of it. SalvarClick writes the
// name into that copy after a successful save, so a cancelled form returns the order without that
// change. m_editando stays false: leaving the name box still looks for a contact kept under that
// name, and the save takes it over.
TT_VendasTMP TF_CadRedesSoc::execute(const TT_VendasTMP &pedido)
{
    m_pedido = pedido;
    // The customer is looked up by code and company together, both taken from the order. Once
    // m_pedido is set, NomeExit no longer replaces this customer with one found by the typed name.
    if (auto cliente = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao())
                           .ClienteDaRedeSocial(QVariant(pedido.CDCLI_V()).toInt(), QVariant(pedido.empcli()).toInt())) {
        m_cliente = cliente;
        edNome->setText(m_cliente->decli);
        // The save writes the box into the customer: it starts with what he has.
        edEmail->setText(m_cliente->emailcli);
    }
    exec();
    return *m_pedido;
}

// Copies a record into the boxes, replacing what they held. The e-mail box is left alone, since
// its text comes from the customer. comNome is false when the lookups call it, so the name in the
// box survives. setText does not emit editingFinished, so filling the boxes does not start further
// lookups.
void TF_CadRedesSoc::mostrar(const RedeSocial &r, bool comNome)
{
    if (comNome)
        edNome->setText(r.nome);
    edFacebook->setText(r.facebook);
    edTwitter->setText(r.twitter);
    edWhatsapp->setText(r.whatsapp);
    edInstagram->setText(r.instagram);
    // Day and month are padded to two digits and given without the slash, which the mask puts in:
    // day 5 and month 3 become "0503" and show as "05/03". With both at 0 the box is emptied
    // instead of showing "00/00".
    edAniversario->setText(r.dia > 0 || r.mes > 0 ? u"%1%2"_s.arg(r.dia, 2, 10, QLatin1Char('0')).arg(r.mes, 2, 10, QLatin1Char('0')) : QString());
    chkAutoriza->setChecked(r.autoriza);
}

// Runs when the name box is left on a new form. It ties the form to the customer of that name,
// then loads a contact already kept under it. The assignment also clears m_cliente when the new
// name matches nobody, so the customer of a name typed earlier is not carried into the save.
void TF_CadRedesSoc::NomeExit()
{
    if (m_fechando || m_editando || edNome->text().trimmed().isEmpty())
        return;
    try {
        CadastroDeRedesSociais cadastro(m_contexto.DM().Conexao());
        // Only a customer whose name is exactly the typed one, and only when
        // no other has it: a guess would change the wrong customer's e-mail.
        if (!m_pedido)
            m_cliente = cadastro.ClientePeloNome(edNome->text());
        if (m_cliente)
            edEmail->setText(m_cliente->emailcli);
        const auto registros = cadastro.PeloNome(edNome->text());
        if (!registros.isEmpty()) {
            MensagemOK(u"Contato já cadastrado!"_s);
            // The last match is shown because SalvarClick also takes the last one as the record to
            // write over; the two choices must stay the same, or the user would see one contact
            // and change another.
            mostrar(registros.last(), false);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Warns when the account or number just typed already belongs to a contact with another name,
// ignoring case. With an empty name box the first match is also loaded into the form. Say the name
// is empty and Ana and Bia share the account: the user is warned about Ana, her record is loaded,
// and the next turn compares against "Ana" and warns about Bia.
void TF_CadRedesSoc::VerificarRedeSocial(RedeDoContato rede, const QString &valor)
{
    if (m_fechando || valor.trimmed().isEmpty())
        return;
    try {
        for (const RedeSocial &r : CadastroDeRedesSociais(m_contexto.DM().Conexao()).PelaRede(rede, valor)) {
            if (edNome->text().trimmed().compare(r.nome, Qt::CaseInsensitive) != 0)
                MensagemOK(CadastroDeRedesSociais::NomeDaRede(rede) + u" já cadastrado para "_s + r.nome + u"!"_s);
            if (edNome->text().trimmed().isEmpty()) {
                // mostrar overwrites all four network boxes, including the one just left, so its
                // text is kept aside and put back exactly as the user typed it.
                const QString digitado = caixaDaRede(rede)->text();
                edNome->setText(r.nome);
                mostrar(r, false);
                caixaDaRede(rede)->setText(digitado);
            }
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_CadRedesSoc::EmailExit()
{
    if (m_fechando || edEmail->text().trimmed().isEmpty())
        return;
    try {
        CadastroDeRedesSociais cadastro(m_contexto.DM().Conexao());
        for (const ClienteDaRede &c : cadastro.ClientesPeloEmail(edEmail->text())) {
            // The form's own customer naturally has this e-mail and is passed over. Code and
            // company must both match, so an equal code in another company still counts as someone
            // else.
            if (m_cliente && c.cdcli == m_cliente->cdcli && c.cdemp == m_cliente->cdemp)
                continue;
            if (MensagemSimNao(u"Email já cadastrado para '"_s + c.decli + u"', carregar o cadastro de '"_s + c.decli
                               + u"'?"_s)
                != 1)
                continue;
            edNome->setText(c.decli);
            edEmail->setText(c.emailcli);
            // If the accepted customer has no contact record yet, the name and e-mail change and
            // the remaining boxes keep what was typed.
            if (const auto r = cadastro.DoCliente(c.cdcli))
                mostrar(*r, false);
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Gathers the boxes into one record and saves it with the customer's e-mail. The work is done on
// local copies, so an Error from the birthday check or the database leaves m_registro, m_cliente
// and m_pedido as they were, and the user can correct the form and save again.
void TF_CadRedesSoc::SalvarClick()
{
    try {
        CadastroDeRedesSociais cadastro(m_contexto.DM().Conexao());
        RedeSocial r = m_registro;
        if (!m_editando) {
            // A new form takes over the record already kept under that name.
            const auto existentes = cadastro.PeloNome(edNome->text());
            r = existentes.isEmpty() ? RedeSocial{} : existentes.last();
        }
        r.cdemp = m_contexto.EmpresaAtual().CDEMP();
        // The link is written only when a customer is known; otherwise the record keeps the cdcli
        // it was loaded with.
        if (m_cliente && m_cliente->cdcli > 0)
            r.cdcli = m_cliente->cdcli;
        r.nome = edNome->text();
        r.facebook = edFacebook->text();
        r.instagram = edInstagram->text();
        r.twitter = edTwitter->text();
        r.whatsapp = TextFold::digitsOnly(edWhatsapp->text());
        r.data = m_contexto.Relogio().now();
        // The birthday needs both parts in full or neither. An empty box reads "/", gives no
        // digits and is stored as 0 and 0. "31/12" gives 31 and 12. A half-typed "1/12" puts "1/"
        // in the first slice and "2" in the second, so neither has two digits and the save stops.
        const QString aniversario = edAniversario->text();
        const QString dd = TextFold::digitsOnly(aniversario.left(2)), mm = TextFold::digitsOnly(aniversario.mid(3, 2));
        if (dd.isEmpty() && mm.isEmpty()) {
            r.dia = r.mes = 0;
        } else {
            if (dd.size() != 2 || mm.size() != 2)
                throw Error(u"Data inválida"_s);
            r.dia = dd.toInt();
            r.mes = mm.toInt();
        }
        r.autoriza = chkAutoriza->isChecked();
        // A record without a key yet is new and takes the current user; an existing one keeps the
        // user already stored in it.
        if (r.autocod <= 0)
            r.cdusu = m_contexto.UsuarioAtual().CDUSU();
        std::optional<ClienteDaRede> cliente = m_cliente;
        if (cliente)
            cliente->emailcli = edEmail->text().trimmed();
        cadastro.Salvar(r, cliente, m_contexto.Relogio().now());
        m_registro = r;
        // The order receives the name only after Salvar has returned, so a failed save never
        // reaches it.
        if (m_pedido)
            m_pedido->SetNomeIdCx(edNome->text().trimmed());
    } catch (const Error &e) {
        MensagemOK(u"ATENÇÃO: Erro ao salvar os dados!\n"_s + e.message());
        return;
    }
    // The boxes losing the focus as the form closes must not look the name up again.
    m_fechando = true;
    MensagemOK(u"Dados salvos com sucesso!"_s);
    accept();
}

// The list of social-network registrations.

TF_ListaCadRedSoc::TF_ListaCadRedSoc(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ListaCadRedSoc"_s);
    setWindowTitle(u"Consulta de Cadastros de Redes Sociais"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    const auto botao = [&](const char *nome, const QString &dica) {
        QPushButton *b = BotaoDaBarra(this, barra, nome, dica);
        b->setToolTip(dica);
        return b;
    };
    btSair = botao("btSair", u"Sair"_s);
    btImprimir = botao("btImprimir", u"Imprimir"_s);
    btIncluir = botao("btIncluir", u"Incluir"_s);
    btExportar = botao("btExportar", u"Exportar para planilha"_s);
    btEditar = botao("btEditar", u"Editar"_s);
    btExcluir = botao("btExcluir", u"Excluir"_s);
    barra->addStretch(1);
    lbRegistros = new QLabel(u"Registros: 0"_s, this);
    lbRegistros->setObjectName(u"lbRegistros"_s);
    barra->addWidget(lbRegistros);
    auto *pesquisa = new QHBoxLayout;
    raiz->addLayout(pesquisa);
    pesquisa->addWidget(new QLabel(u"Pesquisar"_s, this));
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(u"edPesquisa"_s);
    pesquisa->addWidget(edPesquisa, 1);
    btPesquisar = BotaoDaBarra(this, pesquisa, "btPesquisar", u"Pesquisar"_s);
    btPesquisar->setToolTip(u"Pesquisar"_s);
    pesquisa->addWidget(new QLabel(u"Cadastrado entre:"_s, this));
    edDe = caixaDeData(this, "edDe");
    edAte = caixaDeData(this, "edAte");
    pesquisa->addWidget(edDe);
    pesquisa->addWidget(new QLabel(u"e"_s, this));
    pesquisa->addWidget(edAte);
    // The column list sets the number of columns and their titles, but two positions are fixed
    // elsewhere: chaveAtual expects the record key in column 0, and Pesquisar formats column 6 as
    // a date and time. Reordering the list means changing both.
    const QList<ColunaDaListaDeRedes> &colunas = ColunasDaListaDeRedes();
    DBGrid1 = new QTableWidget(0, int(colunas.size()), this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    QStringList titulos;
    for (const ColunaDaListaDeRedes &c : colunas)
        titulos << c.titulo;
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(DBGrid1, 1);
    // Enter in the first date goes to the second, in the second to the
    // text, and in the text it searches.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edDe})
        .enterFaz(edAte,
                  [this] {
                      // With the tab focus reason a QLineEdit selects its whole text, so the next
                      // key typed replaces the old search text.
                      edPesquisa->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(edPesquisa, [this] {
            Pesquisar();
            return false;
        });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btIncluir, &QPushButton::clicked, this, &TF_ListaCadRedSoc::IncluirClick);
    connect(btEditar, &QPushButton::clicked, this, &TF_ListaCadRedSoc::EditarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TF_ListaCadRedSoc::ExcluirClick);
    connect(btExportar, &QPushButton::clicked, this, &TF_ListaCadRedSoc::ExportarClick);
    connect(btImprimir, &QPushButton::clicked, this, &TF_ListaCadRedSoc::ImprimirClick);
    connect(btPesquisar, &QPushButton::clicked, this, &TF_ListaCadRedSoc::Pesquisar);
    AplicaEstiloNasGrades(this);
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    // Both dates start at today, so the first search is limited to that day until the user widens
    // the period.
    edDe->setText(hoje);
    edAte->setText(hoje);
}

TF_ListaCadRedSoc::~TF_ListaCadRedSoc()
{
    DesligarDoFormulario(this);
}

void TF_ListaCadRedSoc::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    edDe->setFocus();
}

void TF_ListaCadRedSoc::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Reads the filter and reloads the list. The rows are fetched into a local list before anything on
// screen is touched, and the grid and m_linhas are then replaced together. This keeps the
// printout, made from m_linhas, equal to what the grid shows, even after a failed search.
void TF_ListaCadRedSoc::Pesquisar()
{
    QList<QVariantList> linhas;
    try {
        FiltroDasRedesSociais f;
        f.de = DataDaCaixa(edDe, u"Data inicial inválida: "_s);
        f.ate = DataDaCaixa(edAte, u"Data final inválida: "_s);
        f.texto = edPesquisa->text();
        linhas = ListarRedesSociais(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        // The list stays as it was.
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(0);
    for (const QVariantList &l : linhas) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // Column 6 is turned into text to the minute; the other values go to the cell with their
        // own type.
        for (int c = 0; c < l.size(); ++c)
            DBGrid1->setItem(r, c, celula(c == 6 ? QVariant(l.at(c).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s)) : l.at(c)));
    }
    m_linhas = linhas;
    lbRegistros->setText(u"Registros: %1"_s.arg(linhas.size()));
    DBGrid1->setFocus();
}

// Gives the key of the current row, or 0 when there is no row or its first cell is missing.
// EditarClick and ExcluirClick take 0 as nothing chosen and do nothing.
int TF_ListaCadRedSoc::chaveAtual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && DBGrid1->item(r, 0) ? DBGrid1->item(r, 0)->data(Qt::DisplayRole).toInt() : 0;
}

void TF_ListaCadRedSoc::IncluirClick()
{
    // The form is a temporary that lives until exec() returns. The search then runs again with the
    // same filter, also after a cancel, so a new contact appears only if it fits the period and
    // text in the boxes.
    TF_CadRedesSoc(m_contexto, this).exec();
    Pesquisar();
}

void TF_ListaCadRedSoc::EditarClick()
{
    const int chave = chaveAtual();
    if (chave <= 0)
        return;
    std::optional<RedeSocial> r;
    try {
        // The record is read again by key, because the grid holds only display values. If it no
        // longer exists, the form is not opened and the refresh below updates the list.
        r = CadastroDeRedesSociais(m_contexto.DM().Conexao()).Carregar(chave);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (r)
        TF_CadRedesSoc(m_contexto, this).execute(*r);
    Pesquisar();
}

void TF_ListaCadRedSoc::ExcluirClick()
{
    const int chave = chaveAtual();
    if (chave <= 0)
        return;
    try {
        ExcluirRedeSocial(m_contexto.DM().Conexao(), chave);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // After a failed deletion the list is not searched again, so the rows stay in place.
        return;
    }
    Pesquisar();
}

void TF_ListaCadRedSoc::ExportarClick()
{
    ExportaGradeParaExcel(DBGrid1);
}

void TF_ListaCadRedSoc::ImprimirClick()
{
    // The list is empty both before the first search and after one that found nothing; either way
    // the preview is not opened.
    if (m_linhas.isEmpty()) {
        MensagemOK(u"Nenhum cadastro na lista para imprimir."_s);
        return;
    }
    try {
        m_contexto.Dialogos().Visualizar(ListaDeRedesSociais(m_linhas, m_contexto.Relogio().now())->build(),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
