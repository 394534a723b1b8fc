/*
 * Runs the dialog that edits one work of a customer: a work is read by its code, shown in boxes,
 * checked and written back. A code typed or looked up goes through DBEdit2Exit, which puts the
 * work in m_obra and hands it to mostrar; Button3Click starts from that same m_obra, lays the
 * boxes over it and saves the result. The customer has a path of its own, DBEdit4Exit, which also
 * sets m_empcli, the customer's company stored with the work. The state narrows the cities, and
 * state and city narrow the districts. Errors caught on the way end in a message.
 */
#include "registers/forms/TF_CadObras.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_ListasDeClientes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// An invalid date becomes an empty string and so leaves its box blank. Day and month are padded to
// two digits, 5 March 2024 giving "05/03/2024", so that the digits fall in their places in the
// 99/99/9999 mask of the date boxes.
QString textoDaData(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

// The budget as typed in Brazil: thousands grouped by "." in threes, cents
// after ",". A lone point ("1234.56") would be read as a separator and the
// amount a hundred times larger, so it is refused instead.
Currency orcamentoDaCaixa(const QLineEdit *caixa)
{
    // Takes points followed by exactly three digits, or plain digits, then an optional part after
    // a comma: "1.234,56" and "1234,5" match, while "1234.56" and "1.23" do not. Being static, the
    // pattern is built once.
    static const QRegularExpression valor(u"^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"_s);
    const QString t = caixa->text().trimmed();
    // A blank box skips the pattern and is left to ValorDaCaixa. The end of this message is what
    // Button3Click compares to send the focus back to the budget box, so the two texts have to
    // change together.
    if (!t.isEmpty() && !valor.match(t).hasMatch())
        throw Error(u"\"%1\" não é um valor válido em \"Orçamento R$:\"."_s.arg(t));
    return ValorDaCaixa(caixa, u"Orçamento R$:"_s);
}

} // namespace

