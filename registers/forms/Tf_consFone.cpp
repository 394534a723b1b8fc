/*
 * Finds the customer of an order by telephone or by name, lets the user edit or create the record,
 * and hands its code back through execute(). The loaded record lives in m_cliente; the boxes only
 * show it, and btnSalvarClick copies them back. PesquisarPorTelefone, edtNomeExit and the F2
 * lookup all load a match through PreencherCliente, which replaces m_cliente and clears Inserindo.
 * Inserindo is raised when a typed name matches nobody, and it tells the save to start from a
 * blank record. preparar must run before the dialog shows, because it fills the lists that the
 * other methods select from.
 */
#include "registers/forms/Tf_consFone.h"

#include "registers/customers/ConsultaPorTelefone.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/customers/EnderecoPeloCep.h"
#include "registers/forms/Controles.h"

#include "core/ui/TeclasDaTela.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/Texts.h"
#include "registers/auxiliary/ListasDosCadastros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_consFone::Tf_consFone(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setWindowTitle(u"ENTRE COM O NÚMERO DO TELEFONE"_s);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(u"Cadastro Rápido de Clientes"_s, this));
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    // A size of 0 skips setMaxLength and leaves QLineEdit's own limit in force.
    const auto caixa = [this](int tamanho) {
        auto *e = new QLineEdit(this);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    const auto lista = [this] {
        auto *c = new QComboBox(this);
        c->setEditable(true);
        return c;
    };
    edtFone = caixa(0);
    chkNaoCons = new QCheckBox(u"Não Consultar"_s, this);
    edtNome = caixa(60);
    cbtipo = new QComboBox(this);
    cbtipo->addItems({u"F"_s, u"J"_s});
    lbCPF = new QLabel(u"CPF:"_s, this);
    lbRG = new QLabel(u"RG:"_s, this);
    edtCPF = caixa(18);
    edtRG = caixa(20);
    edtCEP = caixa(10);
    cbest = lista();
    cbcidade = lista();
    cbBairro = lista();
    edtEnd = caixa(60);
    edtNum = caixa(10);
    edtComp = caixa(60);
    edtObs = caixa(60);
    edtEmail = caixa(0);
    edtfacebook = caixa(0);
    edtinstagram = caixa(0);
    // Five characters hold day, slash and month, as in "05/03"; btnSalvarClick reads the first two
    // and the last two.
    edtNiver = caixa(5);
    f->addRow(u"Pesquisa por Telefone"_s, edtFone);
    f->addRow(QString(), chkNaoCons);
    f->addRow(u"Nome:"_s, edtNome);
    f->addRow(u"Tipo:"_s, cbtipo);
    f->addRow(lbCPF, edtCPF);
    f->addRow(lbRG, edtRG);
    sbConsultaCEP = new QPushButton(u"Consultar CEP"_s, this);
    // A push button in a QDialog is autoDefault unless told otherwise, and Enter in a line edit
    // would then click it. Turning this off leaves Enter to the key rules set further down.
    sbConsultaCEP->setAutoDefault(false);
    // Click focus keeps the button out of the Tab order, so Tab goes from the CEP to the UF.
    sbConsultaCEP->setFocusPolicy(Qt::ClickFocus);
    f->addRow(u"CEP:"_s, edtCEP);
    f->addRow(QString(), sbConsultaCEP);
    f->addRow(u"UF:"_s, cbest);
    f->addRow(u"Cidade:"_s, cbcidade);
    f->addRow(u"Bairro:"_s, cbBairro);
    f->addRow(u"End.:"_s, edtEnd);
    f->addRow(u"Nr.:"_s, edtNum);
    f->addRow(u"Comp.:"_s, edtComp);
    f->addRow(u"OBS:"_s, edtObs);
    f->addRow(u"E-mail:"_s, edtEmail);
    f->addRow(u"Facebook:"_s, edtfacebook);
    f->addRow(u"Instagram:"_s, edtinstagram);
    f->addRow(u"Aniversário:"_s, edtNiver);
    btnSalvar = new QPushButton(u"Confirmar"_s, this);
    btnSair = new QPushButton(u"&Sair"_s, this);
    BitBtn1 = new QPushButton(u"Limpar"_s, this);
    for (QPushButton *b : {btnSalvar, btnSair, BitBtn1}) {
        b->setAutoDefault(false);
        raiz->addWidget(b);
    }
    // textEdited fires for the user's typing and not for setText, so rewriting the text inside the
    // handler does not call it again. The same holds for the masks below.
    const auto maiusculas = [](QLineEdit *e) {
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) { e->setText(t.toUpper()); });
    };
    for (QLineEdit *e : {edtNome, edtEnd, edtNum, edtComp, edtObs})
        maiusculas(e);
    // The whole text is formatted again at each keystroke and the cursor is put at its end, since
    // a mask may add or drop characters before it.
    const auto mascara = [](QLineEdit *e, QString (*m)(const QString &)) {
        QObject::connect(e, &QLineEdit::textEdited, e, [e, m](const QString &t) {
            e->setText(m(t));
            e->setCursorPosition(int(e->text().size()));
        });
    };
    mascara(edtFone, &MascaraDoTelefone);
    mascara(edtCEP, &MascaraDoCepComHifen);
    mascara(edtNiver, &MascaraDoAniversario);
    connect(edtCPF, &QLineEdit::textEdited, this, [this](const QString &t) {
        edtCPF->setText(MascaraDoCpfOuCnpj(t));
        // The length tested is that of the text as it stood before the mask, punctuation included.
        // From 3 to 13 characters the label reads CPF, from 15 on it reads CNPJ, and other lengths
        // leave it as it is.
        if (t.size() >= 3 && t.size() <= 13)
            lbCPF->setText(u"CPF:"_s);
        else if (t.size() > 14)
            lbCPF->setText(u"CNPJ:"_s);
    });
    // Also runs when PreencherCliente selects the type of a loaded customer, provided the
    // selection really changes.
    connect(cbtipo, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        lbCPF->setText(t == u"F" ? u"CPF:"_s : u"CNPJ:"_s);
        lbRG->setText(t == u"F" ? u"RG:"_s : u"IE:"_s);
    });
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_consFone::btnSalvarClick);
    connect(sbConsultaCEP, &QPushButton::clicked, this, &Tf_consFone::sbConsultaCEPClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        LimparCampos();
        // LimparCampos leaves the complement alone, so the button empties it here. The telephone
        // keeps its text.
        edtComp->clear();
    });
    // Enter searches the telephone and goes to the name; the name is checked
    // as it moves on; the street moves on when there is something to save
    // (a street or a name), else leads to "Sair"; every other box, the lists
    // too, moves on (the birthday to "Confirmar").
    ui::TeclasDaTela::de(this)
        .enterFaz(edtFone,
                  [this] {
                      // The search can end in the lookup, which leaves the focus on cbtipo; the
                      // lines after it bring the focus to the name whatever the search found.
                      // Returning false says that the focus has already been dealt with.
                      PesquisarPorTelefone();
                      if (!edtNome->hasFocus())
                          edtNome->setFocus();
                      return false;
                  })
        .enterFaz(edtNome,
                  [this] {
                      edtNomeExit();
                      cbtipo->setFocus();
                      return false;
                  })
        .enterAvanca({cbtipo, edtCPF, edtRG, edtCEP, cbest, cbcidade, cbBairro, edtEnd, edtNum, edtComp, edtObs,
                      edtEmail, edtfacebook, edtinstagram, edtNiver})
        .enterFaz(edtEnd, [this] {
            // Returning true lets the usual move to the next box happen; false keeps the focus on
            // the button set here.
            if (!edtEnd->text().trimmed().isEmpty() || !edtNome->text().trimmed().isEmpty())
                return true;
            btnSair->setFocus();
            return false;
        });
    const std::initializer_list<std::pair<QWidget *, const char *>> nomes{
        {edtFone, "edtFone"},   {chkNaoCons, "chkNaoCons"},     {edtNome, "edtNome"},     {cbtipo, "cbtipo"},
        {edtCPF, "edtCPF"},     {edtRG, "edtRG"},               {edtCEP, "edtCEP"},       {cbest, "cbest"},
        {cbcidade, "cbcidade"}, {cbBairro, "cbBairro"},         {edtEnd, "edtEnd"},       {edtNum, "edtNum"},
        {edtComp, "edtComp"},   {edtObs, "edtObs"},             {edtEmail, "edtEmail"},   {edtfacebook, "edtfacebook"},
        {edtinstagram, "edtinstagram"}, {edtNiver, "edtNiver"}, {btnSalvar, "btnSalvar"}, {btnSair, "btnSair"},
        {BitBtn1, "BitBtn1"},   {sbConsultaCEP, "sbConsultaCEP"}};
    // Object names let findChild and style sheets reach these widgets.
    for (const auto &[w, nome] : nomes)
        w->setObjectName(QString::fromLatin1(nome));
}

