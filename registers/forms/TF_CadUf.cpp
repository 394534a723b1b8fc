/*
 * Drives three dialogs over states and cities: one edits a state reached by its code, one edits a
 * city reached through the F2 lookup, and one lists cities without an IBGE code and stores a code
 * as soon as it is typed. The two editors keep the loaded record in a member, save from a copy of
 * it filled from the boxes, and return to a blank record once a save or deletion succeeds. An
 * Error from the database is caught and shown where the action started, with the dialog left open.
 * Queries wait for the first accepted show event, not the constructor.
 */
#include "registers/forms/TF_CadUf.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QPushButton *rotulo(QWidget *dono, const char *nome, const QString &texto)
{
    // A clickable label: a flat button that reads as a link.
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    // A QPushButton inside a QDialog is auto-default unless told otherwise, and Enter in a text
    // box could then press this link.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// The address is built from the text of EnderecoDoIbge and the city name as given. When the
// desktop does not open it, the message carries the whole address, so the user can still copy it.
void AbrirPesquisaIbge(const QString &cidade)
{
    const QString endereco = EnderecoDaPesquisaIbge(EnderecoDoIbge().text(), cidade);
    if (!DialogService::current().openExternally(endereco))
        MensagemOK(u"Não foi possível abrir o navegador com a pesquisa do IBGE:\n"_s + endereco);
}

// States.

TF_CadUf::TF_CadUf(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadUf"_s);
    setWindowTitle(u"Cadastro de UF"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edCodigo = CaixaDoCadastro(this, "edCodigo", 9);
    btF2 = new QPushButton(u"F2"_s, this);
    btF2->setAutoDefault(false);
    auto *l = new QHBoxLayout;
    l->addWidget(edCodigo);
    l->addWidget(btF2);
    campos->addRow(u"Código:"_s, l);
    edUf = CaixaDoCadastro(this, "edUf", 2);
    EmMaiusculas(edUf);
    campos->addRow(u"UF"_s, edUf);
    edDescricao = CaixaDoCadastro(this, "edDescricao", 25);
    EmMaiusculas(edDescricao);
    campos->addRow(u"Descrição"_s, edDescricao);
    edIcms = CaixaDoCadastro(this, "edIcms", 10);
    campos->addRow(u"Aliq. Int. Icms"_s, edIcms);
    edAgr = CaixaDoCadastro(this, "edAgr", 10);
    campos->addRow(u"Agregado"_s, edAgr);
    edFcp = CaixaDoCadastro(this, "edFcp", 10);
    campos->addRow(u"FCP"_s, edFcp);
    BarraDoCadastro(this, raiz, {"btNovo", "btSalvar", "btExcluir", "btFechar"}, btNovo, btSalvar, btExcluir, btFechar);
    m_teclas->SomenteNumeros(edCodigo);
    // Enter goes past the "F2" button, which F2 stands for.
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    for (QLineEdit *e : {edCodigo, edUf, edDescricao, edIcms, edAgr, edFcp})
        m_teclas->AoF2(e, [this] { consultar(); });
    // editingFinished comes on Enter and again when the box loses the focus, so CodigoExit can run
    // several times for one code; its test against the loaded code makes the repeats do nothing.
    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_CadUf::CodigoExit);
    connect(btF2, &QPushButton::clicked, this, &TF_CadUf::consultar);
    connect(btNovo, &QPushButton::clicked, this, &TF_CadUf::Novo);
    connect(btSalvar, &QPushButton::clicked, this, &TF_CadUf::SalvarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TF_CadUf::ExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TF_CadUf::~TF_CadUf()
{
    // This body runs before the QDialog base destroys the child widgets, so the call still finds
    // the controls and the fields of this object alive.
    DesligarDoFormulario(this);
}

void TF_CadUf::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    // Only the first accepted opening resets the form; hiding and showing the same dialog again
    // keeps what was on it.
    if (!m_mostrado) {
        m_mostrado = true;
        Novo();
    }
}

void TF_CadUf::Novo()
{
    m_estado = Estado();
    mostrar();
    edCodigo->setFocus();
}

void TF_CadUf::mostrar()
{
    // A state without a code shows an empty box and not a zero, the counterpart of CodigoExit,
    // which reads an empty box as cduf 0.
    edCodigo->setText(m_estado.cduf > 0 ? QString::number(m_estado.cduf) : QString());
    edDescricao->setText(m_estado.deuf);
    edUf->setText(m_estado.uf);
    edIcms->setText(m_estado.icms.toString(2));
    edAgr->setText(m_estado.agr.toString(2));
    edFcp->setText(m_estado.fcp.toString(2));
}

void TF_CadUf::CodigoExit()
{
    bool ok = false;
    const int codigo = edCodigo->text().trimmed().toInt(&ok);
    // Empty text makes toInt fail, so it takes the same path as "0": the code goes back to none
    // while the other boxes keep their text.
    if (!ok || codigo <= 0) {
        edCodigo->clear();
        m_estado.cduf = 0;
        return;
    }
    // Leaving the box with the code unchanged must not reload, or text typed in the other boxes
    // and not yet saved would be replaced by the stored values.
    if (codigo == m_estado.cduf)
        return;
    try {
        const std::optional<Estado> e = CadastroDeEstados(m_contexto.DM().Conexao()).Carregar(codigo);
        // An unknown code is no error: the form goes on with a blank state, and the code typed is
        // not carried over to it.
        m_estado = e ? *e : Estado();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
}

void TF_CadUf::SalvarClick()
{
    if (MensagemSimNao(u"Confirma Alteração?"_s) != 1)
        return;
    // The boxes go into a copy, so a value that raises an Error, a blank UF or a failed save
    // leaves m_estado as it was loaded and the typed text on screen for another try.
    Estado e = m_estado;
    try {
        e.deuf = edDescricao->text();
        e.uf = edUf->text();
        e.icms = ValorDaCaixa(edIcms, u"Aliq. Int. Icms"_s);
        e.agr = ValorDaCaixa(edAgr, u"Agregado"_s);
        e.fcp = ValorDaCaixa(edFcp, u"FCP"_s);
        if (e.uf.trimmed().isEmpty())
            throw Error(u"Informe a UF!"_s);
        CadastroDeEstados(m_contexto.DM().Conexao()).Salvar(e);
    } catch (const Error &x) {
        MensagemDoErro(x);
        return;
    }
    Novo();
}

// Takes the code from the box and not from m_estado. The order of the tests matters: the question
// is asked only once the code is known to be a positive number.
void TF_CadUf::ExcluirClick()
{
    bool ok = false;
    const int codigo = edCodigo->text().trimmed().toInt(&ok);
    if (!ok || codigo <= 0 || MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    try {
        CadastroDeEstados(m_contexto.DM().Conexao()).Excluir(codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

void TF_CadUf::consultar()
{
    // The lookup searches by description, UF or code but returns the cduf of the chosen row as
    // text; empty text means there is nothing to load.
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_uf"_s, {u"deuf"_s, u"uf"_s, u"cduf"_s},
                                                   {u"Descrição"_s, u"UF"_s, u"Código"_s}, u"cduf"_s);
    if (codigo.isEmpty())
        return;
    edCodigo->setText(codigo);
    edCodigo->setFocus();
    // setText does not emit editingFinished, so the load is started here. When the box later loses
    // the focus, CodigoExit finds that code already loaded and returns.
    CodigoExit();
}

// Cities.

TF_Cadcid::TF_Cadcid(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_Cadcid"_s);
    setWindowTitle(u"Cadastro de Cidades"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edCidade = CaixaDoCadastro(this, "edCidade", 30);
    EmMaiusculas(edCidade);
    btF2 = new QPushButton(u"F2"_s, this);
    btF2->setAutoDefault(false);
    auto *l = new QHBoxLayout;
    l->addWidget(edCidade, 1);
    l->addWidget(btF2);
    campos->addRow(u"Cidade"_s, l);
    cbUf = new QComboBox(this);
    cbUf->setObjectName(u"cbUf"_s);
    campos->addRow(u"UF"_s, cbUf);
    edIbge = CaixaDoCadastro(this, "edIbge", 9);
    campos->addRow(u"Cód.: IBGE"_s, edIbge);
    edDdd = CaixaDoCadastro(this, "edDdd", 3);
    campos->addRow(u"DDD"_s, edDdd);
    chkZonaFranca = new QCheckBox(u"Zona Franca"_s, this);
    chkZonaFranca->setObjectName(u"chkZonaFranca"_s);
    raiz->addWidget(chkZonaFranca);
    auto *links = new QHBoxLayout;
    lbConsultar = rotulo(this, "lbConsultar", u"Consultar"_s);
    lbSemIbge = rotulo(this, "lbSemIbge", u"Cidades Sem Cód. IBGE"_s);
    links->addWidget(lbConsultar);
    links->addWidget(lbSemIbge);
    raiz->addLayout(links);
    const BotoesDoCadastro b = BarraDoCadastro(this, raiz, u"bt"_s);
    btNovo = b.novo;
    btSalvar = b.salvar;
    btExcluir = b.excluir;
    btFechar = b.fechar;
    m_teclas->SomenteNumeros(edIbge);
    m_teclas->SomenteNumeros(edDdd);
    for (QLineEdit *e : {edCidade, edIbge, edDdd})
        m_teclas->AoF2(e, [this] { consultar(); });
    m_teclas->Avancar(cbUf);
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    m_teclas->Avancar(chkZonaFranca);
    // textEdited, activated and clicked come from the user's actions and not from setText,
    // setCurrentIndex or setChecked, so Carregar and Novo can fill the controls without marking
    // the city as changed. With textChanged instead, the loading itself would set the flag.
    for (QLineEdit *e : {edCidade, edIbge, edDdd})
        connect(e, &QLineEdit::textEdited, this, [this] { m_alterado = true; });
    // activated also comes when the user picks the state already shown, and that counts as a
    // change too.
    connect(cbUf, &QComboBox::activated, this, [this] { m_alterado = true; });
    connect(chkZonaFranca, &QCheckBox::clicked, this, [this] { m_alterado = true; });
    connect(btF2, &QPushButton::clicked, this, &TF_Cadcid::consultar);
    connect(btNovo, &QPushButton::clicked, this, &TF_Cadcid::Novo);
    connect(btSalvar, &QPushButton::clicked, this, &TF_Cadcid::SalvarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TF_Cadcid::ExcluirClick);
    connect(lbConsultar, &QPushButton::clicked, this, &TF_Cadcid::ConsultarClick);
    connect(lbSemIbge, &QPushButton::clicked, this, &TF_Cadcid::SemIbgeClick);
}

TF_Cadcid::~TF_Cadcid()
{
    DesligarDoFormulario(this);
}

void TF_Cadcid::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!m_mostrado) {
        m_mostrado = true;
        // The states come before Novo because adding to an empty combo box makes its first entry
        // current; Novo then puts the index back to -1, so a new city starts with no state chosen.
        estados();
        Novo();
    }
}

void TF_Cadcid::estados()
{
    cbUf->clear();
    try {
        // The entry shows the name and carries cduf as its data, which Carregar searches for and
        // SalvarClick reads back.
        for (const Estado &e : CadastroDeEstados(m_contexto.DM().Conexao()).Listar())
            cbUf->addItem(e.deuf, e.cduf);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Cadcid::Novo()
{
    m_cidade = Cidade();
    m_alterado = false;
    edCidade->clear();
    edIbge->clear();
    edDdd->clear();
    cbUf->setCurrentIndex(-1);
    chkZonaFranca->setChecked(false);
    edCidade->setFocus();
}

// Loads by autocod, the key that the lookup returns. An error or a missing row returns before
// m_cidade or a control is touched, so the city on screen stays whole.
void TF_Cadcid::Carregar(int autocod)
{
    std::optional<Cidade> c;
    try {
        c = CadastroDeCidades(m_contexto.DM().Conexao()).Carregar(autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (!c)
        return;
    m_cidade = *c;
    m_alterado = false;
    edCidade->setText(c->decid);
    // No code is held as 0 and shown as an empty box; SalvarClick turns the empty box back into 0,
    // since toInt gives 0 for text it cannot read.
    edIbge->setText(c->ibge > 0 ? QString::number(c->ibge) : QString());
    edDdd->setText(c->ddd);
    // findData gives -1 for a cduf that is not in the list, which leaves the box with no state
    // chosen.
    cbUf->setCurrentIndex(cbUf->findData(c->cduf));
    chkZonaFranca->setChecked(c->zonaFranca);
    edCidade->setFocus();
}

void TF_Cadcid::SalvarClick()
{
    if (MensagemSimNao(u"Confirma Alteração?"_s) != 1)
        return;
    // A loaded city saved untouched writes nothing.
    if (m_cidade.autocod > 0 && !m_alterado) {
        Novo();
        return;
    }
    // Starting from m_cidade keeps the autocod of a loaded city, so Salvar receives the key along
    // with the new values.
    Cidade c = m_cidade;
    c.decid = edCidade->text();
    // With no state chosen the index is -1, and cduf goes to Salvar as 0.
    c.cduf = cbUf->currentIndex() >= 0 ? cbUf->currentData().toInt() : 0;
    c.ibge = edIbge->text().trimmed().toInt();
    c.ddd = edDdd->text();
    c.zonaFranca = chkZonaFranca->isChecked();
    try {
        CadastroDeCidades(m_contexto.DM().Conexao()).Salvar(c);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

void TF_Cadcid::ExcluirClick()
{
    // This form has no box for the key, so the loaded record decides: until a city has been loaded
    // the button does nothing and asks nothing.
    if (m_cidade.autocod <= 0 || MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    try {
        CadastroDeCidades(m_contexto.DM().Conexao()).Excluir(m_cidade.autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

void TF_Cadcid::ConsultarClick()
{
    AbrirPesquisaIbge(edCidade->text());
}

void TF_Cadcid::SemIbgeClick()
{
    // exec returns only when the list is closed, so the dialog can live on the stack.
    Tf_listaCidadeSemIbge lista(m_contexto, this);
    lista.exec();
}

void TF_Cadcid::consultar()
{
    // autocod is not among the columns shown; it serves only as the key for Carregar.
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_cid"_s, {u"decid"_s, u"uf"_s, u"ddd"_s},
                                                   {u"Descrição"_s, u"UF"_s, u"DDD"_s}, u"autocod"_s);
    if (!codigo.isEmpty())
        Carregar(codigo.toInt());
}

// Cities without an IBGE code.

Tf_listaCidadeSemIbge::Tf_listaCidadeSemIbge(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_listaCidadeSemIbge"_s);
    setWindowTitle(u"Lista de Cidades Sem Código do IBGE"_s);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Cidade"_s, u"UF"_s, u"Cód.: IBGE"_s});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btConsultar = BotaoDaBarra(this, botoes, "btConsultar", u"Consultar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"Fechar"_s);
    connect(btConsultar, &QPushButton::clicked, this, &Tf_listaCidadeSemIbge::ConsultarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged comes for changes made by code as well as by the user. m_carregando mutes it
    // while Abrir fills the grid, and only column 2, the IBGE code, leads to a write.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_carregando && item->column() == 2)
            gravar(item->row());
    });
}

Tf_listaCidadeSemIbge::~Tf_listaCidadeSemIbge()
{
    DesligarDoFormulario(this);
}

void Tf_listaCidadeSemIbge::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!m_mostrado) {
        m_mostrado = true;
        Abrir();
    }
}

void Tf_listaCidadeSemIbge::Abrir()
{
    QList<CadastroDeCidades::SemIbge> cidades;
    try {
        // The query runs before the grid is emptied, so a failure keeps the rows already there.
        cidades = CadastroDeCidades(m_contexto.DM().Conexao()).CidadesSemIbge();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Without this flag the setItem on column 2 below would send the rows straight back to the
    // database through gravar.
    m_carregando = true;
    DBGrid1->setRowCount(0);
    for (const auto &c : cidades) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto *nome = new QTableWidgetItem(c.decid);
        // The key travels with the name cell, and gravar takes it from there to know which city
        // the row stands for.
        nome->setData(Qt::UserRole, c.autocod);
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        auto *uf = new QTableWidgetItem(c.deuf);
        uf->setFlags(uf->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(r, 0, nome);
        DBGrid1->setItem(r, 1, uf);
        DBGrid1->setItem(r, 2, new QTableWidgetItem(c.ibge > 0 ? QString::number(c.ibge) : QString()));
    }
    m_carregando = false;
    if (cidades.isEmpty())
        MensagemOK(u"Não Existem Cidades Sem Código do IBGE!!!"_s);
}

// Stores the code of one row and writes nothing to the grid, so it does not set off itemChanged
// again.
void Tf_listaCidadeSemIbge::gravar(int linha)
{
    const QString texto = DBGrid1->item(linha, 2)->text().trimmed();
    bool ok = false;
    const int ibge = texto.toInt(&ok);
    // An empty cell passes and goes on as 0. "12a" fails the conversion and "-5" is below zero, so
    // both are refused before the database is reached.
    if (!texto.isEmpty() && (!ok || ibge < 0)) {
        MensagemOK(u"\rInforme somente números!"_s);
        return;
    }
    try {
        CadastroDeCidades(m_contexto.DM().Conexao()).DefinirIbge(DBGrid1->item(linha, 0)->data(Qt::UserRole).toInt(), ibge);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_listaCidadeSemIbge::ConsultarClick()
{
    const int linha = DBGrid1->currentRow();
    // currentRow is -1 while no cell is current, as in an empty list, and the button then does
    // nothing.
    if (linha >= 0)
        AbrirPesquisaIbge(DBGrid1->item(linha, 0)->text());
}

} // namespace vx::registers
