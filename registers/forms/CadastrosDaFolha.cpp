/*
 * Builds and runs the payroll dialogs: an employee with his dependants, the change of his position
 * and salary, and the charges by salary band. The helpers at the top make and read masked date
 * boxes, fill the salary ranges and lay out the position fields that two dialogs share. Dependants
 * are edited in a work list held for the current user under the company in m_cdempDaLista: the
 * dependant dialog writes to it, and saving the employee collects it. In the three registers a
 * failed save keeps what was typed, and a successful one clears the form for the next record.
 */
#include "registers/forms/CadastrosDaFolha.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "registers/forms/Controles.h"
#include "registers/auxiliary/ListasDosCadastros.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Each 9 demands a digit, the slashes are fixed, and the part after the semicolon makes the
// underscore stand for a position not yet typed.
const QString Mascara = u"99/99/9999;_"_s;

// The boxes of a charge hold the largest value their columns keep, as it is
// shown when loaded: an amount of fourteen digits with its points, comma and
// sign ("-99.999.999.999.999,99") and a rate of twelve with six decimals
// ("-999.999.999.999,999999"). A narrower box would cut the digits shown
// last, and saving would then store the cut value.
constexpr int LarguraDoValorDoEncargo = 22;
// Counted from the example above: 1 for the sign, 15 for twelve digits with three points, 1 for
// the comma and 6 decimals make 23.
constexpr int LarguraDaAliquota = 23;

// The mask fixes the box at ten positions. It also means that text() of an untouched box is "//"
// and not an empty string, so isEmpty() on the raw text cannot tell whether a date was typed.
QLineEdit *Data(QWidget *dono, const char *nome)
{
    QLineEdit *e = CaixaDoCadastro(dono, nome, 0);
    e->setInputMask(Mascara);
    return e;
}

// An empty mask is no date; anything else must be one.
QDate LerData(const QLineEdit *e, const QString &campo)
{
    // Strips what the mask itself contributes, leaving the typed digits. An untouched box comes
    // down to nothing and gives a null QDate; a half-typed "12/0/" leaves "120", goes on to the
    // parser and is refused.
    QString t = e->text();
    t.remove(u'/').remove(u' ').remove(u'_');
    if (t.isEmpty())
        return {};
    // Parses the box's own text, since the format needs the slashes that were removed from t. The
    // mask checks digits only, so "31/02/2024" gets this far and is refused here.
    const QDate d = QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida em %2."_s.arg(e->text(), campo));
    // The exception carries both the text and the field's caption, so callers have to read their
    // dates inside the try block that shows the message.
    return d;
}