// Selects the entry equal to the text. When there is none the list is left without a selection and
// blank, so the value of the previous customer does not remain in it.
void Tf_consFone::escolherNaLista(QComboBox *lista, const QString &texto)
{
    // MatchFixedString compares the whole entry and ignores case: "centro " is trimmed and finds
    // "CENTRO", while "cent" finds nothing.
    const int i = lista->findText(texto.trimmed(), Qt::MatchFixedString);
    lista->setCurrentIndex(i);
    if (i < 0)
        lista->setEditText(QString());
}

// Puts the boxes in the state of a new customer, with the company's own CEP, district, city and
// state as the starting address. It touches widgets only: m_cliente and Inserindo keep their
// values, and so do the texts of edtFone and edtComp.
void Tf_consFone::LimparCampos()
{
    for (QLineEdit *e : {edtNome, edtEnd, edtNum, edtObs, edtCPF, edtRG, edtEmail, edtinstagram, edtfacebook})
        e->clear();
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    edtCEP->setText(emp.CEPEMP().trimmed());
    escolherNaLista(cbBairro, emp.BAIEMP());
    escolherNaLista(cbcidade, emp.CIDEMP());
    escolherNaLista(cbest, emp.ESTEMP());
    // "00/00" stands for no birthday: the save reads it back as day 0 and month 0.
    edtNiver->setText(u"00/00"_s);
}