// Builds the two pages, the button bar and the wiring. The company, state and city lists stay
// empty here; showEvent fills them at the first opening.
TF_CadObras::TF_CadObras(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadObras"_s);
    setWindowTitle(u"Cadastro de Obras"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);
    topo->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    topo->addWidget(cbEmpresa);
    topo->addStretch(1);
    pgc = new QTabWidget(this);
    raiz->addWidget(pgc, 1);
    auto *descricao = new QWidget(pgc);
    auto *campos = new QFormLayout(descricao);
    // Length 0 is passed for the postal code and the dates: the input mask set on them afterwards
    // fixes how many characters they hold.
    const auto caixa = [&](QWidget *dono, const char *nome, int tamanho) {
        QLineEdit *e = CaixaDoCadastro(dono, nome, tamanho);
        teclas->Avancar(e);
        return e;
    };
    auto *codigo = new QHBoxLayout;
    edCodigo = caixa(descricao, "edCodigo", 9);
    teclas->SomenteNumeros(edCodigo);
    btF2Obra = new QPushButton(u"F2"_s, descricao);
    btF2Obra->setObjectName(u"btF2Obra"_s);
    // A push button in a QDialog is an automatic default unless told otherwise, and Enter in a box
    // could then press it.
    btF2Obra->setAutoDefault(false);
    edDescricao = caixa(descricao, "edDescricao", 60);
    EmMaiusculas(edDescricao);
    codigo->addWidget(edCodigo);
    codigo->addWidget(btF2Obra);
    codigo->addWidget(edDescricao, 1);
    campos->addRow(u"Código:"_s, codigo);
    auto *cliente = new QHBoxLayout;
    edCliente = caixa(descricao, "edCliente", 9);
    teclas->SomenteNumeros(edCliente);
    btF2Cliente = new QPushButton(u"F2"_s, descricao);
    btF2Cliente->setObjectName(u"btF2Cliente"_s);
    btF2Cliente->setAutoDefault(false);
    lbCliente = new QLabel(descricao);
    lbCliente->setObjectName(u"lbCliente"_s);
    cliente->addWidget(edCliente);
    cliente->addWidget(btF2Cliente);
    cliente->addWidget(lbCliente, 1);
    campos->addRow(u"Cliente:"_s, cliente);
    edEndereco = caixa(descricao, "edEndereco", 60);
    campos->addRow(u"Endereço:"_s, edEndereco);
    edPref = caixa(descricao, "edPref", 60);
    campos->addRow(u"Ponto de Referência:"_s, edPref);
    // Each choice box takes no more than its column holds.
    const auto lista = [&](const char *nome, int largura) {
        auto *c = new QComboBox(descricao);
        c->setObjectName(QString::fromLatin1(nome));
        // Must come before lineEdit(), which is null while the list is not editable. Being
        // editable, the list can show a name that its items lack, and the save reads the text, not
        // the chosen index.
        c->setEditable(true);
        c->lineEdit()->setMaxLength(largura);
        teclas->Avancar(c);
        return c;
    };
    cbUF = lista("cbUF", 2);
    cbCidade = lista("cbCidade", 30);
    cbBairro = lista("cbBairro", 100);
    const auto comMais = [&](QComboBox *c, const char *nome) {
        auto *linha = new QHBoxLayout;
        auto *mais = new QPushButton(u"+"_s, descricao);
        mais->setObjectName(QString::fromLatin1(nome));
        mais->setAutoDefault(false);
        mais->setFixedWidth(mais->fontMetrics().horizontalAdvance(u"+"_s) + 16);
        linha->addWidget(c, 1);
        linha->addWidget(mais);
        return std::pair{linha, mais};
    };
    const auto [linhaDaCidade, maisCidade] = comMais(cbCidade, "btMaisCidade");
    const auto [linhaDoBairro, maisBairro] = comMais(cbBairro, "btMaisBairro");
    btMaisCidade = maisCidade;
    btMaisBairro = maisBairro;
    campos->addRow(u"UF"_s, cbUF);
    campos->addRow(u"Cidade"_s, linhaDaCidade);
    campos->addRow(u"Bairro"_s, linhaDoBairro);
    edCep = caixa(descricao, "edCep", 0);
    // The hyphen belongs to the mask and stays in the text when no digit is typed, so a blank box
    // reads "-" and not "". Button3Click allows for that.
    edCep->setInputMask(u"99999-999;_"_s);
    campos->addRow(u"CEP:"_s, edCep);
    edOrcamento = caixa(descricao, "edOrcamento", 20);
    campos->addRow(u"Orçamento R$:"_s, edOrcamento);
    edEngResp = caixa(descricao, "edEngResp", 100);
    campos->addRow(u"Responsável:"_s, edEngResp);
    edFone = caixa(descricao, "edFone", 10);
    edCelular = caixa(descricao, "edCelular", 10);
    campos->addRow(u"Fone"_s, edFone);
    campos->addRow(u"Celular"_s, edCelular);
    const auto dia = [&](const char *nome) {
        QLineEdit *e = caixa(descricao, nome, 0);
        e->setInputMask(u"99/99/9999;_"_s);
        return e;
    };
    edInicio = dia("edInicio");
    edPrevisao = dia("edPrevisao");
    edFinalizacao = dia("edFinalizacao");
    campos->addRow(u"Inicio:"_s, edInicio);
    campos->addRow(u"Previsão de Entrega:"_s, edPrevisao);
    campos->addRow(u"Finalização:"_s, edFinalizacao);
    edEmail = caixa(descricao, "edEmail", 60);
    campos->addRow(u"E-mail"_s, edEmail);
    pgc->addTab(descricao, u"Descricao"_s);
    auto *informacoes = new QWidget(pgc);
    auto *li = new QVBoxLayout(informacoes);
    chkAtiva = new QCheckBox(u"Obra ativa"_s, informacoes);
    chkAtiva->setObjectName(u"chkAtiva"_s);
    chkGerarCR = new QCheckBox(u"Gerar Contas a Receber"_s, informacoes);
    chkGerarCR->setObjectName(u"chkGerarCR"_s);
    li->addWidget(chkAtiva);
    li->addWidget(chkGerarCR);
    li->addWidget(new QLabel(u"Observação:"_s, informacoes));
    memoObs = new QPlainTextEdit(informacoes);
    memoObs->setObjectName(u"memoObs"_s);
    li->addWidget(memoObs, 1);
    pgc->addTab(informacoes, u"Informações"_s);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    Button3 = BotaoDaBarra(this, botoes, "Button3", u"Salvar"_s);
    Button2 = BotaoDaBarra(this, botoes, "Button2", u"Excluir"_s);
    Button4 = BotaoDaBarra(this, botoes, "Button4", u"Fechar"_s);
    connect(Button3, &QPushButton::clicked, this, &TF_CadObras::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TF_CadObras::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_CadObras::DBEdit2Exit);
    connect(edCliente, &QLineEdit::editingFinished, this, &TF_CadObras::DBEdit4Exit);
    // Leaving these two boxes checks them even when nothing was typed.
    edDescricao->installEventFilter(this);
    edCliente->installEventFilter(this);
    connect(btMaisCidade, &QPushButton::clicked, this, [this] { abrirCadastro(u"Cidades1"_s); });
    // The district list is read again when the call to the register returns, with the text in the
    // box kept.
    connect(btMaisBairro, &QPushButton::clicked, this, [this] {
        abrirCadastro(u"Bairros1"_s);
        CarregarBairros();
    });
    // Both boxes are watched for a typed "+"; the district box also refreshes its list when it
    // takes the focus.
    cbBairro->installEventFilter(this);
    cbCidade->installEventFilter(this);
    // State and city are followed through their inner line edits: an edit finished in the state
    // refills the cities, one finished in the city refills the districts.
    connect(cbUF->lineEdit(), &QLineEdit::editingFinished, this, &TF_CadObras::edufExit);
    connect(cbCidade->lineEdit(), &QLineEdit::editingFinished, this, &TF_CadObras::CarregarBairros);
    // The columns and the headings run in step, by position, and the last argument names the
    // column whose value comes back. setText does not send editingFinished, so DBEdit2Exit is
    // called by hand to load the work; an empty answer changes nothing.
    const auto obra = [this] {
        const QString c = ConsultarCodigoNaTabela(
            m_contexto, u"v_ObrasDosClientes"_s,
            {u"deobra"_s, u"decli"_s, u"cdobra"_s, u"bairro"_s, u"Cidade"_s, u"UF"_s},
            {u"Nome"_s, u"Cliente"_s, u"codigo"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s}, u"cdobra"_s);
        if (!c.isEmpty()) {
            edCodigo->setText(c);
            DBEdit2Exit();
            edCodigo->setFocus();
        }
    };
    teclas->AoF2(edCodigo, obra);
    connect(btF2Obra, &QPushButton::clicked, this, obra);
    // Works like the lookup above, with DBEdit4Exit called by hand to bring the customer's name
    // and company. F2 in the description box opens it too, and the focus then ends in the customer
    // box.
    const auto cli = [this] {
        const QString c = ConsultarCodigoNaTabela(
            m_contexto, u"t_cli"_s,
            {u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s},
            {u"Cliente"_s, u"CNPJ"_s, u"I.E./R.G."_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s},
            u"cdcli"_s);
        if (!c.isEmpty()) {
            edCliente->setText(c);
            DBEdit4Exit();
            edCliente->setFocus();
        }
    };
    teclas->AoF2(edCliente, cli);
    teclas->AoF2(edDescricao, cli);
    connect(btF2Cliente, &QPushButton::clicked, this, cli);
    ui::TeclasDaTela::de(this).enterPassa({btF2Obra, btF2Cliente, btMaisCidade, btMaisBairro});
    resize(620, 620);
}

