/*
 * Lets a user open, change or delete a customer's complaint together with its list of procedures.
 * The F2 lookup picks a customer, a second dialog lists his complaints, and the chosen number goes
 * to EscolherCliente, which loads the form. Brand, model and equipment form a chain in which each
 * choice refills the next list. Edits stay in the fields and in m_procedimentos until
 * btSalvarClick writes them; removing a procedure goes to the database at once. m_editando decides
 * whether saving does anything, and btNovoClick brings the form back to its empty state.
 */
#include "registers/forms/ReclamacaoDaOS.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/service/ConsultasDaOS.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Shows each description and keeps its code as the item's data, which is where Codigo and findData
// look for it.
void Preencher(QComboBox *caixa, const QList<CodigoEDescricao> &linhas)
{
    caixa->clear();
    for (const CodigoEDescricao &l : linhas)
        caixa->addItem(l.descricao, l.codigo);
    // Qt selects the first item added to an empty combo box, so without this the first brand or
    // model would look chosen by the user.
    caixa->setCurrentIndex(-1);
}

// An empty selection gives 0, which is how the queries and the saved complaint receive "nothing
// chosen".
int Codigo(const QComboBox *caixa)
{
    return caixa->currentIndex() >= 0 ? caixa->currentData().toInt() : 0;
}

} // namespace

// ---- Tf_pesquisaReclamacaoCliente ----