void Tf_consFone::preparar(int cdcli)
{
    Session &s = m_contexto.DM().Conexao();
    LimparCampos();
    Inserindo = false;
    ListasDosCadastros listas(s);
    cbBairro->clear();
    cbBairro->addItems(listas.Bairros());
    cbcidade->clear();
    cbcidade->addItems(listas.Cidades());
    cbest->clear();
    cbest->addItems(listas.Ufs());
    // The caller's code is kept in an otherwise blank record, so execute() returns 0 when it was
    // called with 0 and nobody was chosen or saved.
    m_cliente = ClienteRapido{};
    m_cliente.CDCLI = cdcli;
    // The company's defaults can be selected only now: the first LimparCampos ran before the lists
    // were filled, and escolherNaLista finds nothing in an empty list.
    if (cdcli > 0)
        PreencherCliente(cdcli);
    else
        LimparCampos();
}

// The result of exec() is not used. The code returned is that of m_cliente however the dialog
// closed, so a customer found and left with "Sair" is returned as well.
int Tf_consFone::execute(int cdcli)
{
    preparar(cdcli);
    edtFone->setFocus();
    exec();
    return m_cliente.CDCLI;
}

// Reads the customer again by code and shows it. m_cliente is replaced before the check, so when
// the record read has no positive code the boxes stay as they were but m_cliente already holds
// that result.
void Tf_consFone::PreencherCliente(int cdcli)
{
    m_cliente = LerClienteRapido(m_contexto.DM().Conexao(), cdcli);
    // A customer loaded is the one the order is for: no new one is inserted.
    Inserindo = false;
    const ClienteRapido &c = m_cliente;
    if (c.CDCLI <= 0)
        return;
    edtNome->setText(c.DECLI);
    edtEnd->setText(c.ENDCLI);
    edtNum->setText(c.NUMCLI);
    edtComp->setText(c.COMPCLI);
    edtCEP->setText(c.CEPCLI);
    // Fewer than 10 characters means a number without its area code: "11" and "987654321" are
    // joined into 11 digits, while a stored "1134567890" is used as it is. A customer without a
    // telephone leaves the box as it was, with the number typed for the search.
    if (!c.FONECLI.isEmpty())
        edtFone->setText(FormataTelefone(c.FONECLI.size() < 10 ? c.DDDCLI + c.FONECLI : c.FONECLI));
    edtObs->setText(c.observacao);
    edtCPF->setText(c.CNPJ_CPFCLI);
    edtRG->setText(c.INSC_RGCLI);
    // Selecting the type updates the CPF and RG labels through currentTextChanged. The setText
    // calls above emit no textEdited, so neither the mask nor its label rule runs on the stored
    // document number.
    escolherNaLista(cbtipo, c.TIPOCLI);
    escolherNaLista(cbBairro, c.BAICLI);
    escolherNaLista(cbcidade, c.CIDCLI);
    escolherNaLista(cbest, c.ESTCLI);
    edtEmail->setText(c.EMAILCLI);
    edtinstagram->setText(c.INSTAGRAM);
    edtfacebook->setText(c.FACEBOOK);
    // Both numbers are padded to two digits, so day 5 and month 3 give "05/03", the fixed
    // positions that btnSalvarClick cuts.
    edtNiver->setText(u"%1/%2"_s.arg(c.DIA, 2, 10, QChar(u'0')).arg(c.MES, 2, 10, QChar(u'0')));
}