TF_CadObras::~TF_CadObras()
{
    // Has to be called here: the boxes are children, deleted by the base class after this body has
    // run, when the members of this class no longer exist.
    DesligarDoFormulario(this);
}

CadastroDeObras TF_CadObras::cadastro()
{
    // Made anew over the connection at each call. Nothing is remembered between calls, so what
    // must last is held in m_obra and m_empcli.
    return CadastroDeObras(m_contexto.DM().Conexao());
}

// Prepares the form once, at its first opening: lists first, then a blank work or, with Tag 1, a
// work for the customer in cdcli. Tag and cdcli must therefore be set before the dialog is shown.
void TF_CadObras::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A later show event must not go through the steps below again, since they would wipe what has
    // been typed.
    if (!ui::AberturaDaJanela(evento) || !m_primeiraVez)
        return;
    m_primeiraVez = false;
    pgc->setCurrentIndex(0);
    // Only a shop that resells recyclable input bills its works.
    chkGerarCR->setVisible(m_contexto.EmpresaAtual().field(u"REVINSREC").toString().trimmed() == u"S");
    // A read that fails is reported and the form opens all the same, with the lists not yet
    // reached left empty.
    try {
        PreencherEmpresas(cbEmpresa, m_contexto.DM().Conexao());
        cbUF->addItems(cadastro().Estados());
        // Until a state is chosen the city list is Amazonas'.
        preencherCidades(u"am"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_obra = Obra{};
    // In both cases mostrar comes first because it clears every box. The customer of Tag 1 is set
    // after it, and DBEdit4Exit is called because setText alone brings neither the name nor the
    // company.
    if (Tag == 1) {
        mostrar(m_obra);
        edCliente->setText(cdcli);
        DBEdit4Exit();
        edDescricao->setFocus();
    } else {
        mostrar(m_obra);
        edCodigo->setFocus();
    }
}

// Copies a work into the boxes, a code of zero or less showing as blank. It also takes the
// customer's company into m_empcli, and a save writes that company back unless the customer is
// looked up again in the meantime.
void TF_CadObras::mostrar(const Obra &o)
{
    edCodigo->setText(o.cdobra > 0 ? QString::number(o.cdobra) : QString());
    edDescricao->setText(o.deobra);
    edCliente->setText(o.cdcli > 0 ? QString::number(o.cdcli) : QString());
    m_empcli = o.empcli;
    edEndereco->setText(o.endobra);
    edPref->setText(o.pref);
    cbUF->setEditText(o.estobra);
    cbCidade->setEditText(o.cidobra);
    cbBairro->setEditText(o.baiobra);
    edCep->setText(o.cepobra);
    // A zero budget is left blank only on a work without a code; a stored work shows its zero.
    edOrcamento->setText(o.orcamento.isZero() && o.cdobra <= 0 ? QString() : o.orcamento.toString(2));
    edEngResp->setText(o.EngResp);
    edFone->setText(o.foneobra);
    edCelular->setText(o.celobra);
    edInicio->setText(textoDaData(o.DTini));
    edPrevisao->setText(textoDaData(o.Prvfin));
    edFinalizacao->setText(textoDaData(o.Dtfin));
    edEmail->setText(o.emailobra);
    chkAtiva->setChecked(o.ativa);
    chkGerarCR->setChecked(o.GerarCR == u"S");
    // An observation made of the word "MEMO1" alone is shown as blank, and since the save takes
    // the text of the box, the word is not written back.
    memoObs->setPlainText(o.observacao.trimmed() == u"MEMO1" ? QString() : o.observacao);
    lbCliente->clear();
    // A work read from the table names its customer by its own customer
    // company; the company box only matters when the customer is typed.
    if (o.cdcli > 0) {
        try {
            if (const auto c = cadastro().Cliente(o.cdcli, o.empcli))
                lbCliente->setText(c->decli);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // Comes last because the query reads the state and city boxes filled above.
    CarregarBairros();
}

// Relies on Qt naming the new control in focusWidget() by the time the old one gets its FocusOut.
// When the focus goes to another window, that pointer is null or lies outside this form, and the
// answer is no.
bool TF_CadObras::saiuParaOutroControle(Qt::FocusReason razao) const
{
    const QWidget *foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco))
        return false;
    // "Salvar" makes the same checks itself; a lookup button clicked fills
    // the box. Enter passes over the lookup buttons on its way.
    const bool consulta = razao == Qt::MouseFocusReason && (foco == btF2Obra || foco == btF2Cliente);
    return foco != Button3 && foco != Button4 && !consulta;
}

void TF_CadObras::abrirCadastro(const QString &item)
{
    // An item the menu does not enable is passed over without a message.
    if (m_contexto.ItemHabilitado(item))
        m_contexto.ExecutarItem(item);
}

// Three jobs in turn: refresh the districts, turn "+" into a click, and run the exit checks. Only
// the "+" case takes the event away; the others pass it on, so a box whose exit is refused still
// handles its own loss of focus.
bool TF_CadObras::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == cbBairro && evento->type() == QEvent::FocusIn)
        CarregarBairros();
    // "+" typed in the city or district box opens its register, as the
    // button beside it does; no name holds a "+".
    if ((objeto == cbCidade || objeto == cbBairro) && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->text() == u"+") {
        (objeto == cbCidade ? btMaisCidade : btMaisBairro)->click();
        // Taking the key here keeps the "+" out of the box's text.
        return true;
    }
    // One refusal at a time: the focus sent back to a refused box leaves the
    // other one, which must not refuse in its turn.
    if (evento->type() == QEvent::FocusOut && !m_recusando
        && saiuParaOutroControle(static_cast<QFocusEvent *>(evento)->reason())) {
        const QScopedValueRollback recusando(m_recusando, true);
        if (objeto == edDescricao) {
            DBEdit14Exit();
        } else if (objeto == edCliente && edCliente->text().trimmed().isEmpty()) {
            // The blank customer is refused here because DBEdit4Exit returns false for it without
            // a word.
            MensagemOK(u"Você precisa informar o cliente!!"_s);
            edCliente->setFocus();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Reads the work whose code is in the box and shows it. Blank, "0" or text that is no number
// clears the box and counts as a new work: the answer is true and the other boxes stay. A code not
// found or a failed read answers false, with m_obra unchanged.
bool TF_CadObras::DBEdit2Exit()
{
    const int codigo = edCodigo->text().trimmed().toInt();
    if (codigo <= 0) {
        edCodigo->clear();
        return true;
    }
    try {
        const auto o = cadastro().Carregar(codigo);
        if (!o) {
            MensagemOK(u"Obra não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
            edCodigo->setFocus();
            return false;
        }
        m_obra = *o;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    mostrar(m_obra);
    return true;
}

// The description is demanded only while the code box is blank too; with a code present the check
// passes.
bool TF_CadObras::DBEdit14Exit()
{
    if (!edCodigo->text().trimmed().isEmpty() || !edDescricao->text().trimmed().isEmpty())
        return true;
    MensagemOK(u"Você precisa informar a descrição da obra!!"_s);
    edDescricao->setFocus();
    return false;
}

// Looks the typed customer up under the company chosen in cbEmpresa. A customer not found blanks
// the name and sets m_empcli to 0, yet the answer is true: it says that the query ran, not that
// somebody was found. A blank box answers false and changes nothing.
bool TF_CadObras::DBEdit4Exit()
{
    if (edCliente->text().trimmed().isEmpty())
        return false;
    try {
        const auto c = cadastro().Cliente(edCliente->text().trimmed().toInt(), cbEmpresa->currentText().toInt());
        lbCliente->setText(c ? c->decli : QString());
        m_empcli = c ? c->cdemp : 0;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

// The count returned lets edufExit recognise a state without cities.
int TF_CadObras::preencherCidades(const QString &uf)
{
    const auto cidades = cadastro().Cidades(uf);
    // Put aside because clear() empties the text, and the first item added to an emptied editable
    // list becomes its text. Without this, refilling the list would change the city of the work.
    const QString atual = cbCidade->currentText();
    cbCidade->clear();
    for (const CidadeDaObra &c : cidades)
        cbCidade->addItem(c.decid);
    cbCidade->setEditText(atual);
    return int(cidades.size());
}

// Having no cities is how a wrong state is noticed: the list is left empty, a message is shown and
// the focus goes back to the state.
bool TF_CadObras::edufExit()
{
    try {
        if (preencherCidades(cbUF->currentText()) == 0) {
            MensagemOK(u"UF incorreto ou cidades não cadastradas para este estado, favor verificar!"_s);
            cbUF->setFocus();
            return false;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

// Refills the districts for the state and city now in the boxes, keeping the district's text. It
// runs when a work is shown, when a city edit ends, when the district box is entered and after its
// register was called.
void TF_CadObras::CarregarBairros()
{
    try {
        const QString atual = cbBairro->currentText();
        cbBairro->clear();
        cbBairro->addItems(cadastro().Bairros(cbUF->currentText(), cbCidade->currentText()));
        cbBairro->setEditText(atual);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Saves the boxes as one work. It fills a copy of m_obra, so a value without a box goes back as it
// was read and a refusal leaves m_obra alone. Only after Salvar has returned does m_obra take the
// copy and the dialog close.
void TF_CadObras::Button3Click()
{
    Obra o = m_obra;
    try {
        o.cdobra = edCodigo->text().trimmed().toInt();
        o.deobra = edDescricao->text();
        o.cdcli = edCliente->text().trimmed().toInt();
        // A customer number whose company is still unknown is looked up once more, so that number
        // and company are stored together.
        if (o.cdcli > 0 && m_empcli == 0)
            DBEdit4Exit();
        o.empcli = m_empcli;
        o.endobra = edEndereco->text();
        o.pref = edPref->text();
        o.estobra = cbUF->currentText();
        o.cidobra = cbCidade->currentText();
        o.baiobra = cbBairro->currentText();
        // With no digit typed the box reads "-", which is stored as an empty string; "12345-678"
        // is stored with its hyphen.
        o.cepobra = QString(edCep->text()).remove(u'-').trimmed().isEmpty() ? QString() : edCep->text();
        o.orcamento = orcamentoDaCaixa(edOrcamento);
        o.EngResp = edEngResp->text();
        o.foneobra = edFone->text();
        o.celobra = edCelular->text();
        // A box that yields no date is stored as a null QDate. The caption passed here, colon and
        // space included, is what the handler below looks for at the start of the message.
        o.DTini = DataDaCaixa(edInicio, u"Inicio: "_s).value_or(QDate());
        o.Prvfin = DataDaCaixa(edPrevisao, u"Previsão de Entrega: "_s).value_or(QDate());
        o.Dtfin = DataDaCaixa(edFinalizacao, u"Finalização: "_s).value_or(QDate());
        o.emailobra = edEmail->text();
        o.ativa = chkAtiva->isChecked();
        o.GerarCR = chkGerarCR->isChecked() ? u"S"_s : u"N"_s;
        o.observacao = memoObs->toPlainText();
        cadastro().Salvar(o, m_contexto.EmpresaAtual().CDEMP(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The box to return to is found from the text of the message, so a message reworded where
        // it is raised must be reworded here too. An error matching none of these, such as a
        // failed connection, leaves page and focus alone.
        QWidget *caixa = nullptr;
        if (e.message() == u"Você precisa informar a descrição da obra!!")
            caixa = edDescricao;
        else if (e.message() == u"Você precisa informar o cliente!!")
            caixa = edCliente;
        else if (e.message().endsWith(u"em \"Orçamento R$:\"."))
            caixa = edOrcamento;
        else if (e.message().startsWith(u"Inicio: "))
            caixa = edInicio;
        else if (e.message().startsWith(u"Previsão de Entrega: "))
            caixa = edPrevisao;
        else if (e.message().startsWith(u"Finalização: "))
            caixa = edFinalizacao;
        else if (e.message().startsWith(u"A observação "))
            caixa = memoObs;
        if (caixa) {
            // "Salvar" may be pressed from the other page: the refused box
            // is brought into view before it takes the focus.
            pgc->setCurrentIndex(caixa == memoObs ? 1 : 0);
            caixa->setFocus();
        }
        return;
    }
    m_obra = o;
    MensagemOK(u"Dados cadastrados com Sucesso!!!"_s);
    close();
}

void TF_CadObras::Button2Click()
{
    const int codigo = edCodigo->text().trimmed().toInt();
    if (codigo <= 0)
        return;
    try {
        cadastro().Excluir(codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