Tf_pesquisaReclamacaoCliente::Tf_pesquisaReclamacaoCliente(Session &session, int cdcli, QWidget *dono)
    : QDialog(dono)
{
    setObjectName(u"f_pesquisaReclamacaoCliente"_s);
    setWindowTitle(u"Pesquisa de Reclamação do Cliente"_s);
    auto *raiz = new QVBoxLayout(this);
    lbCliente = new QLabel(this);
    lbCliente->setObjectName(u"lbCliente"_s);
    raiz->addWidget(lbCliente);
    gdReclamacoes = GradeDaOS(this, "gdReclamacoes", {u"Reclamação"_s, u"Data Cadastro"_s});
    gdReclamacoes->setColumnWidth(0, 576);
    raiz->addWidget(gdReclamacoes, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"&Fechar"_s);
    btCancelar = BotaoDaBarra(this, botoes, "btCancelar", u"&Cancelar"_s);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(gdReclamacoes, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    m_lista = ReclamacoesDoCliente(session).DoCliente(cdcli);
    // The name comes with the complaints; a customer who has none is looked up by code, and one
    // not found leaves the label blank.
    lbCliente->setText(m_lista.isEmpty() ? ConsultasDaOS(session).Cliente(cdcli).value_or(ClienteDaOS{}).decli
                                         : m_lista.first().decli);
    // Grid rows follow the order of m_lista, and Resposta depends on that to turn the current row
    // into a complaint.
    for (const ReclamacaoListada &r : m_lista) {
        const int l = gdReclamacoes->rowCount();
        gdReclamacoes->insertRow(l);
        gdReclamacoes->setItem(l, 0, new QTableWidgetItem(r.descRecla));
        gdReclamacoes->setItem(l, 1, new QTableWidgetItem(r.dataCadastro.toString(u"dd/MM/yyyy"_s)));
    }
    if (!m_lista.isEmpty())
        gdReclamacoes->setCurrentCell(0, 0);
}

// Meaningful only after exec has returned, since it reads the dialog's result. "Fechar" and a
// double click both accept, so with the first row preselected, closing at once answers with the
// first complaint.
int Tf_pesquisaReclamacaoCliente::Resposta() const
{
    const int r = gdReclamacoes->currentRow();
    if (result() != QDialog::Accepted || r < 0 || r >= m_lista.size())
        return 0;
    return m_lista[r].autocod;
}

// ---- Tf_reclamacaoCliente ----

Tf_reclamacaoCliente::Tf_reclamacaoCliente(shell::IContextoDoMenu &contexto, QWidget *dono)
    : CadastroDaOSComLista(contexto, dono)
{
    setObjectName(u"f_reclamacaoCliente"_s);
    setWindowTitle(u"Abertura da Ordem de Serviços"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    auto *cliente = new QHBoxLayout;
    dbCdCliente = CaixaDoCadastro(this, "dbCdCliente", 10);
    cliente->addWidget(dbCdCliente);
    btCliente = BotaoDaBarra(this, cliente, "btCliente", u"F2"_s);
    stCliente = new QLabel(this);
    stCliente->setObjectName(u"stCliente"_s);
    cliente->addWidget(stCliente, 1);
    campos->addRow(u"Cliente"_s, cliente);
    auto lista = [&](const char *nome, const QString &rotulo) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        campos->addRow(rotulo, c);
        return c;
    };
    dblMarca = lista("dblMarca", u"Marca"_s);
    dblModelo = lista("dblModelo", u"Modelo"_s);
    dblEquipamento = lista("dblEquipamento", u"Equip"_s);
    dbReclamacao = new QPlainTextEdit(this);
    dbReclamacao->setObjectName(u"dbReclamacao"_s);
    campos->addRow(u"Reclamação"_s, dbReclamacao);
    sgProcedimento = GradeDaOS(this, "sgProcedimento", {u"Código"_s, u"Descrição"_s});
    sgProcedimento->setColumnWidth(0, 98);
    sgProcedimento->setColumnWidth(1, 261);
    raiz->addWidget(sgProcedimento, 1);
    CriarBotoes(raiz);
    auto consultar = [this] {
        const int c =
            ConsultarCodigoNaTabela(m_contexto, u"t_cli"_s, {u"decli"_s}, {u"Cliente"_s}, u"cdcli"_s).toInt();
        // Without a customer the form stays as it was, unsaved typing included.
        if (c <= 0)
            return;
        Tf_pesquisaReclamacaoCliente escolha(m_contexto.DM().Conexao(), c, this);
        escolha.exec();
        // Cancelling the second dialog does not undo the choice of customer: the answer 0 starts a
        // blank complaint for him.
        EscolherCliente(c, escolha.Resposta());
    };
    ConsultaNoF2(dbCdCliente, consultar);
    ui::TeclasDaTela::de(this)
        .somenteDigitos(dbCdCliente, u"\rInforme somente números!"_s)
        .enterAvanca({dbCdCliente, dblMarca, dblModelo, dblEquipamento, dbReclamacao})
        .enterPassa({btCliente});
    connect(btCliente, &QPushButton::clicked, this, consultar);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex, so
    // EscolherCliente has to call these two slots itself.
    connect(dblMarca, &QComboBox::activated, this, &Tf_reclamacaoCliente::EscolherMarca);
    connect(dblModelo, &QComboBox::activated, this, &Tf_reclamacaoCliente::EscolherModelo);
    // Typing into any field of the empty record starts a new complaint, as
    // choosing the customer by "F2" does; only an untouched form saves nothing.
    connect(dbCdCliente, &QLineEdit::textEdited, this, &Tf_reclamacaoCliente::Digitado);
    // The name beside the code is always the typed code's customer, also
    // when it is typed over the one the lookup chose.
    connect(dbCdCliente, &QLineEdit::textEdited, this, &Tf_reclamacaoCliente::MostrarCliente);
    for (QComboBox *lista : {dblMarca, dblModelo, dblEquipamento})
        connect(lista, &QComboBox::activated, this, &Tf_reclamacaoCliente::Digitado);
    // Unlike textEdited, textChanged also fires when the code sets the text; the flag keeps
    // clearing the form from counting as typing.
    connect(dbReclamacao, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_carregando)
            Digitado();
    });
}

void Tf_reclamacaoCliente::Digitado()
{
    m_editando = true;
}