// Opens the general lookup over the customers and loads the row chosen. A name goes in as the
// initial text and a telephone as the search term; closing the lookup without a choice changes no
// customer data.
void Tf_consFone::escolher(const QString &termo, bool porNome)
{
    shell::PedidoDeConsulta p;
    // Fields and titles are paired by position, so a column added to one list needs its title at
    // the same place in the other.
    p.campos = {u"fonecli"_s, u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s,
                u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"cdemp"_s};
    p.titulos = {u"Telefone"_s, u"Nome"_s,     u"Fantasia"_s, u"Endereco"_s, u"Bairro"_s, u"Cidade"_s,
                 u"UF"_s,       u"CNPJ/CPF"_s, u"I.E/RG"_s,   u"Codigo"_s,   u"Emp"_s};
    p.tabela = u"t_cli"_s;
    p.campoRetorno = u"cdcli"_s;
    if (porNome) {
        p.textoInicial = termo;
    } else {
        p.termo = termo;
    }
    p.executar = true;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (r.escolhido())
        PreencherCliente(r.valor.toInt());
    cbtipo->setFocus();
}

void Tf_consFone::sbConsultaCEPClick()
{
    // With no CEP to look up, the user goes on to type the address by hand.
    if (edtCEP->text().trimmed().isEmpty()) {
        edtNum->setFocus();
        return;
    }
    IConsultaCep *servico = nullptr;
    try {
        servico = &m_contexto.DM().ConsultaCep();
    } catch (const Error &) {
        // No service configured: the table and the customers may know the code.
    }
    const std::optional<EnderecoPeloCepAchado> e =
        EnderecoPeloCep(m_contexto.DM().Conexao(), servico, edtCEP->text());
    // An unknown CEP leaves the typed address and the focus where they are.
    if (!e)
        return;
    edtEnd->setText(e->endereco);
    escolherNaLista(cbBairro, e->bairro);
    escolherNaLista(cbcidade, e->cidade);
    escolherNaLista(cbest, e->uf);
    // The complement is replaced only when the result says it carries one; otherwise what the user
    // typed stays.
    if (e->comComplemento)
        edtComp->setText(e->complemento);
    // The number is the one part of the address not filled above, so it is what the user types
    // next.
    edtNum->setFocus();
}

