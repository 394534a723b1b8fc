/*
 * Registers equipment with its list of accessories, and the accessories themselves. In the
 * equipment form m_equipamento is the record being worked on: mostrar() copies it to the widgets,
 * and SalvarClick reads them into a copy and stores that. m_alterado decides whether a save does
 * anything, and m_mostrando keeps the filling of the lists from counting as a user's change.
 * Accessories added wait in memory for the save, while removing one from stored equipment goes to
 * the database at once.
 */
#include "registers/forms/Tf_equipamento.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/service/CadastroDeAcessorios.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_acessorioEquipamento::Tf_acessorioEquipamento(shell::IContextoDoMenu &contexto, QWidget *dono)
    : CadastroDaOS(contexto, dono)
{
    setObjectName(u"f_acessorioEquipamento"_s);
    setWindowTitle(u"Cadastro de Acessório para Equipamento"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    dbDescricao = DescricaoComF2(this, raiz, "dbDescricao", 60, "btF2", btF2);
    CriarBarra(raiz);
    // Shared by the F2 key and the F2 button. Leaving the lookup without a choice gives text that
    // converts to 0, and the accessory on screen stays.
    const auto consultar = [this] {
        const int c = ConsultarCodigoNaTabela(m_contexto, u"t_acessorio"_s, {u"descAcess"_s}, {u"Descrição"_s},
                                              u"autocod"_s)
                          .toInt();
        if (c > 0)
            Carregar(c);
    };
    teclas->AoF2(dbDescricao, consultar);
    connect(btF2, &QPushButton::clicked, this, consultar);
    // Typing a description starts a new accessory, or edits the one loaded.
    connect(dbDescricao, &QLineEdit::textEdited, this, [this] { m_editando = true; });
}

// Code 0 marks an accessory not yet stored. With m_editando off, a save does nothing until
// something is typed.
void Tf_acessorioEquipamento::btNovoClick()
{
    m_autocod = 0;
    m_editando = false;
    dbDescricao->clear();
    dbDescricao->setFocus();
}

void Tf_acessorioEquipamento::Carregar(int autocod)
{
    std::optional<QString> descricao;
    try {
        descricao = CadastroDeAcessorios(m_contexto.DM().Conexao()).Carregar(autocod);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The accessory may be gone by the time it is read; the form then keeps what it was showing.
    if (!descricao)
        return;
    m_autocod = autocod;
    // Shown, the record is edited once something is typed into it; saved
    // before, it is left as it is stored.
    m_editando = false;
    // setText emits no textEdited, so m_editando stays off after loading.
    dbDescricao->setText(*descricao);
    dbDescricao->setFocus();
}

void Tf_acessorioEquipamento::btSalvarClick()
{
    if (!m_editando)
        return;
    try {
        // chave is what the caller reads after the dialog is accepted. When Salvar throws, the
        // assignment does not happen and the form stays open.
        chave = CadastroDeAcessorios(m_contexto.DM().Conexao()).Salvar(m_autocod, dbDescricao->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The text typed stays; gone from the table, it is saved next as a
        // new accessory.
        if (e.message() == MensagemDeAcessorioExcluido())
            m_autocod = 0;
        dbDescricao->setFocus();
        return;
    }
    // Opened to add one accessory (the equipment form's "Novo", or the
    // lookup's, which turns "&Novo" and "&Excluir" off), the register closes
    // on its save and its caller takes the new key; from the menu it starts
    // again for the next one.
    if (fecharAoSalvar || !btNovo->isEnabled()) {
        accept();
        return;
    }
    btNovoClick();
}

void Tf_acessorioEquipamento::btExcluirClick()
{
    if (!MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        CadastroDeAcessorios(m_contexto.DM().Conexao()).Excluir(m_autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    btNovoClick();
}

Tf_equipamento::Tf_equipamento(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_equipamento"_s);
    setWindowTitle(u"Cadastro de Equipamento"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    auto *linha = new QHBoxLayout;
    dbDescricao = CaixaDoCadastro(this, "dbDescricao", 100);
    EmMaiusculas(dbDescricao);
    teclas->Avancar(dbDescricao);
    teclas->AoF2(dbDescricao, [this] { PesquisarClick(); });
    linha->addWidget(dbDescricao, 1);
    btF2 = new QPushButton(u"F2"_s, this);
    btF2->setObjectName(u"btF2"_s);
    btF2->setAutoDefault(false);
    linha->addWidget(btF2);
    campos->addRow(u"Descrição"_s, linha);
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    cbMarca = new QComboBox(this);
    cbMarca->setObjectName(u"cbMarca"_s);
    teclas->Avancar(cbMarca);
    campos->addRow(u"Marca"_s, cbMarca);
    cbModelo = new QComboBox(this);
    cbModelo->setObjectName(u"cbModelo"_s);
    teclas->Avancar(cbModelo);
    campos->addRow(u"Modelo"_s, cbModelo);
    sgAcessEquip = GradeDoCadastro(this, "sgAcessEquip", {u"Código"_s, u"Descrição"_s});
    raiz->addWidget(sgAcessEquip, 1);
    // Enter moves on from the accessories too, as from every other box.
    teclas->Avancar(sgAcessEquip);
    auto *acessorios = new QHBoxLayout;
    raiz->addLayout(acessorios);
    btMais = BotaoDaBarra(this, acessorios, "btMais", u"+"_s);
    btMenos = BotaoDaBarra(this, acessorios, "btMenos", u"-"_s);
    btNovoAcessorio = BotaoDaBarra(this, acessorios, "btNovoAcessorio", u"Novo acessório"_s);
    acessorios->addStretch(1);
    BarraDoCadastro(this, raiz, {"btNovo", "btSalvar", "btExcluir", "btFechar"}, btNovo, btSalvar, btExcluir, btFechar);
    connect(btF2, &QPushButton::clicked, this, &Tf_equipamento::PesquisarClick);
    connect(dbDescricao, &QLineEdit::textEdited, this, [this] { m_alterado = true; });
    // currentIndexChanged also fires when the code changes a list, unlike textEdited above, so
    // these handlers have to ask m_mostrando whether the change is the user's.
    for (QComboBox *lista : {cbMarca, cbModelo})
        connect(lista, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_mostrando)
                m_alterado = true;
        });
    connect(cbMarca, &QComboBox::currentIndexChanged, this, &Tf_equipamento::cbMarcaChange);
    connect(btMais, &QPushButton::clicked, this, &Tf_equipamento::MaisClick);
    connect(btMenos, &QPushButton::clicked, this, &Tf_equipamento::MenosClick);
    connect(btNovoAcessorio, &QPushButton::clicked, this, &Tf_equipamento::NovoAcessorioClick);
    connect(btNovo, &QPushButton::clicked, this, &Tf_equipamento::NovoClick);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_equipamento::SalvarClick);
    connect(btExcluir, &QPushButton::clicked, this, &Tf_equipamento::ExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(560, 460);
}

Tf_equipamento::~Tf_equipamento()
{
    DesligarDoFormulario(this);
}

// Built anew for each use over the context's connection, so the form holds no register object
// between operations.
CadastroDeEquipamentos Tf_equipamento::cadastro()
{
    return CadastroDeEquipamentos(m_contexto.DM().Conexao());
}

void Tf_equipamento::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only the first opening starts a blank record; showing the window again later keeps the
    // equipment being edited.
    if (!ui::AberturaDaJanela(evento) || !m_primeiraVez)
        return;
    m_primeiraVez = false;
    NovoClick();
}

// Also the last step of a successful save or deletion, which leaves the form ready for the next
// equipment.
void Tf_equipamento::NovoClick()
{
    m_equipamento = Equipamento{};
    mostrar();
    dbDescricao->setFocus();
}

// Rebuilds all the widgets from m_equipamento, so the caller must have set that first.
void Tf_equipamento::mostrar()
{
    m_mostrando = true;
    // The guard lowers the flag however the method is left; a flag left up would make later
    // choices in the lists go unnoticed.
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    // Equipment loaded from the database can be saved straight away, while a blank form needs a
    // change first.
    m_alterado = m_equipamento.autocod > 0;
    dbDescricao->setText(m_equipamento.descricao);
    {
        // Clearing and filling this list would otherwise call cbMarcaChange and load models for
        // brands that are only passing through. The models are loaded once, below.
        const QSignalBlocker bloqueio(cbMarca);
        cbMarca->clear();
        try {
            for (const ItemDeLista &m : cadastro().Marcas())
                cbMarca->addItem(m.descricao, m.codigo);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // findData returns -1 when no entry has the code, which leaves the brand unselected.
        cbMarca->setCurrentIndex(cbMarca->findData(m_equipamento.cdMarca));
    }
    // The models depend on the brand, so their list has to be filled before the record's model can
    // be found in it.
    carregarModelos(m_equipamento.cdMarca);
    cbModelo->setCurrentIndex(cbModelo->findData(m_equipamento.cdModelo));
    mostrarAcessorios();
}

void Tf_equipamento::carregarModelos(int cdMarca)
{
    // The earlier value is restored and not just set to false, because this method is called from
    // two places. Within mostrar() the flag goes true, true, true and stays up until that method
    // ends; after a user's choice of brand it goes false, true, false.
    const bool mostrando = m_mostrando;
    m_mostrando = true;
    const auto fim = qScopeGuard([this, mostrando] { m_mostrando = mostrando; });
    cbModelo->clear();
    // Without a brand the model list stays empty.
    if (cdMarca <= 0)
        return;
    try {
        for (const ItemDeLista &m : cadastro().Modelos(cdMarca))
            cbModelo->addItem(m.descricao, m.codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Adding the first item to an empty combo box selects it; going back to -1 makes the user
    // choose the model.
    cbModelo->setCurrentIndex(-1);
}

void Tf_equipamento::cbMarcaChange()
{
    // With no brand selected currentData is invalid and converts to 0, which empties the model
    // list.
    carregarModelos(cbMarca->currentData().toInt());
}

// Row i of the grid shows accessory i of the record, and MenosClick relies on this to find what to
// remove. The grid owns the items and frees those it replaces.
void Tf_equipamento::mostrarAcessorios()
{
    sgAcessEquip->setRowCount(int(m_equipamento.acessorios.size()));
    for (int i = 0; i < int(m_equipamento.acessorios.size()); ++i) {
        sgAcessEquip->setItem(i, 0, new QTableWidgetItem(QString::number(m_equipamento.acessorios[i].codigo)));
        sgAcessEquip->setItem(i, 1, new QTableWidgetItem(m_equipamento.acessorios[i].descricao));
    }
}

void Tf_equipamento::PesquisarClick()
{
    const QString chave = ConsultarCodigoNaTabela(m_contexto, u"t_equip"_s, {u"descEquip"_s}, {u"Descrição"_s}, u"autocod"_s);
    if (chave.isEmpty())
        return;
    try {
        const auto e = cadastro().Carregar(chave.toInt());
        if (!e)
            return;
        // m_equipamento is replaced only after a complete read, so an error leaves the form and
        // its record as they were.
        m_equipamento = *e;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
    dbDescricao->setFocus();
}

// Common end of both ways to add an accessory. It reads the accessory by code and puts it in
// m_equipamento; one already listed is refused with a message and does not mark the record as
// changed.
void Tf_equipamento::adicionar(int codigo)
{
    try {
        const auto a = cadastro().Acessorio(codigo);
        if (!a)
            return;
        if (!m_equipamento.AdicionarAcessorio(*a)) {
            MensagemOK(u"Este acessório já está na lista."_s);
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_alterado = true;
    mostrarAcessorios();
}

void Tf_equipamento::MaisClick()
{
    // The service orders' lookup, whose "Novo" registers an accessory.
    const int chave = ConsultarNoModulo(m_contexto, this, ConsultasDoModulo::Acessorios(), u"Tf_acessorioEquipamento"_s);
    if (chave > 0)
        adicionar(chave);
}

void Tf_equipamento::NovoAcessorioClick()
{
    try {
        auto novo = shell::CriarTela<Tf_acessorioEquipamento>(m_contexto, u"Tf_acessorioEquipamento", m_contexto, this);
        // Makes the register close on its first save, so that the new key comes back here. Closing
        // it in another way adds nothing.
        novo->fecharAoSalvar = true;
        if (novo->exec() == QDialog::Accepted && novo->chave > 0)
            adicionar(novo->chave);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Removes the selected accessory after a confirmation. With no row selected currentRow is -1 and
// nothing happens.
void Tf_equipamento::MenosClick()
{
    const int linha = sgAcessEquip->currentRow();
    if (linha < 0 || linha >= m_equipamento.acessorios.size())
        return;
    if (MensagemSimNao(u"Confirma Exclusão deste Acessório?"_s) != 1)
        return;
    // The code is copied first because the entry it comes from is about to leave the list.
    const int codigo = m_equipamento.acessorios[linha].codigo;
    // Stored equipment is unlinked in the database before the list in memory changes, so a failure
    // leaves the accessory in both. Equipment not yet saved has no link to undo.
    if (m_equipamento.autocod > 0) {
        try {
            cadastro().DesligarAcessorio(m_equipamento.autocod, codigo);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    m_equipamento.RemoverAcessorio(codigo);
    m_alterado = true;
    mostrarAcessorios();
}

void Tf_equipamento::SalvarClick()
{
    if (!m_alterado)
        return;
    // The widgets are read into a copy, so a refused save leaves m_equipamento as it was. The
    // accessories go along with the copy.
    Equipamento e = m_equipamento;
    e.descricao = dbDescricao->text();
    // No selection is passed on as code 0.
    e.cdMarca = cbMarca->currentIndex() >= 0 ? cbMarca->currentData().toInt() : 0;
    e.cdModelo = cbModelo->currentIndex() >= 0 ? cbModelo->currentData().toInt() : 0;
    try {
        cadastro().Salvar(e);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        // The box to correct is chosen by the text of the error, so these strings must equal the
        // messages that Salvar raises, letter for letter. With other errors the focus is not
        // moved.
        if (erro.message() == u"Campo Descrição Obrigatório")
            dbDescricao->setFocus();
        else if (erro.message() == u"Campo Marca Obrigatório")
            cbMarca->setFocus();
        else if (erro.message() == u"Campo Modelo Obrigatório")
            cbModelo->setFocus();
        return;
    }
    NovoClick();
}

void Tf_equipamento::ExcluirClick()
{
    // Equipment not yet stored has nothing to delete.
    if (m_equipamento.autocod <= 0)
        return;
    if (MensagemSimNao(u"Confirma Exclusão?"_s) != 1)
        return;
    try {
        cadastro().Excluir(m_equipamento.autocod);
    } catch (const Error &e) {
        // After a failure the equipment stays on screen; only a successful deletion clears the
        // form.
        MensagemDoErro(e);
        return;
    }
    NovoClick();
}

} // namespace vx::registers