// Runs on each edit of the code: typing 120 looks up 1, then 12, then 120. Blank text converts to
// 0 and clears the name without a query.
void Tf_reclamacaoCliente::MostrarCliente()
{
    const int cdcli = dbCdCliente->text().trimmed().toInt();
    const std::optional<ClienteDaOS> cliente =
        cdcli > 0 ? ConsultasDaOS(m_contexto.DM().Conexao()).Cliente(cdcli) : std::nullopt;
    stCliente->setText(cliente ? cliente->decli : QString());
}

void Tf_reclamacaoCliente::btNovoClick()
{
    m_reclamacao = {};
    m_procedimentos.clear();
    m_editando = false;
    dbCdCliente->clear();
    stCliente->clear();
    {
        // Clearing the text would otherwise call Digitado and set m_editando again, and "Salvar"
        // would then act on an empty form. The flag goes back to its old value at the end of the
        // block.
        const QScopedValueRollback carregando(m_carregando, true);
        dbReclamacao->clear();
    }
    ListarProcedimentos();
    // Brands are loaded here and not in EscolherCliente, which can select a stored brand only if
    // this list is already filled.
    Preencher(dblMarca, ConsultasDaOS(m_contexto.DM().Conexao()).Marcas());
    dblModelo->clear();
    dblEquipamento->clear();
    dbCdCliente->setFocus();
}

// Loads complaint `reclamacao` of customer `cdcli`, or starts a blank one when the number is 0 or
// is not found.
void Tf_reclamacaoCliente::EscolherCliente(int cdcli, int reclamacao)
{
    ReclamacoesDoCliente regras(m_contexto.DM().Conexao());
    const std::optional<Reclamacao> r = reclamacao > 0 ? regras.Carregar(reclamacao) : std::nullopt;
    m_reclamacao = r.value_or(Reclamacao{});
    if (const std::optional<ClienteDaOS> cliente = ConsultasDaOS(m_contexto.DM().Conexao()).Cliente(cdcli)) {
        m_reclamacao.cdemp = cliente->cdemp;
        stCliente->setText(cliente->decli);
    }
    // Set after m_reclamacao is replaced above, or the blank record would lose the customer.
    m_reclamacao.cdcli = cdcli;
    m_procedimentos = r ? regras.Procedimentos(r->autocod) : QList<ProcedimentoDaReclamacao>();
    ListarProcedimentos();
    // The order matters: selecting the brand, then loading its models, then selecting the model,
    // then loading the equipment. Each list must be filled before findData can find the stored
    // code; a code no longer listed gives -1, no selection.
    dblMarca->setCurrentIndex(r ? dblMarca->findData(r->cdMarca) : -1);
    EscolherMarca();
    dblModelo->setCurrentIndex(r ? dblModelo->findData(r->cdModelo) : -1);
    EscolherModelo();
    dblEquipamento->setCurrentIndex(r ? dblEquipamento->findData(r->cdEquip) : -1);
    dbReclamacao->setPlainText(m_reclamacao.descRecla);
    // Choosing a customer already counts as editing, so "Salvar" acts even if nothing is typed
    // afterwards.
    m_editando = true;
    dbCdCliente->setText(QString::number(cdcli));
    dbCdCliente->setFocus();
}

void Tf_reclamacaoCliente::EscolherMarca()
{
    Preencher(dblModelo, ConsultasDaOS(m_contexto.DM().Conexao()).ModelosDaMarca(Codigo(dblMarca)));
    // Equipment depends on brand and model together, so the old list is dropped until a model is
    // chosen again.
    dblEquipamento->clear();
}

void Tf_reclamacaoCliente::EscolherModelo()
{
    Preencher(dblEquipamento,
              ConsultasDaOS(m_contexto.DM().Conexao()).Equipamentos(Codigo(dblMarca), Codigo(dblModelo)));
}