// Searches by the digits of the telephone: one match is loaded, several open the lookup, and none
// prepares the boxes for a new customer. It does nothing while "Não Consultar" is checked.
void Tf_consFone::PesquisarPorTelefone()
{
    if (chkNaoCons->isChecked() || edtFone->text().trimmed().isEmpty())
        return;
    QString digitos;
    // The mask's punctuation is dropped, so "(11) 98765-4321" is searched as "11987654321".
    for (const QChar c : edtFone->text())
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return;
    QList<int> codigos;
    try {
        codigos = ClientesPorTelefone(m_contexto.DM().Conexao(), digitos);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (codigos.size() == 1) {
        PreencherCliente(codigos.first());
        return;
    }
    if (codigos.isEmpty()) {
        MensagemOK(u"Telefone não encontrado!"_s);
        LimparCampos();
        // Up to 9 digits carry no area code, so the company's is put in front: "987654321" becomes
        // "11" followed by it. Longer numbers stay as typed. LimparCampos does not touch this box,
        // so the number survives for the save.
        if (digitos.size() <= 9)
            edtFone->setText(FormataTelefone(m_contexto.EmpresaAtual().DDDEMP().trimmed() + digitos));
        // Whether the record is a new one is not settled here: edtNomeExit decides it from the
        // name typed next.
        edtNome->setFocus();
        return;
    }
    // Two or more customers share the number, so the user picks one.
    escolher(u' ' + digitos, false);
}

void Tf_consFone::edtNomeExit()
{
    const QString nome = edtNome->text().trimmed();
    // An empty name, or the name of the customer already loaded, starts no search; pressing Enter
    // through the boxes of a loaded customer therefore does not reload it over the user's edits.
    if (nome.isEmpty() || nome == m_cliente.DECLI.trimmed())
        return;
    const QString padrao = LikeComecandoOuContendo(edtNome->text());
    const QList<int> codigos = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).CodigosPeloNome(padrao);
    // No match means a new customer, recorded when the user confirms. A single match is loaded
    // over whatever is in the boxes, and several open the lookup with the name already in it.
    if (codigos.isEmpty())
        Inserindo = true;
    else if (codigos.size() == 1)
        PreencherCliente(codigos.first());
    else
        escolher(edtNome->text(), true);
}

void Tf_consFone::btnSalvarClick()
{
    // A new customer starts blank so that nothing of the one loaded before, its code included,
    // passes to it. An edited one starts from m_cliente, which keeps the fields that have no box
    // here.
    ClienteRapido c = Inserindo ? ClienteRapido{} : m_cliente;
    c.DECLI = edtNome->text();
    c.TIPOCLI = cbtipo->currentText().trimmed();
    c.CNPJ_CPFCLI = edtCPF->text();
    c.INSC_RGCLI = edtRG->text();
    c.CEPCLI = edtCEP->text();
    c.ESTCLI = cbest->currentText();
    c.CIDCLI = cbcidade->currentText();
    c.BAICLI = cbBairro->currentText();
    c.ENDCLI = edtEnd->text();
    c.NUMCLI = edtNum->text();
    c.COMPCLI = edtComp->text();
    c.observacao = edtObs->text();
    c.EMAILCLI = edtEmail->text();
    c.INSTAGRAM = edtinstagram->text();
    c.FACEBOOK = edtfacebook->text();
    // "05/03" gives 5 and 3. toInt returns 0 for what is not a number, so an empty box gives 0 and
    // 0, and "05/3" gives month 0 because its last two characters are "/3".
    c.DIA = edtNiver->text().left(2).toInt();
    c.MES = edtNiver->text().right(2).toInt();
    AutorDoCadastro autor;
    autor.usuario = m_contexto.UsuarioAtual().CDUSU();
    autor.empresa = m_contexto.EmpresaAtual().CDEMP();
    autor.computador = NomeDoComputador();
    autor.ip = IpLocal();
    autor.agora = m_contexto.Relogio().now();
    autor.CODCONS = m_contexto.ConfigAtual().CODCONS();
    try {
        // The telephone goes apart from the record, as typed. m_cliente takes the stored record
        // only when the save succeeds, which gives execute() the code of a customer just created.
        m_cliente = GravarClienteRapido(m_contexto.DM().Conexao(), c, Inserindo, edtFone->text(), autor);
    } catch (const Error &e) {
        // Nothing was saved: the typed values stay in the boxes for a new try.
        MensagemOK(e.message());
        if (edtFone->text().trimmed().isEmpty())
            edtFone->setFocus();
        return;
    }
    Inserindo = false;
    accept();
}

// Handles Esc, F3 and F2 before QDialog, whose own answer to Esc would close the dialog without
// reading the customer again.
void Tf_consFone::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Reading the record by its code discards the unsaved edits before the dialog closes.
        PreencherCliente(m_cliente.CDCLI);
        reject();
        return;
    }
    if (e->key() == Qt::Key_F3) {
        edtFone->setFocus();
        return;
    }
    if (e->key() == Qt::Key_F2) {
        escolher(QString(), true);
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::registers