// Writes the same format that LerData parses, so a loaded date survives a save unchanged. A null
// date gives an empty string, which leaves a masked box blank and a grid cell empty.
QString TextoDaData(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

void PreencherFaixas(QComboBox *c, shell::IContextoDoMenu &contexto)
{
    // Clearing first lets a screen call this again, as the employee form does each time it starts
    // over, without listing the ranges twice.
    c->clear();
    try {
        // Each entry shows the salary but carries the range's autocod as its data. FaixaEscolhida
        // reads that key back, and the loading code finds the entry by it, so the displayed text
        // can change format freely.
        for (const FaixaSalarial &f : CadastroDeFuncionarios(contexto.DM().Conexao()).Faixas())
            c->addItem(f.salario.toString(2, true), f.autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Adding the first entry to an empty combo box selects it. Without this line the first range
    // would count as chosen although the user never picked one.
    c->setCurrentIndex(-1);
}

// The row under a payroll register, pushed to the right: new, save and close.
template<typename Tela>
void barraDaFolha(Tela *tela, QBoxLayout *raiz)
{
    // A template because it only asks that the screen have members btNovo, btSalvar and btFechar;
    // the salary change, which has no "Novo", builds its own row. The caller connects the buttons
    // afterwards.
    auto *barra = BarraADireita(raiz);
    tela->btNovo = BotaoDaBarra(tela, barra, "btNovo", u"&Novo"_s);
    tela->btSalvar = BotaoDaBarra(tela, barra, "btSalvar", u"&Salvar"_s);
    tela->btFechar = BotaoDaBarra(tela, barra, "btFechar", u"&Fechar"_s);
}

// The lookup of the company's employees: its customers of type "F" that
// have an employment row of that company. Empty when cancelled or when the
// lookup could not run (its message shown).
QString ConsultarFuncionario(shell::IContextoDoMenu &contexto, int cdemp)
{
    // Works in two steps: the codes of those employed by the company are read first, then the
    // customer table is offered for choice, narrowed to these codes. Callers cannot tell a
    // cancelled lookup from a failed one, since both give an empty string.
    QVariantList empregados;
    try {
        empregados = CadastroDeFuncionarios(contexto.DM().Conexao()).CodigosDosFuncionarios(cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return {};
    }
    return ConsultarCodigoNaTabela(contexto, u"t_cli"_s, {u"decli"_s}, {u"Funcionário"_s}, u"cdcli"_s,
                                   {{u"tipocli"_s, shell::FiltroDaConsulta::Operador::Igual, u"F"_s},
                                    {u"cdemp"_s, shell::FiltroDaConsulta::Operador::Igual, cdemp},
                                    {u"cdcli"_s, shell::FiltroDaConsulta::Operador::Em, empregados}});
}

// The key of the salary range chosen in the box; 0 when none is.
int FaixaEscolhida(const QComboBox *faixa)
{
    // The index is -1 when nothing is selected, as PreencherFaixas leaves it. Testing it first
    // makes 0 the explicit answer for no choice.
    return faixa->currentIndex() >= 0 ? faixa->currentData().toInt() : 0;
}

// The position (F2 picks one by its description), the day the salary starts
// and the salary range, in the rows of `grupo`; Enter moves on from each.
void CamposDoCargo(shell::IContextoDoMenu &contexto, QGroupBox *grupo, TeclasDoCadastro *teclas, CampoDeCodigo &cargo,
                   QLineEdit *&inicio, QComboBox *&faixa)
{
    auto *g = new QGridLayout(grupo);
    // The lambda holds contexto and cargo by reference and runs long after this function has
    // returned. The caller must therefore pass a field that lives as long as the dialog, as both
    // callers do with their own member.
    cargo = CampoComConsulta(grupo, g, 0, u"Cargo"_s, "dbCdCargo", teclas, [&contexto, &cargo] {
        EscolherCodigo(contexto, cargo, u"t_cargo"_s, u"descCargo"_s, u"Descrição"_s, u"autocod"_s);
    });
    inicio = Data(grupo, "edInicio");
    faixa = new QComboBox(grupo);
    faixa->setObjectName(u"cbFaixa"_s);
    // The key handling belongs to the dialog, not to the group, hence window(). The group must
    // already have its parent when this runs; without one, window() would return the group itself.
    ui::TeclasDaTela::de(grupo->window()).enterAvanca({inicio, faixa});
    LinhasRotuladas(g, grupo, {{u"Data Início"_s, inicio}, {u"Faixa Salarial"_s, faixa}}, 1, 1);
}

} // namespace

// ------------------------------------------------------------- dependant

Tf_dependenteFuncionario::Tf_dependenteFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = AbrirDialogoDaFolha(this, "f_dependenteFuncionario", u"Cadastro de Dependente"_s);
    auto *g = new QGridLayout;
    edNome = CaixaDoCadastro(this, "edNome", 60);
    EmMaiusculas(edNome);
    edNascimento = Data(this, "edNascimento");
    edIdade = CaixaDoCadastro(this, "edIdade", 3);
    // The age always follows from the birth date, so it is not typed. Saving computes it again and
    // does not read this box.
    edIdade->setReadOnly(true);
    cbDeficiente = new QComboBox(this);
    cbDeficiente->setObjectName(u"cbDeficiente"_s);
    // The positions carry meaning: 0 is the prompt and counts as no choice, 1 is yes and 2 is no.
    // FormShow sets and btSalvarClick tests these indexes, so an entry inserted or moved here has
    // to be followed in both.
    cbDeficiente->addItems({u"Selecionar Deficiência"_s, u"Sim"_s, u"Não"_s});
    LinhasRotuladas(g, this,
                    {{u"Nome"_s, edNome}, {u"Data de Nasc"_s, edNascimento}, {u"Deficiente"_s, cbDeficiente},
                     {u"Idade"_s, edIdade}},
                    0, 1);
    raiz->addLayout(g);
    auto *barra = new QHBoxLayout;
    btSalvar = BotaoDaBarra(this, barra, "btSalvar", u"&Salvar"_s);
    btFechar = BotaoDaBarra(this, barra, "btFechar", u"&Fechar"_s);
    raiz->addLayout(barra);
    // Updates the age when editing of the date ends. A date that fills the mask but does not
    // exist, such as 31/02/2020, empties the age so that the one of the earlier date does not
    // remain. The setText in FormShow does not emit this signal, so a loaded row first shows its
    // stored age.
    connect(edNascimento, &QLineEdit::editingFinished, this, [this] {
        const QDate d = QDate::fromString(edNascimento->text(), u"dd/MM/yyyy"_s);
        edIdade->setText(d.isValid() ? QString::number(FolhaDePagamento::Idade(d, m_contexto.Relogio().now().date()))
                                     : QString());
    });
    connect(btSalvar, &QPushButton::clicked, this, &Tf_dependenteFuncionario::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// To be called before exec(): the opening of the dialog takes company, user and order number from
// this copy to decide whether it edits a stored row or starts a new one.
void Tf_dependenteFuncionario::setDadoAuxDependente(const TAuxDependenteFuncionario &dado)
{
    m_dado = dado;
}

void Tf_dependenteFuncionario::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A window can receive show events more than once. Only the one that counts as its opening may
    // fill the boxes, since filling them again would replace what the user has typed.
    if (ui::AberturaDaJanela(evento))
        FormShow();
}

void Tf_dependenteFuncionario::FormShow()
{
    // Stays empty in three cases: the order number is not above 0, the row no longer exists, or
    // reading it failed. All three lead to the branch for a new dependant.
    std::optional<LinhaDeDependente> linha;
    try {
        if (m_dado.getOrdenar() > 0)
            linha = ListaDeDependentes(m_contexto.DM().Conexao(), m_dado.getCdUsu())
                        .Linha(m_dado.getCdEmp(), m_dado.getOrdenar());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // A row not found is a new one, typed into the blank dialog.
    if (!linha) {
        // Gives up the number of a row that was not found, so the later save does not carry it
        // along. Any value not above 0 is what the test above treats as new.
        m_dado.setOrdenar(-1);
        cbDeficiente->setCurrentIndex(0);
    } else {
        edNome->setText(linha->nome);
        edNascimento->setText(TextoDaData(linha->nascimento));
        edIdade->setText(QString::number(linha->idade));
        cbDeficiente->setCurrentIndex(linha->deficiente ? 1 : 2);
    }
    edNome->setFocus();
}

void Tf_dependenteFuncionario::btSalvarClick()
{
    // The checks run in the order name, birth date, deficiency, and stop at the first that fails,
    // with the focus in that box. Trimming makes a name of blanks only count as missing.
    if (edNome->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Nome Obrigatório"_s);
        edNome->setFocus();
        return;
    }
    // Parsed here and not through LerData, which lets a blank date pass. For a dependant the date
    // is required, so a blank one and an impossible one get the same message.
    const QDate nascimento = QDate::fromString(edNascimento->text(), u"dd/MM/yyyy"_s);
    if (!nascimento.isValid()) {
        MensagemOK(u"Campo Data Nascimento Obrigatório"_s);
        edNascimento->setFocus();
        return;
    }
    // Index 0 is the prompt "Selecionar Deficiência", so the user has to answer yes or no
    // explicitly.
    if (cbDeficiente->currentIndex() <= 0) {
        MensagemOK(u"Campo Deficiente Obrigatório"_s);
        cbDeficiente->setFocus();
        return;
    }
    // Read once, so that the age and the date handed to Gravar agree even if midnight passes
    // between the two uses.
    const QDate hoje = m_contexto.Relogio().now().date();
    try {
        ListaDeDependentes(m_contexto.DM().Conexao(), m_dado.getCdUsu())
            .Gravar(m_dado, edNome->text().trimmed().toUpper(), nascimento, cbDeficiente->currentIndex() == 1,
                    FolhaDePagamento::Idade(nascimento, hoje), hoje);
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Leaves the dialog open with everything typed still in it; accept() is reached only after
        // the row was written.
        return;
    }
    accept();
}

// -------------------------------------------------------------- employee

Tf_funcionario::Tf_funcionario(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    // Comes before the boxes because it supplies the layout they go into, and the lookup fields
    // below are built with m_teclas, which is passed here.
    auto *raiz = AbrirDialogoDaFolha(this, "f_funcionario", u"Cadastro de Funcionários"_s, m_teclas);
    paginas = new QTabWidget(this);
    auto *dados = new QWidget(paginas);
    auto *g = new QGridLayout(dados);
    // Two columns of fields in the register's order, which is also the order
    // Enter follows: each box is made in that order, so the focus chain is it.
    auto *esquerda = new QGridLayout;
    // Both columns are filled by row count. A new QGridLayout already reports one row, so the
    // first plain field on this side goes to row 1, level with the row under the company on the
    // left.
    auto *direita = new QGridLayout;
    // Puts a caption and its box in the first row not yet used, so fields are added or moved by
    // reordering the calls, with no row numbers to maintain. It serves plain boxes; lookup fields
    // receive their row as an argument.
    auto linha = [dados](QGridLayout *grade, const QString &rotulo, QWidget *campo) {
        const int l = grade->rowCount();
        grade->addWidget(new QLabel(rotulo, dados), l, 0);
        grade->addWidget(campo, l, 1, 1, 3);
    };
    empresa = CampoComConsulta(dados, esquerda, 0, u"Empresa"_s, "dbcdemp", m_teclas, [this] { sbPesquisarEmpresaClick(); });
    edMatricula = CaixaDoCadastro(dados, "edMatricula", 20);
    linha(esquerda, u"Matrícula"_s, edMatricula);
    edNome = CaixaDoCadastro(dados, "edNome", 100);
    EmMaiusculas(edNome);
    linha(esquerda, u"Nome"_s, edNome);
    edCpf = CaixaDoCadastro(dados, "edCpf", 14);
    linha(esquerda, u"CPF"_s, edCpf);
    edRg = CaixaDoCadastro(dados, "edRg", 20);
    linha(esquerda, u"RG"_s, edRg);
    edCtps = CaixaDoCadastro(dados, "edCtps", 50);
    linha(esquerda, u"CTPS"_s, edCtps);
    edPis = CaixaDoCadastro(dados, "edPis", 50);
    linha(esquerda, u"PIS"_s, edPis);
    edNascimento = Data(dados, "edNascimento");
    linha(esquerda, u"Data Nasc"_s, edNascimento);
    edAdmissao = Data(dados, "edAdmissao");
    linha(esquerda, u"Admissão"_s, edAdmissao);
    edDemissao = Data(dados, "edDemissao");
    linha(esquerda, u"Demissão"_s, edDemissao);
    bairro = CampoComConsulta(dados, esquerda, esquerda->rowCount(), u"Bairro"_s, "dbcdBairro", m_teclas,
                              [this] { escolherBairro(); });
    edEndereco = CaixaDoCadastro(dados, "edEndereco", 100);
    EmMaiusculas(edEndereco);
    linha(direita, u"Endereço"_s, edEndereco);
    edCep = CaixaDoCadastro(dados, "edCep", 10);
    linha(direita, u"CEP"_s, edCep);
    edDdd = CaixaDoCadastro(dados, "edDdd", 5);
    linha(direita, u"DDD"_s, edDdd);
    edFone = CaixaDoCadastro(dados, "edFone", 20);
    linha(direita, u"Fone"_s, edFone);
    edCelular = CaixaDoCadastro(dados, "edCelular", 20);
    linha(direita, u"Celular"_s, edCelular);
    edEmail = CaixaDoCadastro(dados, "edEmail", 100);
    linha(direita, u"Email"_s, edEmail);
    banco = CampoComConsulta(dados, direita, direita->rowCount(), u"Banco"_s, "dbcdBanco", m_teclas,
                             [this] { sbPesqauisarBancoClick(); });
    edAgencia = CaixaDoCadastro(dados, "edAgencia", 0);
    // The agency is the bank record's, shown and not edited here.
    edAgencia->setReadOnly(true);
    edAgencia->setFocusPolicy(Qt::NoFocus);
    linha(direita, u"Agência"_s, edAgencia);
    edConta = CaixaDoCadastro(dados, "edConta", 30);
    linha(direita, u"Conta"_s, edConta);
    edObs = CaixaDoCadastro(dados, "edObs", 100);
    linha(direita, u"Obs"_s, edObs);
    edHora = CaixaDoCadastro(dados, "edHora", 5);
    linha(direita, u"Hora Trabalho"_s, edHora);
    auto *campos = new QHBoxLayout;
    campos->addLayout(esquerda);
    campos->addLayout(direita);
    g->addLayout(campos, 0, 0, 4, 4);
    lbFoto = new QLabel(dados);
    lbFoto->setObjectName(u"lbFoto"_s);
    lbFoto->setFixedSize(120, 140);
    // Fits a picture of whatever size into the fixed 120 by 140 label, so a large photo cannot
    // widen the dialog. The picture is stretched to that shape without keeping its proportions.
    lbFoto->setScaledContents(true);
    btInserirFoto = new QPushButton(u"Inserir Foto"_s, dados);
    btInserirFoto->setObjectName(u"btInserirFoto"_s);
    // A push button in a QDialog is otherwise a candidate for the default button and could be
    // triggered by Enter, which here moves from box to box.
    btInserirFoto->setAutoDefault(false);
    g->addWidget(lbFoto, 0, 4, 3, 1);
    g->addWidget(btInserirFoto, 3, 4, Qt::AlignTop);
    auto *grupo = new QGroupBox(u"Cargo / Salário"_s, dados);
    // Kept as a member so that carregar can disable position, start date and range in one step,
    // and FormShow can enable them again: disabling the group disables its children.
    grupoCargo = grupo;
    CamposDoCargo(m_contexto, grupo, m_teclas, cargo, edInicio, cbFaixa);
    g->addWidget(grupo, 4, 0, 1, 5);
    paginas->addTab(dados, u"Dados Funcionário"_s);

    auto *dependentes = new QWidget(paginas);
    auto *d = new QVBoxLayout(dependentes);
    grdDependentes = GradeDoCadastro(dependentes, "grdDependentes",
                                     {u"Nome"_s, u"Data de Nascimento"_s, u"Deficiente"_s, u"Idade"_s});
    d->addWidget(grdDependentes, 1);
    auto *bd = new QHBoxLayout;
    sbNovoDependete = BotaoDaBarra(dependentes, bd, "sbNovoDependete", u"Novo"_s);
    sbAlterarDependete = BotaoDaBarra(dependentes, bd, "sbAlterarDependete", u"Alterar"_s);
    sbExcluirDependete = BotaoDaBarra(dependentes, bd, "sbExcluirDependete", u"Excluir"_s);
    d->addLayout(bd);
    paginas->addTab(dependentes, u"Cadastro Dependentes"_s);
    raiz->addWidget(paginas, 1);

    barraDaFolha(this, raiz);
    // The company, district and bank codes are missing here because CampoComConsulta received
    // m_teclas for them. The start date and the range were registered by CamposDoCargo.
    ui::TeclasDaTela::de(this).enterAvanca({edMatricula, edNome, edCpf, edRg, edCtps, edPis, edNascimento, edAdmissao,
                                            edDemissao, edEndereco, edCep, edDdd, edFone, edCelular, edEmail, edConta,
                                            edObs, edHora});

    // "Novo" runs the same routine as the opening, so it drops whatever was typed and empties the
    // work list without asking.
    connect(btNovo, &QPushButton::clicked, this, &Tf_funcionario::FormShow);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_funcionario::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btInserirFoto, &QPushButton::clicked, this, &Tf_funcionario::Label27Click);
    connect(sbNovoDependete, &QPushButton::clicked, this, &Tf_funcionario::sbNovoDependeteClick);
    connect(sbAlterarDependete, &QPushButton::clicked, this, &Tf_funcionario::sbAlterarDependeteClick);
    connect(sbExcluirDependete, &QPushButton::clicked, this, &Tf_funcionario::sbExcluirDependeteClick);
    resize(900, 640);
}

Tf_funcionario::~Tf_funcionario()
{
    // Closed without done() (the program ending): the work rows still go.
    try {
        // An exception that leaves a destructor ends the program, so an Error is dropped here
        // without a message. After a normal close m_cdempDaLista is 0 and nothing is deleted
        // again; if the deletion failed then, the code is still set and it is tried once more.
        esvaziarLista();
    } catch (const Error &) {
    }
    DesligarDoFormulario(this);
}

void Tf_funcionario::done(int resultado)
{
    // Saving aside, "Fechar", Esc and the window's close button all reach done(), which makes it
    // the one place for the cleanup. An error in it is shown but does not keep the dialog open.
    FormClose();
    QDialog::done(resultado);
}

void Tf_funcionario::FormClose()
{
    try {
        esvaziarLista();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // City, district code and photo belong to the employee last shown. Forgetting them keeps them
    // out of a later opening of the same dialog object.
    m_cidade.reset();
    m_bairroDaCidade = 0;
    m_foto.clear();
}

ListaDeDependentes Tf_funcionario::lista()
{
    // Built anew for each call from the current connection and user. The company is not part of
    // the object, so every operation on the list has to be given it.
    return ListaDeDependentes(m_contexto.DM().Conexao(), Usuario(m_contexto));
}

void Tf_funcionario::esvaziarLista()
{
    // A code of 0 means that no list is held, and there is nothing to delete. The rows go first
    // and the members after: if Esvaziar throws, m_cdempDaLista still names the list and a later
    // call can delete it.
    if (m_cdempDaLista > 0)
        lista().Esvaziar(m_cdempDaLista);
    m_cdempDaLista = 0;
    m_dependentes.clear();
}

bool Tf_funcionario::acompanharEmpresa()
{
    // Brings the work list under the company now in the box. With no company it returns false
    // without a message; after an error the message has already been shown, so callers simply
    // stop.
    const int cdemp = empresa.valor();
    if (cdemp <= 0)
        return false;
    try {
        // Receives the company the list was under and the new one. With dependants listed under 1
        // and the box changed to 2, it is called with (1, 2), and only when it succeeds does
        // m_cdempDaLista become 2. The first call passes 0 as the old company.
        lista().Levar(m_cdempDaLista, cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    m_cdempDaLista = cdemp;
    return true;
}

QString Tf_funcionario::caminhoDasFotos() const
{
    // Read from the settings at each call, and trimmed so that a path of blanks only counts as not
    // configured.
    return m_contexto.ConfigAtual().field(u"CAMINHOIMAGEFOTO").toString().trimmed();
}

void Tf_funcionario::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (caminhoDasFotos().isEmpty()) {
        MensagemOK(u"Caminho para as Fotos de Funcionário não foi configurado"_s);
        // The window is still in the middle of being shown. The zero timer lets that finish and
        // closes the dialog from the event loop; being tied to this, it does nothing if the dialog
        // is destroyed first.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    FormShow();
}

void Tf_funcionario::FormShow()
{
    // 0 marks an employee not yet stored. Only carregar sets another code, and btSalvarClick
    // passes on whichever is here.
    m_cdcli = 0;
    m_foto.clear();
    try {
        esvaziarLista();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reaches the boxes of both tabs and of the position group, lookup codes and the read-only
    // agency included, so a box added later is cleared without being named here. Masked boxes
    // return to the blank mask.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    // The name labels are listed one by one because clearing every QLabel would also erase the
    // captions.
    for (QLabel *l : {empresa.nome, bairro.nome, banco.nome, cargo.nome})
        l->clear();
    lbFoto->clear();
    PreencherFaixas(cbFaixa, m_contexto);
    mostrarDependentes();
    paginas->setCurrentIndex(0);
    // Lifts the lock that carregar puts on a stored employee. It has to precede setFocus, which
    // has no effect on a disabled box; for the same reason the first tab was brought forward
    // before.
    for (QWidget *w : {static_cast<QWidget *>(empresa.codigo), static_cast<QWidget *>(empresa.pesquisar), grupoCargo})
        w->setEnabled(true);
    empresa.codigo->setFocus();
}

void Tf_funcionario::mostrarDependentes()
{
    // Emptied before reading, so that a failed read, or no list at all, shows an empty grid and
    // not the rows of the employee before.
    m_dependentes.clear();
    try {
        if (m_cdempDaLista > 0)
            m_dependentes = lista().Linhas(m_cdempDaLista);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    grdDependentes->setRowCount(int(m_dependentes.size()));
    // Grid row i shows m_dependentes.at(i). The change and delete buttons use the grid's current
    // row as an index into that list, so the two must be filled together.
    for (int i = 0; i < m_dependentes.size(); ++i) {
        const LinhaDeDependente &d = m_dependentes.at(i);
        const QStringList celulas{d.nome, TextoDaData(d.nascimento), d.deficiente ? u"S"_s : u"N"_s,
                                  QString::number(d.idade)};
        // The table takes ownership of each item and deletes the one it replaces, so redrawing
        // over old rows needs no cleanup.
        for (int c = 0; c < celulas.size(); ++c)
            grdDependentes->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    // A filled list always has a row under the cursor, so "Alterar" and
    // "Excluir" act on the first one until another is clicked.
    if (!m_dependentes.isEmpty() && grdDependentes->currentRow() < 0)
        grdDependentes->setCurrentCell(0, 0);
}

void Tf_funcionario::sbPesquisarEmpresaClick()
{
    if (!EscolherCodigo(m_contexto, empresa, u"t_emp"_s, u"deemp"_s, u"Empresa"_s, u"cdemp"_s))
        return;
    const int cdemp = empresa.valor();
    // Answering "Não" and leaving the employee lookup without a choice both give an empty code,
    // and both go on as a new employee of the chosen company.
    const QString codigo = MensagemSimNao(u"Deseja Alterar Funcionário Já Cadastrado?"_s) == 1
                               ? ConsultarFuncionario(m_contexto, cdemp)
                               : QString();
    if (!codigo.isEmpty()) {
        carregar(cdemp, codigo.toInt());
        return;
    }
    // A new employee of that company: the dependants listed so far go with it.
    acompanharEmpresa();
    mostrarDependentes();
}

void Tf_funcionario::escolherBairro()
{
    if (!EscolherCodigo(m_contexto, bairro, u"t_bai"_s, u"debai"_s, u"Bairro"_s, u"autocod"_s))
        return;
    try {
        // The city object and m_bairroDaCidade form a pair. The code is set last, after the city
        // was read, so a failed read does not pass the former city off as that of the new
        // district.
        if (!m_cidade)
            m_cidade = std::make_unique<TCidade>();
        *m_cidade = CidadeDoBairro(m_contexto.DM().Conexao(), bairro.valor());
        m_bairroDaCidade = bairro.valor();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_funcionario::carregar(int cdemp, int cdcli)
{
    // Nothing on the form changes until the record is in hand: after an error, or when there is no
    // such employee, the form stays as it was.
    std::optional<DadosDoFuncionario> d;
    try {
        d = CadastroDeFuncionarios(m_contexto.DM().Conexao()).Carregar(cdemp, cdcli);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!d) {
        MensagemOK(u"Funcionário não encontrado."_s);
        return;
    }
    m_cdcli = d->cdcli;
    // Pairs each box with its text so that one loop fills them. Dates pass through TextoDaData,
    // which leaves the mask blank for a date that was never recorded.
    const QList<QPair<QLineEdit *, QString>> textos{
        {edMatricula, d->matricula}, {edNome, d->nome},       {edCpf, d->cpf},         {edRg, d->rg},
        {edCtps, d->ctps},           {edPis, d->pis},         {edEndereco, d->endereco}, {edCep, d->cep},
        {edDdd, d->ddd},             {edFone, d->fone},       {edCelular, d->celular}, {edEmail, d->email},
        {edConta, d->conta},         {edObs, d->obs},         {edHora, d->htrabalho},  {edNascimento, TextoDaData(d->nascimento)},
        {edAdmissao, TextoDaData(d->admissao)}, {edDemissao, TextoDaData(d->demissao)}, {edInicio, TextoDaData(d->inicio)}};
    for (const auto &[caixa, valor] : textos)
        caixa->setText(valor);
    // The employee's record holds only codes; names and agency are looked up for display. A code
    // without a matching record keeps its number in the box, beside an empty name.
    ListasDosCadastros listas(m_contexto.DM().Conexao());
    bairro.codigo->setText(QString::number(d->cdBairro));
    bairro.nome->setText(listas.NomeDoBairro(d->cdBairro).value_or(QString()));
    banco.codigo->setText(QString::number(d->cdBanco));
    banco.nome->setText(listas.NomeDoBanco(d->cdBanco).value_or(QString()));
    edAgencia->setText(listas.AgenciaDoBanco(d->cdBanco).value_or(QString()));
    cargo.codigo->setText(QString::number(d->cdCargo));
    cargo.nome->setText(listas.NomeDoCargo(d->cdCargo).value_or(QString()));
    // findData gives -1 when the stored range is not among those listed, and the box then shows no
    // choice.
    cbFaixa->setCurrentIndex(cbFaixa->findData(d->cdSalario));
    m_foto = d->foto;
    // A photo that cannot be found from this machine shows as an empty picture, but m_foto keeps
    // its path, so saving the employee does not lose it.
    lbFoto->setPixmap(QFileInfo::exists(m_foto) ? QPixmap(m_foto) : QPixmap());
    try {
        if (!m_cidade)
            m_cidade = std::make_unique<TCidade>();
        *m_cidade = CidadeDoBairro(m_contexto.DM().Conexao(), d->cdBairro);
        m_bairroDaCidade = d->cdBairro;
        // The list held so far, under whichever company, makes way for his.
        esvaziarLista();
        // Fills the emptied work list with the employee's stored dependants, so edits act on a
        // copy until he is saved. The list counts as held, through m_cdempDaLista, only once the
        // copy succeeded.
        lista().CopiarDoFuncionario(cdemp, d->cdcli, m_contexto.Relogio().now().date());
        m_cdempDaLista = cdemp;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarDependentes();
    // A stored employee's company, position and range change elsewhere.
    for (QWidget *w : {static_cast<QWidget *>(empresa.codigo), static_cast<QWidget *>(empresa.pesquisar), grupoCargo})
        w->setEnabled(false);
}

void Tf_funcionario::sbPesqauisarBancoClick()
{
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_bco"_s, {u"deban"_s, u"agencia"_s},
                                                   {u"Banco"_s, u"Agência"_s}, u"cdban"_s);
    // Without a choice the bank, agency and account already on the form stay untouched.
    if (codigo.isEmpty())
        return;
    banco.codigo->setText(codigo);
    try {
        ListasDosCadastros listas(m_contexto.DM().Conexao());
        banco.nome->setText(listas.NomeDoBanco(codigo.toInt()).value_or(QString()));
        edAgencia->setText(listas.AgenciaDoBanco(codigo.toInt()).value_or(QString()));
        // The bank record's account is offered; what "Conta" holds is saved.
        edConta->setText(listas.ContaDoBanco(codigo.toInt()).value_or(QString()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    banco.codigo->setFocus();
}

void Tf_funcionario::Label27Click()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, u"Foto do Funcionário"_s, caminhoDasFotos(),
                                                         u"Imagens (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.png)"_s);
    if (arquivo.isEmpty())
        return;
    // Only the path is kept, and it is what btSalvarClick hands over; the picture itself is not
    // copied here. Cancelling the file dialog returns earlier and leaves the former photo in
    // place.
    m_foto = arquivo;
    lbFoto->setPixmap(QPixmap(arquivo));
}

void Tf_funcionario::sbNovoDependeteClick()
{
    // A dependant is listed under the employee's company: without one it
    // would be filed under none and drop out of the list.
    if (empresa.valor() <= 0) {
        MensagemOK(u"Informe a Empresa antes de cadastrar dependentes."_s);
        paginas->setCurrentIndex(0);
        empresa.codigo->setFocus();
        return;
    }
    // The company may have been typed or changed since the last listing, so the list is moved
    // first. ParaNovo is then given the company under which the new row will be found again.
    if (!acompanharEmpresa())
        return;
    Tf_dependenteFuncionario d(m_contexto, this);
    try {
        d.setDadoAuxDependente(lista().ParaNovo(m_cdempDaLista));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The dialog writes to the work list by itself, so its result needs no checking: after a
    // cancel the grid is redrawn with the same rows.
    d.exec();
    mostrarDependentes();
}

void Tf_funcionario::sbAlterarDependeteClick()
{
    // Unlike a new dependant, a change does not insist on a company: with the box empty, the list
    // is used under the company it already has.
    if (empresa.valor() > 0 && !acompanharEmpresa())
        return;
    // Read again before the row is used, so that i points into the list as it stands now. The call
    // also puts the cursor on the first row if there was none.
    mostrarDependentes();
    const int i = grdDependentes->currentRow();
    if (m_dependentes.isEmpty()) {
        MensagemOK(u"Funcionário não tem dependente"_s);
        return;
    }
    if (i < 0 || i >= m_dependentes.size())
        return;
    Tf_dependenteFuncionario d(m_contexto, this);
    try {
        // Passes the whole row, from which the dialog receives the order number it needs to load
        // and later save that same dependant.
        d.setDadoAuxDependente(lista().ParaAlterar(m_cdempDaLista, m_dependentes.at(i)));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    d.exec();
    mostrarDependentes();
}

void Tf_funcionario::sbExcluirDependeteClick()
{
    if (empresa.valor() > 0 && !acompanharEmpresa())
        return;
    mostrarDependentes();
    const int i = grdDependentes->currentRow();
    // Also ends the call for an empty list, where the current row is -1, before the user is asked
    // to confirm.
    if (i < 0 || i >= m_dependentes.size())
        return;
    if (MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    try {
        // Takes the row out of the work list only. The employee's own record follows when he is
        // saved, through the dependants that ParaGravar collects.
        lista().Excluir(m_cdempDaLista, m_dependentes.at(i).ordernar);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrarDependentes();
}

void Tf_funcionario::btSalvarClick()
{
    // Everything is gathered into one structure inside the try block, because LerData throws on a
    // bad date. A refused date therefore stops the save before Gravar is reached.
    DadosDoFuncionario d;
    try {
        d.cdemp = empresa.valor();
        d.cdcli = m_cdcli;
        d.matricula = edMatricula->text();
        d.nome = edNome->text();
        d.cpf = edCpf->text();
        d.rg = edRg->text();
        d.ctps = edCtps->text();
        d.pis = edPis->text();
        d.nascimento = LerData(edNascimento, u"Data Nasc"_s);
        d.admissao = LerData(edAdmissao, u"Admissão"_s);
        d.demissao = LerData(edDemissao, u"Demissão"_s);
        d.endereco = edEndereco->text();
        d.cep = edCep->text();
        d.ddd = edDdd->text();
        d.fone = edFone->text();
        d.celular = edCelular->text();
        d.email = edEmail->text();
        d.conta = edConta->text();
        d.obs = edObs->text();
        d.htrabalho = edHora->text();
        d.foto = m_foto;
        d.cdBairro = bairro.valor();
        d.cdBanco = banco.valor();
        d.cdCargo = cargo.valor();
        d.cdSalario = FaixaEscolhida(cbFaixa);
        d.inicio = LerData(edInicio, u"Data Início"_s);
        // Covers a company code typed after the dependants were entered: the list is moved to that
        // company, then read. After a failed move the dependants are not collected.
        if (acompanharEmpresa())
            d.dependentes = lista().ParaGravar(m_cdempDaLista);
        // The city held for the district in the box; another district typed
        // since is read from its own code.
        if (m_cidade && m_bairroDaCidade == d.cdBairro) {
            // With the city held for district 5 and 5 in the box, its name and state go along. If
            // 8 was typed over it, the codes differ and both stay empty, so the city of district 5
            // is not stored with district 8.
            d.cidade = m_cidade->getDescricao();
            d.uf = m_cidade->getUf();
        }
        CadastroDeFuncionarios(m_contexto.DM().Conexao()).Gravar(d, m_contexto.Relogio().now());
    } catch (const ErroNoCampo &e) {
        // Handlers are tried in order, so this one stands before the general one. campo() is
        // matched against the object names given in the constructor, which means that renaming a
        // box there also breaks this jump to it.
        MensagemOK(e.message());
        if (auto *campo = findChild<QWidget *>(e.campo())) {
            // A box on a tab that is not in front cannot take the focus, so the data tab is shown
            // first.
            paginas->setCurrentIndex(0);
            campo->setFocus();
        }
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    FormShow();
}

// ---------------------------------------------------- position and salary

Tf_trocaSalarioFuncionario::Tf_trocaSalarioFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = AbrirDialogoDaFolha(this, "f_trocaSalarioFuncionario", u"Alterar Salário Funcionário"_s, m_teclas);
    auto *g = new QGridLayout;
    // The record's company code, with its name beside it; it is chosen by
    // the employee's F2, not typed.
    edEmpresa = CaixaDoCadastro(this, "dbcdemp", 10);
    edEmpresa->setReadOnly(true);
    // Keeps the tab key from stopping at a box that cannot be edited.
    edEmpresa->setFocusPolicy(Qt::NoFocus);
    lbEmpresa = new QLabel(this);
    lbEmpresa->setObjectName(u"lbEmpresa"_s);
    lbNome = new QLabel(this);
    lbNome->setObjectName(u"lbNome"_s);
    lbSalarioAtual = new QLabel(this);
    lbSalarioAtual->setObjectName(u"lbSalarioAtual"_s);
    sbPesquisarFuncionario = new QPushButton(u"F2"_s, this);
    sbPesquisarFuncionario->setObjectName(u"sbPesquisarFuncionario"_s);
    sbPesquisarFuncionario->setAutoDefault(false);
    LinhasRotuladas(g, this, {{u"Empresa"_s, edEmpresa}, {u"Nome"_s, lbNome}, {u"Salário Atual"_s, lbSalarioAtual}},
                    0, 1);
    g->addWidget(lbEmpresa, 0, 2);
    g->addWidget(sbPesquisarFuncionario, 1, 2);
    raiz->addLayout(g);
    auto *grupo = new QGroupBox(u"Novo Cargo / Salário"_s, this);
    CamposDoCargo(m_contexto, grupo, m_teclas, cargo, edInicio, cbFaixa);
    raiz->addWidget(grupo);
    auto *barra = BarraADireita(raiz);
    btSalvar = BotaoDaBarra(this, barra, "btSalvar", u"&Salvar"_s);
    btFechar = BotaoDaBarra(this, barra, "btFechar", u"&Fechar"_s);
    connect(sbPesquisarFuncionario, &QPushButton::clicked, this, &Tf_trocaSalarioFuncionario::sbPesquisarFuncionarioClick);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_trocaSalarioFuncionario::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The ranges are read once, here. limpar only drops the selection, so the list stays available
    // for the next employee.
    PreencherFaixas(cbFaixa, m_contexto);
    limpar();
}

void Tf_trocaSalarioFuncionario::limpar()
{
    // Zero in both codes means that no employee is chosen. They are members because the boxes show
    // only the company's code, and the employee's code is nowhere on the form.
    m_cdemp = m_cdcli = 0;
    edEmpresa->clear();
    for (QLabel *l : {lbEmpresa, lbNome, lbSalarioAtual, cargo.nome})
        l->clear();
    cargo.codigo->clear();
    edInicio->clear();
    cbFaixa->setCurrentIndex(-1);
}

void Tf_trocaSalarioFuncionario::sbPesquisarFuncionarioClick()
{
    // The employee is found in two lookups, company first, as the second one lists only people
    // employed there. Leaving the first without a choice changes nothing on the form.
    const QString empresa = ConsultarCodigoNaTabela(m_contexto, u"t_emp"_s, {u"deemp"_s}, {u"Empresa"_s}, u"cdemp"_s);
    if (empresa.isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    try {
        lbEmpresa->setText(ListasDosCadastros(s).NomeDaEmpresa(empresa.toInt()).value_or(QString()));
        MensagemOK(u"Selecionar Funcionário..."_s);
        const QString codigo = ConsultarFuncionario(m_contexto, empresa.toInt());
        if (codigo.isEmpty())
            return;
        // Gives a pair: first is the key of the salary range, second the code of the position. The
        // lines below use them in that sense, and swapping them would still compile.
        const auto aberto = CadastroDeFuncionarios(s).PeriodoAberto(empresa.toInt(), codigo.toInt());
        if (!aberto) {
            // The chosen employee has no open period: nothing of the one
            // shown before may be saved in his place.
            const QString nomeDaEmpresa = lbEmpresa->text();
            // limpar erases the company's name too, so it is saved before and put back, to show
            // which company the search was made in.
            limpar();
            lbEmpresa->setText(nomeDaEmpresa);
            return;
        }
        // Set only after an open period was found, so the codes that btSalvarClick passes on
        // belong to the employee whose data is shown.
        m_cdemp = empresa.toInt();
        m_cdcli = codigo.toInt();
        edEmpresa->setText(QString::number(m_cdemp));
        lbNome->setText(ListasDosCadastros(s).NomeDoCliente(m_cdcli).value_or(QString()));
        lbSalarioAtual->setText(CadastroDeFuncionarios(s).SalarioDaFaixa(aberto->first).toString(2, true));
        cargo.codigo->setText(QString::number(aberto->second));
        cargo.nome->setText(ListasDosCadastros(s).NomeDoCargo(aberto->second).value_or(QString()));
        cbFaixa->setCurrentIndex(cbFaixa->findData(aberto->first));
        // The new start is typed over the open period's own.
        edInicio->setText(TextoDaData(CadastroDeFuncionarios(s).InicioDoPeriodoAberto(m_cdemp, m_cdcli)));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_trocaSalarioFuncionario::btSalvarClick()
{
    try {
        // The employee comes from the codes kept by the lookup, while position, range and start
        // date are read from the boxes. A start date that LerData refuses throws before
        // TrocarSalario is entered.
        CadastroDeFuncionarios(m_contexto.DM().Conexao())
            .TrocarSalario(m_cdemp, m_cdcli, cargo.valor(), FaixaEscolhida(cbFaixa), LerData(edInicio, u"Data Início"_s));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Also resets both codes to zero, so a second click on "Salvar" does not repeat the change for
    // the same employee.
    limpar();
}

// ----------------------------------------------------------------- charges

Tf_CadEncargoCalculo::Tf_CadEncargoCalculo(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = AbrirDialogoDaFolha(this, "f_CadEncargoCalculo", u"Cadastro Encargo Para Calculo"_s, m_teclas);
    ui::controles::pintarFundo(this, contexto.EstiloAtual().BackgroundColor);
    auto *g = new QGridLayout;
    encargo = CampoComConsulta(this, g, 0, u"Encargo"_s, "dbEncargo", m_teclas, [this] { sbPesquisarClick(); });
    raiz->addLayout(g);
    auto *faixa = new QGroupBox(u"Faixa Salarial"_s, this);
    auto *f = new QGridLayout(faixa);
    edDe = CaixaDoCadastro(faixa, "edDe", LarguraDoValorDoEncargo);
    edAte = CaixaDoCadastro(faixa, "edAte", LarguraDoValorDoEncargo);
    LinhasRotuladas(f, faixa, {{u"De"_s, edDe}, {u"Até"_s, edAte}}, 0);
    raiz->addWidget(faixa);
    chValor = new QCheckBox(u"Valor Em %"_s, this);
    chValor->setObjectName(u"chValor"_s);
    edAliquota = CaixaDoCadastro(this, "edAliquota", LarguraDaAliquota);
    edCota = CaixaDoCadastro(this, "edCota", LarguraDoValorDoEncargo);
    chIncidir = new QCheckBox(u"Incidir no Salário"_s, this);
    chIncidir->setObjectName(u"chIncidir"_s);
    // The quota and the rate share one place: "Valor Em %" shows one of
    // them with its caption.
    auto *valores = new QGridLayout;
    // Both captions share cell (0, 0) and both boxes cell (0, 1). chValorClick must have run
    // before the dialog is seen, or they would be drawn on top of each other.
    lbCota = new QLabel(u"Salário Família"_s, this);
    lbAliquota = new QLabel(u"Alíquota do Encargo"_s, this);
    valores->addWidget(lbCota, 0, 0);
    valores->addWidget(lbAliquota, 0, 0);
    valores->addWidget(edCota, 0, 1);
    valores->addWidget(edAliquota, 0, 1);
    // The captions' column as wide as the wider one, so the box does not
    // move when the other caption shows.
    valores->setColumnMinimumWidth(0, std::max(lbCota->sizeHint().width(), lbAliquota->sizeHint().width()));
    raiz->addWidget(chValor);
    raiz->addLayout(valores);
    raiz->addWidget(chIncidir);
    barraDaFolha(this, raiz);
    // A "." typed in an amount or a rate is its decimal comma, so "7.5"
    // stays 7,5 instead of being read as 75.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edDe, edAte, chValor, edCota, edAliquota, chIncidir})
        .decimal(edDe)
        .decimal(edAte)
        .decimal(edAliquota)
        .decimal(edCota);
    // Entering a band's amount drops its thousands points, so the shown
    // amount can be edited as typed.
    for (QLineEdit *faixa : {edDe, edAte})
        faixa->installEventFilter(this);
    // A code typed shows its own account's name, never that of the one
    // looked up before.
    connect(encargo.codigo, &QLineEdit::textEdited, this, [this] { mostrarNomeDaConta(); });
    connect(chValor, &QCheckBox::toggled, this, &Tf_CadEncargoCalculo::chValorClick);
    connect(btNovo, &QPushButton::clicked, this, &Tf_CadEncargoCalculo::FormShow);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_CadEncargoCalculo::btSalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the starting state, including which of the two overlaid boxes is visible. The handlers
    // are already connected at this point, and the widgets they touch all exist.
    FormShow();
}

void Tf_CadEncargoCalculo::FormShow()
{
    // 0 stands for a charge not yet stored. Clearing it along with the boxes keeps the next save
    // from being taken for a change to the charge shown before.
    m_autocod = 0;
    for (QLineEdit *e : {encargo.codigo, edDe, edAte, edAliquota, edCota})
        e->clear();
    encargo.nome->clear();
    chIncidir->setChecked(false);
    chValor->setChecked(false);
    // toggled is emitted only when the state changes, so unticking a box that is already unticked
    // calls nothing. The direct call makes the visible box agree with the tick in either case.
    chValorClick();
    encargo.codigo->setFocus();
}

bool Tf_CadEncargoCalculo::eventFilter(QObject *objeto, QEvent *evento)
{
    // The comparison with the two boxes is what makes the cast below valid, since the filter sees
    // plain QObject pointers.
    if (evento->type() == QEvent::FocusIn && (objeto == edDe || objeto == edAte)) {
        auto *caixa = static_cast<QLineEdit *>(objeto);
        caixa->setText(TiraPontuacao(caixa->text()));
    }
    // Passes the event on, so the box still takes the focus and shows its cursor as usual.
    return QDialog::eventFilter(objeto, evento);
}

void Tf_CadEncargoCalculo::chValorClick()
{
    // Only visibility changes: the hidden box keeps its text, so ticking back and forth loses
    // nothing. btSalvarClick reads just the box that the tick selects.
    const bool porAliquota = chValor->isChecked();
    edAliquota->setVisible(porAliquota);
    lbAliquota->setVisible(porAliquota);
    edCota->setVisible(!porAliquota);
    lbCota->setVisible(!porAliquota);
}

void Tf_CadEncargoCalculo::mostrarNomeDaConta()
{
    // Runs at each edit of the code, because textEdited reports typing. It does not report
    // setText, which is why the lookup below fills in the name itself. A code not above 0, one
    // without an account and a failed read all leave the name blank.
    const int codred = encargo.valor();
    QString nome;
    try {
        if (codred > 0)
            nome = ListasDosCadastros(m_contexto.DM().Conexao()).NomeDaConta(codred).value_or(QString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    encargo.nome->setText(nome);
}

void Tf_CadEncargoCalculo::sbPesquisarClick()
{
    const TT_CONFIG &c = m_contexto.ConfigAtual();
    QVariantList contas;
    // These four accounts are named directly in the settings; they need not lie under the parent
    // account, so they are added to the ones found below it.
    for (const char16_t *campo : {u"CDCONTAFERIAS", u"CDCONTADECTERCSALARIO", u"CDCONTAIRRF", u"CDCONTAINSS"})
        contas << c.field(QStringView(campo)).toInt();
    // The tax accounts under the parent account, and the four of the settings.
    QVariantList filhas;
    try {
        for (const int conta :
             CadastroDeEncargos(m_contexto.DM().Conexao()).ContasSomadasEm(c.field(u"CDCONTAIMPOSTO").toInt()))
            filhas << conta;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Offers only accounts whose code is in the joined list, so the chart of accounts cannot be
    // browsed beyond the charges.
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_placon"_s, {u"decta"_s}, {u"Conta"_s}, u"codred"_s,
                                                   {{u"codred"_s, shell::FiltroDaConsulta::Operador::Em, filhas + contas}});
    QString nome;
    if (!codigo.isEmpty())
        nome = ListasDosCadastros(m_contexto.DM().Conexao()).NomeDaConta(codigo.toInt()).value_or(QString());
    // The question is put only after an account was chosen; the test on the left keeps it from
    // appearing when the lookup was cancelled.
    const bool selecionar = !codigo.isEmpty() && MensagemSimNao(u"Selecionar Encargo Para Calculo?"_s) == 1;
    // An account chosen starts a new charge for it, whatever was loaded
    // before, unless the second step loads a stored one: "Não", and "Sim"
    // with no charge chosen, never overwrite the charge shown before.
    if (!codigo.isEmpty())
        m_autocod = 0;
    if (selecionar) {
        // Lists stored charges by their salary band, with both columns formatted as amounts, and
        // returns the autocod, which is the key that Carregar expects.
        const QString chave = ConsultarCodigoNaTabela(m_contexto, u"t_encargoCalculo"_s, {u"salarioDe"_s, u"salarioAte"_s},
                                                      {u"Salário de"_s, u"Salário até"_s}, u"autocod"_s, {},
                                                      {shell::FormatoDeValor, shell::FormatoDeValor});
        if (!chave.isEmpty()) {
            try {
                if (const auto e = CadastroDeEncargos(m_contexto.DM().Conexao()).Carregar(chave.toInt())) {
                    // From here on a save carries this key, so it refers to the loaded charge and
                    // not to a new one.
                    m_autocod = e->autocod;
                    edDe->setText(e->de.toString(2, true));
                    edAte->setText(e->ate.toString(2, true));
                    chValor->setChecked(e->porAliquota);
                    // Needed when the loaded charge is of the same kind as the one shown:
                    // setChecked then changes nothing and emits no signal.
                    chValorClick();
                    // The box of the other kind is emptied: a charge loaded
                    // before would leave its value there, to be saved for this
                    // one once "Valor Em %" is changed.
                    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
                    // Always six decimals and the Brazilian comma: 7.5 is shown as "7,500000",
                    // which btSalvarClick reads back as 7.5.
                    edAliquota->setText(e->porAliquota ? br.toString(e->valor, 'f', 6) : QString());
                    edCota->setText(e->porAliquota ? QString() : e->cota.toString(2, true));
                    chIncidir->setChecked(e->incidir);
                }
            } catch (const Error &e) {
                MensagemDoErro(e);
            }
        }
    }
    encargo.codigo->setText(codigo);
    encargo.nome->setText(nome);
}

void Tf_CadEncargoCalculo::btSalvarClick()
{
    // Checked in the order of the list, and the first empty box gets its message and the focus.
    // The last entry follows the tick, so the hidden one of rate and quota is never asked for.
    // Blanks only count as empty.
    const QList<std::pair<QLineEdit *, const char16_t *>> obrigatorios{
        {encargo.codigo, u"Campo Encargo Obrigatório"},
        {edDe, u"Campo Faixa Salarial De é Obrigatório"},
        {edAte, u"Campo Faixa Salarial Até é Obrigatório"},
        {chValor->isChecked() ? edAliquota : edCota,
         chValor->isChecked() ? u"Campo Aliquota Encargo Obrigatório" : u"Campo Salário Família Obrigatório"}};
    for (const auto &[caixa, mensagem] : obrigatorios)
        if (caixa->text().trimmed().isEmpty()) {
            MensagemOK(QString::fromUtf16(mensagem));
            caixa->setFocus();
            return;
        }
    EncargoDoCadastro e;
    try {
        // Either 0 for a new charge or the key set by sbPesquisarClick.
        e.autocod = m_autocod;
        e.codred = encargo.valor();
        e.de = ValorDaCaixa(edDe, u"De"_s);
        e.ate = ValorDaCaixa(edAte, u"Até"_s);
        e.porAliquota = chValor->isChecked();
        if (e.porAliquota) {
            const QLocale br(QLocale::Portuguese, QLocale::Brazil);
            bool ok = false;
            QString texto = edAliquota->text().trimmed();
            // Points are thousands separators here and the comma marks the decimals: "1.234,5"
            // becomes "1234,5" and is read as 1234.5. Text that still is no number leaves ok false
            // and raises the error below.
            texto.remove(u'.');
            e.valor = br.toDouble(texto, &ok);
            if (!ok)
                throw Error(u"\"%1\" não é um valor válido."_s.arg(edAliquota->text()));
        } else {
            // The quota is money: read exactly, never through a double.
            e.cota = ValorDaCaixa(edCota, u"Salário Família"_s);
        }
        e.incidir = chIncidir->isChecked();
        CadastroDeEncargos(m_contexto.DM().Conexao()).Gravar(e);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        // The form keeps its contents and m_autocod, so the user can correct the value and save
        // the same charge again.
        return;
    }
    FormShow();
}

// Registers one factory per screen under its class name; a dialog is built only when its factory
// is called, with dono as its Qt parent. The names are lookup keys, so they have to match what the
// caller asks for. The dependant dialog is not registered, since it needs setDadoAuxDependente
// before it opens and is created by the employee screen.
void setupPayrollRegisterScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_funcionario"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_funcionario(c, dono);
    });
    registry.registrar(u"Tf_trocaSalarioFuncionario"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_trocaSalarioFuncionario(c, dono);
    });
    registry.registrar(u"Tf_CadEncargoCalculo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadEncargoCalculo(c, dono);
    });
}

} // namespace vx::registers