// Rebuilds the grid from m_procedimentos so that row r is always item r, which btMenosClick uses
// to find the procedure to remove.
void Tf_reclamacaoCliente::ListarProcedimentos()
{
    sgProcedimento->setRowCount(0);
    for (const ProcedimentoDaReclamacao &p : m_procedimentos)
        AdicionarLinhaDeCodigo(sgProcedimento, p.autocod, p.descProc);
}

void Tf_reclamacaoCliente::AdicionarProcedimento(int cdProc)
{
    const std::optional<ProcedimentoDaReclamacao> p = ReclamacoesDoCliente(m_contexto.DM().Conexao()).Procedimento(cdProc);
    if (!p)
        return;
    // Added in memory only; the database learns of it when btSalvarClick sends the codes. The same
    // code may be added twice.
    m_procedimentos.append(*p);
    ListarProcedimentos();
}

void Tf_reclamacaoCliente::btMaisClick()
{
    const int c = ConsultarNoModulo(m_contexto, this, ConsultasDoModulo::Procedimentos(), u"Tf_procedimento"_s);
    if (c > 0)
        AdicionarProcedimento(c);
}

void Tf_reclamacaoCliente::btMenosClick()
{
    const int r = sgProcedimento->currentRow();
    // The question comes last, so it is asked only when a valid row is selected.
    if (r < 0 || r >= m_procedimentos.size() || !MensagemSimNao(u"Confirma Exclusão este Procedimento?"_s))
        return;
    // Copied before the removal, because the item it is read from goes away. All rows with the
    // code go together: removing 5 from 5, 7, 5 leaves 7.
    const int codigo = m_procedimentos[r].autocod;
    m_procedimentos.removeIf([codigo](const ProcedimentoDaReclamacao &p) { return p.autocod == codigo; });
    ListarProcedimentos();
    try {
        ReclamacoesDoCliente(m_contexto.DM().Conexao()).RemoverProcedimento(m_reclamacao.autocod, codigo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_reclamacaoCliente::btSalvarClick()
{
    if (!m_editando)
        return;
    // The fields are read only now; a complaint that was loaded keeps its number in m_reclamacao.
    m_reclamacao.cdcli = dbCdCliente->text().trimmed().toInt();
    m_reclamacao.cdMarca = Codigo(dblMarca);
    m_reclamacao.cdModelo = Codigo(dblModelo);
    m_reclamacao.cdEquip = Codigo(dblEquipamento);
    m_reclamacao.descRecla = dbReclamacao->toPlainText();
    QList<int> codigos;
    for (const ProcedimentoDaReclamacao &p : m_procedimentos)
        codigos << p.autocod;
    try {
        ReclamacoesDoCliente(m_contexto.DM().Conexao()).Salvar(m_reclamacao, codigos, m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // The focus goes to the field at fault by comparing the message text, so these strings
        // must stay identical to the ones Salvar throws. An unknown message is shown and moves
        // nothing.
        if (e.message() == u"Campo Cliente Obrigatório"_s || e.message() == u"Cliente não cadastrado!"_s)
            dbCdCliente->setFocus();
        else if (e.message() == u"Campo Equipamento Obrigatório"_s)
            dblEquipamento->setFocus();
        else if (e.message() == u"Selecionar Procedimento"_s)
            sgProcedimento->setFocus();
        else if (e.message() == ReclamacoesDoCliente::MensagemDoTextoLongo())
            dbReclamacao->setFocus();
        // Leaves the form filled and still in edit mode, so the user can correct it and save
        // again.
        return;
    }
    btNovoClick();
}

// Deletes the complaint held in m_reclamacao, whatever the fields show at the moment; answering no
// changes nothing.
void Tf_reclamacaoCliente::btExcluirClick()
{
    if (!MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        ReclamacoesDoCliente(m_contexto.DM().Conexao()).Excluir(m_reclamacao.autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    btNovoClick();
}

} // namespace vx::registers
